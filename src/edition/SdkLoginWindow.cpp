#include "edition/SdkLoginWindow.h"

#include "core/Registered.h"

namespace {

struct CNoSdkLoginWindow final : ISdkLoginWindow {
    bool OnSdkLoginSuccess() override { return false; }
    bool OnSdkLoginFail() override { return false; }
    bool OnSdkLogoutSuccess() override { return false; }
    bool SendSdkLogin() override { return false; }
    bool GetServerIndex(int&) const override { return false; }
};

} // namespace

void SetSdkLoginWindow(ISdkLoginWindow* window) {
    CRegistered<ISdkLoginWindow>::Set(window);
}

ISdkLoginWindow& GetSdkLoginWindow() {
    static CNoSdkLoginWindow none;
    return CRegistered<ISdkLoginWindow>::Get(none);
}
