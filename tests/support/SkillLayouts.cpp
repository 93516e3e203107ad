/*
 * Builds window layouts in code for the skill, trait, promotion reward and collection book
 * windows, and the few pictures they need. Each layout function fills windows by value, the outer
 * window first and then the pages, rows and popups that go with it, and returns them as a list.
 * Control ids are unique within one window but repeat from window to window, so a control is found
 * by its window and id together. Controls are copied into their window, so their fields have to be
 * set before they are added. The image functions paint RGBA buffers and return encoded files by
 * name; no state is shared between calls.
 */
#include "support/SkillLayouts.h"

#include "support/FieldWindowLayouts.h"
#include "support/ImageFixtures.h"
#include "support/ItemWindowLayouts.h"
#include "support/MakingLayouts.h"
#include "support/SpriteFixtures.h"
#include "support/WindowStage.h"

namespace umbtest {

namespace {

UiWindow Plain(int16_t id, int16_t width, int16_t height) {
    return PlainWindow(id, width, height);
}

UiControl Place(int16_t id, int16_t left, int16_t top) {
    return PlaceNode(id, left, top);
}

} // namespace

std::vector<UiWindow> SkillLayouts() {
    UiWindow window = Plain(1438, 1280, 720);
    const std::pair<int16_t, const char*> tabs[] = {
        {1686, "액티브"}, {1690, "패시브"}, {1691, "버프"}, {1692, "이동"}, {1693, "-"}};
    int16_t left = 10;
    // Five tabs of 120 at steps of 130 run from 10 to 650, just short of the first currency at
    // 660. A sixth would cover it.
    for (const auto& [id, caption] : tabs) {
        UiControl tab = Control(id, 10, left, 10, 120, 40, "butt_alert.png", caption);
        // Only the first tab of the run has the group flag set.
        tab.group = id == 1686;
        window.controls.push_back(tab);
        left = static_cast<int16_t>(left + 130);
    }
    // The currencies and the shop buttons end left of the close button in the top right corner.
    window.controls.push_back(Control(1080, 22, 660, 16, 140, 24, "", ""));
    window.controls.push_back(Control(1278, 21, 810, 16, 140, 24, "", ""));
    // The three buttons step by 85 and end at 1210, which leaves 70 pixels to the window's right
    // edge.
    window.controls.push_back(AlertButton(1043, 960, 10, 80, "루비"));
    window.controls.push_back(AlertButton(1054, 1045, 10, 80, "골드"));
    window.controls.push_back(AlertButton(1055, 1130, 10, 80, "상점"));
    // This place has the size of window 1440 below, 1260 x 650; the two have to change together.
    window.controls.push_back(Control(1087, 18, 10, 60, 1260, 650, "", ""));

    UiWindow page = Plain(1440, 1260, 650);
    // The reference points into the page, so it holds only while the page stays where it is. The
    // return below copies the page after the last use.
    std::vector<UiControl>& p = page.controls;
    UiControl list = Control(1423, 12, 10, 10, 560, 520, "", "");
    list.image = "";
    p.push_back(list);
    // The place has the size of window 1818, 640 x 300.
    p.push_back(Control(1087, 18, 600, 10, 640, 300, "", ""));
    p.push_back(AlertButton(1043, 1080, 590, 150, "강화"));
    p.push_back(AlertButton(1044, 920, 590, 150, "등록"));
    // Eight columns of 70 pixels: the left edges run from 10 to 500, and the last slot ends at
    // 560. The slots take ids 1054 to 1061 and the small "x" buttons 1046 to 1053, two runs that
    // meet without overlapping, so a ninth column would give the "x" buttons the id 1054 a second
    // time.
    for (int i = 0; i < 8; ++i) {
        const auto x = static_cast<int16_t>(10 + 70 * i);
        // The hot-key slots carry a count badge (badge/badge_num02.png).
        UiControl slot = AlertButton(static_cast<int16_t>(1054 + i), x, 560, 60, "+");
        slot.badgeBlock = true, slot.badgeImage = "badge/badge_num02.png", slot.badgeMax = 99;
        p.push_back(slot);
        p.push_back(AlertButton(static_cast<int16_t>(1046 + i), x, 540, 20, "x"));
        const int16_t checks[8] = {1144, 1145, 1146, 1147, 1148, 1726, 1733, 1734};
        // The check boxes' ids have gaps, so they come from a table with one entry for each column
        // and not from an offset.
        p.push_back(Control(checks[i], 8, static_cast<int16_t>(x + 30), 540, 30, 30, "check_alert.png", ""));
    }
    p.push_back(Control(1320, 27, 600, 330, 84, 84, "", ""));
    p.push_back(LeftLabel(1404, 700, 360, 100));
    p.push_back(Control(1278, 21, 820, 360, 200, 24, "", ""));
    // All four are put on one point; the layout alone does not keep them apart.
    for (int16_t id : {int16_t(1382), int16_t(1407), int16_t(1518), int16_t(1529)}) p.push_back(Place(id, 600, 500));
    // The level-up effect (kPromoParticle).
    UiControl levelUp = Control(1296, 31, 600, 500, 60, 60, "", "");
    // The effect's fields are set before the control is added, as the page keeps a copy.
    levelUp.effectBlock = true, levelUp.effect = kPromoParticle, levelUp.effectType = 3;
    p.push_back(levelUp);

    UiWindow row = Plain(1816, 540, 90);
    // The icon stands on its place, the bottom left corner of the icon's square (10 to 80 up the row).
    // A skill row is touched through its whole-row check box, under its register button.
    row.controls = {RowToggle(1144, 540, 90),
                    Place(1540, 0, 0),
                    Place(1518, 5, 77),
                    LeftLabel(1371, 100, 10, 280),
                    LeftLabel(1382, 100, 50, 280),
                    AlertButton(1043, 420, 25, 110, "등록")};

    // Its icon too stands on its place: the icon's square 10 from the panel's top left corner.
    UiWindow info = Plain(1818, 640, 300);
    // Labels 1407 and 1409 share one spot, so their texts would overlap if both were shown with
    // text.
    info.controls = {LeftLabel(1371, 110, 10, 300), LeftLabel(1382, 420, 10, 100),
                     Place(1393, 10, 280),          LeftLabel(1404, 110, 40, 200),
                     LeftLabel(1407, 320, 40, 100), LeftLabel(1409, 320, 40, 100),
                     LeftLabel(1408, 430, 40, 100), LeftLabel(1703, 10, 110, 620),
                     Place(1518, 10, 72),           AlertButton(1043, 500, 250, 130, "다음 레벨")};
    // The level change's effects over the icon.
    for (int16_t id : {int16_t(1296), int16_t(1297)}) {
        // Both effects cover the same 60 x 60 square, and they differ only in their id.
        UiControl effect = Control(id, 31, 10, 10, 60, 60, "", "");
        effect.effectBlock = true, effect.effect = kPromoParticle, effect.effectType = 3;
        info.controls.push_back(effect);
    }
    UiWindow popup = Plain(1096, 300, 120);
    UiControl icons = Control(1423, 12, 10, 10, 280, 100, "", "");
    icons.image = "";
    popup.controls = {icons};
    return {window, page, row, info, popup};
}

std::vector<UiWindow> TraitLayouts() {
    // The window is 700 wide, and its control 1087 starts at 700: that place lies beside the
    // window, not in it, and has the size of window 1377, 400 x 500.
    UiWindow window = Plain(1049, 700, 600);
    UiControl list = Control(1423, 12, 10, 60, 660, 480, "", "");
    list.image = "";
    window.controls = {list, LeftLabel(1404, 10, 550, 100), AlertButton(1043, 560, 550, 120, "초기화"),
                       Control(1087, 18, 700, 0, 400, 500, "", "")};
    const std::pair<int16_t, const char*> tabs[] = {{1686, "1"}, {1690, "2"}, {1691, "3"}};
    int16_t left = 10;
    // The left edges are 10, 120 and 230.
    for (const auto& [id, caption] : tabs) {
        UiControl tab = Control(id, 10, left, 10, 100, 40, "butt_alert.png", caption);
        tab.group = id == 1686;
        window.controls.push_back(tab);
        left = static_cast<int16_t>(left + 110);
    }
    UiWindow row = Plain(1052, 660, 110);
    // The list of slots starts after the 70-pixel label at 5 and reaches the row's right edge: 80
    // + 580 = 660.
    UiControl slots = Control(1423, 12, 80, 0, 580, 110, "", "");
    slots.image = "";
    row.controls = {slots, LeftLabel(1371, 5, 40, 70)};
    // Three slots fill a row's 580 pixels; the icon's square holds its 64-pixel picture below the name.
    UiWindow slot = Plain(1080, 190, 100);
    // A slot is touched through its whole-slot check box.
    slot.controls = {RowToggle(1144, 190, 100), LeftLabel(1371, 5, 5, 180),
                     Control(1518, 2, 5, 32, 64, 64, "icon_test.png", ""), LeftLabel(1382, 75, 50, 110)};
    UiWindow popup = Plain(1377, 400, 500);
    popup.image = "frame_basic3.png";
    // The icon ends at 84 across and 108 down, so label 1382 starts right of it and label 1393
    // below it.
    popup.controls = {LeftLabel(1371, 20, 20, 360),
                      Control(1518, 2, 20, 44, 64, 64, "icon_test.png", ""),
                      LeftLabel(1382, 100, 60, 200),
                      LeftLabel(1393, 20, 110, 360),
                      LeftLabel(1703, 20, 140, 360),
                      LeftLabel(1704, 20, 240, 360),
                      LeftLabel(1410, 20, 340, 150),
                      Control(1278, 21, 200, 340, 150, 24, "", ""),
                      AlertButton(1043, 140, 420, 120, "활성"),
                      Place(1296, 200, 60),
                      Place(1297, 200, 60)};
    return {window, row, slot, popup};
}

UiWindow PromotionRewardLayout() {
    UiWindow window = Plain(1437, 600, 300);
    // Both runs of ids step by 11: the slots are 1320, 1331 and 1342, their labels 1382, 1393 and
    // 1404. The left edges are 20, 140 and 260, so the last label ends at 370, before the place at
    // 400.
    for (int i = 0; i < 3; ++i) {
        const auto left = static_cast<int16_t>(20 + 120 * i);
        window.controls.push_back(Control(static_cast<int16_t>(1320 + 11 * i), 27, left, 40, 84, 84, "", ""));
        window.controls.push_back(LeftLabel(static_cast<int16_t>(1382 + 11 * i), left, 140, 110));
    }
    window.controls.push_back(Control(1035, 18, 400, 20, 180, 260, "", ""));
    return window;
}

std::vector<UiWindow> CollectionBookLayouts() {
    UiWindow book = Plain(1895, 1280, 720);
    UiControl zones = Control(1423, 12, 10, 60, 220, 600, "", "");
    zones.image = "";
    UiControl cards = Control(1424, 12, 240, 60, 1030, 600, "", "");
    cards.image = "";
    // The cards' list is 1030 wide, room for four cards of 250 side by side.
    book.controls = {zones,
                     cards,
                     Control(1278, 21, 900, 16, 150, 24, "", ""),
                     Control(1080, 22, 1080, 16, 150, 24, "", ""),
                     AlertButton(1054, 260, 10, 90, "루비"),
                     AlertButton(1055, 360, 10, 90, "골드"),
                     AlertButton(1056, 460, 10, 90, "효과"),
                     AlertButton(1320, 560, 10, 90, "보상"),
                     Control(1088, 18, 700, 100, 400, 300, "", ""),
                     Control(1555, 24, 240, 670, 600, 20, "", "")};
    UiWindow card = Plain(1893, 250, 560);
    card.controls = {LeftLabel(1404, 10, 300, 230),
                     LeftLabel(1382, 10, 330, 100),
                     LeftLabel(1373, 130, 330, 100),
                     LeftLabel(1393, 10, 360, 230),
                     Control(1555, 24, 10, 390, 230, 20, "", ""),
                     AlertButton(1043, 10, 500, 110, "이동"),
                     AlertButton(1054, 130, 500, 110, "코인"),
                     Place(1381, 130, 470),
                     LeftLabel(1383, 130, 470, 100),
                     Place(1550, 100, 100),
                     LeftLabel(1380, 10, 10, 90),
                     Control(1552, 5, 200, 5, 40, 40, "check_alert.png", "")};
    // The figure's place ends at 190, ten pixels above the first of the four lines of labels.
    UiControl figure = Control(1518, 5, 10, 50, 230, 140, "", "");
    figure.style = 0x40000; // a plain node: the figure's place
    card.controls.push_back(figure);
    const int16_t names[4] = {1407, 1408, 1409, 1410}, values[4] = {1411, 1374, 1375, 1376};
    const int16_t next[4] = {1372, 1377, 1378, 1379}, markers[4] = {1553, 1519, 1520, 1521};
    for (int row = 0; row < 4; ++row) {
        // The tops are 200, 218, 236 and 254, which keeps the last line above label 1404 at 300.
        // Across, the name ends at 160, the value runs from 165 to 200, the marker stands at 200
        // and the next value ends at 245 of the card's 250.
        const auto top = static_cast<int16_t>(200 + 18 * row);
        card.controls.push_back(LeftLabel(names[row], 10, top, 150));
        card.controls.push_back(LeftLabel(values[row], 165, top, 35));
        card.controls.push_back(Place(markers[row], 200, top));
        card.controls.push_back(LeftLabel(next[row], 210, top, 35));
    }
    // The window's id 1278 is also the id of a control in the book window; one names a window, the
    // other a control in it.
    UiWindow summary = Plain(1278, 400, 300);
    UiControl lines = Control(1703, 20, 10, 10, 380, 230, "", "");
    lines.image = "";
    summary.controls = {AlertButton(1043, 290, 250, 100, "닫기"), lines};
    return {book, card, summary};
}

std::map<std::string, std::string> SkillImages() {
    // The four frames lie side by side in one strip of 256 x 64.
    constexpr int kSide = 64, kFrames = 4, kRing = 6;
    std::vector<uint8_t> pixels(static_cast<size_t>(kSide) * kFrames * kSide * 4, 0);
    SprPackSpec spec;
    SprSectionSpec section;
    section.name = "select";
    // The section's count and the frames pushed below both follow kFrames, so the section never
    // claims more frames than the pack holds.
    section.frameCount = kFrames;
    section.playMode = 1; // loops
    spec.sections.push_back(section);
    for (int f = 0; f < kFrames; ++f) {
        // The alphas are 120, 165, 210 and 255, so the ring brightens from frame to frame. 255 is
        // the most a byte holds: a fifth frame would give 300, which the cast turns into 44, so
        // more frames need a smaller step.
        const auto alpha = static_cast<uint8_t>(120 + 45 * f);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // Only a border of 6 pixels is painted; the inside stays clear and lets the
                // picture under it show.
                const bool ring = x < kRing || y < kRing || x >= kSide - kRing || y >= kSide - kRing;
                if (!ring) continue;
                // A row of the strip spans all the frames, so the row's offset is y times 256 and
                // the frame adds f times 64. Frame 1's pixel (0, 1) is pixel 320 and starts at
                // byte 1280.
                uint8_t* p =
                    &pixels[(static_cast<size_t>(y) * kSide * kFrames + static_cast<size_t>(f * kSide + x)) * 4];
                p[0] = 255, p[1] = 220, p[2] = 70, p[3] = alpha;
            }
        SprFrameSpec frame;
        frame.name = "s" + std::to_string(f);
        // The centre is the middle of the frame, (32, 32), the same for each frame, so the ring
        // does not shift as it plays.
        frame.centerX = kSide / 2, frame.centerY = kSide / 2;
        frame.region.width = kSide, frame.region.height = kSide;
        // The regions start at 0, 64, 128 and 192, matching where the loop above painted each
        // frame.
        frame.region.x = f * kSide;
        spec.frames.push_back(frame);
    }
    // Encoded once, after the loop has painted all the frames into the shared strip.
    spec.image = encodePng(pixels, kSide * kFrames, kSide, true);
    return {{"interface/skill/ui_skill_select.bin", BuildSprPack(spec)}};
}

std::map<std::string, std::string> CollectionBookImages() {
    // Three looks of 400 x 47 side by side make one picture of 1200 x 47.
    constexpr int kLook = 400, kHeight = 47;
    const uint8_t looks[3][3] = {{46, 64, 80}, {90, 150, 170}, {70, 70, 70}};
    std::vector<uint8_t> pixels(static_cast<size_t>(kLook) * 3 * kHeight * 4, 0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kLook * 3; ++x) {
            // Integer division picks the look: x 399 is still in the first, 400 begins the second,
            // and 1199 gives index 2, the last of the table.
            const uint8_t* look = looks[x / kLook];
            // The remainder of x gives each look a border of its own, two pixels wide. At the
            // first seam, columns 398 to 401 are all border, two for each side.
            const bool edge = y < 2 || y >= kHeight - 2 || x % kLook < 2 || x % kLook >= kLook - 2;
            uint8_t* p = &pixels[(static_cast<size_t>(y) * kLook * 3 + static_cast<size_t>(x)) * 4];
            // Alpha is 255 everywhere, so the looks are opaque and differ only by their inner
            // colour.
            p[0] = edge ? 200 : look[0], p[1] = edge ? 210 : look[1], p[2] = edge ? 230 : look[2], p[3] = 255;
        }
    return {{"interface/butt_tab0_00.png", encodePng(pixels, kLook * 3, kHeight, true)},
            {"interface/_particle/c_inside_click.psb", kPromoParticleText}};
}

} // namespace umbtest
