#pragma once
#include <cstdint>
#include <vector>

#include "ui/FrameLayer.h"

class CCheckControl;
class CEvent;
class CInventoryControl;
class CItem;

// The shop sell tab: bag items the player picks, sold to the shop for gold in one request. It stands in
// the character inventory's slot-window place, hidden until the player starts selling; while it shows, a
// tap on a bag item in the equipment tab adds the item here instead of opening its tooltip, and the kind
// and grade check boxes add or take out whole groups of bag items. The grid holds the player's own items
// (no copies) and finds them by identity; the sell button sends their ids, asking first when one of them
// is of grade 5 or above.
class CTabShopSell : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabShopSell)
public:
    static constexpr int kFrameId = 1867;
    static constexpr int kSlots = 20; // 5 x 4, one page
    enum : int { kSell = 1043, kClose = 1054, kGrid = 1718, kTotal = 1278, kYes = 1715 };
    // The check boxes by index: weapons, armour, accessories, assistant items, gems, materials, then
    // grades 2 to 6.
    static constexpr int kCheckCount = 11;
    static constexpr int kCheckIds[kCheckCount] = {1144, 1145, 1146, 1178, 1147, 1148, 1726, 1733, 1734, 1735, 1736};

    ~CTabShopSell() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent* event) override;
    // A tap on a filled slot of the sell grid takes that item out.
    void OnShortcutClick(plat::core::Ref* sender, int position, int bag) override;

    void CreateSellInventory();
    // Adds the item (remove false) into the first free slot or takes it out (remove true); a locked item
    // is refused with the lock notice, an item already in (or not in) is left alone.
    void SelectItem(CItem* item, bool remove);
    // The record's sell price times the item's count; 0 for no item.
    static int64_t GetSellPrice(CItem* item);
    void AddGold(int64_t amount);
    // After check box `index` changed: every unlocked bag item of the six kinds and grades 2 to 6 is
    // added or taken out by the boxes (CheckItem).
    void UpdateCheck(int index);
    // True when the boxes leave the item out, false when they choose it.
    bool CheckItem(CItem* item) const;
    bool IsCheckGrade() const;
    // The equipment tab's marks redrawn from the sell grid (after a filter change or an item update).
    void ChangeTab();
    void UpdateSellSelectedItem() { ChangeTab(); }
    // Empty grid, total 0, grade boxes off, the equipment tab's marks cleared, the sell button enabled.
    void SetUp();
    void SendSell();
    void OnSendSellPop(CEvent* event);

    CInventoryControl* GetGrid() const { return m_pGrid; }
    int64_t GetTotal() const { return m_nTotal; }
    CCheckControl* GetCheck(int index) const;
    // The items in the grid, slot order.
    std::vector<CItem*> GetSellItems() const;

private:
    void OnSell();
    void OnClose() override;
    void ShowTotal();

    std::vector<unsigned long> m_vecSellIds;
    CInventoryControl* m_pGrid = nullptr;
    CCheckControl* m_apCheck[kCheckCount] = {};
    plat::scene::Node* m_pTotal = nullptr;
    int64_t m_nTotal = 0;
};
