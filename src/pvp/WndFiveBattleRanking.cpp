/*
 * Shows the five-battle rankings and the rewards for them. The ranking frame holds the chosen race
 * and period and sends a request whenever either changes; its page reads the answer, shows the
 * player's own entry from g_FiveBattleMatchMgr and lists the received rows. Page and rows use the
 * same control ids, so ShowEntry draws both. The page takes race and period from the frame when
 * the answer arrives, so the frame must store them before it sends. The reward window works
 * without a request and lists the table's tiers for the chosen period.
 */
#include "pvp/WndFiveBattleRanking.h"

#include <vector>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/TabControl.h"
#include "core/Ar.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "features/PropFiveBattleMatch.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemwindows/WindowControls.h"
#include "pvp/ArenaWindowParts.h"
#include "pvp/FiveBattleMatchMgr.h"
#include "pvp/NetMsgFiveBattleMatch.h"
#include "shell/SystemNotice.h"
#include "ui/ColorDefs.h"
#include "ui/Event.h"
#include "world/User2D.h"

namespace {
// The id serves twice, to find the tab control and to tell it which button to check. A window
// without that control is left alone.
void CheckTab(CFrameLayer* window, int id) {
    if (auto* tab = window->Control<CTabControl>(id)) tab->CheckBtnState(id);
}

// Empties the list and prepares it for new rows. Returns null if the window has no such list;
// otherwise the caller adds its rows and then calls UpdateList once.
CListControl* FreshList(CFrameLayer* window, int id) {
    auto* list = window->Control<CListControl>(id);
    if (!list) return nullptr;
    list->SetHeightInterval(3);
    list->ClearList();
    list->MakeScroll();
    return list;
}
} // namespace

// ---- the ranking frame ------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndFiveBattleRanking, CFrameLayer)

CWndFiveBattleRanking::~CWndFiveBattleRanking() {
    if (m_pInstance == this) ClearInstance();
}

plat::scene::Node* CWndFiveBattleRanking::MakeCustomControl(CPropWndCtrl* record) {
    // The corner must be stored before Initialize creates the page there. Null is returned because
    // the record marks a place and needs no control.
    if (record && record->m_nId == kInfoPlace) m_ptInfo = itemwnd::Corner(this, record);
    return nullptr;
}

bool CWndFiveBattleRanking::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // The checked tabs must agree with the initial m_nRace and m_bMonthly, since the request below
    // is sent with those values and the tabs are not derived from them.
    CheckTab(this, kAll);
    CheckTab(this, kWeekly);
    // The page is created before the request goes out, because it is the page that takes the
    // answer in. An existing one is kept.
    if (!CWndFiveBattleRankingInfo::GetInstance()) CreateSubFrame("CWndFiveBattleRankingInfo", this, m_ptInfo, true);
    CNetMsgFiveBattleMatch::GetInstance()->SendFiveBattleMatchRankInfo(m_nRace, m_bMonthly);
    return built;
}

bool CWndFiveBattleRanking::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndFiveBattleRanking> kTaps[] = {
        {kAll, &CWndFiveBattleRanking::OnButton_All},         {kSlayer, &CWndFiveBattleRanking::OnButton_Slayer},
        {kVampire, &CWndFiveBattleRanking::OnButton_Vampire}, {kWeekly, &CWndFiveBattleRanking::OnButton_Weekly},
        {kMonthly, &CWndFiveBattleRanking::OnButton_Monthly},
    };
    if (!event) return false;
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndFiveBattleRanking::OnButton_All() {
    // Race 0 stands for all races. The race buttons keep the period and the period buttons keep
    // the race, so going from race 1 weekly to monthly asks for race 1 monthly.
    SelectRanking(0, m_bMonthly);
}

void CWndFiveBattleRanking::OnButton_Slayer() {
    SelectRanking(1, m_bMonthly);
}

void CWndFiveBattleRanking::OnButton_Vampire() {
    SelectRanking(2, m_bMonthly);
}

void CWndFiveBattleRanking::OnButton_Weekly() {
    SelectRanking(m_nRace, false);
}

void CWndFiveBattleRanking::OnButton_Monthly() {
    SelectRanking(m_nRace, true);
}

void CWndFiveBattleRanking::SelectRanking(int race, bool monthly) {
    // A second press on the current tab sends nothing, which spares the server a request and keeps
    // the list on screen.
    if (race == m_nRace && monthly == m_bMonthly) return;
    m_nRace = race;
    m_bMonthly = monthly;
    CNetMsgFiveBattleMatch::GetInstance()->SendFiveBattleMatchRankInfo(m_nRace, m_bMonthly);
}

// ---- the ranking page -------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndFiveBattleRankingInfo, CFrameLayer)

CWndFiveBattleRankingInfo::~CWndFiveBattleRankingInfo() {
    if (m_pInstance == this) ClearInstance();
}

bool CWndFiveBattleRankingInfo::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    SetVisibleInfo(false);
    // SetVisibleInfo(false) has just shown this text, so it is hidden again afterwards. The page
    // thus starts blank and does not call the player unranked before an answer has come; the order
    // of the two calls matters.
    ShowControl(kNotRanked, false);
    return built;
}

// Shows either the entry or the not-ranked text, never both. Passing true turns on all the place
// and class marks at once, so ShowEntry has to follow to leave only the fitting ones.
void CWndFiveBattleRankingInfo::SetVisibleInfo(bool visible) {
    using Row = CWndFiveBattleRankingList;
    const int ids[] = {Row::kFirst, Row::kSecond, Row::kThird,  Row::kLevel,  Row::kName,   Row::kPoint,  Row::kRank,
                       kOwnShown,   Row::kClass1, Row::kClass2, Row::kClass3, Row::kClass6, Row::kClass7, Row::kClass8};
    for (int id : ids) ShowControl(id, visible);
    ShowControl(kNotRanked, !visible);
}

void CWndFiveBattleRankingInfo::InitInfo(CAr& ar) {
    CListControl* list = FreshList(this, kList);
    const CWndFiveBattleRanking* frame = CWndFiveBattleRanking::GetInstance();
    const int race = frame ? frame->GetCurRace() : 0;
    const bool monthly = frame && frame->GetweekOrMonRank();
    FiveBattleRankInfo own;
    // The player's entry comes from the manager and not from this message, so it is shown even if
    // the rows below turn out to be unreadable.
    InitInfo(&own, monthly, race);

    // The count is a single byte, at most 255. It is checked against the least size of a row
    // before the vector is made, so a count the message cannot hold allocates and reads nothing.
    const unsigned count = ar.GetByte();
    if (!ar.CountFits(count, FiveBattleRankInfo::kLeastBytes, "five-battle", "ranking rows", true)) return;
    std::vector<FiveBattleRankInfo> rows(count);
    // All rows are read before the first is shown. If the message ends early, none is listed, and
    // since FreshList has already emptied the list, no old ranking remains under the new tab.
    for (FiveBattleRankInfo& row : rows) row.Init(ar);
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "five-battle: %u ranking rows cut short: none listed", count);
        return;
    }
    // Tested only here, so the message is read to its end even in a window without the list.
    if (!list) return;
    for (unsigned n = 0; n < count; ++n) {
        CWndFiveBattleRankingList* row = CWndFiveBattleRankingList::create();
        // Panel ids run from 1 in the order received. A row is filled only after the list has
        // accepted it; one that cannot be made is skipped and its id stays unused.
        if (row && list->AddPanelFrameEx(row, static_cast<int>(n + 1), false)) row->InitInfo(&rows[n], monthly);
    }
    list->UpdateList();
}

// Fills the caller's struct and shows it on the page. The struct is complete before the race is
// tested, so the caller gets the figures even when the entry is hidden.
void CWndFiveBattleRankingInfo::InitInfo(FiveBattleRankInfo* info, bool monthly, int race) {
    if (!info) return;
    CUser2D* player = CUser2D::GetActiveUser();
    const MyFiveBattleInfo& mine = g_FiveBattleMatchMgr.GetMyBattleInfo();
    if (player) {
        info->m_strName = player->GetName(true);
        info->m_nClass = player->GetClass();
        info->m_nLevel = player->GetLevel();
    }
    info->m_nMonthRank = mine.m_nMonthRank;
    info->m_nMonthPoint = mine.m_nMonthPoint;
    info->m_nWeekRank = mine.m_nWeekRank;
    info->m_nWeekPoint = mine.m_nWeekPoint;
    // The list of all races, 0, has a place for every player. A list of one race shows the entry
    // only to a player of that race: a player of race 2 looking at race 1 gets the not-ranked
    // text, as does anyone looking at a single race with no active user.
    if (race != 0 && (!player || race != player->GetRace())) {
        SetVisibleInfo(false);
        return;
    }
    SetVisibleInfo(true);
    CWndFiveBattleRankingList::ShowEntry(this, *info, monthly);
}

// ---- a ranking row ----------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndFiveBattleRankingList, CFrameLayer)

// The list builds the row and takes it over.
CWndFiveBattleRankingList* CWndFiveBattleRankingList::create() {
    return static_cast<CWndFiveBattleRankingList*>(CreateObject());
}

CWndFiveBattleRankingList::~CWndFiveBattleRankingList() {
    // A list holds many rows at once while the class keeps one instance pointer, so a row clears
    // it only if it is the one registered there.
    if (m_pInstance == this) ClearInstance();
}

void CWndFiveBattleRankingList::InitInfo(FiveBattleRankInfo* info, bool monthly) {
    if (info) ShowEntry(this, *info, monthly);
}

// Takes a plain CFrameLayer so that it can draw a list row and the page's own entry alike. Both
// must keep the control ids of CWndFiveBattleRankingList.
void CWndFiveBattleRankingList::ShowEntry(CFrameLayer* entry, const FiveBattleRankInfo& info, bool monthly) {
    const int rank = monthly ? info.m_nMonthRank : info.m_nWeekRank;
    const int points = monthly ? info.m_nMonthPoint : info.m_nWeekPoint;
    // Places 1 to 3 have a control of their own and the number appears from 4 on. Place 2 shows
    // kSecond alone, place 7 shows "7", and a rank of 0 shows no place at all.
    entry->ShowControl(kFirst, rank == 1);
    entry->ShowControl(kSecond, rank == 2);
    entry->ShowControl(kThird, rank == 3);
    entry->ShowControl(kRank, rank > 3);
    if (rank > 3) entry->SetControlText<CLabelControl>(kRank, LocalText("%d", rank));
    entry->SetControlText<CLabelControl>(kLevel, LocalText("LV.%d", info.m_nLevel));
    entry->SetControlText<CLabelControl>(kName, info.m_strName);
    entry->SetControlText<CLabelControl>(kPoint, LocalText("%d", points));
    const struct {
        int id, cls;
    } marks[] = {{kClass1, 1}, {kClass2, 2}, {kClass3, 3}, {kClass6, 6}, {kClass7, 7}, {kClass8, 8}};
    // Every mark is set on each call, which clears those SetVisibleInfo turned on. A class other
    // than the six listed leaves all of them hidden.
    for (const auto& mark : marks) entry->ShowControl(mark.id, mark.cls == info.m_nClass);
}

// ---- the ranking rewards ----------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndFiveBattleRankingReward, CFrameLayer)

CWndFiveBattleRankingReward::~CWndFiveBattleRankingReward() {
    if (m_pInstance == this) ClearInstance();
}

bool CWndFiveBattleRankingReward::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    CheckTab(this, kWeeklyTab);
    // InitInfo returns at once when the selected and shown kinds are equal, so m_nShownKind has to
    // start with a value different from m_nSelectedKind for this first call to fill the window.
    InitInfo();
    return built;
}

bool CWndFiveBattleRankingReward::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndFiveBattleRankingReward> kTaps[] = {
        {kWeeklyTab, &CWndFiveBattleRankingReward::OnButton_WeeklyTab},
        {kMonthlyTab, &CWndFiveBattleRankingReward::OnButton_MonthlyTab},
        {kReceive, &CWndFiveBattleRankingReward::OnButton_Receive},
    };
    if (!event) return false;
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndFiveBattleRankingReward::OnButton_WeeklyTab() {
    m_nSelectedKind = kWeekly;
    InitInfo();
}

void CWndFiveBattleRankingReward::OnButton_MonthlyTab() {
    m_nSelectedKind = kMonthly;
    InitInfo();
}

void CWndFiveBattleRankingReward::OnButton_Receive() {
    const MyFiveBattleInfo& mine = g_FiveBattleMatchMgr.GetMyBattleInfo();
    // No request claims a five-battle ranking reward: the press only disables the button.
    EnableControl(kReceive, false);
    if ((m_nShownKind == kWeekly ? mine.m_nWeekReward : mine.m_nMonthReward) != 1)
        ShowSystemNotice(LocalText("보상을 받을 수 없습니다."), plat::core::Color3B(255, 255, 128), 6,
                         plat::core::Color3B(0, 0, 0), true, 2.0f, false);
}

void CWndFiveBattleRankingReward::InitInfo() {
    // Pressing the open tab again does not rebuild the list. The shown kind is stored before
    // anything is drawn, and the rest of the method reads only that one.
    if (m_nSelectedKind == m_nShownKind) return;
    m_nShownKind = m_nSelectedKind;
    const MyFiveBattleInfo& mine = g_FiveBattleMatchMgr.GetMyBattleInfo();
    const bool weekly = m_nShownKind == kWeekly;
    SetControlText<CLabelControl>(kTitle, LocalText(weekly ? "주간 랭킹 보상" : "월간 랭킹 보상"));
    // A reward state of exactly 1 enables the button; any other value disables it.
    EnableControl(kReceive, (weekly ? mine.m_nWeekReward : mine.m_nMonthReward) == 1);
    CListControl* list = FreshList(this, kList);
    CPropFiveBattleMatch* table = CPropFiveBattleMatch::GetInstance();
    // The list has been emptied by now, so a missing table leaves the title and an empty list, not
    // the tiers of the other period.
    if (!list || !table) return;
    for (const PropFiveBattleMatchReward* reward : table->GetRewardInfo()) {
        // The table's period is compared with the window's own constants directly, so kWeekly and
        // kMonthly must keep the values the table uses.
        if (!reward || reward->period != m_nShownKind) continue;
        CWndFiveBattleRankingRewardPanel* row = CWndFiveBattleRankingRewardPanel::create();
        if (!row) continue;
        // The tier's table id becomes the panel id. As in the ranking, the row is filled only if
        // the list has taken it.
        if (CPanelControl* panel = list->AddPanelFrameEx(row, reward->id, false)) row->InitInfo(reward, panel);
    }
    list->UpdateList();
}

// ---- a reward tier ----------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndFiveBattleRankingRewardPanel, CFrameLayer)

// The list builds the row and takes it over.
CWndFiveBattleRankingRewardPanel* CWndFiveBattleRankingRewardPanel::create() {
    return static_cast<CWndFiveBattleRankingRewardPanel*>(CreateObject());
}

CWndFiveBattleRankingRewardPanel::~CWndFiveBattleRankingRewardPanel() {
    if (m_pInstance == this) ClearInstance();
}

std::string CWndFiveBattleRankingRewardPanel::BoundText(const PropFiveBattleMatchReward& reward) {
    // A tier of kind 1 is bounded by a place, any other by a share of the ranking: rank 3 gives
    // "3위" and a percent of 12.5 gives "12.50%". The casts make the arguments match the format,
    // which the compiler may not check.
    if (reward.rewardKind == 1) return LocalText("%d위", static_cast<int>(reward.rank));
    return StringFormat("%.2f%%", static_cast<double>(reward.percent));
}

void CWndFiveBattleRankingRewardPanel::InitInfo(const PropFiveBattleMatchReward* reward, CPanelControl*) {
    if (!reward) return;
    // The icon number forms the file name, so icon 3 loads battle/icon/3.png from the gui folder.
    arena::TakePicture(this, kIcon, MakePathWithDir(PrefixPath::gui, StringFormat("battle/icon/%d.png", reward->icon)));
    SetControlText<CLabelControl>(kBound, BoundText(*reward));
    CItem item(static_cast<int>(reward->itemIndex));
    // The count is set before the slot and the name label use the item, so that both work from the
    // finished item.
    item.SetItemNum(static_cast<int>(reward->itemCount));
    if (auto* slot = Control<CItemControl>(kItem)) slot->SetItem(&item, true, true, false, false, false);
    if (CLabelControl* name = Control<CLabelControl>(kItemName)) {
        name->SetString(item.GetName(true));
        // The name takes the colour of the item's grade. An item without a property record keeps
        // the label's own colour.
        if (const PropItem* prop = item.GetProp()) name->SetColor(CColorDefs::GetTextColor(prop->grade));
    }
    ShowControl(kHidden, false);
}

// ---- Installed by the floor list.
void InstallWndFiveBattleRanking() {
    // The two row classes are installed as well, although the lists build them through create()
    // and not by name.
    INSTALL_FRAME_WINDOW(CWndFiveBattleRanking, CWndFiveBattleRanking::kFrameId);
    INSTALL_FRAME_WINDOW(CWndFiveBattleRankingInfo, CWndFiveBattleRankingInfo::kFrameId);
    INSTALL_FRAME_WINDOW(CWndFiveBattleRankingList, CWndFiveBattleRankingList::kFrameId);
    INSTALL_FRAME_WINDOW(CWndFiveBattleRankingReward, CWndFiveBattleRankingReward::kFrameId);
    INSTALL_FRAME_WINDOW(CWndFiveBattleRankingRewardPanel, CWndFiveBattleRankingRewardPanel::kFrameId);
}
