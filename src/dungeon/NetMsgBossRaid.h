#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of the boss fight's reward (2720): shown in the chapter-complete popup.
//
// 2720 in: u32 gold, u32 experience, u32 cash, u8 extra (not shown), u8 n, n x (u32 item id, u32 count).
class CNetMsgBossRaid : public CNetMsgHandler {
public:
    CNetMsgBossRaid() = default;
    CNetMsgBossRaid(CNetMobile* connection, bool addMessage) : CNetMsgHandler(connection, addMessage) {}
    static CNetMsgBossRaid* GetInstance();

    void AddMessage() override;

    void OnBossCombatRewardInfo(CAr& ar, CObj2D* obj);
};
