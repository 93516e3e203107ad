#pragma once
#include <map>

#include "ui/FrameLayer.h"
#include "ui/MainMenuFrameLayer.h"

class CContainer;
class CInventoryControl;
class CItem;
class CItemControl;
namespace plat::scene {
class Sprite;
}
namespace plat::spine {
class SkeletonAnimation;
}

// The character inventory: the equipment tab (the bag grid and its buttons) beside the equipment slot
// window (the figure with the worn items); the shop sell tab takes the slot window's place while the
// player sells.
class CWndCharacterInven : public CMainMenuFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndCharacterInven)
public:
    static constexpr int kFrameId = 1025;
    enum : int {
        kTabPlace = 1087,
        kSlotPlace = 1035,
        kStatusPlace = 1011,
        kPage0 = 1691,
        kPage1 = 1692,
        kRuby = 1043,
        kGold = 1055,
        kCharacter = 1054,
        kTransformMark = 1382
    };
    static constexpr int kCurrencies[3] = {1080, 1278, 1224};

    ~CWndCharacterInven() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    // The equipment's two pages, the cash shop's ruby and gold tabs, and the character window in place
    // of this one.
    void OnButton_Page0();
    void OnButton_Page1();
    void OnButton_Ruby();
    void OnButton_Gold();
    void OnButton_Character();
    void OnShortcutClick(plat::core::Ref* sender, int id, int bag) override;
    void OnTouchClose(plat::core::Ref* sender) override;

    const plat::core::Vec2& GetPosStatus() const { return m_vStatus; }
    void TabShopSellVisible(bool show);
    // The three currency displays read the wallet again (the game connection calls it when gold or cash
    // changes while the window is open).
    void UpdateWallet();
    // The main menu closes with this window (it was opened for the window).
    void SetCloseMainMenu(bool on) { m_bCloseMainMenu = on; }
    bool IsCloseMainMenu() const { return m_bCloseMainMenu; }

private:
    plat::core::Vec2 m_vTab, m_vSlot, m_vStatus;
    bool m_bCloseMainMenu = false;
};

// The equipment tab: the inventory bag's grid (6 x 4 a page, 6 pages), arrange, bank, sell and expand,
// and the bag count. A tap on an item opens its tooltip with the open kind the item calls for; a tap on
// a worn item (from the slot window) opens it with open kind 6.
class CTabCharacterEquip : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabCharacterEquip)
public:
    static constexpr int kFrameId = 1331;
    enum : int { kGrid = 1718, kArrange = 1043, kBank = 1054, kSell = 1057, kExpand = 1058, kCount = 1371 };

    ~CTabCharacterEquip() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    // Arrange asks the server; the bank opens level with the inventory; sell shows the sell tab; expand
    // asks to open bag slots.
    void OnButton_Arrange();
    void OnButton_Bank();
    void OnButton_Sell();
    void OnButton_Expand();
    void OnShortcutClick(plat::core::Ref* sender, int id, int bag) override;

    // Redraws the slot windows and the grid from the player's containers, and the bag count.
    void ItemAllSetting();
    void UpdateItemIcon(CItem* item);
    void UpdateIcon(int container, int index);
    void UpdateStatus() {}
    void UpdateInvenCnt();
    void SetEnableItemArrange(bool enable);
    // The auction registration tab's view: arrange, bank and sell hidden; the grid lists only the bag
    // items that may be put up for auction (a prop, not worn, tradable, not bound), packed, in pages of
    // 24 (at least one).
    void SetAuctionView();
    void SetInventoryAuction();
    // While the auction's registration page is open: SetAuctionView, then SetInventoryAuction.
    void RefreshAuctionView();
    // After an item change the open tab redraws its items (and, when asked, its status), then the
    // auction view; nothing while the tab is closed.
    static void RefreshOpenTab(bool status);
    // A bag item the auction takes: with its record, not empty, not worn, not marked no-trade (the
    // record's flag bit 0), not bound.
    static bool IsAuctionListable(CContainer* container, CItem* item);
    // The grid's multi-selection mark of an item (remove: take it away), and all of them cleared.
    void SetSelectedItemMulti(CItem* item, bool remove);
    void SelectItemAllCancel();
    // The open kind a tap on an inventory item opens its tooltip with.
    static int OpenKindFor(CItem* item);

    // The tutorial guide on the grid: a step shows the grid's page it needs (type 6: the page after the
    // open slots; type 3: the page of the first bag item of its index) and its end unblocks the filter
    // tabs; the box goes on the step's item; the grid is raised over the guide's cover.
    void InitGuideFrame(const CGuideContent* step, bool finished) override;
    plat::scene::Node* FindGuideBoxParent(const CGuideContent* step) override;
    void SetGuideControlPriority_Old(const CGuideContent* step, plat::scene::Node* layer, bool raise) override;

    CInventoryControl* GetGrid() const { return m_pGrid; }

private:
    CInventoryControl* m_pGrid = nullptr;
};

// The equipment slot window: the player's figure (its skin by the worn weapon's enhance level), the worn
// items around it and a short summary. While it exists the world zone is not drawn.
class CWndCharacterEquipSlot : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndCharacterEquipSlot)
public:
    static constexpr int kFrameId = 1591;
    static constexpr int kSlotControlBase = 80;
    enum : int {
        kDecoration = 1548,
        kStatus = 1043,
        kStatusClose = 1055,
        kPower = 1371,
        kLevel = 1404,
        kName = 1382,
        kAttr22 = 1408,
        kAttr23 = 1410,
        kMaxHp = 1372,
        kMaxMp = 1374,
        kMpCompanion = 1373
    };

    CWndCharacterEquipSlot();
    ~CWndCharacterEquipSlot() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    // The status page opens beside the slots, or closes.
    void OnButton_Status();
    void OnButton_StatusClose();
    virtual void CreateEquip();
    virtual void UpdateStatusLabel();

    void EquipItemAllSetting();
    void UpdateIcon(int slot);
    int SlotChange(int page);
    void VisibleCharacteristic(bool hide);
    void CostumeUpdate();
    void MakeMarkSelectIcon();
    void SelectIconOff();
    void SetSelectedIconItem(CItem* item);
    void UpdateLegacy() {}
    void SetPageLabel(int) {}

    const std::map<int, CItemControl*>& GetEquipIconMap() const { return m_mapSlot; }
    plat::spine::SkeletonAnimation* GetFigure() const { return m_pFigure; }
    int GetPage() const { return m_nPage; }

    // The slot and the layout node of each control of the main page.
    static constexpr int kMainSlots[10][2] = {{15, 1095}, {13, 1099}, {2, 1100}, {8, 1101}, {21, 1102},
                                              {1, 1103},  {4, 1098},  {0, 1104}, {7, 1106}, {5, 1096}};
    // The slot frames and, the n-th belonging to the n-th frame, the slot hints of the layout.
    static constexpr int kSlotFrames[10] = {1095, 1099, 1100, 1101, 1102, 1103, 1104, 1106, 1096, 1098};
    static constexpr int kSlotHints[10] = {1123, 1127, 1128, 1129, 1130, 1131, 1132, 1134, 1124, 1126};

private:
    // The figure's skin: level 0's, then each worn weapon's in slot order.
    void SetFigureSkin();

    plat::scene::Node* m_pFigureLayer = nullptr;
    plat::spine::SkeletonAnimation* m_pFigure = nullptr;
    plat::scene::Sprite* m_pSelect = nullptr;
    std::map<int, CItemControl*> m_mapSlot;
    int m_nPage = 0;
};

// The four further equipment slots (17-20), page 1 of the slot window.
class CWndCharacterEquipSlotEx : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndCharacterEquipSlotEx)
public:
    static constexpr int kFrameId = 1222;
    static constexpr int kSlots[4][2] = {{17, 1095}, {18, 1099}, {19, 1100}, {20, 1101}};

    ~CWndCharacterEquipSlotEx() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    void CreateEquip();
    void EquipItemAllSetting();
    void UpdateIcon(int slot);
    void MakeMarkSelectIcon();
    void SelectIconOff();
    const std::map<int, CItemControl*>& GetEquipIconMap() const { return m_mapSlot; }

private:
    std::map<int, CItemControl*> m_mapSlot;
    plat::scene::Sprite* m_pSelect = nullptr;
};
