/*
 * Supplies the bible war's sample data: window layouts, the images they and the maps use, and a
 * small settings table. Small helpers create the repeated labels, marks and tabs, and each
 * finished window is copied into the result in turn. Controls that belong to a bible, tower or
 * race take their ids from the window classes' tables, so layout and window code stay on the same
 * numbers. The table is built separately from the two bible ids its caller passes in.
 */
#include "support/BibleWarLayouts.h"

#include "pvp/WndBibleHud.h"
#include "pvp/WndBibleMap.h"
#include "pvp/WndBibleWar.h"
#include "support/FeatureTableWriter.h"
#include "support/FieldWindowLayouts.h"
#include "support/ImageFixtures.h"
#include "support/ItemWindowLayouts.h"
#include "support/SpriteFixtures.h"
#include "support/WindowStage.h"

namespace umbtest {

namespace {

// Stacks the labels in the order of the ids, 18 apart and 16 high. The step comes before the use,
// so label n, counted from 1, starts at 18 * n and ends at 18 * n + 16; the callers' lists are
// sized by that.
std::vector<UiControl> Labels(std::initializer_list<int> ids, int16_t left = 10) {
    std::vector<UiControl> labels;
    int16_t top = 0;
    for (int id : ids) labels.push_back(Control(static_cast<int16_t>(id), 4, left, top += 18, 120, 16, "", ""));
    return labels;
}

// Appends after the controls the window already has; their order stays as it was.
void Add(UiWindow& window, const std::vector<UiControl>& controls) {
    window.controls.insert(window.controls.end(), controls.begin(), controls.end());
}

UiControl Image(int id, int16_t left, int16_t top) {
    return Control(static_cast<int16_t>(id), 2, left, top, 16, 16, "biblewar_mark.png", "");
}

UiControl Tab(int id, int16_t left, const char* caption, bool first) {
    UiControl tab = Control(static_cast<int16_t>(id), 10, left, 10, 140, 40, "butt_alert.png", caption);
    // Only the leading tab of a row carries the group flag, so each row passes true once, for its
    // first tab.
    tab.group = first;
    return tab;
}

// A picture of one colour, so that a map's icons tell their kinds apart in a screenshot.
std::string Solid(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    // Four bytes a pixel with full alpha: a 16 x 16 picture takes 1024 bytes.
    std::vector<uint8_t> pixels;
    for (int n = 0; n < width * height; ++n) pixels.insert(pixels.end(), {r, g, b, 255});
    return encodePng(pixels, width, height, true);
}

} // namespace

std::vector<UiWindow> BibleWarLayouts() {
    std::vector<UiWindow> all;
    UiWindow lobby;
    lobby.id = 1465, lobby.width = 800, lobby.height = 500;
    lobby.image = "";                                                        // the sample's theme frames it
    lobby.text = "성서전", lobby.style = kCaptionStyle, lobby.margin[1] = 8; // with its close button
    lobby.controls = {Tab(1686, 10, "정보", true), Tab(1690, 160, "랭킹", false),
                      Control(1087, 18, 10, 60, 780, 420, "", "")};
    // push_back copies the window, so every control must be in place before this call; a later
    // change to the local one would not reach the result.
    all.push_back(lobby);

    UiWindow info;
    info.id = 1456, info.width = 780, info.height = 420;
    info.controls = {AlertButton(1043, 500, 360, 200, "전쟁 참여"), AlertButton(1054, 20, 360, 100, "목록"),
                     Control(1703, 20, 300, 20, 400, 200, "", "")};
    Add(info, Labels({1409, 1410, 1411, 1372, 1373}));
    // Twelve marks a race, one row each: they run from 20 to 256 across, at 250 for the first race
    // and 270 for the second, between the control 1703 above and the buttons at 360.
    for (int race = 0; race < 2; ++race)
        for (int n = 0; n < 12; ++n)
            info.controls.push_back(Image(CWndBibleWarInfo::kMarks[race][n], static_cast<int16_t>(20 + 20 * n),
                                          static_cast<int16_t>(250 + 20 * race)));
    all.push_back(info);

    UiWindow bibles;
    bibles.id = 1453, bibles.width = 600, bibles.height = 300;
    bibles.controls = {Control(1423, 12, 10, 10, 580, 280, "", "")};
    all.push_back(bibles);
    UiWindow bibleRow;
    bibleRow.id = 1455, bibleRow.width = 140, bibleRow.height = 280;
    bibleRow.controls = {Image(1518, 10, 10)};
    Add(bibleRow, Labels({1371, 1377, 1376, 1375, 1374, 1373, 1372, 1411}));
    // The fifteen labels are split into two columns because a single one would end at 15 * 18 + 16
    // = 286, past the row's height of 280. The longer column of eight ends at 160.
    Add(bibleRow, Labels({1410, 1409, 1408, 1407, 1404, 1393, 1382}, 70));
    all.push_back(bibleRow);

    UiWindow ranking;
    ranking.id = 1458, ranking.width = 780, ranking.height = 420;
    ranking.controls = {Control(1423, 12, 10, 150, 370, 260, "", ""), Control(1424, 12, 400, 150, 370, 260, "", "")};
    // Seven labels end at 142, just above the two lists at 150. An eighth would end at 160 and run
    // into the left one.
    Add(ranking, Labels({1373, 1375, 1377, 1381, 1384, 1386, 1388}));
    all.push_back(ranking);
    UiWindow rankRow;
    rankRow.id = 1460, rankRow.width = 360, rankRow.height = 30;
    rankRow.controls = {Image(1518, 0, 5), Control(1393, 4, 20, 5, 150, 20, "", ""),
                        Control(1404, 4, 180, 5, 50, 20, "", ""), Control(1407, 4, 240, 5, 50, 20, "", ""),
                        Control(1408, 4, 300, 5, 50, 20, "", "")};
    all.push_back(rankRow);

    UiWindow hud;
    // As wide as the minimap whose corner it takes, left of it the sub menu's top buttons.
    hud.id = 1520, hud.width = 240, hud.height = 200;
    // The HUD map goes below the panel: its half-size picture hangs from the place 1087.
    hud.controls = {AlertButton(1043, 130, 150, 100, "하이랜더"), Control(1087, 18, -20, 330, 0, 0, "", "")};
    // Six labels end at 124, which leaves the button at 150 free.
    Add(hud, Labels({1371, 1410, 1411, 1404, 1407, 1372}));
    all.push_back(hud);

    UiWindow map;
    map.id = 1518, map.width = 520, map.height = 520;
    // The picture leaves a border of 4 on each side: 4 + 512 + 4 = 520. Map coordinates within it
    // are therefore offset by 4 from the window's.
    map.controls = {Control(1521, 2, 4, 4, 512, 512, "bible_map.png", ""), Image(1200, 250, 250),
                    Control(1371, 4, 10, 480, 100, 20, "", ""), Control(1382, 4, 120, 480, 100, 20, "", ""),
                    // Out and back in share their place: one of them shows at a time. Both are drawn at
                    // twice their size about their middles, inside the window.
                    AlertButton(1043, 400, 30, 50, "<"), AlertButton(1054, 400, 30, 50, ">")};
    all.push_back(map);

    UiWindow list;
    // The left pane's height below its tab row, from the pane's lower edge; the twelve rows of 23 at its
    // top keep clear of the joystick below.
    list.id = 1501, list.width = 260, list.height = 398;
    // Each row spans a button up to 250, with the icon at 4, the name from 30 to 180 and the three
    // state images at 190, 210 and 230. The last row starts at 253 and ends at 275. The ids come
    // from kRows, which must hold at least twelve rows.
    for (int n = 0; n < 12; ++n) {
        const CTabAdmaBibleHudList::Row& row = CTabAdmaBibleHudList::kRows[n];
        const auto top = static_cast<int16_t>(23 * n);
        list.controls.push_back(Control(static_cast<int16_t>(row.button), 7, 0, top, 250, 22, "butt_alert.png", ""));
        list.controls.push_back(Image(row.icon, 4, static_cast<int16_t>(top + 3)));
        list.controls.push_back(Image(row.neutral, 190, static_cast<int16_t>(top + 3)));
        list.controls.push_back(Image(row.race1, 210, static_cast<int16_t>(top + 3)));
        list.controls.push_back(Image(row.race2, 230, static_cast<int16_t>(top + 3)));
        list.controls.push_back(
            Control(static_cast<int16_t>(row.name), 4, 30, static_cast<int16_t>(top + 1), 150, 20, "", ""));
    }

    // Starts at 260, the list's own width, so this place lies wholly to the right of the window
    // rather than over its rows.
    list.controls.push_back(Control(1035, 18, 260, 0, 200, 120, "", ""));
    all.push_back(list);
    UiWindow popup;
    popup.id = 1523, popup.width = 240, popup.height = 120;
    Add(popup, Labels({1404, 1407, 1408, 1410}));
    all.push_back(popup);

    UiWindow result;
    result.id = 1464, result.width = 900, result.height = 600;
    result.image = "";
    result.text = "성서전 결과", result.style = kCaptionStyle, result.margin[1] = 8;
    // The place is 880 x 530, exactly the size of the page 1462 below; change one and the other
    // must follow.
    result.controls = {Tab(1686, 10, "결과", true), Tab(1690, 160, "랭킹", false),
                       Control(1087, 18, 10, 60, 880, 530, "", "")};
    all.push_back(result);
    UiWindow page;
    page.id = 1462, page.width = 880, page.height = 530;
    page.controls = {Control(1521, 2, 360, 10, 512, 512, "bible_map.png", ""), Image(1200, 600, 250),
                     Control(1087, 18, 10, 400, 100, 100, "", "")};
    // Seventeen labels end at 322, above the place at 400. They reach 130 across, which is where
    // the slots' buttons begin.
    Add(page,
        Labels({1371, 1382, 1400, 1401, 1372, 1373, 1374, 1405, 1406, 1375, 1376, 1377, 1481, 1482, 1397, 1398, 1399}));
    // Each slot is a line of 20 with a button 19 high, so neighbours do not touch. The three state
    // images start at 292, 312 and 332 and end at 348, short of the map picture at 360.
    for (int n = 0; n < 12; ++n) {
        const CWndBibleWarResultInfo::Slot& slot = CWndBibleWarResultInfo::kSlots[n];
        const auto top = static_cast<int16_t>(20 * n);
        page.controls.push_back(Control(static_cast<int16_t>(slot.button), 7, 130, top, 160, 19, "butt_alert.png", ""));
        page.controls.push_back(Control(static_cast<int16_t>(slot.name), 4, 135, top, 130, 16, "", ""));
        page.controls.push_back(Image(slot.icon, 270, top));
        for (int s = 0; s < 3; ++s)
            page.controls.push_back(Image(slot.state[s], static_cast<int16_t>(292 + 20 * s), top));
    }

    all.push_back(page);

    // Towers fill the map four to a row: index 5 is column 1, row 1, so its buttons lie at (56,
    // 78). The caption counts from 1 and reads "6".
    UiWindow revivalMap;
    revivalMap.id = 1504, revivalMap.width = 200, revivalMap.height = 200;
    revivalMap.image = "";
    revivalMap.controls = {Control(1529, 2, 0, 0, 200, 200, "revival_map.png", "")};
    // A tower's three buttons lie on its place of the map, one shown at a time.
    for (int tower = 0; tower < CWndRevivalBiblewarMap::kTowers; ++tower)
        for (int race = 0; race < 3; ++race)
            revivalMap.controls.push_back(Control(static_cast<int16_t>(CWndRevivalBiblewarMap::kButtons[tower][race]),
                                                  7, static_cast<int16_t>(8 + 48 * (tower % 4)),
                                                  static_cast<int16_t>(14 + 64 * (tower / 4)), 40, 30, "butt_alert.png",
                                                  std::to_string(tower + 1)));
    all.push_back(revivalMap);
    return all;
}

// The layouts name their pictures without the "interface/" folder that the keys here include, and
// the sizes match the controls that show them: 16 for the marks, 512 for the bible map and 200 for
// the revival map.
std::map<std::string, std::string> BibleWarImages() {
    return {{"interface/biblewar_mark.png", SheetPng(16, 16)},
            {"interface/bible_map.png", SheetPng(512, 512)},
            {"interface/revival_map.png", SheetPng(200, 200)},
            // The player's arrow white, the delivery tower yellow, the regen towers grey, blue and red
            // by their race, the same-race players green; the bibles (drawn at a fifth) red and blue.
            {"interface/mini_map_icon/ui_mini_map_icon_18.png", Solid(16, 16, 255, 255, 255)},
            {"interface/mini_map_icon/ui_mini_map_icon_23.png", Solid(16, 16, 255, 255, 0)},
            {"interface/mini_map_icon/ui_mini_map_icon_29.png", Solid(16, 16, 128, 128, 128)},
            {"interface/mini_map_icon/ui_mini_map_icon_30.png", Solid(16, 16, 64, 64, 255)},
            {"interface/mini_map_icon/ui_mini_map_icon_31.png", Solid(16, 16, 255, 32, 32)},
            {"interface/main_ui/minimap/icon/ui_mini_map_icon_940.png", Solid(12, 12, 0, 255, 0)},
            {"interface/ui_mini_map_bible_user_icon.png", Solid(12, 12, 0, 255, 0)},
            {"interface/base/biblewar/bible/bible_icon01.png", Solid(80, 80, 200, 0, 0)},
            {"interface/base/biblewar/bible/bible_icon02.png", Solid(80, 80, 0, 0, 200)}};
}

BibleWarFile SampleBibleWarTable(int red, int blue) {
    BibleWarFile file;
    // kBalanceKills counts from 1 and the array from 0, hence the - 1. The plain numbers below are
    // already array positions.
    file.summary.values[PropBibleWarSummary::kBalanceKills - 1] = 3;
    file.summary.values[2] = 5;  // race 1's entry limit
    file.summary.values[10] = 2; // point factors of kills, third and fourth figures
    file.summary.values[11] = 3;
    file.summary.values[12] = 4;
    // The first setting gets the bible id red, the second blue. Their option values differ
    // throughout, 10 to 16 and 20 to 26, so a value shows both its setting and its place.
    for (int n = 1; n <= 2; ++n) {
        PropBibleSetting setting;
        setting.id = n;
        setting.bibleId = static_cast<unsigned>(n == 1 ? red : blue);
        setting.optionKind = 44, setting.optionParam = 1; // attack, shown as the number stands
        for (int g = 0; g < 7; ++g) setting.optionValues[g] = 10 * n + g;
        // The fractions tell cutting from rounding: 1000.9 becomes 1000 when cut and 1001 when
        // rounded. Both settings get the same positions.
        setting.positions[1][0] = 1000.9f, setting.positions[1][1] = 2000.9f;
        setting.positions[2][0] = 3000, setting.positions[2][1] = 4000;
        file.settings.push_back(setting);
    }
    // The grades join without gap or overlap: grade 1 covers 0 to 99, grade 7 covers 600 to 699.
    // The score 350 that BibleWarAnswers sends falls in grade 4, 300 to 399. Only race 1 has
    // ratings.
    for (int g = 1; g <= 7; ++g) {
        PropBibleRating rating;
        rating.id = g;
        rating.race = 1;
        rating.grade = g;
        rating.minimum = static_cast<unsigned>(100 * (g - 1));
        rating.maximum = static_cast<unsigned>(100 * g - 1);
        rating.name = "G" + std::to_string(g);
        file.ratings.push_back(rating);
    }
    // Ids 1 to 4 are the same numbers BibleWarAnswers::GameRecord gives its four towers. The
    // second value rises with the id, from 1000 to 4000, while the third stays at 500.
    for (int n = 0; n < 4; ++n)
        file.regens.push_back(PropBibleRegen{n + 1, static_cast<unsigned>(1000 * (n + 1)), 500});
    return file;
}

} // namespace umbtest
