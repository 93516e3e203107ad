#pragma once
#include <array>
#include <memory>
#include <vector>

#include "ui/FrameLayer.h"

class CCheckControl;
class CInventoryControl;
class CItem;
class CItemControl;
struct PropQuickSetting;

// The quick-slot settings: a bag grid of the usable items the player carries whose kind the quick-setting
// table lists (stacks of one item merged), above ten slots. Touching a grid item and then a slot puts
// the item there (one item in one slot at most); a slot's remove button empties it; a slot whose kind
// allows it has an automatic-use box. Every change goes at once to the player's quick slots and to the
// user defaults (flushed after each write); closing the window rebuilds an open potion pane.
class CWndRightPotionSetting : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndRightPotionSetting)
public:
    static constexpr int kFrameId = 1349;
    static constexpr int kSlots = 10;
    static constexpr int kGrid = 1718;
    // Control ids of the slots' item controls, check boxes and remove buttons, by slot.
    static constexpr std::array<int, kSlots> kSlotIds = {1320, 1331, 1342, 1350, 1351, 1352, 1353, 1354, 1355, 1321};
    static constexpr std::array<int, kSlots> kCheckIds = {1144, 1145, 1146, 1147, 1148, 1726, 1733, 1734, 1735, 1736};
    static constexpr std::array<int, kSlots> kRemoveIds = {1043, 1054, 1055, 1056, 1057, 1058, 1059, 1060, 1061, 1044};
    // The item kinds whose automatic use waits for the first transform or pet summon.
    static constexpr int kTransformKind = 979, kPetKind = 844;
    // Whether the player transformed (kind 979) or summoned a pet (kind 844) once: the feature that
    // knows sets it; without it automatic use of those kinds stays refused.
    using CompanionSavedHook = bool (*)(int kind2);
    static void SetCompanionSavedHook(CompanionSavedHook hook);

    ~CWndRightPotionSetting() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent* event) override;
    void OnShortcutClick(plat::core::Ref* sender, int position, int bag) override;
    void OnTouchClose(plat::core::Ref* sender) override;

    void Make();
    void MakeQuickSlot();
    void UpdateQuickSlot(int slot, int index);
    void RegQuickSlot(int slot);
    void RemoveQuickSlot(int slot);

    void SaveQuickAuto(int slot, bool flag);
    bool GetQuickAuto(int slot) const;
    void SaveQuickIndex(int slot, int index, int kind2);
    int GetQuickIndex(int slot) const;

    CInventoryControl* GetGrid() const { return m_pGrid; }
    CItemControl* GetSlot(int slot) const { return m_slots[static_cast<size_t>(slot)]; }
    CCheckControl* GetCheck(int slot) const { return m_checks[static_cast<size_t>(slot)]; }
    plat::scene::Node* GetRemove(int slot) const { return m_removes[static_cast<size_t>(slot)]; }

private:
    static const PropQuickSetting* SettingOf(int itemIndex);
    // Shows a copy of the item in the slot with its remove button, and the box when its kind allows.
    void ShowInSlot(int slot, CItem* item);
    void ClearSelectionMarks();

    CInventoryControl* m_pGrid = nullptr;
    std::array<CItemControl*, kSlots> m_slots{};
    std::array<CCheckControl*, kSlots> m_checks{};
    std::array<plat::scene::Node*, kSlots> m_removes{};
    std::vector<std::unique_ptr<CItem>> m_vecCandidates; // the grid's items
};
