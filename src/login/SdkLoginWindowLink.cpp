// The editions' SDK login windows and the disconnect window as the SDK bridges see them, registered
// when its floor is installed.
#include <cstring>

#include "edition/SdkLoginWindow.h"
#include "login/WndDisconnect.h"
#include "login/WndLogin.h"

namespace {

// A null class name matches nothing, so the callers below answer false for it.
bool Is(const char* loginClass, const char* name) {
    return loginClass && std::strcmp(loginClass, name) == 0;
}

// Runs `step` on the open window of class W; false when none is open.
template <class W, class Step> bool WithOpen(Step step) {
    // The result says only that a window was open to receive the step, not that the step
    // succeeded.
    W* window = W::GetInstance();
    if (window) step(*window);
    return window != nullptr;
}

// Passes SDK results and requests to the login window named by the caller. Each method handles
// only the classes it lists; another name, or a listed class whose window is not open, gives false
// and has no effect.
struct CSdkLoginWindowLink final : ISdkLoginWindow {
    bool OnSdkLoginSuccess(const char* loginClass) override {
        if (Is(loginClass, "CWndLoginCorvatine"))
            return WithOpen<CWndLoginCorvatine>([](CWndLoginCorvatine& login) { login.GoogleLoginSuccess(); });
        if (Is(loginClass, "CWndLoginGlimmerox"))
            return WithOpen<CWndLoginGlimmerox>([](CWndLoginGlimmerox& login) { login.GoogleLoginSuccess(); });
        return false;
    }
    bool OnSdkLoginFail(const char* loginClass) override {
        if (Is(loginClass, "CWndLoginCorvatine"))
            return WithOpen<CWndLoginCorvatine>([](CWndLoginCorvatine& login) { login.GoogleLoginFail(); });
        if (Is(loginClass, "CWndLoginGlimmerox"))
            return WithOpen<CWndLoginGlimmerox>([](CWndLoginGlimmerox& login) { login.GoogleLoginFail(); });
        return false;
    }
    bool OnSdkLogoutSuccess(const char* loginClass) override {
        if (Is(loginClass, "CWndLoginCorvatine"))
            return WithOpen<CWndLoginCorvatine>([](CWndLoginCorvatine& login) { login.GoogleLogoutSuccess(); });
        return false;
    }
    bool OnSdkLogOut(const char* loginClass) override {
        if (Is(loginClass, "CWndLoginGlimmerox"))
            return WithOpen<CWndLoginGlimmerox>([](CWndLoginGlimmerox& login) { login.GoogleLogOut(); });
        return false;
    }
    bool StartSdkLogin(const char* loginClass) override {
        if (Is(loginClass, "CWndLoginGlimmerox"))
            return WithOpen<CWndLoginGlimmerox>([](CWndLoginGlimmerox& login) { login.StartLogin(); });
        return false;
    }
    bool SendSdkLogin(const char* loginClass) override {
        if (Is(loginClass, "CWndLoginCorvatine"))
            return WithOpen<CWndLoginCorvatine>([](CWndLoginCorvatine& login) { login.SendGoogleLogin(); });
        return false;
    }
    // The caller's serverIndex is written only when the result is true; otherwise it keeps its
    // earlier value.
    bool GetServerIndex(const char* loginClass, int& serverIndex) const override {
        if (Is(loginClass, "CWndLoginCorvatine"))
            return WithOpen<CWndLoginCorvatine>(
                [&](CWndLoginCorvatine& login) { serverIndex = login.GetServerIndex(); });
        return false;
    }
    // Takes no class name, because the disconnect window is the target whichever edition logs in.
    // A failed reconnect is passed on too, and still returns true while that window is open.
    bool OnSdkReconnect(bool ok) override {
        return WithOpen<CWndDisconnect>([ok](CWndDisconnect& disconnect) { disconnect.OnGlimmerOxReConnect(ok); });
    }
    void OnSdkServerListArrived() override {
        // An open disconnect window takes the list first, and the login window is then left alone
        // even if it has a request waiting.
        if (CWndDisconnect* disconnect = CWndDisconnect::GetInstance()) {
            disconnect->OnServerList();
            return;
        }
        CWndLogin* login = CWndLogin::GetInstance();
        // The list can arrive without the player having asked to start, so the connection goes
        // ahead only while a touch-to-start request is pending.
        if (login && login->GetTouchToStartRequest()) login->TouchToStartConnect();
    }
    void OnSdkServerListFailed() override {
        CWndLogin* login = CWndLogin::GetInstance();
        if (!login || !login->GetTouchToStartRequest()) return;
        // Dropping the request keeps a list that arrives later from starting a connection by
        // itself; the button is shown again so the player can make a new request.
        login->SetTouchToStartRequest(false);
        login->VisibleTouchToStartBtn(true);
    }
};

} // namespace

// ---- Installed by the floor list.
void InstallSdkLoginWindowLink() {
    {
        // Static because the registration keeps its address after this function returns.
        static CSdkLoginWindowLink link;
        SetSdkLoginWindow(&link);
    }
}
