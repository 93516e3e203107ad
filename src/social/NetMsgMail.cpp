#include "social/NetMsgMail.h"

namespace {
CNetMsgMail s_handler;
} // namespace

CNetMsgMail* CNetMsgMail::GetInstance() {
    return &s_handler;
}
