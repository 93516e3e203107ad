#pragma once
#include <string>

#include "login/WndLogin.h"

namespace plat::scene {
class Sprite;
}

// The login window of the default edition (every publisher code but Glimmerox's, and the Corvatine,
// Vorn and Quintarbrook codes without their SDK): the player types an ID and a password, sees the
// server that will be entered (the last one used, or one picked in the all-servers list) and presses
// login, which logs in and asks for that server's channel once the server list answers the login.
// Internal builds (publisher codes 1 and 3) also show an environment mark, the client version and the
// device's display figures.
//
// The stored login: "UserID" and "Password" in the platform's credential store, "LastServerIndex" and
// "LastServerName" in the user defaults, "PWCheckState" (remember the password; missing counts as
// on) in the user defaults. Neither the account nor the password is ever logged.
class CWndLoginAccount : public CWndLogin {
    RTTI_DECLARE(CWndLoginAccount)
public:
    enum {
        IDC_ACCOUNT = 1001,
        IDC_PASSWORD = 1516,
        IDC_SAVE_PASSWORD = 1608,
        IDC_LOGIN = 1425,
        IDC_SERVER = 1274,
        IDC_SERVER_TEXT = 1371,
        IDC_ENVIRONMENT = 1180,
        IDC_VERSION = 1713,
        IDC_INTERNAL_DECOR = 1712,
        IDC_DECOR_A = 1517,
        IDC_DECOR_B = 1002,
        IDC_IMAGE_FORMAT = 1144,
        IDC_SETTINGS = 1043,
    };
    // Tags of the internal builds' device labels (name, density, dpi, scale rate).
    static constexpr int kDeviceLabelTag = 9910;

    static CRTTI* CreateObject();
    int GetFrameId() const override { return 1327; }

    // The base set-up, the stored (else default) login into the account connection and a first
    // connection, the controls by the configuration, then the free-memory warning.
    bool Initialize(plat::scene::Node* parent, unsigned long anchor) override;
    void ReStartLogin(CEvent*) override { EnabledLoginButton(true); }
    // With a login pending (the server list answering the login button): the select request for the
    // chosen server, and nothing on screen changes. Otherwise the server is shown and remembered.
    void SetSelectServer(int serverIndex, const std::string& name, const std::string& charText, int number,
                         const std::string& iconFile, bool picked) override;
    void CheckServer(int serverIndex, const std::string& iconFile) override;
    // The login button 1425 and the server button 1274.
    void EnabledLoginButton(bool enabled) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;

    void SetUiByConfigure();
    void SetDeviceDisplayInfo();
    void SetLoginUIVisible(bool show);
    void OnBnClickedLogin();
    void OnBnCheckSavePassword();
    // Check 1144: the zone image format becomes 1 ("pvr") when the check is on, 3 ("pkm") when off.
    void OnBnCheckPVR();
    void OnSystemSetting();

    // Sets the zones' default image format; the zones' floor registers it.
    using ImageFormatSetter = void (*)(int format);
    static void SetImageFormatSetter(ImageFormatSetter setter);

    int GetServerIndex() const { return m_nServerIndex; }
    bool IsLoginRequest() const { return m_bLoginRequest; }
    plat::scene::Sprite* GetServerStateIcon() const { return m_pServerStateIcon; }

    // The default login word (account and password when nothing usable is stored): the deployment
    // setting UMB_DEFAULT_LOGIN_WORD, empty when it is not set. Never logged.
    static std::string GetDefaultLoginWord();
    // Whether the player keeps the password stored ("PWCheckState", on when missing).
    static bool IsSavePassword();

private:
    CWndLoginAccount();

    // The text of an edit control, and its input mode; nothing without the control.
    std::string GetEditText(int id);
    void SetEditType(int id, int type);
    void ReplaceStateIcon(const std::string& iconFile);

    int m_nServerIndex = -1;
    bool m_bLoginRequest = false;
    plat::scene::Sprite* m_pServerStateIcon = nullptr; // a child of button 1274 while shown
};
