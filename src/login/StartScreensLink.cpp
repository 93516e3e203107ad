// The intro and the title background as the patch screen sees them, registered when its floor is installed.
#include "edition/StartScreens.h"
#include <cstring>

#include "login/WndIntro.h"
#include "login/WndMainPrologue.h"
#include "login/WndTitleBackground.h"
#include "ui/Label.h"

namespace {

// The open intro when it is of the named class (the editions' own intro classes, or any intro).
CWndIntro* IntroOf(const char* introClass) {
    if (!introClass) return nullptr;
    if (std::strcmp(introClass, "CWndIntroNone") == 0) return CWndIntroNone::GetInstance();
    if (std::strcmp(introClass, "CWndIntroCorvatine") == 0) return CWndIntroCorvatine::GetInstance();
    if (std::strcmp(introClass, "CWndIntro") == 0) return CWndIntro::GetInstance();
    return nullptr;
}

struct CStartScreensLink final : IStartScreens {
    bool IsIntroOpen() const override { return CWndIntro::GetInstance() != nullptr; }
    void RemoveTitleLabel() override {
        if (CWndTitleBackground* title = CWndTitleBackground::GetInstance()) title->RemoveLabel();
    }
    void ShowTitleLabel() override {
        if (CWndTitleBackground* title = CWndTitleBackground::GetInstance())
            if (CLabel* label = title->GetStatusLabel()) label->setVisible(true);
    }
    void CheckPrologueEnd(bool loadComplete) override {
        if (CWndTitleBackground* title = CWndTitleBackground::GetInstance()) title->CheckPrologueEnd(loadComplete);
    }
    void StartIntroLogo(const char* introClass) override {
        if (CWndIntro* intro = IntroOf(introClass)) intro->StartLogo();
    }
    void StartIntroFTP(const char* introClass) override {
        if (CWndIntro* intro = IntroOf(introClass)) intro->StartFTP();
    }
    void EndIntroApkVersionCheck() override {
        if (CWndIntro* intro = CWndIntro::GetInstance()) intro->ApkVersionCheckEnd();
    }
    void MakePrologueSpine() override {
        if (CWndMainPrologue* prologue = CWndMainPrologue::GetInstance()) prologue->MakeSpine();
    }
};

} // namespace

// ---- Installed by the floor list.
void InstallStartScreensLink() {
    {
        static CStartScreensLink link;
        SetStartScreens(&link);
    }
}
