#include "data/PropSynthesisClassOpenLink.h"

IMPLEMENT_PROP_INSTANCE(CPropSynthesisClassOpenLink)
