/*
 * Matches the header's instance declaration with the corresponding implementation macro.
 */
#include "data/PropGuild.h"

IMPLEMENT_PROP_INSTANCE(CPropGuild)
