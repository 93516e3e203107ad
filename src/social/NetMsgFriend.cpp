#include "social/NetMsgFriend.h"

namespace {
CNetMsgFriend s_handler;
} // namespace

CNetMsgFriend* CNetMsgFriend::GetInstance() {
    return &s_handler;
}
