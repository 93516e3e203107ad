#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of phasing zones (other states of the current zone that the player
// is shown).
//   380 in:  u8 (not used) | str phasing zone name | u8 scene-effect mode
//   381 out: (empty) asks to leave the current phasing zone; the server answers with a 380 or a zone
//            change
class CNetMsgPhasing : public CNetMsgHandler {
public:
    static CNetMsgPhasing* GetInstance();

    void AddMessage() override;
    // Hands the name and the mode to the zone layer, which ignores an empty name and a name the zone
    // does not have.
    void OnPhasingZone(CAr& ar, CObj2D* obj);
    void SendExitPhasingZone();
};
