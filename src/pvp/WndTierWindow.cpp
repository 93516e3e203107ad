/*
 * Draws the PvP tier screens from three shared sources: the tier table, the player's tier points
 * and the active user's race, group and level. The full-screen window takes the page position from
 * its layout, puts the first tab's page there, and hides the zone for as long as it lives. The
 * character page fills its own labels first, then builds one row for the player's tier and one for
 * each higher tier, and arrow taps move through them by table index. A row resolves its group from
 * the table, then redraws itself entirely from the matching level. Missing controls, table or
 * player are tolerated by null checks throughout.
 */
#include "pvp/WndTierWindow.h"

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/ProgressBar.h"
#include "controls/ScrollControl.h"
#include "controls/TabControl.h"
#include "core/PrefixPath.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "features/PropTier.h"
#include "itemuse/ItemControl.h"
#include "itemwindows/WindowControls.h"
#include "maps/ValueControls.h"
#include "platform/scene/sprite.h"
#include "pvp/TierPoint.h"
#include "render/ShaderSprite.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/RootLayer.h"
#include "ui/ScrollViewEx.h"
#include "world/User2D.h"
#include "world/Wallet.h"

namespace {

// The flag is inverted on the way: true hides the zone, false shows it. The window's constructor
// and destructor call this as a pair.
void HideZone(bool hide) {
    if (CRootLayer* root = CRootLayer::GetInstance()) root->SetZoneVisible(!hide);
}

// A value control of the layout reads its amount from the wallet again.
void Refresh(CFrameLayer* window, int id) {
    if (auto* control = window->Control<CLabelControl>(id)) control->Update(0);
}

void Gauge(CFrameLayer* window, int id, double value, double max) {
    if (auto* gauge = window->Control<CProgressBar>(id)) gauge->SetGauge(value, max, PROGRESS_TYPE_VALUE, true, 0);
}

// An icon named "a1" gives "icon/tier/a1.png" under the gui prefix.
std::string TierIconPath(const PropTier& tier) {
    return MakePathWithDir(PrefixPath::gui, "icon/tier/" + tier.icon + ".png");
}

// The player's race, tier group and level; all 0 without a player.
struct PlayerTier {
    int race = 0, group = 0, level = 0;
};

// Read afresh on each call, so a redraw after a promotion compares against the new tier. Without a
// player the zeros go on to the table lookup as race, group and level 0.
PlayerTier ReadPlayerTier() {
    PlayerTier tier;
    if (CUser2D* player = CUser2D::GetActiveUser()) {
        tier.race = player->GetRace();
        tier.group = player->GetTierLevel().GetGroup();
        tier.level = player->GetTierLevel().GetLevel();
    }
    return tier;
}

// A tier at or below the player's own.
bool Reached(const PlayerTier& player, int group, int level) {
    // The group decides first and the level counts only inside the same group. For a player at
    // group 2 level 3, group 1 level 9 and group 2 level 3 are reached, group 2 level 4 is not.
    return group < player.group || (group == player.group && level <= player.level);
}

} // namespace

IMPLEMENT_REGISTERED_SLOT(TierShopHooks, s_shopHooks, CWndTierWindow::SetShopHooks)

// ---- the tier window ----------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndTierWindow, CFrameLayer)

CWndTierWindow::CWndTierWindow() {
    HideZone(true);
}

CWndTierWindow::~CWndTierWindow() {
    // The instance may already point to another window, so only the window it names clears it.
    if (m_pInstance == this) ClearInstance();
    HideZone(false);
}

plat::scene::Node* CWndTierWindow::MakeCustomControl(CPropWndCtrl* record) {
    // Only the corner of the placeholder record is noted, and no control is made for it.
    // Initialize hands this position to the first tab, so it must be known before that.
    if (record && record->m_nId == kPagePlace) m_ptPage = itemwnd::Corner(this, record);
    return nullptr;
}

bool CWndTierWindow::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    auto* first = Control<CTabControl>(kPvPTab);
    // Has to follow the base Initialize: the tab control is looked up among the built controls,
    // and m_ptPage is filled from the layout's placeholder.
    if (first) first->SetClassName("CTabTierPvPInfo", this, m_ptPage, true, nullptr);
    ShowControl(kThirdTab, false);
    // Set before SetTab, which marks the buttons through this pointer. When the layout has no tab
    // control it stays null and SetTab only records the number.
    m_pTabGroup = first;
    SetTab(kPvPTab);
    UpdateWeekPoint();
    return built;
}

void CWndTierWindow::SetTab(int tab) {
    m_nCurrentTab = tab;
    if (m_pTabGroup) m_pTabGroup->CheckBtnState(tab);
}

void CWndTierWindow::UpdateWeekPoint() {
    const CPropTier* tiers = CPropTier::GetInstance();
    const int limit = tiers ? tiers->GetLimitPoint() : 0;
    const int points = CTierPoint::GetInstance()->GetWeekPoint();
    auto comma = [](int n) {
        // The number is widened to 64 bits before the sign is turned, because negating the
        // smallest int would overflow. So -1500 is formatted as 1500 with a minus put in front.
        return n < 0 ? "-" + NumberToComma(static_cast<unsigned long long>(-static_cast<long long>(n)))
                     : NumberToComma(static_cast<unsigned long long>(n));
    };
    SetControlText<CLabelControl>(kWeekPoint, comma(points) + "/" + comma(limit));
    Refresh(this, kWeekValue);
}

void CWndTierWindow::UpdateWallet() {
    for (int id : {kWallet1, kWallet2, kWallet3}) Refresh(this, id);
}

bool CWndTierWindow::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndTierWindow> kTaps[] = {
        {kRuby, &CWndTierWindow::OnButton_Ruby},
        {kGold, &CWndTierWindow::OnButton_Gold},
        {kPvPTab, &CWndTierWindow::OnButton_PvPTab},
        {kSecondTab, &CWndTierWindow::OnButton_SecondTab},
    };
    if (!event) return false;
    // A non-null event is reported as handled even when its control matches no row of the tap
    // table.
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndTierWindow::OnButton_Ruby() {
    // The hook stays null until the shop registers it, and calling a null function pointer would
    // crash.
    if (s_shopHooks.chargeRuby) s_shopHooks.chargeRuby();
}

void CWndTierWindow::OnButton_Gold() {
    if (s_shopHooks.chargeGold) s_shopHooks.chargeGold();
}

void CWndTierWindow::OnButton_PvPTab() {
    SetTab(kPvPTab);
}

void CWndTierWindow::OnButton_SecondTab() {
    SetTab(kSecondTab);
}

// ---- the tier page of the character window -------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CTabTierInfo, CFrameLayer)

CTabTierInfo::~CTabTierInfo() {
    if (m_pInstance == this) ClearInstance();
}

bool CTabTierInfo::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    UpdateInfo();
    // Runs whatever UpdateInfo found, since that method returns early when the player's tier has
    // no table row.
    MakePanelFrame();
    return built;
}

void CTabTierInfo::UpdateInfo() {
    const PlayerTier own = ReadPlayerTier();
    const CPropTier* tiers = CPropTier::GetInstance();
    const PropTier* tier = tiers ? tiers->GetPropTier(own.race, own.group, own.level) : nullptr;
    // Without a table row nothing on the page changes, and the weekly gauges are not refreshed by
    // this call either.
    if (!tier) return;
    SetControlText<CLabelControl>(kName, tier->title);
    Gauge(this, kExpGauge, CTierPoint::GetInstance()->GetExp(), tier->expGoal);
    // The picture is a temporary sprite that only loads the image; the layout's own sprite takes
    // over its frame and so keeps its place on the page. If the image gives no frame, the old icon
    // stays.
    if (auto* icon = Control<plat::scene::Sprite>(kIcon))
        if (plat::scene::Sprite* picture =
                CFactoryControl::MakeSprite(TierIconPath(*tier), plat::core::Vec2(0, 0), plat::core::Vec2(0, 0)))
            if (picture->getSpriteFrame()) icon->setSpriteFrame(picture->getSpriteFrame());
    UpdateWeekPoint();
}

void CTabTierInfo::UpdateWeekPoint() {
    const CPropTier* tiers = CPropTier::GetInstance();
    CTierPoint* points = CTierPoint::GetInstance();
    // Without the tier table the maximum passed to the gauge is 0.
    Gauge(this, kWeekPointGauge, points->GetWeekPoint(), tiers ? tiers->GetLimitPoint() : 0);
    Gauge(this, kWeekExpGauge, points->GetWeekExp(), tiers ? tiers->GetTierLimitExp() : 0);
}

void CTabTierInfo::MakePanelFrame() {
    auto* list = Control<CListControl>(kList);
    // The list owns the rows, so these pointers are dropped before ClearList lets go of the panels
    // they point to.
    m_vecRows.clear();
    if (list) {
        list->SetListType(0);
        list->ClearList();
        list->MakeScroll();
    }
    const PlayerTier own = ReadPlayerTier();
    const CPropTier* tiers = CPropTier::GetInstance();
    if (!tiers) return;
    const std::vector<PropTier*>& race = tiers->GetVecTier(own.race);
    const int n = static_cast<int>(race.size());
    // Positions are indices into the race's tier table, not counts of rows. With 10 entries and
    // the player's tier at index 4, rows are made for indices 4 to 9, the first and current
    // positions are 4 and the last is 8, so Next can be taken four times.
    m_nLastPos = n - 2;
    m_nFirstPos = 0;
    bool first = true;
    // Index 0 of the table is passed over and never becomes a row.
    for (int i = 1; i < n; ++i) {
        const PropTier* t = race[static_cast<size_t>(i)];
        // Keeps the player's own tier and everything above it. At group 2 level 3, group 2 level 2
        // is skipped, while group 2 level 3 and group 3 level 1 stay.
        if (!t || !(t->group > own.group || (t->group == own.group && t->level >= own.level))) continue;
        CPanelTierInfoList* row = CPanelTierInfoList::create();
        // The row joins the list before SetInfo fills it, and one the list does not accept is left
        // out of m_vecRows and cannot become the first position.
        if (!row || !list || !list->AddPanelFrame(row, i)) continue;
        row->SetInfo(own.race, t->group, t->level);
        row->setTag(i);
        m_vecRows.push_back(row);
        if (first) {
            // Paging starts at the first row that was really added, which need not be the first
            // one that matched.
            m_nFirstPos = m_nCurrentPos = i;
            first = false;
        }
    }
    if (list) {
        list->UpdateList();
        // With touch off, the strip moves only through OnChangeListPos, so m_nCurrentPos cannot
        // drift from what is shown.
        if (CScrollControl* scroll = list->GetScroll())
            if (CScrollViewEx* view = scroll->GetScrollView()) view->setTouchEnabled(false);
    }
    BtnVisible();
}

void CTabTierInfo::BtnVisible() {
    // An arrow disappears when the current position equals the end it leads to, so this must run
    // after each change of the positions.
    ShowControl(kPrev, m_nCurrentPos != m_nFirstPos);
    ShowControl(kNext, m_nCurrentPos != m_nLastPos);
}

void CTabTierInfo::OnChangeListPos(int step) {
    const int position = m_nCurrentPos + step;
    // A step past either end is dropped before anything changes. With positions 4 to 8, Next at 8
    // asks for 9 and is ignored.
    if (position < m_nFirstPos || position > m_nLastPos) return;
    m_nCurrentPos = position;
    if (auto* list = Control<CListControl>(kList)) list->ChangeScrollPosition(position, true, false, false, false);
    BtnVisible();
}

bool CTabTierInfo::OnControlEventHandler(CEvent* event) {
    static const TapRow<CTabTierInfo> kTaps[] = {
        {kNext, &CTabTierInfo::OnButton_Next},
        {kPrev, &CTabTierInfo::OnButton_Prev},
    };
    if (!event) return false;
    DispatchTap(this, event, kTaps);
    return true;
}

void CTabTierInfo::OnButton_Next() {
    OnChangeListPos(1);
}

void CTabTierInfo::OnButton_Prev() {
    OnChangeListPos(-1);
}

// ---- a tier row -------------------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CPanelTierInfoList, CFrameLayer)

CPanelTierInfoList* CPanelTierInfoList::create() {
    return static_cast<CPanelTierInfoList*>(CreateObject());
}

CPanelTierInfoList::~CPanelTierInfoList() {
    if (m_pInstance == this) ClearInstance();
}

bool CPanelTierInfoList::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    m_vecNames.clear();
    m_vecValues.clear();
    m_vecRewards.clear();
    // Controls the layout lacks are kept as null entries, so index j means the same line in the
    // names and the values.
    for (int id : kBonusNames) m_vecNames.push_back(Control<CLabelControl>(id));
    for (int id : kBonusValues) m_vecValues.push_back(Control<CLabelControl>(id));
    for (int id : kRewardSlots) m_vecRewards.push_back(Control<CItemControl>(id));
    return built;
}

void CPanelTierInfoList::SetInfo(int race, int group, int level) {
    const CPropTier* tiers = CPropTier::GetInstance();
    // The group is borrowed from the tier table and not owned by the row. Null makes UpdatePanel
    // leave the row as it is.
    m_pGroup = tiers ? tiers->GetPropTierGroup(race, group) : nullptr;
    m_nLevel = level;
    UpdatePanel();
}

void CPanelTierInfoList::UpdatePanel() {
    if (!m_pGroup) return;
    const PropTier* tier = nullptr;
    for (const PropTier* t : m_pGroup->tiers)
        if (t && t->level == m_nLevel) {
            tier = t;
            break;
        }
    if (!tier) return;
    SetControlText<CLabelControl>(kName, tier->title);

    const PlayerTier own = ReadPlayerTier();
    plat::scene::Node* place = GetNodeAt(kIconPlace);
    plat::scene::Sprite* picture =
        CFactoryControl::MakeSprite(TierIconPath(*tier), plat::core::Vec2(0, 0), plat::core::Vec2(0, 0));
    // Rebuilt from the plain picture's frame as a shader sprite, because a normal sprite could not
    // be switched to grey by SetShader.
    CShaderSprite* icon =
        picture ? CShaderSpriteCreator<CShaderSpriteGrayScale>::createSpriteWithFrame(picture->getSpriteFrame(), 0)
                : nullptr;
    if (icon) {
        // The old icon goes only once a new one exists, so a failed load keeps the former picture.
        // It must go before m_pIcon is overwritten, or repeated updates would stack icons.
        if (m_pIcon) m_pIcon->removeFromParentAndCleanup(true);
        if (place)
            icon->setPosition(plat::core::Vec2(place->getPositionX() + place->getContentSize().width * 0.5f,
                                               place->getPositionY() + place->getContentSize().height * 0.5f));
        // The centre anchor matches the position above, which is the middle of the placeholder: at
        // x 100 with width 60 the icon sits at x 130.
        icon->setAnchorPoint(plat::core::Vec2(0.5f, 0.5f));
        addChild(icon);
        m_pIcon = icon;
        if (place) place->setVisible(false);
        icon->SetShader(Reached(own, tier->group, tier->level) ? 0 : 7);
    }

    for (CLabelControl* name : m_vecNames)
        if (name) name->setVisible(false);
    // Bonuses beyond the four name controls are not shown. The same bound covers m_vecValues,
    // since Initialize fills both vectors with four entries.
    for (size_t j = 0; j < tier->bonuses.size() && j < m_vecNames.size(); ++j) {
        const ItemAttrModif& bonus = tier->bonuses[j];
        if (CLabelControl* name = m_vecNames[j]) {
            name->setVisible(true);
            name->SetString(CScript::GetAttribute(bonus.nAttribute));
        }
        if (CLabelControl* value = m_vecValues[j]) {
            value->setVisible(true);
            value->SetString(CScript::GetOptionNumberString(bonus.nAttribute, bonus.nValueType,
                                                            static_cast<float>(bonus.dValue), false));
        }
    }

    for (CItemControl* slot : m_vecRewards)
        if (slot) slot->setVisible(false);
    // Collected first so that gold, when there is some, takes the first slot and the items move up
    // when there is none. With gold and three items, the third item gets no slot.
    std::vector<std::pair<int, int>> rewards;
    if (tier->gold != 0) rewards.emplace_back(kGoldItem, static_cast<int>(tier->gold));
    // Stops at the shorter of the two lists, so an item without a count is left out.
    for (size_t r = 0; r < tier->rewardItems.size() && r < tier->rewardCounts.size(); ++r)
        rewards.emplace_back(tier->rewardItems[r], tier->rewardCounts[r]);
    for (size_t s = 0; s < rewards.size() && s < m_vecRewards.size(); ++s)
        if (CItemControl* slot = m_vecRewards[s]) {
            slot->SetItem(rewards[s].first, rewards[s].second, true, true, false, false, 0);
            slot->setVisible(true);
        }

    const bool own_tier = tier->group == own.group && tier->level == own.level;
    SetControlText<CLabelControl>(kCaption, LocalText(own_tier ? "현재 계급 능력치" : "다음 계급 능력치"));
    ShowControl(kOwnMark, own_tier);
}

// ---- Installed by the floor list.
void InstallWndTierWindow() {
    // The balances follow the gold and cash updates while the window is open.
    CWallet::SetRefresh(CWallet::kViewTier, {EWalletBalance::kGold, EWalletBalance::kCash}, [] {
        // The callback stays registered after the window closes, so it asks for the instance each
        // time.
        if (CWndTierWindow* window = CWndTierWindow::GetInstance()) window->UpdateWallet();
    });
    INSTALL_FRAME_WINDOW(CWndTierWindow, CWndTierWindow::kFrameId);
    INSTALL_RTTI_CLASS(CTabTierInfo);
    INSTALL_RTTI_CLASS(CPanelTierInfoList);
}
