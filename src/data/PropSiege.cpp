/*
 * Defines the CPropSiege instance; the class adds no loading code.
 */
#include "data/PropSiege.h"

IMPLEMENT_PROP_INSTANCE(CPropSiege)
