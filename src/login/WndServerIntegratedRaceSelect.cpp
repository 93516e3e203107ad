/*
 * Lets the player sort out characters after servers were merged: first a race is chosen, then
 * characters are placed into free slots. The race window takes the merged list through SetInfo,
 * opens the read-only list popup for either race, and opens the alert whose OK hands the race to
 * the character select window. The placement popup takes its characters from that select window,
 * counts the ticked rows against the free slots and sends the ticked ids. Windows opened here are
 * found through GetInstance and filled by Make right after opening; rows are filled once the list
 * has taken them.
 */
#include "login/WndServerIntegratedRaceSelect.h"

#include <algorithm>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/RadioControl.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "edition/ConnectManager.h"
#include "features/PropTier.h"
#include "login/PlayerInfoWindow.h"
#include "login/WndCharacterSelect.h"
#include "net/NetAccount.h"
#include "net/NetGameRequests.h"
#include "platform/scene/sprite.h"
#include "ui/BaseControl.h"
#include "ui/CheckControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/RootLayer.h"

FRAME_INSTANCE_IMPLEMENT(CWndServerIntegratedRaceSelect, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndServerIntegratedRaceSelectAlert, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndServerIntegratedRaceSelectPopup, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndServerIntegratedRaceSelectPopup2, CFrameLayer)
RTTI_IMPLEMENT(CPanelServerIntegratedRaceSelectPopupList, CFrameLayer,
               &CPanelServerIntegratedRaceSelectPopupList::CreateObject, nullptr)
RTTI_IMPLEMENT(CPanelServerIntegratedRaceSelectPopupList2, CFrameLayer,
               &CPanelServerIntegratedRaceSelectPopupList2::CreateObject, nullptr)

namespace {

// Layout ids.
enum {
    // 1588
    RADIO_RACE1 = 1575,
    RADIO_RACE2 = 1576,
    BTN_LIST1 = 1054,
    BTN_LIST2 = 1055,
    COUNT_RACE1 = 1393,
    COUNT_RACE2 = 1407,
    BTN_BACK = 1043,
    // 1589
    LABEL_RACE = 1382,
    BTN_OK = 1484,
    BTN_CANCEL = 1078,
    // 1590 and 1592
    LIST_CHARACTERS = 1423,
    TAB_RACE1 = 1686,
    TAB_RACE2 = 1690,
    LABEL_COUNT_CAPTION = 1408,
    LABEL_COUNT = 1409,
    // 1043 serves as back, confirm and row info button alike: an id is unique within one layout
    // only, so each handler compares it with its own window's controls.
    BTN_CONFIRM = 1043,
    // 1593 and 1594
    ROW_PORTRAIT = 1518,
    ROW_NAME = 1371,
    ROW_INFO1 = 1043,
    ROW_INFO2 = 1054,
    ROW_CHECK = 1144,
    ROW_TIER_ICON = 1540,
};
constexpr int kWaiting = 2; // m_byIntegration of a character still to be placed

// Hands the list back emptied with its scroll made, so Make can fill it afresh on each tab change.
// Null when the window has no such control, which the callers test.
CListControl* ListOf(CFrameLayer* window) {
    auto* list = window->Control<CListControl>(LIST_CHARACTERS);
    if (list) {
        list->ClearList();
        list->MakeScroll();
    }
    return list;
}

// The part the two rows share: portrait, name, level and tier (the level and tier name labels' ids
// differ).
void FillRow(CFrameLayer* row, const CharacterListInfo& info, int levelId, int tierNameId) {
    // The class and sex choose the picture; an empty name leaves the layout's portrait in place.
    const std::string portrait = CScript::GetClassWithCirclePortrait(info.m_nClass, info.m_nSex);
    auto* image = row->Control<plat::scene::Sprite>(ROW_PORTRAIT);
    if (image && !portrait.empty())
        if (plat::scene::Sprite* sprite =
                CFactoryControl::MakeSprite(portrait, plat::core::Vec2(0, 0), plat::core::Vec2(0, 0))) {
            // The new sprite only lends its texture and rectangle. The layout's own sprite stays,
            // and with it its position and its place in the row.
            image->setTexture(sprite->getTexture());
            image->setTextureRect(sprite->getTextureRect());
        }
    row->SetControlText<CLabelControl>(ROW_NAME, info.m_strName);
    row->SetControlText<CLabelControl>(levelId, StringFormat("Lv.%d", info.m_nLevel));
    // Without a tier record the icon and the name stay as the layout made them.
    const CPropTier* tiers = CPropTier::GetInstance();
    // The tier is looked up by race, tier and grade together, the race being derived from the
    // class.
    const PropTier* tier =
        tiers ? tiers->GetPropTier(CScript::GetRace(info.m_nClass), info.m_byTier, info.m_byTierGrade) : nullptr;
    if (!tier) return;
    if (auto* icon = row->Control<plat::scene::Sprite>(ROW_TIER_ICON))
        if (plat::scene::Sprite* sprite =
                CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, "icon/tier/" + tier->icon + ".png"),
                                            plat::core::Vec2(0, 0), plat::core::Vec2(0, 0))) {
            icon->setTexture(sprite->getTexture());
            icon->setTextureRect(sprite->getTextureRect());
        }
    // The label id comes from the caller; the icon's id is the same in both row layouts.
    row->SetControlText<CLabelControl>(tierNameId, tier->title);
}

// The info button of a row: the select window's preview player of the character, in the player window.
void OpenPlayerInfo(const CharacterListInfo* info) {
    // Tolerates a row that was never filled and a slot without a preview player: both end here
    // with no window opened.
    CWndCharacterSelect* select = CWndCharacterSelect::GetInstance();
    CUser2D* player = select && info ? select->GetListUser(info->m_nSlot) : nullptr;
    if (!player) return;
    // The select window keeps the player.
    if (!GetPlayerInfoWindow().ShowKeptPlayer(OPEN_UIFRAME("CWndTargetPlayerInfo", 0, true, true), player))
        CLogText::LogMobile(plat::core::kInfo, "merged server: no player information window for \"%s\"",
                            info->m_strName.c_str());
}

// A row is built by the list it is added to, inside its panel and bound to the list's scroll; the list
// takes over the reference it is made with.
template <class Row> Row* CreateRow() {
    // Null when memory runs out, not an exception; the loops that add rows skip such a row.
    return new (std::nothrow) Row;
}

} // namespace

// ---- The race choice --------------------------------------------------------------------------------

void CWndServerIntegratedRaceSelect::SetInfo(std::vector<CharacterListInfo> list) {
    m_vMergeList = std::move(list);
    // Indexed by race number, so entry 0 stays unused. Characters of races 1, 1 and 2 give
    // counts[1] = 2 and counts[2] = 1; a class of another race is not counted.
    int counts[3] = {0, 0, 0};
    for (const CharacterListInfo& info : m_vMergeList) {
        const int race = CScript::GetRace(info.m_nClass);
        if (race == 1 || race == 2) ++counts[race];
    }
    SetControlText<CLabelControl>(COUNT_RACE1, LocalText("%d명", counts[1]));
    SetControlText<CLabelControl>(COUNT_RACE2, LocalText("%d명", counts[2]));
}

bool CWndServerIntegratedRaceSelect::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndServerIntegratedRaceSelect> kTaps[] = {
        {RADIO_RACE1, &CWndServerIntegratedRaceSelect::OnButton_Race1},
        {RADIO_RACE2, &CWndServerIntegratedRaceSelect::OnButton_Race2},
        {BTN_LIST1, &CWndServerIntegratedRaceSelect::OnButton_List1},
        {BTN_LIST2, &CWndServerIntegratedRaceSelect::OnButton_List2},
        {BTN_BACK, &CWndServerIntegratedRaceSelect::OnButton_Button1},
    };
    // A null event counts as handled and never reaches the dispatch.
    if (!event) return true;
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndServerIntegratedRaceSelect::OnButton_Race1() {
    OnRadio(1);
}

void CWndServerIntegratedRaceSelect::OnButton_Race2() {
    OnRadio(2);
}

void CWndServerIntegratedRaceSelect::OnButton_List1() {
    OnList(1);
}

void CWndServerIntegratedRaceSelect::OnButton_List2() {
    OnList(2);
}

// The choice is not final here: the alert keeps the race until its OK button passes it on.
void CWndServerIntegratedRaceSelect::OnRadio(int race) {
    OPEN_UIFRAME("CWndServerIntegratedRaceSelectAlert", 0, true, true);
    if (CWndServerIntegratedRaceSelectAlert* alert = CWndServerIntegratedRaceSelectAlert::GetInstance())
        alert->Make(race);
}

void CWndServerIntegratedRaceSelect::OnList(int race) {
    OPEN_UIFRAME("CWndServerIntegratedRaceSelectPopup", 0, true, true);
    // The popup gets the whole merged list and picks out the race itself.
    if (CWndServerIntegratedRaceSelectPopup* popup = CWndServerIntegratedRaceSelectPopup::GetInstance())
        popup->Make(race, m_vMergeList);
}

void CWndServerIntegratedRaceSelect::OnButton_Button1() {
    // Automatic login goes off before the return to the title, so that the title does not log
    // straight in again.
    CNetAccount::SetAutoLogin(false);
    if (CConnectManager* manager = CConnectManager::GetInstance()) manager->ConnectTo(CONNECTTO_TITLE);
}

void CWndServerIntegratedRaceSelectAlert::Make(int race) {
    // Kept for OnButton_Ok; the label only shows the name that belongs to it.
    m_nAlertRace = race;
    SetControlText<CLabelControl>(LABEL_RACE, CScript::GetRaceName(race));
}

bool CWndServerIntegratedRaceSelectAlert::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndServerIntegratedRaceSelectAlert> kTaps[] = {
        {BTN_OK, &CWndServerIntegratedRaceSelectAlert::OnButton_Ok},
        {BTN_CANCEL, &CWndServerIntegratedRaceSelectAlert::OnButton_Cancel},
    };
    if (!event) return true;
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndServerIntegratedRaceSelectAlert::OnButton_Ok() {
    CRootLayer* root = CRootLayer::GetInstance();
    // The race window goes first, then the select window learns the race. The alert is deleted
    // last because m_nAlertRace is read from it.
    root->DeleteFrame("CWndServerIntegratedRaceSelect");
    if (CWndCharacterSelect* select = CWndCharacterSelect::GetInstance())
        select->ServerIntergrationSelect(m_nAlertRace);
    root->DeleteFrame("CWndServerIntegratedRaceSelectAlert");
}

void CWndServerIntegratedRaceSelectAlert::OnButton_Cancel() {
    CRootLayer::GetInstance()->DeleteFrame("CWndServerIntegratedRaceSelectAlert");
}

void CWndServerIntegratedRaceSelectPopup::Make(int race, const std::vector<CharacterListInfo>& list) {
    CListControl* rows = ListOf(this);
    if (!rows) return;
    for (size_t i = 0; i < list.size(); ++i) {
        // Other races are skipped, yet the row keeps its index in the full list: with races 1, 2,
        // 1 and race 1 asked for, the rows are added as 0 and 2.
        if (CScript::GetRace(list[i].m_nClass) != race) continue;
        CPanelServerIntegratedRaceSelectPopupList* row = CPanelServerIntegratedRaceSelectPopupList::create();
        // Make comes after a successful add, since the row's controls exist only once the list has
        // built it.
        if (row && rows->AddPanelFrameEx(row, static_cast<int>(i), false)) row->Make(&list[i]);
    }
    // Once after the loop, when the rows are in.
    rows->UpdateList();
}

// ---- The placement popup ----------------------------------------------------------------------------

bool CWndServerIntegratedRaceSelectPopup2::Initialize(plat::scene::Node* parent, unsigned long flags) {
    if (!CFrameLayer::Initialize(parent, flags)) return false;
    if (CWndCharacterSelect* select = CWndCharacterSelect::GetInstance())
        m_nFreeSlot = select->GetOpenSlot() - select->GetActiveSlotCount();
    return true;
}

void CWndServerIntegratedRaceSelectPopup2::VisibleCloseBtn(bool visible) {
    if (visible)
        AddCloseButton(getContentSize().width, getContentSize().height, "");
    else
        DeleteCloseButton();
}

// The begin race is the one that can be placed: Make passes it to every row and shows the counter
// only on its tab. A value other than 1 or 2 is stored, but no tab is chosen and no list built.
void CWndServerIntegratedRaceSelectPopup2::SetBeginTab(int race) {
    m_nBeginRace = race;
    if (race != 1 && race != 2) return;
    // Both tabs are switched through the control of the first. The list is then built explicitly
    // by Make.
    if (auto* tabs = Control<CRadioControl>(TAB_RACE1)) tabs->CheckBtnState(race == 1 ? TAB_RACE1 : TAB_RACE2);
    Make(race);
}

bool CWndServerIntegratedRaceSelectPopup2::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndServerIntegratedRaceSelectPopup2> kTaps[] = {
        {BTN_CONFIRM, &CWndServerIntegratedRaceSelectPopup2::OnButton_Button1},
        {TAB_RACE1, &CWndServerIntegratedRaceSelectPopup2::OnButton_Tab1},
        {TAB_RACE2, &CWndServerIntegratedRaceSelectPopup2::OnButton_Tab2},
    };
    if (!event) return true;
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndServerIntegratedRaceSelectPopup2::OnButton_Tab1() {
    // A tap on the tab already shown must not rebuild the list, which would lose the ticks.
    if (m_nTabRace != 1) Make(1);
}

void CWndServerIntegratedRaceSelectPopup2::OnButton_Tab2() {
    if (m_nTabRace != 2) Make(2);
}

void CWndServerIntegratedRaceSelectPopup2::Make(int race) {
    m_nTabRace = race;
    // Emptied before ListOf clears the list: the vector holds plain pointers to rows, and those of
    // the previous tab go with the list.
    m_vWaitRow.clear();
    CListControl* rows = ListOf(this);
    CWndCharacterSelect* select = CWndCharacterSelect::GetInstance();
    if (rows && select) {
        int added = 0;
        for (const CharacterListInfo& info : select->GetCharListGroup()) {
            // Takes characters of the tab's race that still wait for a place; placed ones are left
            // out.
            if (CScript::GetRace(info.m_nClass) != race || info.m_byIntegration != kWaiting) continue;
            CPanelServerIntegratedRaceSelectPopupList2* row = CPanelServerIntegratedRaceSelectPopupList2::create();
            // Numbered by a counter, not by the position in the source list, so characters
            // filtered out leave no gaps. A row the list refuses is not entered in m_vWaitRow and
            // so is never counted or sent.
            if (!row || !rows->AddPanelFrameEx(row, added++, false)) continue;
            // The begin race goes along, not the tab's race, so on the other race's tab the check
            // boxes are disabled.
            row->Make(&info, m_nBeginRace);
            m_vWaitRow.push_back(row);
        }
        rows->UpdateList();
    }
    // A rebuilt list starts without ticks, so the count begins at 0: with 3 free slots it reads
    // "(0/3)".
    SetControlText<CLabelControl>(LABEL_COUNT, StringFormat("(0/%d)", m_nFreeSlot));
    for (int id : {LABEL_COUNT_CAPTION, LABEL_COUNT})
        if (plat::scene::Node* node = GetNodeAt(static_cast<unsigned>(id))) node->setVisible(race == m_nBeginRace);
    // Stays disabled until a tick brings UpdateLabel to enable it.
    EnableControl(BTN_CONFIRM, false);
}

int CWndServerIntegratedRaceSelectPopup2::CountTicked() const {
    // Counted from the check boxes each time; no separate counter has to be kept in step with
    // them.
    return static_cast<int>(
        std::count_if(m_vWaitRow.begin(), m_vWaitRow.end(),
                      [](const CPanelServerIntegratedRaceSelectPopupList2* row) { return row->IsCheck(); }));
}

bool CWndServerIntegratedRaceSelectPopup2::IsEmptySlot() const {
    // Asked after the box has already changed, hence "at most": with 3 free slots a third tick
    // passes and a fourth does not.
    return CountTicked() <= m_nFreeSlot;
}

void CWndServerIntegratedRaceSelectPopup2::UpdateLabel() {
    const int ticked = CountTicked();
    SetControlText<CLabelControl>(LABEL_COUNT, StringFormat("(%d/%d)", ticked, m_nFreeSlot));
    CWndCharacterSelect* select = CWndCharacterSelect::GetInstance();
    // Without the select window this is 0, which keeps the confirm button off during the first
    // selection.
    const int waiting = select ? select->GetNoneActiveSlotCount(m_nBeginRace) : 0;
    bool enabled = ticked > 0;
    // The first selection must be complete: as many ticks as free slots, or every waiting
    // character. With 3 free slots, 5 waiting need 3 ticks and 2 waiting need 2. Later selections
    // need one tick.
    if (m_bFirstSelect) enabled = waiting != 0 && (ticked >= m_nFreeSlot || ticked >= waiting);
    EnableControl(BTN_CONFIRM, enabled);
}

// Runs after the check box has taken the tap. Removing a tick lowers the count and takes the first
// branch. A tick taken back leaves the label alone, as the count is again the one it shows.
void CWndServerIntegratedRaceSelectPopup2::OnRowTicked(CPanelServerIntegratedRaceSelectPopupList2* row) {
    if (IsEmptySlot()) {
        UpdateLabel();
        return;
    }
    // More ticks than free slots: this one is taken back.
    if (CCheckControl* check = row ? row->GetCheck() : nullptr) check->SetCheck(false);
}

void CWndServerIntegratedRaceSelectPopup2::OnButton_Button1() {
    std::vector<unsigned long long> ids;
    // The ids are copied out of the rows before the popup, and the rows with it, is deleted.
    for (const CPanelServerIntegratedRaceSelectPopupList2* row : m_vWaitRow)
        if (row->IsCheck()) ids.push_back(row->GetUserId());
    NetGame().SendUpdateMergeFlag(ids);
    // The popup closes right after sending and does not wait for an answer.
    CRootLayer::GetInstance()->DeleteFrame("CWndServerIntegratedRaceSelectPopup2");
}

// ---- The rows ---------------------------------------------------------------------------------------

CRTTI* CPanelServerIntegratedRaceSelectPopupList::CreateObject() {
    // The factory handed to RTTI_IMPLEMENT above, which makes the panel by class; create is the
    // typed way used by the popups.
    return new (std::nothrow) CPanelServerIntegratedRaceSelectPopupList;
}

CPanelServerIntegratedRaceSelectPopupList* CPanelServerIntegratedRaceSelectPopupList::create() {
    return CreateRow<CPanelServerIntegratedRaceSelectPopupList>();
}

void CPanelServerIntegratedRaceSelectPopupList::Make(const CharacterListInfo* info) {
    if (!info) return;
    // Copied into the row, so the info button still works when the caller's list has changed or
    // gone. m_pRowInfo stays unset until here, and OpenPlayerInfo accepts that.
    m_RowInfo = *info;
    m_pRowInfo = &m_RowInfo;
    // In this layout 1382 is the level and 1393 the tier name; in the second row layout 1393 is
    // the level.
    FillRow(this, m_RowInfo, 1382, 1393);
}

bool CPanelServerIntegratedRaceSelectPopupList::OnControlEventHandler(CEvent* event) {
    // The info button is this row's one control with an action; other events count as handled.
    if (event && event->GetControlId() == ROW_INFO1) OpenPlayerInfo(m_pRowInfo);
    return true;
}

CRTTI* CPanelServerIntegratedRaceSelectPopupList2::CreateObject() {
    return new (std::nothrow) CPanelServerIntegratedRaceSelectPopupList2;
}

CPanelServerIntegratedRaceSelectPopupList2* CPanelServerIntegratedRaceSelectPopupList2::create() {
    return CreateRow<CPanelServerIntegratedRaceSelectPopupList2>();
}

void CPanelServerIntegratedRaceSelectPopupList2::Make(const CharacterListInfo* info, int race) {
    if (!info) return;
    m_RowInfo = *info;
    m_pRowInfo = &m_RowInfo;
    FillRow(this, m_RowInfo, 1393, 1404);
    // A character of the other race can be looked at but not ticked.
    if (CCheckControl* check = GetCheck()) check->SetEnabled(CScript::GetRace(m_RowInfo.m_nClass) == race);
}

// Looked up on each call and null when the layout has no such control, so the callers test it.
CCheckControl* CPanelServerIntegratedRaceSelectPopupList2::GetCheck() const {
    return Control<CCheckControl>(ROW_CHECK);
}

bool CPanelServerIntegratedRaceSelectPopupList2::IsCheck() const {
    const CCheckControl* check = GetCheck();
    // A row without a check box counts as not ticked.
    return check && check->GetCheck();
}

bool CPanelServerIntegratedRaceSelectPopupList2::OnControlEventHandler(CEvent* event) {
    static const TapRow<CPanelServerIntegratedRaceSelectPopupList2> kTaps[] = {
        {ROW_INFO2, &CPanelServerIntegratedRaceSelectPopupList2::OnButton_Info},
        {ROW_CHECK, &CPanelServerIntegratedRaceSelectPopupList2::OnButton_Check},
    };
    if (!event) return true;
    DispatchTap(this, event, kTaps);
    return true;
}

void CPanelServerIntegratedRaceSelectPopupList2::OnButton_Info() {
    OpenPlayerInfo(m_pRowInfo);
}

void CPanelServerIntegratedRaceSelectPopupList2::OnButton_Check() {
    // The row decides nothing itself: whether the tick may stay depends on the other rows, which
    // only the popup knows.
    if (CWndServerIntegratedRaceSelectPopup2* popup = CWndServerIntegratedRaceSelectPopup2::GetInstance())
        popup->OnRowTicked(this);
}

// ---- Installed by the floor list.
void InstallWndServerIntegratedRaceSelect() {
    INSTALL_FRAME_WINDOW(CWndServerIntegratedRaceSelect, 1588);
    INSTALL_FRAME_WINDOW(CWndServerIntegratedRaceSelectAlert, 1589);
    INSTALL_FRAME_WINDOW(CWndServerIntegratedRaceSelectPopup, 1590);
    INSTALL_FRAME_WINDOW(CWndServerIntegratedRaceSelectPopup2, 1592);
    // The two row panels are registered by class and without a frame number, unlike the four
    // windows, which are registered under 1588 to 1590 and 1592.
    INSTALL_RTTI_CLASS(CPanelServerIntegratedRaceSelectPopupList);
    INSTALL_RTTI_CLASS(CPanelServerIntegratedRaceSelectPopupList2);
}
