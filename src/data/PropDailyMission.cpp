#include "data/PropDailyMission.h"

IMPLEMENT_PROP_INSTANCE(CPropDailyMission)
