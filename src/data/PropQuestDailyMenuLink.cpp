#include "data/PropQuestDailyMenuLink.h"

IMPLEMENT_PROP_INSTANCE(CPropQuestDailyMenuLink)
