#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of campaign events. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgCampaignEvent : public CNetMsgHandler {
public:
    static CNetMsgCampaignEvent* GetInstance();

    void AddMessage() override {}
};
