#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "support/UiTableWriter.h"

namespace plat::host {
class Host;
}
namespace plat::scene {
class Node;
}
class CWndAlert;

namespace umbtest {

// A control record at (left, top) of the size, with the image (image style 0) and text.
UiControl Control(int16_t id, int16_t kind, int16_t left, int16_t top, int16_t width, int16_t height,
                  const std::string& image, const std::string& text);

// A list row window's whole-row check box (kind 35) of the row's size, cut from the six-cell
// "check_alert.png": a list turns it into the row's toggle, through which a player touches the row.
UiControl RowToggle(int16_t id, int16_t width, int16_t height);

// The layouts of the windows the window stack opens itself, as the game's tables lay them out:
//   1005 message box 400 x 200: text label 1702 (kind 4) over the top, OK 1484, Cancel 1078, Yes 1715
//        and No 1449 (kind 7, 100 x 40 cells of "butt_alert.png") at the bottom, check box 1143 (kind
//        8, "check_alert.png") and block button 1183 (kind 7) above them, both hidden
//   1109 waiting window 300 x 100 with a label
//   1190 low-device offer 500 x 300: labels 1371, 1382, 1393 and the confirm button 1016
//   1057 disconnect window and 1578 connection queue (support/LoginLayouts.h)
UiWindow MessageBoxLayout();
UiWindow WaitingLayout();
UiWindow LowDeviceLayout();

// The files of those windows (and of `more`) relative to the resource root: config_ui/guiform.dat,
// config_ui/lang.dat with TrueType fonts 1 to 6 (sizes 11 to 16) in every language, and the button
// images under interface/ (a three-cell 300 x 40 button strip, a six-cell 180 x 30 check strip).
std::map<std::string, std::string> BuildWindowFiles(const std::vector<UiWindow>& more = {});

// A running root scene with its UI layer on a host, over a resource root with the window files: what a
// test needs to open windows through the window stack and press their buttons as a player does. Made
// after the host has launched; it sets the UI area to the 1280 x 720 frame. The process-state restore
// after each test takes down what it made.
class WindowStage {
public:
    // `files` are written beside the window files (images, say).
    WindowStage(plat::host::Host& host, const std::string& root, const std::vector<UiWindow>& more = {},
                const std::map<std::string, std::string>& files = {});

    // Frames until the opening animations are over and the touch blocker of an earlier press is gone
    // (0.7 s of the stepped clock, in steps of 1/30 s).
    void Settle();
    // A tap at the node's centre. The press blocks touches for 0.01 s: settle before the next tap.
    void Tap(const plat::scene::Node* node);
    // The message box's control with that id (its node tree), or null.
    plat::scene::Node* AlertControl(int id) const;
    // Settles, then taps the message box's control with that id; false when there is no such control.
    bool PressAlert(int id);
    // Where a point of the node shows on the frame (pixels, top-left origin).
    static plat::core::Vec2 PixelOf(const plat::scene::Node* node, const plat::core::Vec2& local);

private:
    plat::host::Host& m_host;
};

} // namespace umbtest
