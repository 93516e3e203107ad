/*
 * Loads the level rewards as a list by position and decides from the active user's level and
 * reward flags whether the red dot and the submenu show.
 */
#include "data/features/PropLevelReward.h"

#include "core/Ar.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"

IMPLEMENT_PROP_INSTANCE(CPropLevelReward)

void CPropLevelReward::Load(CAr& ar) {
    Clear();
    // 27 bytes is one whole record: 2+4+1+2+2, then two races of 4+4 each.
    const unsigned count = ReadCount(ar, 27, "proplevelreward");
    ReadByPosition(ar, m_records, count, count, "proplevelreward", [](CAr& in, PropLevelReward& r) {
        r.id = in.GetWord();
        r.rewardFlag = static_cast<int>(in.GetDWord());
        r.enabled = in.GetBool();
        r.requiredLevel = in.GetWord();
        r.rewardKind = in.GetWord();
        // Races index the arrays directly from 1, so element 0 is not filled here.
        for (int race = 1; race <= 2; ++race) {
            r.itemIds[race] = static_cast<int>(in.GetDWord());
            r.amounts[race] = static_cast<int>(in.GetDWord());
        }
    });
}

bool CPropLevelReward::IsReddotEnable() const {
    const CUser2D* user = CUser2D::GetActiveUser();
    if (!user) return false;
    const CUserAddInfo* info = CUserAddInfo::GetInstance();
    const int level = user->GetLevel();
    return FindFirst(m_records.Index(), [level, info](const PropLevelReward& r) {
               // Without user info no flag can rule a reward out, so enabled and level decide
               // alone.
               return r.enabled && r.requiredLevel <= level && !(info && info->IsAbleLevelRewardFlag(r.rewardFlag));
           }) != nullptr;
}

bool CPropLevelReward::IsVisibleSubmenu() const {
    const CUser2D* user = CUser2D::GetActiveUser();
    if (!user) return false;
    // From kSubmenuLevel on, the submenu shows only while some reward still passes the red dot
    // test.
    return user->GetLevel() < kSubmenuLevel || IsReddotEnable();
}
