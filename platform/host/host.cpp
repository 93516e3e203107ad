/*
 * Drives the engine from outside: launch wires up folders, view and application, frame steps one
 * tick, and the input methods turn calls into events for the director's dispatcher. Drawing is put
 * off: frame only marks its draw list as pending, and drawPending renders that list before an
 * input or a state change can take its nodes away. Comparing the director's frame count with the
 * one last rendered tells whether a list is new. Frame hooks are shared by the whole process,
 * while the touches, the renderer and the application belong to one Host and end in its shutdown.
 */
#include "platform/host/host.h"

#include <algorithm>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/android/android_layer.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/main_queue.h"
#include "platform/core/ref.h"
#include "platform/files/file_utils.h"
#include "platform/fork/particle_kit.h"
#include "platform/gfx/sprite_frame_cache.h"
#include "platform/gfx/texture_cache.h"
#include "platform/gl/gl_renderer.h"
#include "platform/http/http_client.h"
#include "platform/input/ime.h"
#include "platform/media/audio_engine.h"
#include "platform/scene/director.h"
#include "platform/scene/event.h"
#include "platform/scene/event_dispatcher.h"
#include "platform/scene/gl_program_cache.h"
#include "platform/scene/gl_program_state.h"
#include "platform/scene/sprite3d.h"
#include "platform/scene/touch.h"
#include "platform/store/secure_store.h"
#include "platform/store/user_default.h"
#include "platform/text/font_atlas_cache.h"

namespace plat::host {
namespace {

// A folder from the working directory on, as an absolute path (unchanged when it cannot be made one).
std::string Absolute(const std::string& folder) {
    // Empty stands for no folder, so it is handed back before the working directory can be put in
    // front of it.
    if (folder.empty()) return folder;
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(folder, error);
    // Normalising works on the text alone and does not follow links on disk: "data/../res" under
    // /work becomes /work/res.
    return error ? folder : path.lexically_normal().string();
}

// The callable is held by a shared pointer so that a running frame can keep it after its entry is
// erased, and so that taking it for a frame copies a pointer, not the function.
struct FrameHook {
    int id;
    std::string name;
    std::shared_ptr<const std::function<void(float)>> hook;
};

// Built at the first call, so a hook can be added from another file's static initialiser.
std::vector<FrameHook>& hooks() {
    static std::vector<FrameHook> list;
    return list;
}
// Ids count up from 1 and are not handed out again after a removal, so an old id cannot remove a
// later hook.
int g_nextHook = 1;

// Peeks, so that asking for the view does not create a director. Callers have to handle null.
scene::GLView* view() {
    scene::Director* director = scene::Director::peekInstance();
    return director ? director->getOpenGLView() : nullptr;
}

} // namespace

int Host::addFrameHook(const std::string& name, std::function<void(float)> hook) {
    int id = g_nextHook++;
    hooks().push_back({id, name, std::make_shared<const std::function<void(float)>>(std::move(hook))});
    return id;
}

// An unknown id is ignored. A hook removed by an earlier hook of the same frame still gets that
// frame's call, because frame runs from its own copy of the list.
void Host::removeFrameHook(int id) {
    auto& list = hooks();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->id == id) {
            list.erase(it);
            return;
        }
}

Host::Host() = default;

Host::~Host() {
    shutdown();
}

// The audio hook sits in a function static, so launching again in the same process does not add it
// twice. The application is moved in only after the view exists, and its launch result becomes the
// answer.
bool Host::launch(std::unique_ptr<Application> application, const HostFolders& folders, const core::Size& frameSize) {
    if (m_launched) {
        core::Log::write(core::kError, "plat", "host: launched twice");
        return false;
    }
    // Set before the application runs and left set even if its launch answers false: shutdown is
    // needed before another launch is accepted.
    m_launched = true;
    // The audio engine moves its sounds on once a frame (HTTP answers come through the main queue).
    static const int audioHook = addFrameHook("audio", [](float dt) { media::AudioEngine::update(dt); });
    (void)audioHook;
    core::Clock::useStepped();
    core::setMainThread();
    files::FileUtils* files = files::FileUtils::getInstance();
    files->setResourceRoot(Absolute(folders.resources));
    if (!folders.assets.empty()) files->setAssetRoot(Absolute(folders.assets));
    if (!folders.writable.empty()) files->setWritablePath(Absolute(folders.writable));

    // The Android layer makes the view before the application launches.
    scene::Director* director = scene::Director::getInstance();
    scene::GLView* glview =
        scene::GLView::createWithRect("umbrafel", core::Rect(0, 0, frameSize.width, frameSize.height));
    if (glview) director->setOpenGLView(glview);
    m_application = std::move(application);
    if (!m_application) return true;
    m_application->initGLContextAttrs();
    bool launched = m_application->applicationDidFinishLaunching();
    // What the launch autoreleased and nobody retained goes here, not at the end of the first
    // frame.
    core::PoolManager::drain();
    return launched;
}

void Host::frame(float dt) {
    scene::Director* director = scene::Director::getInstance();
    // A frame that records no list keeps the last one, whose nodes its update may take away: that
    // one is drawn first.
    if (!director->isAnimating() || director->isEnded() || director->isEndRequested()) drawPending();
    // The clock moves first, so the queued work, the schedules and the hooks of this frame see the
    // same new time.
    core::Clock::advance(dt);
    core::MainQueue::drain();
    director->updateFrame(dt);
    // A hook may add or remove hooks: the frame runs the hooks the list held when it began, each kept
    // alive by the frame. The room of that list is kept for the next frame.
    static std::vector<std::shared_ptr<const std::function<void(float)>>> spare;
    std::vector<std::shared_ptr<const std::function<void(float)>>> running;
    // Taking the buffer leaves `spare` empty, so a hook that itself calls frame works on a
    // separate list and does not disturb this loop.
    running.swap(spare);
    for (const FrameHook& h : hooks()) running.push_back(h.hook);
    for (const auto& hook : running) (*hook)(dt);
    // Clearing drops the last reference to hooks removed meanwhile, and leaves only capacity to
    // hand back. After a nested frame the larger buffer is kept: room for 8 replaces room for 4.
    running.clear();
    if (running.capacity() > spare.capacity()) running.swap(spare);
    // Comes after the hooks, so what they change in the scene is in this frame's list.
    director->drawFrame();
    // Only a new draw list waits to be drawn (the one it replaces was not looked at).
    if (m_rendering && director->getTotalFrames() != m_renderedFrame) m_pending = true;
    core::PoolManager::drain();
}

void Host::drawPending() {
    if (!m_pending) return;
    // Dropped before rendering, so a list that could not be rendered is not tried again at the
    // next call.
    m_pending = false;
    if (m_rendering) render();
}

// Renders the director's current list, making or remaking the back end when the design size no
// longer fits it. Reached through drawPending only.
void Host::render() {
    scene::Director* director = scene::Director::getInstance();
    // Only a new draw list: a stopped director keeps the old one, whose nodes may be gone.
    if (director->getTotalFrames() == m_renderedFrame) return;
    const core::Size world = director->getWinSize();
    const int width = static_cast<int>(world.width), height = static_cast<int>(world.height);
    // Both sides are compared as whole pixels: a width of 960.5 is cut to 960 and matches a
    // renderer 960 wide, so a fractional size does not cause a new renderer at each frame. The old
    // one is destroyed before its successor is made.
    if (!m_renderer || m_renderer->width() != width || m_renderer->height() != height) {
        m_renderer.reset();
        m_renderer = gl::GlRenderer::create(width, height);
        if (!m_renderer) {
            core::Log::write(core::kError, "plat", "host: no GL back end, rendering is off");
            // Switched off so that later frames stop marking lists as pending and the error is not
            // logged again for each of them. enableRendering may still try anew.
            m_rendering = false;
            return;
        }
        m_renderer->attachPrograms();
    }
    m_renderer->render(director->getRenderer()->drawList(), director->getClearColor(), world);
    // Marks this list as drawn. After frame 7 both counts are 7, and render returns early until
    // the director counts 8.
    m_renderedFrame = director->getTotalFrames();
    ++m_renderCount;
}

bool Host::enableRendering() {
    if (m_rendering) return true;
    // Made now, so that a machine without GL says so at once; the design size is known at the first frame.
    if (!m_renderer) {
        const core::Size world = scene::Director::getInstance()->getWinSize();
        m_renderer = gl::GlRenderer::create(static_cast<int>(world.width), static_cast<int>(world.height));
        if (!m_renderer) {
            core::Log::write(core::kError, "plat", "host: no GL back end, rendering stays off");
            return false;
        }
        m_renderer->attachPrograms();
    }
    m_rendering = true;
    // Zero means nothing drawn yet. With the pending flag down as well, a list recorded before
    // this call is not drawn; the first picture comes from a later frame.
    m_renderedFrame = 0;
    m_pending = false;
    m_renderCount = 0;
    return true;
}

bool Host::screenshot(const std::string& path) {
    drawPending();
    // The count is zero after enableRendering and after loseContext, so a screenshot taken
    // straight after either is refused until another frame has been recorded, rather than saving a
    // picture with nothing drawn.
    if (!m_rendering || !m_renderer || m_renderedFrame == 0) {
        core::Log::write(core::kError, "plat", "host: no frame drawn to write to " + path);
        return false;
    }
    return m_renderer->saveScreenshot(path);
}

void Host::frames(int count, float dt) {
    // The end is tested before each step: if the third of ten frames ends the director, the other
    // seven do not run. A count of zero or less runs none.
    for (int i = 0; i < count && !isEnded(); ++i) frame(dt);
}

bool Host::isEnded() const {
    // Without a director there is nothing that could have ended, so the answer is false and none
    // is created.
    scene::Director* director = scene::Director::peekInstance();
    return director && director->isEnded();
}

// Common path of the touch calls. m_touches keeps one Touch per finger from its down to its up or
// cancel, so handlers get the same object throughout. `code` is an EventTouch::EventCode passed as
// int, and positions arrive in frame pixels.
void Host::dispatchTouches(const std::vector<TouchPoint>& points, int code) {
    drawPending(); // a handler may take nodes of the last frame away
    scene::GLView* glview = view();
    if (!glview) return;
    const bool start = code == static_cast<int>(scene::EventTouch::EventCode::BEGAN);
    const bool ending = code == static_cast<int>(scene::EventTouch::EventCode::ENDED) ||
                        code == static_cast<int>(scene::EventTouch::EventCode::CANCELLED);
    std::vector<scene::Touch*> touches;
    for (const TouchPoint& p : points) {
        auto found = m_touches.find(p.id);
        scene::Touch* touch = nullptr;
        if (start) {
            if (found != m_touches.end()) continue; // the finger is already down
            // The reference that comes with the new object belongs to m_touches until the finger
            // ends or the host shuts down.
            touch = new scene::Touch();
            m_touches[p.id] = touch;
        } else {
            if (found == m_touches.end()) continue;
            touch = found->second;
        }
        // Only a move or an end can get here with a repeat, since a repeated down was skipped
        // above. The first position given for the finger counts.
        if (std::find(touches.begin(), touches.end(), touch) != touches.end()) continue; // named twice
        const core::Vec2 pixel(p.x, p.y);
        touch->setTouchInfo(p.id, glview->frameToScene(pixel), glview->frameToView(pixel), start);
        touches.push_back(touch);
    }
    // With each point skipped, no event is sent at all.
    if (touches.empty()) return;
    scene::EventTouch event(static_cast<scene::EventTouch::EventCode>(code), touches);
    scene::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    // Released only after the dispatch, because the handlers still use the objects. The erase
    // comes first, as it reads the id from the touch.
    if (ending)
        for (scene::Touch* touch : touches) {
            m_touches.erase(touch->getID());
            touch->release();
        }
}

void Host::touchDown(int id, float x, float y) {
    touchesDown({{id, x, y}});
}

void Host::touchMove(int id, float x, float y) {
    touchesMove({{id, x, y}});
}

void Host::touchUp(int id, float x, float y) {
    touchesUp({{id, x, y}});
}

void Host::touchesDown(const std::vector<TouchPoint>& points) {
    dispatchTouches(points, static_cast<int>(scene::EventTouch::EventCode::BEGAN));
}

void Host::touchesMove(const std::vector<TouchPoint>& points) {
    dispatchTouches(points, static_cast<int>(scene::EventTouch::EventCode::MOVED));
}

void Host::touchesUp(const std::vector<TouchPoint>& points) {
    dispatchTouches(points, static_cast<int>(scene::EventTouch::EventCode::ENDED));
}

void Host::touchCancel(int id) {
    auto found = m_touches.find(id);
    if (found == m_touches.end()) return;
    // The caller gives no position, so the last known one is used. It is in view coordinates and
    // is turned back into frame pixels, which dispatchTouches converts again: view x 100 with
    // scale 2 and a viewport starting at 40 gives 100 * 2 + 40 = 240.
    core::Vec2 at = found->second->getLocationInView();
    scene::GLView* glview = view();
    core::Rect vp = glview ? glview->getViewPortRect() : core::Rect();
    float sx = glview ? glview->getScaleX() : 1, sy = glview ? glview->getScaleY() : 1;
    dispatchTouches({{id, at.x * sx + vp.origin.x, at.y * sy + vp.origin.y}},
                    static_cast<int>(scene::EventTouch::EventCode::CANCELLED));
}

// Uses finger 0. If that finger is already down, the down is ignored and the up lifts the earlier
// touch.
void Host::tap(float x, float y) {
    touchDown(0, x, y);
    touchUp(0, x, y);
}

void Host::drag(const core::Vec2& from, const core::Vec2& to, int steps) {
    touchDown(0, from.x, from.y);
    // Counting from 1 puts the last move exactly at the end point: from x 0 to 100 in 4 steps the
    // moves go to 25, 50, 75 and 100. With zero steps the loop is skipped, and so is the division.
    for (int i = 1; i <= steps; ++i) {
        float f = static_cast<float>(i) / static_cast<float>(steps);
        touchMove(0, from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f);
    }
    touchUp(0, to.x, to.y);
}

namespace {

// Guards the three typing calls: the keyboard has to be shown and a field attached to it. The log
// line tells which of the two was missing, with `what` naming the attempted action.
bool keyboardReady(const char* what) {
    input::ImeDispatcher* ime = input::ImeDispatcher::getInstance();
    if (ime->isKeyboardShown() && ime->isAnyDelegateAttached()) return true;
    core::Log::write(core::kWarn, "plat",
                     std::string("host: ") + what +
                         (ime->isKeyboardShown() ? " with no field taking the keys" : " with the keyboard down"));
    return false;
}

} // namespace

bool Host::typeText(const std::string& text) {
    drawPending();
    if (!keyboardReady("typing")) return false;
    // The length goes along with the pointer, so a zero byte inside the text does not end it here.
    return input::ImeDispatcher::getInstance()->dispatchInsertText(text.data(), text.size());
}

bool Host::pressReturn() {
    drawPending();
    if (!keyboardReady("return")) return false;
    return input::ImeDispatcher::getInstance()->dispatchReturn();
}

bool Host::deleteBackward() {
    drawPending();
    if (!keyboardReady("delete")) return false;
    return input::ImeDispatcher::getInstance()->dispatchDeleteBackward();
}

void Host::keyDown(int code) {
    drawPending();
    // The number is cast without a check, so callers pass the enum's own values. The flag tells
    // press (true) from release (false).
    scene::EventKeyboard event(static_cast<scene::EventKeyboard::KeyCode>(code), true);
    scene::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void Host::keyUp(int code) {
    drawPending();
    scene::EventKeyboard event(static_cast<scene::EventKeyboard::KeyCode>(code), false);
    scene::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void Host::key(int code) {
    keyDown(code);
    keyUp(code);
}

void Host::background() {
    drawPending();
    // The application hears of the change before the event's listeners do; foreground keeps the
    // same order.
    if (m_application) m_application->applicationDidEnterBackground();
    scene::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(scene::Director::kEventBackground);
}

void Host::foreground() {
    drawPending();
    if (m_application) m_application->applicationWillEnterForeground();
    scene::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(scene::Director::kEventForeground);
}

void Host::loseContext() {
    // Without a renderer there is nothing to remake, and the steps below run all the same. If the
    // new context cannot be made, rendering goes off but the listeners still get their event.
    if (m_renderer && !m_renderer->recreateContext()) {
        m_renderer.reset();
        m_rendering = false;
    }
    m_renderedFrame = 0;
    m_pending = false; // drawn in the lost context: no frame is drawn in the new one yet
    // The cache's programs first, so that the listeners find them built again.
    const std::vector<std::string> failed = scene::GLProgramCache::getInstance()->rebuildAll();
    // Has to follow the rebuild, since the states look their uniforms up in the programs just
    // built.
    if (scene::GLProgramStateCache* states = scene::GLProgramStateCache::peekInstance()) states->refreshAll();
    // Failures are taken off the total: 20 cached programs with 2 failures log as 18 rebuilt, 2
    // failed.
    core::Log::write(core::kInfo, "plat",
                     "host: GL context lost and made again; " +
                         std::to_string(scene::GLProgramCache::getInstance()->count() - failed.size()) +
                         " cached programs rebuilt" +
                         (failed.empty() ? "" : ", " + std::to_string(failed.size()) + " failed"));
    ++m_contextLosses;
    scene::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(scene::Director::kEventRendererRecreated);
}

void Host::shutdown() {
    // Makes a second call harmless, such as the destructor's after an explicit shutdown. A host
    // that was not launched leaves the shared engine services alone. The flag falls first, so a
    // call made from the application's destructor also returns here.
    if (!m_launched) return;
    m_launched = false;
    // Fingers still down are dropped without an ended or cancelled event; only the map's
    // references are given back.
    for (auto& [id, touch] : m_touches) touch->release();
    m_touches.clear();
    // The game's shutdown first (it still reaches the engine), then the engine itself; the GL back
    // end goes after the textures it holds copies of.
    m_application.reset();
    shutdownEngine([this] {
        m_renderer.reset();
        m_rendering = false;
        m_renderedFrame = 0;
        m_pending = false;
    });
}

void Host::shutdownEngine(const std::function<void()>& afterTextures) {
    // The sources are callables set from outside that may reach into the scene, so they go before
    // the nodes do.
    Inspector::setWorldObjectSource(nullptr);
    Inspector::setWorldTouchSource(nullptr);
    Inspector::setWindowSource(nullptr);
    core::PoolManager::drain();
    scene::Director::destroyInstance();
    // Drained once more because tearing down the scene may itself autorelease objects, which
    // should be gone before the caches are.
    core::PoolManager::drain();
    gfx::SpriteFrameCache::destroyInstance();
    gfx::TextureCache::destroyInstance();
    scene::Sprite3DCache::destroyInstance();
    text::FontAtlasCache::purgeCachedData();
    fork::ParticleKit::destroyInstance();
    android::AndroidLayer::destroyInstance();
    android::Device::reset();
    if (afterTextures) afterTextures();
    http::HttpClient::destroyInstance();
    media::AudioEngine::end();
    store::UserDefault::destroyInstance(); // writes what is unwritten
    store::SecureStore::destroyInstance(); // the next launch reads its own writable folder
    // Work still waiting is dropped so that it does not run in a later launch. What this leaves in
    // the autorelease pool goes with the drain that follows.
    core::MainQueue::clear();
    core::PoolManager::drain();
    input::ImeDispatcher::getInstance()->reset();
}

} // namespace plat::host
