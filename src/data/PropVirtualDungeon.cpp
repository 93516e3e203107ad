/*
 * Supplies the instance definition for CPropVirtualDungeon, which adds no loading code.
 */
#include "data/PropVirtualDungeon.h"

IMPLEMENT_PROP_INSTANCE(CPropVirtualDungeon)
