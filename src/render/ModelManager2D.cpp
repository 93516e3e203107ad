#include "render/ModelManager2D.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "core/Ar.h"
#include "core/ArException.h"
#include "core/IdMap.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/Project.h"
#include "data/ProjectHooks.h"
#include "data/ProjectTables.h"
#include "resource/RefCache.h"
#include "resource/ResFile.h"
#include "resource/SprPack.h"
#include "shell/SoundPlayer.h"

// configure/sprite.dat, little-endian; a bool is one byte (non-zero is true), a string the archive's
// length-prefixed string.
//   u32 text count; per text: u16 text id, string text            (a repeated id keeps its first text)
//   u16 type slots, u16 type record count; per type record:
//     u16 name text id | u16 type index | u8 object type | u32 model slots | u32 model record count
//     per model record:
//       u16 name text id | bool full name | bool (not used) | u32 model index | u8 object type |
//       bool height in percent | i16 height offset | u32 colour 0xRRGGBB | f32 scale |
//       u16 sound text id | u16 motion slots | u16 motion record count
//       only when the motion slots are not 0, per motion record:
//         u16 name text id | bool full name | u16 motion index | bool height in percent |
//         i16 height offset | u32 colour | f32 scale | u16 sound text id | bool environment effect
// A label's name and sound file are the texts of its ids. A record whose index lies outside the slots
// its parent declares is read and dropped; of two models with one index the first stays (the second's
// motions are read and dropped), of two types or two motions with one index the later one.
//
// The file may end anywhere: reading stops at the first value that is not whole, and every record
// behind it stays empty. No count is trusted: a record count only bounds a loop that stops with the
// bytes, and slot counts (at most 65,536) allocate nothing.

IMPLEMENT_PROP_INSTANCE(CModelManager2D)

const std::string CSpriteLabel::emptyText;

// ---- CSpriteLabel -------------------------------------------------------------------------------

namespace {

// The first child whose index is not below `index`.
template <class Children> auto ChildAt(Children& children, int index) {
    return std::lower_bound(children.begin(), children.end(), index,
                            [](const auto& child, int value) { return child.first < value; });
}

} // namespace

void CSpriteLabel::SetSlotCount(long long count) {
    m_nSlotCount = static_cast<int>(count < 0 ? 0 : count > kMaxSlots ? kMaxSlots : count);
    // A label being read has no children yet, or none past the slots: nothing to drop.
    if (m_vecChildren.empty() || m_vecChildren.back().first < m_nSlotCount) return;
    m_vecChildren.erase(ChildAt(m_vecChildren, m_nSlotCount), m_vecChildren.end());
}

CSpriteLabel* CSpriteLabel::GetChild(int index) const {
    if (index < 0 || index >= m_nSlotCount) return nullptr;
    // A catalogue being read asks for the slot after its last child, which is empty.
    if (m_vecChildren.empty() || m_vecChildren.back().first < index) return nullptr;
    auto found = ChildAt(m_vecChildren, index);
    return found != m_vecChildren.end() && found->first == index ? found->second.get() : nullptr;
}

bool CSpriteLabel::SetChild(int index, Owned label) {
    if (index < 0 || index >= m_nSlotCount) return false;
    if (label && (m_vecChildren.empty() || m_vecChildren.back().first < index)) {
        m_vecChildren.emplace_back(index, std::move(label));
        return true;
    }
    auto found = ChildAt(m_vecChildren, index);
    const bool present = found != m_vecChildren.end() && found->first == index;
    if (!label) {
        if (present) m_vecChildren.erase(found);
    } else if (present) {
        found->second = std::move(label);
    } else {
        m_vecChildren.emplace(found, index, std::move(label));
    }
    return true;
}

// ---- loading ------------------------------------------------------------------------------------

namespace {

void RegisterMotionSound(int id, const std::string& file) {
    if (id == 0) return;
    if (CSoundPlayer* player = CSoundPlayer::GetInstance()) player->AddSoundFile(id, file, false);
}

// A record of fixed size taken from the archive in one step when the archive holds it whole: one bounds
// check, the fields decoded from a copy in file order, the position moved once.
template <size_t N> class CFixedRecord {
public:
    bool Take(CAr& ar) {
        if (RemainingBytes(ar) < N) return false;
        std::memcpy(m_abyBytes, ar.GetCurBuffer(), N);
        ar.SetOffset(ar.GetOffset() + static_cast<unsigned>(N));
        return true;
    }
    template <class T> T Next() {
        static_assert(std::is_trivially_copyable_v<T>);
        T value;
        std::memcpy(&value, m_abyBytes + m_nAt, sizeof value);
        m_nAt += sizeof value;
        return value;
    }
    bool NextBool() { return Next<unsigned char>() != 0; }

private:
    unsigned char m_abyBytes[N] = {};
    size_t m_nAt = 0;
};

// The same fields read one by one from the archive, for a record the end cuts: the read stops at the
// first value that is not whole, as the archive's getters stop.
class CArFields {
public:
    explicit CArFields(CAr& ar) : m_ar(ar) {}
    template <class T> T Next() {
        if constexpr (std::is_same_v<T, unsigned char>)
            return m_ar.GetByte();
        else if constexpr (std::is_same_v<T, unsigned short>)
            return m_ar.GetWord();
        else if constexpr (std::is_same_v<T, short>)
            return m_ar.GetShort();
        else if constexpr (std::is_same_v<T, unsigned>)
            return m_ar.GetUnsigned();
        else {
            static_assert(std::is_same_v<T, float>);
            return m_ar.GetFloat();
        }
    }
    bool NextBool() { return m_ar.GetBool(); }

private:
    CAr& m_ar;
};

// Runs read(fields) over the record's N bytes: taken in one step when the archive holds them, else
// field by field. `read` decodes the record once for both forms.
template <size_t N, class Read> void ReadRecord(CAr& ar, Read read) {
    if (CFixedRecord<N> record; record.Take(ar)) {
        read(record);
    } else {
        CArFields fields(ar);
        read(fields);
    }
}

// The fixed parts of the type, model and motion records.
constexpr size_t kTypeRecord = 2 + 2 + 1 + 4 + 4;
constexpr size_t kModelRecord = 2 + 1 + 1 + 4 + 1 + 1 + 2 + 4 + 4 + 2 + 2 + 2;
constexpr size_t kMotionRecord = 2 + 1 + 2 + 1 + 2 + 4 + 4 + 2 + 1;

struct TypeFields {
    int nameId = 0;
    int index = 0;
    unsigned short objType = 0;
    unsigned slots = 0;
    unsigned long models = 0;
};
// How a model's or a motion's label is shown: the full-name flag, then (later in both records) the
// height, colour and scale, in the same order.
struct LookFields {
    bool fullName = false;
    bool heightPercent = false;
    short heightOffset = 0;
    unsigned colour = 0;
    float scale = 0.0f;

    template <class In> void ReadHeightColourScale(In& in) {
        heightPercent = in.NextBool();
        heightOffset = in.template Next<short>();
        colour = in.template Next<unsigned>();
        scale = in.template Next<float>();
    }
    void ApplyTo(CSpriteLabel& label) const {
        label.m_bFullName = fullName;
        label.m_bHeightPercent = heightPercent;
        label.m_nHeightOffset = heightOffset;
        label.m_dwColor = colour;
        label.m_fScale = scale;
    }
};
struct ModelFields {
    int nameId = 0;
    unsigned long index = 0;
    unsigned short objType = 0;
    LookFields look;
    int sound = 0; // the project's sound id of the sound text
    unsigned motionSlots = 0;
    unsigned motionRecords = 0;
};
struct MotionFields {
    int nameId = 0;
    int index = 0;
    LookFields look;
    int soundId = 0;
    bool envEffect = false;
};

} // namespace

CModelManager2D::~CModelManager2D() {
    Free();
    LabelsChanged();
}

void CModelManager2D::Clear() {
    m_types.SetSlotCount(0);
    m_labels.Clear();
    m_children.release();
    m_texts = CPropLanguage::TextSheet();
    LabelsChanged();
}

int CModelManager2D::GetRecordCount() const {
    return static_cast<int>(m_types.GetChildren().size());
}

void CModelManager2D::Free() {
    m_types.SetSlotCount(0);
    m_labels.Clear();
    m_children.release();
    for (auto& [name, pack] : m_mapSprPack)
        if (pack) pack->release();
    m_mapSprPack.clear();
    PacksChanged();
}

std::string CModelManager2D::GetTextAt(int id) const {
    return std::string(TextView(id));
}

std::string_view CModelManager2D::TextView(int id) const {
    const CPropLanguage::TextSheet::Ref* ref = m_texts.Find(id);
    return ref ? m_texts.Text(*ref) : std::string_view(CSpriteLabel::emptyText);
}

void CModelManager2D::ReadText(CAr& ar) {
    const unsigned long count = ar.GetUnsigned();
    std::string scratch; // a text that is not taken as it stands in the archive
    // Each text takes at least three bytes: what the data can hold bounds the room.
    m_texts.refs.reserve(m_texts.refs.size() + std::min<unsigned long>(count, RemainingBytes(ar) / 3 + 1));
    // Each text takes at least three bytes: the loop ends with the data whatever the count claims.
    for (unsigned long i = 0; i < count && RemainingBytes(ar) > 0; ++i) {
        const int id = ar.GetWord();
        const std::string_view text = CPropLanguage::ReadStringView(ar, scratch);
        m_texts.Add(id, text.data(), text.size());
    }
    m_texts.Finish();
}

void CModelManager2D::Load(CAr& ar) {
    Clear();
    if (!ReadRecords(ar)) {
        m_texts.Finish();
        CLogText::LogMobile(plat::core::kWarn, "%s: the file ends at byte %u inside its records; the rest stays empty",
                            GetFileName().c_str(), ar.GetLength());
    }
    LabelsChanged();
}

bool CModelManager2D::ReadRecords(CAr& ar) {
    // Each label is placed as soon as its own fields are read, so what a truncated file held stays.
    CArException shortRead("sprite.dat");
    ar.SetException(&shortRead);
    bool whole = true;
    // A catalogue names a few sound files from thousands of records: the sound id of each text is
    // asked of the project once, and a motion's file registered with the player once.
    struct TextSound {
        bool known = false;
        bool registered = false;
        int id = 0;
    };
    CIdMap<TextSound> sounds; // by text id + 1 (text ids are 16-bit)
    sounds.reserve(64);
    auto soundOf = [&](int textId, bool registerFile) __attribute__((always_inline)) {
        TextSound& sound = sounds[static_cast<uint32_t>(textId) + 1];
        if (!sound.known) {
            sound.known = true;
            sound.id = prj.FileNameToSoundId(GetTextAt(textId));
        }
        if (registerFile && !sound.registered) {
            RegisterMotionSound(sound.id, GetTextAt(textId));
            sound.registered = true;
        }
        return sound.id;
    };
    try {
        ReadText(ar);
        m_types.SetSlotCount(ar.GetWord());
        const unsigned typeRecords = ar.GetWord();
        for (unsigned t = 0; t < typeRecords && RemainingBytes(ar) > 0; ++t) {
            TypeFields typeFields;
            ReadRecord<kTypeRecord>(ar, [&typeFields](auto& in) {
                typeFields.nameId = in.template Next<unsigned short>();
                typeFields.index = in.template Next<unsigned short>();
                typeFields.objType = in.template Next<unsigned char>();
                typeFields.slots = in.template Next<unsigned>();
                typeFields.models = in.template Next<unsigned>();
            });
            CSpriteLabel::Owned typeLabel = NewLabel(TextView(typeFields.nameId), typeFields.objType);
            typeLabel->SetSlotCount(typeFields.slots);
            const unsigned long modelRecords = typeFields.models;
            CSpriteLabel* type = typeLabel.get();
            CSpriteLabel::Owned droppedType;
            if (typeFields.index < m_types.GetSlotCount())
                m_types.SetChild(typeFields.index, std::move(typeLabel));
            else
                droppedType = std::move(typeLabel);

            for (unsigned long m = 0; m < modelRecords && RemainingBytes(ar) > 0; ++m) {
                ModelFields fields;
                ReadRecord<kModelRecord>(ar, [&fields, &soundOf](auto& in) {
                    fields.nameId = in.template Next<unsigned short>();
                    fields.look.fullName = in.NextBool();
                    in.NextBool();
                    fields.index = in.template Next<unsigned>();
                    fields.objType = in.template Next<unsigned char>();
                    fields.look.ReadHeightColourScale(in);
                    // Asked as the bytes run: before a cut in the fields after it.
                    fields.sound = soundOf(in.template Next<unsigned short>(), false);
                    fields.motionSlots = in.template Next<unsigned short>();
                    fields.motionRecords = in.template Next<unsigned short>();
                });
                CSpriteLabel::Owned model = NewLabel(TextView(fields.nameId), fields.objType);
                fields.look.ApplyTo(*model);
                model->m_wSoundId = static_cast<unsigned short>(fields.sound);
                const unsigned motionSlots = fields.motionSlots;
                const unsigned motionRecords = fields.motionRecords;

                // The first model of an index stays; a later one, and one outside the slots, is read
                // in full with its motions and dropped.
                CSpriteLabel* placed = nullptr;
                const int index = fields.index < static_cast<unsigned long>(CSpriteLabel::kMaxSlots)
                                      ? static_cast<int>(fields.index)
                                      : CSpriteLabel::kMaxSlots;
                if (index < type->GetSlotCount() && !type->GetChild(index)) {
                    placed = model.get();
                    placed->SetSlotCount(motionSlots);
                    // What the data can hold bounds the room.
                    placed->ReserveChildren(
                        std::min<size_t>({motionRecords, motionSlots, RemainingBytes(ar) / kMotionRecord}));
                    type->SetChild(index, std::move(model));
                }
                if (motionSlots == 0) continue;

                for (unsigned k = 0; k < motionRecords && RemainingBytes(ar) > 0; ++k) {
                    MotionFields motion;
                    ReadRecord<kMotionRecord>(ar, [&motion](auto& in) {
                        motion.nameId = in.template Next<unsigned short>();
                        motion.look.fullName = in.NextBool();
                        motion.index = in.template Next<unsigned short>();
                        motion.look.ReadHeightColourScale(in);
                        motion.soundId = in.template Next<unsigned short>();
                        motion.envEffect = in.NextBool();
                    });
                    if (!placed || motion.index >= placed->GetSlotCount()) continue;

                    CSpriteLabel::Owned label = NewLabel(TextView(motion.nameId), placed->m_wObjType);
                    motion.look.ApplyTo(*label);
                    label->m_bEnvEffect = motion.envEffect;
                    label->m_wSoundId = static_cast<unsigned short>(soundOf(motion.soundId, true));
                    placed->SetChild(motion.index, std::move(label));
                }
            }
        }
    } catch (CArException*) { whole = false; }
    ar.SetException(nullptr);
    return whole;
}

void CModelManager2D::SetTypeLabel(int type, std::unique_ptr<CSpriteLabel> label) {
    if (type < 0 || type >= CSpriteLabel::kMaxSlots) return;
    if (type >= m_types.GetSlotCount()) m_types.SetSlotCount(type + 1);
    m_types.SetChild(type, std::move(label));
    LabelsChanged();
}

// ---- names --------------------------------------------------------------------------------------

namespace {

// The first file of a list separated by ",".
std::string FirstEntry(const std::string& names) {
    const size_t comma = names.find(',');
    return comma == std::string::npos ? names : names.substr(0, comma);
}

} // namespace

std::string CModelManager2D::ModifyNameByTag(const std::string& name, int parts, int tag) {
    if (parts < 0) return name;
    char suffix[32];
    size_t drop = 0;
    if (tag >= 0) {
        std::snprintf(suffix, sizeof suffix, "%02d_%02d", parts, tag);
        drop = 5;
    } else {
        std::snprintf(suffix, sizeof suffix, "%02d", parts);
        drop = 2;
    }
    const std::string kept = name.size() >= drop ? name.substr(0, name.size() - drop) : name;
    return kept + suffix;
}

std::string CModelManager2D::GetFullName(int type, int index, int motion, int parts, int tag) const {
    const CSpriteLabel* typeLabel = GetTypeLabel(type);
    const CSpriteLabel* model = typeLabel ? typeLabel->GetChild(index) : nullptr;
    if (!model) return {};
    if (motion <= 0 && model->m_bFullName) return FirstEntry(model->m_strName);
    const std::string modelName =
        typeLabel->m_strName + "_" + FirstEntry(ModifyNameByTag(model->m_strName, parts, tag));
    if (motion <= 0 || motion >= model->GetSlotCount()) return modelName;
    const CSpriteLabel* label = model->GetChild(motion);
    if (!label) return {};
    if (label->m_bFullName) return FirstEntry(label->m_strName);
    return modelName + "_" + label->m_strName;
}

std::string CModelManager2D::GetSourceName(int type, int index, int motion) const {
    const CSpriteLabel* typeLabel = GetTypeLabel(type);
    const CSpriteLabel* model = typeLabel ? typeLabel->GetChild(index) : nullptr;
    if (!model) return {};
    if (motion <= 0 && model->m_bFullName) return model->m_strName;
    const std::string modelName = typeLabel->m_strName + "_" + model->m_strName;
    if (motion <= 0 || motion >= model->GetSlotCount()) return modelName;
    const CSpriteLabel* label = model->GetChild(motion);
    if (!label) return {};
    if (label->m_bFullName) return label->m_strName;
    return modelName + "_" + label->m_strName;
}

std::string CModelManager2D::MakeString(int type, int index, int motion, int parts, int tag) const {
    std::string name = GetFullName(type, index, motion, parts, tag);
    if (name.empty()) return name;
    return name + ".bin";
}

std::string CModelManager2D::GetClocloakLabelName(bool female, const std::string& suffix, int variant) {
    return std::string("parts/") + (female ? "pf" : "pm") + "_clocloak00" + (variant == 1 ? "a" : "") + "_" + suffix;
}

ModelIdStruct CModelManager2D::MakeModelIdStruct(uint64_t id) {
    ModelIdStruct parts;
    parts.nType = static_cast<uint16_t>(id >> 48);
    parts.nIndex = static_cast<uint16_t>(id >> 32);
    parts.nParts = static_cast<int16_t>(static_cast<uint16_t>(id >> 16));
    parts.nTag = static_cast<int16_t>(static_cast<uint16_t>(id));
    return parts;
}

// ---- lookups ------------------------------------------------------------------------------------

CSpriteLabel* CModelManager2D::GetTypeLabel(int type) const {
    return m_types.GetChild(type);
}

CSpriteLabel* CModelManager2D::GetLabel(int type, int index) const {
    const CSpriteLabel* typeLabel = GetTypeLabel(type);
    return typeLabel ? typeLabel->GetChild(index) : nullptr;
}

std::string CModelManager2D::GetLabelName(int type, int index) const {
    const CSpriteLabel* model = GetLabel(type, index);
    return model ? model->m_strName : std::string();
}

std::string CModelManager2D::GetLabelName(int type, int index, int motion) const {
    const CSpriteLabel* model = GetLabel(type, index);
    const CSpriteLabel* label = model ? model->GetChild(motion) : nullptr;
    return label ? label->m_strName : std::string();
}

CSpriteLabel* CModelManager2D::GetLabelWithMotion(int type, int index, int motion) const {
    CSpriteLabel* model = GetLabel(type, index);
    if (!model) return nullptr;
    if (motion == 0) return model;
    return model->GetChild(motion);
}

unsigned CModelManager2D::GetColor(int type, int index, int motion) const {
    const CSpriteLabel* model = GetLabel(type, index);
    const CSpriteLabel* label = model && motion > 0 ? model->GetChild(motion) : model;
    return label ? label->m_dwColor : 0;
}

float CModelManager2D::GetScale(int type, int index, int motion) const {
    const CSpriteLabel* model = GetLabel(type, index);
    const CSpriteLabel* label = model && motion > 0 ? model->GetChild(motion) : model;
    return label ? label->m_fScale : 0.0f;
}

int CModelManager2D::GetTypeAt(int type) const {
    const CSpriteLabel* label = GetTypeLabel(type);
    return label ? label->m_wObjType : 0;
}

int CModelManager2D::GetTypeAt(int type, int index) const {
    const CSpriteLabel* label = GetLabel(type, index);
    return label ? label->m_wObjType : 0;
}

int CModelManager2D::GetTypeCheckAt(int type) const {
    const CSpriteLabel* label = GetTypeLabel(type);
    return label ? label->m_wObjType : -1;
}

int CModelManager2D::GetTypeCheckAt(int type, int index) const {
    const CSpriteLabel* label = GetLabel(type, index);
    return label ? label->m_wObjType : -1;
}

int CModelManager2D::GetObjectSize(int type) const {
    const CSpriteLabel* label = GetTypeLabel(type);
    return label ? label->GetSlotCount() : 0;
}

bool CModelManager2D::IsSpritePack(int type, int index, int motion) const {
    const CSpriteLabel* model = GetLabel(type, index);
    if (!model) return false;
    return motion == 0 || model->GetChild(motion) != nullptr;
}

// ---- sprite packs -------------------------------------------------------------------------------

CSprPack* CModelManager2D::FindCached(const std::string& name) const {
    auto found = m_mapSprPack.find(name);
    return found != m_mapSprPack.end() ? found->second : nullptr;
}

bool CModelManager2D::IsLoadableName(const std::string& name) {
    if (name.empty()) return false;
    // Names come from the data and the callers and become paths under a folder of the resource root.
    if (IsSafeResourceKey(name)) return true;
    CLogText::LogMobile(plat::core::kWarn, "CModelManager2D: pack name \"%s\" is not a path under its folder: refused",
                        name.c_str());
    return false;
}

CModelManager2D::PackNameSlot* CModelManager2D::CurrentPackName(int type, int index, int motion, int parts,
                                                                int tag) const {
    // Key: type, index and motion in 16 bits each, parts and tag (from -1) in 8 bits each.
    if (type < 0 || type > 0xFFFF || index < 0 || index > 0xFFFF || motion < -1 || motion > 0xFFFE || parts < -1 ||
        parts > 254 || tag < -1 || tag > 254)
        return nullptr;
    const uint64_t key = static_cast<uint64_t>(type) << 48 | static_cast<uint64_t>(index) << 32 |
                         static_cast<uint64_t>(motion + 1) << 16 | static_cast<uint64_t>(parts + 1) << 8 |
                         static_cast<uint64_t>(tag + 1);
    PackNameSlot& slot = m_packNames[(key ^ key >> 13 ^ key >> 29 ^ key >> 47) % m_packNames.size()];
    const unsigned labels = GetLabelsGeneration();
    if (!slot.used || slot.key != key || slot.labels != labels) {
        slot.used = true;
        slot.key = key;
        slot.labels = labels;
        slot.name = MakeString(type, index, motion, parts, tag);
        slot.packs = m_nPackChanges + 1;
    }
    if (slot.packs != m_nPackChanges) {
        slot.packs = m_nPackChanges;
        slot.pack = slot.name.empty() ? nullptr : FindCached(slot.name);
    }
    return &slot;
}

CSprPack* CModelManager2D::LoadModelPack(int type, int index, int motion, int parts, int tag, bool byThread) {
    // An empty name is never a cache key and never loadable.
    if (const PackNameSlot* slot = CurrentPackName(type, index, motion, parts, tag)) {
        if (slot->pack || slot->name.empty()) return slot->pack;
    }
    const std::string name = MakeString(type, index, motion, parts, tag);
    if (CSprPack* cached = FindCached(name)) return cached;
    if (!IsLoadableName(name)) return nullptr;
    auto load = [byThread](const std::string& path) {
        return byThread ? CSprPack::LoadByThread(path.c_str(), false, true) : CSprPack::Load(path.c_str(), false, true);
    };

    CSprPack* pack = nullptr;
    const bool studio = name.find(".csb") != std::string::npos;
    const bool skeleton = !studio && name.find(".json") != std::string::npos;
    if (studio || skeleton) {
        // The scene or skeleton draws itself; its pack is a copy of the generic one whose first frame
        // carries the model's size and anchor.
        pack = load(MakePathWithDir(PrefixPath::sprite, "format.bin"));
        if (pack) {
            const std::string info = name.substr(0, name.find('.')) + ".info";
            const std::string dir = PrefixPath::sprite + (studio ? "/csb" : "/spine");
            if (!IsSafeResourceKey(info) || !pack->LoadInfoFile(MakePathWithDir(dir, info).c_str()))
                CLogText::LogMobile(plat::core::kWarn, "CModelManager2D: %s/%s cannot be read: the generic frame stays",
                                    dir.c_str(), info.c_str());
        }
    } else {
        pack = load(MakePathWithDir(PrefixPath::sprite, name));
    }
    if (!pack) return nullptr;
    pack->m_nModelType = static_cast<short>(type);
    pack->m_nModelIndex = static_cast<short>(index);
    pack->m_nMotion = static_cast<short>(motion);
    m_mapSprPack[name] = pack;
    PacksChanged();
    return pack;
}

CSprPack* CModelManager2D::LoadSprPack(int type, int index, int motion, int parts, int tag) {
    return LoadModelPack(type, index, motion, parts, tag, false);
}

CSprPack* CModelManager2D::LoadSprPackByThread(int type, int index, int motion, int parts, int tag) {
    return LoadModelPack(type, index, motion, parts, tag, true);
}

CSprPack* CModelManager2D::LoadNamedPack(const std::string& name, bool fullPath, bool rgba4444, bool byThread) {
    if (CSprPack* cached = FindCached(name)) return cached;
    if (!IsLoadableName(name)) return nullptr;
    const std::string path = fullPath ? MakePath(name) : MakePathWithDir(PrefixPath::sprite, name);
    CSprPack* pack = byThread ? CSprPack::LoadByThread(path.c_str(), false, rgba4444)
                              : CSprPack::Load(path.c_str(), false, rgba4444);
    if (pack) {
        m_mapSprPack[name] = pack;
        PacksChanged();
    }
    return pack;
}

CSprPack* CModelManager2D::LoadSprPackWithFileName(const std::string& name, bool fullPath, bool rgba4444) {
    return LoadNamedPack(name, fullPath, rgba4444, false);
}

CSprPack* CModelManager2D::LoadSprPackWithFileNameByThread(const std::string& name, bool fullPath, bool rgba4444) {
    return LoadNamedPack(name, fullPath, rgba4444, true);
}

CSprPack* CModelManager2D::LookupSprPack(int type, int index, int motion, int parts, int tag) const {
    if (const PackNameSlot* slot = CurrentPackName(type, index, motion, parts, tag)) return slot->pack;
    const std::string name = MakeString(type, index, motion, parts, tag);
    return name.empty() ? nullptr : FindCached(name);
}

CSprite* CModelManager2D::GetSprite(int type, int index, int motion, int frame) const {
    CSprPack* pack = LookupSprPack(type, index, motion, -1, -1);
    return pack ? pack->GetCheckAt(frame) : nullptr;
}

void CModelManager2D::Preload(int type, int index, int parts, int tag, bool byThread) {
    const CSpriteLabel* model = GetLabel(type, index);
    if (!model) return;
    if (model->GetSlotCount() == 0) {
        LoadModelPack(type, index, -1, -1, -1, byThread);
        return;
    }
    for (const auto& [motion, label] : model->GetChildren()) LoadModelPack(type, index, motion, parts, tag, byThread);
}

void CModelManager2D::PreloadSprPack(int type, int index, int parts, int tag) {
    Preload(type, index, parts, tag, false);
}

void CModelManager2D::PreloadSprPackByThread(int type, int index, int parts, int tag) {
    Preload(type, index, parts, tag, true);
}

bool CModelManager2D::IsLoadedSprPack(int type, int index) const {
    const CSpriteLabel* model = GetLabel(type, index);
    if (!model) return false;
    int found = 0;
    int loaded = 0;
    auto count = [&](int motion) {
        if (const CSprPack* pack = LookupSprPack(type, index, motion, -1, -1)) {
            ++found;
            loaded += pack->IsLoadedTexture() ? 1 : 0;
        }
    };
    if (model->GetSlotCount() == 0)
        count(-1);
    else
        for (const auto& [motion, label] : model->GetChildren()) count(motion);
    return found > 0 && found == loaded;
}

void CModelManager2D::GetExcludeNameVector(const std::vector<uint64_t>& ids, std::set<std::string>& names) const {
    for (uint64_t id : ids) {
        const ModelIdStruct parts = MakeModelIdStruct(id);
        const CSpriteLabel* typeLabel = GetTypeLabel(parts.nType);
        const CSpriteLabel* model = typeLabel ? typeLabel->GetChild(parts.nIndex) : nullptr;
        if (!model) continue;
        const std::string modelName = parts.nParts != -1 || parts.nTag != -1
                                          ? ModifyNameByTag(model->m_strName, parts.nParts, parts.nTag)
                                          : model->m_strName;
        if (model->GetSlotCount() == 0) {
            names.insert(typeLabel->m_strName + "_" + modelName + ".bin");
            continue;
        }
        for (const auto& [motion, label] : model->GetChildren()) {
            if (label->m_bFullName)
                names.insert(label->m_strName + ".bin");
            else
                names.insert(typeLabel->m_strName + "_" + modelName + "_" + label->m_strName + ".bin");
        }
    }
}

void CModelManager2D::UnloadSprPackWithExcludeVector(const std::set<std::string>& keep) {
    ReleaseUnheldEntries(m_mapSprPack, &keep);
    PacksChanged();
}

// ---- Installed by the floor list.
void InstallModelManager2D() {
    AddProjectTable<CModelManager2D>("configure/sprite.dat");
    // The game-data context learns an object's type from its model here.
    CProjectHooks::SetObjTypeHook([](int model, int sub) {
        CModelManager2D* models = CModelManager2D::GetInstance();
        if (!models) return 0;
        return sub == -1 ? models->GetTypeAt(model) : models->GetTypeAt(model, sub);
    });
}
