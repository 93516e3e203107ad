#pragma once
#include <map>
#include <string>

#include "support/UiTableWriter.h"

// Game data of the HUD's periphery, drawn in memory so that a screenshot shows each part.
//
// The skeletons of the growth celebrations, as the game data carries them for each race: a JSON
// skeleton, its atlas and its page, readable in a screenshot. Slots "levelup_text" (attachments
// "levelup_text", a gold "LV UP" banner, and "tierup_text", a cyan "TIER UP" banner; none in the setup
// pose), "1" (the tens: attachments "0" to "10") and "0" (the ones: "0" to "9"); both digit slots show
// "-" in the setup pose. Animations "action" and "action2", one second each, grow the root.
// The slayer's digits are white, the vampire's red.
namespace umbtest {

// Files by resource path: sprite/spine/<stem>.json, .atlas and .png for both races.
std::map<std::string, std::string> CelebrationSkeletonFiles();

// The speech balloon's pictures by resource name: "interface/speechballon/speechballon.png", a 32 x 32
// dark bubble with a light edge and cut corners (its centre 16 x 16 stretches), and
// "interface/speechballon/speechballon_arrow.png", a 20 x 12 light wedge pointing down; the party row's
// HP gauge (red) and silver gauge (grey), 160 x 12 each, under "interface/main_ui/party/"; the count
// badge "interface/badge/badge_num01.png", a red disc of 24 x 24.
std::map<std::string, std::string> PeripheryImages();

// The item hotkey popup's layout (frame 1468, 560 x 360): the item's place 1612 (84 x 84 at (40, 50)),
// its name label 1613 beside it and the description label 1615 under it, and the three quick slots
// 1054, 1043 and 1055 (buttons of 100 x 100 along the bottom, for shortcut slots 12, 13 and 14).
UiWindow HotkeySetLayout();

// The left pane (frame 1926, 330 x 440, its background "main_ui/left/leftpane_back.png" clear: its tab
// radios quest 1364, party 1509, target 1575 and bible war 1576 (80 x 36, captions on the left) across
// the top, the collapse 1367 and expand 1368 buttons (34 x 60) at the right edge) and a party row of it (frame 1833,
// 260 x 80): the class icon 1518, the name label 1371, the gauges' place 1540, the selection frame 1529 and the member
// backdrop 1057 (pictures), and the buttons add friend 1043, information 1054, leave 1055 (small, along the bottom) and
// invite 1056 ("+", over the row).
UiWindow LeftPaneLayout();
UiWindow PartyRowLayout();
// The left pane's target tab (frame 1058, 270 x 300): its list 1423 over the whole tab; and a row
// (frame 1061, 260 x 60): the tier icon 1518, name 1371, level 1393, distance 1382 and the gauges'
// place 1529 (an empty node, 160 x 12, as wide as the party gauges).
UiWindow TargetTabLayout();
// The main menu (frame 1060, 560 x 300, a caption with its close button): the icons' paged scroll
// control 1609 (kind 26, horizontal, 520 x 220).
UiWindow MainMenuLayout();
UiWindow TargetRowLayout();
// The quest notice toast (1494): its text label 1702.
UiWindow QuestNoticeLayout();
// The system toast (1452): label 1702 across it.
UiWindow SystemNoticeLayout();
// The operator's toast (1310): label 1277 across it.
UiWindow GmNoticeLayout();

// The animation length of both animations, in seconds.
constexpr float kCelebrationSeconds = 1.0f;

} // namespace umbtest
