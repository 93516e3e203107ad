#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of the virtual (training) dungeon, kept in CVirtualDungeon.
//
// Out: 3152 no body (enter); 3153 no body (leave); 3156 u8 one-hour steps to charge.
// In:  3152, 3153 no body; 3154 i32 free seconds | i32 charged seconds; 3155 i32 experience | i32 gold.
class CNetMsgVirtualDungeon : public CNetMsgHandler {
public:
    static CNetMsgVirtualDungeon* GetInstance();

    void AddMessage() override;

    // The argument is not sent: both enter buttons send the same request.
    void SendVirtualDungeonEnter(bool atOnce);
    // The time display closes first.
    void SendVirtualDungeonOut();
    void SendVirtualDungeonExtensionTime(int count);

    void OnVirtualDungeonEnter(CAr& ar, CObj2D* obj);
    void OnVirtualDungeonOut(CAr& ar, CObj2D* obj);
    void OnVirtualDungeonChangeTime(CAr& ar, CObj2D* obj);
    void OnVirtualDungeonChangeInfo(CAr& ar, CObj2D* obj);
};
