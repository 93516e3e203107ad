#include "pvp/NetMsgOneOnOneMatch.h"

namespace {
CNetMsgOneOnOneMatch s_handler;
} // namespace

CNetMsgOneOnOneMatch* CNetMsgOneOnOneMatch::GetInstance() {
    return &s_handler;
}
