/*
 * Asks the registered hook for the connect listener on each call.
 */
#include "net/NetConnectListener.h"

#include "core/Registered.h"

IMPLEMENT_REGISTERED_SLOT(NetConnectListenerHook, s_pfnHook, SetNetConnectListenerHook)

INetConnectListener* GetNetConnectListener() {
    return s_pfnHook ? s_pfnHook() : nullptr;
}
