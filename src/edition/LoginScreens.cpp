#include "edition/LoginScreens.h"

#include "core/Registered.h"

namespace {

struct CNoLoginScreens final : ILoginScreens {
    CFrameLayer* GetLoginWindow() const override { return nullptr; }
    void SetLoginWindow(CFrameLayer*) override {}
    void ClearLoginWindow() override {}
    bool ReStartLogin() override { return false; }
    void OnLoginEvent(CEvent*) override {}
    void StartTitleMusic() override {}
    CFrameLayer* GetDisconnectWindow() const override { return nullptr; }
};

} // namespace

void SetLoginScreens(ILoginScreens* windows) {
    CRegistered<ILoginScreens>::Set(windows);
}

ILoginScreens& GetLoginScreens() {
    // Built on the first call, so it also serves callers that run during static initialisation.
    static CNoLoginScreens none;
    return CRegistered<ILoginScreens>::Get(none);
}
