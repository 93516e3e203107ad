#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/scene/layer.h"

class CEvent;
class CFrameLayer;
class CPropWndFrame;
class CResolution;

namespace plat::scene {
class MenuItem;
class Node;
class Scene;
} // namespace plat::scene

// Tells the floors above the shell of the root layer's life and frame: it was made or goes, and the
// steps of its main loop that live above the shell, each at its place in the loop; the composition
// root answers with the world, the connection manager, the window priorities, the SDK bridge and the
// particle kit.
struct IRootLayerFrame {
    virtual void OnRootLayerMade() = 0;
    // A root layer goes: its windows are dropped, then it is still the singleton (Going), then no more
    // (Gone).
    virtual void OnRootLayerGoing() = 0;
    virtual void OnRootLayerGone() = 0;
    virtual void UpdateConnectManager() = 0;
    virtual void UpdateWindowVisiblePriority() = 0;
    virtual void UpdateSDK() = 0;
    virtual void UpdateParticles(float dt) = 0;

protected:
    ~IRootLayerFrame() = default;
};

// Tells the field what the root layer needs of it: its in-game layers (made in the order zone, screen
// effects, HUD, and found again), that the zone layer was hidden, and where the player's character is;
// the composition root answers from the world, the effects and the HUD.
struct IRootLayerField {
    // Null when the layer cannot be made; the HUD layer is built already.
    virtual plat::scene::Node* MakeZoneLayer() = 0;
    virtual plat::scene::Node* MakeScreenEffectLayer() = 0;
    virtual plat::scene::Node* MakeHUDLayer() = 0;
    // Null while there is none.
    virtual plat::scene::Node* GetZoneLayer() = 0;
    virtual plat::scene::Node* GetHUDLayer() = 0;
    // The zone layer went hidden by a full-screen window.
    virtual void OnZoneHidden() = 0;
    // -1 without a character in a zone, 1 in a special instance, else 0.
    virtual int GetActiveZoneKind() = 0;

protected:
    ~IRootLayerField() = default;
};

// Tells the screens above what the root layer's windows and keys need: the guide's step count, the
// notice of a window the zone blocks, the player's answer to the quit question, the waiting time-out's
// alert, a linked window's list, the caches a deleted window leaves and the key releases; the
// composition root answers from the guide, the notices, the editions, the controls, the loading manager
// and the back-key manager.
struct IRootLayerWindows {
    virtual int GetGuideStepCount() = 0;
    virtual void ShowBlockedWindowNotice() = 0;
    // Cancel (false): back to the Android side; OK (true): the party match is left before the game ends.
    virtual void OnQuitAnswer(bool quit) = 0;
    virtual void OnWaitingTimedOut() = 0;
    // The list control of that id in the window, if it is one, scrolled to the entry (from 0).
    virtual void ScrollToListEntry(CFrameLayer* window, int controlId, int entry) = 0;
    // The cached UI sprite packs and textures that no open window or queued load needs go (a low
    // device, after every window it deletes).
    virtual void ReleaseUnusedCaches() = 0;
    virtual void OnKeyReleased(int keyCode, plat::scene::Event* event,
                               const std::map<std::string, CFrameLayer*>& frames) = 0;

protected:
    ~IRootLayerWindows() = default;
};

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
    // The reset's steps of the floors above, run in the order added: those before the windows are
    // dropped, then those after. The composition root adds them.
    enum EResetPhase { RESET_BEFORE_WINDOWS, RESET_AFTER_WINDOWS };
    using ResetStep = void (*)();
    static void AddResetStep(EResetPhase phase, ResetStep step);

    // The floors above the shell the root layer asks (null: none).
    static void SetFrame(IRootLayerFrame* frame);
    static void SetField(IRootLayerField* field);
    static void SetWindows(IRootLayerWindows* windows);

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

    // The window stack: at most one open window per class name, kept by name from its opening until
    // DeleteFrame (or Reset) takes it out; hiding it (CloseFrame) keeps it open. Windows are made by
    // class name and built from their layout record.
    //
    // Position kinds of OpenUIFrame, in the UI area (g_uiResolution), and the opening animation each
    // plays (CActionFactory::UIAction):
    //   0  centred; animation 1 unless the window is as large as the area
    //   1  centred horizontally, its top at the area's top
    //   2  centred horizontally, its bottom at the area's bottom
    //   3  centred vertically at x 0; animation 3
    //   4  centred vertically, its right at the area's right; animation 2
    //   any other kind leaves the window where it is, without animation
    //
    // The open window of that class shown again (nothing else happens), or a new one: made by class
    // name, refused in a zone that blocks its frame id (a notice, null), built on the UI layer, placed
    // by kind, and animated when `action` is set and the kind has an animation. Null (logged) when no
    // window class of that name is registered.
    CFrameLayer* OpenUIFrame(const char* name, int kind, bool guide, bool action);
    // The same built from the given layout record, without the block check, always animated; an open
    // window of the class is only shown again, and the answer is then null.
    CFrameLayer* OpenUIFrameWithProp(const char* name, CPropWndFrame* prop, int kind, bool guide);
    // Windows on this layer itself (OpenFrame) or on the HUD layer, centred, without animation.
    CFrameLayer* OpenFrame(const char* name, bool guide);
    CFrameLayer* OpenHUDFrame(const char* name, bool guide);
    CFrameLayer* OpenHUDFrameWithProp(const char* name, CPropWndFrame* prop, bool guide);
    // Adds a window to the UI (HUD) layer without entering it into the map.
    void AddFrame(CFrameLayer* frame);
    void AddUIFrame(CFrameLayer* frame);
    void AddHUDFrame(CFrameLayer* frame);
    void AddLayer(plat::scene::Layer*) {}
    void AddUILayer(plat::scene::Layer*) {}
    void AddHUDLayer(plat::scene::Layer*) {}
    // Hides an open window; it stays open.
    void CloseFrame(const char* name);
    // Removes an open window and clears its class's instance; false when none of that name is open.
    bool DeleteFrame(const char* name);
    CFrameLayer* FindFrame(const char* name) const;
    // The first open window, in name order, with that frame id; null when none.
    CFrameLayer* FindFrameWithFrameId(int frameId) const;
    // The UI layer's child tagged with the frame id; once there is a HUD layer, the HUD layer's child
    // with that tag instead (null included).
    plat::scene::Node* FindNodeWithFrameId(int frameId) const;
    // True (with a 3-second notice) when the active zone blocks the window's frame id.
    bool OnCheckBlockWnd(CFrameLayer* frame);
    const std::map<std::string, CFrameLayer*>& GetFrameMap() const { return m_mapFrame; }
    int GetFrameLayerSize() const { return static_cast<int>(m_mapFrame.size()); }

    // Deletes every open main-summary page window but the one named `keep` (all when it is empty), then
    // the character inventory.
    void DeleteAllMainSummaryPages(const std::string& keep);
    void DeleteAllMainSummaryPagesByFrameId(int frameId);
    // Opens the window a daily-menu link names, presses its button and scrolls its list as the link
    // says; the window found by the link's frame id, or null.
    CFrameLayer* FrameLinkForScript(int linkId);

    // The waiting window (CWndWaiting) while a connection is made: it shows only when the wait lasts
    // longer than a second, and after 20 seconds more the game connection is dropped (disconnect reason
    // 6) and the player gets the disconnect message. The text is not used.
    void OpenWaitingPopup(const std::string& text);
    void DeleteWaitingPopup();
    void OnUpdateWaitingPopup(float dt);
    bool IsWaitingPopup() const;

    // Blocks every touch for that long: a transparent full-screen touch button above everything, at z
    // order 200 under the name kTouchStopTimerName, that removes itself. The controls' command handlers
    // call it after every press with 0.01 s.
    static constexpr const char* kTouchStopTimerName = "LAYER_ZORDER_TOUCHSTOPTIMER";
    static constexpr int kTouchStopTimerZOrder = 200;
    void TouchStopTimer(float seconds);
    plat::scene::Node* MakeCloseTimeProgress(double seconds);
    // An image-less menu item over a colour layer (tag 100) whose press does nothing; the flag is not used.
    plat::scene::MenuItem* MakeTouchBtn(CRootLayer* target, const plat::core::Size& size, bool flag,
                                        const plat::core::Vec2& position, const plat::core::Vec2& anchor, float opacity,
                                        int tag, const plat::core::Color3B& color);
    void TouchBtnOnCommand(plat::core::Ref*) {}
    // Removes the node from its parent with cleanup.
    void ButtonEnableProcessOver(plat::scene::Node* node);

    // The window the item tooltips are opened in, or null.
    CFrameLayer* GetTooltipParentLayer() const { return m_pTooltipParentLayer; }
    void SetTooltipParentLayer(CFrameLayer* window) { m_pTooltipParentLayer = window; }

    // "open NAME", "close NAME", "delete NAME", "waiting on", "waiting off", "quit", in call order: the
    // road through the screens, for the host's dump and the tests. The most recent kWindowLogLines are
    // kept: a server's messages open and close windows without end.
    static constexpr size_t kWindowLogLines = 1000;
    const std::vector<std::string>& GetWindowLog() const { return m_vecWindowLog; }
    void ClearWindowLog() { m_vecWindowLog.clear(); }

    // Every frame: which windows show, by the tutorial and reward state.
    void UpdateWindowVisiblePriority();

    // Steps of every update are appended to the list while it is set (null stops it). Tests and the
    // host's dump read the main loop's order from it.
    static void SetUpdateTrace(std::vector<std::string>* trace);

    static CRootLayer* m_pInstance;

protected:
    CRootLayer();
    ~CRootLayer() override;

private:
    void Trace(const char* step);
    // Every window out of the map, each class's instance cleared, each window freed.
    void DropAllFrames();
    static void ReleaseFrame(CFrameLayer* frame);
    // The open window of the class shown again, or null; either way the request is logged.
    CFrameLayer* ShowOpenFrame(const std::string& name);
    // A new window of that class made by name; null (logged) when there is no window class of it.
    CFrameLayer* CreateFrame(const std::string& name);
    // Builds a new window into `parent` from its record (or the given one) and puts it into the map.
    void BuildFrame(const std::string& name, CFrameLayer* frame, plat::scene::Node* parent, CPropWndFrame* prop);
    // OpenUIFrame, and with `withProp` OpenUIFrameWithProp.
    CFrameLayer* OpenOnUILayer(const std::string& name, CPropWndFrame* prop, int kind, bool guide, bool action,
                               bool withProp);
    // OpenFrame and the HUD openers: centred in the area, no animation; the guide is put on the window
    // (only when building it added no guide step, when the last flag says so).
    CFrameLayer* OpenCentred(const std::string& name, plat::scene::Node* parent, const CResolution& area,
                             CPropWndFrame* prop, bool guide, bool guideWithoutNewSteps);
    // Moves a window to its place by kind; answers the opening animation of the kind (0 for none).
    int PlaceFrame(CFrameLayer* frame, int kind);

    // Appends to the window log, dropping its oldest lines past kWindowLogLines.
    void NoteWindow(std::string line);

    std::map<std::string, CFrameLayer*> m_mapFrame; // one reference each
    std::vector<std::string> m_vecWindowLog;
    bool m_bQuitRequested = false;
    double m_dWaitingPopupTime = 0.0;
    CFrameLayer* m_pTooltipParentLayer = nullptr;

    static int m_nZoneVisibleCount;
};

extern CRootLayer* CRootLayerInstance;

// Screen points for the zone, in the zone resolution (g_zoneResolution):
//   ConvertPoint(Vec2)      flips y against the design height, then scales by the window size
//   ConvertPoint(x, y)      the same with y flipped against the device height
//   ConvertRatePt(x, y)     a point in zone units scaled to the window, no flip
plat::core::Vec2 ConvertPoint(const plat::core::Vec2& point);
plat::core::Vec2 ConvertPoint(float x, float y);
plat::core::Vec2 ConvertRatePt(float x, float y);
