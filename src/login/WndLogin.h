#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "ui/FrameLayer.h"

class CEvent;

// The base of every edition's login window (the edition manager names the class: CWndLoginAccount by
// default). The account connection, the publisher layer, the connection managers, the SDK bridge and
// the server windows reach whatever login window is open only through the virtual operations here; the
// base versions do nothing (the getter answers false). One login window exists at a time.
class CWndLogin : public CFrameLayer {
    RTTI_DECLARE(CWndLogin)
public:
    // The open login window or null. Every edition constructor sets it, the connection manager sets it
    // to the window it opened, the destructor clears it.
    static CWndLogin* GetInstance() { return m_pInstance; }
    static void SetInstance(CWndLogin* window) { m_pInstance = window; }
    static void ClearInstance() { m_pInstance = nullptr; }

    // Listener of the login road's message boxes; no edition reacts to it.
    virtual void OnEventLinstner(CEvent*) {}
    // Hook for account-server messages; nothing calls it.
    virtual void UserMessageHandler(unsigned short) {}
    // Brings the login controls back after a failure.
    virtual void ReStartLogin(CEvent*) {}
    // The touch-to-start hand-shake with an SDK's server-information answer.
    virtual void VisibleTouchToStartBtn(bool) {}
    virtual void TouchToStartConnect() {}
    virtual void SetTouchToStartRequest(bool) {}
    virtual bool GetTouchToStartRequest() { return false; }
    // Shows (and in some editions acts on) the server the next start enters; `picked` is true from
    // the all-servers list, false from the server list, and no edition reads it.
    virtual void SetSelectServer(int serverIndex, const std::string& name, const std::string& charText, int number,
                                 const std::string& iconFile, bool picked);
    // Refreshes the state icon when the index is the shown server.
    virtual void CheckServer(int serverIndex, const std::string& iconFile);
    // Enables or disables the login controls.
    virtual void EnabledLoginButton(bool) {}

    // The set-up every login window runs first: the loading, character creation and patch screens
    // go, the title background's status label goes, the window hides while an intro is open, then the
    // window is built.
    bool Initialize(plat::scene::Node* parent, unsigned long anchor) override;

    // The free-memory warning: below 400 MiB of free RAM (as the platform reported it when the intro
    // opened) a label asks the player to close other apps, its bottom 5 points above the UI area's
    // bottom edge.
    void CheckDeviceRam();
    // The warning label's tag.
    static constexpr int kRamWarningTag = 9901;
    static constexpr long long kLowRamBytes = 419430400;

    // The configured publisher code (4 Corvatine, 5 Vorn, 6 Quintarbrook, 7 Glimmerox; 1 and 3 the
    // internal builds) and whether the publisher's SDK logs in (login type 1) with that code.
    static int PublisherCode();
    static bool IsSdkLogin(int publisherCode);

    static CWndLogin* m_pInstance;

protected:
    ~CWndLogin() override;
    // The server button: the publisher's server choice.
    void OnButton_Server();
};

// The publisher SDK login windows: the player never types credentials. The SDK logs in, the window logs
// in to the account server with the SDK's user id and token, shows the server to enter and waits for a
// touch anywhere on the screen (a full-window touch layer, control 1420, hidden until the SDK login).
// The SDK bridge calls the windows' handlers on the main thread and through GetInstance, so a call
// after the window is gone reaches nothing. Each handler the SDK calls is kept in m_vecSdkCalls, oldest
// first, for the bridge's checks; neither the user id nor the token is logged.
class CWndLoginPublisher : public CWndLogin {
    RTTI_DECLARE(CWndLoginPublisher)
public:
    static constexpr int IDC_TOUCH_TO_START = 1420;

    int GetServerIndex() const { return m_nServerIndex; }
    bool IsSdkLogin() const { return m_bSdkLogin; }
    // Whether the touch layer takes touches (shown).
    bool IsTouchToStartShown() const;
    std::vector<std::string> m_vecSdkCalls;

protected:
    void NoteSdkCall(const char* what) { m_vecSdkCalls.push_back(what); }
    // The set-up both windows share after the base's: the prompt hidden, the buttons in front (z 1), the
    // server's number and icons above them (z 2), the hidden touch layer.
    void BuildSdkControls(int promptId, std::initializer_list<int> frontIds, std::initializer_list<int> upperIds);
    // The account connection takes the SDK's user id and token and connects; false (nothing started)
    // when either is empty.
    bool ConnectWithSdkLogin(bool showWaiting);
    // Remembers and shows the server: caption of 1413, the number label, the character text (or the
    // edition's "no character" text with the number emptied).
    void ShowServer(int serverIndex, const std::string& name, const std::string& charText,
                    const std::string& numberText, int numberId, const char* noCharacterText);
    void ShowTouchLayer(bool show);

    bool m_bSdkLogin = false;
    bool m_bInitDone = false;
    plat::scene::Node* m_pTouchLayer = nullptr; // a child of the window
    int m_nServerIndex = -1;
};

// The Corvatine edition with the SDK: hidden behind the terms window until the terms are agreed and an
// SDK login succeeded; the touch asks the SDK for the server's health, whose positive answer (the SDK
// bridge) sends the select request for GetServerIndex().
class CWndLoginCorvatine : public CWndLoginPublisher {
    RTTI_DECLARE(CWndLoginCorvatine)
public:
    enum {
        IDC_LOGOUT = 1043,
        IDC_SETTINGS = 1058,
        IDC_SERVER = 1413,
        IDC_SERVER_NUMBER = 1382,
        IDC_CHAR_TEXT = 1393,
        IDC_STATE_ICON = 1518,
        IDC_DECOR = 1529,
        IDC_PROMPT = 1371,
    };
    static CRTTI* CreateObject();
    static CWndLoginCorvatine* GetInstance() { return dynamic_cast<CWndLoginCorvatine*>(m_pInstance); }
    int GetFrameId() const override { return 1150; }

    // The base set-up, the controls, then after 0.1 s the terms check (CheckLogin).
    bool Initialize(plat::scene::Node* parent, unsigned long anchor) override;
    void ReStartLogin(CEvent*) override { EnabledLoginButton(true); }
    void SetSelectServer(int serverIndex, const std::string& name, const std::string& charText, int number,
                         const std::string& iconFile, bool picked) override;
    void CheckServer(int serverIndex, const std::string& iconFile) override;
    // Buttons 1043 and 1413, the touch layer and the prompt.
    void EnabledLoginButton(bool enable) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    void OnButton_Settings();

    // The SDK's answers: the login succeeded (user id and token in the SDK layer), failed, logged out; a
    // new SDK login of the stored kind ("LoginType").
    virtual void GoogleLoginSuccess();
    virtual void GoogleLoginFail();
    virtual void GoogleLogoutSuccess();
    virtual void SendGoogleLogin();

    // Without "termCheck" the terms window; with "guestLogin" a guest login at once; else after 0.1 s
    // the stored kind of login.
    void CheckLogin();
    // The account login with the SDK's user id and token, kept in the credential store.
    void StartLogin();
    void TouchToStart();
    void ViewTerm();
    void GoogleLogOut();

private:
    // Hides the prompt and the touch layer, closes the account connection, and the terms window again.
    void BackToTerms();
    void TakeStateIcon(const std::string& iconFile);
};

// The Glimmerox edition: asks the SDK for a login at once, the mobile terms window in front until both
// agreements are stored; the touch sends the select request. Keeps the base ReStartLogin and
// EnabledLoginButton (nothing): the SDK's logout and login events are the way back.
class CWndLoginGlimmerox : public CWndLoginPublisher {
    RTTI_DECLARE(CWndLoginGlimmerox)
public:
    enum {
        IDC_ACCOUNT = 1056,
        IDC_NONE = 1058,
        IDC_SERVER = 1413,
        IDC_PROMPT = 1382,
        IDC_SERVER_NUMBER = 1371,
        IDC_CHAR_TEXT = 1393,
        IDC_STATE_ICON = 1518,
        IDC_DECOR = 1529,
    };
    static CRTTI* CreateObject();
    static CWndLoginGlimmerox* GetInstance() { return dynamic_cast<CWndLoginGlimmerox*>(m_pInstance); }
    int GetFrameId() const override { return 1863; }
    // The login base's set-up, the controls, the SDK login asked for and, until the terms and the
    // privacy policy have both been agreed to, the terms window in front (z order 900).
    bool Initialize(plat::scene::Node* parent, unsigned long anchor) override;
    void SetSelectServer(int serverIndex, const std::string& name, const std::string& charText, int number,
                         const std::string& iconFile, bool picked) override;
    void CheckServer(int serverIndex, const std::string& iconFile) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    // The account button logs out of the SDK.
    void OnButton_Account();

    // The SDK's events (17, 18, 21; 22 and 24 ask for the account login again).
    virtual void GoogleLoginSuccess();
    virtual void GoogleLoginFail();
    virtual void GoogleLogOut();
    // The account login with the SDK's user id and token (waiting popup on); the account connection
    // refuses it while connected or connecting. Nothing is stored.
    virtual void StartLogin();
    void TouchToStart();

private:
    void HideTouchToStart();
    void ReloadStateIcon(const std::string& iconFile);
};
