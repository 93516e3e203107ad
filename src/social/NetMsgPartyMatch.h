#pragma once
#include <cstdint>
#include <vector>

#include "net/NetMsgHandler.h"

class CAr;
class CEvent;
class CObj2D;

// The game connection's handler of party matching for the party dungeons: a match started is
// announced in the system chat with a link that joins it; a join checks the duel matching, the level
// and the soul it costs first, and offers the soul-recovery potion when soul is short.
//
// Bodies in, little-endian:
//   2650 u64 | i32 match id | string leader | i32 zone text id | u32 | i32 | i32 level
//   2645 i32 id | i32 zone id                  2646, 2647, 2649, 2651, 2652 nothing
//   2653 u64 | bool                            2655 nothing
//   3006 u16 n | n strings
// Requests (encrypting frame): 2651 i32 id, bool join, u8 kind | 2652 u64 id, bool accept |
// 2654 u64 own user id, 3 x (i32 value, u64 id) | 2645 i32 id, bool pay, i32 kind | 2655 bool true.
// A match announcement keeps its id in the chat line's party-match number.
class CNetMsgPartyMatch : public CNetMsgHandler {
public:
    static CNetMsgPartyMatch* GetInstance();

    void AddMessage() override;

    // Whether a duel matching is under way (the duel's floor tells); none registered: no.
    using DuelMatchingHook = bool (*)();
    static void SetDuelMatchingHook(DuelMatchingHook hook);
    static DuelMatchingHook GetDuelMatchingHook();

    // 2651 out: i32 party-match id | bool join | u8 0. Joining sends the match's id, leaving (the quit
    // confirmation) the player's party id; the zone text id is not sent.
    void SendJoinPartyMatch(int id, bool join, int zoneTextId);
    void SendJoinPartyMatchNoSoul(int kind);
    void SendJoinPartyMatchAccept(uint64_t id, bool accept);
    void SendJoinPartyMatchMercenary(const std::vector<uint64_t>& ids, const std::vector<int>& values);
    void SendJoinPartyMatchNotEnoughSoul(int id, bool pay, int kind);
    void SendRematch();

    void OnSoulEnter(CEvent* event);
    void OnInPartySoulEnter(CEvent* event);

    void OnCreatePartyMatch(CAr& ar, CObj2D* obj);
    void OnJoinPartyMatchNotEnoughSoul(CAr& ar, CObj2D* obj);
    void OnJoinPartyMatchPayTimeOver(CAr& ar, CObj2D* obj);
    void OnJoinPartyMatchClear(CAr& ar, CObj2D* obj);
    void OnJoinPartyMatchSucceed(CAr& ar, CObj2D* obj);
    void OnJoinPartyMatch(CAr& ar, CObj2D* obj);
    void OnJoinPartyMatchAccept(CAr& ar, CObj2D* obj);
    void OnJoinPartyMatchAcceptUpdate(CAr& ar, CObj2D* obj);
    void OnRematch(CAr& ar, CObj2D* obj);
    void OnPartSoulLackPopup(CAr& ar, CObj2D* obj);

    int m_nPendingMatchId = 0;
    int m_nDungeonType = 0;
};
