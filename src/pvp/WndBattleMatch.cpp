/*
 * Holds three windows: the arena lobby, the PvP menu that opens it, and the menu that picks a
 * ranking by race. Each hides the zone in its constructor and shows it again in its destructor,
 * and each routes its buttons through a static table of control ids and methods. The lobby
 * requests its figures on opening and keeps their labels hidden until InitWindow finds the
 * player's record. Entering goes from OnButton_Enter through a yes/no question to OnStart, which
 * sends the start request and then closes both the lobby and the PvP menu.
 */
#include "pvp/WndBattleMatch.h"

#include <algorithm>

#include "controls/LabelControl.h"
#include "core/PrefixPath.h"
#include "core/StringUtil.h"
#include "data/ContentsOpenMgr.h"
#include "data/LocalText.h"
#include "data/Project.h"
#include "itemwindows/WindowControls.h"
#include "maps/GameNoticeMng.h"
#include "platform/spine/skeleton_animation.h"
#include "pvp/ArenaWindowParts.h"
#include "pvp/BattleMatchMgr.h"
#include "pvp/NetMsgBattleMatch.h"
#include "shell/SystemNotice.h"
#include "social/WndRanking.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"

namespace {

void HideZone(bool hide) {
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->SetZoneVisible(!hide);
}

// The menu asks with tell false while it is being built and with true on a tap. A missing manager
// counts as closed.
bool ArenaOpen(bool tell) {
    CContentsOpenMgr* contents = CContentsOpenMgr::GetInstance();
    return contents && contents->IsOpen(CBattleMatchMgr::kArenaContent, tell);
}

} // namespace

// ---- the lobby --------------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndBattleMatch, CFrameLayer)

CWndBattleMatch::CWndBattleMatch() {
    HideZone(true);
}

CWndBattleMatch::~CWndBattleMatch() {
    // The question's callback holds a pointer to this lobby, so a box left open would call into a
    // deleted window. The key makes sure that only the lobby's own question is removed, not some
    // other alert.
    if (CWndAlert* box = CWndAlert::GetInstance(); box && box->IsSameKey(kMoveQuestionKey)) box->Delete();
    HideZone(false);
    // Clears the shared instance only if it is this window, so another lobby registered meanwhile
    // keeps its place.
    if (m_pInstance == this) ClearInstance();
    // Closing the lobby marks both notices as checked, whether or not a reward was claimed.
    if (CGameNoticeMng* notices = CGameNoticeMng::PeekInstance()) {
        notices->SetGameNoticeType(CBattleMatchMgr::kWeekRewardNotice, GAME_NOTICE_CHECKED);
        notices->SetGameNoticeType(CBattleMatchMgr::kArenaNotice, GAME_NOTICE_CHECKED);
    }
}

plat::scene::Node* CWndBattleMatch::MakeCustomControl(CPropWndCtrl* record) {
    // Only the corner of the figure's record is kept and no control is made for it; InitCharImg
    // later puts the player's figure at that point.
    if (record && record->m_nId == kFigure) m_ptChar = itemwnd::Corner(this, record);
    return nullptr;
}

bool CWndBattleMatch::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    CNetMsgBattleMatch::GetInstance()->SendBattleMatchWindowInfo();
    // No figures are at hand yet, so the labels stay hidden and the claim button stays off until
    // InitWindow fills them.
    for (int id : {kTierName, kName, kRank, kScore, kWinLose, kTimes, kEntries}) ShowControl(id, false);
    EnableControl(kClaim, false);
    InitCharImg();
    const CUser2D* player = CUser2D::GetActiveUser();
    // Without an active player, or below the minimum level, the enter button stays disabled.
    EnableControl(kEnter, player && player->GetLevel() >= g_BattleMatchMgr.GetMinLevel());
    return built;
}

// Can be called repeatedly, as each call rewrites the labels from the current record. Without a
// record it changes nothing, so a fresh lobby keeps its labels hidden.
void CWndBattleMatch::InitWindow() {
    const BattleUserInfo* info = g_BattleMatchMgr.GetMyBattleMatchInfo();
    if (!info) return;
    for (int id : {kTierName, kName, kRank, kScore, kWinLose, kTimes, kEntries}) ShowControl(id, true);
    SetControlText<CLabelControl>(kName, arena::LevelAndName(*info));
    SetControlText<CLabelControl>(kRank, LocalText("%d위", info->m_nRank));
    SetControlText<CLabelControl>(kScore, LocalText("%d", info->m_nScore));
    SetControlText<CLabelControl>(kWinLose, LocalText("%d승 %d패", info->m_nWin, info->m_nLose));
    SetControlText<CLabelControl>(kTimes, LocalText("%d회", info->m_nCount));
    const int limit = g_BattleMatchMgr.GetDailyCount();
    // Entries left come first, then the daily limit: 3 left of 5 reads "3/5".
    SetControlText<CLabelControl>(kEntries, LocalText("%d/%d", g_BattleMatchMgr.GetRemainCount(), limit));
    arena::TakeClassIcon(this, kClassIcon, info->m_nClass, info->m_nClassType);
    EnableControl(kClaim, info->m_bWeekReward);

    int icon = 0;
    std::string tier;
    // Fills icon and tier from rank and score. The icon number then names the picture, so 3 loads
    // "battle/icon/3.png".
    g_BattleMatchMgr.GetRankInfo(info->m_nRank, info->m_nScore, icon, tier);
    SetControlText<CLabelControl>(kTierName, tier);
    arena::TakePicture(this, kTierIcon,
                       prj.MakeReplacePathWithDir(PrefixPath::gui, StringFormat("battle/icon/%d.png", icon), "icon"));

    // At 4999 points the line with the points missing to the next tier is still shown; from 5000
    // on all three of its controls are hidden.
    const bool below = info->m_nScore <= 4999;
    for (int id : {kNextLeft, kNextScore, kNextRight}) ShowControl(id, below);
    if (below) SetControlText<CLabelControl>(kNextScore, IntToStr(g_BattleMatchMgr.GetNextRemainScore(info->m_nScore)));
}

void CWndBattleMatch::InitCharImg() {
    plat::spine::SkeletonAnimation* figure = arena::MakePlayerFigure("arena lobby");
    if (!figure) return;
    figure->setPosition(m_ptChar);
    addChild(figure, 0);
}

bool CWndBattleMatch::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndBattleMatch> kTaps[] = {
        {kEnter, &CWndBattleMatch::OnButton_Enter},
        {kRanking, &CWndBattleMatch::OnButton_Ranking},
        {kRewardTable, &CWndBattleMatch::OnButton_RewardTable},
        {kClaim, &CWndBattleMatch::OnButton_Claim},
    };
    if (!event) return false;
    DispatchTap(this, event, kTaps);
    // Any event that is not null is reported as handled, even when its id matches no row of the
    // table.
    return true;
}

void CWndBattleMatch::OnButton_Enter() {
    const CUser2D* player = CUser2D::GetActiveUser();
    // A player in a party is turned away here, before the move question is asked.
    if (player && player->GetPartyId() != 0) {
        ShowSystemNotice(LocalText("파티 중이라 입장할 수 없습니다."), plat::core::Color3B(255, 255, 128), 6,
                         plat::core::Color3B(0, 0, 0), true, 1.5f, false);
        return;
    }
    CEvent go(0, nullptr, 0);
    CUserAddInfo::GetInstance()->MoveToZone([this](CEvent* answer) { OnStart(answer); }, &go);
    // The box is tagged as the move question only while the event's value is still 0 after the
    // call. The destructor and OnStart use this key to tell it from other alerts.
    if (CWndAlert* box = CWndAlert::GetInstance(); box && !go.GetEventValue()) box->SetKey(kMoveQuestionKey);
}

void CWndBattleMatch::OnButton_Ranking() {
    CNetMsgBattleMatch::GetInstance()->SendBattleRank(0);
}

void CWndBattleMatch::OnButton_RewardTable() {
    CreateSubFrame("CWndBattleRankingReward", this, true);
}

void CWndBattleMatch::OnButton_Claim() {
    CNetMsgBattleMatch::GetInstance()->SendBattleMatchWeekReward();
    // Switched off at once so that a second tap cannot send the claim twice; the next InitWindow
    // sets the button from the record again.
    EnableControl(kClaim, false);
}

void CWndBattleMatch::OnStart(CEvent* event) {
    // Any answer but yes leaves the lobby open and sends nothing.
    if (!event || event->GetEventValue() != CWndAlert::ANSWER_YES) return;
    // The question answered is done with; the lobby's closing must not take the box being pressed.
    if (CWndAlert* box = CWndAlert::GetInstance(); box && box->IsSameKey(kMoveQuestionKey)) box->SetKey("");
    CNetMsgBattleMatch::GetInstance()->SendBattleMatchStart();
    // The closing waits for the scheduler, so the lobby is not deleted while its own callback is
    // still running. The lobby goes first, then the PvP menu.
    scheduleOnce(
        [this](float) {
            OnTouchClose(nullptr);
            CFrameLayer::DeleteFrame("CWndMainPvpWindow");
        },
        0, "CWndBattleMatch::Close");
}

// ---- the PvP menu -----------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndMainPvpWindow, CFrameLayer)

CWndMainPvpWindow::CWndMainPvpWindow() {
    HideZone(true);
}

CWndMainPvpWindow::~CWndMainPvpWindow() {
    if (m_pInstance == this) ClearInstance();
    HideZone(false);
}

bool CWndMainPvpWindow::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    EnableControl(kOff1, false);
    EnableControl(kOff2, false);
    // Only the picture changes to the disabled one. The button still takes taps, and
    // OnButton_Arena checks again with tell set.
    if (!ArenaOpen(false))
        if (auto* arenaButton = Control<CButtonControl>(kArena)) arenaButton->ChangeNormalIamgeToDisabled();
    return built;
}

bool CWndMainPvpWindow::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndMainPvpWindow> kTaps[] = {
        {kArena, &CWndMainPvpWindow::OnButton_Arena},
        {kFiveBattle, &CWndMainPvpWindow::OnButton_FiveBattle},
    };
    if (!event) return false;
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndMainPvpWindow::OnButton_Arena() {
    if (ArenaOpen(true)) CreateSubFrame("CWndBattleMatch", this, true);
}

// Depends on the same content check as the arena; there is no separate one for this mode.
void CWndMainPvpWindow::OnButton_FiveBattle() {
    if (ArenaOpen(true)) CreateSubFrame("CWndFiveBattleWindow", this, true);
}

// ---- the ranking menu -------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndMainRankingSelect, CFrameLayer)

CWndMainRankingSelect::CWndMainRankingSelect() {
    HideZone(true);
}

CWndMainRankingSelect::~CWndMainRankingSelect() {
    if (m_pInstance == this) ClearInstance();
    HideZone(false);
}

bool CWndMainRankingSelect::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndMainRankingSelect> kTaps[] = {
        {kAll, &CWndMainRankingSelect::OnButton_All},
        {kRace1, &CWndMainRankingSelect::OnButton_Race1},
        {kRace2, &CWndMainRankingSelect::OnButton_Race2},
    };
    if (!event) return false;
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndMainRankingSelect::OnButton_All() {
    OpenRanking(0);
}

void CWndMainRankingSelect::OnButton_Race1() {
    OpenRanking(1);
}

void CWndMainRankingSelect::OnButton_Race2() {
    OpenRanking(2);
}

// Race 0 is open to everyone, even without an active player. Races 1 and 2 open only for a player
// of that race: one of race 2 who taps the first race gets the alert and no ranking window.
void CWndMainRankingSelect::OpenRanking(int race) {
    const CUser2D* player = CUser2D::GetActiveUser();
    if (race != 0 && (!player || player->GetRace() != race)) {
        CWndAlert::OpenWindow(LocalText("상대 종족 정보는 볼 수 없습니다."), 1, nullptr);
        return;
    }
    // If the frame does not open or is of another type, the cast gives null and no ranking is
    // requested.
    if (auto* ranking = dynamic_cast<CWndRanking*>(OPEN_UIFRAME("CWndRanking", 0, true, true)))
        ranking->SetRankingInfo(race);
}

// ---- Installed by the floor list.
void InstallWndBattleMatch() {
    INSTALL_FRAME_WINDOW(CWndBattleMatch, CWndBattleMatch::kFrameId);
    INSTALL_FRAME_WINDOW(CWndMainPvpWindow, CWndMainPvpWindow::kFrameId);
    INSTALL_FRAME_WINDOW(CWndMainRankingSelect, CWndMainRankingSelect::kFrameId);
}
