/*
 * Provides the instance implementation for the header's class, without further logic.
 */
#include "data/PropFieldBoss.h"

IMPLEMENT_PROP_INSTANCE(CPropFieldBoss)
