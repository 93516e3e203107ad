/*
 * Sends a fire trail across the HUD for each gained soul or gold drop. CSoulManager::AddSoul
 * creates a soul, takes it as a child and starts it; the soul moves its holder node, which carries
 * the trail, along a curve from GetBezierFromDirection, waits at the end on a scheduled timer,
 * then has its manager remove it. Gold shares the trail helpers but runs straight and ends on
 * arrival. A fly-in keeps its own reference to the trail beside the holder's, and finds its
 * manager through the static instance; with no instance it stays attached to its parent.
 */
#include "hud/ComingSoul.h"

#include <cmath>
#include <cstdlib>

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "platform/core/ref.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/sprite.h"
#include "shell/Resolution.h"
#include "ui/FactoryControl.h"
#include "ui/TextureManager.h"
#include "world/User2D.h"

CComingGoldMgr* CComingGoldMgr::m_pInstance = nullptr;
CSoulManager* CSoulManager::m_pInstance = nullptr;

namespace {

using plat::core::Vec2;
constexpr int kRgba4444 = 8;
// The soul's timer is started and stopped by this one key, so both calls must use it.
constexpr const char* kUpdateKey = "CComingSoul::OnUpdateCircleMove";

// The meteor preset with the fire image: each particle keeps its start size and stays where it was
// emitted while the holder moves.
plat::scene::ParticleSystem* FireTrail(float duration, float life) {
    // The returned trail carries one reference that belongs to the caller, given back by
    // DropTrail, CComingSoul::Destroy or a fly-in's destructor.
    plat::scene::ParticleMeteor* trail = plat::scene::ParticleMeteor::create();
    if (!trail) return nullptr;
    trail->retain();
    if (plat::gfx::Texture2D* fire =
            CreateGameTexture2D(MakePathWithDir(PrefixPath::gui, "particles/fire.png"), kRgba4444))
        trail->setTexture(fire);
    trail->setPosition(0, 0);
    trail->setPosVar(Vec2(0, 0));
    trail->setDuration(duration);
    trail->setLife(life);
    // With no variance in life, the last spark dies duration + life seconds after the start: 1.5 +
    // 1.5 = 3.0 s for a soul's trail.
    trail->setLifeVar(0);
    trail->setAngle(0);
    trail->setAngleVar(360);
    trail->setGravity(Vec2(0, 0));
    trail->setStartSize(20);
    trail->setStartSizeVar(10);
    trail->setEndSize(-1);
    trail->setPositionType(plat::scene::ParticleSystem::PositionType::FREE);
    return trail;
}

// Takes the pointer by reference and nulls it, so a later drop or the destructor does not release
// the trail twice.
void DropTrail(plat::scene::ParticleSystem*& trail) {
    if (!trail) return;
    trail->removeFromParentAndCleanup(true);
    trail->release();
    trail = nullptr;
}

// A fresh trail of that duration and particle life on the holder, in place of the one before.
void PutTrail(plat::scene::ParticleSystem*& trail, plat::scene::Node* holder, float duration, float life) {
    DropTrail(trail);
    trail = FireTrail(duration, life);
    if (trail) holder->addChild(trail);
}

// The facing a fly-in curves by: the player's, or 0 without a player.
int PlayerDirection() {
    CUser2D* player = CUser2D::GetActiveUser();
    return player ? player->GetDirection() : 0;
}

} // namespace

// Makes its four draws on each call, whatever the direction, and a direction outside 0 to 3 leaves
// the control points unpushed. The jitter is a divisor and must not be 0. The flag is cleared here
// but never set, so the caller has to start it at 1.
plat::scene::BezierConfig GetBezierFromDirection(int direction, const Vec2& start, const Vec2& target, int jitter,
                                                 int baseX, int baseY, unsigned char& flag) {
    float rx = static_cast<float>(lrand48() % jitter);
    float ry = static_cast<float>(lrand48() % jitter);
    float s = 1;
    if (lrand48() % 2 == 1) s = -1, flag = 0;
    const long k = lrand48() % 3;
    // The sign goes into one axis only. With both bases 0, ry = 4 and s = -1, dy is 4 when k is 1
    // and -4 otherwise, so dy * s below comes to -4 or 4.
    if (k == 1)
        rx *= s;
    else
        ry *= s;
    const float dx = static_cast<float>(baseX) + rx, dy = static_cast<float>(baseY) + ry;
    // For a start of (100, 300) and a target of (700, 65), mid is (400, 417.5), c1 is (250,
    // 358.75) and c2 is (550, 241.25), before the push.
    const Vec2 mid(start.x + std::fabs(start.x - target.x) / 2, start.y + std::fabs(start.y - target.y) / 2);
    Vec2 c1(start.x + std::fabs(start.x - mid.x) / 2, start.y + std::fabs(start.y - mid.y) / 2);
    Vec2 c2(target.x - std::fabs(target.x - mid.x) / 2, target.y + std::fabs(target.y - mid.y) / 2);
    // Facings 0 and 2 push the two points in opposite x directions; 1 and 3 shift both the same
    // way.
    switch (direction) {
    case 0: c1 = Vec2(c1.x + dx, c1.y + dy * s), c2 = Vec2(c2.x - dx, c2.y + dy * s); break;
    case 1: c1 = Vec2(c1.x + dy * s, c1.y - dy), c2 = Vec2(c2.x + dy * s, c2.y - dy); break;
    case 2: c1 = Vec2(c1.x - dx, c1.y - dy * s), c2 = Vec2(c2.x + dx, c2.y); break;
    case 3: c1 = Vec2(c1.x + dy * s, c1.y + dy), c2 = Vec2(c2.x + dy * s, c2.y + dy); break;
    default: break;
    }
    plat::scene::BezierConfig curve;
    curve.endPosition = target;
    curve.controlPoint_1 = c1;
    curve.controlPoint_2 = c2;
    return curve;
}

// ---- the managers --------------------------------------------------------------------------------

CComingGoldMgr* CComingGoldMgr::create() {
    m_pInstance = plat::core::createAutoreleased<CComingGoldMgr>();
    return m_pInstance;
}

CComingGoldMgr::~CComingGoldMgr() {
    removeAllChildren();
    // A later create may have pointed m_pInstance at another manager, which must stay reachable
    // when this one dies.
    if (m_pInstance == this) m_pInstance = nullptr;
}

// Removal can drop the last reference to the fly-in, so a fly-in that calls this from its own
// method retains itself first.
void CComingGoldMgr::AniComplete(CComingGold* gold) {
    if (gold) removeChild(gold, true);
}

CSoulManager* CSoulManager::create() {
    m_pInstance = plat::core::createAutoreleased<CSoulManager>();
    return m_pInstance;
}

CSoulManager::~CSoulManager() {
    removeAllChildren();
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CSoulManager::AddSoul(const Vec2& point) {
    CUser2D* player = CUser2D::GetActiveUser();
    // A player of level 9 gets no soul, one of level 10 does.
    if (!player || player->GetLevel() < kMinLevel) return;
    CComingSoul* soul = CComingSoul::create();
    if (!soul) return;
    // The soul is autoreleased, so the manager has to hold it as a child for it to outlive this
    // frame.
    addChild(soul);
    soul->SetAni(point);
}

void CSoulManager::AniComplete(CComingSoul* soul) {
    if (soul) removeChild(soul, true);
}

// ---- a soul --------------------------------------------------------------------------------------

CComingSoul* CComingSoul::create() {
    return plat::core::createAutoreleased<CComingSoul>();
}

bool CComingSoul::init() {
    if (!CBaseControl::init()) return false;
    m_pHolder = plat::scene::Sprite::create();
    m_pHolder->setPosition(0, 0);
    addChild(m_pHolder);
    // Fixed once at creation: with a bottom right corner of (1280, 0) the target is (1020, 65).
    m_vTarget = g_hudResolution.GetRightBottom() + Vec2(-260, 65);
    return true;
}

CComingSoul::~CComingSoul() {
    // Still set when the soul is removed before Destroy has run; null afterwards.
    if (m_pParticle) m_pParticle->release();
}

// Facing and start point are stored first because AnimationBegin reads them. It ignores its
// argument; the wait is set in OnUpdateCircleMove.
void CComingSoul::SetAni(const Vec2& point) {
    m_nDirection = PlayerDirection();
    m_vStart = point;
    AnimationBegin(2.0f);
}

// Emission lasts longer than the 0.8 s curve, so the fire keeps burning at the target for about
// 0.7 s of the wait.
void CComingSoul::SetParticle() {
    PutTrail(m_pParticle, m_pHolder, 1.5f, 1.5f);
}

void CComingSoul::AnimationBegin(float) {
    SetParticle();
    m_pHolder->setPosition(m_vStart);
    // A jitter of 5 with zero bases pushes each control point by at most 4 units per axis, so
    // souls from one spot take slightly different paths.
    const plat::scene::BezierConfig curve =
        GetBezierFromDirection(m_nDirection, m_vStart, m_vTarget, 5, 0, 0, m_byFlag);
    m_pHolder->runAction(plat::scene::EaseIn::create(
        plat::scene::Sequence::create(
            plat::scene::BezierTo::create(0.8f, curve),
            plat::scene::CallFuncN::create([this](plat::scene::Node* node) { StepFirst(node); }), nullptr),
        0.8f));
}

void CComingSoul::StepFirst(plat::scene::Node*) {
    m_pHolder->stopAllActions();
    schedule([this](float dt) { OnUpdateCircleMove(dt); }, kUpdateKey);
}

void CComingSoul::OnUpdateCircleMove(float dt) {
    m_fTimer += dt;
    // The timer counts from landing, so a soul ends about 2.8 s after its start, on the first
    // frame past the 2 s.
    if (m_fTimer <= 2.0f) return;
    unschedule(kUpdateKey);
    // The manager lets go of the soul; it lives to the end of the frame, past this call.
    retain();
    AnimationEnd(this);
    autorelease();
}

void CComingSoul::Destroy() {
    // The holder lets go of the trail first, then the soul's own reference goes; the null keeps
    // the destructor from releasing it again.
    if (m_pParticle) {
        m_pHolder->removeAllChildren();
        m_pParticle->release();
        m_pParticle = nullptr;
    }
    if (CSoulManager* manager = CSoulManager::GetInstance()) manager->AniComplete(this);
}

// ---- gold ----------------------------------------------------------------------------------------

CComingGold* CComingGold::create() {
    return plat::core::createAutoreleased<CComingGold>();
}

CComingGold::~CComingGold() {
    if (m_pParticle) m_pParticle->release();
}

void CComingGold::SetAni(const Vec2& point) {
    m_pCoin =
        CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, "icon_coin_drop.png"), point, Vec2(0.5f, 0.5f));
    // An empty sprite replaces a missing picture, so the later steps can use m_pCoin unchecked.
    if (!m_pCoin) m_pCoin = plat::scene::Sprite::create();
    m_pCoin->setPosition(point);
    m_pCoin->setVisible(false);
    addChild(m_pCoin);
    m_pHolder = plat::scene::Sprite::create();
    m_pHolder->setPosition(0, 0);
    addChild(m_pHolder);
    // With a top left corner of (0, 720) the target is (35, 680).
    m_vTarget = g_hudResolution.GetLeftTop() + Vec2(35, -40);
    m_nDirection = PlayerDirection();
    m_vStart = point;
    AnimationBegin(2.0f);
}

void CComingGold::SetParticle() {
    // Both times outlast the 0.4 s flight, so the trail is still burning when Destroy takes it
    // away.
    PutTrail(m_pParticle, m_pHolder, 1.8f, 1.7f);
}

void CComingGold::AnimationBegin(float) {
    SetParticle();
    m_pHolder->setPosition(m_vStart);
    // The same straight move for the trail and the coin; the first to arrive ends the fly-in.
    for (plat::scene::Node* node : {m_pHolder, static_cast<plat::scene::Node*>(m_pCoin)})
        node->runAction(plat::scene::EaseIn::create(
            plat::scene::Sequence::create(
                plat::scene::EaseSineIn::create(plat::scene::MoveTo::create(0.4f, m_vTarget)),
                plat::scene::CallFuncN::create([this](plat::scene::Node* arrived) { StepFirst(arrived); }), nullptr),
            0.8f));
}

void CComingGold::StepFirst(plat::scene::Node*) {
    // Both nodes carry a callback to this method; stopping both keeps the later arrival from
    // ending the fly-in a second time.
    m_pHolder->stopAllActions();
    m_pCoin->stopAllActions();
    retain(); // past the action that called it
    Destroy();
    autorelease();
}

void CComingGold::Destroy() {
    DropTrail(m_pParticle);
    if (CComingGoldMgr* manager = CComingGoldMgr::GetInstance()) manager->AniComplete(this);
}
