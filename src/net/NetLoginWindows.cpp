/*
 * Holds the one registered login-windows pointer, so connections need only the interface.
 */
#include "net/NetLoginWindows.h"

#include "core/Registered.h"

IMPLEMENT_REGISTERED_SLOT_GETTER(INetLoginWindows*, s_pWindows, SetNetLoginWindows, GetNetLoginWindows)
