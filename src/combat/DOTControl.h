#pragma once
#include <cstdint>

#include "core/Timer.h"
#include "world/Ctrl2D.h"

// A damage-over-time area a skill leaves on the ground (class type 25). The server applies its damage;
// the client shows it, hides it shortly before its life ends and never lets it block the ground.
//
// Surrounding record (loading): the control's record [CCtrl2D::SerializeAround], then
//   u16 lifetime in hundredths of a second, u64 key (kept, not used)
// The position moves by +1 on x and z after the control's record is read.
class CDOTControl : public CCtrl2D {
public:
    static constexpr int kClassType = 25;
    // The hiding starts this long before the end of the life.
    static constexpr double kHideLead = 0.25;
    static constexpr float kHideSeconds = 0.15f;

    CDOTControl();
    CDOTControl(const CVector3& position, int index);

    void SerializeAround(CAr& ar) override;
    bool OnUpdate(float dt) override;
    // An area never writes its ground into the collision map.
    void DrawCollision(bool) override {}

    uint64_t GetKey() const { return m_nKey; }
    const CTimer<double>& GetLifeTimer() const { return m_timer; }
    bool IsHiding() const { return m_bHiding; }

private:
    uint64_t m_nKey = 0;
    CTimer<double> m_timer{0.0, true};
    bool m_bHiding = false;
};
