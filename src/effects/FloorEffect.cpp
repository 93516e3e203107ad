/*
 * Draws a turning ring on the floor under a mover, or a pair of animated sections for a
 * higher-tier pet. The set-up calls that take a mover build the images, hang this node on the
 * zone's background node and schedule one per-frame update, which copies the mover's position. The
 * mover pointer is borrowed, so Destroy has to run before the mover is freed; it also gives back
 * the reference that create took.
 */
#include "effects/FloorEffect.h"

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "features/PropPet.h"
#include "platform/core/ref.h"
#include "platform/scene/actions.h"
#include "platform/scene/blend.h"
#include "platform/scene/sprite.h"
#include "render/AniSpritePack.h"
#include "shell/Resolution.h"
#include "ui/FactoryControl.h"
#include "world/Mover2D.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

namespace {

using plat::core::Vec2;
using plat::scene::FadeTo;
using plat::scene::RepeatForever;
using plat::scene::RotateBy;
using plat::scene::Sequence;
using plat::scene::Spawn;

// +90 degrees in 2.5 s while fading to 80 in 1.2 s and back to 220 in 1.3 s, forever.
void TurnAndPulse(plat::scene::Node* sprite) {
    // Both branches last 2.5 s (the fades take 1.2 + 1.3), so turn and pulse end together and the
    // loop repeats without a pause.
    sprite->runAction(RepeatForever::create(
        Spawn::create(RotateBy::create(2.5f, 90),
                      Sequence::create(FadeTo::create(1.2f, 80), FadeTo::create(1.3f, 220), nullptr), nullptr)));
}

} // namespace

CFloorEffect* CFloorEffect::create() {
    CFloorEffect* effect = plat::core::createAutoreleased<CFloorEffect>();
    if (effect) effect->retain();
    return effect;
}

// m_petFront is still set here only if Destroy has not run, so its reference is given back once.
CFloorEffect::~CFloorEffect() {
    unschedule(kUpdateKey);
    unschedule(kPetUpdateKey);
    if (m_petFront) m_petFront->release();
}

// Indices without a case, such as 0, 7 and 8, come out black, which adds nothing to the picture
// under additive blending.
plat::core::Color3B CFloorEffect::GetColorFromIndex(int index) {
    switch (index) {
    case 1: return {255, 0, 0};
    case 2: return {255, 100, 0};
    case 3: return {255, 255, 0};
    case 4: return {0, 255, 0};
    case 5: return {0, 255, 255};
    case 6: return {0, 0, 255};
    case 9: return {255, 255, 255};
    case 10: return {100, 100, 100};
    case 11: return {0, 0, 0};
    case 12: return {0, 180, 255};
    case 13: return {255, 100, 0};
    default: return {0, 0, 0};
    }
}

// The flattening sits on the holder, not on the images: they turn inside it, so the ellipse keeps
// its shape. With the scale on a turning image, the ellipse itself would rotate.
plat::scene::Node* CFloorEffect::MakeHolder() {
    plat::scene::Node* holder = plat::scene::Node::create();
    if (!holder) return nullptr;
    holder->setAnchorPoint(Vec2(0, 0));
    holder->setPosition(Vec2(-32, -12));
    holder->setScaleY(0.5f);
    addChild(holder);
    return holder;
}

// Without a zone layer the node gets no parent here and lives on the reference from create.
void CFloorEffect::PlaceOnFloor(bool pet) {
    CZoneLayer2D* layer = CZoneLayer2D::GetInstance();
    if (plat::scene::Node* floor = layer ? layer->GetBkgrNode() : nullptr) floor->addChild(this, 2);
    if (pet)
        schedule([this](float dt) { OnUpdatePet(dt); }, kPetUpdateKey);
    else
        schedule([this](float dt) { OnUpdate(dt); }, kUpdateKey);
}

void CFloorEffect::SetEffect(const std::string& basePath, const std::string& subPath, int colorIndex, CMover2D* mover) {
    m_baseSprite = CFactoryControl::MakeSprite(basePath, Vec2(30, 30), Vec2(0.5f, 0.5f));
    if (m_baseSprite) m_baseSprite->runAction(RepeatForever::create(RotateBy::create(4.5f, -90)));
    m_subSprite = CFactoryControl::MakeSprite(subPath, Vec2(30, 30), Vec2(0.5f, 0.5f));
    if (m_subSprite) TurnAndPulse(m_subSprite);
    plat::scene::Node* holder = MakeHolder();
    for (plat::scene::Sprite* sprite : {m_baseSprite, m_subSprite}) {
        if (!sprite) continue;
        sprite->setScale(0.7f);
        if (holder) holder->addChild(sprite, 0);
        // Hidden until the first OnUpdate, which gives it the mover's opacity and place, so it
        // does not flash up at the node's initial position.
        sprite->setVisible(false);
        sprite->setColor(GetColorFromIndex(colorIndex));
        sprite->setGlobalZOrder(0);
        sprite->setBlendFunc(plat::scene::BlendFunc::ADDITIVE);
    }
    PlaceOnFloor(false);
    m_mover = mover;
}

// Unlike the two-image ring, this one keeps the blend mode its sprite was made with.
void CFloorEffect::SetEffect(const std::string& path, int colorIndex, CMover2D* mover) {
    m_colorIndex = colorIndex;
    m_baseSprite = CFactoryControl::MakeSprite(path, Vec2(30, 30), Vec2(0.5f, 0.5f));
    plat::scene::Node* holder = MakeHolder();
    if (m_baseSprite) {
        TurnAndPulse(m_baseSprite);
        m_baseSprite->setScale(0.7f);
        if (holder) holder->addChild(m_baseSprite, 0);
        m_baseSprite->setVisible(false);
        m_baseSprite->setColor(GetColorFromIndex(colorIndex));
        m_baseSprite->setGlobalZOrder(0);
    }
    PlaceOnFloor(false);
    m_mover = mover;
}

// Nothing is scheduled and no mover is stored. This node does the flattening itself, as there is
// no holder.
void CFloorEffect::SetEffect(const std::string& path, int) {
    if (plat::scene::Sprite* sprite = CFactoryControl::MakeSprite(path, Vec2(0, 0), Vec2(0.5f, 0.5f))) {
        sprite->runAction(RepeatForever::create(RotateBy::create(2.0f, 90)));
        addChild(sprite);
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setPosition(Vec2(0, 0));
    setScaleY(0.5f);
}

void CFloorEffect::SetColor(int index) {
    if (index != m_colorIndex && m_baseSprite) m_baseSprite->setColor(GetColorFromIndex(index));
}

CFloorEffect* CFloorEffect::CreatePetEffect(CMover2D* pet) {
    if (!pet) return nullptr;
    CPropPet* pets = CPropPet::GetInstance();
    const PropPet* record = pets ? pets->GetPetDataByIndex(pet->GetIndex()) : nullptr;
    // The tier limit also keeps the section numbers in SetPetEffect from going negative: grade 3
    // would give -2.
    if (!record || record->grade <= 3) return nullptr;
    CFloorEffect* effect = create();
    if (effect) effect->SetPetEffect(pet, record);
    return effect;
}

void CFloorEffect::SetPetEffect(CMover2D* pet, const PropPet* record) {
    // Each grade from 4 up has two neighbouring sections, ground then front: grade 4 uses 0 and 1,
    // grade 5 uses 2 and 3.
    const int section = (record->grade - 4) * 2;
    m_mover = pet;
    const std::string path = MakePathWithDir(PrefixPath::sprite, kPetPack);
    m_petGround = CFactoryControl::MakeAniSpritePack(path, 0.1f, true, true, true);
    if (m_petGround) {
        m_petGround->SetSection(section);
        addChild(m_petGround);
    }
    m_petFront = CFactoryControl::MakeAniSpritePack(path, 0.1f, true, true, true);
    if (m_petFront) {
        // The front pack is the pet's child, so the pet may drop it first; this reference keeps
        // the pointer valid until then. The ground pack is a child of this node and needs none.
        m_petFront->retain(); // taken off the pet again by Destroy
        m_petFront->SetSection(section + 1);
        if (pet) pet->addChild(m_petFront, 1);
    }
    PlaceOnFloor(true);
}

void CFloorEffect::Follow() {
    // Where the mover's node is drawn: its view position in the zone layer.
    setPosition(m_mover->plat::scene::Node::getPosition());
}

void CFloorEffect::OnUpdate(float) {
    if (!m_mover) return;
    // Unscheduling makes the hiding final: a mover whose HP rises again does not get its ring
    // back.
    if (m_mover->GetHP() <= 0) {
        setVisible(false);
        unschedule(kUpdateKey);
        return;
    }
    for (plat::scene::Sprite* sprite : {m_baseSprite, m_subSprite}) {
        if (!sprite) continue;
        sprite->setOpacity(m_mover->getOpacity());
        if (!sprite->isVisible()) sprite->setVisible(true);
    }
    Follow();
}

void CFloorEffect::OnUpdatePet(float) {
    if (m_mover) Follow();
}

void CFloorEffect::Destroy() {
    // A second call, made while something else still holds the node, must not release the create
    // reference twice.
    if (m_bDestroyed) return;
    m_bDestroyed = true;
    m_mover = nullptr;
    m_baseSprite = m_subSprite = nullptr;
    m_colorIndex = 0;
    unschedule(kUpdateKey);
    unschedule(kPetUpdateKey);
    if (m_petFront) {
        m_petFront->removeFromParentAndCleanup(true);
        m_petFront->release();
    }
    // Cleared so that the destructor does not release the front pack again.
    m_petFront = m_petGround = nullptr;
    removeFromParentAndCleanup(true);
    // Has to stay last: this may free the object, so no member can be touched after it.
    release();
}
