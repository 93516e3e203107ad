/*
 * Builds sample data for the tier screens: window layouts, the pictures that go with them, and the
 * rows of the tier table. Layouts are put together window by window from small helpers that fix a
 * control's kind and often its size, and leave id and position to the caller. The picture builder
 * runs the tier builder to learn the icon names, so tiers and icon files stay in step. No state is
 * kept between calls. Control ids repeat from window to window, so an id names a control only
 * within its own window.
 */
#include "support/TierLayouts.h"

#include "support/FieldWindowLayouts.h"
#include "support/ImageFixtures.h"
#include "support/ItemWindowLayouts.h"
#include "support/WindowStage.h"

namespace umbtest {

namespace {

constexpr uint32_t kOpaqueBackdrop = 0x8000;
// The popups' half-dark backdrop, which takes the touches off the windows below.
constexpr uint32_t kDimBackdrop = 0x4000;

UiControl Picture(int16_t id, int16_t left, int16_t top) {
    return Control(id, 2, left, top, 40, 40, "arena_icon.png", "");
}

// The kind stays a parameter because the windows below mix kinds 21, 22 and 29 at the same 200 x
// 30 size.
UiControl Currency(int16_t id, int16_t kind, int16_t left, int16_t top) {
    return Control(id, kind, left, top, 200, 30, "icon_gold.png", "");
}

// Each row of tabs passes true for its leftmost tab alone, so exactly one tab of a row has group
// set.
UiControl Tab(int16_t id, int16_t left, int16_t top, const char* caption, bool first) {
    UiControl tab = Control(id, 10, left, top, 140, 40, "butt_alert.png", caption);
    tab.style |= 0x2000000; // its caption label
    tab.group = first;
    return tab;
}

UiControl List(int16_t id, int16_t left, int16_t top, int16_t width, int16_t height) {
    return Control(id, 12, left, top, width, height, "", "");
}

UiControl Gauge(int16_t id, int16_t left, int16_t top) {
    return Control(id, 24, left, top, 400, 30, "", "");
}

UiControl Slot(int16_t id, int16_t left, int16_t top) {
    return Control(id, 27, left, top, 64, 64, "", "");
}

// Assigns the style instead of or-ing into it, so whatever Window set is dropped. The popups and
// the tier window keep that style and add a backdrop bit to it.
UiWindow Plain(int16_t id, int16_t width, int16_t height) {
    UiWindow window = Window(id, width, height, {});
    window.style = kNoCloseStyle;
    return window;
}

// Takes the control by value and returns the changed copy, so it can wrap a LeftLabel call inside
// an initializer list.
UiControl WithText(UiControl control, const char* text) {
    control.text = text;
    return control;
}

} // namespace

// push_back copies the window, so each one must be complete before it is pushed; a later change to
// the local variable would not reach the result.
std::vector<UiWindow> TierLayouts() {
    std::vector<UiWindow> windows;

    UiWindow tier = Window(1810, 1280, 720, {});
    tier.margin[1] = 8;
    tier.style |= kOpaqueBackdrop;
    // The tabs are 140 wide and start 150 apart, which leaves gaps of 10. Place 1087 has the 1240
    // x 580 size of page 1805 below, so a new size for one needs the same for the other.
    tier.controls = {Tab(1686, 20, 20, "PvP", true),
                     Tab(1690, 170, 20, "정보", false),
                     Tab(1691, 320, 20, "기타", false),
                     Control(1087, 18, 20, 70, 1240, 580, "", ""),
                     AlertButton(1043, 960, 670, 140, "루비"),
                     AlertButton(1054, 1110, 670, 140, "골드"),
                     LeftLabel(1393, 40, 676, 220),
                     Currency(1224, 29, 270, 672),
                     Currency(1009, 21, 480, 20),
                     Currency(1080, 22, 700, 20),
                     Currency(1278, 29, 920, 20)};
    windows.push_back(tier);

    UiWindow page = Plain(1805, 1240, 580);
    // Two lists of 600 stand side by side with a gap of 40 (0 to 600, 640 to 1240). Their height
    // of 434 is seven rows of 62, the size of windows 1806 and 1020.
    page.controls = {Tab(1686, 0, 0, "전체", true),
                     Tab(1690, 150, 0, "처치", false),
                     Tab(1691, 300, 0, "사망", false),
                     List(1423, 0, 50, 600, 434),
                     AlertButton(1058, 160, 500, 80, "<"),
                     LeftLabel(1411, 270, 505, 80),
                     AlertButton(1059, 360, 500, 80, ">"),
                     List(1424, 640, 50, 600, 434),
                     AlertButton(1055, 800, 500, 80, "<"),
                     LeftLabel(1393, 910, 505, 80),
                     AlertButton(1056, 1000, 500, 80, ">"),
                     AlertButton(1054, 1100, 4, 140, "새로고침"),
                     Control(1144, 8, 640, 8, 30, 30, "check_alert.png", ""),
                     WithText(LeftLabel(1145, 676, 10, 160), "접속자만"),
                     AlertButton(1060, 860, 4, 200, "계급 랭킹")};
    windows.push_back(page);

    // The controls are packed tightly from left to right: label 1371 ends at 178 and 1382 starts
    // at 182, and the last picture ends at 598 of 600. Widening one means moving those after it.
    UiWindow record = Plain(1806, 600, 62);
    // Both rows are touched through a whole-row check box.
    record.controls = {RowToggle(1144, 600, 62),
                       LeftLabel(1371, 8, 19, 170),
                       LeftLabel(1382, 182, 19, 70),
                       LeftLabel(1393, 255, 19, 100),
                       LeftLabel(1407, 358, 19, 50),
                       LeftLabel(1408, 410, 19, 70),
                       Control(1548, 2, 482, 21, 20, 20, "arena_icon.png", ""),
                       Picture(1518, 514, 11),
                       Picture(1540, 558, 11),
                       Control(1224, 2, 0, 0, 10, 10, "arena_icon.png", "")};
    windows.push_back(record);

    // Has the same 600 x 62 size as the record row, but label 1382 comes first here and 1371
    // second.
    UiWindow wanted = Plain(1020, 600, 62);
    wanted.controls = {RowToggle(1144, 600, 62), LeftLabel(1382, 10, 19, 90), LeftLabel(1371, 110, 19, 200),
                       Picture(1518, 320, 11), Currency(1224, 21, 380, 16)};
    windows.push_back(wanted);

    // The two buttons span 80 to 240 and 260 to 420, which leaves a margin of 80 on both sides of
    // the 500 wide window.
    UiWindow popup = Window(1022, 500, 400, {});
    popup.style |= kDimBackdrop;
    popup.controls = {Picture(1518, 30, 40),
                      LeftLabel(1371, 90, 40, 120),
                      LeftLabel(1407, 220, 40, 200),
                      Picture(1529, 30, 100),
                      LeftLabel(1404, 90, 100, 300),
                      LeftLabel(1372, 90, 150, 100),
                      Picture(1540, 420, 40),
                      WithText(LeftLabel(1382, 40, 200, 420), "수배 등록 비용"),
                      WithText(LeftLabel(1393, 40, 240, 420), "수배 등록 가능"),
                      Currency(1278, 21, 150, 280),
                      AlertButton(1043, 80, 340, 160, "등록"),
                      AlertButton(1054, 260, 340, 160, "닫기")};
    windows.push_back(popup);

    // The first five controls repeat those of popup 1022 in id, place and size. From 1393 on the
    // two differ: there it carries a fixed text, here it has none.
    UiWindow target = Window(1032, 500, 400, {});
    target.style |= kDimBackdrop;
    target.controls = {Picture(1518, 30, 40),
                       LeftLabel(1371, 90, 40, 120),
                       LeftLabel(1407, 220, 40, 200),
                       Picture(1529, 30, 100),
                       LeftLabel(1404, 90, 100, 300),
                       LeftLabel(1393, 90, 150, 300),
                       Currency(1224, 21, 90, 200),
                       Currency(1080, 22, 90, 250),
                       AlertButton(1043, 80, 340, 160, "이동"),
                       AlertButton(1054, 260, 340, 160, "닫기")};
    windows.push_back(target);

    // Id 1372 is a picture here but a label in windows 1022 and 1804, so code that looks it up
    // must know which window it is in.
    UiWindow help = Window(1811, 500, 360, {});
    help.style |= kDimBackdrop;
    help.controls = {LeftLabel(1382, 40, 40, 100),
                     LeftLabel(1393, 150, 40, 300),
                     LeftLabel(1407, 40, 80, 100),
                     LeftLabel(1408, 150, 80, 300),
                     LeftLabel(1411, 40, 130, 400),
                     Picture(1372, 40, 180),
                     Picture(1409, 100, 180),
                     Slot(1320, 200, 176),
                     AlertButton(1043, 80, 290, 160, "거절"),
                     AlertButton(1054, 260, 290, 160, "이동")};
    windows.push_back(help);

    // The strip spans 60 to 1100 between its two paging buttons. Its 1040 x 330 holds four of the
    // 260 x 330 rows of window 1804 side by side.
    UiWindow info = Plain(1797, 1160, 640);
    info.controls = {LeftLabel(1371, 110, 20, 300),
                     Picture(1518, 40, 20),
                     Gauge(1555, 40, 80),
                     Gauge(1556, 40, 130),
                     Gauge(1557, 40, 180),
                     List(1423, 60, 240, 1040, 330),
                     AlertButton(1043, 4, 380, 50, "<"),
                     AlertButton(1054, 1106, 380, 50, ">")};
    windows.push_back(info);

    UiWindow row = Plain(1804, 260, 330);
    row.controls = {LeftLabel(1371, 10, 8, 240), Picture(1518, 110, 36),
                    Control(1548, 2, 220, 8, 30, 30, "arena_icon.png", ""), LeftLabel(1382, 10, 84, 240)};
    // The arrays are parallel: names[j] and values[j] form one line, so 1404 goes with 1411 and
    // 1407 with 1372.
    const int16_t names[] = {1404, 1407, 1408, 1410}, values[] = {1411, 1372, 1373, 1374};
    // Lines are 28 apart, at tops 114, 142, 170 and 198, which keeps them clear of the slots at
    // 240.
    for (int16_t j = 0; j < 4; ++j) {
        row.controls.push_back(LeftLabel(names[j], 10, static_cast<int16_t>(114 + 28 * j), 130));
        row.controls.push_back(LeftLabel(values[j], 150, static_cast<int16_t>(114 + 28 * j), 100));
    }
    // Slot ids step by 11, not by 1: 1320, 1331 and 1342, at lefts 14, 94 and 174. The last one
    // ends at 238 of 260.
    for (int16_t s : {int16_t(0), int16_t(1), int16_t(2)})
        row.controls.push_back(Slot(static_cast<int16_t>(1320 + 11 * s), static_cast<int16_t>(14 + 80 * s), 240));
    windows.push_back(row);

    UiWindow clock = Plain(1807, 300, 80);
    clock.image = "";
    clock.controls = {LeftLabel(1371, 10, 10, 280), LeftLabel(1382, 10, 44, 280)};
    windows.push_back(clock);
    return windows;
}

// Keys are full paths from "interface/" on and values are encoded PNG bytes.
std::map<std::string, std::string> TierImages() {
    // One shade fills all four channels, alpha included, so a picture of shade 180 is also partly
    // transparent.
    auto picture = [](int width, int height, uint8_t shade) {
        return encodePng(std::vector<uint8_t>(static_cast<size_t>(width * height * 4), shade), width, height, true);
    };
    std::map<std::string, std::string> files;
    for (const char* cls : {"assault", "chaser", "titan", "bloody_walker", "dark_eye", "demonica"})
        files[std::string("interface/tier/ui_tier_") + cls + "_icon.png"] = picture(36, 36, 180);
    // The win picture is much lighter than the lose picture (230 against 90), so the two can be
    // told apart on screen.
    files["interface/base/pvp/ui_pvp_win.png"] = picture(40, 40, 230);
    files["interface/base/pvp/ui_pvp_lose.png"] = picture(40, 40, 90);
    // The tier icons in orange, so that the grey of a tier not reached shows.
    std::vector<uint8_t> orange;
    for (int p = 0; p < 56 * 56; ++p) orange.insert(orange.end(), {230, 150, 40, 255});
    // Encoded once before the loop, because every tier icon has the same bytes.
    const std::string icon = encodePng(orange, 56, 56, true);
    // The reward item plays no part in the icon names, so 0 will do. Both races give the same
    // names, so 18 tiers write nine files, the second race putting equal bytes over the first's.
    for (const PropTier& tier : SampleTiers(0)) files["interface/icon/tier/" + tier.icon + ".png"] = icon;
    return files;
}

// Returns the 18 tiers ordered by race, then group, then level.
std::vector<PropTier> SampleTiers(int rewardItem) {
    std::vector<PropTier> tiers;
    for (int race : {1, 2})
        for (int group = 10; group <= 12; ++group)
            for (int level = 1; level <= 3; ++level) {
                PropTier t;
                t.race = race;
                t.group = group;
                t.level = level;
                // The goal rises along each race's order: group 10 level 1 gives 1100, group 10
                // level 3 gives 1300, group 11 level 1 gives 2100 and group 12 level 3 gives 3300.
                t.expGoal = static_cast<unsigned>(1000 * (group - 9) + 100 * level);
                // The bare name, without folder or extension; TierImages adds both.
                t.icon = "tier_" + std::to_string(group) + "_" + std::to_string(level);
                t.title = "Tier " + std::to_string(group) + "-" + std::to_string(level);
                // Must not exceed the four entries of attributes, which the loop below reads by
                // index.
                const int bonuses = level == 1 ? 4 : 1;
                // The option attributes the sample's script texts name.
                const int attributes[] = {44, 45, 10, 12};
                for (int b = 0; b < bonuses; ++b) {
                    ItemAttrModif bonus;
                    bonus.nAttribute = attributes[b];
                    bonus.nValueType = 1; // a plain number
                    // Values grow with the position: attribute 44 gets 10, 45 gets 20, 10 gets 30
                    // and 12 gets 40.
                    bonus.dValue = 10.0 * (b + 1);
                    t.bonuses.push_back(bonus);
                }
                // The race is left out of the test, so this holds once for each race.
                const bool first = group == 10 && level == 1;
                if (first) t.gold = 5000;
                // Items and counts are parallel lists and must grow together. The first tier gets
                // the same item three times with counts 1, 2 and 3; the others get it once with
                // count 1.
                for (int r = 0; r < (first ? 3 : 1); ++r) {
                    t.rewardItems.push_back(rewardItem);
                    t.rewardCounts.push_back(r + 1);
                }
                tiers.push_back(t);
            }
    return tiers;
}

} // namespace umbtest
