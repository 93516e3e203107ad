#pragma once
#include <map>
#include <string>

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
// "interface/speechballon/speechballon_arrow.png", a 20 x 12 light wedge pointing down.
std::map<std::string, std::string> PeripheryImages();

// The animation length of both animations, in seconds.
constexpr float kCelebrationSeconds = 1.0f;

} // namespace umbtest
