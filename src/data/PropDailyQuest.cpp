#include "data/PropDailyQuest.h"

IMPLEMENT_PROP_INSTANCE(CPropDailyQuest)
