/*
 * Places the table's instance implementation here, with no parsing of records.
 */
#include "data/PropInfinityTower.h"

IMPLEMENT_PROP_INSTANCE(CPropInfinityTower)
