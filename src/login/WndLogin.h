#pragma once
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
    virtual void SetSelectServer(int serverIndex, const std::string& name, const std::string& charText,
                                 int number, const std::string& iconFile, bool picked);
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
};

// The publisher login windows, built with their editions: so far their runtime class, frame id, the
// shown server's index ("LastServerIndex") and what the publisher SDK's answers ask of them, oldest
// first ("GoogleLoginSuccess", ...): their reactions are not built yet, so each records its call and
// logs that.
class CWndLoginPublisher : public CWndLogin {
    RTTI_DECLARE(CWndLoginPublisher)
public:
    void SetSelectServer(int serverIndex, const std::string&, const std::string&, int, const std::string&,
                         bool) override;
    int GetServerIndex() const { return m_nServerIndex; }
    std::vector<std::string> m_vecSdkCalls;

protected:
    void NoteSdkCall(const char* what);

private:
    int m_nServerIndex = -1;
};

// The chosen server's number is what the SDK's server check asks the account server for.
class CWndLoginCorvatine : public CWndLoginPublisher {
    RTTI_DECLARE(CWndLoginCorvatine)
public:
    static CRTTI* CreateObject();
    static CWndLoginCorvatine* GetInstance() { return dynamic_cast<CWndLoginCorvatine*>(m_pInstance); }
    int GetFrameId() const override { return 1150; }
    // The SDK login succeeded (user id and token in the SDK layer), failed, or logged out; a new SDK
    // login of the stored kind.
    virtual void GoogleLoginSuccess() { NoteSdkCall("GoogleLoginSuccess"); }
    virtual void GoogleLoginFail() { NoteSdkCall("GoogleLoginFail"); }
    virtual void GoogleLogoutSuccess() { NoteSdkCall("GoogleLogoutSuccess"); }
    virtual void SendGoogleLogin() { NoteSdkCall("SendGoogleLogin"); }
};

class CWndLoginGlimmerox : public CWndLoginPublisher {
    RTTI_DECLARE(CWndLoginGlimmerox)
public:
    static CRTTI* CreateObject();
    static CWndLoginGlimmerox* GetInstance() { return dynamic_cast<CWndLoginGlimmerox*>(m_pInstance); }
    int GetFrameId() const override { return 1863; }
    // The login base's set-up, then the SDK login is asked for and, until the terms and the privacy
    // policy have both been agreed to, the terms window opens in front (z order 900).
    bool Initialize(plat::scene::Node* parent, unsigned long anchor) override;
    virtual void GoogleLoginSuccess() { NoteSdkCall("GoogleLoginSuccess"); }
    virtual void GoogleLoginFail() { NoteSdkCall("GoogleLoginFail"); }
    virtual void GoogleLogOut() { NoteSdkCall("GoogleLogOut"); }
    // The account login with the SDK's user id and token.
    virtual void StartLogin() { NoteSdkCall("StartLogin"); }
};
