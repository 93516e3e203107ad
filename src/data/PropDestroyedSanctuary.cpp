/*
 * Holds just the instance macro that matches the header's declaration.
 */
#include "data/PropDestroyedSanctuary.h"

IMPLEMENT_PROP_INSTANCE(CPropDestroyedSanctuary)
