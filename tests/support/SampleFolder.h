#pragma once
#include <string>

namespace umbtest {

// The sample resource folder that scripts/run hands to the host, and the road test plays on: three
// resource packs, the configuration files (ID and password login), a sprite pack, a configure/ folder
// of every table and the window layout and font tables under config_ui/. False, with what failed in
// `error`, when something cannot be written.
bool WriteSampleFolder(const std::string& folder, std::string& error);

} // namespace umbtest
