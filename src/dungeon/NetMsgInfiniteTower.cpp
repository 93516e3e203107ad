#include "dungeon/NetMsgInfiniteTower.h"

namespace {
CNetMsgInfiniteTower s_handler;
} // namespace

CNetMsgInfiniteTower* CNetMsgInfiniteTower::GetInstance() {
    return &s_handler;
}
