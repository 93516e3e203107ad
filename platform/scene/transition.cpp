/*
 * Runs the handover between two scenes as a scene of its own, holding a reference to each until it
 * is destroyed. Initialisation captures the running scene and sets a timer, onEnter enters the
 * incoming scene beside the outgoing one, and finish asks the director for the switch. The
 * director's call to onExit then closes down whichever scene is not to go on. The derived kinds
 * add settings and reuse this sequence.
 */
#include "platform/scene/transition.h"

#include <cstdio>

#include "platform/scene/director.h"
#include "platform/scene/event_dispatcher.h"

namespace plat::scene {

TransitionScene::~TransitionScene() {
    if (m_in) m_in->release();
    if (m_out) m_out->release();
}

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    return createWith<TransitionScene>([&](TransitionScene* t) { return t->initWithDuration(duration, scene); });
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    // Failing here leaves both scene pointers null, so the destructor has nothing to release.
    if (!scene || !Scene::init()) return false;
    m_duration = duration > 0 ? duration : 0;
    scene->retain();
    m_in = scene;
    m_out = Director::getInstance()->getRunningScene();
    // If the new scene is already the running one, it is kept only as the incoming scene, so it
    // isn't drawn or exited twice.
    if (m_out == scene) m_out = nullptr;
    if (m_out) m_out->retain();
    scheduleOnce([this](float) { finish(); }, m_duration, "transition");
    return true;
}

void TransitionScene::finish() {
    // Makes a second call harmless, whether it comes from the timer or from a caller ending the
    // transition early.
    if (m_finished) return;
    m_finished = true;
    unschedule("transition");
    Director::getInstance()->replaceScene(m_in);
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
    if (m_out) m_out->onExitTransitionDidStart();
    m_in->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director* director = Director::getInstance();
    // Undoes the switch-off in onEnter, also when the transition is replaced before its time is
    // up.
    director->getEventDispatcher()->setEnabled(true);
    // The outgoing scene is done now; one still stacked (the transition was pushed) comes back later.
    if (m_out) {
        m_out->onExit();
        // A scene still on the director's stack is exited but not cleaned up, as it will be
        // entered again.
        if (!director->isStacked(m_out)) m_out->cleanup();
    }
    // The incoming scene runs on, entered, unless something else replaced the transition.
    if (!director->isStacked(m_in)) {
        m_in->onExitTransitionDidStart();
        m_in->onExit();
        m_in->cleanup();
    }
}

// Both scenes are visited directly with the parent's transform, as they are not children of the
// transition; its own children are not visited.
void TransitionScene::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    if (m_out) m_out->visit(renderer, parentTransform, parentFlags);
    m_in->visit(renderer, parentTransform, parentFlags);
}

std::string TransitionScene::describe() const {
    char buf[80];
    std::snprintf(buf, sizeof buf, "duration=%g%s", m_duration, m_finished ? " finished" : "");
    return buf;
}

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B(0, 0, 0));
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createWith<TransitionFade>([&](TransitionFade* t) { return t->initWithDuration(duration, scene, color); });
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    // Set before the base initialisation, which knows nothing of the colour.
    m_fadeColor = color;
    return TransitionScene::initWithDuration(duration, scene);
}

std::string TransitionFade::describe() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, " colour=(%d,%d,%d)", m_fadeColor.r, m_fadeColor.g, m_fadeColor.b);
    return TransitionScene::describe() + buf;
}

TransitionPageTurn* TransitionPageTurn::create(float duration, Scene* scene, bool backwards) {
    return createWith<TransitionPageTurn>(
        [&](TransitionPageTurn* t) { return t->initWithDuration(duration, scene, backwards); });
}

bool TransitionPageTurn::initWithDuration(float duration, Scene* scene, bool backwards) {
    m_backwards = backwards;
    return TransitionScene::initWithDuration(duration, scene);
}

void TransitionPageTurn::onEnter() {
    // Switched on before the base class enters the incoming scene.
    Director::getInstance()->setDepthTest(true);
    TransitionScene::onEnter();
}

std::string TransitionPageTurn::describe() const {
    return TransitionScene::describe() + (m_backwards ? " backwards" : " forwards");
}

} // namespace plat::scene
