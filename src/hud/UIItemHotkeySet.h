#pragma once
#include "ui/FrameLayer.h"

class CItem;
class CMenuEx;
namespace plat::scene {
class MenuItemImage;
class Sprite;
} // namespace plat::scene

// The popup that puts an item into one of the HUD's three item quick slots (shortcut slots 12, 13 and
// 14): it shows the item chosen in the equipment tab with its name and the three slots with what they
// hold; a touch on a slot registers the item there (the server hears the removal, then the new
// shortcut), refreshes the HUD's quick slot and closes the popup half a second later, touches blocked
// meanwhile.
class CUIItemHotkeySet : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CUIItemHotkeySet)
public:
    static constexpr int kFrameId = 1468;
    static constexpr int kItemPlace = 1612, kItemName = 1613, kDescription = 1615;
    static constexpr int kSlotControls[3] = {1054, 1043, 1055}; // shortcut slots 12, 13, 14
    static constexpr int kFirstSlot = 12;
    static constexpr int kItemButtonTag = 20000;
    static constexpr int kBlockerTag = -100;
    static constexpr float kCloseDelay = 0.5f;

    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void OnUpdate(float) override {}
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    bool OnControlEventHandler(CEvent* event) override;
    void OnTouchClose(plat::core::Ref* sender) override;

    // Shows the item to register; nothing without the item's place in the layout or without an item.
    void SetSelectedItem(CItem* item);
    void MakeItemBtn();
    void OnBnClickedQuickItemSlot(int slot);
    // Puts the selected item into the shortcut slot: 331, the slot, 330; the slot's icon and the HUD's
    // quick slot show it. Nothing without a selected item.
    void RegisterShortcut(int slot);
    void ProcessOver(plat::scene::Node* node);
    void OnBnClickedSelectQuickSkillDesc1() {}
    void OnBnClickedSelectItemIconslot() {}
    void OnBnClickedSelectItemName() {}
    void MakeCloseBtn() {}

    int GetSelectedItemId() const { return m_nSelectedItemId; }
    int GetSelectedItemIndex() const { return m_nSelectedItemIndex; }
    // The icon shown in quick slot 12 + i.
    plat::scene::Sprite* GetSlotIcon(int i) const { return i >= 0 && i < 3 ? m_pSlotIcon[i] : nullptr; }
    plat::scene::MenuItemImage* GetItemButton() const { return m_pItemButton; }

private:
    // What the control dispatch does for a control id; false for ids it does not know.
    bool Dispatch(int id);

    CMenuEx* m_pMenu = nullptr;
    plat::scene::Sprite* m_pSlotIcon[3] = {};
    plat::scene::MenuItemImage* m_pItemButton = nullptr;
    plat::scene::Node* m_pSlotControl[3] = {};
    int m_nSelectedItemId = 0;
    int m_nSelectedItemIndex = 0;
};
