#pragma once
#include <functional>
#include <map>
#include <string>

#include "platform/core/geometry.h"

class CBaseControl;
class CEvent;
class CFrameLayer;

// What the floors under the windows ask of them: a window opened by frame id or class name, a tab
// pressed in it, an alert box, the full-screen waiting layer, the topmost of a set of windows. The
// window floor registers the answer when its floor is installed; without it nothing opens or shows.
struct IUiWindows {
    // Null when the frame id names no window class or nothing opened.
    virtual CFrameLayer* OpenByFrameId(int frameId) = 0;
    virtual CFrameLayer* OpenByName(const std::string& className) = 0;
    // Presses the control of that id and selects that tab.
    virtual void PressTab(CFrameLayer* window, int tab) = 0;
    // A one-button alert box of 300 x 144 with the text.
    virtual void ShowAlert(const std::string& text) = 0;
    // The same box; its press calls onPress with the box's event (valid during the call only).
    virtual void ShowAlert(const std::string& text, std::function<void(CEvent*)> onPress) = 0;
    // A No-and-Yes box of 300 x 144 with the text; its press calls answer with whether it was Yes.
    virtual void AskYesNo(const std::string& text, std::function<void(bool yes)> answer) = 0;
    virtual void MakeWaitLayer(CBaseControl* owner, const std::string& name, const plat::core::Color4B& color) = 0;
    virtual void DeleteWaitLayer(const std::string& name) = 0;
    virtual CFrameLayer* GetTopFrameLayer(const std::map<std::string, CFrameLayer*>& windows) = 0;

protected:
    ~IUiWindows() = default;
};

void SetUiWindows(IUiWindows* windows);
// The registered answer; null before the window floor registered.
IUiWindows* GetUiWindows();
