#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of the punitive force. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgPunitiveForce : public CNetMsgHandler {
public:
    static CNetMsgPunitiveForce* GetInstance();

    // Registers the clear result (3123), the progress record (3124) and the entry status (3125).
    void AddMessage() override;

    // 3121 out: no body. Asks to leave the punitive force.
    void SendPunitiveForceGameOut();

    // 3123 in: i32 zone | i32 amount | i32 amount | i32 reward item | i32 count. The clear result popup,
    // opened when none is, shows it.
    void OnPunitiveForceClear(CAr& ar, CObj2D* obj);
    // 3124: the progress record (CPunitiveForce::SerializeInfo), replacing the last.
    void OnPunitiveForceInfo(CAr& ar, CObj2D* obj);
    // 3125 (from either server): bool entry open.
    void OnPunitiveForceEnterStatus(CAr& ar, CObj2D* obj);
    // Announcements the chatting connection passes on.
    void OnPunitiveForceStart(CAr& ar, CObj2D* obj);
};
