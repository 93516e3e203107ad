#pragma once
#include <map>
#include <string>

#include "platform/scene/event.h"

class CFrameLayer;

// What the Android back key does. The root layer hands every key release here: OnCheckHotKey, then
// OnCheckCloseFrame with its table of open windows (class name to window). Nothing on the patch screen
// or the intro; otherwise, in this order:
//
//   a forced tutorial guide runs        the guide is cancelled (and its "cancelGuide" question closed)
//   top window not closed by back       nothing (loading, revival, waiting, disconnect, ...)
//   an item or equipment tooltip        both tooltips close
//   the main menu                       it closes
//   no player in the world              the Android side is asked for the exit question ("OnExitPopup")
//   a window closed without its button  it closes (game-out, strength box)
//   a window without a close button     nothing
//   any other top window                it closes
//   no window                           the exit question
//
// The top window is the visible one drawn in front; the system notices and the training window are
// never it. The dialogue window that skips ahead instead of closing comes with the dialogues. Main
// thread only.
class CKeyReleasedManager {
public:
    static constexpr int kBackKey = 6;

    static CKeyReleasedManager* GetInstance();
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }

    void OnCheckHotKey(int keyCode, plat::scene::Event* event);
    void OnCheckCloseFrame(int keyCode, plat::scene::Event* event, const std::map<std::string, CFrameLayer*>& windows);
    void OnCheckCloseFrameAndroid(int keyCode, plat::scene::Event* event,
                                  const std::map<std::string, CFrameLayer*>& windows);
    // The desktop form: the same, but the guide's question is the guide-cancel box's own class.
    void OnCheckCloseFrameWin32(int keyCode, plat::scene::Event* event,
                                const std::map<std::string, CFrameLayer*>& windows);

    // Windows the back key never closes (when one is on top, back does nothing).
    static bool IsClosedClass(const std::string& name);
    // Windows never counted as the top one, even when drawn above the others.
    static bool IsExceptionClass(const std::string& name);
    // Windows closed by back although they have no close button.
    static bool IsNoCloseBtnDeleteClass(const std::string& name);

    // What the back key asks of the floors above it, each registering from its own floor: a window
    // class that reacts in its own way instead of closing, a screen that takes no back key while it is
    // open (the patch screen, the intro), whether a player is in the world, and the exit question.
    using BackKeyAction = void (*)();
    using BackKeyQuery = bool (*)();
    static void SetBackKeyAction(const std::string& className, BackKeyAction action);
    static void AddBackKeyBlocker(BackKeyQuery isOpen);
    static void SetInWorldQuery(BackKeyQuery inWorld);
    static void SetExitQuestion(BackKeyAction ask);
    // The exit question set last (a host that plays the Android side puts it back when it is done).
    static BackKeyAction GetExitQuestion();

    static CKeyReleasedManager* m_pInstance;

private:
    CKeyReleasedManager() = default;
    // True when a forced guide was running and is cancelled.
    static bool CancelForcedGuide(bool desktop);
    // The decision after the guide step.
    static void CloseTopWindow(const std::map<std::string, CFrameLayer*>& windows);
};
