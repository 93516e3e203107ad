#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of friends. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgFriend : public CNetMsgHandler {
public:
    static CNetMsgFriend* GetInstance();

    // 2902 out, no body: asks for fresh friend information.
    void SendFriendsUpdateInfo();

    void AddMessage() override {}
};
