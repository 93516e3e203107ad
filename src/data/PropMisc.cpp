#include "data/PropMisc.h"

IMPLEMENT_PROP_INSTANCE(CPropMisc)
