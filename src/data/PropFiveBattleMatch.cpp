/*
 * Carries the instance macro alone; the class adds no methods here.
 */
#include "data/PropFiveBattleMatch.h"

IMPLEMENT_PROP_INSTANCE(CPropFiveBattleMatch)
