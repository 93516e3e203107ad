/*
 * Defines the CPropSpecialDungeon instance; the class adds no loading code.
 */
#include "data/PropSpecialDungeon.h"

IMPLEMENT_PROP_INSTANCE(CPropSpecialDungeon)
