#include "data/PropMainSummaryPage.h"

IMPLEMENT_PROP_INSTANCE(CPropMainSummaryPage)
