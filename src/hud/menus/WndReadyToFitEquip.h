#pragma once
#include <memory>
#include <string>
#include <vector>

#include "item/Item.h"
#include "ui/FrameLayer.h"

class CItemControl;

// The better-equipment prompt at the bottom right: items the player just got that beat what the player
// wears. It keeps its own copies of the offered items, in the order offered, and shows the newest in
// the layout's item slot, its name as the title. Equip puts the player's own item of that id on, Cancel
// passes it over; either way the next offer shows, and the prompt closes when none is left.
class CWndReadyToFitEquip : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndReadyToFitEquip)
public:
    static constexpr int kSlotId = 1320;   // the offer's item slot
    static constexpr int kEquipId = 1605;  // puts the shown offer on
    static constexpr int kCancelId = 1017; // passes the shown offer over
    // Where the prompt stands: this far left of the right edge, this far above the bottom one.
    static constexpr float kRightGap = 30, kBottomGap = 290;

    int GetFrameId() const override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;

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
    // The shown offer leaves the queue; the next shows, or the prompt closes.
    void Answer(bool equip);
    // Where the item goes on: its own part when that is free, else its second part when free, else
    // in place of what is worn in its own part.
    static int EquipPosition(CItem* item);

    std::string m_strTitle;
    std::vector<std::unique_ptr<CItem>> m_vecItem;
    CItemControl* m_pSlot = nullptr; // a child of the window
};
