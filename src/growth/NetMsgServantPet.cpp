#include "growth/NetMsgServantPet.h"

namespace {
CNetMsgServantPet s_handler;
} // namespace

CNetMsgServantPet* CNetMsgServantPet::GetInstance() {
    return &s_handler;
}
