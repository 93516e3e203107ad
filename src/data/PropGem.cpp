/*
 * Keeps the instance implementation in one source file, without table logic.
 */
#include "data/PropGem.h"

IMPLEMENT_PROP_INSTANCE(CPropGem)
