#include "growth/NetMsgConstellation.h"

namespace {
CNetMsgConstellation s_handler;
} // namespace

CNetMsgConstellation* CNetMsgConstellation::GetInstance() {
    return &s_handler;
}
