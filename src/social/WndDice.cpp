/*
 * Shows a diced item with a countdown and sends the player's choice. SetInfo starts the timer, a
 * scheduled update rewrites the seconds and closes the window at zero, and the buttons go through
 * one tap table. Each way of choosing sends its message before the window is deleted.
 */
#include "social/WndDice.h"

#include "controls/LabelControl.h"
#include "data/LocalText.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "social/NetMsgPartyDice.h"
#include "ui/Event.h"

FRAME_INSTANCE_IMPLEMENT(CWndDice, CFrameLayer)

CWndDice::~CWndDice() {
    // The scheduled callback holds this window's pointer, so it must not outlive it.
    unschedule(kUpdateKey);
    if (m_pInstance == this) ClearInstance();
}

bool CWndDice::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    schedule([this](float dt) { OnUpdate(dt); }, kUpdateKey);
    setLocalZOrder(4);
    return built;
}

void CWndDice::SetInfo(CItem* item, int seconds) {
    auto* slot = Control<CItemControl>(kItemSlot);
    if (slot && item) slot->SetItem(item, true, true, false, false, false);
    m_timer.Set(static_cast<double>(seconds), false);
    // The slot's own item is named when there is a slot, otherwise the one passed in.
    if (auto* name = Control<CLabelControl>(kItemName))
        name->SetString(slot ? slot->GetItem()->GetName(true) : item ? item->GetName(true) : std::string());
    // Writes the time at once; with 0 seconds the window closes here.
    OnUpdate(0);
}

void CWndDice::OnUpdate(float) {
    const double left = m_timer.GetRemainingTime();
    if (left <= 0) {
        // Time ran out: nothing is sent.
        Delete();
        return;
    }
    // Fractions are cut off: 9.8 seconds left reads 9.
    if (auto* label = Control<CLabelControl>(kTimeLeft))
        label->SetString(LocalText("남은 시간 :%d초", static_cast<int>(left)));
}

// A tap and a press of a button do the same.
const CFrameLayer::TapRow<CWndDice> CWndDice::kTaps[2] = {
    {kGiveUp, &CWndDice::OnButton_GiveUp},
    {kRoll, &CWndDice::OnButton_Roll},
};

bool CWndDice::OnControlEventHandler(CEvent* event) {
    return DispatchTap(this, event, kTaps);
}

void CWndDice::OnButtonClick(plat::core::Ref*, int id) {
    DispatchTap(this, id, kTaps);
}

void CWndDice::OnButton_GiveUp() {
    CNetMsgPartyDice::GetInstance()->SendDiceGiveUp();
    Delete();
}

void CWndDice::OnButton_Roll() {
    CNetMsgPartyDice::GetInstance()->SendDiceSelect();
    Delete();
}

void CWndDice::OnTouchClose(plat::core::Ref* sender) {
    // Closing counts as giving up, so the message goes first.
    CNetMsgPartyDice::GetInstance()->SendDiceGiveUp();
    CFrameLayer::OnTouchClose(sender);
}

// ---- Installed by the floor list.
void InstallWndDice() {
    INSTALL_FRAME_WINDOW(CWndDice, CWndDice::kFrameId);
}
