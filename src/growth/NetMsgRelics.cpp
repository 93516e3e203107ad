#include "growth/NetMsgRelics.h"

namespace {
CNetMsgRelics s_handler;
} // namespace

CNetMsgRelics* CNetMsgRelics::GetInstance() {
    return &s_handler;
}
