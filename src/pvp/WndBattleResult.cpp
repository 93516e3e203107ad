#include "pvp/WndBattleResult.h"

#include <new>

FRAME_INSTANCE_IMPLEMENT(CWndBattleResultWin, CFrameLayer)
int CWndBattleResultWin::GetFrameId() const {
    return 1012;
}
static const CFrameLayerFinder s_frameFinderWin(1012, "CWndBattleResultWin");

FRAME_INSTANCE_IMPLEMENT(CWndBattleResultLose, CFrameLayer)
int CWndBattleResultLose::GetFrameId() const {
    return 1013;
}
static const CFrameLayerFinder s_frameFinderLose(1013, "CWndBattleResultLose");
