/*
 * Supplies the instance definition for CPropWeekEvent, which adds no loading code.
 */
#include "data/PropWeekEvent.h"

IMPLEMENT_PROP_INSTANCE(CPropWeekEvent)
