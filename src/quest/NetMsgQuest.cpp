#include "quest/NetMsgQuest.h"

namespace {
CNetMsgQuest s_handler;
} // namespace

CNetMsgQuest* CNetMsgQuest::GetInstance() {
    return &s_handler;
}
