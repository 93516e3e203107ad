#pragma once
#include <memory>
#include <string>
#include <vector>

#include "item/Item.h"
#include "ui/FrameLayer.h"

class CItemControl;

// The better-equipment prompt: items the player just got that beat what the player wears. So far it
// keeps its own copies of the offered items, in the order offered, and shows the newest in an item slot;
// the put-on and close buttons of its layout are not built.
class CWndReadyToFitEquip : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndReadyToFitEquip)
public:
    static constexpr int kSlotId = 1001; // the offer's item slot

    int GetFrameId() const override;

    // Opens the prompt (or refills the open one) for the item: its offer list becomes that item alone.
    // Null when it cannot open or without an item.
    static CWndReadyToFitEquip* OpenWindow(const std::string& title, int count, CItem* item);
    // Adds a copy of the item to the offers, unless the player wears it or it is offered already (by id).
    void AddEquipItem(CItem* item);

    const std::vector<std::unique_ptr<CItem>>& GetItems() const { return m_vecItem; }
    const std::string& GetTitle() const { return m_strTitle; }
    // The slot that shows the newest offer (null before the first).
    CItemControl* GetItemSlot() const { return m_pSlot; }

private:
    void ShowNewest();

    std::string m_strTitle;
    std::vector<std::unique_ptr<CItem>> m_vecItem;
    CItemControl* m_pSlot = nullptr; // a child of the window
};
