#pragma once
#include <map>
#include <string>

namespace umbtest {

// The field HUD's pictures by resource name ("interface/..."), drawn in memory: the movement pad (its
// round back, the normal and the pushed knob), the status bar (panels, gauges, end marks, potion and
// promotion buttons, class portraits), the target bar (name panel, HP bar, silver bar and its
// end, the nine type marks, the chat button), the skill panel (slot backs and frames, the strip's page arrows, the
// looting button, the special frames, the auto-hunt mark, the sample skill's and item 1's icons), the quick menu's
// three hunt buttons and the message balloon's bar. Each kind of part has its own colour so a screenshot shows the
// layout. Beside them, the ani-sprite packs ("interface/anisprite/...bin") of the rage gauges (fill, bar, full glow),
// the skill and outrage taps and the status bar's gauge shines.
std::map<std::string, std::string> HudImages();

// A HUD without a field, as the benchmarks build one: the stepped clock, the resource root at the
// folder and the HUD's pictures written into it.
void UseHudFolder(const std::string& root);

} // namespace umbtest
