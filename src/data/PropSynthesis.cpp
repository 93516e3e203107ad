#include "data/PropSynthesis.h"

IMPLEMENT_PROP_INSTANCE(CPropSynthesis)
