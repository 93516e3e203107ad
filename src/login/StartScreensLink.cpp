// The intro and the title background as the patch screen sees them, registered when the library loads.
#include "edition/StartScreens.h"
#include "login/WndIntro.h"
#include "login/WndTitleBackground.h"
#include "ui/Label.h"

namespace {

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
};

const struct CStartScreensRegistrar {
    CStartScreensRegistrar() {
        static CStartScreensLink link;
        SetStartScreens(&link);
    }
} s_startScreensRegistrar;

} // namespace
