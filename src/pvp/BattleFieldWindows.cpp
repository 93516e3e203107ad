/*
 * Shows the outcome of a battle and the countdown before one. The result window sorts the received
 * rows by side, hands them to its two tabs and lets one button switch between them; the list tab
 * in turn passes the player's rank within the side to the player's page. The tabs are reached
 * through their shared instances, so they must exist before SetInfo for the data to show. The
 * entry popup stands apart: a scheduled update compares a timer with the second on display and
 * closes the popup at zero.
 */
#include "pvp/BattleFieldWindows.h"

#include <algorithm>
#include <new>
#include <string>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "features/PropBattleField.h"
#include "platform/scene/actions.h"
#include "platform/scene/sprite.h"
#include "pvp/NetMsgBattleField.h"
#include "shell/Resolution.h"
#include "ui/ButtonControl.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "world/User2D.h"

FRAME_INSTANCE_IMPLEMENT(CWndBattleFieldResult, CFrameLayer)
int CWndBattleFieldResult::GetFrameId() const {
    return 1089;
}

FRAME_INSTANCE_IMPLEMENT(CTabBattleFieldResultInfo, CFrameLayer)
int CTabBattleFieldResultInfo::GetFrameId() const {
    return 1059;
}

FRAME_INSTANCE_IMPLEMENT(CTabBattleFieldResultUser, CFrameLayer)
int CTabBattleFieldResultUser::GetFrameId() const {
    return 1087;
}

FRAME_INSTANCE_IMPLEMENT(CWndBattleFieldGameJoinPopUp, CFrameLayer)
int CWndBattleFieldGameJoinPopUp::GetFrameId() const {
    return 1132;
}

// ---- The window -------------------------------------------------------------------------------------

CWndBattleFieldResult::~CWndBattleFieldResult() {
    ClearInstance();
}

plat::scene::Node* CWndBattleFieldResult::MakeCustomControl(CPropWndCtrl* record) {
    // Only notes where the layout puts the tab place. Initialize reads the position after the base
    // Initialize, so it has to be known by then.
    if (record && record->m_nId == kTabPlace) m_tabPos = GetControlPos(record);
    return nullptr;
}

bool CWndBattleFieldResult::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    if (plat::scene::Node* hidden = GetControlAt(kBtnHidden)) hidden->setVisible(false);
    if (plat::scene::Node* button = GetControlAt(kBtnSwitch)) button->setVisible(true);
    m_pListTab = CFrameLayer::CreateSubFrame("CTabBattleFieldResultInfo", this, true);
    m_pUserTab = CFrameLayer::CreateSubFrame("CTabBattleFieldResultUser", this, true);
    for (CFrameLayer* tab : {m_pListTab, m_pUserTab})
        if (tab) tab->setPosition(m_tabPos);
    // The player's page first.
    if (m_pListTab) m_pListTab->setVisible(false);
    // Must agree with the visibility set here, since the switch button only flips this flag and
    // derives both tabs from it.
    m_bListShown = false;
    return true;
}

void CWndBattleFieldResult::OnButtonClick(plat::core::Ref* sender, int id) {
    if (id != kBtnSwitch) return CFrameLayer::OnButtonClick(sender, id);
    // Flipped first, so the caption names the page the next press brings: with the list showing it
    // offers the player's own page, and the other way round.
    m_bListShown = !m_bListShown;
    if (auto* button = Control<CButtonControl>(kBtnSwitch))
        if (CLabel* caption = button->GetLabel()) caption->setString(LocalText(m_bListShown ? "나의정보" : "상세정보"));
    if (m_pListTab) m_pListTab->setVisible(m_bListShown);
    if (m_pUserTab) m_pUserTab->setVisible(!m_bListShown);
}

void CWndBattleFieldResult::OnTouchClose(plat::core::Ref* sender) {
    // The leave message goes out before the base class closes the window.
    CNetMsgBattleField::GetInstance()->SendBattleFieldExit();
    CFrameLayer::OnTouchClose(sender);
}

void CWndBattleFieldResult::SetInfo(const std::vector<BattleFieldUser>& rows, int result, int reward1, int reward2) {
    m_vecRed.clear();
    m_vecBlue.clear();
    m_nResult = result;
    m_nReward1 = reward1;
    m_nReward2 = reward2;
    CUser2D* player = CUser2D::GetActiveUser();
    // Stays all zeros when there is no active player or no row carries the player's id; the page
    // then shows zeros for the battle values.
    BattleFieldUser own;
    for (const BattleFieldUser& row : rows) {
        if (row.m_nSide == 2)
            m_vecBlue.push_back(row);
        else if (row.m_nSide == 1)
            m_vecRed.push_back(row);
        if (player && row.m_idUser == player->GetUserId()) own = row;
    }
    if (auto* list = CTabBattleFieldResultInfo::GetInstance()) {
        list->SetWinTeamSprite(result);
        // The list tab sorts these vectors in place, so GetRedList and GetBlueList return them
        // highest score first afterwards. Without the list tab they keep the order received.
        list->SetRedList(m_vecRed);
        list->SetBlueList(m_vecBlue);
    }
    if (auto* page = CTabBattleFieldResultUser::GetInstance()) {
        page->SetWinTeamSprite(result);
        page->SetInfo(own, reward1, reward2);
    }
}

// ---- The list tab -----------------------------------------------------------------------------------

CTabBattleFieldResultInfo::~CTabBattleFieldResultInfo() {
    // SetInfo and FillList find the tabs through the shared instance, so a tab that goes must take
    // itself out of it.
    ClearInstance();
}

void CTabBattleFieldResultInfo::SetWinTeamSprite(int winSide) {
    // All six go dark first, so a second call leaves nothing of an earlier result on show.
    for (int id : {1540, 1548, 1549, 1550, 1551, 1552}) ShowControl(id, false);
    // Indexed by the result: 0 a draw, 1 red, 2 blue. A winSide of 1 shows 1540 and 1551; a value
    // outside 0 to 2 shows none.
    const int shown[3][2] = {{1549, 1552}, {1540, 1551}, {1550, 1548}};
    if (winSide < 0 || winSide > 2) return;
    for (int id : shown[winSide]) ShowControl(id, true);
}

void CTabBattleFieldResultInfo::SortListForScore(std::vector<BattleFieldUser>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const BattleFieldUser& a, const BattleFieldUser& b) { return a.m_nScore > b.m_nScore; });
}

void CTabBattleFieldResultInfo::SetRedList(std::vector<BattleFieldUser>& list) {
    FillList(kRedList, list);
}

void CTabBattleFieldResultInfo::SetBlueList(std::vector<BattleFieldUser>& list) {
    FillList(kBlueList, list);
}

void CTabBattleFieldResultInfo::FillList(int listId, std::vector<BattleFieldUser>& list) {
    // Sorted before the control is looked up, so the caller's vector is in order even when the
    // list control is absent.
    SortListForScore(list);
    auto* control = Control<CListControl>(listId);
    if (!control) return;
    // Emptied first, so filling again replaces the rows instead of adding to them.
    control->ClearList();
    control->MakeScroll();
    CUser2D* player = CUser2D::GetActiveUser();
    // The rank is the place in the sorted list, not shared on a tie: scores 50, 50, 30 get 1, 2,
    // 3.
    int rank = 1;
    for (const BattleFieldUser& row : list) {
        CPanelControl* panel = CPanelControl::create();
        if (!panel) break;
        // Each cell is an x offset in the 350 wide row and its text. The third tally stands before
        // the second, the order the player's page uses too.
        const std::pair<float, std::string> cells[] = {
            {10.0f, std::to_string(rank)},           {40.0f, row.m_strName},
            {170.0f, std::to_string(row.m_nTally1)}, {210.0f, std::to_string(row.m_nTally3)},
            {250.0f, std::to_string(row.m_nTally2)}, {300.0f, std::to_string(row.m_nScore)}};
        for (const auto& [x, text] : cells)
            if (CLabel* label = CFactoryControl::MakeLabel(text, {x, 5.0f}, 5, 0.0f, {0, 0}, false, false))
                panel->AddItem(label);
        panel->MakePanel(control, rank, plat::core::Size(350, 30), plat::core::Vec2(0, 0));
        control->Push_Back(panel);
        // The player is in one side's list, so the rank found here is the one within that side;
        // the page shows it apart from the weekly rank.
        if (player && row.m_idUser == player->GetUserId()) {
            m_nUserRank = rank;
            if (auto* page = CTabBattleFieldResultUser::GetInstance()) page->SetUserRank(rank);
        }
        ++rank;
    }
    control->UpdateList();
}

// ---- The player's page ------------------------------------------------------------------------------

CTabBattleFieldResultUser::~CTabBattleFieldResultUser() {
    ClearInstance();
}

bool CTabBattleFieldResultUser::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    m_vecAniNode.clear();
    m_vecAniPos.clear();
    // The two vectors run in parallel. A control the layout lacks is skipped in both, so an index
    // always means the same control, and the places are taken before SetAction moves anything.
    for (int id : kAnimated)
        if (plat::scene::Node* node = GetNodeAt(static_cast<unsigned>(id))) {
            m_vecAniNode.push_back(node);
            m_vecAniPos.push_back(node->getPosition());
            node->setVisible(false);
        }
    CNetMsgBattleField::GetInstance()->SendBattleFieldMyRanking(0);
    return true;
}

void CTabBattleFieldResultUser::SetAction() {
    const float from = static_cast<float>(g_hudResolution.GetRight()) + kFlyInOffset;
    for (size_t i = 0; i < m_vecAniNode.size(); ++i) {
        plat::scene::Node* node = m_vecAniNode[i];
        // The saved place, not the current one: a call during a flight still brings the control to
        // its layout position.
        const plat::core::Vec2 home = m_vecAniPos[i];
        // Ends a move still running, which would otherwise pull on the node together with the new
        // one.
        node->stopAllActions();
        node->setVisible(true);
        // Only x changes, so the controls slide in level. With the right edge at 1280 they start
        // at x 3280.
        node->setPosition(from, home.y);
        node->runAction(plat::scene::MoveTo::create(kFlyInSeconds, home));
    }
}

void CTabBattleFieldResultUser::SetNumber(int id, int value) {
    if (auto* label = Control<CLabelControl>(id)) label->SetString(std::to_string(value));
}

void CTabBattleFieldResultUser::SetWinTeamSprite(int winSide) {
    // Hidden before the player check, so without an active player no outcome shows at all.
    for (int id : {kWin, kLoss, kDraw}) ShowControl(id, false);
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    const CPropBattleField* table = CPropBattleField::GetInstance();
    const PropBattleField* field = table ? table->GetPropSmallBattleField() : nullptr;
    // Stands in when the table or its row is absent, so the amount comes from a default record. It
    // is a named local because the reference below must stay valid to the end of the method.
    const PropBattleField none;
    const PropBattleField& record = field ? *field : none;
    // The draw is tested before the team, so side 0 can never count as a win. Otherwise a player
    // of team 2 sees a loss for winSide 1 and a win for 2.
    if (winSide == 0) {
        ShowControl(kDraw, true);
        SetNumber(kAmount, record.drawReward);
    } else if (winSide == player->GetBattleFieldTeam()) {
        ShowControl(kWin, true);
        SetNumber(kAmount, record.winReward);
    } else {
        ShowControl(kLoss, true);
        SetNumber(kAmount, record.lossReward);
    }
}

void CTabBattleFieldResultUser::SetInfo(const BattleFieldUser& own, int first, int second) {
    CUser2D* player = CUser2D::GetActiveUser();
    // Returns before SetAction, so without an active player this call leaves the animated controls
    // as they were, hidden if they have not flown in yet.
    if (!player) return;
    m_nFirst = first;
    m_nSecond = second;
    // The new sprite only lends its frame. The portrait node itself stays, because it is one of
    // the controls collected for the fly-in.
    if (auto* portrait = Control<plat::scene::Sprite>(kPortrait))
        if (plat::scene::Sprite* made = CFactoryControl::MakeSprite(
                CScript::GetClassWithCirclePortraitBig(player->GetClass(), player->GetSex()), plat::core::Vec2(0, 0),
                plat::core::Vec2(0, 0)))
            portrait->setSpriteFrame(made->getSpriteFrame());
    if (auto* name = Control<CLabelControl>(kName)) name->SetString(player->GetName(false));
    if (auto* level = Control<CLabelControl>(kLevel)) level->SetString("Lv. " + std::to_string(player->GetLevel()));
    SetNumber(kWeekRank, own.m_nRank);
    SetNumber(kValue1, own.m_nTally1);
    SetNumber(kValue3, own.m_nTally3);
    SetNumber(kValue2, own.m_nTally2);
    SetNumber(kScore, own.m_nScore);
    SetNumber(kReward2, second);
    SetNumber(kReward1, first);
    // Last, so the controls come into view with their values already set.
    SetAction();
}

void CTabBattleFieldResultUser::SetUserRank(int rank) {
    SetNumber(kSideRank, rank);
}

void CTabBattleFieldResultUser::SetUsertotalRank(int rank) {
    // SetInfo writes the same label from the player's row, so the later of the two calls decides
    // what is shown.
    SetNumber(kWeekRank, rank);
}

// ---- The entry countdown ----------------------------------------------------------------------------

namespace {
constexpr const char* kJoinUpdateKey = "CWndBattleFieldGameJoinPopUp::OnUpdate";
constexpr const char* kJoinCloseKey = "CWndBattleFieldGameJoinPopUp::Close";
} // namespace

CWndBattleFieldGameJoinPopUp::CWndBattleFieldGameJoinPopUp() : m_countDown(0, true) {
    // The update closes the popup when the count is 0, so SetJoinCountDown has to be called before
    // the first update runs.
    schedule([this](float dt) { OnUpdate(dt); }, kJoinUpdateKey);
}

CWndBattleFieldGameJoinPopUp::~CWndBattleFieldGameJoinPopUp() {
    unschedule(kJoinUpdateKey);
    unschedule(kJoinCloseKey);
    ClearInstance();
}

bool CWndBattleFieldGameJoinPopUp::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    // Left empty here: the text comes from SetJoinCountDown, or from the first update that sees
    // the second change.
    m_pLabel = CFactoryControl::MakeLabel("", {0, 0}, 6, 0.0f, getContentSize(), 1, 1, true, true);
    if (m_pLabel) addChild(m_pLabel);
    return true;
}

std::string CWndBattleFieldGameJoinPopUp::CountText(int seconds) {
    return LocalText(
        "%d초 후 전장에 입장이 됩니다. 준비해주시기 바랍니다.\n 전장으로 이동하는 경우 이용하시던 컨텐츠가 종료됩니다.",
        seconds);
}

void CWndBattleFieldGameJoinPopUp::SetJoinCountDown(int seconds) {
    // Kept next to the timer as the second on display, so OnUpdate can tell when the text is out
    // of date.
    m_nSeconds = seconds;
    m_countDown.Set(seconds, false);
    if (m_pLabel) m_pLabel->setString(CountText(seconds));
}

void CWndBattleFieldGameJoinPopUp::OnUpdate(float) {
    // The cast drops the fraction: 4.9 seconds left reads as 4, and 0.9 reads as 0, which closes
    // the popup.
    const int remaining = static_cast<int>(m_countDown.GetRemainingTime());
    // The text is rebuilt only when the whole second changes, not on every update.
    if (remaining != m_nSeconds) {
        m_nSeconds = remaining;
        if (m_pLabel) m_pLabel->setString(CountText(remaining));
    }
    if (m_nSeconds <= 0) CloseLater();
}

void CWndBattleFieldGameJoinPopUp::OnButtonClick(plat::core::Ref* sender, int id) {
    if (id == kBtnClose) return CloseLater();
    CFrameLayer::OnButtonClick(sender, id);
}

// Closed from a schedule of its own, never inside its running update or a press on it.
void CWndBattleFieldGameJoinPopUp::CloseLater() {
    // OnUpdate comes here on each update once the count is at 0, and the button may be pressed as
    // well; the flag lets only the first call schedule the close.
    if (m_bClosing) return;
    m_bClosing = true;
    scheduleOnce([this](float) { OnTouchClose(nullptr); }, 0, kJoinCloseKey);
}

// ---- Installed by the floor list.
void InstallBattleFieldWindows() {
    // The numbers repeat those GetFrameId returns and must stay equal to them. The two tabs are
    // registered without a number, and the result window asks for them by class name.
    INSTALL_FRAME_WINDOW(CWndBattleFieldResult, 1089);
    INSTALL_RTTI_CLASS(CTabBattleFieldResultInfo);
    INSTALL_RTTI_CLASS(CTabBattleFieldResultUser);
    INSTALL_FRAME_WINDOW(CWndBattleFieldGameJoinPopUp, 1132);
}
