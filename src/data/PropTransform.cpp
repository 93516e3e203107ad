/*
 * Supplies the instance definition for CPropTransform, which adds no loading code.
 */
#include "data/PropTransform.h"

IMPLEMENT_PROP_INSTANCE(CPropTransform)
