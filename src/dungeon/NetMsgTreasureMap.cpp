#include "dungeon/NetMsgTreasureMap.h"

namespace {
CNetMsgTreasureMap s_handler;
} // namespace

CNetMsgTreasureMap* CNetMsgTreasureMap::GetInstance() {
    return &s_handler;
}
