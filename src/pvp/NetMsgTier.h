#pragma once
#include <string>
#include <utility>
#include <vector>

#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of tiers and the race war. Bound by AddNetMsgHandler; the feature registers
// its codes in AddMessage.
class CNetMsgTier : public CNetMsgHandler {
public:
    static CNetMsgTier* GetInstance();

    // The 20 codes of tiers, the race war, PvP records, the wanted list, help calls and race missions.
    // Every handler takes a null object: the parts that need an addressed player are skipped.
    void AddMessage() override;

    // 3060 in: the wanted player's details (read by the wanted window: bool found | found: u64 | u8 |
    //   u16 | str | u32 | bool x | x: bool | i32 | str | u16).
    void OnTierWantedInfo(CAr& ar, CObj2D* obj);
    // 3061 in: u8 result (3: the target's area cannot be entered).
    void OnTierWantedMove(CAr& ar, CObj2D* obj);
    // 3072 in: none; the week's points and experience back to 0. (Also from the chatting connection.)
    void OnTierWeekPointClear(CAr& ar, CObj2D* obj);
    // 3073 in: u32 medal balance | u32 weekly points. The balance is the addressed player's.
    void OnTierPoint(CAr& ar, CObj2D* obj);
    // 3074 in: u8 group | u8 level | u32 exp | u32 weekly points | u32 weekly exp.
    void OnTierInfo(CAr& ar, CObj2D* obj);
    // 3075 in: u8 group | u8 level of the addressed player.
    void OnTierInfoAround(CAr& ar, CObj2D* obj);
    void OnRaceInfo(CAr& ar, CObj2D* obj); // 3077 in: nothing read
    // 3078 in: the race war (laid out in CRaceWar); 3079 in: i32 total of race 1 | i32 of race 2.
    void OnRaceStatus(CAr& ar, CObj2D* obj);
    void OnRaceTotalPoint(CAr& ar, CObj2D* obj);
    // 3080 in: bool kind | one PvP record (laid out in CPvPInfo).
    void OnTierPvPAdd(CAr& ar, CObj2D* obj);
    void OnTierWantedRegister(CAr& ar, CObj2D* obj); // 3081 in: nothing read
    // 3082 in: a wanted-list page (i32 | i32 | u8 n | n x (u64 | u8 | u16 | str | u32 | bool)).
    void OnTierWantedList(CAr& ar, CObj2D* obj);
    // 3083 in: bool wanted, of the addressed player.
    void OnTierWantedInfoAround(CAr& ar, CObj2D* obj);
    // 3086 in: u8 race that won; the player's own race plays the win animation.
    void OnRaceWinRace(CAr& ar, CObj2D* obj);
    // 3087 in: i32 tier experience gained by the addressed player.
    void OnPushTierExpAdd(CAr& ar, CObj2D* obj);
    // 3161 in: u16 mission index | i32 tier exp: the reward popup of the mission.
    void OnRaceMissionReward(CAr& ar, CObj2D* obj);

    void SendTierWantedInfo(unsigned long long target); // 3060 u64
    void SendTierWantedMove(unsigned long long target); // 3061 u64
    void SendRaceInfo();                                // 3077 none
    // 3082: bool filter | i32 page (below 1 sent as 1).
    void SendTierWantedList(int page, bool filter);
    // 3085: bool move; the pending call is forgotten either way (before a refusal goes, after a move).
    void SendTierHelpCallMove(bool move);
    void SendTierExp(int) {} // nothing is sent

    // The race mission's reward popup (a floor above), registered by it: item (id, count) pairs, gold,
    // exp, tier points, tier exp.
    using RaceMissionRewardHook = void (*)(const std::vector<std::pair<int, int>>& items, int gold, int exp,
                                           int tierPoints, int tierExp);
    // Returns the hook it replaces.
    static RaceMissionRewardHook SetRaceMissionRewardHook(RaceMissionRewardHook hook);
    // Told once 3074 has stored the player's tier (the growth support's goals, a floor above, look at
    // it). Returns the listener it replaces.
    using TierInfoListener = void (*)();
    static TierInfoListener SetTierInfoListener(TierInfoListener listener);
    // Told on each tier-point change (3073) after the tier window's weekly points: the cash shop (a floor
    // above) refreshes its balances while it is open. Returns the listener it replaces.
    using TierPointListener = void (*)();
    static TierPointListener SetTierPointListener(TierPointListener listener);

    // 3162: WORD mission index, WORD count, BYTE state (1 active, 2 done): the race-mission model, then
    // the quest tracker.
    void OnRaceMissionChangeInfo(CAr& ar, CObj2D* obj);
    // 3163: every race-mission slot back to count 0, state 0.
    void OnRaceMissionReset(CAr& ar, CObj2D* obj);
    // 3164: WORD mission index, BYTE mode (0 walk there, 1 the paid move at once).
    void SendRaceMissionNavTarget(int index, int mode);
    // 3160: WORD mission index (accept). 3161: WORD mission index (reward claim). 3165: no body (leave
    // the mission field).
    void SendRaceMissionActivity(int index);
    void SendRaceMissionReward(int index);
    void SendRaceMissionOut();

    // 3084 in (the call for help, laid out in CTierPoint) and 3062 in (bool offer, i32 zone): the tier
    // state, then the quick menu's help-call button.
    void OnTierHelpCall(CAr& ar, CObj2D* obj);
    void OnHelpCallBeforeZone(CAr& ar, CObj2D* obj);
    // 3062 out: bool, true to go back to the place before the help; the pending call is forgotten.
    void SendHelpCallBeforeZone(bool goBack);
    // 3084 out: bool, true for the first help-call button of the death window (the second asks the guild).
    void SendTierHelpCall(bool first);
    // 3081 out: the opponent's name (string) and 64-bit id, put on the wanted list.
    void SendTierWantedRegister(const std::string& name, unsigned long long id);
};
