/*
 * Takes the player from an SDK sign-in to the tap that starts the game, with one window class per
 * publisher over a shared base. Initialize hides the prompt and lays an invisible touch layer.
 * GoogleLoginSuccess shows both and hands the SDK's user id and token to the account connection.
 * SetSelectServer records the server, and TouchToStart acts only while the layer shows. The
 * classes share the instance pointer in CWndLogin, while the network side reaches the open window
 * through the answers object that InstallWndLogin hands over.
 */
#include "login/WndLogin.h"

#include "item/ItemIconEffect.h"

#include <new>

#include "controls/LabelControl.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "edition/FTP_Loading.h"
#include "edition/TargetPlatform.h"
#include "edition/TargetPublisher.h"
#include "edition/TargetSDK.h"
#include "login/WndBlockedAccount.h"
#include "login/WndIntro.h"
#include "login/WndLoginMobileTos.h"
#include "login/WndWaitingConnection.h"
#include "net/ChatService.h"
#include "net/NetAccount.h"
#include "net/NetLoginWindows.h"
#include "platform/core/log.h"
#include "platform/scene/actions.h"
#include "platform/scene/sprite.h"
#include "platform/store/secure_store.h"
#include "platform/store/user_default.h"
#include "shell/Config.h"
#include "shell/Resolution.h"
#include "ui/ButtonControl.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/MenuEx.h"
#include "ui/RootLayer.h"

// One pointer serves the base and the publisher classes: CreateObject registers the new window
// through SetInstance, whichever class it belongs to.
CWndLogin* CWndLogin::m_pInstance = nullptr;

// The creator is null, so the base cannot be made by name; the publisher classes below each pass a
// CreateObject of their own.
RTTI_IMPLEMENT(CWndLogin, CFrameLayer, nullptr, &CWndLogin::ClearInstance)

CWndLogin::~CWndLogin() {
    // An older window may be destroyed after a new one has registered itself. The comparison keeps
    // that late destructor from wiping the new window's pointer.
    if (m_pInstance == this) m_pInstance = nullptr;
}

// Gives 0 when there is no configuration, so callers need no null check of their own.
int CWndLogin::PublisherCode() {
    CConfig* config = CConfig::GetInstance();
    return config ? static_cast<int>(config->m_eIPTarget) : 0;
}

// Needs a configuration, login type 1 and the matching code together. The configuration check also
// covers PublisherCode's fallback: without one, IsSdkLogin(0) is false, although 0 would equal the
// fallback code.
bool CWndLogin::IsSdkLogin(int publisherCode) {
    CConfig* config = CConfig::GetInstance();
    return config && config->GetLoginType() == 1 && PublisherCode() == publisherCode;
}

// Does nothing in the base; the publisher windows have their own versions, which show the server
// and its state icon.
void CWndLogin::SetSelectServer(int, const std::string&, const std::string&, int, const std::string&, bool) {}

void CWndLogin::CheckServer(int, const std::string&) {}

// Clears away what an earlier session may have left on the root layer before the frame itself is
// set up. The publisher windows call this first and give up when it returns false.
bool CWndLogin::Initialize(plat::scene::Node* parent, unsigned long anchor) {
    CRootLayer* root = CRootLayer::GetInstance();
    root->DeleteFrame("CWndLoading");
    root->DeleteFrame("CWndCharacterCreation");
    if (CFTP_Loading::GetInstance()) CFTP_Loading::DestroyInstance();
    if (CWndTitleBackground* title = CWndTitleBackground::GetInstance()) title->RemoveLabel();
    // Under the intro the window starts hidden. In the Corvatine window GoogleLoginSuccess makes
    // it visible again.
    if (CWndIntro::GetInstance()) setVisible(false);
    // The item icons' effects are preloaded by their holder on the root layer. The holder of an earlier
    // login window gives way, so that logins coming back do not pile holders up.
    if (CItemIconEffect* before = CItemIconEffect::GetInstance()) before->removeFromParentAndCleanup(true);
    // The holder hangs on the root layer, not on this window, so it outlasts the login window.
    // That is why the earlier one has to be removed by hand above.
    if (CItemIconEffect* holder = CItemIconEffect::create()) {
        holder->Make();
        root->addChild(holder);
    }
    return CFrameLayer::Initialize(parent, anchor);
}

// Both publisher windows route their server button here through their tap tables; the choice comes
// back through SetSelectServer.
void CWndLogin::OnButton_Server() {
    if (CTargetPublisher* publisher = CTargetPublisher::GetInstance()) publisher->OpenServerSelect();
}

// Warns only below kLowRamBytes; free memory exactly at the limit gives no label. Each call under
// the limit adds a label, so one call per window is enough.
void CWndLogin::CheckDeviceRam() {
    CTargetPlatform* platform = CTargetPlatform::GetInstance();
    if (!platform || platform->GetFreeRam() >= kLowRamBytes) return;
    const plat::core::Vec2 bottom = g_uiResolution.GetLeftBottom();
    // Centred across the screen and 5 units above its bottom edge: with a bottom of 0 the label's
    // lower edge lies at 5 and the text grows upwards.
    const plat::core::Vec2 at(static_cast<float>(g_uiResolution.GetCenter().x), bottom.y + 5);
    // The login windows cover the whole UI area: its points are the window's. The label stands on
    // that line (anchored at its bottom centre), so that none of it falls below the screen's edge.
    CLabel* label =
        CFactoryControl::MakeLabel(LocalText("원활한 게임 플레이를 위하여 실행 중인 다른 앱을 종료해 주세요."), at, 1,
                                   14, plat::core::Vec2(0.5f, 0.f), false, false);
    if (!label) return;
    label->setTag(kRamWarningTag);
    addChild(label);
}

// ---- The publisher windows --------------------------------------------------------------------------

RTTI_IMPLEMENT(CWndLoginPublisher, CWndLogin, nullptr, &CWndLogin::ClearInstance)

#define LOGIN_WINDOW_IMPLEMENT(cls, frameId)                                                                           \
    CRTTI* cls::CreateObject() {                                                                                       \
        cls* window = new (std::nothrow) cls;                                                                          \
        if (window) SetInstance(window);                                                                               \
        return window;                                                                                                 \
    }                                                                                                                  \
    RTTI_IMPLEMENT(cls, CWndLoginPublisher, &cls::CreateObject, &CWndLogin::ClearInstance)
LOGIN_WINDOW_IMPLEMENT(CWndLoginCorvatine, 1150)
LOGIN_WINDOW_IMPLEMENT(CWndLoginGlimmerox, 1863)
#undef LOGIN_WINDOW_IMPLEMENT

namespace {

// Runs `next` on the open window of the class after the delay: the action looks the window up when it
// runs, and an action of a deleted window never runs (it goes with its node).
template <class Window> void RunLater(plat::scene::Node* on, float delay, void (Window::*next)()) {
    // The action belongs to `on`, while the call goes to whatever Window::GetInstance() returns
    // when the delay ends. Only the method pointer is captured, so no window pointer can go stale.
    // The last nullptr ends the action list that Sequence::create reads.
    on->runAction(plat::scene::Sequence::create(plat::scene::DelayTime::create(delay),
                                                plat::scene::CallFunc::create([next] {
                                                    if (Window* window = Window::GetInstance()) (window->*next)();
                                                }),
                                                nullptr));
}

} // namespace

// The layer's visibility doubles as the "ready to start" state. It is false as well when the layer
// could not be made, so TouchToStart then does nothing.
bool CWndLoginPublisher::IsTouchToStartShown() const {
    return m_pTouchLayer && m_pTouchLayer->isVisible();
}

void CWndLoginPublisher::ShowTouchLayer(bool show) {
    if (m_pTouchLayer) m_pTouchLayer->setVisible(show);
}

// Call this after the base Initialize, since it looks the controls up by id. The touch layer spans
// the whole content area and is added last, so the buttons are raised to 1 to stay above it and
// keep their own taps. Ids without a node are skipped.
void CWndLoginPublisher::BuildSdkControls(int promptId, std::initializer_list<int> frontIds,
                                          std::initializer_list<int> upperIds) {
    ShowControl(promptId, false);
    for (int id : frontIds)
        if (plat::scene::Node* node = GetNodeAt(static_cast<unsigned>(id))) node->setLocalZOrder(1);
    // One step above the buttons, so that the number, icon and decoration are not covered by a
    // control raised to 1.
    for (int id : upperIds)
        if (plat::scene::Node* node = GetNodeAt(static_cast<unsigned>(id))) node->setLocalZOrder(2);
    // A tap on the layer arrives in OnButtonClick under IDC_TOUCH_TO_START, like a button's, and
    // the tap table sends it to TouchToStart.
    m_pTouchLayer = CFactoryControl::MakeBlockTouchLayer(getContentSize(), this, IDC_TOUCH_TO_START);
    if (!m_pTouchLayer) {
        CLogText::LogMobile(plat::core::kError, "login: no touch-to-start layer; the window cannot start");
        return;
    }
    addChild(m_pTouchLayer);
    // Stays hidden until a sign-in succeeds, because a visible layer is what lets TouchToStart go
    // ahead.
    m_pTouchLayer->setVisible(false);
}

// True means that the connection attempt has started, not that the account was accepted. It
// returns false when the id or token is missing, when a connection is already up, or when
// ConnectToAccount refuses. With `showWaiting` the waiting popup is removed again on that last
// path.
bool CWndLoginPublisher::ConnectWithSdkLogin(bool showWaiting) {
    CTargetSDK* sdk = CTargetSDK::GetInstance();
    if (!sdk || sdk->m_strSdkUserId.empty() || sdk->m_strSdkToken.empty()) {
        CLogText::LogMobile(plat::core::kInfo, "login: the SDK gave no user id or token; no account login");
        return false;
    }
    // A live connection keeps the login it was made with.
    if (g_NetAccount.IsConnected()) {
        CLogText::LogMobile(plat::core::kInfo,
                            "login: the account connection is up; a second account login is refused");
        return false;
    }
    // The id and token have to be set before ConnectToAccount, which is given only the kind of
    // connection and the popup flag.
    g_NetAccount.SetDefaultAccountAndPassword(sdk->m_strSdkUserId, sdk->m_strSdkToken, "");
    if (g_NetAccount.ConnectToAccount(CONNECT_LOGIN, showWaiting)) return true;
    // A refused connect leaves no waiting popup behind.
    if (showWaiting) CRootLayer::GetInstance()->DeleteWaitingPopup();
    CLogText::LogMobile(plat::core::kInfo,
                        "login: the account connection did not start (connected, connecting or no address)");
    return false;
}

// Shared by both publisher windows, which differ in how they format the number and in the text for
// a server without a character.
void CWndLoginPublisher::ShowServer(int serverIndex, const std::string& name, const std::string& charText,
                                    const std::string& numberText, int numberId, const char* noCharacterText) {
    // CheckServer compares later state answers with this index, and TouchToStart sends it on.
    m_nServerIndex = serverIndex;
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    // Index and name are written together and flushed once, so the stored pair describes the same
    // server.
    store->setIntegerForKey("LastServerIndex", serverIndex);
    store->setStringForKey("LastServerName", name);
    store->flush();
    if (auto* button = Control<CButtonControl>(1413))
        if (CLabel* caption = button->GetLabel()) caption->setString(name);
    // An empty character text means no character on this server. The callers format a number in
    // any case, so for 0 the Corvatine window passes "[0]"; this branch drops it and clears the
    // label, so no number from the server shown before remains.
    if (charText.empty()) {
        SetControlText<CLabelControl>(1393, LocalText(noCharacterText));
        SetControlText<CLabelControl>(numberId, "");
    } else {
        SetControlText<CLabelControl>(1393, charText);
        SetControlText<CLabelControl>(numberId, numberText);
    }
}

// ---- Corvatine --------------------------------------------------------------------------------------

bool CWndLoginCorvatine::Initialize(plat::scene::Node* parent, unsigned long anchor) {
    if (!CWndLogin::Initialize(parent, anchor)) return false;
    BuildSdkControls(IDC_PROMPT, {IDC_LOGOUT, IDC_SETTINGS, IDC_SERVER},
                     {IDC_SERVER_NUMBER, IDC_STATE_ICON, IDC_DECOR});
    // The delay lets Initialize return first: CheckLogin may hide this window and open the terms,
    // and by then m_bInitDone is set.
    RunLater<CWndLoginCorvatine>(this, 0.1f, &CWndLoginCorvatine::CheckLogin);
    m_bInitDone = true;
    return true;
}

// Picks one of three ways. Without "termCheck" the terms open and no sign-in starts; with
// "guestLogin" the guest sign-in goes out at once; otherwise SendGoogleLogin follows 0.1 s later.
// Both keys default to false, so a first run ends at the terms.
void CWndLoginCorvatine::CheckLogin() {
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    if (!store->getBoolForKey("termCheck", false)) {
        setVisible(false);
        OPEN_UIFRAME("CWndTermCorvatine", 0, true, true);
        return;
    }
    if (store->getBoolForKey("guestLogin", false)) {
        if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendLoginGuest();
        return;
    }
    RunLater<CWndLoginCorvatine>(this, 0.1f, &CWndLoginCorvatine::SendGoogleLogin);
}

// Serves more than Google: a stored "LoginType" of 1 signs in with Google, 2 with Facebook, and
// any other value as a guest, including the default 0 of a missing key.
void CWndLoginCorvatine::SendGoogleLogin() {
    NoteSdkCall("SendGoogleLogin");
    CTargetSDK* sdk = CTargetSDK::GetInstance();
    if (!sdk) return;
    switch (plat::store::UserDefault::getInstance()->getIntegerForKey("LoginType", 0)) {
    case 1: sdk->SendLoginGoogle(); break;
    case 2: sdk->SendLoginFacebook(); break;
    default: sdk->SendLoginGuest(); break;
    }
}

// Makes the window startable and opens the account connection. It must show the window first,
// since CheckLogin or BackToTerms may have hidden it.
void CWndLoginCorvatine::GoogleLoginSuccess() {
    NoteSdkCall("GoogleLoginSuccess");
    setVisible(true);
    ShowControl(IDC_PROMPT, true);
    EnableControl<CButtonControl>(IDC_LOGOUT, true);
    EnableControl<CButtonControl>(IDC_SERVER, true);
    m_bSdkLogin = true;
    if (m_bInitDone) ShowTouchLayer(true);
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    // The terms count as accepted only once a sign-in has succeeded; a failed one leaves the key
    // as it was.
    store->setBoolForKey("termCheck", true);
    store->flush();
    StartLogin();
    CRootLayer::GetInstance()->DeleteFrame("CWndTermCorvatine");
}

// The id and token are checked before anything is touched. Otherwise a live connection would be
// dropped and the stored pair overwritten for a login that ConnectWithSdkLogin then refuses.
void CWndLoginCorvatine::StartLogin() {
    CTargetSDK* sdk = CTargetSDK::GetInstance();
    if (!sdk || sdk->m_strSdkUserId.empty() || sdk->m_strSdkToken.empty()) {
        CLogText::LogMobile(plat::core::kInfo, "login: the SDK gave no user id or token; no account login");
        return;
    }
    plat::store::SecureStore* secure = plat::store::SecureStore::getInstance();
    secure->setString("UserID", sdk->m_strSdkUserId);
    secure->setString("Password", sdk->m_strSdkToken);
    // ConnectWithSdkLogin refuses while a connection is up, so the old one has to go first for the
    // new account to take its place.
    if (g_NetAccount.IsConnected()) g_NetAccount.Disconnect(false);
    ConnectWithSdkLogin(false);
    // The chat lists are emptied whatever the connect returned, so nothing from the account before
    // carries over.
    GetChatService().ClearAllList();
}

// A start goes out once per showing of the layer: the first tap hides it, and a second one stops
// at the check. The buttons are disabled too, so neither the account nor the server can be changed
// from here during the start.
void CWndLoginCorvatine::TouchToStart() {
    if (!IsTouchToStartShown()) return;
    EnableControl<CButtonControl>(IDC_LOGOUT, false);
    EnableControl<CButtonControl>(IDC_SERVER, false);
    ShowTouchLayer(false);
    ShowControl(IDC_PROMPT, false);
    CTargetSDK* sdk = CTargetSDK::GetInstance();
    if (!sdk) return;
    sdk->SendAdbrixTracking(0, "join_complete");
    // The server index goes to the SDK's health check here, whereas the Glimmerox window sends the
    // selection over the account connection itself.
    sdk->SendHealthCheckServer(m_nServerIndex, false);
    // The zone entry this start leads to asks for the publisher's home page again.
    sdk->m_bOpenHomepage = true;
    sdk->SendTracking(1003, 0);
}

// Common end of a failed sign-in and of a logout. The window is hidden but must not be deleted
// here: the delayed ViewTerm is an action of this node and would be lost with it.
void CWndLoginCorvatine::BackToTerms() {
    ShowTouchLayer(false);
    ShowControl(IDC_PROMPT, false);
    m_bSdkLogin = false;
    g_NetAccount.Disconnect(false);
    RunLater<CWndLoginCorvatine>(this, 0.1f, &CWndLoginCorvatine::ViewTerm);
    setVisible(false);
}

void CWndLoginCorvatine::GoogleLoginFail() {
    NoteSdkCall("GoogleLoginFail");
    BackToTerms();
}

void CWndLoginCorvatine::GoogleLogoutSuccess() {
    NoteSdkCall("GoogleLogoutSuccess");
    BackToTerms();
}

void CWndLoginCorvatine::ViewTerm() {
    OPEN_UIFRAME("CWndTermCorvatine", 0, true, true);
}

// Only sends the request. The window keeps its state until GoogleLogoutSuccess arrives and
// BackToTerms resets it.
void CWndLoginCorvatine::GoogleLogOut() {
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendLogout();
}

// Switches buttons, layer and prompt together. Passing true makes the window startable without
// looking at m_bSdkLogin, so it belongs after a sign-in; false also blocks TouchToStart, because
// the layer is hidden.
void CWndLoginCorvatine::EnabledLoginButton(bool enable) {
    EnableControl<CButtonControl>(IDC_LOGOUT, enable);
    EnableControl<CButtonControl>(IDC_SERVER, enable);
    ShowTouchLayer(enable);
    ShowControl(IDC_PROMPT, enable);
}

// A new button needs a row in this table to reach its method.
void CWndLoginCorvatine::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CWndLoginCorvatine> kTaps[] = {
        {IDC_LOGOUT, &CWndLoginCorvatine::GoogleLogOut},
        {IDC_SETTINGS, &CWndLoginCorvatine::OnButton_Settings},
        {IDC_SERVER, &CWndLoginCorvatine::OnButton_Server},
        {IDC_TOUCH_TO_START, &CWndLoginCorvatine::TouchToStart},
    };
    DispatchTap(this, id, kTaps);
}

void CWndLoginCorvatine::OnButton_Settings() {
    OPEN_UIFRAME("CWndSystemLoginPopUp", 0, true, true);
}

// The number is shown in brackets, 3 as "[3]", and only when there is a character text.
void CWndLoginCorvatine::SetSelectServer(int serverIndex, const std::string& name, const std::string& charText,
                                         int number, const std::string& iconFile, bool) {
    ShowServer(serverIndex, name, charText, StringFormat("[%d]", number), IDC_SERVER_NUMBER, "캐릭터 없음");
    TakeStateIcon(iconFile);
}

// Answers about other servers are ignored: with server 2 shown, one for server 5 leaves the icon
// alone.
void CWndLoginCorvatine::CheckServer(int serverIndex, const std::string& iconFile) {
    if (serverIndex == m_nServerIndex) TakeStateIcon(iconFile);
}

// Loads the picture into a temporary sprite and takes over its texture, so the window's own icon
// node keeps its place and z order. An empty name or a failed load leaves the old icon standing.
void CWndLoginCorvatine::TakeStateIcon(const std::string& iconFile) {
    auto* icon = Control<plat::scene::Sprite>(IDC_STATE_ICON);
    if (!icon || iconFile.empty()) return;
    plat::scene::Sprite* source = CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, iconFile),
                                                              plat::core::Vec2(0, 0), plat::core::Vec2(0, 0));
    if (!source) return;
    icon->setTexture(source->getTexture());
    // The rectangle has to follow the texture, or the new picture would be cut with the old one's
    // bounds.
    icon->setTextureRect(source->getTextureRect());
}

// ---- Glimmerox --------------------------------------------------------------------------------------

bool CWndLoginGlimmerox::Initialize(plat::scene::Node* parent, unsigned long anchor) {
    if (!CWndLogin::Initialize(parent, anchor)) return false;
    BuildSdkControls(IDC_PROMPT, {IDC_ACCOUNT, IDC_NONE, IDC_SERVER}, {IDC_SERVER_NUMBER, IDC_STATE_ICON, IDC_DECOR});
    // The sign-in is requested straight away, without the stored keys and delays of the Corvatine
    // window.
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendLogIn();
    if (!CWndLoginMobileTos::IsAgreed()) {
        // Lifted to 900 so that the terms lie above the login window; the frame is null when it
        // could not be opened.
        if (CFrameLayer* terms = CRootLayer::GetInstance()->OpenUIFrame("CWndLoginMobileTos", 0, true, true))
            terms->setLocalZOrder(900);
    }
    m_bInitDone = true;
    return true;
}

// Connects with the waiting popup. Unlike the Corvatine window it does not drop a live connection
// first, so a repeated success while connected keeps the login already made.
void CWndLoginGlimmerox::GoogleLoginSuccess() {
    NoteSdkCall("GoogleLoginSuccess");
    if (auto* button = Control<CButtonControl>(IDC_ACCOUNT))
        if (CLabel* caption = button->GetLabel()) caption->setString(LocalText("계정 변경"));
    ShowControl(IDC_PROMPT, true);
    m_bSdkLogin = true;
    if (m_bSdkLogin && m_bInitDone) ShowTouchLayer(true);
    ConnectWithSdkLogin(true);
    CRootLayer::GetInstance()->DeleteFrame("CWndLoginMobilePopup");
}

// Tries again with the id and token the SDK already holds, without a new sign-in.
void CWndLoginGlimmerox::StartLogin() {
    NoteSdkCall("StartLogin");
    ConnectWithSdkLogin(true);
}

// Takes back what GoogleLoginSuccess showed, but leaves the account and server buttons as they
// are.
void CWndLoginGlimmerox::HideTouchToStart() {
    ShowTouchLayer(false);
    ShowControl(IDC_PROMPT, false);
    m_bSdkLogin = false;
}

void CWndLoginGlimmerox::GoogleLoginFail() {
    NoteSdkCall("GoogleLoginFail");
    HideTouchToStart();
    if (g_NetAccount.IsConnected()) g_NetAccount.Disconnect(false);
}

// Here this is the clean-up after a logout, not the request, which OnButton_Account sends. In the
// Corvatine window the method of the same name is the request.
void CWndLoginGlimmerox::GoogleLogOut() {
    NoteSdkCall("GoogleLogOut");
    HideTouchToStart();
    g_NetAccount.Disconnect(false);
}

void CWndLoginGlimmerox::TouchToStart() {
    if (!IsTouchToStartShown()) return;
    EnableControl<CButtonControl>(IDC_ACCOUNT, false);
    EnableControl<CButtonControl>(IDC_SERVER, false);
    ShowTouchLayer(false);
    ShowControl(IDC_PROMPT, false);
    // Sends the index ShowServer stored last, so SetSelectServer has to have run before the tap
    // for the player's choice to count.
    g_NetAccount.SendSelectServer(m_nServerIndex);
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendAdbrixTracking(0, "join_complete");
}

void CWndLoginGlimmerox::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CWndLoginGlimmerox> kTaps[] = {
        {IDC_ACCOUNT, &CWndLoginGlimmerox::OnButton_Account},
        {IDC_SERVER, &CWndLoginGlimmerox::OnButton_Server},
        {IDC_TOUCH_TO_START, &CWndLoginGlimmerox::TouchToStart},
    };
    DispatchTap(this, id, kTaps);
}

void CWndLoginGlimmerox::OnButton_Account() {
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendLogout();
}

// Unlike the Corvatine window, this one shows the number without brackets: 3 as "3".
void CWndLoginGlimmerox::SetSelectServer(int serverIndex, const std::string& name, const std::string& charText,
                                         int number, const std::string& iconFile, bool) {
    ShowServer(serverIndex, name, charText, StringFormat("%d", number), IDC_SERVER_NUMBER, "케릭터 없음");
    ReloadStateIcon(iconFile);
}

void CWndLoginGlimmerox::CheckServer(int serverIndex, const std::string& iconFile) {
    if (serverIndex == m_nServerIndex) ReloadStateIcon(iconFile);
}

// Reads the file straight into the existing sprite. A failed read is only logged, and the login
// goes on.
void CWndLoginGlimmerox::ReloadStateIcon(const std::string& iconFile) {
    auto* icon = Control<plat::scene::Sprite>(IDC_STATE_ICON);
    if (!icon || iconFile.empty()) return;
    if (!icon->initWithFile(MakePathWithDir(PrefixPath::gui, iconFile)))
        CLogText::LogMobile(plat::core::kInfo, "login: state icon %s could not be read", iconFile.c_str());
}

namespace {

// The account connection's refusals and the game server's queue reach the login windows.
struct CLoginWindowsAnswers final : INetLoginWindows {
    // Without an open login window the request is dropped.
    void RestartLogin() override {
        if (CWndLogin* login = CWndLogin::GetInstance()) login->ReStartLogin(nullptr);
    }
    // The window has to be opened before it can be looked up and given its end time and reason.
    void ShowBlockedAccount(int64_t nEndTime, const std::string& reason) override {
        OPEN_UIFRAME("CWndBlockedAccount", 0, true, true);
        if (CWndBlockedAccount* window = CWndBlockedAccount::GetInstance())
            window->SetBlockedExpaireTime(nEndTime, reason);
    }
    // An open window is refreshed at once with an elapsed time of 0 instead of being opened again.
    void ShowWaitingOrder() override {
        if (CWndWaitingConnection* window = CWndWaitingConnection::GetInstance())
            window->OnUpdate(0);
        else
            OPEN_UIFRAME("CWndWaitingConnection", 0, true, true);
    }
    void CloseWaitingOrder() override { CRootLayer::GetInstance()->DeleteFrame("CWndWaitingConnection"); }
};

} // namespace

// ---- Installed by the floor list.
void InstallWndLogin() {
    {
        // Static because its address is handed over and used after this function returns.
        static CLoginWindowsAnswers answers;
        SetNetLoginWindows(&answers);
    }
    // The two base classes are registered as types only; the publisher windows also get their
    // frame ids, which repeat those given to LOGIN_WINDOW_IMPLEMENT and should be changed together
    // with them.
    INSTALL_RTTI_CLASS(CWndLogin);
    INSTALL_RTTI_CLASS(CWndLoginPublisher);
    INSTALL_FRAME_WINDOW(CWndLoginCorvatine, 1150);
    INSTALL_FRAME_WINDOW(CWndLoginGlimmerox, 1863);
}
