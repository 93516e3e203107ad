/*
 * Defines the instance support of CPropPunitiveForce, which otherwise relies on CPropBase.
 */
#include "data/PropPunitiveForce.h"

IMPLEMENT_PROP_INSTANCE(CPropPunitiveForce)
