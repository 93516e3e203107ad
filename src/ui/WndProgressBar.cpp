#include "ui/WndProgressBar.h"

FRAME_WINDOW_IMPLEMENT(CWndProgressBar, 1466)
