/*
 * Implements the instance that the header declares, and nothing else.
 */
#include "data/PropGameNotice.h"

IMPLEMENT_PROP_INSTANCE(CPropGameNotice)
