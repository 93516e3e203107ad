#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of field bosses: the alive mask, the live ranking, the result alarm and
// the clear result. It keeps no state; the boss index of the last alarm is kept by the clear result's
// class. Bound by AddNetMsgHandler; the feature registers its codes in AddMessage.
class CNetMsgFieldBoss : public CNetMsgHandler {
public:
    static CNetMsgFieldBoss* GetInstance();

    // Registers 2155, 2156, 2157 and 2159.
    void AddMessage() override;

    // 2155 out: no body. The answer brings the alive mask.
    void SendFieldBossRespawn();
    // 2157 out: u16 boss index of the last result alarm.
    void SendFieldBossResult();

    // 2155 (from either server): u32 alive mask | bool hide the result alarm.
    void OnFieldBossRespawn(CAr& ar, CObj2D* obj);
    // 2156: the live ranking; the first one opens the ranking panel.
    void OnFieldBossContribution(CAr& ar, CObj2D* obj);
    // 2157: u16 (not used) | u8 bonus race | u16 rank | i32 own contribution | 3 x i32 totals | u8 n |
    // n x {u8 rank | string name | u8 class | i32 contribution | bool party}. Shown only once read whole;
    // the count is bounded by the bytes left.
    void OnFieldBossResult(CAr& ar, CObj2D* obj);
    // 2159: u16 boss index | u16 seconds of the blinking result alarm.
    void OnFieldBossResultAlarm(CAr& ar, CObj2D* obj);
};
