#include "edition/StartScreens.h"

#include "core/Registered.h"

namespace {

struct CNoStartScreens final : IStartScreens {
    bool IsIntroOpen() const override { return false; }
    void RemoveTitleLabel() override {}
    void ShowTitleLabel() override {}
    void CheckPrologueEnd(bool) override {}
    void StartIntroLogo(const char*) override {}
    void StartIntroFTP(const char*) override {}
    void EndIntroApkVersionCheck() override {}
    void MakePrologueSpine() override {}
};

} // namespace

void SetStartScreens(IStartScreens* screens) {
    CRegistered<IStartScreens>::Set(screens);
}

IStartScreens& GetStartScreens() {
    static CNoStartScreens none;
    return CRegistered<IStartScreens>::Get(none);
}
