#pragma once
#include <string>
#include <vector>

#include "ui/FrameLayer.h"

class CEvent;

// The base of the login windows (the edition picks the class, CWndLoginAccount by default). Stand-in:
// counts the restarts it was asked for.
class CWndLogin : public CFrameLayer {
    RTTI_DECLARE(CWndLogin)
public:
    // The open login window or null.
    static CWndLogin* GetInstance() { return m_pInstance; }
    static void ClearInstance() { m_pInstance = nullptr; }

    virtual void ReStartLogin(CEvent*) { ++m_nRestarts; }
    // The callback of the message boxes the connection flow shows over the login; does nothing here.
    virtual void OnEventLinstner(CEvent*) {}
    int m_nRestarts = 0;

    // Shows a server of the server list as the chosen one; the base does nothing.
    virtual void SetSelectServer(int serverIndex, const std::string& name, const std::string& detailText,
                                 int bracketNumber, const std::string& iconFile, bool flag);
    // The state icon of a listed server; the base does nothing.
    virtual void CheckServer(int serverIndex, const std::string& iconFile);

    // Touch to start, as the publisher's server list drives it: whether a start waits for the list, the
    // start itself, and showing the start button again. The base's do nothing (the query is false).
    virtual bool GetTouchToStartRequest() { return false; }
    virtual void TouchToStartConnect() {}
    virtual void SetTouchToStartRequest(bool) {}
    virtual void VisibleTouchToStartBtn(bool) {}

    // What the publisher SDK's answers asked of the window, oldest first ("GoogleLoginSuccess", ...):
    // the edition windows' reactions are not built yet, so each records its call and logs that.
    std::vector<std::string> m_vecSdkCalls;

    // The chosen server as the edition windows show it: the index (-1 none), the name on the server
    // button, "detail [number]" beside it and the state icon; and every index shown, in call order.
    int m_nSelectServer = -1;
    std::string m_strSelectServerName;
    std::string m_strSelectServerDetail;
    std::string m_strSelectServerIcon;
    std::vector<int> m_vecSelectServerHistory;

    static CWndLogin* m_pInstance;

protected:
    void NoteSdkCall(const char* what);
    // What the edition windows' SetSelectServer does: shows the server and remembers its index in the
    // user-default store ("LastServerIndex").
    void ShowSelectServer(int serverIndex, const std::string& name, const std::string& detailText,
                          int bracketNumber, const std::string& iconFile);
};

// The login window of each edition: the ID and password login of the default edition, and the
// publisher logins of the Corvatine and Glimmerox editions. Each shows the chosen server; the ID and
// password window also keeps the chosen server's state icon up to date.
#define LOGIN_WINDOW_DECLARE(cls, frameId)                                                                   \
    class cls : public CWndLogin {                                                                           \
        RTTI_DECLARE(cls)                                                                                    \
    public:                                                                                                  \
        static CRTTI* CreateObject();                                                                        \
        int GetFrameId() const override { return frameId; }                                                  \
        void SetSelectServer(int serverIndex, const std::string& name, const std::string& detailText,        \
                             int bracketNumber, const std::string& iconFile, bool) override {                \
            ShowSelectServer(serverIndex, name, detailText, bracketNumber, iconFile);                        \
        }
LOGIN_WINDOW_DECLARE(CWndLoginAccount, 1327)
    void CheckServer(int serverIndex, const std::string& iconFile) override;
};
// The chosen server's number (m_nSelectServer) is what the SDK's server check asks the account server
// for.
LOGIN_WINDOW_DECLARE(CWndLoginCorvatine, 1150)
    static CWndLoginCorvatine* GetInstance() { return dynamic_cast<CWndLoginCorvatine*>(m_pInstance); }
    // The SDK login succeeded (user id and token in the SDK layer), failed, or logged out; a new SDK
    // login of the stored kind.
    virtual void GoogleLoginSuccess() { NoteSdkCall("GoogleLoginSuccess"); }
    virtual void GoogleLoginFail() { NoteSdkCall("GoogleLoginFail"); }
    virtual void GoogleLogoutSuccess() { NoteSdkCall("GoogleLogoutSuccess"); }
    virtual void SendGoogleLogin() { NoteSdkCall("SendGoogleLogin"); }
};
LOGIN_WINDOW_DECLARE(CWndLoginGlimmerox, 1863)
    static CWndLoginGlimmerox* GetInstance() { return dynamic_cast<CWndLoginGlimmerox*>(m_pInstance); }
    virtual void GoogleLoginSuccess() { NoteSdkCall("GoogleLoginSuccess"); }
    virtual void GoogleLoginFail() { NoteSdkCall("GoogleLoginFail"); }
    virtual void GoogleLogOut() { NoteSdkCall("GoogleLogOut"); }
    // The account login with the SDK's user id and token.
    virtual void StartLogin() { NoteSdkCall("StartLogin"); }
};
#undef LOGIN_WINDOW_DECLARE
