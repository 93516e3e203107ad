#include "hud/ComingManager.h"
#include "hud/HudWindows.h"
#include "messages/NetGameHooks.h"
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

    // The main menu (frame 1060) is a field menu, a floor above: found by its frame id.
    bool HasMainMenu() override { return CFrameLayer::FindFrame(1060) != nullptr; }
};

CNetGameHudAnswer s_answer;

} // namespace

// ---- Installed by the floor list.
void InstallNetGameHudLink() {
    SetNetGameHud(&s_answer);
}
