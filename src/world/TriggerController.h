#pragma once
#include "world/Ctrl2D.h"

namespace plat::scene {
class ParticleSystem;
class Sprite;
}

// A control that always carries a trigger and an active flag (portals, the smashable object and the
// battlefield towers derive from it). Its surrounding record is the control's, then bool active.
// While the player meets the trigger of an active controller whose item-effect flag is set, stars rise
// over it.
class CTriggerController : public CCtrl2D {
public:
    static constexpr const char* kStarsImage = "particles/stars.png";

    CTriggerController();
    CTriggerController(const CVector3& position, int index, int frame);
    ~CTriggerController() override;

    void SerializeAround(CAr& ar) override;
    void Serialize(CAr& ar) override { CCtrl2D::Serialize(ar); }
    bool IsActivity() const { return m_bActive; }
    void SetActivity(bool active) { m_bActive = active; }

    // The control's frame, then the guide arrow and the stars.
    bool OnUpdate(float dt) override;
    // The guide arrow follows the trigger's arrow-icon flag, which no record sets: it never shows.
    void RenderArrowIcon(float) {}
    // The stars are made when wanted and taken away when not.
    void RenderItemEffect(float dt);
    // The holder of the stars (a child at (0, 25)) while they show, else null.
    plat::scene::Sprite* GetStarHolder() const { return m_pStarHolder; }
    plat::scene::ParticleSystem* GetStars() const { return m_pStars; }

private:
    void RemoveStars();

    plat::scene::Sprite* m_pStarHolder = nullptr;    // a child of the controller
    plat::scene::ParticleSystem* m_pStars = nullptr; // retained
    bool m_bArrowDone = false;
    bool m_bArrowListener = false;
    float m_fArrowPhase = 0;
    int m_nValue = 0;
    bool m_bActive = true;
};
