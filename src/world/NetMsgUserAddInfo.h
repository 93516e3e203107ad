#pragma once
#include <cstdint>
#include <string>

#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of the player's extra state. Bound by AddNetMsgHandler; the feature registers
// its codes in AddMessage.
class CNetMsgUserAddInfo : public CNetMsgHandler {
public:
    static CNetMsgUserAddInfo* GetInstance();

    void AddMessage() override;

    // 2785 out: u8 flag index | bool the client re-alert flag stored for it.
    void SendAddInfoClientReAlert(int index);
    // 2887 out: str the push registration id (or the publisher's account).
    void SendPushRegId(const std::string& id);

    // 2893 out: str the name to block (the server answers with its user id).
    void SendBlockNameGetUserId(const char* name);
    // 2893 in: u64 user id | str name (only when the id is not 0). Id 0: the name is unknown (a toast);
    // otherwise the block list takes the name through its hook.
    void OnBlockNameGetUserId(CAr& ar, CObj2D* obj);
    using BlockNameHook = void (*)(uint64_t id, const std::string& name);
    static void SetBlockNameHook(BlockNameHook hook);

    // Announcements the chatting connection passes on.
    void OnEnterPushAlarm(CAr& ar, CObj2D* obj);
};
