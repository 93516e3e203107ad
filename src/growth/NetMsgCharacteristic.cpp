#include "growth/NetMsgCharacteristic.h"

namespace {
CNetMsgCharacteristic s_handler;
} // namespace

CNetMsgCharacteristic* CNetMsgCharacteristic::GetInstance() {
    return &s_handler;
}
