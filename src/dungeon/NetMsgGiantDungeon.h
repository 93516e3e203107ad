#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of the giant dungeon (instance type 10): the entry result, the clear
// report, the use counts and the gold drops that play as scattering coins over the mover.
//
// Incoming bodies: 2832 u8 result; 2834 u8 n, n x (u32 item, u16 count), u32, u8; 2835 4 x u16 use
// counts; 2836 u32 mover id, u32 base, u32 bonus, f32 rate.
class CNetMsgGiantDungeon : public CNetMsgHandler {
public:
    CNetMsgGiantDungeon() = default;
    CNetMsgGiantDungeon(CNetMobile* connection, bool addMessage) : CNetMsgHandler(connection, addMessage) {}
    static CNetMsgGiantDungeon* GetInstance();

    void AddMessage() override;

    // The text key of an entry result (0-4), or null.
    static const char* EnterResultKey(int result);

    // 2832 out: u8 value. 2833 out: no body; then the leave is tracked with clear status false.
    void SendGiantDungeonEnter(int value);
    void SendGiantDungeonOut();

    void OnGiantDungeonEnter(CAr& ar, CObj2D* obj);
    void OnGiantDungeonClear(CAr& ar, CObj2D* obj);
    void OnGiantDungeonUseCount(CAr& ar, CObj2D* obj);
    void OnGiantDungeonAddGold(CAr& ar, CObj2D* obj);
};
