#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/host/application.h"
#include "platform/host/inspector.h"

// Plays the Android layer: sets up folders, the view and the director, launches the application,
// steps frames on the virtual clock, and feeds touches, keys and background / foreground changes.
//
// One frame, in this order: the stepped clock moves by dt; the main-thread queue drains; schedules
// and actions run; the frame hooks run (audio and HTTP deliver their events there); the scene is
// visited into the draw list; with rendering on, the draw list is drawn with the GL back end; the
// frame's autorelease pool drains.
namespace plat::scene {
class Touch;
}

namespace plat::gl {
class GlRenderer;
}

namespace plat::host {

// Relative folders are taken from the working directory and made absolute at launch, as a phone's are:
// the game hands full paths back to the file layer, which prefixes only paths that are not absolute.
struct HostFolders {
    std::string resources; // the resource root
    std::string assets;    // the packaged assets (read-only); empty: none
    std::string writable;  // empty: the resource root
};

class Host {
public:
    Host();
    ~Host(); // shuts down
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Takes the application (null runs without one) and answers its launch result.
    bool launch(std::unique_ptr<Application> application, const HostFolders& folders,
                const core::Size& frameSize = core::Size(1280, 720));
    void frame(float dt);
    void frames(int count, float dt);
    // True once the director has ended (the game asked to quit).
    bool isEnded() const;

    // Touches in frame pixels with the origin at the top left, as the device reports them.
    struct TouchPoint {
        int id;
        float x, y;
    };
    void touchDown(int id, float x, float y);
    void touchMove(int id, float x, float y);
    void touchUp(int id, float x, float y);
    void touchCancel(int id);
    // Several fingers in one event, as a device reports fingers that go down, move or lift in the same
    // moment: one-by-one listeners hear each, set listeners the set. A finger already down is not put
    // down again; one not down does not move or lift.
    void touchesDown(const std::vector<TouchPoint>& points);
    void touchesMove(const std::vector<TouchPoint>& points);
    void touchesUp(const std::vector<TouchPoint>& points);
    void tap(float x, float y);
    // Down at `from`, `steps` moves along the line, up at `to`; no frames run in between.
    void drag(const core::Vec2& from, const core::Vec2& to, int steps = 4);
    // The on-screen keyboard, as the player's fingers use it: text typed in one piece, the return
    // key, the delete key. Each goes to the field the keyboard types into; false (and a log line)
    // when the keyboard is down or no field takes the keys.
    bool typeText(const std::string& text);
    bool pressReturn();
    bool deleteBackward();
    // A key press and release (key code 6 is the back key).
    void key(int code);
    void keyDown(int code);
    void keyUp(int code);

    void background();
    void foreground();
    // The GL context is lost and made again, as when the device takes the app's surface away: with
    // rendering on, the back end really destroys its context and makes a new one; every cached program
    // is rebuilt from its sources and the program states find their uniforms again; then the
    // renderer-recreated event reaches the listeners.
    void loseContext();
    unsigned contextLosses() const { return m_contextLosses; }
    // The application's destructor, then the scene and every engine service.
    void shutdown();
    // The scene and every engine service, as shutdown ends them (the file utility and the clock stay);
    // `afterTextures` runs once the textures are gone (a host's GL back end goes there).
    static void shutdownEngine(const std::function<void()>& afterTextures = nullptr);

    // From the next frame on, the frames' draw lists are also drawn with the GL back end into a
    // framebuffer of the design size. False, with a log line, when no GL context can be had. Only the
    // frames looked at are drawn: the last frame's list is drawn when a screenshot or the back end is
    // asked for, or before anything outside a frame may change the scene (input, background,
    // foreground, a frame that records no list), so that what is looked at is always the last frame.
    bool enableRendering();
    bool isRendering() const { return m_rendering; }
    // Writes the last frame drawn as a PNG; false, with a log line, when rendering is off, no frame
    // was drawn since it was turned on, or the file cannot be written.
    bool screenshot(const std::string& path);
    // The back end with the last frame drawn into it (null while rendering is off or before its
    // first frame).
    gl::GlRenderer* renderer() {
        drawPending();
        return m_renderer.get();
    }
    // The same without drawing what waits (its size, its programs).
    const gl::GlRenderer* renderer() const { return m_renderer.get(); }
    // How many frames' lists the back end has drawn since rendering was turned on.
    unsigned renderedFrames() const { return m_renderCount; }

    Application* application() const { return m_application.get(); }
    const Inspector& inspector() const { return m_inspector; }

    // Work run once a frame, between the schedules and the drawing, in the order added.
    static int addFrameHook(const std::string& name, std::function<void(float)> hook);
    static void removeFrameHook(int id);

private:
    void dispatchTouches(const std::vector<TouchPoint>& points, int code);
    // Draws the last frame's list with the back end if it waits to be drawn.
    void drawPending();
    void render();

    std::unique_ptr<Application> m_application;
    std::map<int, scene::Touch*> m_touches;
    Inspector m_inspector;
    bool m_launched = false;
    bool m_rendering = false;
    std::unique_ptr<gl::GlRenderer> m_renderer;
    unsigned m_renderedFrame = 0; // the director's frame count when the last frame was drawn; 0: none
    bool m_pending = false;       // the director's list of the last frame waits to be drawn
    unsigned m_renderCount = 0;
    unsigned m_contextLosses = 0;
};

} // namespace plat::host
