#include "dungeon/NetMsgDestroyedDungeon.h"

namespace {
CNetMsgDestroyedDungeon s_handler;
} // namespace

CNetMsgDestroyedDungeon* CNetMsgDestroyedDungeon::GetInstance() {
    return &s_handler;
}
