#include "event/NetMsgEventBuff.h"

namespace {
CNetMsgEventBuff s_handler;
} // namespace

CNetMsgEventBuff* CNetMsgEventBuff::GetInstance() {
    return &s_handler;
}
