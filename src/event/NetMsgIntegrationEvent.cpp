#include "event/NetMsgIntegrationEvent.h"

namespace {
CNetMsgIntegrationEvent s_handler;
} // namespace

CNetMsgIntegrationEvent* CNetMsgIntegrationEvent::GetInstance() {
    return &s_handler;
}
