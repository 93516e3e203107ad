/*
 * Pairs the header's instance declaration with its implementation macro, nothing more.
 */
#include "data/PropDevilDungeon.h"

IMPLEMENT_PROP_INSTANCE(CPropDevilDungeon)
