#include "world/NetMsgPhasing.h"

namespace {
CNetMsgPhasing s_handler;
} // namespace

CNetMsgPhasing* CNetMsgPhasing::GetInstance() {
    return &s_handler;
}
