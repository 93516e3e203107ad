/*
 * Draws and runs the virtual dungeon's training window, its charge popup and the running time
 * display. They read their times from CVirtualDungeon in seconds and their limits from
 * CPropVirtualDungeon in minutes, so values are divided by 60 or 3600 before the two meet. The
 * training window leads either to an enter request or to the popup, where a number of hours is
 * chosen and sent as an extension request. Neither path changes the stored times here; the windows
 * show new values when their update methods run again. InstallWndVirtualDungeon must run first,
 * since it ties the training window to the wallet and the charge ticket and registers the three
 * windows.
 */
#include "dungeon/WndVirtualDungeon.h"

#include <cmath>
#include <new>

#include "controls/LabelControl.h"
#include "controls/ProgressBar.h"
#include "controls/SlideBar.h"
#include "core/LogText.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropMisc.h"
#include "dungeon/DungeonRates.h"
#include "dungeon/KeyedQuestions.h"
#include "dungeon/NetMsgVirtualDungeon.h"
#include "dungeon/VirtualDungeon.h"
#include "dungeon/WndSpecialDungeon.h"
#include "features/PropCashItem.h"
#include "features/PropVirtualDungeon.h"
#include "itemwindows/ItemTooltip.h"
#include "maps/GameNoticeMng.h"
#include "maps/ValueControls.h"
#include "platform/scene/actions.h"
#include "platform/scene/control_slider.h"
#include "shell/Resolution.h"
#include "shell/SystemNotice.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "world/User2D.h"
#include "world/Wallet.h"

using plat::core::Color3B;

FRAME_INSTANCE_IMPLEMENT(CWndMainVirtualDungeon, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndMainVirtualDungeonPopup, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndMainVirtualDungeonTime, CFrameLayer)

namespace {

constexpr int kVirtualBadge = 21;
// The event kind whose rate UpdateString adds to the gold, experience and item percentages alike.
constexpr int kRateEventKind = 18;
constexpr int kDisplayActionTag = 1338;
// Seconds between two redraws of the time display. Being well under a second, it keeps the shown
// seconds close to the running time.
constexpr float kDisplayStep = 0.33f;

// Shows a refusal in the one notice style used here. The Korean texts passed in are the keys
// LocalText looks up, so changing one at a call also changes its lookup.
void Refuse(const char* key) {
    ShowSystemNotice(LocalText(key), Color3B(255, 255, 128), 0, Color3B(0, 0, 0), true, 3.0f, false);
}
// Sets a gauge and its text together. A null label blanks the text, which the training window
// wants because it has separate time labels; the time display passes its text instead. A missing
// control is skipped.
void SetBar(CFrameLayer* window, int id, int value, int max, const std::string* label) {
    auto* bar = window->Control<CProgressBar>(id);
    if (!bar) return;
    bar->SetGauge(value, max, PROGRESS_TYPE_VALUE);
    bar->SetLabel(label ? *label : std::string());
}
// Minutes and seconds of a budget; a negative one shows 0.
std::string MinutesSeconds(int seconds) {
    // Minutes are not carried into hours: 3725 seconds show as 62 minutes and 5 seconds.
    const int shown = seconds < 0 ? 0 : seconds;
    return LocalText("%d분 %d초", shown / 60, shown % 60);
}
const CPropVirtualDungeon* Table() {
    return CPropVirtualDungeon::GetInstance();
}
// Counts the charge tickets in the active player's inventory, 0 without a player. Any result above
// 0 puts the popup in ticket mode, both in what it shows and in what Charge checks.
int TicketsOwned() {
    CUser2D* player = CUser2D::GetActiveUser();
    return player ? player->GetContainer()->SumInventoryItemNum(kVirtualChargeTicket) : 0;
}
uint64_t Rubies() {
    const CWallet* wallet = CWallet::GetInstance();
    return wallet ? wallet->GetCash() : 0;
}
// The price of one charged hour: in rubies when ruby is true, otherwise in tickets. Both come from
// the same cash item, the one the dungeon table names for the time extension; 0 when either table
// is absent.
int StepPrice(bool ruby) {
    const CPropCashItem* prices = CPropCashItem::GetInstance();
    const CPropVirtualDungeon* table = Table();
    return prices && table ? prices->GetCashItemPrice(table->GetExtensionTimeCash(), ruby) : 0;
}

} // namespace

// ---- the training window ------------------------------------------------------------------------------

CWndMainVirtualDungeon::~CWndMainVirtualDungeon() {
    // Closing the window is what marks its badge as checked; opening it does not.
    if (CGameNoticeMng* notices = CGameNoticeMng::PeekInstance())
        notices->SetGameNoticeType(kVirtualBadge, GAME_NOTICE_CHECKED);
    if (CWndItemTooltip* tooltip = CWndItemTooltip::GetInstance()) tooltip->Delete();
    // The entry question raised under this key by Enter must not stay open after its window has
    // gone.
    CloseKeyedQuestion(kMoveKey);
    // Only the window that is still the registered instance clears the pointer, so destroying an
    // older one cannot unregister its successor.
    if (m_pInstance == this) ClearInstance();
}

bool CWndMainVirtualDungeon::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    UpdateInfo();
    return built;
}

void CWndMainVirtualDungeon::UpdateString() {
    const CVirtualDungeon* state = CVirtualDungeon::GetInstance();
    const CPropVirtualDungeon* table = Table();
    if (!state) return;
    const int freeTime = state->GetremainFreeTime(), cashTime = state->GetremainCashTime();
    SetControlText<CLabelControl>(kFree, MinutesSeconds(freeTime));
    SetControlText<CLabelControl>(kCash, MinutesSeconds(cashTime));
    // The table's limits are in minutes, so the seconds are cut to whole minutes: 5430 seconds
    // fill the bar to 90. Without the table the maximum is 0.
    SetBar(this, kFreeBar, freeTime / 60, table ? table->GetDailyFreeTime() : 0, nullptr);
    SetBar(this, kCashBar, cashTime / 60, table ? table->GetExtensionTimeMax() : 0, nullptr);
    if (auto* ruby = Control<CCashControl>(kRuby)) ruby->SetCash(Rubies());
    if (auto* enter = Control<CBaseControl>(kEnter)) enter->SetEnabled(freeTime > 0 || cashTime > 0);
    // The event rate is a fraction turned into percentage points and added to the base rate, not
    // multiplied with it: a rate of 0.5 on a base of 100 shows 150%.
    const int event = static_cast<int>(DungeonEventRate(kRateEventKind) * 100.0f);
    const CPropMisc* misc = CPropMisc::GetInstance();
    SetControlText<CLabelControl>(kGoldRate, StringFormat("%d%%", (misc ? misc->GetVirtualGoldRate() : 0) + event));
    SetControlText<CLabelControl>(kExpRate, StringFormat("%d%%", (misc ? misc->GetVirtualExpRate() : 0) + event));
    SetControlText<CLabelControl>(kItemRate, StringFormat("%d%%", (misc ? misc->GetVirtualItemRate() : 0) + event));
}

// Refreshes just the two balance displays, so a change of gold need not rebuild the time texts and
// rates.
void CWndMainVirtualDungeon::UpdateGoldCash() {
    for (int id : {kRuby, kGold})
        if (auto* control = Control<CGoldControl>(id)) control->Update(0);
}

void CWndMainVirtualDungeon::ChargingTrainingTime() {
    const CVirtualDungeon* state = CVirtualDungeon::GetInstance();
    const CPropVirtualDungeon* table = Table();
    const int charged = state ? state->GetremainCashTime() / 3600 : 0;
    const int most = table ? table->GetExtensionTimeMax() / 60 : 0;
    // Held time is rounded down here, while the popup rounds it up, so passing this test leaves at
    // least one hour to choose. With a maximum of 600 minutes and 8.5 hours held, 10 <= 9 fails
    // and the popup opens with 10 - 8 - 1 = 1 hour. Without the table, most is 0 and the charge is
    // refused.
    if (most <= charged + 1) {
        Refuse("충전이 더이상 불가능합니다.");
        return;
    }
    // An open popup is replaced rather than reused, so the new one starts with a fresh selection.
    if (CWndMainVirtualDungeonPopup* open = CWndMainVirtualDungeonPopup::GetInstance()) DeleteSubFrame(open);
    if (auto* popup = dynamic_cast<CWndMainVirtualDungeonPopup*>(
            CFrameLayer::CreateSubFrame("CWndMainVirtualDungeonPopup", this, true)))
        popup->UpdateInfo();
}

void CWndMainVirtualDungeon::Enter(bool atOnce) {
    const CVirtualDungeon* state = CVirtualDungeon::GetInstance();
    // UpdateString disables only kEnter, and only as of its last run, so the time is checked again
    // here for both ways in.
    if (!state || state->GetremainFreeTime() + state->GetremainCashTime() <= 0) {
        Refuse("가상수련 시간이 부족하므로 입장할 수 없습니다.");
        return;
    }
    if (atOnce) {
        CNetMsgVirtualDungeon::GetInstance()->SendVirtualDungeonEnter(true);
        return;
    }
    // The request is sent from the callback, once the move is agreed to. The callback captures
    // nothing, so it does not depend on this window still existing.
    MoveToZoneKeyed(kMoveKey, [] { CNetMsgVirtualDungeon::GetInstance()->SendVirtualDungeonEnter(false); });
}

bool CWndMainVirtualDungeon::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndMainVirtualDungeon> kTaps[] = {
        {kShopRuby, &CWndMainVirtualDungeon::OnButton_ShopRuby},
        {kShopGold, &CWndMainVirtualDungeon::OnButton_ShopGold},
        {kEnter, &CWndMainVirtualDungeon::OnButton_Enter},
        {kCharge, &CWndMainVirtualDungeon::ChargingTrainingTime},
        {kEnterNow, &CWndMainVirtualDungeon::OnButton_EnterNow},
    };
    // Apart from null, an event is reported as handled even when no row of the table matches it.
    if (!event) return false;
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndMainVirtualDungeon::OnButton_ShopRuby() {
    ChargeDungeonRuby();
}

void CWndMainVirtualDungeon::OnButton_ShopGold() {
    ChargeDungeonGold();
}

void CWndMainVirtualDungeon::OnButton_Enter() {
    Enter(false);
}

void CWndMainVirtualDungeon::OnButton_EnterNow() {
    Enter(true);
}

// ---- the charge popup ---------------------------------------------------------------------------------

CWndMainVirtualDungeonPopup::~CWndMainVirtualDungeonPopup() {
    if (m_pInstance == this) ClearInstance();
}

bool CWndMainVirtualDungeonPopup::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // The slider gets its starting range and value before the handler is attached, so this setup
    // does not reach OnSliderPotionChanged. UpdateInfo later fills in the real range.
    if (auto* slider = Control<CSlideBar>(kSlider)) {
        slider->SetSliderMaxValue(m_maxCount);
        slider->SetSliderValue(0);
        using Handler = plat::scene::Control::Handler;
        slider->SetEventTargetChangedValue(this,
                                           static_cast<Handler>(&CWndMainVirtualDungeonPopup::OnSliderPotionChanged),
                                           plat::scene::Control::EventType::VALUE_CHANGED);
    }
    return built;
}

void CWndMainVirtualDungeonPopup::UpdateInfo() {
    UpdateString(true);
    UpdatePosition();
}

void CWndMainVirtualDungeonPopup::UpdatePosition() {
    const plat::scene::Node* parent = getParent();
    const plat::core::Vec2 parentAt = parent ? parent->getPosition() : plat::core::Vec2(0, 0);
    const plat::core::Size own = getContentSize();
    // The position is relative to the parent, so the parent's own offset is taken off to centre
    // the popup on the UI area. With a UI width of 1280, a popup 400 wide and a parent at x 100, x
    // becomes -100 + 640 - 200 = 340, which is 440 on the screen.
    setPosition(-parentAt.x + static_cast<float>(RES_UI.width / 2) - own.width / 2,
                -parentAt.y + static_cast<float>(RES_UI.height / 2) - own.height / 2);
}

int CWndMainVirtualDungeonPopup::ChargeableHours(int cashSeconds, int maxMinutes) {
    // A started hour counts as a full one, so the whole hours offered never pass the maximum. With
    // 600 minutes allowed and 5400 seconds held, 10 - 1 - 1 = 8 hours remain, giving 9.5 in total.
    // The result is 0 or negative when no full hour fits.
    return maxMinutes / 60 - cashSeconds / 3600 - (cashSeconds % 3600 > 0 ? 1 : 0);
}

// Redraws the popup from the current time, balances and selection. Pass true when the selection
// changed outside the slider, so the slider follows; pass false when the slider itself caused the
// change.
void CWndMainVirtualDungeonPopup::UpdateString(bool setSlider) {
    const CVirtualDungeon* state = CVirtualDungeon::GetInstance();
    const CPropVirtualDungeon* table = Table();
    const int charged = state ? state->GetremainCashTime() : 0;
    const int hours = ChargeableHours(charged, table ? table->GetExtensionTimeMax() : 0);
    SetControlText<CLabelControl>(kMinutes, LocalText("%d분", charged / 60));
    SetControlText<CLabelControl>(kSteps, LocalText("%d / %d 시간", m_selectCount, hours));
    const int owned = TicketsOwned();
    // One ticket is enough to switch from the ruby controls to the ticket controls. Charge makes
    // the same choice, so the price shown is the one it checks.
    const bool tickets = owned > 0;
    for (int id : {kTicketGroup, kTicketsOwned, kTicketsNeeded}) ShowControl(id, tickets);
    for (int id : {kRubyBalance, kRubyGroup, kRubyPrice}) ShowControl(id, !tickets);
    if (tickets) {
        SetControlText<CLabelControl>(kTicketsOwned, StringFormat("%d", owned));
        SetControlText<CLabelControl>(kTicketsNeeded, StringFormat("%d", m_selectCount * StepPrice(false)));
    } else {
        if (auto* balance = Control<CCashControl>(kRubyBalance)) balance->SetCash(Rubies());
        if (auto* price = Control<CCashControl>(kRubyPrice))
            price->SetCash(static_cast<uint64_t>(static_cast<int64_t>(StepPrice(true)) * m_selectCount));
    }
    if (setSlider)
        if (auto* slider = Control<CSlideBar>(kSlider)) {
            // m_maxCount still holds the hours of the previous update here, which is why it is
            // assigned only at the end.
            if (m_maxCount != hours) slider->SetSliderMaxValue(hours);
            slider->SetSliderValue(m_selectCount);
        }
    m_maxCount = hours;
}

void CWndMainVirtualDungeonPopup::SelectFromSlider(float value) {
    const int step = static_cast<int>(std::lround(value));
    // Dragging reports many values within one step, such as 2.6 and 3.2, which both round to 3;
    // only a new step redraws. The test also ends the round trip when UpdateString writes the
    // present selection back to the slider.
    if (step == m_selectCount) return;
    m_selectCount = step;
    UpdateString(false);
}

void CWndMainVirtualDungeonPopup::OnSliderPotionChanged(plat::core::Ref*, plat::scene::Control::EventType) {
    auto* slider = Control<CSlideBar>(kSlider);
    if (slider && slider->GetSlider()) SelectFromSlider(slider->GetSlider()->getValue());
}

void CWndMainVirtualDungeonPopup::Charge() {
    // With nothing selected the button does nothing and the popup stays open.
    if (m_selectCount < 1) return;
    const int owned = TicketsOwned();
    if (owned > 0) {
        // Owning too few tickets refuses the charge; rubies are not used to make up the
        // difference. With 2 tickets, a price of 1 and 3 hours selected, 2 < 3 refuses even a
        // player rich in rubies.
        if (owned < StepPrice(false) * m_selectCount) {
            Refuse("가상수련장 시간충전권이 부족합니다");
            // Delete may end this object, so the method returns without touching a member again.
            Delete();
            return;
        }
    } else if (Rubies() < static_cast<uint64_t>(static_cast<int64_t>(StepPrice(true)) * m_selectCount)) {
        Refuse("루비가 부족합니다");
        Delete();
        return;
    }
    // Sends the number of hours, not the price or the means of payment. The popup stays open, as
    // nothing here closes it after sending.
    CNetMsgVirtualDungeon::GetInstance()->SendVirtualDungeonExtensionTime(m_selectCount);
}

bool CWndMainVirtualDungeonPopup::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndMainVirtualDungeonPopup> kTaps[] = {
        {kLess, &CWndMainVirtualDungeonPopup::OnButton_Less},
        {kMore, &CWndMainVirtualDungeonPopup::OnButton_More},
        {kChargeButton, &CWndMainVirtualDungeonPopup::Charge},
    };
    if (!event) return false;
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndMainVirtualDungeonPopup::OnButton_Less() {
    if (m_selectCount > 0) {
        --m_selectCount;
        UpdateString(true);
    }
}

void CWndMainVirtualDungeonPopup::OnButton_More() {
    // The bound is the hours found by the last UpdateString, so the buttons keep to the same range
    // as the slider.
    if (m_selectCount < m_maxCount) {
        ++m_selectCount;
        UpdateString(true);
    }
}

// ---- the time display ---------------------------------------------------------------------------------

CWndMainVirtualDungeonTime::~CWndMainVirtualDungeonTime() {
    if (m_pInstance == this) ClearInstance();
}

bool CWndMainVirtualDungeonTime::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    ShowControl(kHidden, false);
    return built;
}

void CWndMainVirtualDungeonTime::InitTimeInfo() {
    // Draws the first values at once and starts the repeating redraw. Each call starts a chain of
    // its own, so one call per window is enough.
    RunTimeAction(nullptr);
    setPosition(static_cast<float>(RES_UI.width) - getContentSize().width,
                static_cast<float>(RES_UI.height) - getContentSize().height);
}

// Both amounts are expected to be zero or more: a negative one would turn into a huge unsigned
// number.
void CWndMainVirtualDungeonTime::UpdateExpGoldInfo(int experience, int gold) {
    if (auto* exp = Control<CGoldControl>(kExp)) exp->SetValue(static_cast<uint64_t>(static_cast<int64_t>(experience)));
    if (auto* earned = Control<CGoldControl>(kGoldGained))
        earned->SetGold(static_cast<uint64_t>(static_cast<int64_t>(gold)));
}

// Draws the running times, then schedules itself again, so one call keeps the display going for as
// long as the window runs actions. It goes on when the times reach zero or the state is absent.
// The node argument is there only to fit the callback and is ignored.
void CWndMainVirtualDungeonTime::RunTimeAction(plat::scene::Node*) {
    const CVirtualDungeon* state = CVirtualDungeon::GetInstance();
    const CPropVirtualDungeon* table = Table();
    if (state) {
        const int freeNow = state->GetRunningFreeTime(), cashNow = state->GetRunningCashTime();
        const std::string freeText = TimeToString(freeNow), cashText = TimeToString(cashNow);
        SetBar(this, kFreeBar, freeNow / 60, table ? table->GetDailyFreeTime() : 0, &freeText);
        SetBar(this, kCashBar, cashNow / 60, table ? table->GetExtensionTimeMax() : 0, &cashText);
    }
    // The sequence belongs to this window's own actions, which is what lets the callback capture
    // this. The closing nullptr ends the argument list.
    plat::scene::Action* step = plat::scene::Sequence::create(
        plat::scene::DelayTime::create(kDisplayStep),
        plat::scene::CallFuncN::create([this](plat::scene::Node* node) { RunTimeAction(node); }), nullptr);
    if (step) {
        step->setTag(kDisplayActionTag);
        runAction(step);
    }
}

// ---- Installed by the floor list.
void InstallWndVirtualDungeon() {
    // The open window's balances follow the wallet, and its time texts the cash (the time bought with
    // rubies), in two places of the wallet's order.
    CWallet::SetRefresh(CWallet::kViewVirtualDungeonTime, {EWalletBalance::kCash}, [] {
        if (CWndMainVirtualDungeon* window = CWndMainVirtualDungeon::GetInstance()) window->UpdateString();
    });
    // A change of cash runs both refreshes, a change of gold only this one. With the window
    // closed, GetInstance gives null and nothing happens.
    CWallet::SetRefresh(CWallet::kViewVirtualDungeon, {EWalletBalance::kGold, EWalletBalance::kCash}, [] {
        if (CWndMainVirtualDungeon* window = CWndMainVirtualDungeon::GetInstance()) window->UpdateGoldCash();
    });
    // The charge ticket's use opens the window and its charge step.
    CWndItemTooltipWindowBase::SetTrainingOpenedHook([](CFrameLayer* window) {
        // The cast lets a null or different window pass without effect. The step is the same one
        // the charge button takes, so a full budget is refused here too.
        if (auto* training = dynamic_cast<CWndMainVirtualDungeon*>(window)) training->ChargingTrainingTime();
    });
    INSTALL_FRAME_WINDOW(CWndMainVirtualDungeon, CWndMainVirtualDungeon::kFrameId);
    INSTALL_FRAME_WINDOW(CWndMainVirtualDungeonPopup, CWndMainVirtualDungeonPopup::kFrameId);
    INSTALL_FRAME_WINDOW(CWndMainVirtualDungeonTime, CWndMainVirtualDungeonTime::kFrameId);
}
