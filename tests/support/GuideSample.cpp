/*
 * Makes what tests of the guide windows run on: window layouts, drawn pictures and the binary
 * guide file. SampleGuide values are serialised into a Body, grouped into one section a race,
 * joined behind a table of offsets and then written to disk. The record format is set by PutStep
 * and PutGuide alone, so both must stay in line with whatever reads the file. The pictures are
 * computed in memory and returned under the paths they are to be stored at. No state is kept
 * between calls.
 */
#include "support/GuideSample.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/FieldWindowLayouts.h"
#include "support/ImageFixtures.h"
#include "support/ItemWindowLayouts.h"
#include "support/SpriteFixtures.h"
#include "support/WindowStage.h"

namespace umbtest {

namespace {

// Leaves the window without a picture and with the no-close style; the label and the box get their
// frame picture from GuideLayouts afterwards.
UiWindow Framed(int16_t id, int16_t width, int16_t height, std::vector<UiControl> controls) {
    UiWindow window;
    window.id = id;
    window.width = width;
    window.height = height;
    window.image = "";
    window.style = kNoCloseStyle;
    window.controls = std::move(controls);
    return window;
}

UiControl Picture(int16_t id, int16_t left, int16_t top, int16_t width, int16_t height) {
    return Control(id, 5, left, top, width, height, "", "");
}

std::string Filled(int width, int height, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = red, pixels[i + 1] = green, pixels[i + 2] = blue, pixels[i + 3] = alpha;
    }
    return encodePng(pixels, width, height, true);
}

// A corner mark: an L of two 6-pixel bars, its corner at the picture's corner `which` (0 lower-left,
// 1 upper-left, 2 upper-right, 3 lower-right of the target it frames).
std::string Corner(int which) {
    constexpr int kSide = 28, kBar = 6;
    std::vector<uint8_t> pixels(kSide * kSide * 4, 0);
    const bool left = which <= 1, top = which == 0 || which == 3; // rows run top to bottom
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // A pixel counts if it lies in either bar, so the 6 x 6 square where they cross is
            // painted once and the rest stays transparent.
            const bool bar = (left ? x < kBar : x >= kSide - kBar) || (top ? y < kBar : y >= kSide - kBar);
            if (!bar) continue;
            uint8_t* p = &pixels[static_cast<size_t>(y * kSide + x) * 4];
            p[0] = 255, p[1] = 214, p[2] = 60, p[3] = 255;
        }
    return encodePng(pixels, kSide, kSide, true);
}

// The diagonal line: from the lower-left to the upper-right corner, 4 pixels thick.
std::string Diagonal() {
    constexpr int kSide = 40;
    std::vector<uint8_t> pixels(kSide * kSide * 4, 0);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // kSide - 1 - y is the height above the bottom row. Row 20 has height 19 and is
            // painted from x 17 to 21; the bottom row, height 0, from 0 to 2.
            if (std::abs((kSide - 1 - y) - x) > 2) continue;
            uint8_t* p = &pixels[static_cast<size_t>(y * kSide + x) * 4];
            p[0] = 255, p[1] = 214, p[2] = 60, p[3] = 255;
        }
    return encodePng(pixels, kSide, kSide, true);
}

// The guide box's arrows: one section a direction 1-8, each a 24 x 24 triangle pointing from the box
// towards its target (1 down-right, 2 down-left, 3 up-right, 4 up-left, 5 right, 6 left, 7 down, 8 up;
// rows run top to bottom), side by side on one sheet.
std::string ArrowPack() {
    constexpr int kSide = 24;
    const float pointing[8][2] = {{0.7071f, 0.7071f},
                                  {-0.7071f, 0.7071f},
                                  {0.7071f, -0.7071f},
                                  {-0.7071f, -0.7071f},
                                  {1, 0},
                                  {-1, 0},
                                  {0, 1},
                                  {0, -1}};
    std::vector<uint8_t> pixels(static_cast<size_t>(kSide) * 8 * kSide * 4, 0);
    SprPackSpec spec;
    for (int d = 0; d < 8; ++d) {
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // Measured from the middle of the cell to the pixel's centre, so x runs from -11.5
                // to 11.5 and the triangles come out symmetrical.
                const float px = static_cast<float>(x) - kSide / 2.0f + 0.5f,
                            py = static_cast<float>(y) - kSide / 2.0f + 0.5f;
                // The offset is split into its part along the direction and its part at right
                // angles. Each direction has length 1, hence 0.7071 on the diagonals, so that all
                // eight arrows have one size.
                const float along = px * pointing[d][0] + py * pointing[d][1];
                const float across = px * pointing[d][1] - py * pointing[d][0];
                // Half the width falls from 9 at the tail (along -9) to 4.5 in the middle and 0 at
                // the tip (along 9).
                if (along < -9 || along > 9 || std::abs(across) > (9 - along) / 2) continue;
                uint8_t* p = &pixels[(static_cast<size_t>(y) * kSide * 8 + static_cast<size_t>(d * kSide + x)) * 4];
                p[0] = 255, p[1] = 214, p[2] = 60, p[3] = 255;
            }
        // Section and frame share the index d, so section d1 shows the cell at x 0 and d8 the one
        // at 168.
        SprSectionSpec section;
        section.name = "d" + std::to_string(d + 1);
        section.firstFrame = static_cast<uint16_t>(d);
        section.frameCount = 1;
        spec.sections.push_back(section);
        SprFrameSpec frame;
        frame.name = "a" + std::to_string(d + 1);
        frame.centerX = kSide / 2, frame.centerY = kSide / 2;
        frame.region.width = kSide, frame.region.height = kSide;
        frame.region.x = d * kSide;
        spec.frames.push_back(frame);
    }
    spec.image = encodePng(pixels, kSide * 8, kSide, true);
    return BuildSprPack(spec);
}

// The fields go out without names or padding, so the order and width of each write is the format:
// one changed here shifts all that follows.
void PutStep(Body& b, const SampleGuideStep& s) {
    b.b(false).u8(s.direction).b(false).f32(0).f32(0).u8(s.kind).u16(s.frameId).u8(s.targetType).str(s.key);
    // The count takes one byte, so a step can hold at most 255 targets.
    b.u8(static_cast<unsigned>(s.targets.size()));
    for (int id : s.targets) b.u16(static_cast<unsigned>(id));
    // The same title and text fill all twelve slots, so whichever one is read gives the sample's
    // wording.
    for (int slot = 0; slot < 12; ++slot) b.str(s.title).str(s.text);
}

// Only the fields a SampleGuide carries vary; the rest are written as zero, false or empty because
// they still take up their place in the record.
void PutGuide(Body& b, const SampleGuide& g) {
    b.u16(g.id).u16(g.minLevel).u16(0).u8(g.realTime).u16(g.priority).u16(0).u16(0);
    b.u16(0).u8(0).u8(0);                         // no quest test
    b.u16(0).u16(0).u16(0).u16(0).b(false).u8(0); // no item test, no weapon
    b.u16(g.openFrameId).u8(0);
    for (int n = 0; n < 9; ++n) b.u16(0);
    b.u8(g.dimPercent);
    for (int slot = 0; slot < 12; ++slot) b.u16(0).u16(0);
    for (int slot = 0; slot < 12; ++slot) b.str("");
    b.u8(static_cast<unsigned>(g.steps.size()));
    for (const SampleGuideStep& s : g.steps) PutStep(b, s);
}

} // namespace

std::vector<UiWindow> GuideLayouts() {
    UiWindow label = Framed(1173, 300, 64, {LeftLabel(1371, 14, 20, 272)});
    label.image = "frame_basic3.png";
    UiWindow box = Framed(1312, 320, 120,
                          {LeftLabel(1709, 14, 16, 292), AlertButton(1484, 110, 70, 100, "확인"),
                           AlertButton(1078, 220, 70, 90, "취소")});
    box.image = "frame_basic3.png";
    UiWindow helper = Framed(1313, 520, 300,
                             {LeftLabel(1382, 20, 20, 480), LeftLabel(1371, 20, 60, 480),
                              Picture(1518, 20, 100, 120, 120), AlertButton(1043, 380, 240, 120, "다음")});
    UiWindow notice = Framed(
        1316, 520, 300,
        {LeftLabel(1371, 20, 40, 480), Picture(1518, 20, 100, 120, 120), AlertButton(1448, 380, 240, 120, "다음")});
    UiWindow contents =
        Framed(1604, 720, 400,
               {Picture(1529, 40, 80, 200, 200), Picture(1540, 260, 80, 200, 200), Picture(1548, 480, 80, 200, 200),
                AlertButton(1043, 20, 340, 120, "건너뛰기"), AlertButton(1448, 580, 340, 120, "다음")});
    UiWindow image =
        Framed(1160, 720, 480, {Picture(1518, 60, 40, 600, 360), AlertButton(1484, 300, 420, 120, "확인")});
    UiWindow npc =
        Framed(1315, 520, 300, {AlertButton(1043, 20, 240, 120, "끝내기"), AlertButton(1163, 380, 240, 120, "다음")});
    UiWindow startBox = Framed(1319, 400, 120, {LeftLabel(1371, 20, 40, 360)});
    UiWindow startPage = Framed(1320, 520, 300, {AlertButton(1484, 200, 240, 120, "확인")});
    UiWindow skip = Framed(1330, 140, 52, {AlertButton(1043, 6, 6, 128, "건너뛰기")});
    return {label, box, helper, notice, contents, image, npc, startBox, startPage, skip};
}

// The effect file's length is given as 7 because its text holds zero bytes, at the first of which
// a plain conversion would stop. The literal is in two parts because a c right after the last \x00
// would be read as another hex digit.
std::map<std::string, std::string> GuideImages() {
    std::map<std::string, std::string> files;
    for (int i = 0; i < 4; ++i) files["interface/guide/guide_corner0" + std::to_string(i) + ".png"] = Corner(i);
    files["interface/guide/guide_line00.png"] = Filled(48, 4, 255, 214, 60);
    files["interface/guide/guide_line01.png"] = Diagonal();
    files["interface/guide/tip_bag.png"] = Filled(180, 180, 90, 160, 230);
    files["interface/guide/tip_map.png"] = Filled(180, 180, 120, 200, 110);
    files["interface/sprite/ui_guide_arrow.bin"] = ArrowPack();
    // The editor's compiled effect: the platform shows any such file as an empty animated node.
    files["interface/csb/it_guide_square_effect.csb"] = std::string("\x10\x00\x00\x00"
                                                                    "csb",
                                                                    7);
    return files;
}

Bytes GuideFileOfSections(const std::vector<Bytes>& sections) {
    Body head;
    head.u8(static_cast<unsigned>(sections.size()));
    // Offsets count from the start of the file: one byte for the number of sections and four for
    // each offset. With two sections the first starts at 9, and if it is 100 bytes long the second
    // starts at 109.
    unsigned offset = 1 + 4 * static_cast<unsigned>(sections.size());
    for (const Bytes& section : sections) {
        head.u32(offset);
        offset += static_cast<unsigned>(section.size());
    }
    Bytes file = head;
    for (const Bytes& section : sections) file.insert(file.end(), section.begin(), section.end());
    return file;
}

Bytes BuildGuideFile(const std::vector<std::vector<SampleGuide>>& races) {
    std::vector<Bytes> sections;
    // A race without guides still gets a section, a single zero byte, so the later races keep
    // their index.
    for (const auto& guides : races) {
        Body section;
        section.u8(static_cast<unsigned>(guides.size()));
        for (const SampleGuide& g : guides) PutGuide(section, g);
        sections.push_back(section);
    }
    return GuideFileOfSections(sections);
}

std::vector<SampleGuide> SampleGuides() {
    SampleGuide menu;
    menu.id = kSampleGuideId, menu.minLevel = 1, menu.priority = 1, menu.openFrameId = 12, menu.dimPercent = 50;
    // The values go by position: kind first, frame id second, then two numbers, the targets, the
    // key, the title and the text.
    menu.steps = {{0, 12, 0, 0, {197}, "", "", "메뉴를 눌러 보세요"},
                  {8, 0, 0, 0, {}, "", "안내", "메뉴에서 모든 기능을 찾을 수 있습니다"}};
    // Never started by themselves: the rest of the step kinds, for the windows that show them.
    SampleGuide windows;
    // What is not set here, such as minLevel and dimPercent, keeps the value SampleGuide starts
    // with. Together with the menu's 0 and 8, these steps and those of talks cover the kinds 0 to
    // 10.
    windows.id = 40, windows.priority = 5;
    windows.steps = {{1, 12, 0, 0, {158}, "", "", "우편함"},
                     {2, 0, 8, 0, {0}, "", "", "화면 가운데"},
                     {3, 0, 0, 0, {}, "", "도움말", "도움말"},
                     {4, 0, 0, 0, {}, "tip_bag,tip_map", "새 기능", "가방과 지도"},
                     {5, 12, 0, 0, {199}, "", "", ""}};
    SampleGuide talks;
    talks.id = 41, talks.priority = 6, talks.realTime = 1;
    talks.steps = {{6, 0, 0, 0, {}, "npc_elder", "장로", "어서 오게"},
                   {7, 0, 7, 0, {0}, "npc_elder", "장로", "이쪽일세"},
                   {8, 0, 0, 0, {}, "", "공지", "공지"},
                   {9, 0, 0, 0, {}, "tip_map", "", ""},
                   {10, 1320, 0, 0, {}, "", "", ""}};
    return {menu, windows, talks};
}

bool WriteGuideFile(const std::string& resources, const std::vector<SampleGuide>& guides) {
    const std::filesystem::path path = std::filesystem::path(resources) / "configure" / "propguide.dat";
    std::error_code made;
    // The error code keeps this from throwing; if the folder is missing the stream cannot open and
    // the function returns false.
    std::filesystem::create_directories(path.parent_path(), made);
    // The same guides are written for both races, so a test gets them whichever section is read.
    const Bytes bytes = BuildGuideFile({guides, guides});
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool WriteSampleGuideFile(const std::string& resources) {
    return WriteGuideFile(resources, SampleGuides());
}

SampleGuide TourGuide() {
    SampleGuide mail;
    mail.id = kTourGuideId, mail.minLevel = 1, mail.priority = 1, mail.openFrameId = kTourGuideFrameId;
    mail.dimPercent = 50;
    mail.steps = {{1, kTourGuideFrameId, 0, 0, {1691}, "", "", "계정 우편함도 살펴보세요"}};
    return mail;
}

SampleGuide TrackerGuide() {
    SampleGuide tracker;
    tracker.id = kTrackerGuideId, tracker.minLevel = 1, tracker.priority = 1, tracker.openFrameId = kTrackerFrameId;
    tracker.dimPercent = 50;
    // The step has three targets, so the file holds a count of 3 and then 0, 0 and
    // kTrackerScrollId.
    tracker.steps = {
        {1, kTrackerFrameId, 2, 0, {0, 0, kTrackerScrollId}, "", "", "진행 중인 퀘스트입니다.\n눌러서 찾아가 보세요"}};
    return tracker;
}

} // namespace umbtest
