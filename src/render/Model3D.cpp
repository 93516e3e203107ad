#include "render/Model3D.h"

#include "core/Ar.h"
#include "core/ArException.h"
#include "core/LogText.h"
#include "core/ResourcePath.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/image.h"
#include "platform/gfx/texture2d.h"
#include "resource/RefCache.h"
#include "resource/ResFile.h"

// The game block of a model file, little-endian; a string is the archive's length-prefixed string.
//
// In a ".c3b" the block is appended to the engine's model and the file ends in
//   i32 offset of the block from the file's start | u8 0x03 | 'T' 'R' 'A'
// and the block starts with the string "char"; the model data follow it.
//
// Model data (v = the version byte):
//   u32 header (skipped) | u8 version; v <= 9 is the 2D form and nothing more follows
//   u32 header (skipped) | f32 length in seconds | f32 second value | events | trailer
// Events, v >= 107 (per animation):
//   u8 animation count; per animation: u8 entry count; per entry: u16 (skipped), u16 frame,
//   u8 event count; per event: u8 kind and its payload (kinds past 6 carry none)
// Events, v 10..106 (all of animation 0):
//   u8 entry count; per entry: v >= 104: u16 (skipped) | u8 frame | payload:
//     v 10..102: none, the entry is one hit
//     v 103: u32 flags, f32 a, b, c, string sound, string text; flags 0x01 hit, 0x02 camera (a, b, c),
//            0x04 sound, 0x08 text
//     v 104, 105: u32 flags, then a payload per set bit in the order 0x01 hit, 0x02 camera, 0x04 sound,
//            0x08 text, 0x10 effects, 0x20 trail, 0x40 effect switch
//     v 106: none, the entry's set is empty
// Payloads by kind:
//   0 hit      u8 bool | v >= 105: f32
//   1 camera   f32 a, f32 b, i16, f32 c, d, e, f, g, u8 bool
//   2 sound    string file     3 text  string
//   4 effects  u8 count; per effect: string effect, string attach node, v >= 107: string third |
//              v 105 and v >= 107: f32 scale | f32 x, y, z | v >= 107: u8 skip, v >= 111: u8 extra
//   5 trail    u8              6 effect switch  u8
// An entry's set goes under its frame, replacing an earlier set of the same frame.
// Trailer:
//   i16 left, top, right, bottom | u16 value | v >= 11: u8 play method | v 10: u8 play once (5, else
//   1) | v >= 109: 2 x u16 | v 102..108: u8 (skipped) | v >= 104: bool bounds present, then when set
//   f32 left, top, right, bottom | v >= 110: 3 x f32
// A length of 0 means play method 0.
//
// The file may end anywhere: reading stops at the first value that is not whole. What was read stays,
// an entry or effect record cut short is dropped, and the fields after it keep their initial values;
// the model is still returned.

std::map<std::string, CModel3D*>* CModel3D::m_pMapSprPack = nullptr;
std::set<std::string>* CModel3D::m_pMapLoadFailure = nullptr;
CSpriteThreadWorker CModel3D::m_threadWorker;

namespace {

constexpr int kAnimationForm = 107;

bool HasBytes(const CAr& ar) {
    return ar.GetOffset() < ar.GetLength();
}

// The payload of one event of `kind` (0..6) into the set; `version` picks the fields that exist.
void ReadPayload(CAr& ar, int version, int kind, FrameEvent3Ds& set) {
    switch (kind) {
    case FrameEvent3D::TYPE_HIT: {
        auto* hit = set.Add<FrameEvent3D_Hit>();
        hit->m_bHit = ar.GetBool();
        if (version >= 105) hit->m_fValue = ar.GetFloat();
        break;
    }
    case FrameEvent3D::TYPE_CAMERA: {
        auto* camera = set.Add<FrameEvent3D_Camera>();
        camera->m_fA = ar.GetFloat();
        camera->m_fB = ar.GetFloat();
        camera->m_nValue = ar.GetShort();
        camera->m_fC = ar.GetFloat();
        camera->m_fD = ar.GetFloat();
        camera->m_fE = ar.GetFloat();
        camera->m_fF = ar.GetFloat();
        camera->m_fG = ar.GetFloat();
        camera->m_bFlag = ar.GetBool();
        break;
    }
    case FrameEvent3D::TYPE_SOUND: set.Add<FrameEvent3D_Sound>()->m_strSound = ar.GetString(); break;
    case FrameEvent3D::TYPE_TEXT: set.Add<FrameEvent3D_Text>()->m_strText = ar.GetString(); break;
    case FrameEvent3D::TYPE_SFX: {
        auto* effects = set.Add<FrameEvent3D_SFX>();
        const int count = ar.GetByte();
        const bool newForm = version >= kAnimationForm;
        for (int i = 0; i < count && HasBytes(ar); ++i) {
            AttachedSfx sfx;
            sfx.strEffect = ar.GetString();
            sfx.strAttachNode = ar.GetString();
            if (newForm) sfx.strThird = ar.GetString();
            if (newForm || version == 105) sfx.fScale = ar.GetFloat();
            sfx.fX = ar.GetFloat();
            sfx.fY = ar.GetFloat();
            sfx.fZ = ar.GetFloat();
            if (newForm) sfx.nSkip = ar.GetByte();
            if (version >= 111) sfx.nExtra = ar.GetByte();
            effects->m_vecSfx.push_back(std::move(sfx));
        }
        break;
    }
    case FrameEvent3D::TYPE_TRAIL: set.Add<FrameEvent3D_Trail>()->m_byValue = ar.GetByte(); break;
    case FrameEvent3D::TYPE_EFFECT: set.Add<FrameEvent3D_Effect>()->m_byValue = ar.GetByte(); break;
    default: break;
    }
}

} // namespace

// ---- life -------------------------------------------------------------------------------------------

CModel3D::CModel3D() : m_vecFrameEvents(1) {}

CModel3D::~CModel3D() {
    Free();
}

void CModel3D::Free() {
    if (m_pTexture) m_pTexture->release();
    m_pTexture = nullptr;
    m_vecFrameEvents.clear();
}

// ---- reading ----------------------------------------------------------------------------------------

int CModel3D::isPureC3B(CAr& ar) {
    const unsigned length = ar.GetLength();
    if (length < 8) return 0;
    ar.SetOffset(length - 4);
    if (ar.GetByte() != 3) return 0;
    char tag[3];
    ar.Read(tag, 3);
    if (tag[0] != 'T' || tag[1] != 'R' || tag[2] != 'A') return 0;
    ar.SetOffset(length - 8);
    const int offset = ar.GetInt();
    // The block lies before the tail.
    if (offset < 0 || static_cast<unsigned>(offset) > length - 8) return 0;
    ar.SetOffset(static_cast<unsigned>(offset));
    if (ar.GetString() != "char") return 0;
    return offset;
}

void CModel3D::Read(CAr& ar, bool header) {
    if (!header) return;
    CArException shortRead("model file");
    ar.SetException(&shortRead);
    try {
        ar.GetUnsigned();
        m_nVersion = ar.GetByte();
        if (m_nVersion >= 10)
            Read3DBin(ar, true);
        else
            Read2DBin(ar);
    } catch (CArException*) {
        CLogText::LogMobile(plat::core::kWarn,
                            "CModel3D: %s ends at byte %u inside its data: the rest keeps its defaults",
                            m_strName.c_str(), ar.GetLength());
    }
    ar.SetException(nullptr);
}

void CModel3D::Read3DBin(CAr& ar, bool) {
    ar.GetUnsigned();
    m_fLength = ar.GetFloat();
    m_fSecond = ar.GetFloat();
    if (m_nVersion >= kAnimationForm)
        ReadAnimationEvents(ar);
    else
        ReadSingleAnimationEvents(ar);
    ReadTrailer(ar);
}

void CModel3D::ReadAnimationEvents(CAr& ar) {
    const int animations = ar.GetByte();
    m_vecFrameEvents.clear();
    m_vecFrameEvents.resize(static_cast<size_t>(animations));
    for (int a = 0; a < animations; ++a) {
        const int entries = ar.GetByte();
        for (int e = 0; e < entries && HasBytes(ar); ++e) {
            ar.GetWord();
            const int frame = ar.GetWord();
            const int events = ar.GetByte();
            auto set = std::make_unique<FrameEvent3Ds>();
            for (int k = 0; k < events; ++k) {
                const int kind = ar.GetByte();
                if (kind == FrameEvent3D::TYPE_HIT && a == 0) ++m_nHitCount;
                ReadPayload(ar, m_nVersion, kind, *set);
            }
            m_vecFrameEvents[static_cast<size_t>(a)][frame] = std::move(set);
        }
    }
}

void CModel3D::ReadSingleAnimationEvents(CAr& ar) {
    FrameEventsMap& events = m_vecFrameEvents.at(0);
    const int entries = ar.GetByte();
    for (int e = 0; e < entries && HasBytes(ar); ++e) {
        if (m_nVersion >= 104) ar.GetWord();
        const int frame = ar.GetByte();
        auto set = std::make_unique<FrameEvent3Ds>();
        if (m_nVersion <= 102) {
            set->AddFrameEvent3D(FrameEvent3D::TYPE_HIT);
        } else if (m_nVersion == 103) {
            const unsigned flags = ar.GetUnsigned();
            const float a = ar.GetFloat();
            const float b = ar.GetFloat();
            const float c = ar.GetFloat();
            const std::string sound = ar.GetString();
            const std::string text = ar.GetString();
            if (flags & 0x01) set->AddFrameEvent3D(FrameEvent3D::TYPE_HIT);
            if (flags & 0x02) {
                auto* camera = set->Add<FrameEvent3D_Camera>();
                camera->m_fA = a;
                camera->m_fB = b;
                camera->m_fC = c;
            }
            if (flags & 0x04) set->Add<FrameEvent3D_Sound>()->m_strSound = sound;
            if (flags & 0x08) set->Add<FrameEvent3D_Text>()->m_strText = text;
        } else if (m_nVersion <= 105) {
            const unsigned flags = ar.GetUnsigned();
            for (int kind = 0; kind < FrameEvent3D::TYPE_COUNT; ++kind)
                if (flags & (1u << kind)) ReadPayload(ar, m_nVersion, kind, *set);
        }
        events[frame] = std::move(set);
    }
}

void CModel3D::ReadTrailer(CAr& ar) {
    m_rcBounds.left = ar.GetShort();
    m_rcBounds.top = ar.GetShort();
    m_rcBounds.right = ar.GetShort();
    m_rcBounds.bottom = ar.GetShort();
    m_wTrailerValue = ar.GetWord();
    if (m_nVersion >= 11)
        m_byPlayMethod = ar.GetByte();
    else
        m_byPlayMethod = ar.GetByte() != 0 ? 5 : 1;
    if (m_nVersion >= 109) {
        m_awTrailerPair[0] = ar.GetWord();
        m_awTrailerPair[1] = ar.GetWord();
    }
    if (m_nVersion >= 102 && m_nVersion <= 108) ar.GetByte();
    if (m_nVersion >= 104 && ar.GetBool()) {
        m_rcFloatBounds.left = ar.GetFloat();
        m_rcFloatBounds.top = ar.GetFloat();
        m_rcFloatBounds.right = ar.GetFloat();
        m_rcFloatBounds.bottom = ar.GetFloat();
    } else {
        m_rcFloatBounds.SetRectEmpty();
    }
    if (m_nVersion >= 110) {
        m_vTrailer.x = ar.GetFloat();
        m_vTrailer.y = ar.GetFloat();
        m_vTrailer.z = ar.GetFloat();
    } else {
        m_vTrailer = CVector3();
    }
    if (m_fLength == 0.0f) m_byPlayMethod = 0;
}

void CModel3D::SerializeSheet(CAr& ar, bool, bool) {
    if (ar.IsLoading()) Read(ar, true);
}

void CModel3D::SerializeFlash(CAr& ar) {
    if (!ar.IsLoading()) return;
    Read(ar, true);
    if (CFileIO* file = ar.GetFile()) file->Seek(static_cast<long>(ar.GetOffset()), 0);
}

void CModel3D::SerializeSheetAsset(CAr& ar, bool rgba4444) {
    if (!ar.IsLoading()) return;
    Read(ar, true);
    const unsigned size = ar.GetUnsigned();
    const unsigned left = ar.GetOffset() < ar.GetLength() ? ar.GetLength() - ar.GetOffset() : 0;
    if (size == 0 || size > left) {
        CLogText::LogMobile(plat::core::kWarn, "CModel3D: %s: image of %u bytes, %u left: no texture",
                            m_strName.c_str(), size, left);
        return;
    }
    plat::gfx::Image image;
    if (!image.initWithImageData(ar.GetCurBuffer(), size, plat::gfx::AlphaMode::Straight)) {
        CLogText::LogMobile(plat::core::kWarn, "CModel3D: %s: the image does not decode", m_strName.c_str());
        return;
    }
    ar.SetOffset(ar.GetOffset() + size);
    // The platform has no PVRTC encoder: what would be PVRTC 4-bit is kept as RGBA8888.
    if (!rgba4444)
        CLogText::LogMobile(plat::core::kWarn, "CModel3D: %s: PVRTC is not available, RGBA8888 instead",
                            m_strName.c_str());
    auto* texture = new plat::gfx::Texture2D;
    if (!texture->initWithImage(&image,
                                rgba4444 ? plat::gfx::PixelFormat::RGBA4444 : plat::gfx::PixelFormat::RGBA8888)) {
        CLogText::LogMobile(plat::core::kWarn, "CModel3D: %s: no texture from the image", m_strName.c_str());
        texture->release();
        return;
    }
    if (m_pTexture) m_pTexture->release();
    m_pTexture = texture;
}

// ---- queries ----------------------------------------------------------------------------------------

const CModel3D::FrameEventsMap* CModel3D::GetFrameEventsMap(int animation) const {
    if (animation < 0 || static_cast<size_t>(animation) >= m_vecFrameEvents.size()) return nullptr;
    return &m_vecFrameEvents[static_cast<size_t>(animation)];
}

FrameEvent3Ds* CModel3D::GetFrameEvents(int animation, int frame) const {
    const FrameEventsMap* events = GetFrameEventsMap(animation);
    if (!events) return nullptr;
    auto found = events->find(frame);
    return found != events->end() ? found->second.get() : nullptr;
}

bool CModel3D::IsLoadedTexture() const {
    if (!m_pTexture) return false;
    const plat::core::Size size = m_pTexture->getContentSize();
    return !(size.width == CSpriteThreadWorker::kPlaceholderSide &&
             size.height == CSpriteThreadWorker::kPlaceholderSide);
}

// ---- loading and the cache --------------------------------------------------------------------------

void CModel3D::StaticConstructor() {
    MakeCache(m_pMapSprPack, m_pMapLoadFailure);
}

// A model still held elsewhere outlives the cache; its last holder frees it.
void CModel3D::StaticDestructor() {
    DropCache(m_pMapSprPack, m_pMapLoadFailure);
}

void CModel3D::CreateLoadThread() {
    m_threadWorker.CreateThread(1);
}

void CModel3D::DeleteLoadThread() {
    m_threadWorker.Close();
}

void CModel3D::ReleaseAllSprPackWithoutExcludeVector(const std::set<std::string>& keep) {
    if (m_pMapSprPack) ReleaseUnheldEntries(*m_pMapSprPack, &keep);
}

CModel3D* CModel3D::Load(const char* path, bool cache, bool sheet) {
    return Load_(path, false, cache, sheet, false);
}

CModel3D* CModel3D::LoadByThread(const char* path, bool cache, bool sheet, bool block) {
    return Load_(path, true, cache, sheet, block);
}

CModel3D* CModel3D::Load_(const char* path, bool byThread, bool cache, bool sheet, bool block) {
    if (!path) return nullptr;
    StaticConstructor();
    const std::string key = GetFileNameWithoutResourcePath(std::string(path));
    if (auto known = KnownEntry(*m_pMapSprPack, *m_pMapLoadFailure, key, cache)) return *known;
    CResFile file;
    if (!file.Open(path, "rb")) {
        CLogText::LogMobile(plat::core::kWarn, "CModel3D: %s does not open", path);
        m_pMapLoadFailure->insert(key);
        return nullptr;
    }
    CAr ar(&file, 1);
    auto* model = new CModel3D;
    if (block && isPureC3B(ar) == 0) {
        CLogText::LogMobile(plat::core::kWarn, "CModel3D: %s has no game block", path);
        model->release();
        return nullptr;
    }
    model->m_strName = key;
    model->SerializeSheet(ar, byThread, sheet);
    if (cache) (*m_pMapSprPack)[key] = model;
    return model;
}

CModel3D* CModel3D::LoadAsset(const char* path, bool rgba4444) {
    if (!path) return nullptr;
    plat::files::Data data = plat::files::FileUtils::getInstance()->getDataFromFile(path);
    if (data.empty()) {
        CLogText::LogMobile(plat::core::kWarn, "CModel3D: asset %s cannot be read", path);
        return nullptr;
    }
    CAr ar(data.data(), static_cast<unsigned>(data.size()), 1);
    auto* model = new CModel3D;
    model->m_strName = path;
    model->SerializeSheetAsset(ar, rgba4444);
    return model;
}
