/*
 * Decides which notice badges are lit and tells the menu bar how many to show. Each type has a
 * state (off, on, checked) and a checker; CheckGameNotice runs the checker, stores the result and
 * refreshes the bar. Init must come first, since it allocates the states and gathers the table
 * data that checkers use; until then evaluations return false. Other modules reach the manager
 * through the hooks set at the end, and may replace a checker with SetChecker or supply the play
 * time with SetAccessTimeRewards.
 */
#include "maps/GameNoticeMng.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "combat/Shortcut.h"
#include "core/LocalTime.h"
#include "core/Singleton.h"
#include "data/ContentsOpenMgr.h"
#include "data/PropDailyMission.h"
#include "data/PropDailyQuest.h"
#include "data/PropItem.h"
#include "data/PropQuest.h"
#include "features/PropAccessTimeEvent.h"
#include "features/PropAchievement.h"
#include "features/PropGameNotice.h"
#include "features/PropLevelReward.h"
#include "features/PropRaceMission.h"
#include "features/PropSpecialDungeon.h"
#include "hud/UILayer.h"
#include "menus/WndConvenientMenu.h"
#include "menus/WndSubMenu.h"
#include "quest/DailyMission.h"
#include "quest/DailyQuest.h"
#include "quest/LocalQuest.h"
#include "quest/QuestManager.h"
#include "quest/QuestWindowLink.h"
#include "questwindows/AchievementTab.h"
#include "shell/ClientOption.h"
#include "world/LoginRecordBlocks.h"
#include "world/Skill.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

// Built on first use, so a checker can be registered before the manager exists. One extra slot
// lets the type number serve as the index.
CGameNoticeMng::Checker& Registered(int type) {
    static CGameNoticeMng::Checker checkers[CGameNoticeMng::kTypes + 1];
    return checkers[type];
}

// Used while no reward source is set: no reward is taken and no minute played, so rows that ask
// for one minute or more are never due.
struct CNoAccessTimeRewards final : IAccessTimeRewards {
    bool IsTaken(int) override { return false; }
    int GetPlayMinutes() override { return 0; }
};

// Returns a reference to the pointer itself, so SetAccessTimeRewards can assign through it.
IAccessTimeRewards*& AccessTime() {
    static CNoAccessTimeRewards none;
    static IAccessTimeRewards* rewards = &none;
    return rewards;
}

// Types run from 1 to kTypes. This test guards the arrays of kTypes + 1 entries; 0 is refused as
// well.
bool Valid(int type) {
    return type >= 1 && type <= CGameNoticeMng::kTypes;
}

} // namespace

IMPLEMENT_SINGLETON_WITH_GLOBAL(CGameNoticeMng)

CGameNoticeMng::CGameNoticeMng() {
    // Slot 0 stays empty; every other slot is bound to its type's checker on this instance, a floor
    // above's where one is registered.
    m_checkers[1] = [this](bool b) { return GameNotice_Challenge(b); };
    m_checkers[4] = [this](bool b) { return GameNotice_Cumulative_Time(b); };
    m_checkers[13] = [this](bool b) { return GameNotice_Mail(b); };
    m_checkers[2] = [this](bool b) { return GameNotice_Dailymission(b); };
    m_checkers[9] = [this](bool b) { return GameNotice_DailyQuest(b); };
    m_checkers[14] = [this](bool b) { return GameNotice_Promotion(b); };
    m_checkers[22] = [this](bool b) { return GameNotice_DailyMission_Remainder(b); };
    m_checkers[23] = [this](bool b) { return GameNotice_RaceMission_Remainder(b); };
    m_checkers[5] = [this](bool b) { return GameNotice_LevelUp(b); };
    m_checkers[17] = [this](bool b) { return GameNotice_ADD_Skill(b); };
    m_checkers[19] = [this](bool b) { return GameNotice_Special_Dungeon(b); };
    // Runs after the built-in bindings, so a registered checker wins. A type with neither keeps an
    // empty function, which CheckGameNotice takes as off.
    for (int type = 1; type <= kTypes; ++type)
        if (Registered(type)) m_checkers[type] = Registered(type);
}

void CGameNoticeMng::SetChecker(int type, Checker checker) {
    if (!Valid(type)) return;
    // Copied into the registry first, because the next line moves the checker away. An empty
    // checker clears only the registry entry; a living manager keeps the one it has.
    Registered(type) = checker;
    if (m_pInstance && checker) m_pInstance->m_checkers[type] = std::move(checker);
}

void CGameNoticeMng::SetAccessTimeRewards(IAccessTimeRewards* rewards) {
    static CNoAccessTimeRewards none;
    // Null puts the empty source back, so the stored pointer is never null and callers need no
    // test. The manager does not own the object: it has to outlive its use here.
    AccessTime() = rewards ? rewards : &none;
}

IAccessTimeRewards* CGameNoticeMng::GetAccessTimeRewards() {
    return AccessTime();
}

// Runs again for each login record, so it drops what belonged to the previous character: the
// reward thresholds, the last minutes, the skill cache and the states. The evaluations come last
// because the checkers read what is prepared above them.
void CGameNoticeMng::Init() {
    m_nDuePlayTime = -1;
    m_nCheckedPlayTime = -1;
    m_nLastPlayMinutes = 0;
    m_nLastHalfHour = -1;
    m_nMaxRewardMinutes = CPropAccessTimeEvent::GetInstance()->GetMaxRewardTime();
    m_uTimeDependentTypes = CPropGameNotice::GetInstance()->GetTimeDependentTypes();
    TakeChallengeKeys();
    m_vecSkillCache.clear();
    // If the allocation fails the pointer is null; the methods that touch the states test for this
    // and report off, false or zero.
    m_pStates.reset(new (std::nothrow) GameNotice[kTypes + 1]);
    for (int type = 1; type <= kTypes; ++type) CheckGameNotice(type, false);
}

bool CGameNoticeMng::CheckGameNotice(int type, bool setOn) {
    if (!Valid(type) || !m_pStates) return false;
    ++m_nEvaluations;
    // setOn lights the type without running its checker, so the checker's side effects, such as
    // the due threshold of type 4, do not happen either. Otherwise the result replaces the old
    // state: a checked type can light up again.
    const bool on = setOn || (m_checkers[type] && m_checkers[type](true));
    m_pStates[type].m_eState = on ? GAME_NOTICE_ON : GAME_NOTICE_OFF;
    UpdateShowGameNoticeBtn();
    return on;
}

void CGameNoticeMng::SetGameNoticeType(int type, eGameNoticeState state) {
    if (!Valid(type) || !m_pStates) return;
    m_pStates[type].m_eState = state;
    // Type 4 has more to do than change its state when it is seen; SetAllCheck makes the same call
    // for it.
    if (type == 4 && state == GAME_NOTICE_CHECKED) RunCheckedCumulative_Time();
    UpdateShowGameNoticeBtn();
}

// Off is also the answer for a type out of range and before Init.
eGameNoticeState CGameNoticeMng::GetGameNoticeType(int type) const {
    return Valid(type) && m_pStates ? m_pStates[type].m_eState : GAME_NOTICE_OFF;
}

// A lit type is shown only if the player's option allows it, the table has a record for it and
// that record's content is open. The state itself stays on when one of these fails, so the badge
// can appear later without a new evaluation.
bool CGameNoticeMng::IsShowGameNoticeMsg(int type) const {
    if (GetGameNoticeType(type) != GAME_NOTICE_ON) return false;
    CClientOption* options = CClientOption::GetInstance();
    if (!options || !options->IsGameNoticeAlarm(type)) return false;
    const PropGameNotice* record = CPropGameNotice::GetInstance()->GetData(type);
    return record && CContentsOpenMgr::GetInstance()->IsOpen(record->contentId, false);
}

int CGameNoticeMng::GetShownCount() const {
    if (!m_pStates) return 0;
    CWorld* world = CWorld::GetInstance();
    const CZone2D* zone = world ? world->GetActZone() : nullptr;
    // In these two instance types the count is zero whatever the states say. The states are kept,
    // so three lit notices count as three again in the next update outside.
    if (zone && (zone->GetInstanceType() == 21 || zone->GetInstanceType() == 26)) return 0;
    int count = 0;
    for (int type = 1; type <= kTypes; ++type) count += IsShowGameNoticeMsg(type) ? 1 : 0;
    return count;
}

void CGameNoticeMng::UpdateShowGameNoticeBtn() {
    if (CWndSubMenu* bar = CWndSubMenu::GetInstance()) bar->SetGameNoticeVisible(GetShownCount());
}

void CGameNoticeMng::SetAllCheck() {
    if (!m_pStates) return;
    // Only lit types become checked; those that are off stay off.
    for (int type = 1; type <= kTypes; ++type)
        if (m_pStates[type].m_eState == GAME_NOTICE_ON) m_pStates[type].m_eState = GAME_NOTICE_CHECKED;
    // No type is lit after the loop, so zero is passed without counting again.
    if (CWndSubMenu* bar = CWndSubMenu::GetInstance()) bar->SetGameNoticeVisible(0);
    RunCheckedCumulative_Time();
}

void CGameNoticeMng::ResetCumulative_Time() {
    // The seen and due thresholds of yesterday would keep today's smaller rewards dark, and minutes
    // already past the table's largest reward time would stop the clock from asking at all.
    m_nDuePlayTime = -1;
    // For example, with 120 minutes seen yesterday, today's 30-minute reward would fail the
    // checker's test 30 > 120.
    m_nCheckedPlayTime = -1;
    m_nLastPlayMinutes = 0;
}

void CGameNoticeMng::UpdateGameNotice_Cumulative_Time() {
    // Tests the minutes of the previous call, so the largest reward is still evaluated: with a
    // maximum of 180 and 179 stored, the change to 180 runs the checker, and later calls stop
    // here.
    if (m_nLastPlayMinutes >= m_nMaxRewardMinutes) return;
    const int minutes = AccessTime()->GetPlayMinutes();
    // The checker runs only when the minute value has changed, however often the clock calls.
    if (minutes == m_nLastPlayMinutes) return;
    m_nLastPlayMinutes = minutes;
    CheckGameNotice(4, false);
}

void CGameNoticeMng::CheckHalfHourTypes(bool midnight) {
    // The types to evaluate first, then their evaluations (a checker never changes the table).
    const uint32_t due = midnight ? kEveryType : m_uTimeDependentTypes & kEveryType;
    // Bit n stands for type n: a mask of 16 (1 << 4) evaluates type 4 alone. At midnight the mask
    // covers the whole of kEveryType, otherwise just the time-dependent types.
    for (int type = 1; due != 0 && type <= kTypes; ++type)
        if (due & (uint32_t{1} << type)) CheckGameNotice(type, false);
}

// ---- the built-in checkers -------------------------------------------------------------------------------

void CGameNoticeMng::TakeChallengeKeys() {
    // Init can run more than once, so the old keys go first.
    m_vecChallengeGroups.clear();
    m_vecChallengeSubKeys.clear();
    auto addOnce = [](std::vector<int>& list, int value) {
        for (int v : list)
            if (v == value) return;
        list.push_back(value);
    };
    // Collects the distinct groups and sub-keys of the records in use, in order of first
    // appearance. Records (1, 10), (1, 11) and (2, 10) give groups 1, 2 and sub-keys 10, 11. The
    // challenge checker then tries all four pairs, including (2, 11), which has no record here.
    const CPropAchievement* table = CPropAchievement::GetInstance();
    for (int i = 0; i < table->GetSize(); ++i) {
        const PropAchievement* record = table->GetPropAchievement(i);
        if (!record || record->id == 0 || record->inUse == 0) continue;
        addOnce(m_vecChallengeGroups, record->group);
        addOnce(m_vecChallengeSubKeys, record->subKey);
    }
}

bool CGameNoticeMng::GameNotice_Challenge(bool) {
    IAchievementState* state = AchievementState();
    CPropAchievement* table = CPropAchievement::GetInstance();
    if (!state) return false;
    for (int category : m_vecChallengeGroups)
        for (int subKey : m_vecChallengeSubKeys) {
            const PropAchievementSubkey* list = table->GetPropAchievementSubkey(subKey);
            if (!list || list->ids.empty()) continue;
            // The state source is asked first for the whole list; -1 is taken as nothing found,
            // and then the single records are looked at.
            if (state->GetNotReward(list, category) != -1) return true;
            for (int id : list->ids) {
                const PropAchievement* record = table->GetPropAchievement(id);
                // A sub-key's list can hold records of other groups, so they are filtered out
                // here.
                if (!record || record->id == 0 || record->inUse == 0 || record->group != category) continue;
                const int status = state->IsStatus(id);
                if (status == 1) return true;
                // In a chain, a record with status 0 ends the search of this list: after statuses
                // 2 and 0 the third record is not asked.
                if (record->chain && status == 0) break;
            }
        }
    return false;
}

// With `evaluation` true, only a reward above the threshold already seen counts, and its minutes
// are noted as due. With false, a reward that is reached and not taken is enough, and nothing is
// changed.
bool CGameNoticeMng::GameNotice_Cumulative_Time(bool evaluation) {
    const std::vector<PropAccessTimeEvent*>& rows = CPropAccessTimeEvent::GetInstance()->GetPropData();
    IAccessTimeRewards* rewards = AccessTime();
    const int played = rewards->GetPlayMinutes();
    // Goes from the last row back, so in a table rising by minutes the largest reached reward is
    // found first. With rows 10, 30, 60 and 45 minutes played, 60 is skipped and 30 becomes due.
    // If 30 was already seen, neither 30 nor 10 passes, and the notice is off.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (!*row || rewards->IsTaken((*row)->id) || (*row)->minutes > played) continue;
        if (!evaluation) return true;
        if ((*row)->minutes > m_nCheckedPlayTime) {
            m_nDuePlayTime = (*row)->minutes;
            return true;
        }
    }
    return false;
}

bool CGameNoticeMng::GameNotice_Mail(bool) {
    const CWndSubMenu* bar = CWndSubMenu::GetInstance();
    if (!bar) return false;
    const auto& bits = bar->GetMailBits();
    // One of the bits 1 to 3 is enough; bit 0 is not asked. The menu bar holds the bits, so
    // without a bar there is no mail notice.
    return bits.GetAt(1) || bits.GetAt(2) || bits.GetAt(3);
}

namespace {

// The kContent numbers are ids for CContentsOpenMgr, while the kInstance number is compared with a
// zone's instance type: two separate numberings.
constexpr int kContentDailyMission = 9;
constexpr int kContentRaceMission = 12;
constexpr int kContentSpecialDungeon = 3;
constexpr int kInstanceSpecialDungeon = 22;
// The special-dungeon table holds four rows (levels) per dungeon; the first names its entry item.
constexpr size_t kSpecialDungeonRows = 4;
// The promotion quest the notice waits for (category 10, index 2).
constexpr int kPromotionQuestId = 1002;

bool ContentOpen(int content) {
    return CContentsOpenMgr::GetInstance()->IsOpen(content, false);
}

// Null when there is no mission manager or it has no list; both callers test for it.
const std::vector<DailyMission>* TodaysMissions() {
    const CDailyMission* missions = CDailyMission::m_pInstance;
    return missions ? missions->GetDailyMissions() : nullptr;
}

} // namespace

bool CGameNoticeMng::GameNotice_Dailymission(bool) {
    const std::vector<DailyMission>* missions = TodaysMissions();
    if (!missions || !ContentOpen(kContentDailyMission)) return false;
    // State 1 lights this notice; state 0 is what the remainder checker (type 22) looks for, so
    // one mission never lights both at once.
    for (const DailyMission& mission : *missions)
        if (mission.state == 1) return true;
    return false;
}

bool CGameNoticeMng::GameNotice_DailyQuest(bool) {
    CDailyQuest* daily = CDailyQuest::m_pInstance;
    const CPropDailyQuest* table = CPropDailyQuest::GetInstance();
    // At the daily maximum the notice stays off, even if a slot is in state 3: with a maximum of
    // 10, the tenth completed quest turns it off.
    if (!daily || !table || daily->GetCompleteQuestCnt() >= table->GetDailyMaxNum()) return false;
    for (int slot = 0; slot < CDailyQuest::kSlots; ++slot) {
        const DailyQuestInfo* info = daily->GetOrderDailyQuestInfo(slot);
        if (info && info->state == 3) return true;
    }
    return false;
}

bool CGameNoticeMng::GameNotice_Promotion(bool) {
    CUser2D* player = CUser2D::GetActiveUser();
    CQuestManager* quests = CQuestManager::m_pInstance;
    CPropQuest* table = CPropQuest::GetInstance();
    if (!player || !quests || !table) return false;
    // The step is capped at 1: promotion 0 gives 0, while 1, 2 and 3 give 1.
    const int step = std::min(player->GetPromotion(), 1);
    const int race = player->GetRace();
    std::vector<QuestId> possible;
    quests->GetBeginPossibleQuests(&possible);
    for (const QuestId& id : possible) {
        // Being possible to begin is not enough: the quest's promotion step, race and id must all
        // match.
        const PROPQUEST* record = table->GetQuest(id);
        if (record && record->nPromotion == step && record->chRace == race && id.GetId() == kPromotionQuestId)
            return true;
    }
    return false;
}

bool CGameNoticeMng::GameNotice_DailyMission_Remainder(bool) {
    const std::vector<DailyMission>* missions = TodaysMissions();
    const CPropDailyMission* table = CPropDailyMission::GetInstance();
    if (!missions || !table || !ContentOpen(kContentDailyMission)) return false;
    for (const DailyMission& mission : *missions) {
        if (mission.state != 0) continue;
        const PropDailyMission* record = table->GetPropDailyMission(mission.id);
        // Two gates apply: the daily missions as a whole, tested above, and the mission's own
        // content. A mission with content index 0 does not count.
        if (record && record->nContentIndex > 0 && ContentOpen(record->nContentIndex)) return true;
    }
    return false;
}

bool CGameNoticeMng::GameNotice_RaceMission_Remainder(bool) {
    CUser2D* player = CUser2D::GetActiveUser();
    const CRaceMission* slots = CRaceMission::m_pInstance;
    const CPropRaceMission* table = CPropRaceMission::GetInstance();
    if (!player || !slots || !table || !ContentOpen(kContentRaceMission)) return false;
    const CTierLevel& tier = player->GetTierLevel();
    // Group and level are joined into one number that sorts by group first: group 2, level 3 gives
    // 2003. A mission of tier 2-4 (2004) is then out of reach, and one of tier 1-9 (1009) is
    // within it. This order holds while levels stay below 1000.
    const int playerTier = tier.GetGroup() * 1000 + tier.GetLevel();
    for (const PropRaceMission* record : table->GetDatas()) {
        if (!record || record->tierGroup * 1000 + record->tierStep > playerTier) continue;
        const RaceMission* slot = slots->GetRaceMission(record->id);
        if (slot && slot->state == 0) return true;
    }
    return false;
}

bool CGameNoticeMng::GameNotice_LevelUp(bool) {
    const CPropLevelReward* table = CPropLevelReward::GetInstance();
    return table && table->IsReddotEnable();
}

namespace {
constexpr int kMinSkillNoticeLevel = 5;
constexpr int kShortcutBarSlots = 8;
constexpr int kRaceSkillSaveFlag = 19;

// A missing skill or a skill without a current record counts as not reachable, so callers may pass
// a null skill.
bool Reachable(const CSkill* skill, int level) {
    const PropItem* record = skill ? skill->GetCurrentProp() : nullptr;
    return record && record->reqLevel <= level && skill->IsEnable();
}
} // namespace

bool CGameNoticeMng::GameNotice_Special_Dungeon(bool) {
    CUser2D* player = CUser2D::GetActiveUser();
    const CPropSpecialDungeon* table = CPropSpecialDungeon::GetInstance();
    if (!player || !table || !ContentOpen(kContentSpecialDungeon)) return false;
    CWorld* world = CWorld::GetInstance();
    const CZone2D* zone = world ? world->GetActZone() : nullptr;
    // The notice stays dark while the player is inside such a dungeon.
    if (zone && zone->GetInstanceType() == kInstanceSpecialDungeon) return false;
    const std::vector<PropSpecialDungeon>& rows = table->GetDatas();
    // Reads rows 0, 4, 8 and so on, the first of each dungeon. The table must keep its groups of
    // four, or the wrong rows would name the entry item. An entry item of 0 or less never lights
    // the notice.
    for (size_t i = 0; i < rows.size(); i += kSpecialDungeonRows)
        if (rows[i].entryItem > 0 && player->GetContainer()->SumInventoryItemNum(rows[i].entryItem) > 0) return true;
    return false;
}

bool CGameNoticeMng::GameNotice_ADD_Skill(bool) {
    CUser2D* player = CUser2D::GetActiveUser();
    // Level 5 is still too low; the notice starts at level 6.
    if (!player || player->GetLevel() <= kMinSkillNoticeLevel) return false;
    const int level = player->GetLevel();
    CSkillManager* skills = player->GetSkill();
    // Holds positions in the active skill list, not skills, for types 2 and 3. It is kept until
    // Init clears it; an empty result is simply gathered again at the next call.
    if (m_vecSkillCache.empty()) {
        for (int n = 0; n < skills->GetActiveLength(); ++n) {
            const PropItem* record = skills->GetActiveSkill(n)->GetCurrentProp();
            if (record && (record->skillType == 2 || record->skillType == 3)) m_vecSkillCache.push_back(n);
        }
    }
    const CUserAddInfo* saved = CUserAddInfo::GetInstance();
    auto seen = [saved](int flag) { return saved && saved->GetDataClientSaveFlag(flag); };
    CShortcutManager* shortcuts = CShortcutManager::GetInstance();
    // The first two are never offered.
    for (int j = 2; j < static_cast<int>(m_vecSkillCache.size()); ++j) {
        // Three numbers come from j: the cache position, the saved flag j - 1 and the shortcut
        // value j + 1. For j = 2 these are cache entry 2, flag 1 and shortcut value 3. Changing
        // the start or the order of the cache would shift all three.
        if (!Reachable(skills->GetActiveSkill(m_vecSkillCache[static_cast<size_t>(j)]), level) || seen(j - 1)) continue;
        bool placed = false;
        for (int slot = 0; slot < kShortcutBarSlots && shortcuts; ++slot) {
            const CShortcut* shortcut = shortcuts->GetAt(slot);
            placed = placed || (shortcut && shortcut->m_nValue == j + 1);
        }
        // A reachable skill, not yet seen and in none of the eight slots, lights the notice.
        // Without a shortcut manager it counts as not placed.
        if (!placed) return true;
    }
    // Race skill 0 is skipped, and the shortcut bar is not consulted. The flags follow from 20: k
    // = 1 uses 1 + 19.
    for (int k = 1; k < skills->GetRaceLength(); ++k)
        if (Reachable(skills->GetRaceSkill(k), level) && !seen(k + kRaceSkillSaveFlag)) return true;
    return false;
}

// ---- Installed by the floor list.
void InstallGameNoticeMng() {
    // The quests' windows, the menu bar's mail badge and the quick menu's clock reach the manager through
    // their hooks; a character's login record starts it again.
    {
        QuestNoticeHooks hooks;
        // The hooks capture nothing and look the manager up at each call, so they can be installed
        // before it exists.
        hooks.setType = [](int type, int state) {
            if (CGameNoticeMng* notices = CGameNoticeMng::GetInstance())
                notices->SetGameNoticeType(type, static_cast<eGameNoticeState>(state));
        };
        hooks.check = [](int type, bool forceOn) {
            if (CGameNoticeMng* notices = CGameNoticeMng::GetInstance()) notices->CheckGameNotice(type, forceOn);
        };
        SetQuestNoticeHooks(hooks);
        // The class-up celebration judges the promotion's badge again.
        CUILayer::SetNoticeCheck([](int type, bool forceOn) {
            if (CGameNoticeMng* notices = CGameNoticeMng::GetInstance()) notices->CheckGameNotice(type, forceOn);
        });
        // Unlike the other check hooks, this one returns the result; without a manager it is
        // false.
        CWndSubMenu::SetCheckNoticeHook([](int type, bool forceOn) {
            CGameNoticeMng* notices = CGameNoticeMng::GetInstance();
            return notices && notices->CheckGameNotice(type, forceOn);
        });
        CWndConvenientMenu::SetNoticeClockHook([] {
            // The clock uses PeekInstance here, where the other hooks use GetInstance, and skips
            // its work when no manager is there.
            if (CGameNoticeMng* notices = CGameNoticeMng::PeekInstance()) notices->UpdateGameNotice_Time(local_t());
        });
        // Restarting here means the states are evaluated afresh for the character that has just
        // logged in.
        AddLoginTailListener([] {
            if (CGameNoticeMng* notices = CGameNoticeMng::GetInstance()) notices->Init();
        });
    }
}
