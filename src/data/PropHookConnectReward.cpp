/*
 * Supplies the implementation macro for the header's declared instance, nothing further.
 */
#include "data/PropHookConnectReward.h"

IMPLEMENT_PROP_INSTANCE(CPropHookConnectReward)
