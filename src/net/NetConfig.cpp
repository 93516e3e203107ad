/*
 * Fetches the configuration through its registered hook, null without a hook.
 */
#include "net/NetConfig.h"

#include "core/Registered.h"

IMPLEMENT_REGISTERED_SLOT(NetConfigHook, s_pfnHook, SetNetConfigHook)

INetConfig* GetNetConfig() {
    return s_pfnHook ? s_pfnHook() : nullptr;
}
