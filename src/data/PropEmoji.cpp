/*
 * Contains only the implementation side of the header's instance macro.
 */
#include "data/PropEmoji.h"

IMPLEMENT_PROP_INSTANCE(CPropEmoji)
