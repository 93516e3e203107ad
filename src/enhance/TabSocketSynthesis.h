#pragma once
#include <string>

#include "ui/FrameLayer.h"

class CItem;
class FRKParticleNode3D;
namespace plat::scene {
class LayerColor;
}

// The gem synthesis sub-tab of the socket tab (frame 1730): three gems of one grade in three slots, from
// the gem list or the window's grid, the cost after the event buffs, and 364 out; the server's 364
// brings the new gem, shown after a white flash in the synthesis result window.
//
// The slots keep the gems' ids and look them up in the player's packs at each use.
class CTabSocketSynthesis : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabSocketSynthesis)
public:
    static constexpr int kFrameId = 1730;
    static constexpr int kSlots = 3;
    static constexpr int kSlotControls[kSlots] = {1320, 1331, 1342};
    static constexpr int kClearButtons[kSlots] = {1054, 1055, 1056};
    static constexpr int kSlotEffects[kSlots] = {1297, 1263, 1041};
    static constexpr int kResultEffects[4] = {1071, 1072, 1073, 1081};
    enum : int { kSynthesize = 1043, kGold = 1278, kBaseEffect = 1296 };

    ~CTabSocketSynthesis() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void OnShortcutClick(plat::core::Ref* sender, int position, int other) override;

    bool SetItem(CItem* gem);
    void SetItem(int slot, CItem* gem);
    void ItemClear(int slot);
    int GetRegItemSize() const;
    int GetEmptySlot() const;
    int GetBaseGrade() const;
    CItem* GetBaseItem() const;
    int GetRegItemSum(CItem* gem) const;
    bool IsAbleRegItem(CItem* gem);
    int GetNeedGold() const;
    void CheckGold();
    CItem* GetRegItem(int slot) const;
    // 364: the new gem's index.
    void OnSocketSynthesis(bool success, int gemIndex);
    void OnEndAnimation();
    void RefreshInfo();
    void RefreshBaseAni();

private:
    void OnSynthesize();
    void UpdateGemList(CItem* gem);
    bool Filled(int slot) const;

    unsigned m_anGemId[kSlots] = {};
    plat::scene::LayerColor* m_pFlash = nullptr; // a child of the tab
};

// The gem a synthesis made (frame 1734): shown once the synthesis tab's flash ends.
class CWndSocketSynthesisResult : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndSocketSynthesisResult)
public:
    static constexpr int kFrameId = 1734;
    enum : int { kItem = 1320, kName = 1371, kOption = 1382, kClose = 1043, kEffect1 = 1296, kEffect2 = 1263 };

    ~CWndSocketSynthesisResult() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void Make(CItem* gem, bool success);
    void UpdateResultAni();
};
