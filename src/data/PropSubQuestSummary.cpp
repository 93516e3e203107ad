#include "data/PropSubQuestSummary.h"

IMPLEMENT_PROP_INSTANCE(CPropSubQuestSummary)
