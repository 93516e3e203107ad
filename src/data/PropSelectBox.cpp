#include "data/PropSelectBox.h"

IMPLEMENT_PROP_INSTANCE(CPropSelectBox)
