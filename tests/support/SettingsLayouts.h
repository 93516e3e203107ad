#pragma once
#include <vector>

#include "support/UiTableWriter.h"

namespace umbtest {

// The settings window and its auto-hunting page, as the sample lays them out:
//   1486 settings window 1000 x 620, captioned with its close button: the seven tabs 1686 and
//        1690-1695 along the top (1686 the auto-hunting page) and the page place 1087 below them
//   1434 auto-hunting page 960 x 500, no frame of its own: the potion-order radios 1686 / 1690, the
//        target radios 1691 / 1692, the checks 1144, 1145 and 1146, the search-range radios 1693-1696,
//        the HP slider 1024 with its label 1026 and the MP slider 1025 with its label 1027 on the
//        strip 1029, the MP mark 1549 beside it
std::vector<UiWindow> SettingsLayouts();

} // namespace umbtest
