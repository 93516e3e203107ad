#include "login/WndLoginMobileTos.h"

#include "data/PropText.h"
#include "edition/TargetSDK.h"
#include "platform/scene/actions.h"
#include "platform/store/user_default.h"
#include "ui/CheckControl.h"
#include "ui/Event.h"
#include "ui/controls/TextBox.h"

FRAME_INSTANCE_IMPLEMENT(CWndLoginMobileTos, CFrameLayer)
static const CFrameLayerFinder s_tosFinder(1742, "CWndLoginMobileTos");

namespace {

constexpr const char* kAgreement = "agreement";
constexpr const char* kPrivacy = "privacy";

} // namespace

bool CWndLoginMobileTos::IsAgreed() {
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    return store->getBoolForKey(kAgreement, false) && store->getBoolForKey(kPrivacy, false);
}

bool CWndLoginMobileTos::Initialize(plat::scene::Node* parent, unsigned long anchor) {
    const bool built = CFrameLayer::Initialize(parent, anchor);
    CPropText* texts = CPropText::GetInstance();
    if (auto* terms = dynamic_cast<CTextBox*>(GetNodeAt(IDC_TERMS_TEXT))) terms->SetString(texts->GetText(kTermsText));
    if (auto* privacy = dynamic_cast<CTextBox*>(GetNodeAt(IDC_PRIVACY_TEXT)))
        privacy->SetString(texts->GetText(kPrivacyText));
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    if (auto* check = dynamic_cast<CCheckControl*>(GetNodeAt(IDC_TERMS))) check->SetCheck(store->getBoolForKey(kAgreement, false));
    if (auto* check = dynamic_cast<CCheckControl*>(GetNodeAt(IDC_PRIVACY))) check->SetCheck(store->getBoolForKey(kPrivacy, false));
    return built;
}

bool CWndLoginMobileTos::OnControlEventHandler(CEvent* event) {
    if (!event) return false;
    const int id = event->GetControlId();
    if (id != IDC_TERMS && id != IDC_PRIVACY) return false;
    auto* check = dynamic_cast<CCheckControl*>(GetNodeAt(static_cast<unsigned>(id)));
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    store->setBoolForKey(id == IDC_TERMS ? kAgreement : kPrivacy, check && check->GetCheck());
    store->flush();
    // The check that was pressed is a child of this window and still runs its command: the window
    // goes on the next frame, by an action of its own (which goes with it).
    if (IsAgreed() && !getActionByTag(kCloseActionTag)) {
        plat::scene::Action* close = plat::scene::CallFunc::create([this] { Delete(); });
        close->setTag(kCloseActionTag);
        runAction(close);
    }
    return true;
}

FRAME_INSTANCE_IMPLEMENT(CWndLoginMobilePopup, CFrameLayer)
static const CFrameLayerFinder s_popupFinder(1740, "CWndLoginMobilePopup");

bool CWndLoginMobilePopup::OnControlEventHandler(CEvent* event) {
    if (!event) return false;
    if (event->GetControlId() == IDC_SIGN_IN) {
        if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendNativeCall("SendSignIn");
        return true;
    }
    return event->GetControlId() == IDC_OTHER;
}
