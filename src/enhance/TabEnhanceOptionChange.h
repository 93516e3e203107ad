#pragma once
#include <string>

#include "ui/FrameLayer.h"

class CItem;
class CItemControl;
class CListControl;
struct PropOptionChange;

// The option change tab of the enhance window (frame 1137): one piece of equipment with options, one
// of its option slots chosen, the options that slot can become with their ranges, the material held and
// needed, the gold after the event buffs and the item's battle power; change sends 1367, and the
// server's 1368 re-reads the item and opens the option change result popup with the text before and
// after.
//
// The registered item is the live item of the player's packs, looked up again by id at every use (a
// message may free it while the tab waits).
class CTabEnhanceOptionChange : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabEnhanceOptionChange)
public:
    static constexpr int kFrameId = 1137;
    enum : int {
        kItemSlot = 1320,
        kMaterialSlot = 1331,
        kName = 1371,
        kPower = 1382,
        kCount = 1372,
        kGold = 1278,
        kNowList = 1423,
        kChosenList = 1092,
        kChoiceList = 1424,
        kChange = 1043,
        kClear = 1054,
        kEmptyMark = 1409,
        kEmptyMark2 = 1529,
        kRegisteredMark = 1404
    };

    ~CTabEnhanceOptionChange() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void OnShortcutClick(plat::core::Ref* sender, int position, int other) override;

    CItem* GetMainItem() const;
    PropOptionChange* GetOptionChange() const { return m_pOptionChange; }
    int GetSelectSlot() const { return m_nSelectSlot; }
    int GetChangeSlot() const { return m_nChangeSlot; }

    void SetStrengthenShortCut(CItem* item);
    void ItemClear();
    void UpdateStatus();
    void UpdateItemChangeCheck(bool changed);
    // True when one of the item's ten option slots holds an option (attribute and value not 0).
    static bool CheckNowOptionList(CItem* item, bool showAlert);
    void MakeNowOptionList(CItem* item);
    // 1368: the item is registered again and the result popup opened.
    void OnOptionChange();
    void RefreshBaseAni() {}

private:
    void OnBnClickedButton1(); // change
    void OnList_Listctrl1(CEvent* event);
    void ShowMaterial(CItem* item);
    CListControl* List(int id);
    CItemControl* Slot(int id);

    unsigned m_nMainId = 0;                      // the registered item's id, 0 for none
    PropOptionChange* m_pOptionChange = nullptr; // not owned: a row of the attribute table
    int m_nSelectSlot = -1;
    int m_nChangeSlot = -1;
    unsigned m_nChangeId = 0; // the item of the last request
    std::string m_strBeforeOption;
};
