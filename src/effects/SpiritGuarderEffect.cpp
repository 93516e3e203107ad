/*
 * Animates a small spirit sprite that glides along closed curves beside a mover. A callback
 * scheduled in init drives it: outside siege zones an update picks the loop from the mover's
 * command, switches the animation section, advances the sprite and last checks which form, normal
 * or siege, is due. A change of loop first slides the sprite home, and a callback at the end of
 * that slide starts the new curve. The factory half keeps no state: it computes control points and
 * time windows and runs the repeating spline actions on the node it is given.
 */
#include "effects/SpiritGuarderEffect.h"

#include <cmath>

#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/actions.h"
#include "platform/scene/create.h"
#include "platform/scene/draw_node.h"
#include "platform/scene/particle_system.h"
#include "render/AniSpritePack.h"
#include "ui/FactoryControl.h"
#include "ui/TextureManager.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

using plat::core::Vec2;

namespace {

// The three loops run for this long and MakeMobiusInfo divides the same span into its windows, so
// a change here keeps the figure eight and its sections in step.
constexpr float kLoopSeconds = 3.0f;
constexpr int kSpiritOrder = 100;
constexpr unsigned kDebugSegments = 100;
constexpr int kDebugOrder = 20;

// A relative cardinal spline through the points, forever, with the node's anchor in its middle; with
// debug the curve is drawn where the node starts it, over the node's siblings.
void RunSpline(plat::scene::Node* node, const std::vector<Vec2>& points, float duration,
               plat::scene::FiniteTimeAction* before, bool debug) {
    if (!node) return;
    plat::scene::PointArray* array = plat::scene::PointArray::create(points.size());
    for (const Vec2& point : points) array->addControlPoint(point);
    if (debug && node->getParent())
        if (plat::scene::DrawNode* curve = plat::scene::DrawNode::create()) {
            curve->drawCardinalSpline(array, 0, kDebugSegments, plat::core::Color4F(1, 0, 1, 1));
            curve->setPosition(node->getPosition());
            node->getParent()->addChild(curve, kDebugOrder);
        }
    // The points are offsets from where the node stands when a pass begins. The lists built below
    // end on (0, 0), where they began, so repeating them does not make the node drift.
    plat::scene::ActionInterval* loop = plat::scene::CardinalSplineBy::create(duration, array, 0);
    // `before` sits inside the repeated sequence, so it runs at the start of every pass and not
    // just the first.
    if (before) loop = plat::scene::Sequence::create(before, loop, nullptr);
    node->runAction(plat::scene::RepeatForever::create(loop));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
}

} // namespace

// ---- CSpiritGuarderEffectFactory -----------------------------------------------------------------------

std::vector<Vec2> CSpiritGuarderEffectFactory::MakeUpAndDownPos(int height) {
    return {Vec2(0, 0), Vec2(0, static_cast<float>(height)), Vec2(0, 0)};
}

// Nine points from the left edge over the top, round the right and back below, so the node starts
// on the rim and not at the centre. Size 50 gives (0, 0), (6.25, 12.5), (25, 25), (43.75, 12.5),
// (50, 0), then the same x values in reverse with negative y. The halves are integer divisions:
// size 51 also gives 25, while the far point is at 51.
std::vector<Vec2> CSpiritGuarderEffectFactory::MakeCirclePos(int size) {
    const float x = static_cast<float>(size / 2), y = static_cast<float>(size / 2);
    return {Vec2(0, 0),
            Vec2(x / 4, y / 2),
            Vec2(x, y),
            Vec2(x + x / 2 + x / 4, y / 2),
            Vec2(static_cast<float>(size), 0),
            Vec2(x + x / 2 + x / 4, -y / 2),
            Vec2(x, -y),
            Vec2(x / 4, -y / 2),
            Vec2(0, 0)};
}

// The path crosses itself at half the width, and `l` and `m` push the points next to the crossings
// outwards to round the lobes. Width 100 and height 40 give x 50, y 20, l 5, m 4: down through
// (7.5, -14), (25, -20), (42.5, -14) to (50, 0), then up through (57.5, 14), (75, 20), (92.5, 14)
// to (100, 0). The way back mirrors this in y.
std::vector<Vec2> CSpiritGuarderEffectFactory::MakeMobiusPos(int width, int height) {
    const float x = static_cast<float>(width / 2), y = static_cast<float>(height / 2);
    const float l = static_cast<float>(width / 20), m = static_cast<float>(height / 10);
    const float w = static_cast<float>(width);
    return {Vec2(0, 0),          Vec2(x / 4 - l, -(y / 2) - m),
            Vec2(x / 2, -y),     Vec2(x / 2 + x / 4 + l, -(y / 2) - m),
            Vec2(x, 0),          Vec2(x + x / 4 - l, y / 2 + m),
            Vec2(x + x / 2, y),  Vec2(x + x / 2 + x / 4 + l, y / 2 + m),
            Vec2(w, 0),          Vec2(x + x / 2 + x / 4 + l, -(y / 2) - m),
            Vec2(x + x / 2, -y), Vec2(x + x / 4 - l, -(y / 2) - m),
            Vec2(x, 0),          Vec2(x / 2 + x / 4 + l, y / 2 + m),
            Vec2(x / 2, y),      Vec2(x / 4 - l, y / 2 + m),
            Vec2(0, 0)};
}

std::vector<CSpiritGuarderEffectMobiusInfo> CSpiritGuarderEffectFactory::MakeMobiusInfo() {
    static constexpr int kSections[11] = {1, 0, 1, 2, 3, 4, 5, 6, 4, 3, 2};
    std::vector<CSpiritGuarderEffectMobiusInfo> windows;
    const float step = kLoopSeconds / 11;
    for (int i = 0; i < 11; ++i) windows.push_back({i * step, (i + 1) * step, kSections[i]});
    return windows;
}

void CSpiritGuarderEffectFactory::AddMovingUpAndDown(plat::scene::Node* node, float height, float duration,
                                                     bool debug) {
    RunSpline(node, MakeUpAndDownPos(static_cast<int>(height)), duration, nullptr, debug);
}

void CSpiritGuarderEffectFactory::AddMovingCircle(plat::scene::Node* node, int size, float duration, bool debug) {
    RunSpline(node, MakeCirclePos(size), duration, nullptr, debug);
}

void CSpiritGuarderEffectFactory::AddMovingMobius(plat::scene::Node* node, int width, int height, float duration,
                                                  std::function<void()> onLoop, bool debug) {
    // An empty callback becomes a null action, and RunSpline then repeats the bare curve. The
    // node's action holds the callback, so whatever it captures must live as long as that action.
    RunSpline(node, MakeMobiusPos(width, height), duration,
              onLoop ? plat::scene::CallFunc::create(std::move(onLoop)) : nullptr, debug);
}

plat::scene::ParticleSystemQuad* CSpiritGuarderEffectFactory::MakeParticleTail() {
    plat::scene::ParticleFlower* tail = plat::scene::ParticleFlower::create();
    if (!tail) return nullptr;
    const std::string path = MakePathWithDir(PrefixPath::gui, "particles/dust_tic.png");
    // A missing image is only logged; the emitter is still configured and returned.
    if (plat::gfx::Texture2D* dust = CreateGameTexture2D(path, CFactoryControl::kPixelFormat))
        tail->setTexture(dust);
    else
        CLogText::LogMobile(plat::core::kWarn, "spirit guarder: no image %s: the tail has none", path.c_str());
    tail->setPosition(0, 0);
    tail->setPosVar(Vec2(0, 0));
    // At 20 particles a second, each living 0.5 s, about ten are alive at once.
    tail->setEmissionRate(20);
    tail->setLife(0.5f);
    tail->setLifeVar(0);
    tail->setAngle(0);
    tail->setAngleVar(360);
    tail->setGravity(Vec2(0, 0));
    tail->setStartSize(8);
    tail->setStartSizeVar(0);
    tail->setEndSize(8);
    tail->setStartColor(plat::core::Color4F(1, 1, 1, 0.7f));
    tail->setEndColor(plat::core::Color4F(1, 1, 1, 0));
    // FREE leaves particles where they were emitted while the emitter moves on, which makes the
    // trail; GROUPED ones would travel along with the sprite.
    tail->setPositionType(plat::scene::ParticleSystem::PositionType::FREE);
    tail->setScale(0.7f);
    // The caller has to give this reference back exactly once, as CleanEffect and the destructor
    // do.
    tail->retain();
    return tail;
}

void CSpiritGuarderEffectFactory::AddBackgroundEffectSprite(plat::scene::Node* node, const std::string& path,
                                                            int level) {
    if (!node) return;
    plat::scene::Sprite* image = CFactoryControl::MakeSprite(path, Vec2(0, 0), Vec2(0.5f, 0.5f));
    if (image) {
        image->setScale(0.6f);
        // 180 degrees in 2 s, so a full turn takes 4 s.
        image->runAction(plat::scene::RepeatForever::create(plat::scene::RotateBy::create(2, 180)));
    }
    plat::scene::ParticleSystemQuad* phoenix =
        plat::scene::ParticleSystemQuad::create(MakePathWithDir(PrefixPath::gui, "collection/phoenix.plist"));
    if (phoenix) {
        phoenix->setStartColor(plat::core::Color4F(1, 1, 1, 0.8f));
        phoenix->setEndColor(plat::core::Color4F(1, 1, 1, 0.8f));
        phoenix->setEmissionRate(250);
        phoenix->setPosition(0, 0);
        phoenix->setPositionType(plat::scene::ParticleSystem::PositionType::GROUPED);
        static constexpr float kScales[6] = {0, 0.1f, 0.12f, 0.14f, 0.18f, 0.2f};
        // Index 0 only pads the table, so level 3 reads 0.14. A level outside 1 to 5 gets scale 0:
        // the emitter is attached but shows nothing.
        phoenix->setScale(level >= 1 && level <= 5 ? kScales[level] : 0);
        node->addChild(phoenix, -1);
    }
    // Both children have order -1, behind the node's own image. This one is added second, so it is
    // drawn over the particles.
    if (image) node->addChild(image, -1);
}

void CSpiritGuarderEffectFactory::AddBackgroundEffectAniSprite(plat::scene::Node* node, const std::string& path) {
    if (!node) return;
    if (CAniSpritePack* pack = CFactoryControl::MakeAniSpritePack(path, 0.2f, true, true, true)) node->addChild(pack);
}

// ---- CSpiritGuarderEffect ------------------------------------------------------------------------------

CSpiritGuarderEffect* CSpiritGuarderEffect::create() {
    return plat::scene::createWith<CSpiritGuarderEffect>([](CSpiritGuarderEffect* e) { return e->init(); });
}

bool CSpiritGuarderEffect::init() {
    if (!Layer::init()) return false;
    // The key must match the one unscheduled in the destructor.
    schedule([this](float dt) { OnUpdate(dt); }, "SpiritGuarderUpdate");
    return true;
}

void CSpiritGuarderEffect::onExit() {
    Layer::onExit();
}

CSpiritGuarderEffect::~CSpiritGuarderEffect() {
    if (m_tail) m_tail->release();
    // The background is a child of the sprite, so it is emptied before the layer's own children,
    // the sprite among them, are removed below.
    if (m_background) m_background->removeAllChildrenWithCleanup(true);
    stopAllActions();
    unschedule("SpiritGuarderUpdate");
    removeAllChildrenWithCleanup(true);
}

bool CSpiritGuarderEffect::IsSiegeDue(CMover2D* mover) {
    if (!mover || !mover->IsPlayer()) return false;
    // The cast relies on the IsPlayer test above; a mover that is not a player must not get here.
    auto* user = static_cast<CUser2D*>(mover);
    return user->GetSiegeType() == 1 && user->IsGuildLeader();
}

// True means that a mover was given, not that a sprite exists: when a pack fails to load, m_sprite
// stays null and the updates skip the animation. The mover is held without a reference, so it must
// stay alive while it is set here. The two levels are kept for a later rebuild by
// CheckEquipSiegeAvartar.
bool CSpiritGuarderEffect::SetEffect(CMover2D* mover, int level, int levelArg) {
    m_mover = mover;
    m_level = level;
    m_levelArg = levelArg;
    if (!mover) return false;
    if (IsSiegeDue(mover))
        SetEffectSiegeAvartar(mover, level, levelArg);
    else
        SetEffectNormal(mover, level, levelArg);
    return true;
}

void CSpiritGuarderEffect::SetEffectNormal(CMover2D*, int level, int levelArg) {
    m_sprite =
        CFactoryControl::MakeAniSpritePack(MakePathWithDir(PrefixPath::gui, kSpiritPack), 0.2f, false, false, true);
    if (!m_sprite) {
        CLogText::LogMobile(plat::core::kWarn, "spirit guarder: the pack %s cannot be loaded", kSpiritPack);
        return;
    }
    addChild(m_sprite, kSpiritOrder);
    // Back from the siege form the normal spirit's place and loop come back too.
    m_homePos = Vec2(-50, 40);
    m_mobiusSize = Vec2(100, 40);
    m_sprite->Play();
    m_sprite->setPosition(m_homePos);
    m_tail = CSpiritGuarderEffectFactory::MakeParticleTail();
    if (m_tail) m_sprite->addChild(m_tail);
    m_mobiusInfo = CSpiritGuarderEffectFactory::MakeMobiusInfo();
    m_background = plat::scene::Node::create();
    m_background->setPosition(10, 10);
    m_background->setAnchorPoint(Vec2(0.5f, 0.5f));
    m_sprite->addChild(m_background, -1);
    if (level != kNoBackground) UpdateBackgroundEffect(level, levelArg);
}

// Does not touch m_tail or m_background, so after a normal form they are null only because
// CleanEffect ran first.
void CSpiritGuarderEffect::SetEffectSiegeAvartar(CMover2D*, int, int) {
    m_sprite =
        CFactoryControl::MakeAniSpritePack(MakePathWithDir(PrefixPath::sprite, kSiegePack), 0.2f, false, false, true);
    if (!m_sprite) {
        CLogText::LogMobile(plat::core::kWarn, "spirit guarder: the pack %s cannot be loaded", kSiegePack);
        return;
    }
    addChild(m_sprite, kSpiritOrder);
    m_homePos = Vec2(-70, 50);
    m_sprite->Play();
    m_sprite->setPosition(m_homePos);
    m_mobiusSize = Vec2(140, 50);
    m_mobiusInfo = CSpiritGuarderEffectFactory::MakeMobiusInfo();
}

// The sprite holds its own reference to the tail, which goes with its children. The pointers are
// nulled so that neither a second call nor the destructor releases the tail again.
void CSpiritGuarderEffect::CleanEffect() {
    if (m_tail) m_tail->release();
    if (m_sprite) {
        m_sprite->removeAllChildrenWithCleanup(true);
        removeChild(m_sprite, true);
    }
    m_sprite = nullptr;
    m_tail = nullptr;
    m_background = nullptr;
    // With the mode reset, the next SetMoving sees a change; otherwise its early return would
    // leave a new sprite without a loop.
    m_moving = MOVING_UP_AND_DOWN;
}

void CSpiritGuarderEffect::SetMoving(int mode) {
    // OnUpdate calls this on every visible frame with a mover, so an unchanged mode must return
    // here or the slide home would keep restarting.
    if (mode == m_moving || !m_sprite) return;
    m_sprite->stopAllActions();
    // The slide takes 1 s per 100 units, measured on x alone: from x 50 to a home at -50 it lasts
    // 1 s. It is needed because the curves are relative, and one started elsewhere would be
    // displaced as a whole.
    const float seconds = std::fabs(m_sprite->getPositionX() - m_homePos.x) / 100.0f;
    m_sprite->runAction(plat::scene::Sequence::create(plat::scene::MoveTo::create(seconds, m_homePos),
                                                      plat::scene::CallFunc::create([this] { SetMovingAni(); }),
                                                      nullptr));
    // Set before the slide ends: SetMovingAni reads it when the callback fires and picks the curve
    // from it.
    m_moving = mode;
}

void CSpiritGuarderEffect::SetMovingAni() {
    if (!m_sprite) return;
    m_sprite->stopAllActions();
    switch (m_moving) {
    case MOVING_UP_AND_DOWN: CSpiritGuarderEffectFactory::AddMovingUpAndDown(m_sprite, 100, kLoopSeconds, false); break;
    case MOVING_MOBIUS:
        CSpiritGuarderEffectFactory::AddMovingMobius(
            m_sprite, static_cast<int>(m_mobiusSize.x), static_cast<int>(m_mobiusSize.y), kLoopSeconds,
            [this] { OnResetMobius(); }, false);
        break;
    case MOVING_CIRCLE: CSpiritGuarderEffectFactory::AddMovingCircle(m_sprite, 50, kLoopSeconds, false); break;
    default: break;
    }
}

// m_sprite must not be null; both branches of OnUpdate test it first. Recording the section lets
// them switch only on a change, so that a running section is not sent back to its start every
// frame.
void CSpiritGuarderEffect::SwitchSection(int section, float dt) {
    m_section = section;
    // The frame argument is the elapsed time as a whole frame count: a switch starts on its first frame.
    m_sprite->SetSectionWithFrame(section, static_cast<int>(dt));
}

void CSpiritGuarderEffect::OnUpdate(float dt) {
    CWorld* world = CWorld::GetInstance();
    CZone2D* zone = world ? world->GetActZone() : nullptr;
    // The early return also holds back the section clock and the form check while the spirit is
    // hidden.
    if (zone && zone->IsSiege()) {
        setVisible(false);
        return;
    }
    setVisible(true);
    if (m_mover) SetMoving(m_mover->GetCommand()->IsStop() ? MOVING_MOBIUS : MOVING_CIRCLE);
    bool ran = false;
    if (m_moving == MOVING_MOBIUS) {
        if (m_sprite) {
            // Set by the callback at the start of each figure-eight pass. Restarting the clock
            // here keeps the windows aligned with the curve, even when frame times do not add up
            // to exactly 3 s. Section 1 is that of the first window.
            if (m_resetMobius) {
                SwitchSection(1, dt);
                m_resetMobius = false;
                m_mobiusTime = 0;
            } else {
                m_mobiusTime += dt;
                // A start is inclusive and an end exclusive, so a time on a border belongs to one
                // window. Past the last end nothing matches and the section stays until the reset.
                for (const CSpiritGuarderEffectMobiusInfo& window : m_mobiusInfo)
                    if (window.start <= m_mobiusTime && window.end > m_mobiusTime && window.section != m_section)
                        SwitchSection(window.section, dt);
            }
            ran = true;
        }
    } else if (m_mover && m_sprite) {
        const int direction = m_mover->GetDirection();
        if (direction != m_section) {
            SwitchSection(direction, dt);
            m_sprite->Play();
        }
        ran = true;
    }
    // `ran` is set only in branches that found m_sprite, so it needs no further null test.
    if (ran) {
        m_sprite->OnUpdate(dt);
        m_sprite->Play();
    }
    // Comes last because it may remove m_sprite, which the lines above use.
    CheckEquipSiegeAvartar();
}

void CSpiritGuarderEffect::CheckEquipSiegeAvartar() {
    if (!m_mover || !m_mover->IsPlayer()) return;
    const bool due = IsSiegeDue(m_mover);
    if (due && !m_isSiegeAvatar) {
        m_isSiegeAvatar = true;
        // The flag limits the swap to once per change. Cleaning comes first because the Set
        // methods overwrite m_sprite without removing the old one.
        CleanEffect();
        SetEffectSiegeAvartar(m_mover, m_level, m_levelArg);
    } else if (!due && m_isSiegeAvatar) {
        m_isSiegeAvatar = false;
        CleanEffect();
        SetEffectNormal(m_mover, m_level, m_levelArg);
    }
}
