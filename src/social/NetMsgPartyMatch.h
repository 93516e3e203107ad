#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of party matching. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgPartyMatch : public CNetMsgHandler {
public:
    static CNetMsgPartyMatch* GetInstance();

    void AddMessage() override {}

    // 2651 out: i32 party-match id | bool join | u8 0. Joining sends the match's id, leaving (the quit
    // confirmation) the player's party id; the zone text id is not sent.
    void SendJoinPartyMatch(int id, bool join, int zoneTextId);
};
