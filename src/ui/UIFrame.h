#pragma once
#include <string>

class CFrameLayer;

// Opens a window by class name on the UI layer and returns it: a window of that name already there is
// shown again; otherwise one is made from its runtime class and added under its class name. Null when
// there is no UI layer or the class is unknown or not a window. The int and the flags are the root
// layer's opening options (the callers here pass 0, true, true).
CFrameLayer* OPEN_UIFRAME(std::string className, int option = 0, bool show = true, bool focus = true);
