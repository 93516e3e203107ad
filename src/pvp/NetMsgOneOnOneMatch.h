#pragma once
#include <string>

#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of the one-on-one duel: the duel's result, status, rank and rewards go
// into COneOnOneMatchInfo and drive automatic hunting; a practice request from another player waits in
// the field alarm pane for the player's answer (a blocked name is refused at once).
class CNetMsgOneOnOneMatch : public CNetMsgHandler {
public:
    static CNetMsgOneOnOneMatch* GetInstance();

    void AddMessage() override;

    // 2848, 2851 in: not read.
    void OnOneOnOneMatchJoin(CAr&, CObj2D*) {}
    void OnOneOnOneMatchRankerInfo(CAr&, CObj2D*) {}
    // 2849 in: string requester. Read only while the alarm pane exists and holds no pending name.
    void OnOneOnOneMatchRequest(CAr& ar, CObj2D* obj);
    // 2852 in: i32, u64, i32, i32, i32, string, a player information record; nothing is kept.
    void OnOneOnOneMatchEquipInfo(CAr& ar, CObj2D* obj);
    // 2853 in: 8 x i32, bool matching. The duel is over: automatic hunting stops, the player stands.
    void OnOneOnOneMatchResult(CAr& ar, CObj2D* obj);
    // 2854 in: bool daily, bool weekly.
    void OnOneOnOneMatchGetReward(CAr& ar, CObj2D* obj);
    // 2856 in: i32 rank.
    void OnOneOnOneMatchUpdateRank(CAr& ar, CObj2D* obj);
    // 2857 in: i32 status, u32, u32. Status 2 in a duel zone starts the fight.
    void OnOneOnOneMatchStatus(CAr& ar, CObj2D* obj);
    // 2858 in: i32 value, bool daily, bool weekly.
    void OnOneOnOneMatchRewardStatus(CAr& ar, CObj2D* obj);
    // 2859 in: empty. Automatic moving stops.
    void OnOneOnOneMatchCountDown(CAr& ar, CObj2D* obj);

    // 2848 out: bool.
    void SendOneOnOneMatchJoin(bool value);
    // 2849 out: string opponent.
    void SendOneOnOneMatchRequest(const std::string& name);
    // 2850 out: bool accept, string requester.
    void SendOneOnOneMatchRequestBack(const std::string& name, bool accept);
    // 2851 out: i32.
    void SendOneOnOneMatchRankerInfo(int value);
    // 2853 out: empty (the argument is not sent).
    void SendOneOnOneMatchResult(int unused);
    // 2854 out: bool.
    void SendOneOnOneMatchGetReward(bool value);
    // 2855 out: empty.
    void SendOneOnOneMatchCancel();
};
