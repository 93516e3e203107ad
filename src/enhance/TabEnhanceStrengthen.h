#pragma once
#include <memory>
#include <string>
#include <vector>

#include "item/Item.h"
#include "ui/FrameLayer.h"

class CItemControl;

// The strengthening tab of the enhance window (frame 1355): one piece of equipment in the item slot, a
// stack of strengthening material picked from the window's grid, the item's stat lines at its level and
// the next, the success rate, the gold and the material count; start sends 572 and the server's 946
// runs the result: the overlay (1915), then on its touch the result popup (1435).
//
// The slotted item and the material stack are kept by item id and looked up in the player's packs at
// each use: a message may free either while the tab waits.
class CTabEnhanceStrengthen : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabEnhanceStrengthen)
public:
    static constexpr int kFrameId = 1355;
    enum : int {
        kItemSlot = 1350,
        kItemEmpty = 1383,
        kMaterialSlot = 1320,
        kMaterialEmpty = 1384,
        kName = 1371,
        kRate = 1372,
        kNote = 1374,
        kGold = 1278,
        kCount = 1408,
        kMaterialName = 1381,
        kStart = 1043,
        kClear = 1056,
        kClearMaterial = 1057,
        kNothing = 1055,
        kParticle = 1296
    };
    static constexpr int kNowLines[4] = {1404, 1373, 1379, 1409};
    static constexpr int kNextLines[4] = {1407, 1378, 1380, 1410};

    CTabEnhanceStrengthen();
    ~CTabEnhanceStrengthen() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    void OnShortcutClick(plat::core::Ref* sender, int id, int bag) override;

    bool IsAniPlay() const { return m_bAniPlay; }
    void ItemReset();
    void SetStrengthenShortCut(CItem* item);
    void UpdateItemChangeCheck(bool changed);
    void CheckEnhanceStoneEquip() {}
    // 946: the server's result code.
    void ResultProcess(unsigned code);
    // The overlay's touch: the item refreshed, the result popup opened and filled.
    void TouchResultProcess();
    void UpdateStatus();
    // An item's stat lines at an enhance level (empty without a record).
    static std::vector<std::string> GetEffectInfoWithNum(CItem* item, int level);

    CItem* GetSlotted() const;
    CItem* GetMaterial() const;
    int GetSuccessRate() const { return m_nSuccessRate; }
    int GetGoldCost() const { return m_nGold; }
    int GetNeeded() const { return m_nNeeded; }
    int GetMaterialIndex() const { return m_nMaterialIndex; }
    unsigned GetResultCode() const { return m_nResultCode; }
    int GetFilterTab() const { return m_nFilterTab; }
    // The combat-power change the quick menu tells while the result shows, told again at its end.
    void SetPendingPower(int change) { m_nPendingPower = change; }
    int GetPendingPower() const { return m_nPendingPower; }

private:
    void SetAniPlay(bool on);
    void UpdateStoneItem();
    void SetSubShortcut();
    void ShowEnhanceInfo();
    void ShowEnhanceExpectInfo(CItem* item);
    void SetStoneAndGold(int gold, int needed, int thirdMaterial, bool belowMaximum);
    void SetInventoryFilter();
    void SetStrengthenBtn(bool enable);
    void OnStart();
    void OnStrengthenStart(CItem* item);
    // Sends 572; false when the material does not fit or the inventory holds none of it.
    bool OnStrengthenStartEx(CItem* item);
    void OnEnhanceResult();
    void AfterResult();
    void ClearLabel();
    void ClearToEquipment(); // button 1056
    void ClearMaterial();    // button 1057 and the material slot
    void ShowEmptySlot();
    int HeldCount() const;
    void EnableStart(bool enable);
    void SelectInWindow(CItem* item);

    unsigned m_nSlottedId = 0;
    int m_nLevel = 0;
    int m_nGold = 0;
    int m_nNeeded = 0;
    int m_nHeld = 0;
    int m_nMaterialIndex = 0;
    unsigned m_nMaterialId = 0;
    bool m_bMaterialBound = false;
    std::unique_ptr<CItem> m_pMaterialCopy; // an item of the material index, shown in the material slot
    int m_nSuccessRate = 0;
    unsigned m_nResultCode = 0;
    int m_nFilterTab = 1001;
    bool m_bAniPlay = false;
    int m_nPendingPower = 0;                 // the combat-power change told while the result shows
    CItemControl* m_pItemSlot = nullptr;     // not owned
    CItemControl* m_pMaterialSlot = nullptr; // not owned
};
