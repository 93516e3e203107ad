#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of spirit summons: its codes are taken and have no effect; the requests
// send nothing.
class CNetMsgSpiritSummon : public CNetMsgHandler {
public:
    static CNetMsgSpiritSummon* GetInstance();

    void AddMessage() override;

    // 2505, 2507-2511 in: nothing is read.
    void OnSpiritSummonReset(CAr&, CObj2D*) {}
    void OnSpiritSummonOpen(CAr&, CObj2D*) {}
    void OnSpiritSummonSelectType(CAr&, CObj2D*) {}
    void OnSpiritSummonStartLevelUp(CAr&, CObj2D*) {}
    void OnSpiritSummonResultLevelUp(CAr&, CObj2D*) {}
    void OnSpiritSummonUpdateAround(CAr&, CObj2D*) {}

    void SendSpiritSummonOpen() {}
    void SendSpiritSummonStartLevelUp() {}
    void SendSpiritSummonResultLevelUp(bool) {}
    void SendSpiritSummonSelectType(int) {}
    void SendSpiritSummonReset() {}
};
