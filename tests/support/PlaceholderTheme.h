#pragma once
#include <map>
#include <string>
#include <vector>

#include "support/UiTableWriter.h"

// The sample's placeholder look. Every image is a flat fill inside an edge of its own colour, and each
// kind of part has its own hue, so a screenshot shows a screen's structure: window frames, buttons
// (normal, pressed, disabled), check boxes (unchecked, ticked, disabled), tabs and radios (normal,
// chosen, disabled) and list slots, each apart from its neighbours and under a readable white caption.
namespace umbtest {

// The theme's images by resource name ("interface/..."): the button strip and the check-box strip
// under the names the layouts use, and the frame, slot, tab and radio images the theme gives them.
std::map<std::string, std::string> PlaceholderThemeImages();

// Dresses the layouts in the theme: windows smaller than the screen get a frame (list rows a slot),
// the message box and the modal popups a dimming backdrop; buttons, tabs and radios stretch their
// theme image over their whole rectangle; a check box with a caption is widened so that the caption
// stands beside the box on one line.
void ApplyPlaceholderTheme(std::vector<UiWindow>& windows);

} // namespace umbtest
