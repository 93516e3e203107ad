/*
 * Loads the level-up rewards and tells whether the active player has one left to take. Both
 * questions look up the player anew on each call and answer false without one.
 */
#include "features/PropLevelReward.h"

#include "core/Ar.h"
#include "data/ActivePlayer.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropLevelReward)

void CPropLevelReward::Load(CAr& ar) {
    Clear();
    // The smallest and only record size is 27 bytes: 2 + 4 + 1 + 2 + 2, then 8 for each of the two
    // races.
    const unsigned count = ReadCount(ar, 27, "proplevelreward");
    ReadByPosition(ar, m_records, count, count, "proplevelreward", [](CAr& in, PropLevelReward& r) {
        r.id = in.GetWord();
        r.rewardFlag = static_cast<int>(in.GetDWord());
        r.enabled = in.GetBool();
        r.requiredLevel = in.GetWord();
        r.rewardKind = in.GetWord();
        for (int race = 1; race <= 2; ++race) {
            r.itemIds[race] = static_cast<int>(in.GetDWord());
            r.amounts[race] = static_cast<int>(in.GetDWord());
        }
    });
}

bool CPropLevelReward::IsReddotEnable() const {
    const IActivePlayer* player = GetActivePlayer();
    if (!player) return false;
    const int level = player->GetLevel();
    // The required level itself counts: at level 30 a reward for level 30 qualifies, one for 31
    // does not.
    return FindFirst(m_records.Index(), [level, player](const PropLevelReward& r) {
               return r.enabled && r.requiredLevel <= level && !player->IsLevelRewardTaken(r.rewardFlag);
           }) != nullptr;
}

bool CPropLevelReward::IsVisibleSubmenu() const {
    const IActivePlayer* player = GetActivePlayer();
    if (!player) return false;
    // Below level 90 the submenu shows regardless of rewards; from 90 on it needs one still open.
    return player->GetLevel() < kSubmenuLevel || IsReddotEnable();
}

// ---- Installed by the floor list.
void InstallPropLevelReward() {
    AddProjectTable<CPropLevelReward>("configure/proplevelreward.dat");
}
