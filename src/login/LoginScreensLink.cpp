// The login, title and disconnect windows as the connection manager sees them, registered when its
// floor is installed.
#include "edition/LoginScreens.h"
#include "login/WndDisconnect.h"
#include "login/WndLogin.h"
#include "login/WndMainTitle.h"

namespace {

struct CLoginScreensLink final : ILoginScreens {
    CFrameLayer* GetLoginWindow() const override { return CWndLogin::GetInstance(); }
    void SetLoginWindow(CFrameLayer* frame) override { CWndLogin::m_pInstance = dynamic_cast<CWndLogin*>(frame); }
    void ClearLoginWindow() override { CWndLogin::ClearInstance(); }
    bool ReStartLogin() override {
        CWndLogin* login = CWndLogin::GetInstance();
        if (login) login->ReStartLogin(nullptr);
        return login != nullptr;
    }
    void OnLoginEvent(CEvent* event) override {
        if (CWndLogin* login = CWndLogin::GetInstance()) login->OnEventLinstner(event);
    }
    void StartTitleMusic() override {
        if (CWndMainTitle* title = CWndMainTitle::GetInstance()) title->SetBackGroundMusic();
    }
    CFrameLayer* GetDisconnectWindow() const override { return CWndDisconnect::GetInstance(); }
};

} // namespace

// ---- Installed by the floor list.
void InstallLoginScreensLink() {
    {
        static CLoginScreensLink link;
        SetLoginScreens(&link);
    }
}
