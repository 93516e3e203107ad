// The Corvatine login window as the SDK bridge sees it, registered when the library loads.
#include "edition/SdkLoginWindow.h"
#include "login/WndLogin.h"

namespace {

struct CSdkLoginWindowLink final : ISdkLoginWindow {
    bool OnSdkLoginSuccess() override {
        CWndLoginCorvatine* login = CWndLoginCorvatine::GetInstance();
        if (login) login->GoogleLoginSuccess();
        return login != nullptr;
    }
    bool OnSdkLoginFail() override {
        CWndLoginCorvatine* login = CWndLoginCorvatine::GetInstance();
        if (login) login->GoogleLoginFail();
        return login != nullptr;
    }
    bool OnSdkLogoutSuccess() override {
        CWndLoginCorvatine* login = CWndLoginCorvatine::GetInstance();
        if (login) login->GoogleLogoutSuccess();
        return login != nullptr;
    }
    bool SendSdkLogin() override {
        CWndLoginCorvatine* login = CWndLoginCorvatine::GetInstance();
        if (login) login->SendGoogleLogin();
        return login != nullptr;
    }
    bool GetServerIndex(int& serverIndex) const override {
        CWndLoginCorvatine* login = CWndLoginCorvatine::GetInstance();
        if (login) serverIndex = login->GetServerIndex();
        return login != nullptr;
    }
};

const struct CSdkLoginWindowRegistrar {
    CSdkLoginWindowRegistrar() {
        static CSdkLoginWindowLink link;
        SetSdkLoginWindow(&link);
    }
} s_sdkLoginWindowRegistrar;

} // namespace
