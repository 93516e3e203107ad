/*
 * Maps the window's pixels to design units and drives the scene through its frames. Scene requests
 * only change the stack and note the next scene; drawFrame makes the switch, then has each camera
 * visit the scene to fill the renderer's list. updateFrame runs the scheduler, and the actions
 * with it, and comes before drawFrame in a frame. The stack and the running slot hold separate
 * references, so a scene taken off the stack lives on until the switch has let it leave.
 */
#include "platform/scene/director.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/input/ime.h"
#include "platform/scene/action_manager.h"
#include "platform/scene/camera.h"
#include "platform/scene/create.h"
#include "platform/scene/event_dispatcher.h"
#include "platform/scene/frame_buffer.h"
#include "platform/scene/gl_program_cache.h"
#include "platform/scene/gl_program_state.h"
#include "platform/scene/gl_state.h"
#include "platform/scene/renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/scheduler.h"
#include "platform/scene/transition.h"

namespace plat::scene {

// --- view ---------------------------------------------------------------------------------------

GLView* GLView::create(const std::string& name) {
    return createWithRect(name, core::Rect(0, 0, 1280, 720));
}

GLView* GLView::createWithRect(const std::string& name, const core::Rect& rect) {
    return createWith<GLView>([&](GLView* v) { return v->init(name, rect.size); });
}

bool GLView::init(const std::string& name, const core::Size& frame) {
    if (frame.width <= 0 || frame.height <= 0) return false;
    m_name = name;
    m_frame = frame;
    m_design = frame;
    updateScale();
    return true;
}

void GLView::setFrameSize(float width, float height) {
    if (width <= 0 || height <= 0) return;
    m_frame = core::Size(width, height);
    updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) return;
    m_design = core::Size(width, height);
    m_policy = policy;
    updateScale();
}

// Must run after each change of frame, design size or policy. With a frame of 1280x720 and a
// design of 960x640 the scales are 1.333 and 1.125. SHOW_ALL takes 1.125, giving a viewport 1080
// wide with bars of 100 at the sides; NO_BORDER takes 1.333, giving one about 853 high that starts
// near -67.
void GLView::updateScale() {
    float sx = m_frame.width / m_design.width, sy = m_frame.height / m_design.height;
    switch (m_policy) {
    case ResolutionPolicy::EXACT_FIT: break;
    case ResolutionPolicy::NO_BORDER: sx = sy = std::max(sx, sy); break;
    case ResolutionPolicy::SHOW_ALL: sx = sy = std::min(sx, sy); break;
    case ResolutionPolicy::FIXED_HEIGHT:
        sx = sy;
        // The design size itself is rewritten to fill the frame: 1280 / 1.125 makes the width
        // about 1138 and the height stays 640.
        m_design.width = m_frame.width / sx;
        break;
    case ResolutionPolicy::FIXED_WIDTH:
        sy = sx;
        m_design.height = m_frame.height / sy;
        break;
    }
    m_scaleX = sx, m_scaleY = sy;
    float w = m_design.width * sx, h = m_design.height * sy;
    m_viewport = core::Rect((m_frame.width - w) / 2, (m_frame.height - h) / 2, w, h);
}

core::Size GLView::getVisibleSize() const {
    // With NO_BORDER the viewport overhangs the frame, so the visible part is the frame in design
    // units: 960x540 of 960x640 in the example of updateScale, starting at (0, 50).
    if (m_policy == ResolutionPolicy::NO_BORDER) return {m_frame.width / m_scaleX, m_frame.height / m_scaleY};
    return m_design;
}

core::Vec2 GLView::getVisibleOrigin() const {
    if (m_policy == ResolutionPolicy::NO_BORDER) {
        core::Size visible = getVisibleSize();
        return {(m_design.width - visible.width) / 2, (m_design.height - visible.height) / 2};
    }
    return {};
}

core::Vec2 GLView::frameToView(const core::Vec2& pixel) const {
    // Takes the viewport's offset off before scaling, so with bars of 100 the pixel x 100 becomes
    // 0 and a point on the left bar comes out negative.
    return {(pixel.x - m_viewport.origin.x) / m_scaleX, (pixel.y - m_viewport.origin.y) / m_scaleY};
}

void GLView::setIMEKeyboardState(bool open) {
    // A phone keyboard covers about two fifths of a landscape screen.
    core::Size visible = getVisibleSize();
    core::Vec2 origin = getVisibleOrigin();
    core::Rect keyboard(origin.x, origin.y, visible.width, visible.height * 0.4f);
    input::ImeDispatcher::getInstance()->setKeyboardShown(open, keyboard);
}

core::Vec2 GLView::frameToScene(const core::Vec2& pixel) const {
    core::Vec2 view = frameToView(pixel);
    // Flips y, as the frame counts down from the top and the scene up from the bottom: 100 from
    // the top of a design 640 high is 540.
    return {view.x, m_design.height - view.y};
}

// --- director -----------------------------------------------------------------------------------

namespace {
Director* g_director = nullptr;
} // namespace

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()), m_actionManager(std::make_unique<ActionManager>()),
      m_dispatcher(std::make_unique<EventDispatcher>()), m_renderer(std::make_unique<Renderer>()) {
    ActionManager* actions = m_actionManager.get();
    // The action manager is driven as a scheduler update, which is why pausing the director stops
    // actions as well as schedules.
    m_scheduler->scheduleUpdate(actions, Scheduler::kPrioritySystem, false,
                                [actions](float dt) { actions->update(dt); });
}

Director::~Director() {
    if (m_defaultCamera) m_defaultCamera->release();
}

Camera* Director::getDefaultCamera() {
    if (!m_defaultCamera) {
        m_defaultCamera = Camera::create();
        m_defaultCamera->m_default = true;
        m_defaultCamera->setCameraFlag(CameraFlag::DEFAULT);
        m_defaultCamera->retain();
        m_defaultCamera->setName("default camera");
    }
    return m_defaultCamera;
}

Director* Director::getInstance() {
    if (!g_director) g_director = new Director();
    return g_director;
}

Director* Director::peekInstance() {
    return g_director;
}

void Director::destroyInstance() {
    if (!g_director) return;
    // Runs while the director is still reachable, since the scenes' exit and cleanup code may ask
    // for it or its services.
    g_director->purge();
    // Nodes still alive (held by the game) must not reach a half-gone director: detach it first.
    Director* director = g_director;
    director->m_dispatcher->removeAllEventListeners();
    director->m_actionManager->removeAllActions();
    director->m_scheduler->unscheduleAll();
    if (director->m_view) director->m_view->release();
    director->m_view = nullptr;
    // Cleared before the delete, so peekInstance answers null to whatever the destructors set off.
    g_director = nullptr;
    delete director;
    // The program caches go with the engine; programs still held by the game's nodes live on.
    GLProgramStateCache::destroyInstance();
    GLProgramCache::destroyInstance();
    GL::resetState();
}

void Director::setOpenGLView(GLView* view) {
    if (view == m_view) return;
    if (view) view->retain();
    if (m_view) m_view->release();
    m_view = view;
}

core::Size Director::getWinSize() const {
    return m_view ? m_view->getDesignResolutionSize() : core::Size(1280, 720);
}

core::Size Director::getVisibleSize() const {
    return m_view ? m_view->getVisibleSize() : getWinSize();
}

core::Vec2 Director::getVisibleOrigin() const {
    return m_view ? m_view->getVisibleOrigin() : core::Vec2();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (m_running || !m_stack.empty()) {
        core::Log::write(core::kError, "plat", "runWithScene: a scene is already running");
        return;
    }
    pushScene(scene);
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    // This reference belongs to the stack; m_next takes none and relies on it.
    scene->retain();
    m_stack.push_back(scene);
    m_next = scene;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (m_stack.empty()) {
        runWithScene(scene);
        return;
    }
    scene->retain();
    Scene* old = m_stack.back();
    m_stack.back() = scene;
    old->release(); // the running scene keeps its own reference until the switch
    m_next = scene;
}

void Director::popScene() {
    if (m_stack.empty()) return;
    Scene* top = m_stack.back();
    m_stack.pop_back();
    top->release();
    if (m_stack.empty()) {
        // Popping the last scene asks for the end instead of a switch. The running scene stays
        // entered until purge takes it down at the next frame step.
        end();
        return;
    }
    m_next = m_stack.back();
}

bool Director::isStacked(const Scene* scene) const {
    return std::find(m_stack.begin(), m_stack.end(), scene) != m_stack.end();
}

void Director::setNextScene() {
    Scene* next = m_next;
    m_next = nullptr;
    // Pushing a scene and popping it within one frame leads back here with the running scene as
    // next, so that one is neither left nor entered again.
    if (next == m_running) return;
    auto* leaving = dynamic_cast<TransitionScene*>(m_running);
    auto* coming = dynamic_cast<TransitionScene*>(next);
    // A transition takes the running scene over: it keeps it entered while it plays and lets it go
    // itself when it ends.
    if (m_running && !coming) {
        bool stillStacked = isStacked(m_running);
        m_running->onExitTransitionDidStart();
        m_running->onExit();
        // A scene covered by a pushed one comes back later; a replaced or popped one is done.
        if (!stillStacked) m_running->cleanup();
    }
    // The scene a transition brought in is entered already.
    const bool entered = leaving && leaving->getInScene() == next;
    if (m_running) m_running->release();
    m_running = next;
    // The running slot takes its own reference besides the stack's, so replaceScene or popScene
    // can drop theirs while the scene is still on screen.
    m_running->retain();
    if (!entered) m_running->onEnter();
    m_running->onEnterTransitionDidFinish();
}

void Director::purge() {
    if (m_running) {
        m_running->onExitTransitionDidStart();
        m_running->onExit();
        m_running->cleanup();
        m_running->release();
        m_running = nullptr;
    }
    m_next = nullptr;
    for (Scene* s : m_stack) {
        s->cleanup();
        s->release();
    }
    m_stack.clear();
    m_renderer->clear();
    // From here on updateFrame and drawFrame return early unless another end is requested.
    m_ended = true;
    m_endRequested = false;
}

void Director::mainLoop(float dt) {
    updateFrame(dt);
    drawFrame();
}

void Director::updateFrame(float dt) {
    // Tested before the animating flag, so a request to end is carried out even while the director
    // is stopped.
    if (m_endRequested) {
        purge();
        return;
    }
    if (m_ended || !m_animating) return;
    m_dt = dt;
    // A paused director still records the step and goes on to draw; only the scheduler stands
    // still.
    if (!m_paused) m_scheduler->update(dt);
}

extern const Camera* g_visitingCamera;

void Director::visitWithCameras(Scene* scene) {
    Renderer* renderer = m_renderer.get();
    // The default camera first, then the scene's own cameras by depth; each draws what its mask shows.
    Camera* defaultCamera = getDefaultCamera();
    g_visitingCamera = defaultCamera;
    renderer->setCamera(defaultCamera);
    scene->visit(renderer, AffineTransform::identity(), 0);
    const std::vector<Camera*> cameras = Camera::camerasOf(scene);
    // A visit runs node code that may take a camera out of the scene, so the list holds each one
    // until all passes are done.
    for (Camera* camera : cameras) camera->retain();
    for (Camera* camera : cameras) {
        if (!camera->isVisible()) continue;
        g_visitingCamera = camera;
        renderer->setCamera(camera);
        FrameBuffer* target = camera->getFrameBufferObject();
        if (target && target->getTexture()) {
            target->clearFBO();
            target->touch();
            target->setCapturedViewProjection(camera->getViewProjectionMatrix());
            // What the visit records goes to the texture's capture until popTarget, so the two
            // calls must stay paired around it.
            renderer->pushTarget(target->getTexture(), &target->capture());
            scene->visit(renderer, AffineTransform::identity(), 0);
            renderer->popTarget();
        } else {
            // A camera without a usable frame buffer draws to the same target as the default
            // camera, as a further pass after it.
            renderer->beginCameraPass();
            scene->visit(renderer, AffineTransform::identity(), 0);
        }
    }
    for (Camera* camera : cameras) camera->release();
    g_visitingCamera = nullptr;
    renderer->setCamera(nullptr);
}

void Director::drawFrame() {
    if (m_endRequested) {
        purge();
        return;
    }
    if (m_ended || !m_animating) return;
    // The switch follows updateFrame, so a scene requested by a schedule or action is entered and
    // drawn in the same frame, and the old one is not visited again.
    if (m_next) setNextScene();
    m_renderer->clear();
    if (m_running) visitWithCameras(m_running);
    m_renderer->finish();
    // Counts drawn frames only; steps that end early because the director is stopped or ended do
    // not reach it.
    ++m_frames;
}

} // namespace plat::scene
