#pragma once
#include <vector>

#include "ui/FrameLayer.h"

class CItem;
class CItemControl;
class CScrollControl;

// The potion pane at the right edge of the field: one strip of the items the player put in the ten quick
// slots, in slot order without gaps, each with its inventory count, its cool-time overlay and, for a
// slot used by itself, the automatic-use mark. A touch on an icon uses the item; the settings button
// opens the quick-slot settings in place of the pane. The strip follows the slots only when rebuilt.
class CWndRightPotionPane : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndRightPotionPane)
public:
    static constexpr int kFrameId = 1062;
    // Control ids of the layout.
    enum { kStrip = 1609, kEmptyNotice = 1371, kSettings = 1043 };
    // The icons' scale, and the strip's step per icon and the first icon's left edge.
    static constexpr float kIconScale = 0.7f;
    static constexpr float kIconStep = 68.8f, kIconLeft = 10.0f;
    // The transform and pet items open their quick popups; the teleport scrolls are refused in the
    // punitive-force and bible-war zones.
    enum { kTransformItem = 31000, kPetItem = 21614, kReturnScroll = 20010, kReturnScroll2 = 20011 };

    ~CWndRightPotionPane() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    // Rebuilds the strip from the quick slots and places the pane at the HUD's bottom-right.
    void Make();
    // Every icon's count again from the inventory.
    void UpdateStatusPotion();
    // The same, and the click animation on the icon of the item's index (null: counts only).
    void UpdateStatusPotion(CItem* item);
    // The cool-time overlays; the zone layer's frame calls it while the pane is open.
    void OnUpdate(float dt) override;

    const std::vector<CItemControl*>& GetIcons() const { return m_vecIcons; }
    int GetMinWidth() const { return m_nMinWidth; }

    // The inventory count of an item index, and its first stack there (null when none).
    static int InventoryCount(int index);
    static CItem* InventoryItem(int index);

private:
    CScrollControl* Strip();

    std::vector<CItemControl*> m_vecIcons; // nodes of the strip's layer
    int m_nMinWidth = 0;
};
