#include "guild/WndGuildDonate.h"

#include <algorithm>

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

std::string Comma(long long value) {
    return NumberToComma(static_cast<unsigned long long>(std::max(value, 0LL)));
}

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

int CWndMainGuildDonateList::StepsLeft() const {
    CGuildManager* manager = CGuildManager::GetInstance();
    return m_bGold ? Donation(CGuildManager::kGoldStepsADay) - manager->GetUseDonateGoldCnt()
                   : Donation(CGuildManager::kItemStepsADay) - manager->GetUseDonateItemCnt();
}

void CWndMainGuildDonateList::SetTab(int tab) {
    if (!CUser2D::GetActiveUser()) return;
    SetGuildLabel(this, kGain1, "0");
    SetGuildLabel(this, kGain2, "0");
    const CGuild* guild = CGuildManager::GetInstance()->IsHaveGuild() ? CGuild::GetGuild() : nullptr;
    SetGuildLabel(this, kSeals, Comma(guild ? guild->m_nSeal : 0));
    const bool gold = tab == CWndMainGuildDonatePopup::kTabGold;
    if (tab == CWndMainGuildDonatePopup::kTabGold || tab == CWndMainGuildDonatePopup::kTabItem) {
        for (int id : {kItemCaption1, kItemCaption2, kItemsHeld, kItemsToGive, kItemPicture, kItemMark})
            ShowGuildControl(this, id, !gold);
        for (int id : {kGoldCaption1, kGoldCaption2, kGoldPicture, kGoldMark, kGold, kGoldToGive})
            ShowGuildControl(this, id, gold);
        m_bGold = gold;
        if (gold) {
            SetGoldDisplay(this, kGold, CWallet::GetInstance()->GetGold());
            SetGoldDisplay(this, kGoldToGive, 0);
        } else {
            SetGuildLabel(this, kItemsHeld, Comma(ItemsHeld()));
            SetGuildLabel(this, kItemsToGive, "0");
        }
        DonateCompleteCheck(0);
        // The slide bar reaches the day's steps left: one request never asks for more.
        if (auto* slider = Control<CSlideBar>(kSlider)) slider->SetSliderMaxValue(std::max(StepsLeft(), 0));
    }
    if (auto* slider = Control<CSlideBar>(kSlider)) slider->SetSliderValue(0);
}

void CWndMainGuildDonateList::OnSliderPotionChanged(plat::core::Ref*, plat::scene::Control::EventType) {
    auto* slider = Control<CSlideBar>(kSlider);
    const long long steps = slider ? slider->GetSliderValue() : 0;
    if (m_bGold) {
        SetGoldDisplay(this, kGoldToGive,
                       static_cast<unsigned long long>(std::max(0LL, steps * Donation(CGuildManager::kGoldAStep))));
        SetGuildLabel(this, kGain1, Comma(steps * Donation(CGuildManager::kGoldGain1)));
        SetGuildLabel(this, kGain2, Comma(steps * Donation(CGuildManager::kGoldGain2)));
    } else {
        SetGuildLabel(this, kItemsToGive, Comma(steps * Donation(CGuildManager::kItemsAStep)));
        SetGuildLabel(this, kGain1, Comma(steps * Donation(CGuildManager::kItemGain1)));
        SetGuildLabel(this, kGain2, Comma(steps * Donation(CGuildManager::kItemGain2)));
    }
    DonateCompleteCheck(static_cast<int>(steps));
}

void CWndMainGuildDonateList::DonateCompleteCheck(int steps) {
    const int left = StepsLeft();
    for (int id : {kLess, kMore, kSlider, kCountCaption}) ShowGuildControl(this, id, left > 0);
    EnableGuildButton(this, kDonate, left > 0);
    SetGuildLabel(this, kCount, left > 0 ? LocalText("%d / %d회", steps, left) : LocalText("금일 기부 완료"));
}

void CWndMainGuildDonateList::Step(int by) {
    if (auto* slider = Control<CSlideBar>(kSlider)) {
        slider->SetSliderValue(slider->GetSliderValue() + by);
        OnSliderPotionChanged(slider, plat::scene::Control::EventType::VALUE_CHANGED);
    }
}

void CWndMainGuildDonateList::Donate() {
    auto* slider = Control<CSlideBar>(kSlider);
    const long long steps = slider ? slider->GetSliderValue() : 0;
    if (m_bGold) {
        if (CWallet::GetInstance()->GetGold() <
            static_cast<uint64_t>(std::max(0LL, steps * Donation(CGuildManager::kGoldAStep)))) {
            CWndAlert::OpenWindow(LocalText("보유 골드가 부족합니다."), 1, nullptr);
            return;
        }
    } else if (ItemsHeld() < steps * Donation(CGuildManager::kItemsAStep)) {
        CWndAlert::OpenWindow(LocalText("보유 아이템이 부족합니다."), 1, nullptr);
        return;
    }
    if (steps <= 0) return;
    CNetMsgGuild::GetInstance()->SendGuildDonate(m_bGold, static_cast<int>(std::min(steps, 255LL)));
    CWndAlert::OpenWindow(LocalText("길드에 기부를 하였습니다."), 1, nullptr);
    if (CWndMainGuildDonatePopup* popup = CWndMainGuildDonatePopup::GetInstance()) popup->Delete();
}

bool CWndMainGuildDonateList::OnControlEventHandler(CEvent* event) {
    if (!event) return true;
    switch (event->GetControlId()) {
    case kLess: Step(-1); break;
    case kMore: Step(1); break;
    case kDonate: Donate(); break;
    default: break;
    }
    return true;
}

// ---- the popup -------------------------------------------------------------------------------------

CWndMainGuildDonatePopup::~CWndMainGuildDonatePopup() {
    if (m_pInstance == this) ClearInstance();
}

plat::scene::Node* CWndMainGuildDonatePopup::MakeCustomControl(CPropWndCtrl* record) {
    if (record && record->m_nId == kBodyPlace) m_vBodyPosition = GetControlPos(record);
    return nullptr;
}

bool CWndMainGuildDonatePopup::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    CFrameLayer::CreateSubFrame("CWndMainGuildDonateList", this, m_vBodyPosition, true);
    SetBeginTab();
    return built;
}

void CWndMainGuildDonatePopup::SetBeginTab() {
    if (auto* tab = Control<CTabControl>(kTabGold)) tab->CheckBtnState(kTabGold);
    if (CWndMainGuildDonateList* body = CWndMainGuildDonateList::GetInstance()) body->SetTab(kTabGold);
}

bool CWndMainGuildDonatePopup::OnControlEventHandler(CEvent* event) {
    if (event && (event->GetControlId() == kTabGold || event->GetControlId() == kTabItem))
        if (CWndMainGuildDonateList* body = CWndMainGuildDonateList::GetInstance()) body->SetTab(event->GetControlId());
    return true;
}

// ---- Installed by the floor list.
void InstallWndGuildDonate() {
    INSTALL_FRAME_WINDOW(CWndMainGuildDonateList, CWndMainGuildDonateList::kFrameId);
    INSTALL_FRAME_WINDOW(CWndMainGuildDonatePopup, CWndMainGuildDonatePopup::kFrameId);
}
