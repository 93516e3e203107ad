#include "net/NetConfig.h"

namespace {

NetConfigHook s_pfnHook = nullptr;

} // namespace

void SetNetConfigHook(NetConfigHook pfnHook) {
    s_pfnHook = pfnHook;
}

INetConfig* GetNetConfig() {
    return s_pfnHook ? s_pfnHook() : nullptr;
}
