/*
 * Runs the guild window: arranges its tabs for a player with or without a guild, switches between
 * them and passes guild changes on to the open pages. Initialize ties the page classes to the tabs
 * and saves the tabs' places, then InitGuildBase picks one of two layouts and a starting tab. From
 * then on a listener, registered once at installation, turns each kind of guild change into calls
 * on the window and its pages. Pages are found through their instance pointers at the moment of
 * use, so a closed page is simply passed over.
 */
#include "guild/WndGuild.h"

#include "controls/LabelControl.h"
#include "controls/TabControl.h"
#include "core/Registered.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "guild/Guild.h"
#include "guild/GuildManager.h"
#include "guild/NetMsgGuild.h"
#include "guild/TabGuildDungeon.h"
#include "guild/TabGuildInfo.h"
#include "guild/TabGuildList.h"
#include "guild/TabGuildMember.h"
#include "guild/TabGuildMission.h"
#include "guild/TabGuildSkill.h"
#include "guild/WndGuildMemberOption.h"
#include "maps/ValueControls.h"
#include "ui/CashShopTabs.h"
#include "ui/FrameLayerFinder.h"
#include "ui/PropWnd.h"
#include "ui/RootLayer.h"
#include "world/User2D.h"
#include "world/Wallet.h"

FRAME_INSTANCE_IMPLEMENT(CWndGuild, CMainMenuFrameLayer)

namespace {

// Ties each tab to its page by class name. The names are plain strings, so the compiler will not
// notice if a class is renamed and its entry here is not.
const struct {
    int tab;
    const char* page;
} kPages[] = {{CWndGuild::kTabCreate, "CTabGuildCreate"},  {CWndGuild::kTabInfo, "CTabGuildInfo"},
              {CWndGuild::kTabMember, "CTabGuildMember"},  {CWndGuild::kTabList, "CTabGuildList"},
              {CWndGuild::kTabSkill, "CTabGuildSkill"},    {CWndGuild::kTabMission, "CTabGuildMission"},
              {CWndGuild::kTabDungeon, "CTabGuildDungeon"}};

// The tabs whose layout places are kept, in slot order.
constexpr int kSlotTabs[6] = {CWndGuild::kTabInfo,   CWndGuild::kTabCreate, CWndGuild::kTabList,
                              CWndGuild::kTabMember, CWndGuild::kTabSkill,  CWndGuild::kTabMission};

} // namespace

// The zone is hidden while this window exists. The flag records that it was really hidden here, so
// the destructor shows it again only in that case.
CWndGuild::CWndGuild() {
    if (CRootLayer* root = CRootLayer::PeekInstance()) {
        root->SetZoneVisible(false);
        m_bZoneHidden = true;
    }
}

CWndGuild::~CWndGuild() {
    // The member menu goes with the window; while the root layer drops every window it goes its own way.
    if (CRootLayer* root = CRootLayer::PeekInstance(); root && root->FindFrame("CWndGuildMemberOption"))
        root->DeleteFrame("CWndGuildMemberOption");
    DeleteSubFrame();
    if (m_bZoneHidden)
        if (CRootLayer* root = CRootLayer::PeekInstance()) root->SetZoneVisible(true);
    // A newer window may already own the instance pointer; then it must be left alone.
    if (m_pInstance == this) m_pInstance = nullptr;
}

// Used here only to note where the layout wants the pages. Null is returned for every record, so
// no control of its own is made.
plat::scene::Node* CWndGuild::MakeCustomControl(CPropWndCtrl* record) {
    if (record && record->m_nId == kPagePlace) m_vPageOrigin = GetControlPos(record);
    return nullptr;
}

bool CWndGuild::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // Needs m_vPageOrigin, which MakeCustomControl notes from the layout, so the base class's
    // Initialize has to come first. Tabs absent from the layout are skipped.
    for (const auto& p : kPages)
        if (auto* tab = Control<CTabControl>(p.tab)) {
            tab->SetClassName(p.page, this, m_vPageOrigin, true, nullptr);
            tab->setLocalZOrder(1);
        }
    // Slot n is the place the layout gave to kSlotTabs[n]. It has to be read before InitGuildBase,
    // which moves the tabs; afterwards the original places would be lost.
    for (int slot = 0; slot < 6; ++slot)
        if (plat::scene::Node* tab = GetNodeAt(static_cast<unsigned>(kSlotTabs[slot])))
            m_avTabSlot[slot] = tab->getPosition();
    // The create tab stands for the whole tab group when captions or the pressed button change,
    // even in the layout that hides it. It may be null, and its users here test for that.
    m_pTabHead = Control<CTabControl>(kTabCreate);
    // Relies on both the saved slots and m_pTabHead, so it cannot move further up.
    InitGuildBase();
    UpdateAlarm();
    CNetMsgGuild::GetInstance()->SendWaiterAlarmCount();
    UpdateGuildPoint();
    return built;
}

void CWndGuild::InitGuildBase() {
    // Only -1 means no membership; a rank of 0 or above leads to the guild layout.
    if (CheckUserStateInGuild() == -1)
        SetTabCreateBeforeLayout();
    else
        SetTabCreateAfterLayout();
    SetUiLayoutFromAuth();
    SetBeginTab();
}

// Returns the player's rank, or -1 when the member list does not have them. With no active player
// it returns 0, which InitGuildBase treats like a member.
int CWndGuild::CheckUserStateInGuild() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return 0;
    const CGuildMember* self = CGuildManager::GetInstance()->GetMember(player->GetUserId());
    return self ? self->m_nAuthority : -1;
}

bool CWndGuild::IsGuildActive() {
    return CGuildManager::GetInstance()->IsHaveGuild();
}

void CWndGuild::ShowTab(int tab, bool on) {
    if (plat::scene::Node* node = GetNodeAt(static_cast<unsigned>(tab))) node->setVisible(on);
}

void CWndGuild::MoveTab(int tab, int slot) {
    // The slot is used as an index without a check and must be from 0 to 5.
    if (plat::scene::Node* node = GetNodeAt(static_cast<unsigned>(tab))) node->setPosition(m_avTabSlot[slot]);
}

void CWndGuild::SetTabCreateAfterLayout() {
    m_bGuildLayout = true;
    // Six tabs share the six saved places. The member tab moves to slot 1, where the hidden create
    // tab stood, and the dungeon tab, which has no saved place of its own, takes slot 5 from the
    // mission tab, now in slot 4.
    ShowTab(kTabCreate, false);
    for (int tab : {kTabInfo, kTabMember, kTabSkill, kTabList, kTabMission, kTabDungeon}) ShowTab(tab, true);
    MoveTab(kTabInfo, 0);
    MoveTab(kTabMember, 1);
    MoveTab(kTabList, 2);
    MoveTab(kTabSkill, 3);
    MoveTab(kTabMission, 4);
    MoveTab(kTabDungeon, 5);
    SetBaseTabControl(m_pTabHead);
    // The list tab serves both layouts and only its caption differs, so each layout has to set it
    // again.
    if (m_pTabHead) m_pTabHead->SetStringWithTag(kTabList, LocalText("길드 랭킹").c_str());
    // UpdateStatus also comes through here, so each status update asks the server for the skill
    // list again.
    CNetMsgGuild::GetInstance()->SendGuildSkillList(0);
    UpdateGuildPoint();
}

void CWndGuild::SetTabCreateBeforeLayout() {
    m_bGuildLayout = false;
    ShowTab(kTabCreate, true);
    ShowTab(kTabList, true);
    for (int tab : {kTabInfo, kTabMember, kTabSkill, kTabMission, kTabDungeon}) ShowTab(tab, false);
    // The create tab gets slot 1, its own place in the layout, back from the member tab, which is
    // now hidden.
    MoveTab(kTabList, 0);
    MoveTab(kTabCreate, 1);
    if (m_pTabHead) m_pTabHead->SetStringWithTag(kTabList, LocalText("길드 리스트").c_str());
    UpdateGuildPoint();
}

void CWndGuild::SetBeginTab() {
    // The starting tab depends on the manager's guild flag, not on the member list that
    // InitGuildBase consults for the layout.
    const int tab = CGuildManager::GetInstance()->IsHaveGuild() ? kTabInfo : kTabList;
    if (m_pTabHead) m_pTabHead->CheckBtnState(tab);
    // CheckBtnState deals with the tab buttons, while SetTab records the current tab and switches
    // the picture; both are needed to keep them in step.
    SetTab(tab);
    if (CTabGuildList* list = CTabGuildList::GetInstance()) list->ChangeTab();
}

// False means the tab was already the current one, which lets OnTab_List ignore a repeated tap.
bool CWndGuild::SetTab(int tab) {
    if (tab == m_nCurrentTab) return false;
    m_nCurrentTab = tab;
    // The picture belongs to the create tab and would otherwise stay visible over the other pages.
    if (plat::scene::Node* picture = GetNodeAt(kCreatePicture)) picture->setVisible(tab == kTabCreate);
    return true;
}

void CWndGuild::OnButtonClick(plat::core::Ref*, int id) {
    // OnTab receives the tapped id, so one handler serves the three tabs that need nothing more
    // than the switch.
    static const TapRow<CWndGuild> kTaps[] = {
        {kTabCreate, &CWndGuild::OnTab},
        {kTabInfo, &CWndGuild::OnTab},
        {kTabMember, &CWndGuild::OnTab},
        {kTabList, &CWndGuild::OnTab_List},
        {kTabMission, &CWndGuild::OnTab_Mission},
        {kTabDungeon, &CWndGuild::OnTab_Dungeon},
        {kRubyShop, &CWndGuild::OnButton_RubyShop},
        {kGoldShop, &CWndGuild::OnButton_GoldShop},
    };
    DispatchTap(this, id, kTaps);
}

void CWndGuild::OnTab(int tab) {
    SetTab(tab);
}

void CWndGuild::OnTab_List() {
    // The list page is told only when the tab really changed, so tapping the current tab again
    // does not trigger ChangeTab.
    if (SetTab(kTabList))
        if (CTabGuildList* list = CTabGuildList::GetInstance()) list->ChangeTab();
}

void CWndGuild::OnTab_Mission() {
    SetTab(kTabMission);
    // Runs on a repeated tap too, so tapping the mission tab again rebuilds and sorts the list.
    if (CTabGuildMission* missions = CTabGuildMission::GetInstance()) missions->Make();
}

void CWndGuild::OnTab_Dungeon() {
    SetTab(kTabDungeon);
    if (CTabGuildDungeon* dungeons = CTabGuildDungeon::GetInstance()) dungeons->Make();
}

void CWndGuild::OnButton_RubyShop() {
    // The shop is reached through a registered interface; with none registered, the tap has no
    // effect.
    if (ICashShopTabs* shop = CRegistered<ICashShopTabs>::Find()) shop->ChangeTabRuby(true);
}

void CWndGuild::OnButton_GoldShop() {
    if (ICashShopTabs* shop = CRegistered<ICashShopTabs>::Find()) shop->ChangeTabGold();
}

void CWndGuild::UpdateStatus() {
    // Takes the guild layout without checking for a guild, so it is meant for changes that happen
    // while the player is in one. The current tab stays as it is, because SetBeginTab is not
    // called.
    SetTabCreateAfterLayout();
    SetUiLayoutFromAuth();
    if (CTabGuildInfo* info = CTabGuildInfo::GetInstance()) info->UpdateStatus();
    if (CTabGuildMember* members = CTabGuildMember::GetInstance()) members->OnInfoChange();
    UpdateAlarm();
}

void CWndGuild::SetMemberTabAlram(int count) {
    if (auto* tab = Control<CBaseControl>(kTabMember)) tab->SetBadgeCount(count);
}

void CWndGuild::UpdateCoin() {
    if (auto* gold = Control<CGoldControl>(kGold)) gold->Update(0);
    if (auto* ruby = Control<CGoldControl>(kRuby)) ruby->Update(0);
}

// Without a guild the label is hidden rather than emptied, so making it visible has to go together
// with writing the current number.
void CWndGuild::UpdateGuildPoint() {
    auto* seals = Control<CLabelControl>(kSeals);
    CGuild* guild = CGuild::GetGuild();
    if (guild && CGuildManager::GetInstance()->IsHaveGuild()) {
        if (seals) {
            seals->SetString(NumberToComma(guild->m_nSeal));
            seals->setVisible(true);
        }
        // The skill page colours its prices by the guild's seals, so it has to be drawn again
        // along with the number.
        if (CTabGuildSkill* skills = CTabGuildSkill::GetInstance()) skills->UpdateGuildBuffInfo();
    } else if (seals) {
        seals->setVisible(false);
    }
}

namespace {

// What a page does, when it is open (each looked up again: what ran before may have made or closed it).
template <class TPage, class Action> void IfOpen(Action action) {
    if (TPage* page = TPage::GetInstance()) action(page);
}

// The open guild window takes the layout of the player's new state and its starting tab.
void SwitchLayout(bool inGuild) {
    CWndGuild* window = CWndGuild::GetInstance();
    if (!window) return;
    if (inGuild)
        window->SetTabCreateAfterLayout();
    else
        window->SetTabCreateBeforeLayout();
    // Takes the player off a tab the new layout hides: someone who leaves the guild while on the
    // mission tab lands on the list tab. The manager must already know the new state, since
    // SetBeginTab asks it.
    window->SetBeginTab();
}

void ShowGuildDungeons() {
    IfOpen<CTabGuildDungeon>([](CTabGuildDungeon* page) {
        // A hidden page can be left out, because OnTab_Dungeon calls its Make whenever the tab is
        // tapped.
        if (page->isVisible()) page->UpdateInfo();
    });
}

// The open window and its pages follow the player's guild.
struct CGuildWindowListener final : IGuildListener {
    void OnGuildChanged(EGuildChange change, uint64_t member) override {
        // Fetched anew for each change and possibly null after the guild is gone; the cases that
        // read it test it first.
        const CGuild* guild = CGuildManager::GetInstance()->GetGuild();
        switch (change) {
        case EGuildChange::kFounded:
            // With the window closed nothing is done, and the skill list is not requested either.
            if (!CWndGuild::GetInstance()) return;
            SwitchLayout(true);
            IfOpen<CTabGuildInfo>([](CTabGuildInfo* page) { page->UpdateStatus(); });
            IfOpen<CTabGuildMember>([](CTabGuildMember* page) { page->UpdateStatus(); });
            IfOpen<CTabGuildMission>([](CTabGuildMission* page) { page->Make(); });
            CNetMsgGuild::GetInstance()->SendGuildSkillList(0);
            return;
        // The layout switch is enough here: it also requests the skill list and refreshes the
        // seals.
        case EGuildChange::kJoined: SwitchLayout(true); return;
        case EGuildChange::kLeft:
        case EGuildChange::kDisbanded: SwitchLayout(false); return;
        case EGuildChange::kMemberAdded:
            IfOpen<CTabGuildMember>([](CTabGuildMember* page) { page->UpdateMember(); });
            // The window's UpdateStatus reaches the info page as well, so that page needs no call
            // of its own here.
            IfOpen<CWndGuild>([](CWndGuild* window) { window->UpdateStatus(); });
            return;
        case EGuildChange::kMemberLeft:
            // The window itself is not refreshed in this case, so the info page has to be called
            // directly.
            IfOpen<CTabGuildInfo>([](CTabGuildInfo* page) { page->UpdateStatus(); });
            IfOpen<CTabGuildMember>([](CTabGuildMember* page) { page->UpdateMember(); });
            return;
        case EGuildChange::kMemberRank:
            IfOpen<CTabGuildInfo>([](CTabGuildInfo* page) { page->UpdateGuildInfo(); });
            IfOpen<CTabGuildMember>([](CTabGuildMember* page) { page->UpdateMember(); });
            IfOpen<CWndGuild>([](CWndGuild* window) { window->UpdateStatus(); });
            return;
        case EGuildChange::kContribution:
            IfOpen<CWndGuild>([](CWndGuild* window) { window->UpdateStatus(); });
            IfOpen<CTabGuildMember>([](CTabGuildMember* page) { page->UpdateMember(); });
            return;
        case EGuildChange::kPresence:
            IfOpen<CTabGuildMember>([member](CTabGuildMember* page) {
                // A member no longer in the list has no record and is reported as offline.
                const CGuildMember* record = CGuildManager::GetInstance()->GetMember(member);
                page->UpdateInOutMember(member, record && record->m_bOnline);
            });
            return;
        case EGuildChange::kTiers: IfOpen<CTabGuildMember>([](CTabGuildMember* page) { page->UpdateTier(); }); return;
        case EGuildChange::kMembersReset:
            // The rows go with the old records: they are made anew from the new ones.
            IfOpen<CTabGuildMember>([](CTabGuildMember* page) { page->UpdateMember(); });
            return;
        case EGuildChange::kLevel:
            // The level decides which missions are listed, so the rows are rebuilt: going from
            // level 3 to 4 adds the missions that require 4.
            IfOpen<CTabGuildMission>([](CTabGuildMission* page) { page->Make(); });
            ShowGuildDungeons();
            return;
        case EGuildChange::kAttendance:
            IfOpen<CTabGuildInfo>([](CTabGuildInfo* page) {
                page->UpdateAlarm();
                page->UpdateGuildInfo();
            });
            IfOpen<CTabGuildMember>([](CTabGuildMember* page) { page->UpdateAttendUser(); });
            return;
        case EGuildChange::kSeals: IfOpen<CTabGuildInfo>([](CTabGuildInfo* page) { page->UpdateGuildInfo(); }); return;
        case EGuildChange::kWaiters:
            // The number of waiting players shows in three places, the info page's alarm, the
            // member tab's badge and the member page's own tab, and they have to change together.
            IfOpen<CTabGuildInfo>([](CTabGuildInfo* page) { page->UpdateAlarm(); });
            IfOpen<CWndGuild>(
                [](CWndGuild* window) { window->SetMemberTabAlram(CGuildManager::GetInstance()->m_nWaitingCount); });
            IfOpen<CTabGuildMember>([](CTabGuildMember* page) { page->UpdateWaitMemberTabAlram(); });
            return;
        case EGuildChange::kRewards: IfOpen<CTabGuildInfo>([](CTabGuildInfo* page) { page->UpdateAlarm(); }); return;
        case EGuildChange::kNotice:
            IfOpen<CTabGuildInfo>([](CTabGuildInfo* page) {
                page->SetNoticeAlarm();
                page->SetNotice();
            });
            return;
        case EGuildChange::kMantle:
            // Without a guild there is no colour to show. The function runs at once, inside
            // IfOpen, so the captured pointer is still good.
            if (guild)
                IfOpen<CTabGuildInfo>([guild](CTabGuildInfo* page) { page->SetGuildMantle(guild->m_nMantleColor); });
            return;
        case EGuildChange::kMark:
            if (guild) IfOpen<CTabGuildInfo>([guild](CTabGuildInfo* page) { page->SetGuildMark(guild->m_nMark); });
            return;
        case EGuildChange::kJoinRule:
            if (guild) IfOpen<CTabGuildInfo>([guild](CTabGuildInfo* page) { page->OnAutoJoin(guild->m_bFreeJoin); });
            return;
        case EGuildChange::kMissions:
            // Progress and buttons change in place here; only a change of the order below rebuilds
            // the rows, which costs more.
            IfOpen<CTabGuildMission>([](CTabGuildMission* page) { page->UpdatePanels(); });
            return;
        case EGuildChange::kMissionOrder:
            IfOpen<CTabGuildMission>([](CTabGuildMission* page) { page->Make(); });
            return;
        case EGuildChange::kDungeons: ShowGuildDungeons(); return;
        // Listed so that these changes are visibly ignored; nothing in this window is updated for
        // them.
        case EGuildChange::kWar:
        case EGuildChange::kTerritoryWar: return;
        }
    }
};

} // namespace

// ---- Installed by the floor list.
void InstallWndGuild() {
    INSTALL_FRAME_WINDOW(CWndGuild, CWndGuild::kFrameId);
    // Static because its address is handed to CGuild and must stay good after this function
    // returns.
    static CGuildWindowListener guildListener;
    CGuild::AddListener(&guildListener);
    // The open window's gold and ruby displays follow the wallet.
    CWallet::SetRefresh(CWallet::kViewGuild, {EWalletBalance::kGold, EWalletBalance::kCash}, [] {
        // Looks the window up at each wallet change instead of capturing it, so the callback can
        // stay in place while the window opens and closes.
        if (CWndGuild* window = CWndGuild::GetInstance()) window->UpdateCoin();
    });
}
