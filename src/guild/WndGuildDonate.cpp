/*
 * Lets the player give gold or items to the guild in whole steps, up to the day's limit. The popup
 * holds the tabs and creates the body; a tapped tab goes to the body's SetTab, which fixes the
 * kind, swaps the controls and puts the slider back to zero. Slider moves and the less and more
 * buttons then meet in OnSliderPotionChanged, which works out cost and gain from the guild
 * manager's settings. Donate checks what the player holds, sends the step count and deletes the
 * popup. The two windows reach each other through their static instances, so each lookup is tested
 * for null.
 */
#include "guild/WndGuildDonate.h"

#include <algorithm>

#include "controls/LabelControl.h"
#include "controls/SlideBar.h"
#include "controls/TabControl.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "guild/Guild.h"
#include "guild/GuildFrameControls.h"
#include "guild/GuildManager.h"
#include "guild/NetMsgGuild.h"
#include "item/Container.h"
#include "maps/ValueControls.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "ui/PropWnd.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/Wallet.h"

FRAME_INSTANCE_IMPLEMENT(CWndMainGuildDonateList, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndMainGuildDonatePopup, CFrameLayer)

namespace {

using Setting = CGuildManager::DonationSetting;

int Donation(Setting setting) {
    return CGuildManager::GetInstance()->GetDonation(setting);
}

// Negative values become 0 before the cast; without that, -1 would turn into a twenty-digit
// unsigned number on the label.
std::string Comma(long long value) {
    return NumberToComma(static_cast<unsigned long long>(std::max(value, 0LL)));
}

// Counts the donation item in the player's bags; without an active user or a container the count
// is 0, so the window shows zero instead of failing.
int ItemsHeld() {
    CUser2D* player = CUser2D::GetActiveUser();
    CContainer* bags = player ? player->GetContainer() : nullptr;
    return bags ? bags->SumItemNum(Donation(CGuildManager::kDonateItem), true, false, false) : 0;
}

void SetGoldDisplay(CFrameLayer* frame, int id, unsigned long long gold) {
    if (auto* display = frame->Control<CGoldControl>(id)) display->SetGold(gold);
}

} // namespace

// ---- the body --------------------------------------------------------------------------------------

CWndMainGuildDonateList::~CWndMainGuildDonateList() {
    // The pointer is cleared only while it still names this window, so another window that has
    // become the instance stays reachable.
    if (m_pInstance == this) ClearInstance();
}

bool CWndMainGuildDonateList::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    using Handler = plat::scene::Control::Handler;
    if (auto* slider = Control<CSlideBar>(kSlider))
        slider->SetEventTargetChangedValue(this, static_cast<Handler>(&CWndMainGuildDonateList::OnSliderPotionChanged),
                                           plat::scene::Control::EventType::VALUE_CHANGED);
    return built;
}

// Computed anew on each call from the manager's limits and used counts, so the window keeps no
// counter of its own. With 10 steps a day and 3 used it gives 7; with 12 used it gives -2, which
// the callers treat as none left.
int CWndMainGuildDonateList::StepsLeft() const {
    CGuildManager* manager = CGuildManager::GetInstance();
    return m_bGold ? Donation(CGuildManager::kGoldStepsADay) - manager->GetUseDonateGoldCnt()
                   : Donation(CGuildManager::kItemStepsADay) - manager->GetUseDonateItemCnt();
}

// Starts the body afresh for one kind. A tab id that is neither gold nor item still resets the
// gains, the seals and the slider, but leaves the kind and its controls as they were.
void CWndMainGuildDonateList::SetTab(int tab) {
    if (!CUser2D::GetActiveUser()) return;
    SetControlText<CLabelControl>(kGain1, "0");
    SetControlText<CLabelControl>(kGain2, "0");
    // A player who is not in a guild sees 0 seals.
    const CGuild* guild = CGuildManager::GetInstance()->IsHaveGuild() ? CGuild::GetGuild() : nullptr;
    SetControlText<CLabelControl>(kSeals, Comma(guild ? guild->m_nSeal : 0));
    const bool gold = tab == CWndMainGuildDonatePopup::kTabGold;
    if (tab == CWndMainGuildDonatePopup::kTabGold || tab == CWndMainGuildDonatePopup::kTabItem) {
        for (int id : {kItemCaption1, kItemCaption2, kItemsHeld, kItemsToGive, kItemPicture, kItemMark})
            ShowControl(id, !gold);
        for (int id : {kGoldCaption1, kGoldCaption2, kGoldPicture, kGoldMark, kGold, kGoldToGive})
            ShowControl(id, gold);
        // Must be set before DonateCompleteCheck and StepsLeft below, because both count the steps
        // of the kind stored here.
        m_bGold = gold;
        if (gold) {
            SetGoldDisplay(this, kGold, CWallet::GetInstance()->GetGold());
            SetGoldDisplay(this, kGoldToGive, 0);
        } else {
            SetControlText<CLabelControl>(kItemsHeld, Comma(ItemsHeld()));
            SetControlText<CLabelControl>(kItemsToGive, "0");
        }
        DonateCompleteCheck(0);
        // The slide bar reaches the day's steps left: one request never asks for more.
        if (auto* slider = Control<CSlideBar>(kSlider)) slider->SetSliderMaxValue(std::max(StepsLeft(), 0));
    }
    if (auto* slider = Control<CSlideBar>(kSlider)) slider->SetSliderValue(0);
}

// Multiplies the slider's steps by the settings of the current kind. At 3 steps, with 1,000 gold a
// step and a first gain of 5, it shows 3,000 gold to give and a gain of 15. The products are long
// long because steps is, so large gold sums do not overflow an int. A missing slider counts as 0
// steps.
void CWndMainGuildDonateList::OnSliderPotionChanged(plat::core::Ref*, plat::scene::Control::EventType) {
    auto* slider = Control<CSlideBar>(kSlider);
    const long long steps = slider ? slider->GetSliderValue() : 0;
    if (m_bGold) {
        SetGoldDisplay(this, kGoldToGive,
                       static_cast<unsigned long long>(std::max(0LL, steps * Donation(CGuildManager::kGoldAStep))));
        SetControlText<CLabelControl>(kGain1, Comma(steps * Donation(CGuildManager::kGoldGain1)));
        SetControlText<CLabelControl>(kGain2, Comma(steps * Donation(CGuildManager::kGoldGain2)));
    } else {
        SetControlText<CLabelControl>(kItemsToGive, Comma(steps * Donation(CGuildManager::kItemsAStep)));
        SetControlText<CLabelControl>(kGain1, Comma(steps * Donation(CGuildManager::kItemGain1)));
        SetControlText<CLabelControl>(kGain2, Comma(steps * Donation(CGuildManager::kItemGain2)));
    }
    DonateCompleteCheck(static_cast<int>(steps));
}

// Switches the window between open and finished for the day. With 7 steps left and 2 chosen, the
// count reads 2 / 7; with none left, the slider and its buttons are hidden, the donate button is
// disabled and the count gives way to the completion text.
void CWndMainGuildDonateList::DonateCompleteCheck(int steps) {
    const int left = StepsLeft();
    for (int id : {kLess, kMore, kSlider, kCountCaption}) ShowControl(id, left > 0);
    EnableControl<CButtonControl>(kDonate, left > 0);
    SetControlText<CLabelControl>(kCount, left > 0 ? LocalText("%d / %d회", steps, left) : LocalText("금일 기부 완료"));
}

void CWndMainGuildDonateList::Step(int by) {
    if (auto* slider = Control<CSlideBar>(kSlider)) {
        slider->SetSliderValue(slider->GetSliderValue() + by);
        // Calls the slider's handler directly, so cost, gain and count are refreshed from the
        // value the slider now holds.
        OnSliderPotionChanged(slider, plat::scene::Control::EventType::VALUE_CHANGED);
    }
}

// The cost is checked against the player's current gold or items at the moment of the tap, not
// against the amounts drawn when the tab was opened.
void CWndMainGuildDonateList::Donate() {
    auto* slider = Control<CSlideBar>(kSlider);
    const long long steps = slider ? slider->GetSliderValue() : 0;
    if (m_bGold) {
        // The cost is clamped at 0 before the cast, since a negative product would become a huge
        // unsigned amount and refuse every donation.
        if (CWallet::GetInstance()->GetGold() <
            static_cast<uint64_t>(std::max(0LL, steps * Donation(CGuildManager::kGoldAStep)))) {
            CWndAlert::OpenWindow(LocalText("보유 골드가 부족합니다."), 1, nullptr);
            return;
        }
    } else if (ItemsHeld() < steps * Donation(CGuildManager::kItemsAStep)) {
        CWndAlert::OpenWindow(LocalText("보유 아이템이 부족합니다."), 1, nullptr);
        return;
    }
    // Zero steps cost nothing and so pass the checks above; they end here with no message sent and
    // the popup left open.
    if (steps <= 0) return;
    // At most 255 steps go out in one request: a slider at 300 would send 255.
    CNetMsgGuild::GetInstance()->SendGuildDonate(m_bGold, static_cast<int>(std::min(steps, 255LL)));
    CWndAlert::OpenWindow(LocalText("길드에 기부를 하였습니다."), 1, nullptr);
    // The body is a sub-frame of the popup, so deleting the popup comes last and no member is
    // touched after it.
    if (CWndMainGuildDonatePopup* popup = CWndMainGuildDonatePopup::GetInstance()) popup->Delete();
}

bool CWndMainGuildDonateList::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndMainGuildDonateList> kTaps[] = {
        {kLess, &CWndMainGuildDonateList::OnButton_Less},
        {kMore, &CWndMainGuildDonateList::OnButton_More},
        {kDonate, &CWndMainGuildDonateList::Donate},
    };
    DispatchTap(this, event, kTaps);
    // Reports the event as handled whether or not a row of the table matched.
    return true;
}

void CWndMainGuildDonateList::OnButton_Less() {
    Step(-1);
}

void CWndMainGuildDonateList::OnButton_More() {
    Step(1);
}

// ---- the popup -------------------------------------------------------------------------------------

CWndMainGuildDonatePopup::~CWndMainGuildDonatePopup() {
    if (m_pInstance == this) ClearInstance();
}

// Only notes where the layout puts the body and builds nothing for the record; Initialize uses the
// position later.
plat::scene::Node* CWndMainGuildDonatePopup::MakeCustomControl(CPropWndCtrl* record) {
    if (record && record->m_nId == kBodyPlace) m_vBodyPosition = GetControlPos(record);
    return nullptr;
}

bool CWndMainGuildDonatePopup::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // Comes after the base Initialize, because the position is known only once the layout's
    // records have passed through MakeCustomControl.
    CFrameLayer::CreateSubFrame("CWndMainGuildDonateList", this, m_vBodyPosition, true);
    // Needs the body to exist: SetBeginTab finds it by its instance, and before the sub-frame is
    // created the lookup would give null and the body would stay unfilled.
    SetBeginTab();
    return built;
}

// Marks the gold tab and fills the body in two separate steps, since checking the button here does
// not go through OnTab.
void CWndMainGuildDonatePopup::SetBeginTab() {
    if (auto* tab = Control<CTabControl>(kTabGold)) tab->CheckBtnState(kTabGold);
    if (CWndMainGuildDonateList* body = CWndMainGuildDonateList::GetInstance()) body->SetTab(kTabGold);
}

bool CWndMainGuildDonatePopup::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndMainGuildDonatePopup> kTaps[] = {
        {kTabGold, &CWndMainGuildDonatePopup::OnTab},
        {kTabItem, &CWndMainGuildDonatePopup::OnTab},
    };
    DispatchTap(this, event, kTaps);
    return true;
}

// The tapped control's id is itself the tab constant that SetTab compares, so it is passed on
// unchanged.
void CWndMainGuildDonatePopup::OnTab(int tab) {
    if (CWndMainGuildDonateList* body = CWndMainGuildDonateList::GetInstance()) body->SetTab(tab);
}

// ---- Installed by the floor list.
void InstallWndGuildDonate() {
    INSTALL_FRAME_WINDOW(CWndMainGuildDonateList, CWndMainGuildDonateList::kFrameId);
    INSTALL_FRAME_WINDOW(CWndMainGuildDonatePopup, CWndMainGuildDonatePopup::kFrameId);
}
