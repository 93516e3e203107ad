/*
 * Supplies the table's instance and leaves all behaviour to CPropBase.
 */
#include "data/PropRelics.h"

IMPLEMENT_PROP_INSTANCE(CPropRelics)
