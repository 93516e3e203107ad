/*
 * Reads the daily missions into a map by id and answers lookups from it. Load settles the
 * per-language levels and rewards while reading, so a record holds only the values of the language
 * configured at that time; another language needs a new load. Lookups test the slot count first
 * and the map second, which separates an empty slot from an id out of range.
 */
#include "data/PropDailyMission.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/Project.h"
#include "resource/ConfigValues.h"

IMPLEMENT_PROP_INSTANCE(CPropDailyMission)

void CPropDailyMission::Clear() {
    m_nSlotCount = 0;
    m_mapMissions.clear();
}

void CPropDailyMission::Load(CAr& ar) {
    Clear();
    IConfigValues* config = GetConfigValues();
    // Without a configuration the language is 0, which keeps the base values.
    const int language = config ? config->GetLanguage() : 0;
    const unsigned slots = ar.GetUnsigned();
    const unsigned count = BoundedCount(ar, ar.GetUnsigned(), kMinRecordBytes, "propdailymission");
    m_nSlotCount = slots;
    for (unsigned r = 0; r < count; ++r) {
        PropDailyMission m;
        // The full id is kept for the range check and the map key, because sId holds only 16 bits:
        // id 70000 would be stored there as 4464.
        const int id = ar.GetInt();
        m.sId = static_cast<int16_t>(id);
        m.byValue2 = static_cast<uint8_t>(ar.GetInt());
        m.bFlag3 = ar.GetBool();
        m.byType = static_cast<uint8_t>(ar.GetInt());
        m.byGroup = static_cast<uint8_t>(ar.GetInt());
        m.wFrameId = static_cast<uint16_t>(ar.GetInt());
        m.byValue32 = ar.GetByte();
        m.byValue33 = static_cast<uint8_t>(ar.GetInt());
        m.nTabId = ar.GetInt();
        m.nValue38 = ar.GetInt();
        m.sMinLevel = static_cast<int16_t>(ar.GetInt());
        // All columns are read, also for language 0, to move the archive on to the goal field.
        // With a base level of 10, a 20 in the configured language's column gives 20, and a 0
        // there leaves 10.
        for (int column = 0; column < CPropLanguage::kLanguageColumns; ++column) {
            const int level = ar.GetInt();
            if (column == language && language != 0 && level != 0) m.sMinLevel = static_cast<int16_t>(level);
        }
        m.wGoal = static_cast<uint16_t>(ar.GetInt());
        m.nGold = ar.GetInt();
        m.nExp = ar.GetInt();
        m.fRate = ar.GetFloat();
        m.nCash = ar.GetInt();
        m.wValue18 = static_cast<uint16_t>(ar.GetInt());
        m.nRewardItem = ar.GetInt();
        m.wRewardCount = static_cast<uint16_t>(ar.GetInt());
        m.nContentIndex = ar.GetInt();
        for (int column = 0; column < CPropLanguage::kLanguageColumns; ++column) {
            const int cash = ar.GetInt();
            const int item = ar.GetInt();
            const int itemCount = ar.GetInt();
            // The skip comes after the three reads, or the archive would fall out of step. Here -1
            // means no change, so a 0 is a real value: base cash 50 with a column value of 0 ends
            // as 0.
            if (column != language || language == 0) continue;
            if (cash != -1) m.nCash = cash;
            if (item != -1) m.nRewardItem = item;
            if (itemCount != -1) m.wRewardCount = static_cast<uint16_t>(itemCount);
        }
        m.strName = CProject::ReadLangString(ar);
        m.strDescription = CProject::ReadLangString(ar);
        // Tested after the two strings, so a dropped record is still consumed whole.
        if (id < 0 || static_cast<unsigned>(id) >= slots) {
            CLogText::LogMobile(plat::core::kWarn, "propdailymission: mission id %d outside the %u slots, dropped", id,
                                slots);
            continue;
        }
        // When an id occurs twice, the later record wins.
        m_mapMissions[id] = std::move(m);
    }
}

// With 10 slots and no record 4, id 4 gives the shared default record and id 10 gives null. A
// pointer to a mission record must not be kept across Clear or Load, which empty the map.
const PropDailyMission* CPropDailyMission::GetPropDailyMission(int id) const {
    if (id < 0 || static_cast<unsigned>(id) >= m_nSlotCount) return nullptr;
    auto it = m_mapMissions.find(id);
    return it != m_mapMissions.end() ? &it->second : &m_defaultMission;
}

int CPropDailyMission::GetPropDailyMissionType(int id) const {
    const PropDailyMission* mission = GetPropDailyMission(id);
    // An empty slot passes this test and yields 0, as the default record has type 0.
    if (!mission) return -1;
    return mission->byType == 6 ? 1 : 0;
}

// The first entry with the id wins; no match gives an empty string.
std::string CPropDailyMission::GetPropBtn(int id) const {
    for (const PropDailyMissionIcon& icon : m_vecIcons)
        if (icon.nId == id) return icon.strButton;
    return {};
}

std::string CPropDailyMission::GetPropIcon(int id) const {
    for (const PropDailyMissionIcon& icon : m_vecIcons)
        if (icon.nId == id) return icon.strIcon;
    return {};
}
