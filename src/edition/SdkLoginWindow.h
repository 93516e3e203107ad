#pragma once

// What an SDK bridge tells the edition's SDK login window (the SDK's login succeeded or failed, it
// logged out, a new SDK login is to be sent) and asks of it (the server it picked); the login window
// registers. Each answers false, having done nothing, while no such window is open.
struct ISdkLoginWindow {
    virtual bool OnSdkLoginSuccess() = 0;
    virtual bool OnSdkLoginFail() = 0;
    virtual bool OnSdkLogoutSuccess() = 0;
    virtual bool SendSdkLogin() = 0;
    virtual bool GetServerIndex(int& serverIndex) const = 0;

protected:
    ~ISdkLoginWindow() = default;
};

// The login window registers once; null goes back to none.
void SetSdkLoginWindow(ISdkLoginWindow* window);
ISdkLoginWindow& GetSdkLoginWindow();
