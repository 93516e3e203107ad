#pragma once
#include <string>

#include "core/Timer.h"
#include "net/NetMsgHandler.h"

class CAr;
class CCtrl2D;
class CObj2D;

// The game connection's handler of quests. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgQuest : public CNetMsgHandler {
public:
    static CNetMsgQuest* GetInstance();

    void AddMessage() override {}

    // Asks the server to talk to an NPC (327, encrypted): str character key | bool.
    void SendRequestNPC(CCtrl2D* npc, bool talk);
    void SendRequestNPCWithCharacterKey(const std::string& key, bool talk);
    // True when the send delay has run out, and it starts again (0.3 s); false while it runs. The first
    // call passes.
    bool IsSendDelayMsgTimeOver();

    static constexpr double kSendDelay = 0.3;

private:
    bool m_bSendDelayStarted = false;
    CTimer<double> m_tmSendDelay;
};
