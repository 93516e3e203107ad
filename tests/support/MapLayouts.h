#pragma once
#include <map>
#include <string>
#include <vector>

#include "support/UiTableWriter.h"

namespace umbtest {

// The layouts of the maps, as the game's tables lay them out:
//   1744 minimap 240 x 210: zone name 1371, the map area 1018 (custom, 10,30 220 x 150) with the
//        coordinates 1404 and 1407 in it, the open-map button 1056 ("지도") over the area's top right,
//        collapse 1043 and expand 1054 below it, the plates 1550 and 1551, the day and night icons
//        1552 and 1553 and the day/night button 1055
//   1123 map window 1000 x 640: the world tab 1010, the detail tabs 1012 and 1077, the eight local
//        tabs (1014 ... 1125), the pages' place 1087 (custom, 20,60 960 x 560), the gold display 1278 and
//        the ruby display 1080, each with its shop button (1043, 1054)
//   1125 detail map page 960 x 560: the view 1518 (10,10 600 x 500), the arrows 1054 and 1055 at its
//        sides, the NPC and monster radio buttons 1575 and 1576, the list 1423, the price caption 1382
//        and the gold price 1278, the instant move 1043
//   1134 NPC and portal row 300 x 60: icon 1518, name 1371, navigate 1054 ("이동")
//   1169 monster row 300 x 75: name 1371, level 1382, navigate 1054 (the row's marker stands at 30, 37.5)
std::vector<UiWindow> MapLayouts();

// The maps' pictures by resource name: the minimap pictures of the sample's map zones
// ("interface/minimap/e_field51_base.png", 80 x 60, and e_base50, 40 x 40: one pixel for 12 zone
// units), the minimap's and the detail map's marker icons, and the monster marker.
std::map<std::string, std::string> MapImages();

} // namespace umbtest
