/*
 * Builds the battlefield's windows as plain layout records, together with the picture files they
 * are drawn from. Labels, icons and buttons are placed by simple arithmetic, while ids that vary
 * by row come from the window classes' own tables, so a change there reaches these layouts without
 * an edit here. Pages are separate windows sized to the place control 1087 of the window that
 * hosts them. The two functions share no state, only the picture names.
 */
#include "support/BattleFieldLayouts.h"

#include "pvp/WndBattleFieldChat.h"
#include "pvp/WndBattleFieldRanking.h"
#include "support/FieldWindowLayouts.h"
#include "support/HitEffectPack.h"
#include "support/ItemWindowLayouts.h"
#include "support/SpriteFixtures.h"

namespace umbtest {

std::vector<UiWindow> BattleFieldLayouts() {
    UiWindow info;
    info.id = 1093, info.width = 300, info.height = 120;
    info.controls = {Control(1371, 4, 10, 10, 200, 20, "", ""), Control(1382, 4, 10, 40, 100, 20, "", ""),
                     Control(1393, 4, 150, 40, 100, 20, "", ""), Control(1529, 2, 10, 70, 32, 32, "icon_test.png", ""),
                     Control(1540, 2, 60, 70, 32, 32, "icon_test.png", "")};
    UiWindow ranking;
    ranking.id = 1095, ranking.width = 300, ranking.height = 200;
    // Columns step by 55 with labels 50 wide, so the fifth starts at 230 and ends at 280, inside
    // the 300 of the window. The ids come from kLabels, whose rows must hold at least five
    // entries.
    for (int row = 0; row < CWndBattleFieldRanking::kRows; ++row)
        for (int k = 0; k < 5; ++k)
            ranking.controls.push_back(Control(static_cast<int16_t>(CWndBattleFieldRanking::kLabels[row][k]), 4,
                                               static_cast<int16_t>(10 + 55 * k), static_cast<int16_t>(10 + 30 * row),
                                               50, 20, "", ""));
    UiWindow notice;
    notice.id = 1130, notice.width = 400, notice.height = 60;
    notice.controls = {Control(1371, 4, 10, 10, 380, 20, "", ""), Control(1529, 2, 10, 30, 32, 32, "icon_test.png", ""),
                       Control(1518, 2, 360, 30, 32, 32, "icon_test.png", "")};
    UiWindow result;
    result.id = 1089, result.width = 500, result.height = 400;
    result.image = "butt_alert.png"; // opaque over the field
    result.style = kCaptionStyle;    // with the close button every window has
    // The place 1087 ends at 40 + 280 = 320, which leaves 20 free above the two buttons. Its 480 x
    // 280 is the size of both pages below, 1059 and 1087, so the three must change together.
    result.controls = {AlertButton(1043, 20, 340, 100, "닫기"), AlertButton(1054, 380, 340, 100, "상세정보"),
                       Control(1087, 18, 10, 40, 480, 280, "", "")};
    UiWindow lists;
    lists.id = 1059, lists.width = 480, lists.height = 280;
    lists.controls = {Control(1423, 12, 0, 40, 230, 240, "", ""), Control(1424, 12, 240, 40, 230, 240, "", "")};
    // The id itself sets the position: 1540 lands at 0, 1548 at 160 and 1552 at 240. Twenty per id
    // keeps the 16 wide images apart, and they end at 16, above the lists that start at 40.
    for (int16_t id : {1540, 1548, 1549, 1550, 1551, 1552})
        lists.controls.push_back(
            Control(id, 2, static_cast<int16_t>((id - 1540) * 20), 0, 16, 16, "icon_test.png", ""));
    // The window id 1087 is the same number as the place control 1087 in the result window and the
    // lobby, but it names a window here, not a control.
    UiWindow page;
    page.id = 1087, page.width = 480, page.height = 280;
    int16_t y = 0;
    // y is raised before it is used, so the first label sits at 22 and the eleventh at 242, ending
    // at 262 of 280. A twelfth would end at 284, past the page's lower edge.
    for (int16_t id : {1371, 1382, 1373, 1404, 1374, 1375, 1376, 1377, 1385, 1383, 1379})
        page.controls.push_back(Control(id, 4, 10, y += 22, 200, 20, "", ""));
    // One unit per id here, not twenty: 1518 lands at 300, 1549 at 331 and 1550 at 332, so the
    // last two share nearly the same spot.
    for (int16_t id : {1518, 1549, 1550})
        page.controls.push_back(
            Control(id, 2, static_cast<int16_t>(300 + (id - 1518)), 10, 32, 32, "icon_test.png", ""));
    // The portrait, a picture and a label that only fly in with the page.
    page.controls.push_back(Control(1540, 2, 250, 60, 64, 64, "icon_test.png", ""));
    page.controls.push_back(Control(1548, 2, 250, 140, 32, 32, "icon_test.png", ""));
    page.controls.push_back(Control(1393, 4, 250, 190, 200, 20, "", ""));
    UiWindow join;
    join.id = 1132, join.width = 400, join.height = 160;
    join.controls = {AlertButton(1043, 150, 110, 100, "확인")};
    UiWindow bar;
    bar.id = 1165, bar.width = 600, bar.height = 60;
    bar.controls = {AlertButton(1043, 0, 10, 80, "매크로")};
    // The buttons follow the toggle, which ends at 80: the first starts at 100 and the fifth at
    // 500, ending at 590 of 600.
    for (int n = 0; n < 5; ++n)
        bar.controls.push_back(AlertButton(static_cast<int16_t>(CWndBattleFieldChatMacro::kMacroButtons[n]),
                                           static_cast<int16_t>(100 + 100 * n), 10, 90, "M"));
    UiWindow option;
    option.id = 1163, option.width = 600, option.height = 400;
    // Each row takes its three ids from kRowControls in a fixed order: the edit box, then the two
    // checks. The fifth row starts at 260 and ends at 300, clear of the buttons at 340.
    for (int row = 0; row < 5; ++row) {
        const auto top = static_cast<int16_t>(20 + 60 * row);
        option.controls.push_back(Control(static_cast<int16_t>(CWndBattleFieldChatOption::kRowControls[row][0]), 16, 20,
                                          top, 300, 40, "", ""));
        option.controls.push_back(Control(static_cast<int16_t>(CWndBattleFieldChatOption::kRowControls[row][1]), 8, 340,
                                          top, 30, 30, "check_alert.png", ""));
        option.controls.push_back(Control(static_cast<int16_t>(CWndBattleFieldChatOption::kRowControls[row][2]), 8, 420,
                                          top, 30, 30, "check_alert.png", ""));
    }
    option.controls.push_back(AlertButton(1043, 100, 340, 120, "확인"));
    option.controls.push_back(AlertButton(1054, 300, 340, 120, "취소"));
    UiWindow lobby;
    lobby.id = 1017, lobby.width = 1000, lobby.height = 680;
    UiControl first = Control(1686, 10, 10, 10, 140, 40, "butt_alert.png", "정보");
    // Only the first of the three tabs gets the group flag; the other two keep the default.
    first.group = true;
    lobby.controls = {first, Control(1690, 10, 160, 10, 140, 40, "butt_alert.png", "랭킹"),
                      Control(1691, 10, 310, 10, 140, 40, "butt_alert.png", "상점"),
                      Control(1371, 4, 800, 10, 150, 20, "", ""), Control(1087, 18, 10, 60, 980, 600, "", "")};
    // This page and the next two hosted by the lobby, 1031 and 1050, are 980 x 600, the size of
    // its place 1087.
    UiWindow infoTab;
    infoTab.id = 1026, infoTab.width = 980, infoTab.height = 600;
    infoTab.controls = {AlertButton(1043, 300, 360, 160, "전장신청"), AlertButton(1054, 500, 360, 160, "매크로")};
    int16_t labelTop = 0;
    for (int16_t id : {1408, 1409, 1410, 1411, 1374})
        infoTab.controls.push_back(Control(id, 4, 20, labelTop += 40, 200, 20, "", ""));
    UiWindow weekly;
    weekly.id = 1031, weekly.width = 980, weekly.height = 600;
    weekly.controls = {Control(1423, 12, 10, 100, 700, 300, "", "")};
    int16_t left = 0;
    // As with the labels above, the step comes first: the seven run from 100 to 700, each 95 wide,
    // and stay above the list at 100.
    for (int16_t id : {1371, 1382, 1393, 1372, 1407, 1409, 1411})
        weekly.controls.push_back(Control(id, 4, left += 100, 20, 95, 20, "", ""));
    UiWindow trade;
    trade.id = 1101, trade.width = 400, trade.height = 200;
    trade.controls = {Control(1371, 4, 20, 20, 360, 20, "", ""), Control(1089, 4, 20, 60, 200, 20, "", ""),
                      AlertButton(1043, 40, 140, 120, "취소"), AlertButton(1054, 240, 140, 120, "구매")};
    UiWindow shop;
    shop.id = 1050, shop.width = 980, shop.height = 600;
    // The bag grid's slots (5 x 4 of about 100) and its filter tabs above them fit in its place.
    shop.controls = {Control(1423, 12, 10, 10, 300, 560, "", ""), Control(1718, 30, 340, 80, 520, 420, "", ""),
                     AlertButton(1043, 740, 540, 140, "정렬")};
    return {info, ranking, notice, result, lists, page, join, bar, option, lobby, infoTab, weekly, trade, shop};
}

// The keys carry the "interface/" folder that the layouts leave out: their "icon_test.png" is
// "interface/icon_test.png" here.
std::map<std::string, std::string> BattleFieldStageFiles() {
    return {{"interface/hit_effect.bin", BuildHitEffectPack()},
            {"interface/ui_dungeon_home_button00.png", SheetPng(60, 60)},
            {"interface/icon_test.png", SheetPng(32, 32)},
            {"interface/circle_char01.png", SheetPng(48, 48)},
            {"interface/battle_field/battle_field_bar.png", SheetPng(608, 90)},
            {"interface/butt_basic0_00.png", SheetPng(210, 48)},
            {"interface/ui_npc_shop_list_sort_line.png", SheetPng(250, 2)},
            {"interface/icon_order.png", SheetPng(24, 24)},
            {"interface/particles/stars.png", SheetPng(8, 8)},
            {"interface/butt_close_00.png", SheetPng(135, 45)}};
}

} // namespace umbtest
