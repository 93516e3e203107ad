#pragma once
#include "ui/FrameLayer.h"

class CLabelControl;
class CMover2D;
namespace plat::scene {
class Sprite;
}

// One row of the left pane's target list (frame 1061): the mover's tier icon 1518 (players), name
// 1371, distance 1382 ("%dM"), level 1393 and, at node 1529, its HP gauge with the silver part of its
// full maximum that it has lost. The row keeps the mover's object id and finds the mover again by it
// whenever it draws or acts, so that a mover gone from the zone is never touched.
class CPanelLeftPaneTargetList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelLeftPaneTargetList)
public:
    static constexpr int kFrameId = 1061;
    static constexpr int kTierIcon = 1518, kName = 1371, kDistance = 1382, kLevel = 1393, kGaugePlace = 1529;

    static CPanelLeftPaneTargetList* create();

    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;

    // Binds the row (null: unbinds) and draws it.
    void SetMover(CMover2D* mover);
    // The bound mover while it is in the zone, else null.
    CMover2D* GetMover() const;
    unsigned GetObjectId() const { return m_idMover; }
    void SetHpGauge(int hp, int maxHp);
    void OnUpdate(float dt) override;
    // The row's mover becomes the selected target.
    void OnClickPanel() override;

    std::string GetDistanceText() const;
    plat::scene::Sprite* GetHpGauge() const { return m_pHpGauge; }
    plat::scene::Sprite* GetSilverGauge() const { return m_pSilverGauge; }

protected:
    ~CPanelLeftPaneTargetList() override;

private:
    void SetText(CLabelControl* label, const std::string& text);
    void DrawGauges(const CMover2D& mover, int hp, int maxHp);

    plat::core::Size m_sizeSilverGauge;
    plat::scene::Sprite* m_pSilverGauge = nullptr;
    plat::core::Vec2 m_posSilverGauge;
    plat::scene::Sprite* m_pHpGauge = nullptr;
    plat::core::Size m_sizeHpGauge;
    unsigned m_idMover = 0;
    CLabelControl* m_pName = nullptr;
    CLabelControl* m_pDistance = nullptr;
    CLabelControl* m_pLevel = nullptr;
};
