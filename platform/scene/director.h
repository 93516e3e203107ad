#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/ref.h"

// The director: the scene being run, the view with its design resolution, the frame's services
// (scheduler, action manager, event dispatcher, renderer) and the main loop step the host calls once a
// frame. Main thread only.
namespace plat::scene {

class ActionManager;
class Camera;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

enum class ResolutionPolicy {
    EXACT_FIT, // stretched to the frame
    NO_BORDER, // fills the frame, uniformly scaled, cutting the longer side
    SHOW_ALL,  // the whole design area visible, uniformly scaled, bars on the longer side
    FIXED_HEIGHT,
    FIXED_WIDTH,
};

// The window the scene is shown in: a frame in device pixels and a design resolution in points.
class GLView : public core::Ref {
public:
    static GLView* create(const std::string& name);
    static GLView* createWithRect(const std::string& name, const core::Rect& rect);
    bool init(const std::string& name, const core::Size& frame);

    const std::string& getViewName() const { return m_name; }
    void setFrameSize(float width, float height);
    const core::Size& getFrameSize() const { return m_frame; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const core::Size& getDesignResolutionSize() const { return m_design; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    // The part of the design area on screen, and where it starts.
    core::Size getVisibleSize() const;
    core::Vec2 getVisibleOrigin() const;
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // The frame rectangle (device pixels) the design area is drawn into.
    core::Rect getViewPortRect() const { return m_viewport; }
    // A point of the frame (pixels, top-left origin) in design units, top-left origin.
    core::Vec2 frameToView(const core::Vec2& pixel) const;
    // A point of the frame in the scene's space (design units, lower-left origin).
    core::Vec2 frameToScene(const core::Vec2& pixel) const;

    // Brings the on-screen keyboard up over the lower part of the visible area, or takes it down;
    // the input method's delegates hear it (platform/input).
    void setIMEKeyboardState(bool open);

private:
    void updateScale();

    std::string m_name;
    core::Size m_frame{1280, 720};
    core::Size m_design{1280, 720};
    ResolutionPolicy m_policy = ResolutionPolicy::SHOW_ALL;
    float m_scaleX = 1, m_scaleY = 1;
    core::Rect m_viewport{0, 0, 1280, 720};
};

class Director {
public:
    static Director* getInstance();
    // The director if one exists (never makes one).
    static Director* peekInstance();
    // Ends the running scene and drops every service (tests and the host's shutdown).
    static void destroyInstance();

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return m_view; }
    // The design size (the frame size without a view).
    core::Size getWinSize() const;
    core::Size getVisibleSize() const;
    core::Vec2 getVisibleOrigin() const;

    // Scene changes take effect in the next frame, before it is drawn.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return m_running; }
    // Whether the scene is on the director's stack (running, covered by a pushed one, or next).
    bool isStacked(const Scene* scene) const;

    void setAnimationInterval(double seconds) { m_interval = seconds; }
    double getAnimationInterval() const { return m_interval; }
    // A stopped director neither updates nor draws (the app is in the background).
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    // A paused director draws but runs no schedules or actions.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }
    void setDisplayStats(bool on) { m_displayStats = on; }
    bool isDisplayStats() const { return m_displayStats; }
    void setClearColor(const core::Color4B& color) { m_clearColor = color; }
    const core::Color4B& getClearColor() const { return m_clearColor; }
    // Whether drawing tests and writes depth (off at start; the page-turn transition needs it on).
    void setDepthTest(bool on) { m_depthTest = on; }
    bool isDepthTest() const { return m_depthTest; }
    // Pixels per point (1 unless the game sets another; the draw list stays in points).
    void setContentScaleFactor(float scale) {
        if (scale > 0) m_contentScale = scale;
    }
    float getContentScaleFactor() const { return m_contentScale; }
    // The window in pixels: the size in points times the content scale factor.
    core::Size getWinSizeInPixels() const {
        const core::Size points = getWinSize();
        return {points.width * m_contentScale, points.height * m_contentScale};
    }
    // The camera that draws the scene (Camera::getDefaultCamera).
    Camera* getDefaultCamera();

    // Ends the program's loop at the next frame: the scene is torn down and isEnded answers true. The
    // process itself goes on (the host decides what happens next).
    void end() { m_endRequested = true; }
    bool isEndRequested() const { return m_endRequested; }
    bool isEnded() const { return m_ended; }

    Scheduler* getScheduler() const { return m_scheduler.get(); }
    ActionManager* getActionManager() const { return m_actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return m_dispatcher.get(); }
    Renderer* getRenderer() const { return m_renderer.get(); }
    float getDeltaTime() const { return m_dt; }
    unsigned getTotalFrames() const { return m_frames; }

    // One frame: schedules and actions, a pending scene change, then the visit that records the draw
    // list. The host runs the two halves itself so that it can deliver other events between them.
    void mainLoop(float dt);
    void updateFrame(float dt);
    void drawFrame();

    // Custom events sent when the app goes to the background and comes back.
    static constexpr const char* kEventBackground = "director_background";
    static constexpr const char* kEventForeground = "director_foreground";
    // Sent after the GL context was lost and made again (Host::loseContext), once the cached programs
    // are built again.
    static constexpr const char* kEventRendererRecreated = "event_renderer_recreated";

    // Records what the scene draws into the renderer's list: the default camera's visit, then one visit
    // for each camera in the scene (those with a frame buffer into its capture). The frame's draw.
    void visitWithCameras(Scene* scene);

private:
    Director();
    ~Director();
    void setNextScene();
    void purge();

    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<EventDispatcher> m_dispatcher;
    std::unique_ptr<Renderer> m_renderer;
    GLView* m_view = nullptr;
    std::vector<Scene*> m_stack; // each held once
    Scene* m_running = nullptr;  // held once
    Scene* m_next = nullptr;
    double m_interval = 1.0 / 60;
    bool m_animating = true;
    bool m_paused = false;
    bool m_displayStats = false;
    bool m_depthTest = false;
    Camera* m_defaultCamera = nullptr; // held once
    bool m_endRequested = false;
    bool m_ended = false;
    core::Color4B m_clearColor{0, 0, 0, 255};
    float m_contentScale = 1;
    float m_dt = 0;
    unsigned m_frames = 0;
};

} // namespace plat::scene
