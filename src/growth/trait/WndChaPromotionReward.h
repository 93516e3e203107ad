#pragma once
#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

// The preview of what the last promotion quest gives: up to three reward items with their names in
// their grade colours. It handles no control of its own and closes with the frame's close button.
class CWndChaPromotionReward : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndChaPromotionReward)
public:
    static constexpr int kFrameId = 1437;
    static constexpr int kFirstSlot = 1320, kFirstName = 1382, kStep = 11, kSpinePlace = 1035;
    static constexpr int kRewards = 3;
    int GetFrameId() const override { return kFrameId; }
    ~CWndChaPromotionReward() override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent*) override { return true; }
    void SetPromoReward();
    const plat::core::Vec2& GetSpinePosition() const { return m_vSpinePos; }

private:
    plat::core::Vec2 m_vSpinePos{0, 0};
};
