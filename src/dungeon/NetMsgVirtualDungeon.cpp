#include "dungeon/NetMsgVirtualDungeon.h"

namespace {
CNetMsgVirtualDungeon s_handler;
} // namespace

CNetMsgVirtualDungeon* CNetMsgVirtualDungeon::GetInstance() {
    return &s_handler;
}
