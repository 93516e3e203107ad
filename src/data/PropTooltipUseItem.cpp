#include "data/PropTooltipUseItem.h"

IMPLEMENT_PROP_INSTANCE(CPropTooltipUseItem)
