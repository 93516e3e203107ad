#include "edition/StartScreens.h"

namespace {

struct CNoStartScreens final : IStartScreens {
    bool IsIntroOpen() const override { return false; }
    void RemoveTitleLabel() override {}
    void ShowTitleLabel() override {}
    void CheckPrologueEnd(bool) override {}
};

IStartScreens*& Registered() {
    static IStartScreens* screens = nullptr;
    return screens;
}

} // namespace

void SetStartScreens(IStartScreens* screens) {
    Registered() = screens;
}

IStartScreens& GetStartScreens() {
    static CNoStartScreens none;
    IStartScreens* screens = Registered();
    return screens ? *screens : none;
}
