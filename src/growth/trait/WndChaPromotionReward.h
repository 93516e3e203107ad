#pragma once
#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

namespace plat::spine {
class SkeletonAnimation;
}

// The preview of what the last promotion quest gives: up to three reward items with their names in
// their grade colours, and a transform card's transform playing its idle loop (the last card's, when
// there are several). It handles no control of its own and closes with the frame's close button.
class CWndChaPromotionReward : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndChaPromotionReward)
public:
    static constexpr int kFrameId = 1437;
    static constexpr int kFirstSlot = 1320, kFirstName = 1382, kStep = 11, kSpinePlace = 1035;
    static constexpr int kRewards = 3;
    static constexpr int kTransformCardKind = 62;
    static constexpr float kSpineScale = 0.55f;
    int GetFrameId() const override { return kFrameId; }
    ~CWndChaPromotionReward() override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent*) override { return true; }
    void SetPromoReward();
    const plat::core::Vec2& GetSpinePosition() const { return m_vSpinePos; }
    // The transform shown, a child of the window; null when no reward is a transform card with one.
    plat::spine::SkeletonAnimation* GetSpine() const { return m_pSpine; }

private:
    // The transform of that card item, in place of the one shown before; none when it cannot be made.
    void ShowTransform(unsigned itemId);

    plat::core::Vec2 m_vSpinePos{0, 0};
    plat::spine::SkeletonAnimation* m_pSpine = nullptr;
};
