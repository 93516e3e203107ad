/*
 * Gives a control a trigger and an active flag, and shows stars over it while the trigger wants
 * them. Each update runs the control's own frame, then compares whether stars are wanted with
 * whether a holder exists, so they are built once and taken away once per change. The holder
 * pointer is the sign that stars are showing.
 */
#include "world/TriggerController.h"

#include "core/Ar.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/sprite.h"
#include "ui/FactoryControl.h"
#include "ui/TextureManager.h"
#include "world/Trigger.h"
#include "world/User2D.h"

CTriggerController::CTriggerController() : CCtrl2D(OBJTYPE_TRIGGER_CONTROLLER) {
    m_pTrigger = new CTrigger;
}

CTriggerController::CTriggerController(const CVector3& position, int index, int frame)
    : CCtrl2D(position, 1, index, 0, frame) {
    // The base constructor used here is not given the class type, so it is set afterwards.
    m_nClassType = OBJTYPE_TRIGGER_CONTROLLER;
    if (!m_pTrigger) m_pTrigger = new CTrigger;
}

void CTriggerController::SerializeAround(CAr& ar) {
    CCtrl2D::SerializeAround(ar);
    if (ar.IsLoading())
        m_bActive = ar.GetBool();
    else
        ar.PutBool(m_bActive);
}

CTriggerController::~CTriggerController() {
    // RenderItemEffect retained the particle system; if stars still show at the end, that
    // reference is given back here.
    if (m_pStars) m_pStars->release();
}

bool CTriggerController::OnUpdate(float dt) {
    CCtrl2D::OnUpdate(dt);
    RenderArrowIcon(dt);
    RenderItemEffect(dt);
    return true;
}

void CTriggerController::RenderItemEffect(float) {
    // The flag is asked first: most controllers never show stars, and their frame asks nothing more.
    CUser2D* user = m_pTrigger && m_pTrigger->IsItemEffect() && m_bActive ? CUser2D::GetActiveUser() : nullptr;
    const bool wanted = user && m_pTrigger->DecideCondition(user, nullptr);
    if (!wanted) {
        if (m_pStarHolder) RemoveStars();
        return;
    }
    if (m_pStarHolder) return;
    plat::scene::Sprite* holder = plat::scene::Sprite::create();
    plat::scene::ParticleFlower* stars = plat::scene::ParticleFlower::create();
    // Nothing has been attached or retained yet, and m_pStarHolder is still null, so the next
    // frame simply tries again.
    if (!holder || !stars) return;
    holder->setPosition(0, 25);
    addChild(holder);
    stars->retain();
    holder->addChild(stars, 10);
    if (plat::gfx::Texture2D* image =
            CreateGameTexture2D(MakePathWithDir(PrefixPath::gui, kStarsImage), CFactoryControl::kPixelFormat))
        stars->setTexture(image);
    stars->setPosition(0, 30);
    // Centre 30 and spread 30 start the stars at heights 0 to 60 in the holder, which is 25 to 85
    // above the controller.
    stars->setPosVar(plat::core::Vec2(0, 30));
    stars->setDuration(plat::scene::ParticleSystem::DURATION_INFINITY);
    stars->setTotalParticles(50);
    stars->setLife(0.8f);
    stars->setLifeVar(0);
    stars->setAngle(0);
    stars->setAngleVar(360);
    stars->setGravity(plat::core::Vec2(0, 0));
    stars->setRadialAccel(-120);
    stars->setRadialAccelVar(0);
    stars->setStartSize(10);
    stars->setStartSizeVar(0);
    stars->setEndSize(10);
    stars->setStartColor(plat::core::Color4F(1, 1, 1, 0.8f));
    stars->setEndColor(plat::core::Color4F(1, 1, 1, 0));
    stars->setPositionType(plat::scene::ParticleSystem::PositionType::RELATIVE);
    m_pStarHolder = holder;
    m_pStars = stars;
}

void CTriggerController::RemoveStars() {
    // The caller has checked that a holder exists. Taking it down drops its hold on the stars, and
    // the controller's own reference goes last.
    m_pStarHolder->removeFromParentAndCleanup(true);
    m_pStarHolder = nullptr;
    if (m_pStars) m_pStars->release();
    m_pStars = nullptr;
}
