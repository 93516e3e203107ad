#include "login/WndLoginMobileTos.h"

#include <new>

#include "controls/TextBox.h"
#include "core/LogText.h"
#include "data/PropText.h"
#include "edition/TargetSDK.h"
#include "platform/store/user_default.h"
#include "ui/CheckControl.h"
#include "ui/Event.h"

FRAME_INSTANCE_IMPLEMENT(CWndLoginMobileTos, CFrameLayer)

namespace {

const char* const kAgreementKey = "agreement";
const char* const kPrivacyKey = "privacy";

} // namespace

CWndLoginMobileTos::~CWndLoginMobileTos() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndLoginMobileTos::IsAgreed() {
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    return store->getBoolForKey(kAgreementKey, false) && store->getBoolForKey(kPrivacyKey, false);
}

bool CWndLoginMobileTos::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    CPropText* texts = CPropText::GetInstance();
    const struct { int control, text; } boxes[] = {{IDC_TERMS_TEXT, kTermsTextId}, {IDC_PRIVACY_TEXT, kPrivacyTextId}};
    for (const auto& box : boxes) {
        if (auto* text = Control<CTextBox>(box.control))
            text->SetString(texts ? texts->GetText(box.text) : "");
        else
            CLogText::LogMobile(plat::core::kInfo, "terms: the layout has no text box %d", box.control);
    }
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    if (auto* check = Control<CCheckControl>(IDC_AGREE_TERMS))
        check->SetCheck(store->getBoolForKey(kAgreementKey, false));
    if (auto* check = Control<CCheckControl>(IDC_AGREE_PRIVACY))
        check->SetCheck(store->getBoolForKey(kPrivacyKey, false));
    return true;
}

bool CWndLoginMobileTos::OnControlEventHandler(CEvent* event) {
    const int id = event ? event->GetControlId() : 0;
    if (id != IDC_AGREE_TERMS && id != IDC_AGREE_PRIVACY) return false;
    auto* check = Control<CCheckControl>(id);
    if (!check) return true;
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    store->setBoolForKey(id == IDC_AGREE_TERMS ? kAgreementKey : kPrivacyKey, check->GetCheck());
    store->flush();
    if (IsAgreed() && !m_bClosing) {
        // Closed after the press is over: the box that was pressed is this window's child.
        m_bClosing = true;
        scheduleOnce([this](float) { Delete(); }, 0, "CloseAgreed");
    }
    return true;
}

// The sign-in popup ----------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndLoginMobilePopup, CFrameLayer)

CWndLoginMobilePopup::~CWndLoginMobilePopup() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndLoginMobilePopup::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndLoginMobilePopup> kTaps[] = {
        {IDC_SIGN_IN, &CWndLoginMobilePopup::OnButton_SignIn},
    };
    if (DispatchTap(this, event, kTaps)) return true;
    return event && event->GetControlId() == IDC_LATER; // the other button does nothing
}

void CWndLoginMobilePopup::OnButton_SignIn() {
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendNativeCall("SendSignIn");
}

// ---- Installed by the floor list.
void InstallWndLoginMobileTos() {
    INSTALL_FRAME_WINDOW(CWndLoginMobileTos, 1742);
    INSTALL_FRAME_WINDOW(CWndLoginMobilePopup, 1740);
}
