#pragma once
#include <map>
#include <string>
#include <vector>

#include "features/PropTier.h"
#include "support/UiTableWriter.h"

namespace umbtest {

// The tier and wanted windows' layouts, as the game's tables lay them out (labels left-aligned, pictures
// 40 x 40, currency controls 200 x 30 of "interface/icon_gold.png"):
//   1810 tier window 1280 x 720: tabs 1686, 1690, 1691; page place 1087 (kind 18, 20, 70, 1240 x 580);
//        buttons 1043 ruby, 1054 gold; label 1393 week points; currencies 1224, 1009, 1080 (cash), 1278
//   1805 PvP page 1240 x 580: record tabs 1686, 1690, 1691; list 1423 (600 x 434); paging label 1411,
//        buttons 1058, 1059; wanted list 1424 (600 x 434); paging label 1393, buttons 1055, 1056,
//        refresh 1054; check box 1144; ranking button 1060
//   1806 record row 600 x 62: labels 1371, 1382, 1393, 1407, 1408; pictures 1518, 1540, 1548; node 1224
//   1020 wanted row 600 x 62: labels 1382, 1371; picture 1518; gold 1224
//   1022 record popup 500 x 400 and 1032 wanted target 500 x 400 (their controls, buttons 1043, 1054)
//   1811 help popup 500 x 360; 1797 tier page 1160 x 640 with its strip 1423 (1040 x 330); 1804 tier
//   row 260 x 330; 1807 race-war clock 300 x 80
std::vector<UiWindow> TierLayouts();
// The pictures those windows show: the tier icons "interface/icon/tier/<icon>.png" of SampleTiers, the
// tier class icons "interface/tier/ui_tier_*_icon.png", the win and lose pictures, the guild marks'
// pack "interface/ui_guild_mark.bin" (4 marks) and "interface/icon_gold.png".
std::map<std::string, std::string> TierImages();

// The tiers the sample adds to its table for races 1 and 2: groups 10-12, levels 1-3 each, named
// "Tier G-L", icons "tier_G_L"; the first of each race has gold and three reward items, the others a
// single item. Every group's first level has four bonuses.
std::vector<PropTier> SampleTiers(int rewardItem);

} // namespace umbtest
