#include "data/PropLocalQuest.h"

IMPLEMENT_PROP_INSTANCE(CPropLocalQuest)
