/*
 * Supplies the source-side half of the instance macro pair for CPropBattleField.
 */
#include "data/PropBattleField.h"

IMPLEMENT_PROP_INSTANCE(CPropBattleField)
