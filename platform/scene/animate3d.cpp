/*
 * Loads a model file's animations through the 3D sprite cache and plays spans of them on a
 * Sprite3D. A running action has one entry in the sprite's list of animation states, found again
 * by the action's serial: startWithTarget adds it, update writes time and weight into it and has
 * the sprite redo its pose, stop takes it out. The fading-out flag travels the other way: the
 * action reads it from the entry and lowers its own weight in answer.
 */
#include "platform/scene/animate3d.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/scene/create.h"
#include "platform/scene/sprite3d.h"

namespace plat::scene {
namespace {

// Seconds a span may run past the animation's end, so that rounding in a frame number divided by
// the frame rate does not refuse a span that ends exactly with the animation.
constexpr float kSlack = 1e-4f;
float g_transitionTime = 0.1f;
std::atomic<uint64_t> g_serials{0};

void Refuse(const std::string& why) {
    core::Log::write(core::kWarn, "plat.animate3d", why);
}

} // namespace

Animation3D* Animation3D::create(const std::string& modelFile, const std::string& animationName) {
    Sprite3DCache* cache = Sprite3DCache::getInstance();
    if (modelFile.empty() || !cache->load(modelFile)) return nullptr;
    if (Animation3D* known = cache->animation(modelFile, animationName)) return known;
    const std::shared_ptr<const ModelData> model = cache->model(modelFile);
    if (!model) {
        Refuse(modelFile + ": a model of another exporter, its animations are not read");
        return nullptr;
    }
    const ModelAnimation* found = animationName.empty()
                                      ? (model->animations.empty() ? nullptr : &model->animations.front())
                                      : model->findAnimation(animationName);
    if (!found) {
        Refuse(modelFile + ": no animation" + (animationName.empty() ? "" : " \"" + animationName + "\""));
        return nullptr;
    }
    // The keys are copied out of the cached model and then shared with the sprite states that play
    // them, so they do not depend on the model staying loaded.
    auto data = std::make_shared<const ModelAnimation>(*found);
    Animation3D* animation = createWith<Animation3D>([&](Animation3D* a) { return a->init(modelFile, data); });
    cache->addAnimation(modelFile, animationName, animation);
    return animation;
}

bool Animation3D::init(const std::string& modelFile, std::shared_ptr<const ModelAnimation> data) {
    if (!data || !(data->duration > 0)) return false;
    m_file = modelFile;
    m_data = std::move(data);
    return true;
}

float Animate3D::getTransitionTime() {
    return g_transitionTime;
}

void Animate3D::setTransitionTime(float seconds) {
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        Refuse("a transition time must be 0 or more seconds");
        return;
    }
    g_transitionTime = seconds;
}

Animate3D* Animate3D::create(Animation3D* animation) {
    return animation ? create(animation, 0, animation->getDuration()) : nullptr;
}

Animate3D* Animate3D::create(Animation3D* animation, float fromTime, float duration) {
    return createWith<Animate3D>([&](Animate3D* a) { return a->init(animation, fromTime, duration); });
}

Animate3D* Animate3D::createWithFrames(Animation3D* animation, int startFrame, int endFrame, float frameRate) {
    if (!(frameRate > 0) || startFrame < 0 || endFrame <= startFrame) {
        Refuse("frames " + std::to_string(startFrame) + " to " + std::to_string(endFrame) + " are no span");
        return nullptr;
    }
    // Frames 30 to 60 at 30 a second give a span that starts at 1 s and lasts 1 s; endFrame marks
    // the end and adds no time of its own.
    return create(animation, startFrame / frameRate, (endFrame - startFrame) / frameRate);
}

bool Animate3D::init(Animation3D* animation, float fromTime, float duration) {
    if (!animation) return false;
    if (!(fromTime >= 0) || !(duration > 0) || fromTime + duration > animation->getDuration() + kSlack) {
        Refuse(animation->getFile() + ": " + std::to_string(fromTime) + " s + " + std::to_string(duration) +
               " s is outside the animation " + animation->getName());
        return false;
    }
    if (!initWithDuration(duration)) return false;
    // Retained only after the last check that can fail, so a refused action holds no reference and
    // its destructor has none to give back.
    animation->retain();
    m_animation = animation;
    m_from = fromTime;
    m_span = duration;
    m_time = fromTime;
    m_serial = ++g_serials;
    return true;
}

Animate3D::~Animate3D() {
    if (m_animation) m_animation->release();
}

Animate3D* Animate3D::clone() const {
    Animate3D* copy = create(m_animation, m_from, m_span);
    if (copy) {
        copy->setSpeed(m_speed);
        copy->m_quality = m_quality;
    }
    return copy;
}

bool Animate3D::setSpeed(float speed) {
    if (!(speed > 0) || !std::isfinite(speed)) {
        Refuse("an animation's speed must be above 0");
        return false;
    }
    m_speed = speed;
    // A span of 2 s at speed 2 lasts 1 s. The update still maps t from 0 to 1 onto the whole span,
    // so only the pace changes.
    setDuration(m_span / speed);
    return true;
}

Sprite3D* Animate3D::sprite() const {
    return dynamic_cast<Sprite3D*>(m_target);
}

void Animate3D::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_lastT = 0;
    m_time = m_from;
    Sprite3D* model = sprite();
    if (!model) {
        Refuse("an animation runs only on a 3D sprite");
        return;
    }
    if (m_fadedOut) return;
    Sprite3D::AnimationState state{m_serial, m_animation->getFile(), m_animation->getName(), m_time, 1,
                                   false,    m_animation->getData()};
    if (!m_begun) {
        // The first start: fades in over whatever plays already.
        m_begun = true;
        // Asked before this action adds its own state; afterwards the list would not be empty and
        // a lone animation would fade in as if another played.
        const bool crossFade = !model->getAnimationStates().empty();
        m_weight = crossFade && g_transitionTime > 0 ? 0.0f : 1.0f;
        state.weight = m_weight;
        model->addAnimationState(state, m_alive, crossFade);
        return;
    }
    // A repeat's next loop: the fade goes on where it was.
    state.weight = m_weight;
    state.fadingOut = m_fadingOut;
    model->addAnimationState(state, m_alive, false);
}

void Animate3D::update(float t) {
    // The absolute difference keeps a fade going when t runs backwards. With a duration of 1 s, t
    // going from 0.50 to 0.52 is 0.02 s, which at a transition time of 0.1 s moves the weight by
    // 0.2.
    const float dt = std::fabs(t - m_lastT) * getDuration();
    m_lastT = t;
    m_time = m_from + t * m_span;
    Sprite3D* model = sprite();
    Sprite3D::AnimationState* state = model ? model->findAnimationState(m_serial) : nullptr;
    if (!state) return;
    // The weight moves by the time the action ran, whatever its speed.
    const float change = g_transitionTime > 0 ? dt / g_transitionTime : 1.0f;
    if (state->fadingOut) {
        m_fadingOut = true;
        m_weight -= change;
        if (m_weight <= 0) {
            m_weight = 0;
            m_fadedOut = true;
            // The entry is gone after this call, so `state` must not be written any more; hence
            // the early return.
            model->removeAnimationState(m_serial);
            model->updatePose();
            return;
        }
    } else if (m_weight < 1) {
        m_weight = std::min(1.0f, m_weight + change);
    }
    state->time = m_time;
    state->weight = m_weight;
    model->updatePose();
}

void Animate3D::stop() {
    if (Sprite3D* model = sprite()) {
        // The flag is saved before the entry goes, since a repeat's next startWithTarget builds a
        // new entry from it.
        if (const Sprite3D::AnimationState* state = model->findAnimationState(m_serial)) m_fadingOut = state->fadingOut;
        model->removeAnimationState(m_serial);
        model->updatePose();
    }
    ActionInterval::stop();
}

bool Animate3D::isDone() const {
    return m_fadedOut || ActionInterval::isDone();
}

std::string Animate3D::describe() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, " %s at %.3f s weight %.2f", m_animation ? m_animation->getName().c_str() : "",
                  m_time, m_weight);
    return ActionInterval::describe() + buf;
}

} // namespace plat::scene
