/*
 * Supplies the source-side half of the instance macro pair for CPropBattleFieldShop.
 */
#include "data/PropBattleFieldShop.h"

IMPLEMENT_PROP_INSTANCE(CPropBattleFieldShop)
