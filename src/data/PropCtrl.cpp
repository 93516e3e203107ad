#include "data/PropCtrl.h"

#include <algorithm>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/ResourcePath.h"
#include "data/Project.h"
#include "data/ProjectHooks.h"

IMPLEMENT_PROP_INSTANCE(CPropCtrl)

namespace {

constexpr unsigned kControlRecord = CPropCtrl::kHeadSize + CPropCtrl::kTailSize;

// Reads a fixed-size part of a record from the file and hands an archive over it to `read`.
template <class Read> void ReadPartWithFile(CFileIO& file, unsigned size, Read read) {
    std::vector<unsigned char> bytes(size);
    const int got = file.Read(bytes.data(), size);
    CAr ar(bytes.data(), got > 0 ? static_cast<unsigned>(got) : 0, 1);
    read(ar);
}

} // namespace

CPropCtrl::~CPropCtrl() {
    s_recordsGeneration.fetch_add(1, std::memory_order_acq_rel);
    m_file.Close();
}

void CPropCtrl::Clear() {
    s_recordsGeneration.fetch_add(1, std::memory_order_acq_rel);
    m_vecRecords.clear();
    m_vecById.clear();
    m_vecCached.clear();
    m_mapLooked.clear();
    m_vecOffsets.clear();
    m_nIdTableSize = 0;
    ClearText();
}

int CPropCtrl::GetRecordCount() const {
    if (!m_bOnDemand) return static_cast<int>(m_vecRecords.size());
    // Ids with an offset: the records the file holds, read or not.
    return static_cast<int>(
        std::count_if(m_vecOffsets.begin(), m_vecOffsets.end(), [](unsigned offset) { return offset != 0; }));
}

void CPropCtrl::Load(CAr& ar) {
    Clear();
    m_bOnDemand = false;
    ReadText(ar);
    const unsigned long size = ar.GetUnsigned();
    const unsigned long claimed = ar.GetUnsigned();
    // The offset table must lie in the file; the records are read in file order, so it is dropped.
    const unsigned ids = BoundedCount(ar, size, 4, GetFileName().c_str());
    ar.SetOffset(ar.GetOffset() + ids * 4);
    if (ids < size) {
        Clear(); // the offset table does not fit: the file is broken
        return;
    }
    m_nIdTableSize = static_cast<int>(ids);
    m_vecById.assign(ids, nullptr);
    const unsigned count = BoundedCount(ar, claimed, kControlRecord, GetFileName().c_str());
    m_vecRecords.reserve(count);
    CIdMap<unsigned short> sounds;
    m_pReadSounds = &sounds;
    struct Forget {
        CIdMap<unsigned short>*& cache;
        ~Forget() { cache = nullptr; }
    } forget{m_pReadSounds};
    // The records stay where they are read: the list holds room for all of them from the start, so
    // the pointers of the id index are never moved.
    for (unsigned i = 0; i < count; ++i) {
        PropCtrl& prop = m_vecRecords.emplace_back();
        ReadPropHead(ar, &prop);
        ReadPropCtrl(ar, &prop);
        if (prop.index < 0 || prop.index >= m_nIdTableSize) {
            CLogText::LogMobile(plat::core::kWarn, "table %s: record id %d outside the id table (%d); dropped",
                                GetFileName().c_str(), prop.index, m_nIdTableSize);
            m_vecRecords.pop_back();
            continue;
        }
        m_vecById[static_cast<size_t>(prop.index)] = &prop;
    }
}

bool CPropCtrl::LoadOnDemand() {
    m_file.Close();
    Clear();
    m_bOnDemand = true;
    const std::string path = MakePath(GetFileName());
    if (!m_file.Open(path.c_str(), "rb")) {
        CLogText::LogMobile(plat::core::kWarn, "table %s: file cannot be opened", GetFileName().c_str());
        return false;
    }
    ReadFile(m_file);
    Init();
    return true;
}

unsigned short CPropCtrl::ReadSoundId(CAr& ar) {
    const unsigned textId = ar.GetUnsigned() & 0xFFFFFF;
    // A whole-table read names a few sound files from thousands of slots: each text is turned into its
    // sound id and registered once.
    if (m_pReadSounds)
        if (const unsigned short* known = m_pReadSounds->find(textId + 1)) return *known;
    const std::string name = GetTextAt(static_cast<int>(textId));
    const int id = prj.FileNameToSoundId(name);
    CProjectHooks::AddSoundFile(id, name);
    if (m_pReadSounds) (*m_pReadSounds)[textId + 1] = static_cast<unsigned short>(id);
    return static_cast<unsigned short>(id);
}

int CPropCtrl::ReadFile(CFileIO& file) {
    ReadTextWithFile(file);
    const unsigned long size = file.GetDWord();
    file.GetDWord(); // record count, not used
    const unsigned ids =
        BoundedCount(size, static_cast<unsigned long long>(RemainingBytes(file)), 4, GetFileName().c_str());
    if (ids < size) return 0; // the offset table does not fit: the file is broken, the table stays empty
    m_vecOffsets.assign(ids, 0);
    if (ids > 0) file.Read(m_vecOffsets.data(), ids * 4);
    m_nIdTableSize = static_cast<int>(ids);
    return m_nIdTableSize;
}

bool CPropCtrl::ReadRecordBytes(CFileIO& file, int id, unsigned size, std::vector<unsigned char>& bytes) {
    if (id < 0 || static_cast<size_t>(id) >= m_vecOffsets.size()) return false;
    const unsigned offset = m_vecOffsets[static_cast<size_t>(id)];
    if (offset == 0) return false;
    bytes.resize(size);
    const int got = file.Seek(static_cast<long>(offset), 0) == 0 ? file.Read(bytes.data(), size) : 0;
    if (got <= 0) {
        CLogText::LogMobile(plat::core::kWarn, "table %s: record %d at %u lies past the end of the file",
                            GetFileName().c_str(), id, offset);
        return false;
    }
    // A record cut by the end of the file keeps what it has; from the cut field on it reads zeros.
    if (got < static_cast<int>(size)) {
        CLogText::LogMobile(plat::core::kWarn,
                            "table %s: record %d at %u is cut by the end of the file (%d of %u bytes)",
                            GetFileName().c_str(), id, offset, got, size);
        bytes.resize(static_cast<size_t>(got));
    }
    return true;
}

PropCtrl* CPropCtrl::ReadAt(CFileIO& file, int id) {
    std::vector<unsigned char> bytes;
    if (!ReadRecordBytes(file, id, kControlRecord, bytes)) return nullptr;
    CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
    ar.SetShortReadEnds(true);
    auto prop = std::make_unique<PropCtrl>();
    ReadPropHead(ar, prop.get());
    ReadPropCtrl(ar, prop.get());
    return prop.release();
}

void CPropCtrl::VisitRecords(const std::function<void(const PropCtrl&)>& visit) {
    if (!m_bOnDemand) {
        for (const PropCtrl* prop : m_vecById)
            if (prop) visit(*prop);
        return;
    }
    for (int id = 1; id < m_nIdTableSize; ++id) {
        if (PropCtrl* const* looked = m_mapLooked.find(static_cast<unsigned>(id))) {
            if (*looked) visit(**looked);
            continue;
        }
        const std::unique_ptr<PropCtrl> prop(ReadAt(m_file, id));
        if (prop) visit(*prop);
    }
}

PropCtrl* CPropCtrl::ReadOnDemand(int id) {
    PropCtrl* prop = ReadAt(m_file, id);
    if (prop) m_vecCached.emplace_back(prop);
    m_mapLooked[static_cast<unsigned>(id)] = prop;
    return prop;
}

std::string CPropCtrl::GetName(PropCtrl* prop) const {
    return prop ? GetTextAt(prop->nameTextId) : std::string();
}

std::string CPropCtrl::GetDesc(PropCtrl* prop) const {
    return prop ? GetTextAt(prop->descTextId) : std::string();
}

std::string CPropCtrl::GetHelp(PropCtrl* prop) const {
    return prop ? GetTextAt(prop->helpTextId) : std::string();
}

void CPropCtrl::ReadPropHead(CAr& ar, PropCtrl* prop) {
    prop->index = ar.GetInt();
    prop->nameTextId = static_cast<unsigned short>(ReadLangTextId(ar));
    prop->name = GetTextAt(prop->nameTextId);
}

void CPropCtrl::ReadPropHeadWithFile(CFileIO& file, PropCtrl* prop) {
    ReadPartWithFile(file, kHeadSize, [this, prop](CAr& ar) { ReadPropHead(ar, prop); });
}

void CPropCtrl::ReadPropCtrl(CAr& ar, PropCtrl* prop) {
    prop->ctrlExtra1 = ar.GetInt();
    prop->ctrlKind = ar.GetInt();
    prop->attrValue8 = ar.GetInt();
    prop->ctrlExtra2 = ar.GetInt();
    ar.GetInt(); // not kept
    prop->handlingType = ar.GetInt();
    prop->fragmentCount = ar.GetInt();
    ar.GetBool(); // not kept
    prop->ctrlExtra3 = static_cast<unsigned short>(ar.GetUnsigned());
    for (unsigned short& sound : prop->soundIds) sound = ReadSoundId(ar);
    prop->descTextId = static_cast<unsigned short>(ReadLangTextId(ar));
}

void CPropCtrl::ReadPropCtrlWithFile(CFileIO& file, PropCtrl* prop) {
    ReadPartWithFile(file, kTailSize, [this, prop](CAr& ar) { ReadPropCtrl(ar, prop); });
}
