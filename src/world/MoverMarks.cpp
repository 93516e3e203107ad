// Marks around a mover's body: a pet's heal-wind effect, the dead-stay aura's removal, and the placement
// at a formation point (up to 32 units off it on each ground axis, slid out of any wall).
#include "app/ClientOption.h"
#include "core/Random.h"
#include "edition/PrefixPath.h"
#include "render/AniSpritePack.h"
#include "ui/FactoryControl.h"
#include "resource/ResourcePath.h"
#include "world/Collision.h"
#include "world/Mover2D.h"
#include "world/Zone2D.h"

namespace {

constexpr int kHealWindZ = 81;
constexpr int kDeadStayTag = 19;
constexpr int kFormationStep = 32;

} // namespace

void CMover2D::AddPetSkillUseEffect(int style) {
    CClientOption* options = CClientOption::GetInstance();
    if (options && options->IsPlayerEffectHide(nullptr, this)) return;
    CAniSpritePack* effect = CFactoryControl::MakeAniSpritePack(
        MakePathWithDir(PrefixPath::sprite, "s_sk_heal_wind.bin", true), 0.0f, false, true, true);
    if (!effect) return;
    if (style == 2) effect->setColor(plat::core::Color3B(255, 0, 0));
    if (style == 8) effect->setColor(plat::core::Color3B(0, 0, 255));
    addChild(effect, kHealWindZ);
}

void CMover2D::RemoveDeadEff() {
    if (!m_pPartsMap || !m_pPartsMap->m_pAuraNode) return;
    if (m_pPartsMap->m_pAuraNode->getChildByTag(kDeadStayTag)) m_pPartsMap->m_pAuraNode->removeChildByTag(kDeadStayTag, true);
}

void CMover2D::SetFormationPoint(const CVector3& point) {
    CVector3 target = point;
    target.x += static_cast<float>((CRandom::Random(3) - 1) * kFormationStep);
    target.z += static_cast<float>((CRandom::Random(3) - 1) * kFormationStep);
    CCollision* collision = m_pZone ? m_pZone->GetCollision() : nullptr;
    if (collision) {
        const CRectI area = GetAdjustArea() + target;
        if (collision->IsCollisionWithRect(area, 1, true, true)) {
            const CPoint3 free = collision->SlideCollision(CPoint3(target), GetAdjustArea(), 1, 128, nullptr);
            SetPosition(CVector3(static_cast<float>(free.x), target.y, static_cast<float>(free.z)));
            return;
        }
    }
    SetPosition(target);
    m_command.DoStop(true);
}
