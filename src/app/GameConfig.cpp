/*
 * Expands the instance macro that pairs with DECLARE_PROP_INSTANCE in the class.
 */
#include "app/GameConfig.h"

IMPLEMENT_PROP_INSTANCE(CGameConfig)
