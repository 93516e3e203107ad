#pragma once
#include <map>
#include <string>

#include "platform/scene/event.h"

class CFrameLayer;

// What the Android back key does. The root layer hands every key release here: OnCheckHotKey, then
// OnCheckCloseFrame with its table of open windows (class name to window). The back key cancels a
// running tutorial guide, else closes the top window that may be closed, else (with nothing to close,
// or outside the world) asks the Android side for the exit confirmation. Main thread only.
//
// The tutorial guide and the tooltip, main-menu and dialogue windows come with their features; so far
// the decision runs without them (a tooltip or main menu on top is still closed by its class name).
class CKeyReleasedManager {
public:
    static constexpr int kBackKey = 6;

    static CKeyReleasedManager* GetInstance();
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }

    void OnCheckHotKey(int keyCode, plat::scene::Event* event);
    void OnCheckCloseFrame(int keyCode, plat::scene::Event* event,
                           const std::map<std::string, CFrameLayer*>& windows);
    void OnCheckCloseFrameAndroid(int keyCode, plat::scene::Event* event,
                                  const std::map<std::string, CFrameLayer*>& windows);

    // Windows the back key never closes (when one is on top, back does nothing).
    static bool IsClosedClass(const std::string& name);
    // Windows never counted as the top one, even when drawn above the others.
    static bool IsExceptionClass(const std::string& name);
    // Windows closed by back although they have no close button.
    static bool IsNoCloseBtnDeleteClass(const std::string& name);

    static CKeyReleasedManager* m_pInstance;

private:
    CKeyReleasedManager() = default;
};
