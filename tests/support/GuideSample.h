#pragma once
#include <map>
#include <string>
#include <vector>

#include "support/RoadPackets.h"
#include "support/UiTableWriter.h"

namespace umbtest {

// The guide windows' layouts, as the game's tables lay them out:
//   1173 label 300 x 64: text 1371
//   1312 box 320 x 120: text 1709, OK 1484, cancel 1078
//   1313 helper 520 x 300: next 1043, text 1371, title 1382, picture 1518
//   1316 notice 520 x 300: text 1371, next 1448, picture 1518
//   1604 open contents 720 x 400: skip 1043, next 1448, image nodes 1529, 1540, 1548 (kind 5)
//   1160 image 720 x 480: OK 1484, picture 1518 (kind 5)
//   1315 helper NPC 520 x 300: end 1043, on 1163
//   1319 start box 400 x 120: text 1371; 1320 start page 520 x 300: OK 1484
//   1330 skip 140 x 52 without a frame: skip 1043
std::vector<UiWindow> GuideLayouts();
// The overlay's pictures under interface/guide/: the four corner marks, the straight and the diagonal
// label line, the images "tip_bag" and "tip_map" that image and open-contents steps show; the guide box's
// arrow pack (interface/sprite/ui_guide_arrow.bin) and the square effect (interface/csb/).
std::map<std::string, std::string> GuideImages();

// What one guide of the guide file holds, the few fields a sample guide sets.
struct SampleGuideStep {
    int kind = 0, frameId = 0, targetType = 0, direction = 0;
    std::vector<int> targets;
    std::string key, title, text;
};
struct SampleGuide {
    int id = 0, minLevel = 0, realTime = 0, priority = 1, openFrameId = 0, dimPercent = 50;
    std::vector<SampleGuideStep> steps;
};
// The guide file's header (u8 sections, u32 offset of each) followed by the sections as they are.
Bytes GuideFileOfSections(const std::vector<Bytes>& sections);
// configure/propguide.dat in its file form (the same texts in every language slot): one section a race.
Bytes BuildGuideFile(const std::vector<std::vector<SampleGuide>>& races);

// The guide road's own guide file, for races 1 and 2 alike: guide 3 (from level 1, forced, priority 1,
// while the menu bar 12 shows, dimmed at 50 percent) points with a label at the main-menu button 197 and
// then shows a notice; guides 40 and 41 (minimum level 0: never started by themselves) hold a step of
// every kind 0 to 10. Only the guide road's scenario has it written (guide-file road): in the shared
// sample every road that enters the world would start guide 3.
constexpr int kSampleGuideId = 3;
std::vector<SampleGuide> SampleGuides();
// Writes configure/propguide.dat into a resource folder already written by WriteSampleFolder.
bool WriteSampleGuideFile(const std::string& resources);
// The same with these guides for races 1 and 2.
bool WriteGuideFile(const std::string& resources, const std::vector<SampleGuide>& guides);

// The tour's guide: guide 42 (from level 1, forced, priority 1, while the mailbox 1036 shows) points
// with a box at the mailbox's account tab (1691), whose OK finishes it. The run's field carries it
// (guide-file tour): no road of that field but the tour opens the mailbox.
constexpr int kTourGuideId = 42;
constexpr int kTourGuideFrameId = 1036;
SampleGuide TourGuide();

// The quest tracker's guide: guide 51 (from level 1, forced, while the tracker 15 shows) points with a
// box at the tracker's first row (item 0 of its scroll control 1609), whose OK finishes it.
constexpr int kTrackerGuideId = 51;
constexpr int kTrackerFrameId = 15;
constexpr int kTrackerScrollId = 1609;
SampleGuide TrackerGuide();

} // namespace umbtest
