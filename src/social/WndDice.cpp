#include "social/WndDice.h"

#include "controls/LabelControl.h"
#include "data/LocalText.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "social/NetMsgPartyDice.h"
#include "ui/Event.h"

FRAME_INSTANCE_IMPLEMENT(CWndDice, CFrameLayer)

CWndDice::~CWndDice() {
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
    if (auto* name = Control<CLabelControl>(kItemName))
        name->SetString(slot ? slot->GetItem()->GetName(true) : item ? item->GetName(true) : std::string());
    OnUpdate(0);
}

void CWndDice::OnUpdate(float) {
    const double left = m_timer.GetRemainingTime();
    if (left <= 0) {
        // Time ran out: nothing is sent.
        Delete();
        return;
    }
    if (auto* label = Control<CLabelControl>(kTimeLeft))
        label->SetString(LocalText("남은 시간 :%d초", static_cast<int>(left)));
}

bool CWndDice::OnControlEventHandler(CEvent* event) {
    if (!event) return false;
    const int id = event->GetControlId();
    if (id != kGiveUp && id != kRoll) return false;
    OnButtonClick(event->GetSender(), id);
    return true;
}

void CWndDice::OnButtonClick(plat::core::Ref*, int id) {
    if (id == kGiveUp)
        CNetMsgPartyDice::GetInstance()->SendDiceGiveUp();
    else if (id == kRoll)
        CNetMsgPartyDice::GetInstance()->SendDiceSelect();
    else
        return;
    Delete();
}

void CWndDice::OnTouchClose(plat::core::Ref* sender) {
    CNetMsgPartyDice::GetInstance()->SendDiceGiveUp();
    CFrameLayer::OnTouchClose(sender);
}

// ---- Installed by the floor list.
void InstallWndDice() {
    INSTALL_FRAME_WINDOW(CWndDice, CWndDice::kFrameId);
}
