/*
 * Shows the outcome of an arena match in a win or a lose window that share one base class and
 * differ through IsWin() and TopRightNode(). Initialize builds the frame and plays the matching
 * sound, then SetBattleMatchResult stores the message's values and writes them into the built
 * controls. Both buttons end in Leave(), which acknowledges the result to the server.
 */
#include "pvp/WndBattleResult.h"

#include <climits>
#include <cstdlib>
#include <new>

#include "controls/LabelControl.h"
#include "core/LogText.h"
#include "core/StringUtil.h"
#include "maps/ValueControls.h"
#include "pvp/ArenaWindowParts.h"
#include "pvp/BattleMatchMgr.h"
#include "pvp/NetMsgBattleMatch.h"

FRAME_INSTANCE_IMPLEMENT(CWndBattleResultWin, CFrameLayer)
CWndBattleResultWin::~CWndBattleResultWin() {
    // If another window of this class has taken m_pInstance by now, its pointer must survive this
    // destructor.
    if (m_pInstance == this) ClearInstance();
}

FRAME_INSTANCE_IMPLEMENT(CWndBattleResultLose, CFrameLayer)
CWndBattleResultLose::~CWndBattleResultLose() {
    if (m_pInstance == this) ClearInstance();
}

namespace {

// A reward amount below 0 cannot be shown as an amount: 0, logged.
uint64_t Amount(int value, const char* what) {
    if (value >= 0) return static_cast<uint64_t>(value);
    CLogText::LogMobile(plat::core::kInfo, "arena result: a %s of %d is shown as 0", what, value);
    return 0;
}

} // namespace

bool CWndBattleResultBase::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    arena::PlayOnce(IsWin() ? "sound_pvp_win.mp3" : "sound_pvp_lose.mp3");
    return built;
}

void CWndBattleResultBase::SetBattleMatchResult(int result, const Values& values) {
    m_nResult = result;
    m_aValues = values;
    const int score = values[0], change = values[1];
    if (IsWin()) {
        SetControlText<CLabelControl>(kScore, IntToStr(score));
        SetControlText<CLabelControl>(kWinFigure, IntToStr(values[5]));
        SetControlText<CLabelControl>(kChange, IntToStr(change));
    } else {
        // A loss shows the change without its sign, so -35 reads 35. INT_MIN has no positive
        // counterpart in int and std::abs on it is undefined, so INT_MAX is shown for it.
        for (const auto& [id, number] :
             {std::pair{int(kScore), score}, std::pair{int(kChange), change == INT_MIN ? INT_MAX : std::abs(change)}})
            if (CLabelControl* label = Control<CLabelControl>(id)) {
                label->SetSeperate1000(true);
                label->SetNumber(number);
            }
    }
    if (auto* gold = Control<CGoldControl>(kGold)) gold->SetGold(Amount(values[2], "gold amount"));
    if (auto* second = Control<CGoldControl>(kSecond)) second->SetValue(Amount(values[3], "reward amount"));
    // A score of 4999 hides the top group and shows the points still missing; exactly 5000 already
    // takes the other branch and shows values[6]. Each branch hides the opposite group without
    // showing its own, so it relies on a freshly built window.
    if (score < kTopScore) {
        for (int id : {int(kTopLeft), int(kTopFigure), TopRightNode()}) ShowControl(id, false);
        SetControlText<CLabelControl>(kNextScore, IntToStr(g_BattleMatchMgr.GetNextRemainScore(score)));
    } else {
        for (int id : {kNextNode, kNextScore}) ShowControl(id, false);
        SetControlText<CLabelControl>(kTopFigure, IntToStr(values[6]));
    }
}

void CWndBattleResultBase::Leave() {
    unscheduleUpdate();
    if (m_bLeft) return;
    m_bLeft = true;
    CNetMsgBattleMatch::GetInstance()->SendBattleMatchResult();
}

void CWndBattleResultBase::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CWndBattleResultBase> kTaps[] = {
        {kLeave, &CWndBattleResultBase::OnButton_Leave},
        {kSecondButton, &CWndBattleResultBase::OnButton_Second},
    };
    DispatchTap(this, id, kTaps);
}

void CWndBattleResultBase::OnButton_Leave() {
    Leave();
    // Closed a frame later, outside the press that is running.
    scheduleOnce([this](float) { Delete(); }, 0, "CWndBattleResult::Close");
}

void CWndBattleResultBase::OnButton_Second() {
    // Both windows share the tap table, so the lose window ignores this id here.
    if (IsWin() && GetPropWndCtrlAt(kSecondButton)) Leave();
}

// ---- Installed by the floor list.
void InstallWndBattleResult() {
    INSTALL_FRAME_WINDOW(CWndBattleResultWin, CWndBattleResultWin::kFrameId);
    INSTALL_FRAME_WINDOW(CWndBattleResultLose, CWndBattleResultLose::kFrameId);
}
