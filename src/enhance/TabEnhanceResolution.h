#pragma once
#include <vector>

#include "itemuse/NetMsgItem.h"
#include "ui/FrameLayer.h"

class CCheckControl;
class CGoldControl;
class CItem;
class CItemControl;

// The dismantling tab of the enhance window (frame 1155): up to fifteen pieces of equipment registered
// from the window's grid, one by one or through seven filters (enhanced, tradable, grades 2 to 6) that
// register the matching items of the inventory; the total gold after the event buffs; a question when
// an item of grade 5 or higher is among them; dismantle sends 362 with the ids, and the server's 362
// lists what was obtained, which the result popup (1635) shows.
//
// The slots hold copies of the items (their ids name the live ones); nothing of the packs is kept.
class CTabEnhanceResolution : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabEnhanceResolution)
public:
    static constexpr int kFrameId = 1155;
    static constexpr int kSlotCount = 15;
    static constexpr int kSlots[kSlotCount] = {1320, 1331, 1342, 1350, 1351, 1352, 1353, 1354,
                                               1355, 1321, 1322, 1323, 1324, 1325, 1326};
    static constexpr int kFilterCount = 7;
    static constexpr int kFilters[kFilterCount] = {1144, 1145, 1146, 1147, 1148, 1726, 1733};
    enum : int { kDismantle = 1054, kGold = 1278 };

    ~CTabEnhanceResolution() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    bool OnControlEventHandler(CEvent* event) override;
    void OnShortcutClick(plat::core::Ref* sender, int position, int other) override;

    void UpdateItemChangeCheck(bool changed);
    void UpdateStatus();
    void ClearRegItemInventory();
    void CreateResultInventory() {}
    void ClearResultInventory() {}
    // 362: the obtained items, merged by index and binding.
    void OnDisassembleResult(const std::vector<ITEM_INDEX>& items);

    int GetTotalGold() const { return m_nTotalGold; }
    // The registered items' ids in slot order (0 for an empty slot).
    std::vector<unsigned> GetRegisteredIds() const;
    bool PushResolutionBag(CItem* item);
    bool RemoveResolutionBag(CItem* item);
    void RemoveResolutionBag(int controlId);
    bool IsEmptyResolutionBag() const;
    void UpdateCheck(int filter);
    bool CheckItem(CItem* item) const;
    bool IsCheckGrade() const;
    void DecomposingItem();

private:
    void OnBnClickedButton2();
    void TotalResolutionGold();
    bool Filter(int n) const;

    CItemControl* m_apSlot[kSlotCount] = {};      // not owned
    CCheckControl* m_apFilter[kFilterCount] = {}; // not owned
    CGoldControl* m_pGold = nullptr;              // not owned
    int m_nTotalGold = 0;
};

// What a dismantling gave (frame 1635): the obtained items in a grid of pages of 6 x 3 (fewer items, a
// single centred row); a touched item opens its tooltip.
class CWndMainEnhanceResolutionPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainEnhanceResolutionPopup)
public:
    static constexpr int kFrameId = 1635;
    enum : int { kGrid = 1718, kConfirm = 1043, kList = 1423 };

    ~CWndMainEnhanceResolutionPopup() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void OnShortcutClick(plat::core::Ref* sender, int position, int other) override;
    void SetResult(const std::vector<ITEM_INDEX>& items);
};
