#include "dungeon/NetMsgDungeon.h"

namespace {
CNetMsgDungeon s_handler;
} // namespace

CNetMsgDungeon* CNetMsgDungeon::GetInstance() {
    return &s_handler;
}
