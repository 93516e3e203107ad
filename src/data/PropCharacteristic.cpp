/*
 * Supplies the source-side half of the instance macro pair for CPropCharacteristic.
 */
#include "data/PropCharacteristic.h"

IMPLEMENT_PROP_INSTANCE(CPropCharacteristic)
