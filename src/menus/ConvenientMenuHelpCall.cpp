// The field quick menu's tier help-call button: a blinking call for help, or the offer to return to
// the place before the help once the player has moved to it.
#include "menus/WndConvenientMenu.h"

#include <algorithm>

#include "core/PrefixPath.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "data/PropBlockWnd.h"
#include "shell/SystemNotice.h"
#include "ui/ActionFactory.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"

namespace {
// The popup is named in one place because a click opens it and SetHelpCallBeforeZone finds and
// deletes it by the same name.
constexpr const char* kHelpPopup = "CWndTierPvpHelpPopup";
} // namespace

IMPLEMENT_REGISTERED_SLOT_GETTER(CWndConvenientMenu::HelpCallHooks, s_helpCallHooks,
                                 CWndConvenientMenu::SetHelpCallHooks, CWndConvenientMenu::GetHelpCallHooks)

void CWndConvenientMenu::ShowHelpCallButton(const char* image) {
    if (!m_pHelpCall) return;
    m_pHelpCall->SetChange3ButtonImage(MakePathWithDir(PrefixPath::gui, image).c_str(), 3);
    m_pHelpCall->setVisible(!CPropBlockWnd::GetInstance()->IsBlockHud(30));
    // Actions are stopped before Blink, so a second call while the button already blinks does not
    // run two blinks on it.
    m_pHelpCall->stopAllActions();
    if (CActionFactory* actions = CActionFactory::GetInstance()) actions->Blink(m_pHelpCall, 0.5f, 0, 0);
}

void CWndConvenientMenu::SetHelpCall() {
    if (!s_helpCallHooks.get) return;
    const HelpCallView call = s_helpCallHooks.get();
    ShowHelpCallButton(call.bVariant ? "tier/ui_tier_help_call_button.png" : "tier/ui_tier_help_call_button4.png");
}

// State 2 turns the button into the offer to return. Any other state withdraws the call: the hook
// clears it, the button stops blinking and hides, and a help popup still open is deleted.
void CWndConvenientMenu::SetHelpCallBeforeZone() {
    if (!s_helpCallHooks.get) return;
    if (s_helpCallHooks.get().nState == 2) {
        ShowHelpCallButton("tier/ui_tier_help_recall_button.png");
        return;
    }
    if (!m_pHelpCall) return;
    if (s_helpCallHooks.clear) s_helpCallHooks.clear();
    m_pHelpCall->stopAllActions();
    m_pHelpCall->setVisible(false);
    if (CRootLayer* root = CRootLayer::PeekInstance(); root && root->FindFrame(kHelpPopup))
        root->DeleteFrame(kHelpPopup);
}

void CWndConvenientMenu::ClickHelpCall() {
    if (!m_pHelpCall || !m_pHelpCall->isVisible() || !s_helpCallHooks.get) return;
    const HelpCallView call = s_helpCallHooks.get();
    if (call.nState == 1) {
        if (CRootLayer* root = CRootLayer::PeekInstance()) root->OpenUIFrame(kHelpPopup, 0, true, true);
        m_pHelpCall->setVisible(false);
        return;
    }
    if (call.dReturnLeft > 0) {
        // The cast drops the fraction, so 0.4 seconds left would read as 0; the floor of 1 keeps
        // the notice from naming no wait while the click is still refused. 12.7 reads as 12.
        const int seconds = std::max(1, static_cast<int>(call.dReturnLeft));
        ShowSystemNotice(LocalText("리턴 대기시간 %d초 동안 사용할 수 없습니다.", seconds),
                         plat::core::Color3B(255, 255, 128), 6, plat::core::Color3B(0, 0, 0), true, 3.0f, false);
        return;
    }
    CWndAlert::OpenWindow(
        LocalText("도움 요청 오기 전 위치로 돌아가시겠습니까?"), 3,
        [](CEvent* event) {
            // The menu is looked up again when the answer comes instead of being captured, so an
            // alert that outlives the menu does nothing.
            if (CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance()) menu->OnHelpCallBeforeZone(event);
        },
        300, 144, false, true, false, 0);
    m_pHelpCall->setVisible(false);
}

// Only the yes button accepts. Another button or a null event is passed on as a refusal.
void CWndConvenientMenu::OnHelpCallBeforeZone(CEvent* event) {
    if (s_helpCallHooks.answerReturn)
        s_helpCallHooks.answerReturn(event && event->GetControlId() == CWndAlert::ALERT_YES);
}
