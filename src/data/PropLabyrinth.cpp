/*
 * Defines the table's shared instance; it adds no loading code.
 */
#include "data/PropLabyrinth.h"

IMPLEMENT_PROP_INSTANCE(CPropLabyrinth)
