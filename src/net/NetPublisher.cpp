/*
 * Reaches the publisher through a registered hook; null without one.
 */
#include "net/NetPublisher.h"

#include "core/Registered.h"

IMPLEMENT_REGISTERED_SLOT(NetPublisherHook, s_pfnHook, SetNetPublisherHook)

INetPublisher* GetNetPublisher() {
    return s_pfnHook ? s_pfnHook() : nullptr;
}
