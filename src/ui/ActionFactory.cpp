#include "ui/ActionFactory.h"

#include "platform/scene/create.h"
#include "platform/scene/node.h"

using plat::core::Vec2;
using plat::scene::ActionInterval;
using plat::scene::FiniteTimeAction;
using plat::scene::Node;
using plat::scene::Vec3;
namespace act = plat::scene;

namespace {

// Opacity 0 with cascading opacity, so that the children fade along.
void Transparent(Node* node) {
    node->setOpacity(0);
    node->setCascadeOpacityEnabled(true);
}

ActionInterval* EaseOutMove(const Vec2& target, float duration, float rate) {
    return act::EaseOut::create(act::MoveTo::create(duration, target), rate);
}

ActionInterval* EaseInMove(const Vec2& target, float duration, float rate) {
    return act::EaseIn::create(act::MoveTo::create(duration, target), rate);
}

// The fade, then the callback with the node when there is one.
act::Action* Faded(Node* node, ActionInterval* fade, const CActionFactory::NodeCallback& callback) {
    if (!callback) return node->runAction(fade);
    return node->runAction(act::Sequence::create(fade, act::CallFuncN::create(callback), nullptr));
}

} // namespace

CActionFactory* CActionFactory::GetInstance() {
    static CActionFactory factory;
    return &factory;
}

void CActionFactory::ZoomIn(Node* node, float, float) {
    if (!node) return;
    node->setScale(0);
    Transparent(node);
    node->runAction(act::Spawn::create(act::FadeIn::create(0.3f),
                                       act::EaseOut::create(act::ScaleTo::create(0.5f, 1), 100), nullptr));
}

act::Action* CActionFactory::FadeIn(Node* node, float duration, const NodeCallback& callback) {
    return node ? Faded(node, act::FadeIn::create(duration), callback) : nullptr;
}

act::Action* CActionFactory::FadeOut(Node* node, float duration, const NodeCallback& callback) {
    return node ? Faded(node, act::FadeOut::create(duration), callback) : nullptr;
}

void CActionFactory::ZoomInWithFadeIn(Node* node, float scaleDuration, float fadeDuration, float rate) {
    if (!node) return;
    node->setScale(0);
    Transparent(node);
    node->runAction(act::Spawn::create(act::FadeIn::create(fadeDuration),
                                       act::EaseOut::create(act::ScaleTo::create(scaleDuration, 1), rate), nullptr));
}

void CActionFactory::ZoomOutWithFadeOut(Node* node, float scaleDuration, float fadeDuration, float rate) {
    if (!node) return;
    node->setCascadeOpacityEnabled(true);
    node->runAction(act::Spawn::create(act::FadeOut::create(fadeDuration),
                                       act::EaseIn::create(act::ScaleTo::create(scaleDuration, 0), rate), nullptr));
}

void CActionFactory::SlideIn(Node* node, const Vec2& offset, float duration, float rate) {
    if (node) node->runAction(EaseOutMove(node->getPosition() + offset, duration, rate));
}

void CActionFactory::SlideOut(Node* node, const Vec2& offset, float duration, float rate,
                              const NodeCallback& callback) {
    if (!node) return;
    ActionInterval* move = EaseInMove(node->getPosition() + offset, duration, rate);
    if (!callback) {
        node->runAction(move);
        return;
    }
    node->runAction(act::Sequence::create(move, act::CallFuncN::create(callback), nullptr));
}

void CActionFactory::SlideInWithFadeIn(Node* node, const Vec2& offset, float moveDuration, float fadeDuration,
                                       float rate) {
    if (node) MoveInWithFadeIn(node, node->getPosition() + offset, moveDuration, fadeDuration, rate);
}

void CActionFactory::SlideOutWithFadeOut(Node* node, const Vec2& offset, float moveDuration, float fadeDuration,
                                         float rate) {
    if (node) MoveOutWithFadeOut(node, node->getPosition() + offset, moveDuration, fadeDuration, rate);
}

void CActionFactory::MoveIn(Node* node, const Vec2& target, float duration, float rate) {
    if (node) node->runAction(EaseOutMove(target, duration, rate));
}

void CActionFactory::MoveOut(Node* node, const Vec2& target, float duration, float rate) {
    if (node) node->runAction(EaseInMove(target, duration, rate));
}

void CActionFactory::MoveInWithFadeIn(Node* node, const Vec2& target, float moveDuration, float fadeDuration,
                                      float rate) {
    if (!node) return;
    Transparent(node);
    node->runAction(
        act::Spawn::create(act::FadeIn::create(fadeDuration), EaseOutMove(target, moveDuration, rate), nullptr));
}

void CActionFactory::MoveOutWithFadeOut(Node* node, const Vec2& target, float moveDuration, float fadeDuration,
                                        float rate) {
    if (!node) return;
    node->setCascadeOpacityEnabled(true);
    node->runAction(
        act::Spawn::create(EaseInMove(target, moveDuration, rate), act::FadeOut::create(fadeDuration), nullptr));
}

act::Action* CActionFactory::Blink(Node* node, float duration, float count, int tag) {
    if (!node) return nullptr;
    auto* cycle = act::Sequence::create(act::FadeIn::create(duration), act::FadeOut::create(duration), nullptr);
    act::Action* blink = nullptr;
    if (count == 0) {
        blink = act::RepeatForever::create(cycle);
    } else if (count >= 1) {
        blink = act::Repeat::create(cycle, static_cast<unsigned>(count));
    }
    if (!blink) return nullptr;
    blink->setTag(tag);
    return node->runAction(blink);
}

void CActionFactory::DelayRemoveSelf(Node* node, float delay) {
    if (node)
        node->runAction(act::Sequence::create(act::DelayTime::create(delay), act::RemoveSelf::create(true), nullptr));
}

void CActionFactory::UIAction(Node* node, int kind) {
    if (!node || !m_bUIAnimation) return;
    // The slide kinds: where the node starts, relative to where it ends.
    constexpr float kSlide = 10;
    constexpr float kSlideSeconds = 0.3f;
    constexpr float kSlideRate = 4;
    Vec2 start;
    switch (kind) {
    case 1: ZoomInWithFadeIn(node, 0.1f, 0.1f, 100); return;
    case 2: start = Vec2(kSlide, 0); break;
    case 3: start = Vec2(-kSlide, 0); break;
    case 4: start = Vec2(0, kSlide); break;
    case 5: start = Vec2(0, -kSlide); break;
    default: return;
    }
    node->setPosition(node->getPosition() + start);
    SlideIn(node, Vec2(-start.x, -start.y), kSlideSeconds, kSlideRate);
}

// --- CMoveToVector3 -----------------------------------------------------------------------------

CMoveToVector3* CMoveToVector3::Create(float duration, const Vec3& end) {
    return act::createWith<CMoveToVector3>([&](CMoveToVector3* move) { return move->initWithDuration(duration, end); });
}

CMoveToVector3* CMoveToVector3::clone() const {
    return Create(m_duration, m_endPosition);
}

void CMoveToVector3::update(float t) {
    plat::scene::MoveTo::update(t);
    m_fProgress = t;
}

void CMoveToVector3::SetEndPosition(float, const Vec3& end) {
    if (end == m_endPosition) return;
    m_endPosition = end;
    if (!m_target) return;
    const Vec3 current = m_target->getPosition3D();
    // The rest of the way, from here, spread over what is left of the duration: at the progress reached
    // the node stays where it is, at the end it is at the new end point.
    const float left = 1.0f - m_fProgress;
    m_positionDelta = left > 0 ? (end - current) * (1.0f / left) : end - current;
    m_startPosition = current - m_positionDelta * m_fProgress;
    m_previousPosition = current;
}

// --- CSeqMoverRotate ----------------------------------------------------------------------------

CSeqMoverRotate* CSeqMoverRotate::create(float duration, float angle) {
    return act::createWith<CSeqMoverRotate>(
        [&](CSeqMoverRotate* rotate) { return rotate->initWithDuration(duration, angle); });
}

CSeqMoverRotate* CSeqMoverRotate::clone() const {
    return create(m_duration, m_dst);
}

void CSeqMoverRotate::update(float t) {
    plat::scene::RotateTo::update(t);
    if (!m_target) return;
    if (!m_pMover) m_pMover = dynamic_cast<ISeqRotationListener*>(m_target->getParent());
    if (m_pMover) m_pMover->OnUpdateSeqRotation(m_target->getRotation());
}
