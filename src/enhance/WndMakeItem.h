#pragma once
#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CLabelControl;
class CTabControl;

// The crafting window: seven tab buttons over the recipe browser (CWndMakingInfo, a sub-window), the
// gold and ruby amounts, a back button and a way to the character inventory. The zone is hidden while
// it is open.
class CWndMakeItem : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMakeItem)
public:
    static constexpr int kFrameId = 1202;
    static constexpr int kTabButtons[7] = {1686, 1690, 1691, 1692, 1693, 1694, 1695};
    static constexpr int kRuby = 1043, kGoldShop = 1055, kInventory = 1054, kBack = 1056, kCheck = 1144;
    static constexpr int kGold = 1278, kCash = 1080, kPlace = 1087;

    CWndMakeItem();
    ~CWndMakeItem() override;
    int GetFrameId() const override { return kFrameId; }
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void SelectTab(int controlId) override;

    bool IsRaceOnly() const { return m_bRaceOnly; }
    void UpdateRaceItem(bool raceOnly);
    // Checks the tab's button; no tab event follows.
    void SetTab(int tab);
    void UpdateGoldCash();
    const plat::core::Vec2& GetBrowserPosition() const { return m_vBrowser; }
    // The ruby and gold buttons' way into the cash shop, which the shop registers.
    using CashShopHook = void (*)(bool gold);
    static void SetCashShopHook(CashShopHook hook);

private:
    CTabControl* Tabs();
    // The ruby and gold buttons, by the event's id.
    void OnButton_CashShop(CEvent* event);
    void OnButton_Inventory();
    void OnButton_Back();

    bool m_bRaceOnly = true;
    plat::core::Vec2 m_vBrowser{0, 0};
    CLabelControl* m_pGold = nullptr;
    CLabelControl* m_pCash = nullptr;
};
