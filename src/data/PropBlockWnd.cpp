#include "data/PropBlockWnd.h"

IMPLEMENT_PROP_INSTANCE(CPropBlockWnd)
