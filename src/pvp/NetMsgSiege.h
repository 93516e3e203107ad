#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of sieges. Bound by AddNetMsgHandler; AddMessage registers the siege
// state's messages (the status, the defending guild and its leader, the altar's hit points), which
// fill the siege state (g_SiegeManager) and the zone's altar. The chatting connection passes the two
// defending-guild announcements on with no object.
class CNetMsgSiege : public CNetMsgHandler {
public:
    static CNetMsgSiege* GetInstance();

    // 1387 out, no body: asks to leave the siege (or to go back to the village).
    void SendSiegeExit();

    void AddMessage() override;

    // 1396 out: no body. Leaves the siege dungeon; then the leave is tracked with clear status false.
    void SendSiegeDungeonExit();

    void OnSiegeStatus(CAr& ar, CObj2D* obj);
    void OnSiegeGuildName(CAr& ar, CObj2D* obj);
    void OnSiegeGuildLeaderUserId(CAr& ar, CObj2D* obj);
    void OnSiegeAltarHp(CAr& ar, CObj2D* obj);
    // 1402 out: u8 macro number (0 the free text, which is not sent).
    void SendSiegeChatMacro(int number);
};
