/*
 * Starts one of three SDK logins, and only once both agreement boxes are checked. Taps arrive in
 * OnControlEventHandler, which finds the handler by control id; the three login handlers meet in
 * Login, which asks CheckAgreement, stores the kind and calls the SDK. The two "show" handlers go
 * straight to the SDK. m_bClosing covers the time between an accepted login and the deferred
 * deletion.
 */
#include "login/WndTermCorvatine.h"

#include <new>

#include "data/LocalText.h"
#include "edition/TargetSDK.h"
#include "platform/scene/menu_item.h"
#include "platform/store/user_default.h"
#include "ui/ButtonControl.h"
#include "ui/CheckControl.h"
#include "ui/Event.h"
#include "ui/WndAlert.h"

FRAME_INSTANCE_IMPLEMENT(CWndTermCorvatine, CFrameLayer)

CWndTermCorvatine::~CWndTermCorvatine() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndTermCorvatine::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    // Only the opacity is set to zero, so the buttons stay visible nodes; the guest button below
    // is really hidden.
    for (int id : {IDC_SHOW_TERMS, IDC_SHOW_PRIVACY})
        if (auto* button = Control<CButtonControl>(id))
            if (plat::scene::MenuItemSprite* item = button->GetMenuItem()) item->setOpacity(0);
    if (plat::scene::Node* guest = GetNodeAt(IDC_GUEST)) guest->setVisible(false);
    return true;
}

bool CWndTermCorvatine::CheckAgreement() {
    auto checked = [this](int id) {
        auto* check = Control<CCheckControl>(id);
        return check && check->GetCheck();
    };
    // Both boxes are read before the test, so one message can name both gaps. A box missing from
    // the layout counts as unchecked.
    const bool terms = checked(IDC_AGREE_TERMS), privacy = checked(IDC_AGREE_PRIVACY);
    if (terms && privacy) return true;
    std::string text;
    if (!terms) text = LocalText("게임 이용약관에 동의해주세요.");
    // The line break goes in only after a first sentence: two unchecked boxes give two lines, the
    // privacy box alone gives one.
    if (!privacy) text += (text.empty() ? "" : "\n") + LocalText("개인정보 취급방침에 동의해주세요. ");
    CWndAlert::OpenWindow(text, 1, nullptr, 300, 144, false, true, false, 0);
    return false;
}

void CWndTermCorvatine::Login(int kind) {
    // A second tap before the deferred Delete runs stops here, so one window sends one login
    // request.
    if (m_bClosing || !CheckAgreement()) return;
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    store->setIntegerForKey("LoginType", kind);
    store->flush();
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) {
        if (kind == kLoginGoogle)
            sdk->SendLoginGoogle();
        else if (kind == kLoginFacebook)
            sdk->SendLoginFacebook();
        else
            sdk->SendLoginGuest();
    }
    // Closed after the press is over: the pressed button is this window's child.
    m_bClosing = true;
    // A delay of 0 moves the deletion to a later scheduler pass.
    scheduleOnce([this](float) { Delete(); }, 0, "CloseAfterLogin");
}

bool CWndTermCorvatine::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndTermCorvatine> kTaps[] = {
        {IDC_GOOGLE, &CWndTermCorvatine::OnButton_Google},
        {IDC_FACEBOOK, &CWndTermCorvatine::OnButton_Facebook},
        {IDC_GUEST, &CWndTermCorvatine::OnButton_Guest},
        {IDC_SHOW_TERMS, &CWndTermCorvatine::OnButton_ShowTerms},
        {IDC_SHOW_PRIVACY, &CWndTermCorvatine::OnButton_ShowPrivacy},
    };
    if (DispatchTap(this, event, kTaps)) return true;
    // The agreement boxes keep their own state: their taps are taken and do nothing more.
    const int id = event ? event->GetControlId() : 0;
    return id == IDC_AGREE_TERMS || id == IDC_AGREE_PRIVACY;
}

void CWndTermCorvatine::OnButton_Google() {
    Login(kLoginGoogle);
}

void CWndTermCorvatine::OnButton_Facebook() {
    Login(kLoginFacebook);
}

void CWndTermCorvatine::OnButton_Guest() {
    Login(kLoginGuest);
}

void CWndTermCorvatine::OnButton_ShowTerms() {
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendRuleCheck();
}

void CWndTermCorvatine::OnButton_ShowPrivacy() {
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendPriivacyCheck();
}

// ---- Installed by the floor list.
void InstallWndTermCorvatine() {
    INSTALL_FRAME_WINDOW(CWndTermCorvatine, 1171);
}
