/*
 * Reads zone records from a binary archive into tables indexed by zone id, and creates, swaps and
 * drops the single active zone. Loading by id turns the record's file name into a path, has the
 * path overload create the zone, then links record and zone to each other; DeleteZone clears the
 * record's side again. Lookups share GetZoneInstance, whose null for an unknown id becomes false,
 * 0, null or an empty string. The callbacks installed at the end find the world when called, so
 * they can be registered before it exists.
 */
#include "world/World.h"

#include <memory>
#include <new>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/Singleton.h"
#include "core/StringUtil.h"
#include "data/ProjectHooks.h"
#include "data/ProjectTables.h"
#include "data/PropBase.h"
#include "login/WndLoading.h"
#include "login/WndLoginAccount.h"
#include "resource/ResFile.h"
#include "shell/ContentsManager.h"
#include "world/LoadManager.h"
#include "world/Zone2D.h"

namespace {

// Equals the length of the records' town and revival arrays and bounds both the writes while
// reading and the race index in the getters, so it can't grow without them.
constexpr int kKeptPairs = 3;
const std::string kEmpty;

} // namespace

// The record carries no length or field tags, so these reads must keep the file's order and
// widths; one left out would shift everything after it in the archive.
void CZoneInfoTrigger::Read(CAr& ar) {
    m_wValue1 = ar.GetWord();
    m_wValue2 = ar.GetWord();
    m_bFlag3 = ar.GetBool();
    m_wValue4 = ar.GetWord();
    m_byValue5 = ar.GetByte();
    for (bool& flag : m_abFlags) flag = ar.GetBool();
    m_wValue11 = ar.GetWord();
    m_wValue12 = ar.GetWord();
    m_dwValue13 = ar.GetUnsigned();
    m_wValue14 = ar.GetWord();
    m_bFlag15 = ar.GetBool();
    m_wValue16 = ar.GetWord();
    m_wPointX = ar.GetWord();
    m_wPointY = ar.GetWord();
}

IMPLEMENT_SINGLETON_WITH_GLOBAL(CWorld)

CWorld::~CWorld() {
    Free();
}

// The records go first and the table is emptied before DeleteZone, whose loop over m_zones would
// otherwise read freed records.
void CWorld::Free() {
    for (CZoneInstance* zone : m_zones) delete zone;
    m_zones.clear();
    m_zoneNames.clear();
    DeleteZone();
}

bool CWorld::LoadBinaryConfig(const char* path) {
    CResFile file;
    if (!path || !file.Open(path, "rb")) {
        CLogText::LogMobile(plat::core::kWarn, "world: %s cannot be opened",
                            path ? GetFileNameWithoutResourcePath(path) : "(none)");
        return false;
    }
    m_strConfigPath = path;
    const int length = file.GetLength();
    // The unique_ptr takes over the buffer and frees it after parsing; Read isn't called for a
    // length of 0 or less.
    std::unique_ptr<char[]> bytes(length > 0 ? file.Read() : nullptr);
    if (!bytes) {
        CLogText::LogMobile(plat::core::kWarn, "world: %s is empty", GetFileNameWithoutResourcePath(path));
        return true;
    }
    return LoadBinaryConfigBytes(reinterpret_cast<unsigned char*>(bytes.get()), static_cast<unsigned>(length));
}

// Merges into the tables without clearing them: ids already present are replaced, the others stay.
// The result is true even when the data ends early.
bool CWorld::LoadBinaryConfigBytes(const unsigned char* bytes, unsigned length) {
    CAr ar(const_cast<unsigned char*>(bytes), length, 1);
    ar.SetShortReadEnds(true);
    const unsigned count = ar.GetWord();
    const unsigned pairs = ar.GetByte();
    for (unsigned n = 0; n < count; ++n) {
        auto record = std::make_unique<CZoneInstance>();
        const unsigned id = ar.GetWord();
        record->m_bDummy = ar.GetBool();
        std::string fileName = ar.GetString();
        record->m_strName = CPropLanguage::ReadLangString(ar);
        record->m_nChapter = ar.GetWord();
        record->m_nZoneKind = ar.GetWord();
        record->m_nInstanceType = ar.GetWord();
        record->m_bZoneFlag = ar.GetBool();
        ar.GetWord();
        for (int i = 0; i < 3; ++i) record->m_anValue[i] = ar.GetInt();
        record->m_dMapRatio = ar.GetFloat();
        record->m_anValue[3] = ar.GetInt();
        record->m_anValue[4] = ar.GetInt();
        record->m_ptHuntPos.x = ar.GetInt();
        record->m_ptHuntPos.y = ar.GetInt();
        record->m_bMapFlag = ar.GetBool();
        record->m_nLimitLow = ar.GetWord();
        record->m_nLimitHigh = ar.GetWord();
        // A missing upper limit collapses the range to one value: low 30 and high 0 become 30 to
        // 30.
        if (record->m_nLimitHigh <= 0) record->m_nLimitHigh = record->m_nLimitLow;
        record->m_dwZoneFlags = ar.GetUnsigned();
        record->m_nExtra = ar.GetWord();
        // The file may hold more pairs than are kept, and each must still be consumed. With 5
        // pairs, 0 to 2 are stored while 3 and 4 are only read past.
        for (unsigned i = 0; i < pairs; ++i) {
            const int town = ar.GetWord(), revival = ar.GetWord();
            if (i < kKeptPairs) {
                record->m_anTownZone[i] = town;
                record->m_anRevivalZone[i] = revival;
            }
        }
        record->m_bLoadAllBkgr = ar.GetBool();
        ar.GetBool();
        const unsigned triggers = ar.GetByte();
        for (unsigned i = 0; i < triggers; ++i) {
            CZoneInfoTrigger trigger;
            trigger.Read(ar);
            record->m_triggerInfo.push_back(trigger);
        }
        // Checked once per record, before the tables are touched, so a half-read record is dropped
        // with its unique_ptr and can't be looked up.
        if (ar.IsShortRead()) {
            CLogText::LogMobile(plat::core::kWarn,
                                "world: record %u of %u (zone %u) is cut short; the rest is not read", n + 1, count,
                                id);
            break;
        }
        // Both tables grow together, which lets LoadZone index m_zoneNames after testing only
        // m_zones. A first record with id 10 makes 11 entries, with 0 to 9 null and unnamed.
        if (m_zones.size() < id + 1) m_zones.resize(id + 1, nullptr);
        if (m_zoneNames.size() < id + 1) m_zoneNames.resize(id + 1);
        if (m_zones[id]) {
            CLogText::LogMobile(plat::core::kWarn, "world: zone %u is named twice; the later record stands", id);
            // The loaded zone keeps a pointer to its record: it moves to the new one.
            if (m_pActZone && m_pActZone->GetZoneInstance() == m_zones[id]) {
                record->m_pZone = m_pActZone;
                m_pActZone->SetZoneInstance(record.get());
            }
            delete m_zones[id];
        }
        m_zoneNames[id] = std::move(fileName);
        m_zones[id] = record.release();
    }
    return true;
}

CZone2D* CWorld::LoadZone(unsigned id, const std::string& phasingZone, float x, float z) {
    CZoneInstance* record = GetZoneInstance(id);
    if (!record) {
        CLogText::LogMobile(plat::core::kWarn, "world: zone %u has no record", id);
        return m_pActZone;
    }
    // The old zone is given up only once the id is known to have a record; a failure from here on
    // leaves no active zone.
    DeleteZone();
    const std::string& name = m_zoneNames[id];
    if (name.empty()) {
        CLogText::LogMobile(plat::core::kWarn, "world: zone %u has no file name", id);
        return nullptr;
    }
    const std::string path = MakePathWithDir(PrefixPath::zone + "/" + name, name + ".zon");
    if (path.empty()) return nullptr; // a name that would leave the resource root (logged)
    if (!LoadZone(path, phasingZone, x, z, record->m_bLoadAllBkgr)) return nullptr;
    CZone2D* zone = m_pActZone;
    // Contents are set before Build, while id, record and instance type follow it, so code run by
    // Build can't rely on those three. Without a contents manager the zone is built all the same.
    if (CContentsManager* contents = CContentsManager::GetInstance())
        zone->SetContents(contents->GetContents(record->m_nInstanceType));
    zone->Build();
    record->m_pZone = zone;
    // The cast loses nothing: ids come from 16-bit words, and one beyond the table has already
    // been turned away.
    zone->SetZoneId(static_cast<unsigned short>(id));
    zone->SetZoneInstance(record);
    zone->SetInstanceType(record->m_nInstanceType);
    return zone;
}

// Links no record, so a zone loaded by path alone is active but isn't found by id through GetZone.
CZone2D* CWorld::LoadZone(const std::string& path, const std::string& phasingZone, float x, float z,
                          bool wholeBackground) {
    // Resource names are lower case; the root itself is a folder of the device and stays as it is.
    const std::string root = GetResourcePath();
    // With root "/Res/", the path "/Res/zone/Abc.zon" keeps 5 characters and becomes
    // "/Res/zone/abc.zon"; a path outside the root is lowered whole.
    const size_t keep = path.compare(0, root.size(), root) == 0 ? root.size() : 0;
    std::string lower = path.substr(keep);
    MakeLower(lower);
    lower = path.substr(0, keep) + lower;
    DeleteZone();
    CZone2D* zone =
        CZone2D::CreateZone(lower, phasingZone, static_cast<int>(x), static_cast<int>(z), wholeBackground, nullptr);
    m_pActZone = zone;
    m_bOwnsActZone = zone != nullptr;
    return zone;
}

// The zone passed must not be the one the world owns now, as that one is deleted first. Null just
// leaves no zone active.
void CWorld::SetActZone(CZone2D* zone) {
    DeleteZone();
    m_pActZone = zone;
    m_bOwnsActZone = false;
}

void CWorld::DeleteZone() {
    // Unlinked before the delete, so GetZone and IsAreaAttr can't reach a freed zone through a
    // record.
    for (CZoneInstance* record : m_zones)
        if (record && record->m_pZone == m_pActZone) record->m_pZone = nullptr;
    if (m_bOwnsActZone) delete m_pActZone;
    m_pActZone = nullptr;
    m_bOwnsActZone = false;
}

CZoneInstance* CWorld::GetZoneInstance(unsigned id) const {
    return id < m_zones.size() ? m_zones[id] : nullptr;
}

CZoneInstance* CWorld::GetZoneInstance(const ZoneId& id) const {
    return GetZoneInstance(id.m_nZone);
}

CZone2D* CWorld::GetZone(const ZoneId& id) const {
    const CZoneInstance* record = GetZoneInstance(id);
    return record ? record->m_pZone : nullptr;
}

// Gives the file name, not the display name that GetZoneNameString returns. The reference points
// into a table that another configuration read may move, so don't hold on to it.
const std::string& CWorld::GetZoneName(int id) const {
    return id >= 0 && static_cast<size_t>(id) < m_zoneNames.size() ? m_zoneNames[static_cast<size_t>(id)] : kEmpty;
}

const std::string& CWorld::GetZoneNameString(unsigned id) const {
    const CZoneInstance* record = GetZoneInstance(id);
    return record ? record->m_strName : kEmpty;
}

const std::string& CWorld::GetZoneNameString(const ZoneId& id) const {
    return GetZoneNameString(id.m_nZone);
}

bool CWorld::IsGeneralZone(unsigned id) const {
    const CZoneInstance* record = GetZoneInstance(id);
    return record && record->IsGeneralZone();
}

bool CWorld::IsDummyZone(unsigned id) const {
    const CZoneInstance* record = GetZoneInstance(id);
    return record && record->IsDummy();
}

bool CWorld::IsPartyRaidInstance(unsigned id) const {
    const CZoneInstance* record = GetZoneInstance(id);
    return record && record->IsPartyRaidInstance();
}

bool CWorld::IsGroupEntrance(unsigned id) const {
    const CZoneInstance* record = GetZoneInstance(id);
    return record && record->IsGroupEntrance();
}

bool CWorld::IsPartyPlayInstance(unsigned id) const {
    const CZoneInstance* r = GetZoneInstance(id);
    return r && (r->IsDestroyedSanctuaryInstance() || r->IsInfinityTowerInstance() || r->IsBossRaidInstance() ||
                 r->IsPartyRaidInstance());
}

// Answers only for a zone that is loaded; a known but unloaded zone gives false, the same as an
// unknown id.
bool CWorld::IsAreaAttr(int id, unsigned attr) const {
    const CZoneInstance* record = id >= 0 ? GetZoneInstance(static_cast<unsigned>(id)) : nullptr;
    return record && record->m_pZone && record->m_pZone->IsAttr(attr);
}

// A snapshot keyed by zone id, with unused ids left out. The records stay the world's, so the
// pointers end with Free or a configuration read that replaces them.
std::map<int, CZoneInstance*> CWorld::GetZoneList() const {
    std::map<int, CZoneInstance*> list;
    for (size_t id = 0; id < m_zones.size(); ++id)
        if (m_zones[id]) list[static_cast<int>(id)] = m_zones[id];
    return list;
}

std::map<int, CZoneInstance*> CWorld::GetZoneListNotDummy() const {
    std::map<int, CZoneInstance*> list;
    for (size_t id = 0; id < m_zones.size(); ++id)
        if (m_zones[id] && !m_zones[id]->IsDummy()) list[static_cast<int>(id)] = m_zones[id];
    return list;
}

// The first pair, when set, serves every race, even one out of range. Towns {7, 12, 15} give 7
// whatever the race; {0, 12, 15} give 12 for race 1, 15 for race 2 and 0 for races 0 and 3.
int CWorld::GetTownZoneNameId(int id, int race) const {
    const CZoneInstance* record = id >= 0 ? GetZoneInstance(static_cast<unsigned>(id)) : nullptr;
    if (!record) return 0;
    if (record->m_anTownZone[0] != 0) return record->m_anTownZone[0];
    return race >= 0 && race < kKeptPairs ? record->m_anTownZone[race] : 0;
}

// Same rule on the revival zones: {0, 0, 21} gives 21 for race 2 and 0 for race 1.
int CWorld::GetRevivalZoneNameId(int id, int race) const {
    const CZoneInstance* record = id >= 0 ? GetZoneInstance(static_cast<unsigned>(id)) : nullptr;
    if (!record) return 0;
    if (record->m_anRevivalZone[0] != 0) return record->m_anRevivalZone[0];
    return race >= 0 && race < kKeptPairs ? record->m_anRevivalZone[race] : 0;
}

int CWorld::GetBeginZoneId(int race) const {
    return race >= 0 && race < 3 ? m_aRaceZone[race][0] : 0;
}

int CWorld::GetTutorialZoneId(int race) const {
    return race >= 0 && race < 3 ? m_aRaceZone[race][1] : 0;
}

// ---- Installed by the floor list.
void InstallWorld() {
    // The login window's image format check sets the zones' default format.
    CWndLoginAccount::SetImageFormatSetter([](int format) { CZone2D::m_defaultImageFormat = format; });
    // The game-data context reads the world file once every table has loaded.
    CProjectTables::AddStep(CProjectTables::kWorldConfigStep, [] {
        if (CWorld* world = CWorld::GetInstance()) world->LoadBinaryConfig(MakePath("configure/world.dat").c_str());
    });
    // The window-block table asks for the active zone's instance type.
    CProjectHooks::SetZoneTypeHook([] {
        CWorld* world = CWorld::GetInstance();
        CZone2D* zone = world ? world->GetActZone() : nullptr;
        // -1 keeps "no zone" apart from type 0, the normal zone.
        return zone ? zone->GetInstanceType() : -1;
    });
    // The loading window asks whether the world waits for its zone and whether a battle match is entered.
    CWndLoading::SetZoneQueries(
        [] {
            CWorld* world = CWorld::m_pInstance;
            return world && !world->GetActZone();
        },
        [] {
            CWorld* world = CWorld::m_pInstance;
            CZone2D* zone = world ? world->GetActZone() : nullptr;
            return zone && zone->IsBattleMatchInstance();
        });
    CWndLoading::SetCutSceneZoneQueries(
        [] {
            CWorld* world = CWorld::m_pInstance;
            CLoadManager* loads = CLoadManager::GetInstance();
            // 0 means no tutorial zone, so it is ruled out before the comparison; otherwise a load
            // manager holding zone id 0 would match.
            return world && loads && world->GetTutorialZoneId(0) != 0 &&
                   loads->GetZoneId() == world->GetTutorialZoneId(0);
        },
        [] {
            CWorld* world = CWorld::m_pInstance;
            CZone2D* zone = world ? world->GetActZone() : nullptr;
            return zone && world->GetTutorialZoneId(0) != 0 && zone->GetZoneId() == world->GetTutorialZoneId(0);
        },
        [] {
            CWorld* world = CWorld::m_pInstance;
            CZone2D* zone = world ? world->GetActZone() : nullptr;
            return zone ? static_cast<int>(zone->GetZoneId()) : 0;
        });
}
