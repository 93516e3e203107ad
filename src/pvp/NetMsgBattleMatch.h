#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of the arena (battle match): it fills g_BattleMatchMgr's records,
// opens the result and ranking windows and sends the arena's requests. Bound by AddNetMsgHandler.
class CNetMsgBattleMatch : public CNetMsgHandler {
public:
    static CNetMsgBattleMatch* GetInstance();

    // Binds 2600, 2601, 2608, 2609, 2610, 2612, 2614, 2616, 2617 and 2618.
    void AddMessage() override;

    // 2600 in: bool daily (the duel's daily reward flag).
    void OnDailyRewardUpdate(CAr& ar, CObj2D* obj);
    // 2601 in: bool arena, bool duel (the weekly reward flags; arena lights badge 12).
    void OnWeeklyRewardUpdate(CAr& ar, CObj2D* obj);
    // 2608 in: own record | i32 match parameter | bool computer | computer: i32 mover index, i32 value,
    // str (dropped); else the opponent's record.
    void OnBattleMatchInfo(CAr& ar, CObj2D* obj);
    // 2609 in: i32 state.
    void OnBattleMatchState(CAr& ar, CObj2D* obj);
    // 2610 in: i32 (not used) | own record | i32 (not used).
    void OnBattleMatchWindowInfo(CAr& ar, CObj2D* obj);
    // 2612 in: i16 result | 7 x i32. 1 opens the win window, 2 the lose window.
    void OnBattleMatchResult(CAr& ar, CObj2D* obj);
    // 2614 in: i32 battle-power base of the addressed player.
    void OnBattleMatchUpdateAttrBase(CAr& ar, CObj2D* obj);
    // 2616 in: bool week reward.
    void OnBattleMatchWeekReward(CAr& ar, CObj2D* obj);
    // 2617 in: i32 (not used).
    void OnBattleMatchAttr(CAr& ar, CObj2D* obj);
    // 2618 in: the ranking, read by its window (opened when it is not).
    void OnBattleRank(CAr& ar, CObj2D* obj);

    // 2610 out: asks for the arena main page.
    void SendBattleMatchWindowInfo();
    // 2611 out, only while the arena content is open for the player (else the player is told why).
    void SendBattleMatchStart();
    // 2612 out: the result windows' buttons; the next zone entry outside an arena reopens the arena.
    void SendBattleMatchResult();
    // 2613 out: i32 match parameter.
    void SendBattleMatchBattleSkip();
    // 2615 out.
    void SendUpdateBattleAttrAchievement();
    // 2616 out, only while a week reward is held.
    void SendBattleMatchWeekReward();
    // 2617 out: id64.
    void SendBattleMatchAttr(unsigned long long id);
    // 2618 out: u8 tab.
    void SendBattleRank(int tab);
};
