#pragma once
#include <map>
#include <string>

#include "ui/FrameLayer.h"

class CLabel;
class CScrollControl;

// The character page: the equipment slot window with the figure on one side, the trait and tier pages
// by tabs on the other, the currency displays and the shortcuts to the cash shop and the inventory.
class CWndItemTooltip;

class CWndCharacterWindow : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndCharacterWindow)
public:
    static constexpr int kFrameId = 1184;
    enum : int {
        kPagePlace = 1087,
        kSlotPlace = 1035,
        kStatusPlace = 1011,
        kRuby = 1043,
        kInventory = 1054,
        kGold = 1055,
        kTraitTab = 1686,
        kTierTab = 1690,
        kPage0 = 1691,
        kPage1 = 1692,
        kTransformMark = 1382
    };
    static constexpr int kWallets[3] = {1080, 1278, 1224};
    static constexpr int kTierContent = 12;
    static constexpr int kTooltipOpenKind = 23;

    ~CWndCharacterWindow() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent* event) override;
    void OnButton_Ruby();
    void OnButton_Gold();
    // The inventory window in place of this one.
    void OnButton_Inventory();
    // A tier tab whose content is closed falls back to the trait tab and is taken; else it goes on to
    // the tab's routing.
    bool OnTab_Tier(CEvent* event);
    void OnButton_Page0();
    void OnButton_Page1();
    void OnShortcutClick(plat::core::Ref* sender, int id, int bag) override;

    // The three currency displays read the wallet again.
    void UpdateWallet();
    // A touch on a worn item's slot (control id 80 + equipment slot) of the open slot window, or of the
    // extended one: the worn item's tooltip (kind 23) under `parent`, at the UI area's left bottom.
    // Null when the slot shows no item.
    static CWndItemTooltip* OpenWornItemTooltip(CFrameLayer* parent, int id);
    const plat::core::Vec2& GetPosStatus() const { return m_vStatus; }

private:
    plat::core::Vec2 m_vPage, m_vSlot, m_vStatus;
};

// The attribute sheet: two columns of the player's attributes, each a name and a value, in a scroll
// view; rebuilt after item moves and changed one value at a time by the attribute messages.
class CTabCharacterStatus : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabCharacterStatus)
public:
    static constexpr int kFrameId = 1332;
    static constexpr int kScroll = 1609;
    static constexpr float kContentHeight = 790;

    ~CTabCharacterStatus() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void OnButtonClick(plat::core::Ref*, int) override {}

    void UpdateStatus() { Make(); }
    // Only an attribute with a row changes.
    void UpdateAttr(int attribute);
    static std::string GetValueString(int attribute);

    const std::map<int, CLabel*>& GetValueLabels() const { return m_mapValue; }

private:
    void Make();
    void MakeAttrLebel(int attribute, const plat::core::Vec2& position, float valueX);

    CScrollControl* m_pScroll = nullptr;
    std::map<int, CLabel*> m_mapValue;
};
