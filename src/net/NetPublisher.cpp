#include "net/NetPublisher.h"

namespace {

NetPublisherHook s_pfnHook = nullptr;

} // namespace

void SetNetPublisherHook(NetPublisherHook pfnHook) {
    s_pfnHook = pfnHook;
}

INetPublisher* GetNetPublisher() {
    return s_pfnHook ? s_pfnHook() : nullptr;
}
