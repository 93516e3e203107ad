#pragma once
#include <string>

#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of the punitive force. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgPunitiveForce : public CNetMsgHandler {
public:
    static CNetMsgPunitiveForce* GetInstance();

    // Registers the clear result (3123), the progress record (3124), the entry status (3125), the status
    // report (3126) and the start signal (3127).
    void AddMessage() override;

    // 3120 out: i32 zone number of the chosen dungeon.
    void SendPunitiveForceGameEnter(int zone);
    // 3121 out: no body. Asks to leave the punitive force.
    void SendPunitiveForceGameOut();
    // 3122 out: u32 zone number of the dungeon | u8 reward slot (0..2).
    void SendPunitiveForceClearReward(int zone, int slot);

    // 3123 in: i32 zone | i32 amount | i32 amount | i32 reward item | i32 count. The clear result popup,
    // opened when none is, shows it.
    void OnPunitiveForceClear(CAr& ar, CObj2D* obj);
    // 3124: the progress record (CPunitiveForce::SerializeInfo), replacing the last.
    void OnPunitiveForceInfo(CAr& ar, CObj2D* obj);
    // 3125 (from either server): bool entry open.
    void OnPunitiveForceEnterStatus(CAr& ar, CObj2D* obj);
    // 3126: bool success | u8 state. The status line an operator's slash command asked for, as a toast.
    void OnSlashcmdPunitiveForceStatus(CAr& ar, CObj2D* obj);
    // 3127 (from either server): no body. The run starts: the minimap's panel shows the start text and
    // the idle kick-out is armed. Nothing while the panel is closed.
    void OnPunitiveForceStart(CAr& ar, CObj2D* obj);
};

// The status report's text: "status success|fali ENTER [1]|START [2]|INIT [0]" (any other state reads 0).
std::string PunitiveForceStatusText(bool success, int state);
