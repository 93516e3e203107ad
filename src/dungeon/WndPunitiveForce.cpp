/*
 * Runs the lobby of a dungeon with four difficulties, together with its information page, drop
 * popup and item rows. The lobby creates the page as a sub-frame, picks a difficulty from the
 * player's level and hands it to SetZoneInfo, the same call a tab tap makes later. The page keeps
 * that difficulty, looks up its record whenever it needs it, and sends the entry and reward
 * requests. Its reward redraw calls back into the lobby so that the tab badges follow. The windows
 * find one another through their instance pointers, which may be null when a window is closed.
 */
#include "dungeon/WndPunitiveForce.h"

#include <new>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/ProgressBar.h"
#include "controls/TabControl.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "dungeon/DungeonRates.h"
#include "dungeon/KeyedQuestions.h"
#include "dungeon/NetMsgPunitiveForce.h"
#include "dungeon/PunitiveForce.h"
#include "dungeon/WndSpecialDungeon.h"
#include "features/PropPunitiveForce.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemwindows/ItemTooltip.h"
#include "maps/GameNoticeMng.h"
#include "maps/ValueControls.h"
#include "pvp/BattleMatchMgr.h"
#include "shell/FRKParticleNode3D.h"
#include "shell/SystemNotice.h"
#include "ui/BaseControl.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "ui/PropWnd.h"
#include "world/User2D.h"
#include "world/Wallet.h"
#include "world/World.h"

using plat::core::Color3B;
using plat::core::Vec2;

FRAME_INSTANCE_IMPLEMENT(CWndMainPunitiveforceDungeon, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndMainPunitiveforceDungeonInfo, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndMainPunitiveforceDungeonPopup, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndMainPunitiveforceDungeonPanel, CFrameLayer)

namespace {

constexpr int kRewardBadge = 11;
constexpr int kDifficulties = 4;
// The position in this array is the difficulty itself: the same 0 to 3 picks the tab, the table
// record and the badge.
constexpr int kTabs[kDifficulties] = {CWndMainPunitiveforceDungeon::kTab0, CWndMainPunitiveforceDungeon::kTab1,
                                      CWndMainPunitiveforceDungeon::kTab2, CWndMainPunitiveforceDungeon::kTab3};
const Color3B kRefusalColour(255, 255, 128);

const CPropPunitiveForce* Table() {
    return CPropPunitiveForce::GetInstance();
}
// Gives null when the table is absent, so callers have to test the result before reading a record.
const PropPunitiveForce* RecordAt(int index) {
    const CPropPunitiveForce* table = Table();
    return table ? table->GetPunitiveForceData(index) : nullptr;
}
int PlayerLevel() {
    CUser2D* player = CUser2D::GetActiveUser();
    // With no active player the level is 0, which Enter refuses for a record whose minimum is
    // above 0.
    return player ? player->GetLevel() : 0;
}
void ShowItem(CFrameLayer* window, int id, int itemIndex, int count) {
    auto* slot = window->Control<CItemControl>(id);
    if (!slot) return;
    CItem item(itemIndex);
    // A count of 0 leaves the item with the number it was constructed with; the drop rows rely on
    // this.
    if (count > 0) item.SetItemNum(count);
    slot->SetItem(&item, true, true, false, false, false);
}
// The slot indexes kGlows unchecked, so callers must keep it within 0 to 2.
FRKParticleNode3D* GlowAt(CFrameLayer* window, int slot) {
    return window->Control<FRKParticleNode3D>(CWndMainPunitiveforceDungeonInfo::kGlows[slot]);
}
void Refuse(const char* key) {
    // The Korean sentence passed in is itself the lookup key, so rewording it at a call site
    // changes which text is looked up.
    ShowSystemNotice(LocalText(key), kRefusalColour, 0, Color3B(0, 0, 0), true, 3.0f, false);
}
// Rebuilds the list from scratch. Zero entries get no row but still use up a position: items {5,
// 0, 7} are added at positions 0 and 2.
void FillItemList(CListControl* list, const int* items, int count) {
    list->ClearList();
    list->SetListType(0);
    list->MakeScroll();
    for (int position = 0; position < count; ++position) {
        if (items[position] == 0) continue;
        CWndMainPunitiveforceDungeonPanel* row = CWndMainPunitiveforceDungeonPanel::create();
        // One failed row ends the filling, and the rows already added are still laid out below.
        if (!row || !list->AddPanelFrameEx(row, position, false)) break;
        row->InitInfo(items[position]);
    }
    list->UpdateList();
    list->ChangeScrollPosition(0, false, false, true, true);
}

} // namespace

// ---- the lobby ----------------------------------------------------------------------------------------

CWndMainPunitiveforceDungeon::~CWndMainPunitiveforceDungeon() {
    if (m_pInstance == this) ClearInstance();
    if (CWndItemTooltip* tooltip = CWndItemTooltip::GetInstance()) tooltip->Delete();
    // Closing the lobby marks the reward notice as checked.
    if (CGameNoticeMng* notices = CGameNoticeMng::PeekInstance())
        notices->SetGameNoticeType(kRewardBadge, GAME_NOTICE_CHECKED);
}

// Creates no control of its own: it only notes where the placeholder stands, so that Initialize
// can put the page there.
plat::scene::Node* CWndMainPunitiveforceDungeon::MakeCustomControl(CPropWndCtrl* record) {
    if (record && record->m_nId == kInfoPlace) m_infoPos = GetControlPos(record);
    return nullptr;
}

// Both ends of a level range count, and the first match wins. If difficulty 0 covers levels 1 to
// 30 and difficulty 1 covers 31 to 50, level 40 gives 1. The fourth difficulty is never chosen
// here, and a level that fits none of the three gives 0.
int CWndMainPunitiveforceDungeon::StartingDifficulty(int level) {
    for (int difficulty = 0; difficulty < 3; ++difficulty)
        if (const PropPunitiveForce* record = RecordAt(difficulty))
            if (record->minLevel <= level && level <= record->maxLevel) return difficulty;
    return 0;
}

int CWndMainPunitiveforceDungeon::TabOf(int difficulty) {
    return difficulty >= 0 && difficulty < kDifficulties ? kTabs[difficulty] : kTab0;
}

bool CWndMainPunitiveforceDungeon::Initialize(plat::scene::Node* parent, unsigned long value) {
    // The base class goes first because m_infoPos, read just below, is taken from the window's
    // control records.
    const bool built = CFrameLayer::Initialize(parent, value);
    auto* page = dynamic_cast<CWndMainPunitiveforceDungeonInfo*>(
        CFrameLayer::CreateSubFrame("CWndMainPunitiveforceDungeonInfo", this, true));
    if (page) page->setPosition(m_infoPos);
    const int difficulty = StartingDifficulty(PlayerLevel());
    // The tab control is reached through kTab0 whichever tab is to be checked.
    if (auto* tabs = Control<CTabControl>(kTab0)) tabs->CheckBtnState(TabOf(difficulty));
    if (page) page->SetZoneInfo(difficulty);
    // The badges have to exist before UpdateBadge can set their counts. SetZoneInfo above can
    // already have reached UpdateBadge through the page, too early for them, hence the further
    // call after this loop.
    for (int tab : kTabs)
        if (auto* control = Control<CBaseControl>(tab))
            control->CreateBadge("badge/badge_num02.png", control->getContentSize(), Vec2(0.95f, 0.15f), 1, kBadgeMax);
    UpdateBadge();
    return built;
}

void CWndMainPunitiveforceDungeon::UpdateBadge() {
    const CPunitiveForce* force = CPunitiveForce::GetInstance();
    for (int difficulty = 0; difficulty < kDifficulties; ++difficulty)
        if (auto* control = Control<CBaseControl>(kTabs[difficulty])) {
            // Clearing first takes the badge off once nothing is left to claim. The count is a
            // mere flag: 1 means at least one reward remains, however many there are.
            control->SetBadgeCount(0);
            if (force && force->IsRemainReward(difficulty)) control->SetBadgeCount(1);
        }
}

void CWndMainPunitiveforceDungeon::UpdateGoldCash() {
    for (int id : {kCash, kGold})
        if (auto* control = Control<CGoldControl>(id)) control->Update(0);
}

bool CWndMainPunitiveforceDungeon::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndMainPunitiveforceDungeon> kTaps[] = {
        {kShopRuby, &CWndMainPunitiveforceDungeon::OnButton_ShopRuby},
        {kShopGold, &CWndMainPunitiveforceDungeon::OnButton_ShopGold},
    };
    if (!event) return false;
    // The difficulty tabs, one an entry of kTabs, show their difficulty on the page.
    const int id = event->GetControlId();
    for (int difficulty = 0; difficulty < kDifficulties; ++difficulty)
        if (id == kTabs[difficulty]) {
            if (CWndMainPunitiveforceDungeonInfo* page = CWndMainPunitiveforceDungeonInfo::GetInstance())
                page->SetZoneInfo(difficulty);
            // A tab tap counts as handled even if the page does not exist.
            return true;
        }
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndMainPunitiveforceDungeon::OnButton_ShopRuby() {
    ChargeDungeonRuby();
}

void CWndMainPunitiveforceDungeon::OnButton_ShopGold() {
    ChargeDungeonGold();
}

// ---- the information page -----------------------------------------------------------------------------

CWndMainPunitiveforceDungeonInfo::~CWndMainPunitiveforceDungeonInfo() {
    if (m_pInstance == this) ClearInstance();
    // The entry question belongs to this page.
    CloseKeyedQuestion(kEnterKey);
}

plat::scene::Node* CWndMainPunitiveforceDungeonInfo::MakeCustomControl(CPropWndCtrl* record) {
    // Remembers the place of the drop popup, which ToggleDrops passes on each time it opens one.
    if (record && record->m_nId == kPopupPlace) m_popupPos = GetControlPos(record);
    return nullptr;
}

bool CWndMainPunitiveforceDungeonInfo::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    for (int slot = 0; slot < 3; ++slot) {
        if (plat::scene::Node* reward = GetNodeAt(static_cast<unsigned>(kRewards[slot]))) reward->setScale(0.7f);
        if (FRKParticleNode3D* glow = GlowAt(this, slot)) {
            // UpdateRewardInfo stops and starts the same glow again and again, so the node has to
            // outlive a stop.
            glow->SetAutoRemove(false);
            glow->Stop();
        }
    }
    return built;
}

std::string CWndMainPunitiveforceDungeonInfo::DifficultyName(int difficulty) {
    // The names are looked up on the first call and kept from then on. A difficulty outside 0 to 3
    // gives an empty string.
    static const std::string names[kDifficulties] = {LocalText("쉬움"), LocalText("보통"), LocalText("어려움"),
                                                     LocalText("매우 어려움")};
    return difficulty >= 0 && difficulty < kDifficulties ? names[difficulty] : std::string();
}

const PropPunitiveForce* CWndMainPunitiveforceDungeonInfo::Record() const {
    return RecordAt(m_nDifficulty);
}

bool CWndMainPunitiveforceDungeonInfo::IsGlowing(int slot) const {
    // The range test comes before GlowAt, which does not check its slot. The cast is needed
    // because GlowAt takes a non-const window.
    const FRKParticleNode3D* glow =
        slot >= 0 && slot < 3 ? GlowAt(const_cast<CWndMainPunitiveforceDungeonInfo*>(this), slot) : nullptr;
    return glow && glow->isVisible() && glow->GetState() == FRKParticleNode3D::STATE_RUNNING;
}

// Choosing the difficulty already shown returns at once, leaving the page and an open drop popup
// as they are. To refresh the rewards alone, call UpdateRewardInfo instead.
void CWndMainPunitiveforceDungeonInfo::SetZoneInfo(int difficulty) {
    if (difficulty == m_nDifficulty) return;
    // Has to be set before Record(), which looks up whatever difficulty is stored.
    m_nDifficulty = difficulty;
    const PropPunitiveForce* record = Record();
    if (!record) return;
    // An open popup still lists the drops of the previous difficulty.
    if (CWndMainPunitiveforceDungeonPopup* popup = CWndMainPunitiveforceDungeonPopup::GetInstance()) popup->Delete();
    CWorld* world = CWorld::m_pInstance;
    SetControlText<CLabelControl>(kZone, world ? world->GetZoneNameString(static_cast<unsigned>(record->zoneId))
                                               : std::string());
    SetControlText<CLabelControl>(kDiffName, DifficultyName(difficulty));
    SetControlText<CLabelControl>(kPower, StringFormat("%d", record->recommendedPower));
    const int own = g_BattleMatchMgr.CalcBattleAttr(CUser2D::GetActiveUser());
    // A negative power is raised to 0 first, since the unsigned cast would turn it into a huge
    // number.
    SetControlText<CLabelControl>(kOwnPower, NumberToComma(static_cast<unsigned long long>(own < 0 ? 0 : own)));
    const int count = DungeonEventValue(kCompletionEventKind, record->clearRewardCount);
    SetControlText<CLabelControl>(kCompletion, LocalText("토벌 완료 보상 %d개 획득", count));
    int drops[9];
    CWndMainPunitiveforceDungeonPopup::DropItems(*record, drops);
    // The completion reward comes first, then the first four of the nine drops; the popup lists
    // all nine.
    const int shown[5] = {record->rewardItems[0], drops[0], drops[1], drops[2], drops[3]};
    for (int n = 0; n < 5; ++n) ShowItem(this, kItems[n], shown[n], count);
    UpdateRewardInfo();
}

// Redraws the three clear rewards from the current counts. With rewards at 5, 10 and 15 clears, 10
// clears made and slot 0 taken, slot 0 shows its mark, slot 1 glows and can be claimed, slot 2
// keeps its tooltip, and the gauge reads 10 of 15.
void CWndMainPunitiveforceDungeonInfo::UpdateRewardInfo() {
    // Every slot goes back to the plain state first, because the loop below only switches things
    // on and would otherwise leave marks or glows from another difficulty.
    for (int slot = 0; slot < 3; ++slot) {
        if (FRKParticleNode3D* glow = GlowAt(this, slot)) glow->Stop();
        if (plat::scene::Node* mark = GetNodeAt(static_cast<unsigned>(kTaken[slot]))) mark->setVisible(false);
        if (auto* reward = Control<CItemControl>(kRewards[slot])) reward->SetTooltip(true);
    }
    const PropPunitiveForce* record = Record();
    if (!record) return;
    const CPunitiveForce* force = CPunitiveForce::GetInstance();
    const int clears = force ? force->GetClearCount(m_nDifficulty) : 0;
    int required = 0;
    for (int slot = 0; slot < 3; ++slot) {
        const PropClearReward* reward = CPropPunitiveForce::GetPunitiveClearReward(record, slot);
        if (!reward) continue;
        // Overwritten on each pass, so the gauge ends at the requirement of the last slot that has
        // a reward.
        required = reward->clears;
        ShowItem(this, kRewards[slot], reward->itemIndex, reward->itemCount);
        const bool taken = force && force->IsReward(m_nDifficulty, slot);
        // A taken reward never glows again, however many clears there are.
        if (clears >= reward->clears && !taken) {
            // A touch claims it instead of showing its tooltip.
            if (auto* control = Control<CItemControl>(kRewards[slot])) control->SetTooltip(false);
            if (FRKParticleNode3D* glow = GlowAt(this, slot)) glow->Start();
        } else if (taken) {
            if (plat::scene::Node* mark = GetNodeAt(static_cast<unsigned>(kTaken[slot]))) mark->setVisible(true);
        }
    }
    if (auto* gauge = Control<CProgressBar>(kGauge)) gauge->SetGauge(clears, required, PROGRESS_TYPE_VALUE);
    if (CWndMainPunitiveforceDungeon* lobby = CWndMainPunitiveforceDungeon::GetInstance()) lobby->UpdateBadge();
}

// Tests the minimum level, the maximum level and then the opening state, and reports only the
// first that fails. Levels equal to either limit may enter.
void CWndMainPunitiveforceDungeonInfo::Enter() {
    const PropPunitiveForce* record = Record();
    if (!record) return;
    const int level = PlayerLevel();
    if (level < record->minLevel) {
        Refuse("레벨이 부족합니다.");
        return;
    }
    if (level > record->maxLevel) {
        Refuse("입장 제한 레벨을 초과해서 입장할 수 없습니다.");
        return;
    }
    const CPunitiveForce* force = CPunitiveForce::GetInstance();
    // Missing state counts as closed.
    if (!force || !force->IsEnterStatus()) {
        Refuse("토벌대 오픈 시간이 아니라 입장할 수 없습니다.");
        return;
    }
    // Copied into the callback by value, so that sending the request does not depend on this page
    // or its current difficulty.
    const int zone = record->zoneId;
    MoveToZoneKeyed(kEnterKey, [zone] { CNetMsgPunitiveForce::GetInstance()->SendPunitiveForceGameEnter(zone); });
}

void CWndMainPunitiveforceDungeonInfo::ToggleDrops() {
    // The popup's existence is the toggle state: if one is open the tap deletes it, otherwise a
    // new one is built.
    if (CWndMainPunitiveforceDungeonPopup* popup = CWndMainPunitiveforceDungeonPopup::GetInstance()) {
        popup->Delete();
        return;
    }
    const PropPunitiveForce* record = Record();
    if (!record) return;
    if (auto* popup = dynamic_cast<CWndMainPunitiveforceDungeonPopup*>(
            CFrameLayer::CreateSubFrame("CWndMainPunitiveforceDungeonPopup", this, true)))
        popup->InitInfo(record, m_popupPos);
}

bool CWndMainPunitiveforceDungeonInfo::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndMainPunitiveforceDungeonInfo> kTaps[] = {
        {kEnter, &CWndMainPunitiveforceDungeonInfo::Enter},
        {kDrops, &CWndMainPunitiveforceDungeonInfo::ToggleDrops},
    };
    if (!event) return false;
    // Enter and the drop button are dealt with first; only other events reach the reward boxes.
    if (DispatchTap(this, event, kTaps)) return true;
    // The three reward boxes, one an entry of kRewards, claim their slot.
    const int id = event->GetControlId();
    for (int slot = 0; slot < 3; ++slot)
        if (id == kRewards[slot])
            if (const PropPunitiveForce* record = Record())
                CNetMsgPunitiveForce::GetInstance()->SendPunitiveForceClearReward(record->zoneId, slot);
    return true;
}

// ---- the drop popup and the item row ------------------------------------------------------------------

CWndMainPunitiveforceDungeonPopup::~CWndMainPunitiveforceDungeonPopup() {
    if (m_pInstance == this) ClearInstance();
}

// The caller provides room for nine entries. Their order matters: SetZoneInfo shows entries 0 to 3
// on the page itself, and those come from rewardItems[1] to rewardItems[4].
void CWndMainPunitiveforceDungeonPopup::DropItems(const PropPunitiveForce& record, int out[9]) {
    // The record's item indices after the completion reward: four, then five more.
    for (int n = 0; n < 4; ++n) out[n] = record.rewardItems[n + 1];
    for (int n = 0; n < 5; ++n) out[4 + n] = record.spare2[n];
}

void CWndMainPunitiveforceDungeonPopup::InitInfo(const PropPunitiveForce* record, const Vec2& position) {
    // Done before the checks, so the popup is in place even when it has nothing to list.
    setPosition(position);
    auto* list = Control<CListControl>(kList);
    if (!record || !list) return;
    int drops[9];
    DropItems(*record, drops);
    FillItemList(list, drops, 9);
}

CWndMainPunitiveforceDungeonPanel* CWndMainPunitiveforceDungeonPanel::create() {
    auto* row = new (std::nothrow) CWndMainPunitiveforceDungeonPanel;
    // Each new row takes over the shared instance pointer, so after a list is filled it points to
    // the newest row.
    if (row) m_pInstance = row;
    return row;
}

CWndMainPunitiveforceDungeonPanel::~CWndMainPunitiveforceDungeonPanel() {
    // Deleting an older row must not clear a pointer that belongs to a newer one.
    if (m_pInstance == this) ClearInstance();
}

void CWndMainPunitiveforceDungeonPanel::InitInfo(int itemIndex) {
    ShowItem(this, kItem, itemIndex, 0);
}

// ---- Installed by the floor list.
void InstallWndPunitiveForce() {
    // The lobby's balances follow the wallet while it is open.
    CWallet::SetRefresh(CWallet::kViewPunitiveForce, {EWalletBalance::kGold, EWalletBalance::kCash}, [] {
        // The lobby is looked up on each call because the wallet can change while it is closed;
        // nothing happens then.
        if (CWndMainPunitiveforceDungeon* lobby = CWndMainPunitiveforceDungeon::GetInstance()) lobby->UpdateGoldCash();
    });
    INSTALL_FRAME_WINDOW(CWndMainPunitiveforceDungeon, CWndMainPunitiveforceDungeon::kFrameId);
    INSTALL_FRAME_WINDOW(CWndMainPunitiveforceDungeonInfo, CWndMainPunitiveforceDungeonInfo::kFrameId);
    INSTALL_FRAME_WINDOW(CWndMainPunitiveforceDungeonPopup, CWndMainPunitiveforceDungeonPopup::kFrameId);
    INSTALL_FRAME_WINDOW(CWndMainPunitiveforceDungeonPanel, CWndMainPunitiveforceDungeonPanel::kFrameId);
}
