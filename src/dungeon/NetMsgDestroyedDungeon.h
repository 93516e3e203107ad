#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of the destroyed dungeon (zone 1222): keeps the destroyed-dungeon
// state current (its end time drives the boss HUD's timer), carries the enter, leave and result
// requests, and reports the result to the SDK's tracking.
//
// Incoming, applied only when addressed to a player: 2817 i32 status, i64 seconds left; 2819 4 x u32
// result values, i64 result value (the tracking report goes out in every case).
class CNetMsgDestroyedDungeon : public CNetMsgHandler {
public:
    CNetMsgDestroyedDungeon() = default;
    CNetMsgDestroyedDungeon(CNetMobile* connection, bool addMessage) : CNetMsgHandler(connection, addMessage) {}
    static CNetMsgDestroyedDungeon* GetInstance();

    void AddMessage() override;

    // 2816, 2818 out: no body. 2819 out: no body; the stored result is cleared first.
    void SendDestroyedDungeonEnter();
    void SendDestroyedDungeonOut();
    void SendDestroyedDungeonResult();

    void OnDestroyedDungeonUpdate(CAr& ar, CObj2D* obj);
    void OnDestroyedDungeonResult(CAr& ar, CObj2D* obj);
};
