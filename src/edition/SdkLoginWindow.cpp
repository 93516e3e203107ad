#include "edition/SdkLoginWindow.h"

#include "core/Registered.h"

namespace {

struct CNoSdkLoginWindow final : ISdkLoginWindow {
    bool OnSdkLoginSuccess(const char*) override { return false; }
    bool OnSdkLoginFail(const char*) override { return false; }
    bool OnSdkLogoutSuccess(const char*) override { return false; }
    bool OnSdkLogOut(const char*) override { return false; }
    bool StartSdkLogin(const char*) override { return false; }
    bool SendSdkLogin(const char*) override { return false; }
    // Leaves serverIndex as the caller had it, so the result must be tested before the index is
    // used.
    bool GetServerIndex(const char*, int&) const override { return false; }
    bool OnSdkReconnect(bool) override { return false; }
    void OnSdkServerListArrived() override {}
    void OnSdkServerListFailed() override {}
};

} // namespace

void SetSdkLoginWindow(ISdkLoginWindow* window) {
    CRegistered<ISdkLoginWindow>::Set(window);
}

ISdkLoginWindow& GetSdkLoginWindow() {
    static CNoSdkLoginWindow none;
    return CRegistered<ISdkLoginWindow>::Get(none);
}
