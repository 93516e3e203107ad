#include "guild/GuildWindows.h"

// Frame ids of the layout tables.
FRAME_WINDOW_IMPLEMENT(CWndGuildAttendance, 1158)
FRAME_WINDOW_IMPLEMENT(CWndGuildWar, 1201)
FRAME_WINDOW_IMPLEMENT(CWndGuildPositionList, 1236)
FRAME_WINDOW_IMPLEMENT(CWndGuildPosition, 1238)
FRAME_WINDOW_IMPLEMENT(CWndGuildLevelsetPopup, 1241)
FRAME_WINDOW_IMPLEMENT(CWndGuildLevelsetPopupList, 1243)
