#include "hud/ComingManager.h"
#include "hud/HudWindows.h"
#include "net/messages/NetGameHooks.h"
#include "ui/RootLayer.h"

namespace {

// What the game connection's messages ask of the HUD's windows.
struct CNetGameHudAnswer final : INetGameHud {
    void MakeComingItems(CRootLayer* root) override {
        if (CComingManager::GetInstance()) return;
        if (CComingManager* coming = CComingManager::create()) {
            root->AddFrame(coming);
            coming->setLocalZOrder(CComingManager::kZOrder);
        }
    }

    bool DeferLevelUp() override {
        CComingManager* coming = CComingManager::GetInstance();
        if (!coming || !coming->IsComingItem()) return false;
        coming->SetLevelUp(true);
        return true;
    }

    bool HasMainMenu() override { return CWndMainMenu::GetInstance() != nullptr; }
};

CNetGameHudAnswer s_answer;

const bool s_bRegistered = [] {
    SetNetGameHud(&s_answer);
    return true;
}();

} // namespace
