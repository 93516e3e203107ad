#pragma once
#include "ui/FrameLayer.h"

class CAr;
class CInventoryControl;

// The result of a finished run: zone 1410, the two amounts 1278 and 1293, the rewards in the one-row
// grid 1718, leave 1043 and, for a special dungeon, re-create 1055 (1054 is always hidden). A punitive-
// force clear leaves through its own request.
//
// Bytes the special-dungeon fill reads (the rest of 3139): i32 amount | i32 amount | u8 n | n x {i32 item
// index | i32 count}. A cut list keeps the items read before the cut.
class CWndMainDungeonResultPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainDungeonResultPopup)
public:
    static constexpr int kFrameId = 1823;
    enum {
        kZone = 1410,
        kAmount1 = 1278,
        kAmount2 = 1293,
        kGrid = 1718,
        kLeave = 1043,
        kHidden = 1054,
        kRecreate = 1055
    };
    enum { kKindNone = 0, kKindPunitiveForce = 1, kKindSpecial = 2 };
    // The grid moves by this much a slot short of six: rows of up to six stand centred. Both shifts are
    // from the grid's layout place, so that a result refilling the open popup does not move it again.
    static constexpr float kSlotShift = 45.0f, kPunitiveShift = 227.0f;
    static constexpr const char* kRecreateKey = "CWndMainDungeonResultPopup";

    ~CWndMainDungeonResultPopup() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent* event) override;
    // Out of the dungeon (told to its server) and closed; or, for a zone, the same dungeon made again
    // once the player agrees.
    void OnButton_Leave();
    void OnButton_Recreate();
    void OnShortcutClick(plat::core::Ref* sender, int position, int id) override;

    void InitPunitiveForceResult(int zone, int amount1, int amount2, int itemIndex, int itemCount);
    void InitSpecialResult(int zone, CAr& ar);
    int GetResultKind() const { return m_nResultKind; }
    int GetDungeonZone() const { return m_nDungeonZone; }
    CInventoryControl* GetGrid() const { return m_pGrid; }
    // How far the grid moves for a row of that many rewards.
    static float GridShift(int rewards) { return static_cast<float>(6 - rewards) * kSlotShift; }

private:
    void ShowZoneAndAmounts(int zone, int amount1, int amount2);

    int m_nResultKind = kKindNone;
    int m_nDungeonZone = 0;
    CInventoryControl* m_pGrid = nullptr;
    float m_fGridX = 0; // the grid's layout place
};

// A special dungeon's result without a clear: zone 1410, the two amounts, and leave 1043.
class CWndMainDungeonResultPopup2 : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainDungeonResultPopup2)
public:
    static constexpr int kFrameId = 1492;
    enum { kZone = 1410, kAmount1 = 1278, kAmount2 = 1293, kLeave = 1043 };

    ~CWndMainDungeonResultPopup2() override;
    int GetFrameId() const override { return kFrameId; }
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent* event) override;
    // The amounts are shown; the item list is read past.
    void InitSpecialResult(int zone, CAr& ar);
};
