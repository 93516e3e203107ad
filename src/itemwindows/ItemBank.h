#pragma once
#include <map>
#include <vector>

#include "platform/scene/control.h"
#include "ui/FrameLayer.h"

class CBag;
class CInventoryControl;
class CItem;

// The bank: the inventory (packed, without gaps) and the bank side by side, each a paged grid. Items
// move one at a time through the tooltip or several at once in a grid's selection mode; the bank sorts,
// opens more slots and leads to the shops. It keeps no items: every change is a request to the server,
// and the server's answers redraw it.
class CWndItemBank : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndItemBank)
public:
    static constexpr int kFrameId = 1323;
    enum : int {
        kInventoryGrid = 1719,
        kBankGrid = 1718,
        kInventorySelect = 1159,
        kToBank = 1165,
        kBankSelect = 1160,
        kToInventory = 1109,
        kSlotOpen = 1054,
        kArrange = 1057,
        kRuby = 1043,
        kGold = 1056,
        kInventoryFill = 1371,
        kBankFill = 1382,
        kCash = 1080,
        kGoldDisplay = 1278
    };
    static constexpr int kBankSlots = 72;
    static constexpr int kSlotsPerPage = 24;

    ~CWndItemBank() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void OnShortcutClick(plat::core::Ref* sender, int position, int container) override;
    void OnUpdateToolTip(plat::core::Ref* sender, int position, int container) override;

    void MakeInventory();
    void MakeInventoryType();
    void OnUpdateInventory();
    void UpdateStatus();
    void UpdateGoldCash();
    void UpdateSlotCount();
    static int GetCountSlotInItem(CBag* bag);
    void ChangeTab();
    void ClearSelectItem();

    void OnSlotOpen();
    void OnBankArrange();
    // The ruby and gold buttons: the cash shop on its ruby tab or its gold tab.
    void OnCashShop();
    void OnGoldShop();
    void OnButton_CharInfoBagCleanButton1() { MoveSelected(false); }
    void OnButton_CharInfoBagCleanButton2() { MoveSelected(true); }
    void OnButton_CharInfoBagCleanButton3() { ToggleSelectMode(true); }
    void OnButton_CharInfoBagCleanButton4() { ToggleSelectMode(false); }

    CInventoryControl* GetInventoryGrid() const { return m_pInventory; }
    CInventoryControl* GetBankGrid() const { return m_pBank; }
    const std::map<int, int>& GetSelection(bool inventory) const {
        return inventory ? m_mapInventorySelect : m_mapBankSelect;
    }
    bool IsSelectMode(bool inventory) const { return inventory ? m_bInventorySelect : m_bBankSelect; }

private:
    CItem* ItemAt(int position, int container) const;
    void ToggleSelectMode(bool inventory);
    void MoveSelected(bool toBank);

    int m_nInventoryPage = 0;
    CInventoryControl* m_pInventory = nullptr;
    CInventoryControl* m_pBank = nullptr;
    std::map<int, int> m_mapInventorySelect; // server id -> grid position, ascending id
    std::map<int, int> m_mapBankSelect;
    bool m_bInventorySelect = false;
    bool m_bBankSelect = false;
};

// The popup that buys bag or bank slots, six a step: a slider and minus and plus choose the steps, the
// labels show the slots before and after and the price, paid with the bag's expansion tickets while the
// player holds any, else with rubies.
class CWndInventorySlotOpen : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndInventorySlotOpen)
public:
    static constexpr int kFrameId = 1003;
    enum : int {
        kOpenNow = 1409,
        kOpenAfter = 1410,
        kAdded = 1411,
        kSlider = 1264,
        kMinus = 1055,
        kPlus = 1056,
        kConfirm = 1043,
        kCancel = 1054,
        kCashHeld = 1076,
        kCashCost = 1080,
        kInventoryHeld = 1374,
        kInventoryNeeded = 1375,
        kBankHeld = 1376,
        kBankNeeded = 1377
    };
    static constexpr int kSlotsPerStep = 6;

    ~CWndInventorySlotOpen() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    void MakeBagId(int bagKind);
    void ChangeOpenSlot(bool moveSlider);
    void OnSliderPotionChanged(plat::core::Ref* slider, int eventKind);
    void OnButton_Button1();
    void OnButton_Button2() { Delete(); }
    void OnButton_Button3();
    void OnButton_Button4();

    bool IsCashMode() const { return m_bCashMode; }
    int GetSteps() const { return m_nSteps; }
    int GetMaxSteps() const { return m_nMaxSteps; }
    // The price of one step in the current mode (rubies or tickets); 0 or less is no price.
    int GetStepPrice() const;

private:
    void OnSliderChanged(plat::core::Ref* sender, plat::scene::Control::EventType event);
    int OpenSlots() const;
    int TicketsHeld() const;

    bool m_bCashMode = true;
    int m_nBagKind = 0;
    int m_nSteps = 1;
    int m_nMaxSteps = 0;
    int m_nSlotsPerStep = kSlotsPerStep;
};
