#pragma once

// What an SDK bridge tells the edition's SDK login window (the SDK's login succeeded or failed, it
// logged out or logged out for good, a login is to start or a new SDK login to be sent), asks of it
// (the server it picked), and tells the disconnect window (an SDK relogin's outcome); the login
// windows register. A call names the login window class it is for ("CWndLoginCorvatine",
// "CWndLoginGlimmerox"): an open login window of another class takes nothing. The server list's news
// goes to whichever login window is open. Each answers false,
// having done nothing, while no such window is open.
struct ISdkLoginWindow {
    virtual bool OnSdkLoginSuccess(const char* loginClass) = 0;
    virtual bool OnSdkLoginFail(const char* loginClass) = 0;
    virtual bool OnSdkLogoutSuccess(const char* loginClass) = 0;
    virtual bool OnSdkLogOut(const char* loginClass) = 0;
    virtual bool StartSdkLogin(const char* loginClass) = 0;
    virtual bool SendSdkLogin(const char* loginClass) = 0;
    virtual bool GetServerIndex(const char* loginClass, int& serverIndex) const = 0;
    virtual bool OnSdkReconnect(bool ok) = 0;
    // The publisher's server list arrived: the disconnect window takes it, else a login waiting on
    // touch-to-start connects. It failed: the waiting login shows its touch-to-start button again.
    virtual void OnSdkServerListArrived() = 0;
    virtual void OnSdkServerListFailed() = 0;

protected:
    ~ISdkLoginWindow() = default;
};

// The login windows register once; null goes back to none.
void SetSdkLoginWindow(ISdkLoginWindow* window);
ISdkLoginWindow& GetSdkLoginWindow();
