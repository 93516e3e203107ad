/*
 * Supplies the instance of the table; its behaviour comes from CPropBase.
 */
#include "data/PropRaceMission.h"

IMPLEMENT_PROP_INSTANCE(CPropRaceMission)
