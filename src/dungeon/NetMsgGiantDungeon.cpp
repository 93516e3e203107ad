#include "dungeon/NetMsgGiantDungeon.h"

namespace {
CNetMsgGiantDungeon s_handler;
} // namespace

CNetMsgGiantDungeon* CNetMsgGiantDungeon::GetInstance() {
    return &s_handler;
}
