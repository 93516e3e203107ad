#include "login/WndLoginAccount.h"

#include <cstdlib>
#include <new>

#include "controls/LabelControl.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "edition/TargetPublisher.h"
#include "edition/TargetSDK.h"
#include "net/ChatService.h"
#include "net/NetAccount.h"
#include "platform/scene/sprite.h"
#include "platform/store/secure_store.h"
#include "platform/store/user_default.h"
#include "shell/Config.h"
#include "shell/Resolution.h"
#include "ui/ButtonControl.h"
#include "ui/CheckControl.h"
#include "ui/EditControl.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"

using plat::core::Vec2;

RTTI_IMPLEMENT(CWndLoginAccount, CWndLogin, &CWndLoginAccount::CreateObject, &CWndLogin::ClearInstance)

IMPLEMENT_REGISTERED_SLOT(CWndLoginAccount::ImageFormatSetter, s_pfnImageFormat, CWndLoginAccount::SetImageFormatSetter)

namespace {

// The zone image formats the check chooses between.
constexpr int kFormatPvr = 1;
constexpr int kFormatPkm = 3;

// Publisher codes of the internal builds.
bool IsInternalBuild() {
    CConfig* config = CConfig::GetInstance();
    const int code = config ? static_cast<int>(config->m_eIPTarget) : 0;
    return code == 1 || code == 3;
}

void Alert(const char* key) {
    CWndAlert::OpenWindow(
        LocalText(key), 1,
        [](CEvent* event) {
            if (CWndLogin* login = CWndLogin::GetInstance()) login->OnEventLinstner(event);
        },
        300, 144, false, true, false, 0);
}

} // namespace

CRTTI* CWndLoginAccount::CreateObject() {
    CWndLoginAccount* window = new (std::nothrow) CWndLoginAccount;
    return window;
}

CWndLoginAccount::CWndLoginAccount() {
    SetInstance(this);
}

std::string CWndLoginAccount::GetDefaultLoginWord() {
    const char* word = std::getenv("UMB_DEFAULT_LOGIN_WORD");
    return word ? std::string(word) : std::string();
}

bool CWndLoginAccount::IsSavePassword() {
    return plat::store::UserDefault::getInstance()->getBoolForKey("PWCheckState", true);
}

bool CWndLoginAccount::Initialize(plat::scene::Node* parent, unsigned long anchor) {
    if (!CWndLogin::Initialize(parent, anchor)) {
        // Without its layout the player could not log in: no connection is started for it.
        CLogText::LogMobile(plat::core::kWarn, "login: window 1327 has no layout; nothing to log in with");
        return false;
    }
    m_nServerIndex = plat::store::UserDefault::getInstance()->getIntegerForKey("LastServerIndex", -1);

    // The stored login, when its password is a real one; else the default word for both.
    plat::store::SecureStore* secure = plat::store::SecureStore::getInstance();
    const std::string word = GetDefaultLoginWord();
    const std::string storedId = secure->getString("UserID", word);
    const std::string storedPassword = secure->getString("Password", word);
    const bool stored = !storedPassword.empty() && storedPassword != word;
    g_NetAccount.SetDefaultAccountAndPassword(stored ? storedId : word, stored ? storedPassword : word, "");
    // The first connection brings the server list, shown as it arrives.
    g_NetAccount.Disconnect(false);
    if (!g_NetAccount.ConnectToAccount(CONNECT_LOGIN, true))
        CLogText::LogMobile(plat::core::kInfo, "login: the first account connection could not start");

    m_bLoginRequest = false;
    m_pServerStateIcon = nullptr;
    SetUiByConfigure();
    SetDeviceDisplayInfo();
    SetLoginUIVisible(true);
    EnabledLoginButton(true);
    CheckDeviceRam();
    return true;
}

// ---- Controls ---------------------------------------------------------------------------------------

std::string CWndLoginAccount::GetEditText(int id) {
    auto* edit = Control<CEditControl>(id);
    return edit ? edit->GetString() : std::string();
}

void CWndLoginAccount::SetEditType(int id, int type) {
    if (auto* edit = Control<CEditControl>(id)) edit->SetEditType(type, 0);
}

void CWndLoginAccount::SetUiByConfigure() {
    ShowControl(IDC_PASSWORD, false);
    SetControlText<CLabelControl>(IDC_SERVER_TEXT, "");
    SetControlText<CLabelControl>(IDC_ENVIRONMENT, "");
    SetEditType(IDC_ACCOUNT, 0);
    SetEditType(IDC_PASSWORD, 2);
    plat::store::SecureStore* secure = plat::store::SecureStore::getInstance();
    SetControlText<CEditControl>(IDC_ACCOUNT, secure->getString("UserID"));
    SetControlText<CEditControl>(IDC_PASSWORD, secure->getString("Password"));
    if (IsInternalBuild()) SetControlText<CLabelControl>(IDC_ENVIRONMENT, "iNTERNAL");
    CConfig* config = CConfig::GetInstance();
    SetControlText<CLabelControl>(IDC_VERSION, config ? config->m_strVersion : std::string("00.00.00.00"));
    // The check shows the player's choice (on until he turns it off).
    if (auto* check = Control<CCheckControl>(IDC_SAVE_PASSWORD)) check->SetCheck(IsSavePassword());
}

void CWndLoginAccount::SetLoginUIVisible(bool show) {
    ShowControl(IDC_IMAGE_FORMAT, false);
    for (int id : {IDC_ACCOUNT, IDC_PASSWORD, IDC_SAVE_PASSWORD, IDC_LOGIN, IDC_ENVIRONMENT, IDC_DECOR_A, IDC_DECOR_B,
                   IDC_SERVER})
        ShowControl(id, show);
    const bool internal = IsInternalBuild();
    for (int id : {IDC_INTERNAL_DECOR, IDC_VERSION, IDC_ENVIRONMENT}) ShowControl(id, internal && show);
}

void CWndLoginAccount::SetDeviceDisplayInfo() {
    const Vec2 corner = g_uiResolution.GetRightTop();
    const std::string texts[] = {
        LocalText("device  : %s", CResolution::m_deviceName.c_str()),
        LocalText("density : %f", static_cast<double>(CResolution::m_deviceDensity)),
        LocalText("dpi     : %f", static_cast<double>(CResolution::m_deviceDPI)),
        LocalText("rate    : %f", g_uiResolution.GetScaleRate()),
    };
    const bool internal = IsInternalBuild();
    float y = corner.y - 30;
    int tag = kDeviceLabelTag;
    for (const std::string& text : texts) {
        CLabel* label = CFactoryControl::MakeLabel(text, Vec2(corner.x - 150, y), 1, 15, plat::core::Size(200, 16), 0,
                                                   2, false, false);
        y -= 20;
        if (!label) continue;
        label->setTag(tag++);
        label->setVisible(internal);
        addChild(label);
    }
}

void CWndLoginAccount::EnabledLoginButton(bool enabled) {
    for (int id : {IDC_LOGIN, IDC_SERVER})
        if (auto* button = Control<CButtonControl>(id)) button->SetEnabled(enabled);
}

// ---- Presses ----------------------------------------------------------------------------------------

void CWndLoginAccount::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CWndLoginAccount> kTaps[] = {
        {IDC_LOGIN, &CWndLoginAccount::OnBnClickedLogin},
        {IDC_SERVER, &CWndLoginAccount::OnButton_Server},
        {IDC_SAVE_PASSWORD, &CWndLoginAccount::OnBnCheckSavePassword},
        {IDC_SETTINGS, &CWndLoginAccount::OnSystemSetting},
        {IDC_IMAGE_FORMAT, &CWndLoginAccount::OnBnCheckPVR},
    };
    DispatchTap(this, id, kTaps);
}

void CWndLoginAccount::OnBnCheckPVR() {
    auto* check = Control<CCheckControl>(IDC_IMAGE_FORMAT);
    const int format = check && check->GetCheck() ? kFormatPvr : kFormatPkm;
    if (s_pfnImageFormat)
        s_pfnImageFormat(format);
    else
        CLogText::LogMobile(plat::core::kWarn, "login: no zones to take the image format %d", format);
}

void CWndLoginAccount::OnSystemSetting() {
    OPEN_UIFRAME("CWndSystemLoginPopUp", 0, true, true);
}

void CWndLoginAccount::OnBnClickedLogin() {
    if (m_nServerIndex == -1) {
        Alert("서버를 선택해 주세요.");
        return;
    }
    const std::string account = GetEditText(IDC_ACCOUNT);
    if (CScript::CheckUsingHangul(account.c_str())) {
        Alert("한글/특수기호는 사용할 수 없습니다.");
        return;
    }
    if (CConfig* config = CConfig::GetInstance()) {
        config->m_strAccount = account;
        config->SaveConfig();
    }
    // "PWCheckState" stays the player's choice on the check box.
    if (auto* button = Control<CButtonControl>(IDC_LOGIN)) button->SetEnabled(false);
    g_NetAccount.Disconnect(false);
    g_NetAccount.SetDefaultAccountAndPassword(account, GetEditText(IDC_PASSWORD), "");
    GetChatService().ClearAllList();
    if (!g_NetAccount.ConnectToAccount(CONNECT_LOGIN, true)) {
        Alert("접속 실패");
        if (auto* button = Control<CButtonControl>(IDC_LOGIN)) button->SetEnabled(true);
        return;
    }
    // The select request is asked for now and again when the server list answers this login
    // (SetSelectServer): only the connected one reaches the server.
    m_bLoginRequest = true;
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendAdbrixTracking(0, "try_join");
    g_NetAccount.SendSelectServer(m_nServerIndex);
}

void CWndLoginAccount::OnBnCheckSavePassword() {
    auto* check = Control<CCheckControl>(IDC_SAVE_PASSWORD);
    const bool on = check && check->GetCheck();
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    if (on) {
        store->setBoolForKey("PWCheckState", true);
    } else {
        plat::store::SecureStore::getInstance()->setString("Password", "");
        store->setBoolForKey("PWCheckState", false);
    }
    store->flush();
}

// ---- The chosen server ------------------------------------------------------------------------------

void CWndLoginAccount::SetSelectServer(int serverIndex, const std::string& name, const std::string& charText,
                                       int number, const std::string& iconFile, bool) {
    if (m_bLoginRequest) {
        m_bLoginRequest = false;
        g_NetAccount.SendSelectServer(m_nServerIndex);
        if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendAdbrixTracking(0, "join_complete");
        return;
    }
    m_nServerIndex = serverIndex;
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    store->setIntegerForKey("LastServerIndex", serverIndex);
    store->setStringForKey("LastServerName", name);
    store->flush();
    if (auto* button = Control<CButtonControl>(IDC_SERVER))
        if (CLabel* caption = button->GetLabel()) caption->setString(name);
    SetControlText<CLabelControl>(IDC_SERVER_TEXT, StringFormat("%s [%d]", charText.c_str(), number));
    ReplaceStateIcon(iconFile);
}

void CWndLoginAccount::CheckServer(int serverIndex, const std::string& iconFile) {
    if (serverIndex == m_nServerIndex) ReplaceStateIcon(iconFile);
}

void CWndLoginAccount::ReplaceStateIcon(const std::string& iconFile) {
    if (m_pServerStateIcon) {
        m_pServerStateIcon->removeFromParent();
        m_pServerStateIcon = nullptr;
    }
    plat::scene::Node* button = GetNodeAt(IDC_SERVER);
    if (!button) return;
    plat::scene::Sprite* icon = CFactoryControl::MakeSprite(
        MakePathWithDir(PrefixPath::gui, iconFile), Vec2(15, button->getContentSize().height / 2), Vec2(0, 0.5f));
    if (!icon) return;
    button->addChild(icon);
    m_pServerStateIcon = icon;
}

// ---- Installed by the floor list.
void InstallWndLoginAccount() {
    INSTALL_FRAME_WINDOW(CWndLoginAccount, 1327);
}
