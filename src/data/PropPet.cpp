/*
 * Defines the instance support of CPropPet, which otherwise relies on CPropBase.
 */
#include "data/PropPet.h"

IMPLEMENT_PROP_INSTANCE(CPropPet)
