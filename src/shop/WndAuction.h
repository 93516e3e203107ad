#pragma once
#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CCashControl;
class CGoldControl;
class CInventoryControl;

// The auction house: three tab pages (purchase 1686, own sales 1690, settlement 1691) under the
// player's gold (1278) and rubies (1080), each balance with a button to the cash shop. The zone is
// hidden while it exists; building it clears any busy state left from before.
class CWndAuction : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndAuction)
public:
    static constexpr int kFrameId = 1205;
    enum : int {
        kGold = 1278,
        kRubies = 1080,
        kToRubies = 1043,
        kToGold = 1054,
        kTabPurchase = 1686,
        kTabEnrollment = 1690,
        kTabCalculate = 1691,
        kPagePlace = 1219
    };

    CWndAuction();
    ~CWndAuction() override;
    int GetFrameId() const override { return kFrameId; }
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;

    void OnBnClicked();
    // The cash shop's gold page.
    void OnButton_ToGold();
    void OnBnClickedTab1();
    void OnBnClickedTab2();
    void SetBeginTab();
    void SetCurrentTapLayer(int tabId);
    void UpdateGoldCash();
    int GetCurrentTab() const { return m_nCurrentTab; }

private:
    plat::core::Vec2 m_vPagePlace{0, 0};
    int m_nCurrentTab = 0;
    CGoldControl* m_pGold = nullptr;
    CCashControl* m_pRubies = nullptr;
};

// A grid (1718, 5 x 4 a page) of the bag items the auction takes; a tap opens the item's tooltip in its
// auction mode.
class CWndAuctionInven : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndAuctionInven)
public:
    static constexpr int kFrameId = 1344;
    static constexpr int kGrid = 1718;
    ~CWndAuctionInven() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void OnShortcutClick(plat::core::Ref* sender, int position, int bag) override;
    void SetInventory();
    CInventoryControl* GetGrid() const { return m_pGrid; }

private:
    CInventoryControl* m_pGrid = nullptr;
};

// A small box of three price figures and a count, in the auction currency's controls.
class CWndAuctionTooltip : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndAuctionTooltip)
public:
    static constexpr int kFrameId = 1051;
    static constexpr int kGoldIds[3] = {1278, 1279, 1307};
    static constexpr int kRubyIds[3] = {1080, 1076, 1005};
    static constexpr int kCount = 1393;
    ~CWndAuctionTooltip() override;
    static CWndAuctionTooltip* OpenWindow(CFrameLayer* parent, const plat::core::Vec2& position);
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent*) override { return true; }
    void SetPriceInfo(int first, int second, int third, int count);
};
