#pragma once
#include "effects/HitEffect.h"

// The damage numbers drawn in front of the enhance window instead of in the zone: the machinery of
// CHitEffect with the nodes placed under the window's effect node (its child at local order 30), moved
// only while that window or the character inventory is open. Erasing frees the element and its node as
// the zone's numbers do. Nothing in this system requests front numbers (the ability and experience
// numbers are not shown), so its pool stays empty in practice.
class CFrontEffect : public CHitEffect {
public:
    static constexpr int kEffectNodeZOrder = 30;

    static CFrontEffect* GetInstance();
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }

    CFrontEffect() = default;
    ~CFrontEffect() override = default;

    bool AddLayer(plat::scene::Node* node) override;
    void UpdateElem(int x, int y, HitElem* elem) override;
    void SetNodeSprite(int index, plat::scene::Sprite** sprite) override;
    bool KeepsSpareNodes() const override { return false; }
    bool OverridesElemUpdate() const override { return true; }

    static CFrontEffect* m_pInstance;
};
