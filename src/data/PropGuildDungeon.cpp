/*
 * Consists of the instance implementation for the class in the header.
 */
#include "data/PropGuildDungeon.h"

IMPLEMENT_PROP_INSTANCE(CPropGuildDungeon)
