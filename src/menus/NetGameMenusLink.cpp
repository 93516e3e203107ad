/*
 * Answers what the network messages ask of the field menus, through one stateless object that is
 * handed over at install time. Windows are looked up at each call and a missing one is tolerated:
 * most requests are then dropped, while the player info window is opened on demand.
 */
#include "hud/ComingManager.h"
#include "menus/WndReadyToFitEquip.h"
#include "menus/WndRevival.h"
#include "menus/WndSubMenu.h"
#include "menus/WndTargetPlayerInfo.h"
#include "messages/NetGameHooks.h"
#include "ui/RootLayer.h"
#include "world/User2D.h"

namespace {

// What the game connection's messages ask of the field menus' windows.
struct CNetGameMenusAnswer final : INetGameMenus {
    void OpenRevival(const std::string& killer, int normal, int immediate, int gold, int item, int count) override {
        // When no window comes back, the delays and costs are dropped with it.
        if (CWndRevival* window = CWndRevival::OpenWindow(killer))
            window->SetDelayTime(normal, immediate, gold, item, count);
    }

    bool ShowTargetPlayerInfo(const int (&values)[11], std::unique_ptr<CUser2D>& user) override {
        if (!CWndTargetPlayerInfo::GetInstance())
            CRootLayer::GetInstance()->OpenUIFrame("CWndTargetPlayerInfo", 0, true, true);
        // Looked up again because the window is opened by class name and may still be missing
        // afterwards.
        CWndTargetPlayerInfo* window = CWndTargetPlayerInfo::GetInstance();
        if (!window) return false;
        for (int i = 0; i < 11; ++i) window->m_anValue[static_cast<size_t>(i)] = values[i];
        // Ownership passes to the window only here; on the false return above, the caller's
        // pointer still holds the user.
        window->SetUserInfo(user.release());
        return true;
    }
    void SwitchOffPvpMode() override {
        if (CWndSubMenu* bar = CWndSubMenu::GetInstance()) bar->OnPVPMode(nullptr);
    }
    void OnZoneEntered(CZone2D* zone) override {
        if (CWndSubMenu* bar = CWndSubMenu::GetInstance()) bar->ShowLeaveButtonForZone(zone);
    }
    void OfferBetterEquipment(CUser2D* user) override {
        // A gained item's fly-in offers them itself when it has finished.
        if (CComingManager* coming = CComingManager::GetInstance(); coming && coming->IsComingItem()) return;
        CWndReadyToFitEquip::LevelUpBetterItem(user);
    }
    void OfferBetterEquipmentNow(CUser2D* user) override { CWndReadyToFitEquip::LevelUpBetterItem(user); }
};

// Static storage, since its address is handed out and must stay valid after the install function
// returns.
CNetGameMenusAnswer s_answer;

} // namespace

// ---- Installed by the floor list.
void InstallNetGameMenusLink() {
    SetNetGameMenus(&s_answer);
}
