#pragma once
#include <map>
#include <string>

namespace umbtest {

// The field HUD's pictures by resource name ("interface/..."), drawn in memory: the movement pad (its
// round back, the normal and the pushed knob), the target bar (name panel, HP bar, silver bar and its
// end, the nine type marks, the chat button), the skill panel (slot backs and frames, the special
// frames, the auto-hunt mark, the sample skill's and item 1's icons) and the message balloon's bar.
// Each kind of part has its own colour so a screenshot shows the layout.
std::map<std::string, std::string> HudImages();

} // namespace umbtest
