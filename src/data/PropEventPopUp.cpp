/*
 * Completes the instance declared in the header; adds no loading code.
 */
#include "data/PropEventPopUp.h"

IMPLEMENT_PROP_INSTANCE(CPropEventPopUp)
