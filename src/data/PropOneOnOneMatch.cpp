/*
 * Defines the instance support of CPropOneOnOneMatch, which otherwise relies on CPropBase.
 */
#include "data/PropOneOnOneMatch.h"

IMPLEMENT_PROP_INSTANCE(CPropOneOnOneMatch)
