#include "net/NetConnectListener.h"

namespace {

NetConnectListenerHook s_pfnHook = nullptr;

} // namespace

void SetNetConnectListenerHook(NetConnectListenerHook pfnHook) {
    s_pfnHook = pfnHook;
}

INetConnectListener* GetNetConnectListener() {
    return s_pfnHook ? s_pfnHook() : nullptr;
}
