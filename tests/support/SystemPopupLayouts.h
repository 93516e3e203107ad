#pragma once
#include <map>
#include <string>
#include <vector>

#include "support/UiTableWriter.h"

namespace umbtest {

// The system popups as the sample lays them out:
//   1466 progress bar 420 x 60: the gauge 1554 (kind 24, "system_gauge.png") 400 x 24 at (10, 18)
//   1457 number pad 230 x 270: digit keys 1461-1469 (1 to 9) in three rows from (10, 60), 0 (1474),
//        back (1470) and Enter (1471) on the bottom row, Max (1472) at the top right, the number's
//        label 1473 at the top left
//   1572 exit question 460 x 200: the question's label 1371, cancel 1043 and quit 1055 below it (no
//        close button: the back key closes it all the same)
std::vector<UiWindow> SystemPopupLayouts();
// "interface/system_gauge.png": three 400 x 24 cells one above the other (as the gauge cuts
// a sheet of no texture-info entry): the frame (dark), the bar (green) and a clear cover.
std::map<std::string, std::string> SystemPopupImages();

} // namespace umbtest
