/*
 * Keeps one countdown per item group and shows it on icons as a dark clock-hand sweep with a time
 * label. SetTimer starts or ends a group's countdown; the update methods, meant to be called
 * repeatedly, read what remains and hand it to UpdateOverlay. The first call hangs the sweep on
 * the icon under a fixed tag, and later calls find it by that tag and refresh only the opacity and
 * label. The sweep runs as an action of its own and ends in ProcessOver, which removes it.
 */
#include "combat/CoolTime.h"

#include <cmath>
#include <new>

#include "combat/UserPet.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/Singleton.h"
#include "data/PropItem.h"
#include "data/Script.h"
#include "item/Item.h"
#include "platform/scene/actions.h"
#include "platform/scene/label.h"
#include "platform/scene/progress_timer.h"
#include "platform/scene/sprite.h"
#include "render/AniSpritePack.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "world/HudEvents.h"
#include "world/ZoneLayer2D.h"

using namespace plat::scene;

CCoolTime* CCoolTime::m_pInstance = nullptr;

CCoolTime::CCoolTime() {
    m_mapTimer.reserve(10);
}

CCoolTime::~CCoolTime() = default;

IMPLEMENT_SINGLETON_NODE(CCoolTime)

void CCoolTime::ClearInstance() {
    m_pInstance = nullptr;
}

// The map keeps ownership of the returned icon. Null means that the group has no countdown to
// read, which the callers take as time out.
CCoolTimeIcon* CCoolTime::GetTimer(int group) const {
    auto found = m_mapTimer.find(group);
    return found == m_mapTimer.end() ? nullptr : found->second.get();
}

void CCoolTime::GetCoolingGroups(std::vector<int>& groups) const {
    groups.clear();
    for (const auto& [group, icon] : m_mapTimer)
        if (icon && icon->GetRemainingTime() > 0) groups.push_back(group);
}

// A positive time starts or restarts the group's countdown. Zero or less only ends one that
// exists, so no entry is made for a group that never cooled. Negative groups, and all calls while
// the holder is disabled, are ignored.
void CCoolTime::SetTimer(int group, float seconds) {
    if (!m_bEnable || group < 0) return;
    if (seconds > 0) {
        std::unique_ptr<CCoolTimeIcon>& icon = m_mapTimer[group];
        if (!icon) icon = std::make_unique<CCoolTimeIcon>(); // also mends an entry left null
        icon->Set(seconds, false);
        icon->SetRunning(true);
        return;
    }
    if (CCoolTimeIcon* icon = GetTimer(group)) {
        icon->Set(0, true);
        icon->SetRunning(true);
    }
}

bool CCoolTime::IsTimeOut(int group) const {
    // A negative group stands for no cool time at all, so it is out at any moment;
    // GetRemainingTime answers 0 to match.
    if (group < 0) return true;
    const CCoolTimeIcon* icon = GetTimer(group);
    return !icon || icon->IsTimeOut();
}

double CCoolTime::GetRemainingTime(int group) const {
    if (group < 0) return 0;
    const CCoolTimeIcon* icon = GetTimer(group);
    return icon ? icon->GetRemainingTime() : 0;
}

ProgressTimer* CCoolTime::MakeCoolTimeProgressSprite(Sprite* sprite, float seconds, float scale, const Vec2& position,
                                                     const Vec2& anchor, float fromPercent, float toPercent,
                                                     bool respawnEffect) {
    // The sweep gets a copy of the picture, so the icon's own sprite keeps its colour and its
    // place in the scene.
    return MakeSweep(MakeDarkCopy(sprite), seconds, scale, position, anchor, fromPercent, toPercent, respawnEffect);
}

// Covers the whole picture at first and opens it to nothing, without the respawn animation at the
// end.
ProgressTimer* CCoolTime::MakeCoolTimeProgress(float seconds, float scale, const Vec2& position, const Vec2& anchor) {
    Sprite* picture =
        CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, kOverlayPicture), Vec2(0, 0), Vec2(0, 0));
    return MakeSweep(picture, seconds, scale, position, anchor, 100, 0, false);
}

ProgressTimer* CCoolTime::MakeSweep(Sprite* sprite, float seconds, float scale, const Vec2& position,
                                    const Vec2& anchor, float fromPercent, float toPercent, bool respawnEffect) {
    // Both makers pass their sprite on unchecked, so a picture that could not be made ends here as
    // a null overlay.
    if (!sprite) return nullptr;
    ProgressTimer* progress = ProgressTimer::create(sprite);
    if (!progress) return nullptr;
    progress->setPosition(position);
    progress->setAnchorPoint(anchor);
    progress->setScale(scale);
    progress->setPercentage(fromPercent);
    // The callback runs after the sweep has reached its last percentage. It captures only the flag
    // and receives the node from the action, so it holds no pointer of its own to the overlay.
    progress->runAction(Sequence::create(
        ProgressFromTo::create(seconds, fromPercent, toPercent),
        CallFuncN::create([respawnEffect](Node* node) { CCoolTime::ProcessOver(node, respawnEffect); }), nullptr));
    progress->setReverseDirection(true);
    // UpdateOverlay looks for this tag; without it every update would hang another sweep on the
    // icon.
    progress->setTag(kOverlayTag);
    return progress;
}

Sprite* CCoolTime::MakeDarkCopy(Sprite* sprite) {
    if (!sprite) return nullptr;
    // An icon whose picture is still loading gets an empty dark sprite: the clock hand still runs.
    Sprite* dark = sprite->getTexture() ? Sprite::createWithTexture(sprite->getTexture(), sprite->getTextureRect())
                                        : Sprite::create();
    if (!dark) return nullptr;
    dark->setColor(Color3B(0, 0, 0));
    dark->setOpacity(kOverlayOpacity);
    dark->setAnchorPoint(Vec2(0, 0));
    return dark;
}

void CCoolTime::ProcessOver(Node* node, bool respawnEffect) {
    if (!node) return;
    // The parent is fetched while the node is still attached. The removal comes last, since it
    // detaches the node and may free it, and the position is needed for the animation before that.
    Node* parent = node->getParent();
    // The icon is usable again: the respawn animation plays once where the overlay stood.
    if (respawnEffect && parent)
        if (CAniSpritePack* end = CFactoryControl::MakeAniSpritePack(MakePathWithDir(PrefixPath::gui, kEndAnimation), 0,
                                                                     false, true, false)) {
            end->setPosition(node->getPosition());
            parent->addChild(end);
        }
    // Undoes the dimming that UpdateOverlay applies while the group is cooling.
    if (parent) parent->setOpacity(255);
    node->removeFromParentAndCleanup(true);
}

void CCoolTime::ItemCoolTimeUpdate(Node* iconNode, Sprite* iconSprite, const CItem* item, bool showLabel, float scale,
                                   bool clickEffect) {
    // A null item becomes a null prop, for which the other overload returns at once.
    ItemCoolTimeUpdate(iconNode, iconSprite, item ? item->GetProp() : nullptr, showLabel, scale, clickEffect);
}

void CCoolTime::ItemCoolTimeUpdate(Node* iconNode, Sprite* iconSprite, const PropItem* prop, bool showLabel,
                                   float scale, bool clickEffect) {
    if (!iconNode || !prop) return;
    const int group = prop->itemKind2;
    // One look at the group's timer and one reading of the clock: the skill bar asks this of every slot
    // every frame. The time is out exactly when nothing of it remains.
    const CCoolTimeIcon* icon = group >= 0 ? GetTimer(group) : nullptr;
    if (!icon) return;
    const double remaining = icon->GetRemainingTime();
    // Nothing is removed here when the time is out: the overlay's own action takes it away.
    if (remaining <= 0) return;
    // Asked before UpdateOverlay, which may add the overlay; afterwards a new sweep could not be
    // told from one that was already there.
    const bool hadOverlay = iconNode->getChildByTag(kOverlayTag) != nullptr;
    Node* overlay =
        UpdateOverlay(iconNode, iconSprite, remaining, icon->GetInterval(), iconNode->getScale() * scale, clickEffect);
    // A skill whose cool time has just begun flashes the skill bar's click over its icon.
    if (clickEffect && overlay && !hadOverlay)
        if (ISkillPanelListener* panel = CRegistered<ISkillPanelListener>::Find()) panel->OnCoolTimeStarted(iconNode);
    SetOverlayLabel(overlay, remaining, showLabel);
}

// Returns the pet's overlay, or null when the pet is not cooling or no overlay could be made. The
// icon serves both as the node that carries the sweep and as the picture it copies.
ProgressTimer* CCoolTime::PetCoolTimeUpdate(Sprite* iconSprite, UserPet* pet, bool showLabel) {
    if (!iconSprite || !pet) return nullptr;
    const CTimer<double>& timer = pet->GetCoolTime();
    if (timer.IsTimeOut()) return nullptr;
    const double remaining = timer.GetRemainingTime();
    Node* overlay = UpdateOverlay(iconSprite, iconSprite, remaining, timer.GetInterval(), 1.0f, false);
    if (!overlay) return nullptr;
    // The overlay carries the pet as a plain pointer and does not keep it alive.
    overlay->setUserData(pet);
    // The label stays hidden until the remaining time is down to the limit, even if the caller
    // asks for it.
    SetOverlayLabel(overlay, remaining, showLabel && remaining <= kPetLabelSeconds);
    return dynamic_cast<ProgressTimer*>(overlay);
}

Node* CCoolTime::UpdateOverlay(Node* iconNode, Sprite* iconSprite, double remaining, float interval, float scale,
                               bool endEffect) {
    Node* overlay = iconNode->getChildByTag(kOverlayTag);
    // The interval is the divisor below, so a zero one makes no sweep.
    if (!overlay && interval > 0) {
        const Size& size = iconNode->getContentSize();
        // The clock hand starts at the share still to run.
        const float percent = std::trunc(static_cast<float>(remaining / interval * 100.0));
        // An icon first shown in the middle of a cool time joins it there: with 7.5 of 20 seconds
        // left the share is 37.5, cut to 37, and the sweep runs from 37 to 0 in 7.5 seconds.
        overlay =
            MakeCoolTimeProgressSprite(iconSprite, static_cast<float>(remaining), scale,
                                       Vec2(size.width / 2, size.height / 2), Vec2(0.5f, 0.5f), percent, 0, endEffect);
        if (overlay) {
            iconNode->addChild(overlay, kOverlayZOrder);
            const Size& inner = overlay->getContentSize();
            if (CLabel* label = CFactoryControl::MakeLabel("", Vec2(inner.width / 2, inner.height / 2), 1, 25,
                                                           Vec2(0.5f, 0.5f), false, false)) {
                label->setTag(kLabelTag);
                // As a child of the overlay the label disappears together with it. Its text starts
                // empty, and SetOverlayLabel fills it.
                overlay->addChild(label);
            }
        }
    }
    iconNode->setOpacity(kCoolingOpacity);
    return overlay;
}

void CCoolTime::SetOverlayLabel(Node* overlay, double remaining, bool visible) {
    if (!overlay) return;
    if (auto* label = dynamic_cast<Label*>(overlay->getChildByTag(kLabelTag))) {
        // Visibility is set before the early return below, so it can change while the text stays.
        // A hidden label keeps its text up to date too and is right as soon as it is shown.
        label->setVisible(visible);
        // The text changes at most once in its unit (a second, a minute, ... tenths below one): the label
        // keeps the step it shows (in its user data, +1 so that 0 means none) and is laid out again, and
        // its text made, only for a new one.
        const float seconds = static_cast<float>(remaining);
        const intptr_t step = static_cast<intptr_t>(CScript::TimeToStringIntStep(seconds)) + 1;
        if (reinterpret_cast<intptr_t>(label->getUserData()) == step) return;
        label->setUserData(reinterpret_cast<void*>(step));
        label->setString(CScript::TimeToStringInt(seconds));
    }
}

// ---- Installed by the floor list.
void InstallCoolTime() {
    // The zone layer's frame runs the holder's while it exists.
    CZoneLayer2D::SetFrameStep(CZoneLayer2D::FRAME_COOL_TIME, [](float dt) {
        // Peeking at every frame means that the frame step neither creates the holder nor keeps a
        // pointer to one that has been destroyed.
        if (CCoolTime* holder = CCoolTime::PeekInstance()) holder->OnUpdate(dt);
    });
}
