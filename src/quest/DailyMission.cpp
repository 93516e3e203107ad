/*
 * Keeps the day's missions as the login record delivers them and derives from them how many
 * rewards wait. Loading and the day's reset recount from the whole list against the mission table,
 * while a single update replaces the mission and leaves the counters alone. The counters can also
 * be moved by hand until the next recount overwrites them.
 */
#include "quest/DailyMission.h"

#include <new>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/Singleton.h"
#include "data/PropDailyMission.h"
#include "world/LoginRecordBlocks.h"

CDailyMission* CDailyMission::m_pInstance = nullptr;

IMPLEMENT_SINGLETON(CDailyMission)

void CDailyMission::SerializeClient(CAr& ar) {
    if (!ar.IsLoading()) return;
    m_vecMissions.clear();
    const int count = ar.GetWord();
    // Each mission is 5 bytes on the wire.
    if (static_cast<unsigned long long>(count) * 5 > ar.GetBytesLeft()) {
        CLogText::LogMobile(plat::core::kInfo, "daily missions: %d missions in %llu bytes: refused", count,
                            ar.GetBytesLeft());
        ar.RefuseRest();
    } else {
        m_vecMissions.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            DailyMission mission;
            mission.id = ar.GetWord();
            mission.progress = ar.GetWord();
            mission.state = ar.GetByte();
            m_vecMissions.push_back(mission);
        }
    }
    // Also runs after a refused list, which brings the counters down to 0 along with the emptied
    // missions.
    SetRewardCount();
}

// An id not in the list is ignored, so this never adds a mission.
void CDailyMission::UpdateDailyMissionAt(const DailyMission& mission) {
    for (DailyMission& held : m_vecMissions)
        if (held.id == mission.id) {
            held = mission;
            return;
        }
}

void CDailyMission::ResetDay() {
    // The ids and their order stay; only progress and state start again.
    for (DailyMission& mission : m_vecMissions) mission.progress = mission.state = 0;
    SetRewardCount();
}

const DailyMission* CDailyMission::GetDailyMissionAt(int id) const {
    for (const DailyMission& mission : m_vecMissions)
        if (mission.id == id) return &mission;
    return nullptr;
}

int CDailyMission::GetClearCount() const {
    const CPropDailyMission* table = CPropDailyMission::GetInstance();
    int count = 0;
    for (const DailyMission& mission : m_vecMissions) {
        const PropDailyMission* row = table ? table->GetPropDailyMission(mission.id) : nullptr;
        if (row && row->byType != 1 && (mission.state == 1 || mission.state == 2)) ++count;
    }
    return count;
}

void CDailyMission::SetRewardCount() {
    m_anReward[0] = m_anReward[1] = m_anReward[2] = 0;
    const CPropDailyMission* table = CPropDailyMission::GetInstance();
    if (!table) return;
    for (const DailyMission& mission : m_vecMissions) {
        const PropDailyMission* row = table->GetPropDailyMission(mission.id);
        // With a goal of 5, progress 5 in state 0 counts, while progress 4 or state 1 does not. A
        // mission without a table row is skipped.
        if (!row || mission.state != 0 || mission.progress < row->wGoal) continue;
        ++m_anReward[2];
        ++m_anReward[table->GetPropDailyMissionType(mission.id) == 1 ? 1 : 0];
    }
}

int CDailyMission::AddDailyMissionCount(int type, int delta) {
    // Counter 2 cannot be reached here: a type other than 0 or 1 changes nothing and returns 0.
    if (type != 0 && type != 1) return 0;
    m_anReward[type] += delta;
    return m_anReward[type];
}

// ---- Installed by the floor list.
void InstallDailyMission() {
    // The login record's daily missions block; a record cut inside it stops the record there.
    SetLoginBlockReader(ELoginBlock::kDailyMissions, [](CAr& ar) {
        if (CDailyMission* missions = CDailyMission::GetInstance()) missions->SerializeClient(ar);
        return !ar.IsShortRead();
    });
}
