#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of the infinite tower (instance type 4, a solo dungeon in waves): the
// entry result (a successful entry clears the screen: the quest tracker hides, the chat window closes),
// the remaining entries on the player's character, and leaving, which brings the quest tracker back.
//
// Incoming bodies: 2656 u8 result; 2658 u8; 2661 u8 count; 2663 u8; 2657, 2659, 2660, 2662 and 2664
// carry nothing the client reads.
class CNetMsgInfiniteTower : public CNetMsgHandler {
public:
    CNetMsgInfiniteTower() = default;
    CNetMsgInfiniteTower(CNetMobile* connection, bool addMessage) : CNetMsgHandler(connection, addMessage) {}
    static CNetMsgInfiniteTower* GetInstance();

    void AddMessage() override;

    // The text key of an entry result; null for 0 (entered) and 8 (nothing shown).
    static const char* EnterResultKey(int result);

    // 2656: bool, bool, u8 value; without `second` auto-hunting stops after the packet.
    void SendInfiniteTowerEnter(bool first, bool second, int value);
    // 2658: u8 first, u32 second.
    void SendInfiniteTowerUseSkill(int first, int second);
    void SendInfiniteTowerEnd(bool flag);
    void SendInfiniteTowerOutSide();

    void OnInfiniteTowerEnter(CAr& ar, CObj2D* obj);
    void OnInfiniteTowerIgnored(CAr& ar, CObj2D* obj);
    void OnInfiniteTowerByte(CAr& ar, CObj2D* obj);
    void OnInfiniteTowerRemainCount(CAr& ar, CObj2D* obj);
    void OnInfiniteTowerOutSide(CAr& ar, CObj2D* obj);
};
