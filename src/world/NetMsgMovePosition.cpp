#include "world/NetMsgMovePosition.h"

namespace {
CNetMsgMovePosition s_handler;
} // namespace

CNetMsgMovePosition* CNetMsgMovePosition::GetInstance() {
    return &s_handler;
}
