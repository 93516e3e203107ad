/*
 * Runs the five-battle lobby and the two windows that show a party being gathered, a full one
 * inside the lobby and a small HUD indicator. The lobby asks for its main page on opening and
 * keeps the record controls hidden until InitRankInfo fills them from g_FiveBattleMatchMgr. Both
 * matching windows draw from that same manager: a refresh sets the matching state, lists the
 * members, then moves the state on if the party is complete, while a timer animates the state
 * text. Shrinking and restoring swap one matching window for the other, and those swaps run from
 * the root layer because they destroy the window whose button was pressed.
 */
#include "pvp/WndFiveBattle.h"

#include <algorithm>

#include "controls/LabelControl.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "features/PropFiveBattleMatch.h"
#include "itemwindows/WindowControls.h"
#include "platform/scene/sprite.h"
#include "platform/spine/skeleton_animation.h"
#include "pvp/ArenaWindowParts.h"
#include "pvp/FiveBattleMatchMgr.h"
#include "pvp/NetMsgFiveBattleMatch.h"
#include "pvp/WndFiveBattleRanking.h"
#include "shell/Resolution.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/RootLayer.h"
#include "world/User2D.h"

// ---- the lobby --------------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndFiveBattleWindow, CFrameLayer)

CWndFiveBattleWindow::~CWndFiveBattleWindow() {
    // Only the registered instance clears the pointer; another object of this class being
    // destroyed must leave the live window reachable through GetInstance.
    if (m_pInstance == this) ClearInstance();
}

// Both records serve only as place markers: their corners are kept and null is returned, so no
// control is made here. The corners must be known before Initialize places the figure and
// CreateWndFiveBattleMatching places its sub-window.
plat::scene::Node* CWndFiveBattleWindow::MakeCustomControl(CPropWndCtrl* record) {
    if (!record) return nullptr;
    if (record->m_nId == kFigure) m_ptChar = itemwnd::Corner(this, record);
    if (record->m_nId == kSubPlace) m_ptSub = itemwnd::Corner(this, record);
    return nullptr;
}

bool CWndFiveBattleWindow::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // Hidden until the main page answer arrives, so no empty or outdated record shows in between;
    // InitRankInfo shows the same five controls again.
    for (int id : {kRankPanel, kRank, kPoint, kWinLose, kCount}) ShowControl(id, false);
    CNetMsgFiveBattleMatch::GetInstance()->SendFiveBattleMatchMainPage();
    if (plat::scene::Node* figure = arena::MakePlayerFigure("five-battle lobby")) {
        figure->setPosition(m_ptChar);
        addChild(figure, 0);
    }
    if (CUser2D* player = CUser2D::GetActiveUser()) {
        SetControlText<CLabelControl>(kName, player->GetName(true));
        arena::TakeClassIcon(this, kClassIcon, player->GetClass(), 0);
    }
    // Restored from the mini indicator: the full window takes its place.
    if (CWndFiveBattleMiniMatching::GetInstance()) {
        // The indicator goes first, so that the two matching windows do not stand side by side.
        // The new window takes its party from the manager, so nothing has to be carried over from
        // the indicator.
        CFrameLayer::DeleteFrame("CWndFiveBattleMiniMatching");
        CreateWndFiveBattleMatching();
    }
    return built;
}

void CWndFiveBattleWindow::InitRankInfo() {
    for (int id : {kRankPanel, kRank, kPoint, kWinLose, kCount}) ShowControl(id, true);
    const MyFiveBattleInfo& mine = g_FiveBattleMatchMgr.GetMyBattleInfo();
    CPropFiveBattleMatch* table = CPropFiveBattleMatch::GetInstance();
    // Without the table the limit is 0 and the label reads "0/0". With a limit of 3 and 5 entries
    // used, 3 - 5 = -2 is raised to 0 and the label reads "0/3".
    const int limit = table ? table->GetSummary().dailyLimit : 0;
    // More used than the limit (a smaller table, a stale record) leaves none, never fewer.
    SetControlText<CLabelControl>(kEntries, StringFormat("%d/%d", std::max(0, limit - mine.m_nUsedCount), limit));
    SetControlText<CLabelControl>(kRank, LocalText("%d위", mine.m_nWeekRank));
    SetControlText<CLabelControl>(kPoint, StringFormat("%d", mine.m_nWeekPoint));
    SetControlText<CLabelControl>(kWinLose, LocalText("%d승 %d패", mine.m_nWin, mine.m_nLose));
    SetControlText<CLabelControl>(kCount, LocalText("%d회", mine.m_nCount));
}

// May be called repeatedly: an existing window is kept, and only its position and contents are
// renewed. The instance is fetched again after CreateSubFrame because the creation can fail, in
// which case nothing more is done.
void CWndFiveBattleWindow::CreateWndFiveBattleMatching() {
    if (!CWndFiveBattleMatching::GetInstance()) CreateSubFrame("CWndFiveBattleMatching", this, true);
    CWndFiveBattleMatching* matching = CWndFiveBattleMatching::GetInstance();
    if (!matching) return;
    matching->setPosition(m_ptSub);
    matching->UpdateMatchingPreparingInfo();
}

bool CWndFiveBattleWindow::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndFiveBattleWindow> kTaps[] = {
        {kRanking, &CWndFiveBattleWindow::OnButton_Ranking},
        {kReward, &CWndFiveBattleWindow::OnButton_Reward},
        {kApplyNormal, &CWndFiveBattleWindow::OnButton_ApplyNormal},
        {kApplyExpert, &CWndFiveBattleWindow::OnButton_ApplyExpert},
    };
    if (!event) return false;
    // The result is not looked at: an event that matches no row still counts as handled, and only
    // a null event returns false.
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndFiveBattleWindow::OnButton_Ranking() {
    if (!CWndFiveBattleRanking::GetInstance()) CreateSubFrame("CWndFiveBattleRanking", this, true);
    if (CWndFiveBattleRanking* ranking = CWndFiveBattleRanking::GetInstance()) ranking->setPosition(m_ptRanking);
}

void CWndFiveBattleWindow::OnButton_Reward() {
    if (!CWndFiveBattleRankingReward::GetInstance()) CreateSubFrame("CWndFiveBattleRankingReward", this, true);
    if (CWndFiveBattleRankingReward* reward = CWndFiveBattleRankingReward::GetInstance()) reward->setPosition(m_ptSub);
}

void CWndFiveBattleWindow::OnButton_ApplyNormal() {
    // The argument picks the kind of match, 1 for normal and 2 for expert. The press only sends
    // the request; it neither opens the matching window nor changes the matching state.
    CNetMsgFiveBattleMatch::GetInstance()->SendFiveBattleMatchApplyMatch(1);
}

void CWndFiveBattleWindow::OnButton_ApplyExpert() {
    CNetMsgFiveBattleMatch::GetInstance()->SendFiveBattleMatchApplyMatch(2);
}

// ---- the matching windows' shared part --------------------------------------------------------------

CWndFiveBattleMatchingBase::~CWndFiveBattleMatchingBase() {
    // The scheduled callback captures this, so it must be removed under the same key before the
    // object goes. The key is kept as a bare pointer, which is why the derived classes pass string
    // literals.
    unschedule(m_szUpdateKey);
}

bool CWndFiveBattleMatchingBase::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // Ticks are shorter than a dot step, so OnUpdate counts the time down itself. The text stays
    // empty until the first tick.
    schedule([this](float dt) { OnUpdate(dt); }, 0.1f, m_szUpdateKey);
    SetControlText<CLabelControl>(kStateText, "");
    return built;
}

void CWndFiveBattleMatchingBase::OnUpdate(float dt) {
    // The timer starts at 0, so the first tick already drops below it and shows one dot. After
    // that the count moves on about every half second and runs 1, 2, 3, 4, 1. The timer is set
    // anew rather than added to, so a long frame gives one step and not several.
    m_fDotTimer -= dt;
    if (m_fDotTimer >= 0) return;
    m_fDotTimer = kDotStep;
    if (++m_nDotCount > 4) m_nDotCount = 1;
    std::string text;
    g_FiveBattleMatchMgr.GetMachingStateString(text, m_nDotCount);
    SetControlText<CLabelControl>(kStateText, text);
}

// Callers use the active user without another check once this returns true. On false the matching
// state is left as it was and the caller must stop, without calling EndRefresh.
bool CWndFiveBattleMatchingBase::BeginRefresh() {
    if (!CUser2D::GetActiveUser()) return false;
    g_FiveBattleMatchMgr.SetMatchingState(CFiveBattleMatchMgr::MATCHING_PARTY);
    return true;
}

void CWndFiveBattleMatchingBase::EndRefresh() {
    // An incomplete party stays in MATCHING_PARTY, the state BeginRefresh set. Each refresh thus
    // works the state out anew, and a party that is no longer complete falls back.
    if (g_FiveBattleMatchMgr.IsPartyComplete())
        g_FiveBattleMatchMgr.SetMatchingState(CFiveBattleMatchMgr::MATCHING_OTHER_RACE);
}

// ---- the full matching window -----------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndFiveBattleMatching, CFrameLayer)

CWndFiveBattleMatching::~CWndFiveBattleMatching() {
    if (m_pInstance == this) ClearInstance();
}

void CWndFiveBattleMatching::UpdateMatchingPreparingInfo() {
    if (!BeginRefresh()) return;
    CUser2D* player = CUser2D::GetActiveUser();
    // A local copy, so the iterator below stays valid whatever happens to the manager's own list
    // during the refresh.
    const auto members = g_FiveBattleMatchMgr.GetSameRaceMatchInfo();
    SetControlText<CLabelControl>(kTitle, g_FiveBattleMatchMgr.GetCurMatchString() + " " + LocalText("매칭"));
    arena::TakePicture(this, kOwnIcon, CScript::GetClassTierSpriteName(player->GetClass()));
    SetControlText<CLabelControl>(kOwnName, player->GetName(true));
    auto member = members.begin();
    // Members fill the slots in the container's order, and the iterator moves only when a slot is
    // filled. With two members, slots 0 and 1 are shown and 2 and 3 hidden; members past the
    // fourth are not shown.
    for (int slot = 0; slot < 4; ++slot) {
        const bool filled = member != members.end();
        if (filled) {
            arena::TakePicture(this, kMemberIcons[slot], CScript::GetClassTierSpriteName(member->second.m_nClass));
            SetControlText<CLabelControl>(kMemberNames[slot], member->second.m_strName);
            ++member;
        }
        ShowControl(kMemberIcons[slot], filled);
        ShowControl(kMemberNames[slot], filled);
    }
    EndRefresh();
}

// Sends the request only. Closing the window is left to the callers, the cancel button and
// OnTouchClose.
void CWndFiveBattleMatching::CancelMatching() {
    CNetMsgFiveBattleMatch::GetInstance()->SendFiveBattleMatchCancleMatch();
}

bool CWndFiveBattleMatching::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndFiveBattleMatching> kTaps[] = {
        {kShrinkOrRestore, &CWndFiveBattleMatching::OnButton_Shrink},
        {kCancel, &CWndFiveBattleMatching::OnButton_Cancel},
    };
    if (!event) return false;
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndFiveBattleMatching::OnButton_Shrink() {
    if (auto* mini = CFrameLayer::OpenHUDFrame("CWndFiveBattleMiniMatching", true)) {
        // The indicator's height is subtracted as well, so its top edge and not its bottom sits at
        // the offset. With a corner of (0, 720) and a height of 60 it lands at (315, 585), since
        // 720 - 75 - 60 = 585.
        const plat::core::Vec2 corner = g_hudResolution.GetLeftTop();
        mini->setPosition(corner.x + CWndFiveBattleMiniMatching::kOffsetX,
                          corner.y + CWndFiveBattleMiniMatching::kOffsetY - mini->getContentSize().height);
    }
    // The lobby (and this window with it) and the PvP menu close a frame later: this press is running.
    if (CRootLayer* root = CRootLayer::PeekInstance())
        root->scheduleOnce(
            [](float) {
                CFrameLayer::DeleteFrame("CWndFiveBattleWindow");
                CFrameLayer::DeleteFrame("CWndMainPvpWindow");
            },
            0, "CWndFiveBattleMatching::Shrink");
}

void CWndFiveBattleMatching::OnButton_Cancel() {
    CancelMatching();
    // Calls the base version on purpose: this class's own OnTouchClose would send the cancel
    // request a second time. The delay lets the button's press finish before its window closes.
    scheduleOnce([this](float) { CFrameLayer::OnTouchClose(nullptr); }, 0, "CWndFiveBattleMatching::Close");
}

void CWndFiveBattleMatching::OnTouchClose(plat::core::Ref* sender) {
    CancelMatching();
    CFrameLayer::OnTouchClose(sender);
}

// ---- the mini indicator -----------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndFiveBattleMiniMatching, CFrameLayer)

CWndFiveBattleMiniMatching::~CWndFiveBattleMiniMatching() {
    if (m_pInstance == this) ClearInstance();
}

bool CWndFiveBattleMiniMatching::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CWndFiveBattleMatchingBase::Initialize(parent, value);
    // The full window is refreshed by the lobby that creates it; this one has no such host and
    // fills itself, once the base has built the controls.
    UpdateMatchingPreparingInfo();
    return built;
}

plat::scene::Sprite* CWndFiveBattleMiniMatching::GetClassSprite(int cls) {
    const std::string path = CScript::GetClassTierSpriteName(cls);
    if (path.empty()) return nullptr;
    plat::scene::Sprite* sprite = CFactoryControl::MakeSprite(path, plat::core::Vec2(0, 0), plat::core::Vec2(0, 0));
    // A sprite without a texture counts as a failure too, so callers need to test for null only
    // before reading the texture and its rectangle.
    return sprite && sprite->getTexture() ? sprite : nullptr;
}

void CWndFiveBattleMiniMatching::UpdateMatchingPreparingInfo() {
    if (!BeginRefresh()) return;
    CUser2D* player = CUser2D::GetActiveUser();
    SetControlText<CLabelControl>(kTitle, LocalText("대항전") + " / " + g_FiveBattleMatchMgr.GetCurMatchString());
    // The made sprite only carries the picture and is never added to the window. Texture and
    // rectangle are copied together, because the old rectangle would cut the wrong area out of the
    // new texture. If either side is missing, the control keeps its present picture.
    auto take = [this](int id, plat::scene::Sprite* picture) {
        auto* image = Control<plat::scene::Sprite>(id);
        if (!image || !picture) return;
        image->setTexture(picture->getTexture());
        image->setTextureRect(picture->getTextureRect());
    };
    take(kOwnIcon, GetClassSprite(player->GetClass()));
    const auto members = g_FiveBattleMatchMgr.GetSameRaceMatchInfo();
    auto member = members.begin();
    for (int slot = 0; slot < 4; ++slot) {
        if (member != members.end()) {
            take(kMemberIcons[slot], GetClassSprite(member->second.m_nClass));
            ++member;
        } else {
            // Free places are redrawn and not hidden, which also wipes the icon of a member who
            // has left. With one member, slot 0 shows a class icon and slots 1 to 3 the circle.
            arena::TakePicture(this, kMemberIcons[slot], MakePathWithDir(PrefixPath::gui, kEmptyCircle));
        }
    }
    EndRefresh();
}

bool CWndFiveBattleMiniMatching::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndFiveBattleMiniMatching> kTaps[] = {
        {kShrinkOrRestore, &CWndFiveBattleMiniMatching::OnButton_Restore},
        {kCancel, &CWndFiveBattleMiniMatching::OnButton_Cancel},
    };
    if (!event) return false;
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndFiveBattleMiniMatching::OnButton_Restore() {
    // The lobby's opening closes this indicator a frame later, outside this press.
    if (CRootLayer* root = CRootLayer::PeekInstance())
        root->scheduleOnce(
            [](float) {
                // While it opens, the lobby finds this indicator, deletes it and creates the
                // matching window. The call that follows then finds that window in place and
                // merely positions and refreshes it.
                OPEN_UIFRAME("CWndFiveBattleWindow", 0, true, true);
                if (CWndFiveBattleWindow* lobby = CWndFiveBattleWindow::GetInstance())
                    lobby->CreateWndFiveBattleMatching();
            },
            0, "CWndFiveBattleMiniMatching::Restore");
}

void CWndFiveBattleMiniMatching::OnButton_Cancel() {
    // The request goes out within the press, and only the closing waits. This button is the
    // indicator's one way to cancel, as the class does not override OnTouchClose.
    CNetMsgFiveBattleMatch::GetInstance()->SendFiveBattleMatchCancleMatch();
    // Closed a frame later, by name, outside this press.
    if (CRootLayer* root = CRootLayer::PeekInstance())
        root->scheduleOnce([](float) { CFrameLayer::DeleteFrame("CWndFiveBattleMiniMatching"); }, 0,
                           "CWndFiveBattleMiniMatching::Close");
}

// ---- Installed by the floor list.
void InstallWndFiveBattle() {
    // The windows above are opened and deleted by class name, so the names in those strings must
    // stay the same as the classes installed here. The shared base is never opened itself and has
    // no entry.
    INSTALL_FRAME_WINDOW(CWndFiveBattleWindow, CWndFiveBattleWindow::kFrameId);
    INSTALL_FRAME_WINDOW(CWndFiveBattleMatching, CWndFiveBattleMatching::kFrameId);
    INSTALL_FRAME_WINDOW(CWndFiveBattleMiniMatching, CWndFiveBattleMiniMatching::kFrameId);
}
