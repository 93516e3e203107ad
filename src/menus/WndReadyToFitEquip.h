#pragma once
#include <memory>
#include <string>
#include <vector>

#include "item/Item.h"
#include "ui/FrameLayer.h"

class CItemControl;
class CUser2D;

// The better-equipment prompt at the bottom right: items the player just got, or may wear since a level
// change, that beat what the player wears. It keeps its own copies of the offered items in a queue and
// shows the first offered in the layout's item slot, its name as the title. Equip puts the player's own
// item of that id on, Cancel passes it over; either way the next offer shows, and the prompt closes
// when none is left.
class CWndReadyToFitEquip : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndReadyToFitEquip)
public:
    static constexpr int kSlotId = 1320;       // the offer's item slot
    static constexpr int kSlotTooltipKind = 4; // the item tooltip's open kind of an equipment item in the bag
    static constexpr int kEquipId = 1605;      // puts the shown offer on
    static constexpr int kCancelId = 1017;     // passes the shown offer over
    // Where the prompt stands: this far left of the right edge, this far above the bottom one.
    static constexpr float kRightGap = 30, kBottomGap = 290;

    int GetFrameId() const override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;

    // Offers the item, opening the prompt when needed (an open prompt queues it, offered already or
    // not). Null, and nothing queued, without an item, in a zone that hides the prompt, for an item
    // above the player's level, or for the item the player is taking off (which is then forgotten).
    // Also null for the item the crafting window is making while its request is pending: the making
    // result offers it itself. The crafting window (a floor above) registers the check.
    static CWndReadyToFitEquip* OpenWindow(const std::string& title, int count, CItem* item);
    using MakingCheck = bool (*)(int itemIndex);
    static void SetMakingCheck(MakingCheck check);
    // Queues a copy of the item, unless it is offered already (by id).
    void AddEquipItem(CItem* item);
    // Offers the inventory's items the user may now wear that beat what is worn: the strongest for each
    // equipment part, in part order.
    static void LevelUpBetterItem(CUser2D* user);
    // Where the item goes on: the part of the weakest worn item of its kind when that part is free,
    // else its second part when free, else in place of that item; 0 when nothing of its kind is worn.
    static int GetEquipPos(CItem* item);

    const std::vector<std::unique_ptr<CItem>>& GetItems() const { return m_vecItem; }
    const std::string& GetTitle() const { return m_strTitle; }
    // The slot that shows the first offer (null before the first).
    CItemControl* GetItemSlot() const { return m_pSlot; }

private:
    void ShowFront();
    void Queue(CItem* item);
    // The shown offer leaves the queue; the next shows, or the prompt closes.
    void Answer(bool equip);
    void OnButton_Equip();
    void OnButton_Cancel();

    std::string m_strTitle;
    std::vector<std::unique_ptr<CItem>> m_vecItem;
    CItemControl* m_pSlot = nullptr; // a child of the window
};
