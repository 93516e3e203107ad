/*
 * Defines the slot for the phone status listener with its setter and getter.
 */
#include "edition/PhoneStatus.h"

#include "core/Registered.h"

IMPLEMENT_REGISTERED_SLOT_GETTER(IPhoneStatusListener*, s_pListener, SetPhoneStatusListener, GetPhoneStatusListener)
