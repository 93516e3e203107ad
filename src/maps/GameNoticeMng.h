#pragma once
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

// States of a notice type: off, lit, and checked (the player has looked at it). Only a lit one counts.
enum eGameNoticeState { GAME_NOTICE_OFF = 0, GAME_NOTICE_ON = 1, GAME_NOTICE_CHECKED = 2 };

struct GameNotice {
    eGameNoticeState m_eState = GAME_NOTICE_OFF;
};

// The rows of the access-time rewards as the notice of type 4 reads them: taken, and the player's
// accumulated play minutes. The event floor registers the answer; until then no reward is taken and
// no minute is played.
struct IAccessTimeRewards {
    virtual bool IsTaken(int rewardIndex) = 0;
    virtual int GetPlayMinutes() = 0;

protected:
    ~IAccessTimeRewards() = default;
};

// Which of the 25 notice types are lit (a reward to collect, a friend request, unread mail, ...): one
// state per type, each evaluated by a checker of its own, and the count of lit types on the menu bar's
// notice button. Made on first use, destroyed by the teardown registry, started again at every
// character load (Init). Feature floors above the HUD register the checkers of their own data
// (SetChecker); a type without one is never lit. Main thread only.
class CGameNoticeMng {
public:
    static constexpr int kTypes = 25;
    // Bits 1..25: every type.
    static constexpr uint32_t kEveryType = ((uint32_t{1} << kTypes) - 1) << 1;
    // A checker: whether the type's condition holds; the argument is true for the manager's own
    // evaluation, false for a window's badge of its own.
    using Checker = std::function<bool(bool)>;

    static CGameNoticeMng* GetInstance();
    static CGameNoticeMng* PeekInstance() { return m_pInstance; }
    static void DestroyInstance();
    static void ClearInstance();
    // The checker of a type (1..25) from a floor above; an empty one leaves the type dark.
    static void SetChecker(int type, Checker checker);
    // Null puts back a client without the event floor's rewards.
    static void SetAccessTimeRewards(IAccessTimeRewards* rewards);
    static IAccessTimeRewards* GetAccessTimeRewards();

    void Init();
    // Evaluates one type: on at once with `setOn`, else by its checker; a checked type comes back lit
    // when its condition still holds. False, and nothing changed, outside 1..25 or before Init.
    bool CheckGameNotice(int type, bool setOn);
    void SetGameNoticeType(int type, eGameNoticeState state);
    eGameNoticeState GetGameNoticeType(int type) const;
    // Lit, allowed by the alarm options, with a notice record whose content is open.
    bool IsShowGameNoticeMsg(int type) const;
    void UpdateShowGameNoticeBtn();
    int GetShownCount() const;
    void SetAllCheck();
    // Every frame, with the game's calendar: the play minutes first, then at each half hour the types
    // whose record asks for it, and every type at midnight. The frame's tests are inline, over the
    // values the manager keeps; the evaluations they call for are not.
    void UpdateGameNotice_Time(const tm& now) {
        if (m_nLastPlayMinutes < m_nMaxRewardMinutes) UpdateGameNotice_Cumulative_Time();
        if (now.tm_min % 30 != 0 || now.tm_min == m_nLastHalfHour) return;
        m_nLastHalfHour = now.tm_min;
        const bool midnight = now.tm_hour == 0 && now.tm_min == 0;
        if (midnight || (m_uTimeDependentTypes & kEveryType) != 0) CheckHalfHourTypes(midnight);
    }
    void UpdateGameNotice_Cumulative_Time();
    void RunCheckedCumulative_Time() { m_nCheckedPlayTime = m_nDuePlayTime; }
    // The server's new day of play (2399): the access-time thresholds and the minutes last seen start
    // again, so that the day's rewards light the badge again as their minutes are reached.
    void ResetCumulative_Time();

    // Checkers built in: the achievement reward, the access-time reward, the mail and those of the quest
    // model (daily missions, daily quests, the promotion quest, race missions).
    bool GameNotice_Challenge(bool);
    bool GameNotice_Cumulative_Time(bool evaluation);
    bool GameNotice_Mail(bool);
    // A mission of today cleared with its reward to claim.
    bool GameNotice_Dailymission(bool);
    // A daily quest finished while today's completions stay under the day's maximum.
    bool GameNotice_DailyQuest(bool);
    // The promotion quest of the player's step and race may begin.
    bool GameNotice_Promotion(bool);
    // A mission of today not started whose content is open.
    bool GameNotice_DailyMission_Remainder(bool);
    // A race mission the player's tier reaches and not yet accepted.
    bool GameNotice_RaceMission_Remainder(bool);
    // A level reward the player's level reached and not yet taken (a disabled reward cannot be taken,
    // so it lights nothing).
    bool GameNotice_LevelUp(bool);
    // A skill the player's level reached that is neither seen nor on the first eight shortcut slots.
    bool GameNotice_ADD_Skill(bool);
    // An entry item of a special dungeon in the inventory while the content is open, outside the dungeons.
    bool GameNotice_Special_Dungeon(bool);

    int GetDuePlayTime() const { return m_nDuePlayTime; }
    int GetCheckedPlayTime() const { return m_nCheckedPlayTime; }
    // How many evaluations ran (checker or set on), for the tests of the half-hour passes.
    int GetEvaluationCount() const { return m_nEvaluations; }

    static CGameNoticeMng* m_pInstance;

private:
    CGameNoticeMng();
    // A new half hour's evaluations: every type at midnight, else the time-dependent ones.
    void CheckHalfHourTypes(bool midnight);
    // The achievement table's groups and sub-keys in use, for GameNotice_Challenge.
    void TakeChallengeKeys();

    int m_nDuePlayTime = -1;
    int m_nCheckedPlayTime = -1;
    int m_nLastPlayMinutes = 0;
    int m_nLastHalfHour = -1;
    // What the clock reads of the tables every frame, taken at Init (the tables load with the project,
    // before any character): the access-time table's largest reward minutes and the notice table's
    // time-dependent types.
    int m_nMaxRewardMinutes = 0;
    uint32_t m_uTimeDependentTypes = 0;
    // The achievement checker's groups and sub-keys of the records in use, each once in table order, also
    // taken at Init: the half-hour pass that evaluates it builds no list of its own.
    std::vector<int> m_vecChallengeGroups;
    std::vector<int> m_vecChallengeSubKeys;
    // Positions in the player's active skills of those of skill kind 2 or 3, taken once a character load
    // (positions, not pointers: the skill list is rebuilt by the character record).
    std::vector<int> m_vecSkillCache;
    Checker m_checkers[kTypes + 1];
    std::unique_ptr<GameNotice[]> m_pStates;
    int m_nEvaluations = 0;
};

// The same instance as CGameNoticeMng::GetInstance.
extern CGameNoticeMng* CGameNoticeMngInstance;
