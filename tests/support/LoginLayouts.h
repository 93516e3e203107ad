#pragma once
#include <map>
#include <string>
#include <vector>

#include "support/UiTableWriter.h"

// The layouts of the login road's windows, with the control ids and kinds the windows rely on, and the
// images they show, for tests and the sample folder:
//   1327 ID and password login 1280 x 720: edits 1001 and 1516 (kind 16), check 1608 and 1144, buttons
//        1425 (log in), 1274 (server) and 1043 (settings), labels 1371, 1180, 1713, 1712, 1517, 1002
//   1473 server select 1280 x 720: buttons 1043, 1426, 1623, 1622, 1624; labels 1518, 1382, 1529, 1404,
//        1371, 1393
//   1474 all-servers list 1300 x 600: group list 1423 (kind 12, 270 x 400 at
//        (20, 100)), close 1059, label 1518
//   1443 group row 270 x 60: labels 1371 (name), 1518 (recommended) and 1529 (new)
//   1057 disconnect 500 x 300: label 1371, buttons 1425 and 1151
//   1578 connection queue 400 x 250: labels 1420 and 1422, cancel 1078
namespace umbtest {

std::vector<UiWindow> LoginLayouts();
// The images of those windows (relative to the resource root): the server button strip, the state
// and corner icons.
std::map<std::string, std::string> LoginImages();
// The disconnect window and the connection queue, which the window stage lays out for every test.
UiWindow DisconnectLayout();
UiWindow QueueLayout();

} // namespace umbtest
