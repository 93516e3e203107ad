#include "combat/DOTControl.h"

#include <new>

#include "core/Ar.h"
#include "platform/scene/actions.h"
#include "render/ShaderSprite.h"
#include "world/Factory.h"

namespace act = plat::scene;

CDOTControl::CDOTControl() : CCtrl2D(kClassType) {
    m_nClassType = kClassType;
}

CDOTControl::CDOTControl(const CVector3& position, int index) : CCtrl2D(position, 1, index, 0, 0) {
    m_nClassType = kClassType;
}

void CDOTControl::SerializeAround(CAr& ar) {
    CCtrl2D::SerializeAround(ar);
    const CVector3& at = GetPosition();
    SetPosition(CVector3(at.x + 1, at.y, at.z + 1));
    if (!ar.IsLoading()) return;
    const unsigned hundredths = ar.GetWord();
    m_timer.Set(hundredths / 100.0, false);
    m_nKey = ar.GetUInt64();
}

bool CDOTControl::OnUpdate(float dt) {
    setVisible(true);
    if (!m_bHiding && m_timer.GetRemainingTime() <= kHideLead) {
        // Once: the timer moves far out so that the step does not run again.
        m_timer.Set(10.0, false);
        m_bHiding = true;
        // The picture fades and shrinks; an area whose picture is not made yet fades as a whole.
        plat::scene::Node* sprite = GetNodeSprite();
        (sprite ? sprite : this)
            ->runAction(act::Spawn::create(act::FadeOut::create(kHideSeconds), act::ScaleTo::create(kHideSeconds, 0.0f),
                                           nullptr));
    }
    return CCtrl2D::OnUpdate(dt);
}

// The world's factory makes the damage-over-time control by its class type.
// ---- Installed by the floor list.
void InstallDOTControl() {
    CFactory::RegisterObjClass(CDOTControl::kClassType, []() -> CObj2D* { return new (std::nothrow) CDOTControl; });
}
