#include "data/PropQuickSetting.h"

IMPLEMENT_PROP_INSTANCE(CPropQuickSetting)
