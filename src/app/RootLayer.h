#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/scene/layer.h"

class CEvent;
class CFrameLayer;

namespace plat::scene {
class Scene;
}

// The one layer of the engine scene; everything the game draws hangs below it: the UI layer (z 100)
// from start-up on, and once a character is in the world the zone, screen-effect and HUD layers. It
// keeps the map of open windows by class name, and its per-frame update is the client's main loop:
//
//   application clock and frame rate -> sprite worker results -> (only once the game data are open)
//   account, game and chatting connections -> connection manager -> window priorities -> publisher
//   SDK bridge -> particle kit -> sleep mode
//
// Main thread only: every packet handler and window callback runs inside this update.
class CRootLayer : public plat::scene::LayerColor {
public:
    // The steps of one update, in the order they run; see SetUpdateTrace.
    static constexpr const char* kStepAppTime = "app time";
    static constexpr const char* kStepSprite = "sprite results";
    static constexpr const char* kStepAccount = "account";
    static constexpr const char* kStepGame = "game";
    static constexpr const char* kStepChatting = "chatting";
    static constexpr const char* kStepConnectManager = "connect manager";
    static constexpr const char* kStepWindowPriority = "window priority";
    static constexpr const char* kStepSDK = "sdk";
    static constexpr const char* kStepParticles = "particles";
    static constexpr const char* kStepSleepMode = "sleep mode";

    // The engine scene with a new root layer in it; the layer becomes the singleton and keeps one extra
    // reference for the application (released by its shutdown). Null when no scene can be made.
    static plat::scene::Scene* scene();
    static CRootLayer* create();
    // The singleton; made with `new` (and its release registered with the teardown registry) when
    // none exists.
    static CRootLayer* GetInstance();
    // The singleton or null (never creates one).
    static CRootLayer* PeekInstance() { return m_pInstance; }
    // Drops the singleton's reference and clears the pointer.
    static void DestroyInstance();
    // Only clears the pointer (the scene owns the layer).
    static void ClearInstance() { m_pInstance = nullptr; }

    bool init() override;

    // The main loop, scheduled every frame by init.
    void OnUpdate(float dt);

    // Touches are read and left to the windows and the zone layer.
    bool onTouchBegan(plat::scene::Touch* touch, plat::scene::Event* event) override;
    void onTouchMoved(plat::scene::Touch* touch, plat::scene::Event* event) override;
    void onTouchEnded(plat::scene::Touch* touch, plat::scene::Event* event) override;
    // Hands every key release to the back-key manager: its hot keys, then the window closing.
    void onKeyReleased(plat::scene::EventKeyboard::KeyCode code, plat::scene::Event* event) override;

    void menuCloseCallback(plat::core::Ref* sender);
    // Ends the engine's director: the application closes.
    static void GameExit();
    // The quit handler of the exit questions: OK (1484) leaves the party match of the player's party
    // (when a character is active) and ends the game, Cancel (1078) goes back to the Android side,
    // anything else does nothing.
    void GameQuit(CEvent* event);
    bool IsQuitRequested() const { return m_bQuitRequested; }
    // Called by the connection manager to reconnect to the account server.
    static void ConnectToAccount(float);

    // Clears the in-game state when the client leaves the world (back to the server list): every
    // window, the zone and the active object, the guide sets, the zone and HUD layers and the UI
    // layer's children, the in-game layers' instances, the music, the player's per-character managers
    // (quests, campaign events) and the set of players who attacked the player. Only what exists is
    // cleared.
    void Reset();

    // The in-game layers, when the server's zone environment arrives: the zone layer, the screen-effect
    // layer and the HUD layer (built by its Make), children of this layer in that order.
    void CreateIngameLayer();
    // The HUD layer's child with that tag (a HUD window), or null.
    CFrameLayer* GetFrameLayerAt(int tag) const;

    // Zone entry: closes the windows that do not survive it (a special instance closes every window
    // that IsClosedClass allows; elsewhere the field windows listed in the source stay too). Nothing
    // happens without an active character in a zone or without open windows.
    void CloseFrameJoinZone();
    // The walk of CloseFrameJoinZone for a character in a zone, special instance or not.
    void CloseFramesForZoneEntry(bool specialInstance);
    // False for the windows that survive every zone entry.
    static bool IsClosedClass(const std::string& name);

    // Counted show and hide requests of the zone layer: full-screen windows hide it while open. The
    // count starts at 1 and is never reset; the zone layer (when there is one) is visible exactly while
    // the count is above 0.
    void SetZoneVisible(bool show);
    static int GetZoneVisibleCount() { return m_nZoneVisibleCount; }

    // The window stack: at most one open window per class name.
    // The open window of that class shown again, or a new one made by class name; null (and logged)
    // when no window class of that name is registered.
    CFrameLayer* OpenUIFrame(const char* name, int kind, bool guide, bool action);
    // Hides an open window; it stays open.
    void CloseFrame(const char* name);
    // Removes an open window and clears its class's instance; false when none of that name is open.
    bool DeleteFrame(const char* name);
    CFrameLayer* FindFrame(const char* name) const;
    const std::map<std::string, CFrameLayer*>& GetFrameMap() const { return m_mapFrame; }

    void OpenWaitingPopup(const std::string& text);
    void DeleteWaitingPopup();
    bool IsWaitingPopup() const { return m_bWaitingPopup; }

    // "open NAME", "close NAME", "delete NAME", "waiting on", "waiting off", "quit", in call order, so
    // that the road through the screens can be followed before the screens themselves exist.
    const std::vector<std::string>& GetWindowLog() const { return m_vecWindowLog; }
    void ClearWindowLog() { m_vecWindowLog.clear(); }

    // Every frame: which windows show, by the tutorial and reward state.
    void UpdateWindowVisiblePriority();

    // Steps of every update are appended to the list while it is set (null stops it). Tests and the
    // host's dump read the main loop's order from it.
    static void SetUpdateTrace(std::vector<std::string>* trace) { m_pUpdateTrace = trace; }

    static CRootLayer* m_pInstance;

protected:
    CRootLayer();
    ~CRootLayer() override;

private:
    void Trace(const char* step);
    // Every window out of the map, each class's instance cleared, each window freed.
    void DropAllFrames();
    static void ReleaseFrame(CFrameLayer* frame);

    std::map<std::string, CFrameLayer*> m_mapFrame; // one reference each
    std::vector<std::string> m_vecWindowLog;
    bool m_bWaitingPopup = false;
    bool m_bQuitRequested = false;
    double m_dWaitingPopupTime = 0.0;

    static int m_nZoneVisibleCount;
    static std::vector<std::string>* m_pUpdateTrace;
};

extern CRootLayer* CRootLayerInstance;

// Screen points for the zone, in the zone resolution (g_zoneResolution):
//   ConvertPoint(Vec2)      flips y against the design height, then scales by the window size
//   ConvertPoint(x, y)      the same with y flipped against the device height
//   ConvertRatePt(x, y)     a point in zone units scaled to the window, no flip
plat::core::Vec2 ConvertPoint(const plat::core::Vec2& point);
plat::core::Vec2 ConvertPoint(float x, float y);
plat::core::Vec2 ConvertRatePt(float x, float y);
