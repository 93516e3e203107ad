#include "pvp/BattleFieldWindows.h"

#include <new>

FRAME_INSTANCE_IMPLEMENT(CWndBattleFieldResult, CFrameLayer)
int CWndBattleFieldResult::GetFrameId() const {
    return 1089;
}
static const CFrameLayerFinder s_frameFinderResult(1089, "CWndBattleFieldResult");

FRAME_INSTANCE_IMPLEMENT(CWndBattleFieldGameJoinPopUp, CFrameLayer)
int CWndBattleFieldGameJoinPopUp::GetFrameId() const {
    return 1132;
}
static const CFrameLayerFinder s_frameFinderJoin(1132, "CWndBattleFieldGameJoinPopUp");
