/*
 * Builds the quest windows as plain UiWindow values, so that each id, size and place can be set in
 * code. Three independent functions return one family each: conversation windows and popups, the
 * quest book, and the mission, achievement and promotion pages with their rows. A window is filled
 * in a local variable, its controls going in by copy, and leaves through the vector at the end of
 * its function. The small helpers fix the kind and size of the commonest controls; the rest call
 * Control directly. A control id has meaning only inside its window: 1043 is skip, again, ok,
 * renew or claim depending on where it stands.
 */
#include "support/QuestWindowLayouts.h"

#include "support/FieldWindowLayouts.h"
#include "support/WindowStage.h"

namespace umbtest {

namespace {

// Same kind 4 as Text, but 400 x 30 and with an optional initial text. Only the chapter popup
// passes one; the other labels start empty.
UiControl Label(int16_t id, int16_t left, int16_t top, const std::string& text = "") {
    return Control(id, 4, left, top, 400, 30, "", text);
}
UiControl Text(int16_t id, int16_t left, int16_t top) {
    return Control(id, 4, left, top, 300, 24, "", "");
}
// Always 20 x 20, with the same style bit as the talk window's portrait. Larger kind 5 pictures go
// through Control, because this size is fixed, and carry the bit only if it is set by hand.
UiControl Node(int16_t id, int16_t left, int16_t top) {
    UiControl node = Control(id, 5, left, top, 20, 20, "", "");
    node.style = 0x40000;
    return node;
}
// The top is fixed at 10 and the width at 100, so callers step left by 110 (10, 120, 230) to keep
// a 10 pixel gap. Only the first tab of a strip passes leader as true, which marks where the group
// begins.
UiControl Tab(int16_t id, int16_t left, bool leader) {
    UiControl tab = Control(id, 10, left, 10, 100, 40, "butt_alert.png", "tab");
    tab.group = leader;
    return tab;
}

} // namespace

std::vector<UiWindow> QuestTalkLayouts() {
    UiWindow dialog;
    dialog.id = 1023, dialog.width = 1280, dialog.height = 300;
    dialog.controls = {
        Label(1702, 300, 100), Label(1162, 300, 40), Control(1163, 7, 1100, 20, 100, 40, "butt_alert.png", "skip"),
        Control(1043, 7, 1100, 80, 100, 40, "butt_alert.png", "guide"), Control(1518, 5, 20, 20, 200, 260, "", "")};
    UiWindow popup;
    popup.id = 1750, popup.width = 500, popup.height = 400;
    popup.image = ""; // the theme's frame: the popup's rewards stand on it, not over the field
    // The three buttons touch without overlapping: complete covers x 100 to 200, again 200 to 300,
    // close 300 to 400. Widening one means moving its neighbours.
    popup.controls = {Label(1407, 50, 20),
                      Control(1320, 27, 100, 100, 64, 64, "", ""),
                      Control(1331, 27, 200, 100, 64, 64, "", ""),
                      Control(1342, 27, 300, 100, 64, 64, "", ""),
                      Label(1293, 50, 200),
                      Label(1278, 50, 240),
                      Label(1224, 50, 280),
                      Control(1054, 7, 100, 340, 100, 40, "butt_alert.png", "complete"),
                      Control(1055, 7, 300, 340, 100, 40, "butt_alert.png", "close"),
                      Control(1043, 7, 200, 340, 100, 40, "butt_alert.png", "again")};
    UiWindow chapter;
    chapter.id = 1335, chapter.width = 600, chapter.height = 400;
    chapter.controls = {Label(1371, 100, 20, "layout title"), Control(1609, 26, 20, 80, 560, 200, "", ""),
                        Control(1043, 7, 240, 320, 100, 40, "butt_alert.png", "ok")};
    // Made apart from the list below because its style has to be set before the list copies it.
    // Node would set the same style, but at 20 x 20 instead of 100 x 100.
    UiControl icon = Control(1518, 5, 10, 20, 100, 100, "", "");
    icon.style = 0x40000; // a bare sprite that takes the portrait's texture
    UiWindow talk;
    talk.id = 1002, talk.width = 400, talk.height = 160;
    talk.controls = {Label(1371, 120, 20), Label(1382, 120, 60), icon,
                     Control(1043, 7, 300, 110, 100, 40, "butt_alert.png", "skip")};
    // The copy has to come after talk has its controls. The two windows then differ by id alone,
    // and a change to the talk layout reaches both.
    UiWindow contents = talk;
    contents.id = 1120;
    return {dialog, popup, chapter, talk, contents};
}

std::vector<UiWindow> QuestBookLayouts() {
    UiWindow book;
    // The second currency's two charge buttons, 1000 to 1090 and 1100 to 1190, together span the
    // width of its field above them, 1000 to 1190. The single button of the first starts at its
    // field's left edge, 800.
    book.id = 1411, book.width = 1280, book.height = 720;
    // The two currencies stand side by side, left of the close button.
    book.controls = {Tab(1574, 10, true),
                     Tab(1571, 120, false),
                     Tab(1019, 230, false),
                     Tab(1034, 340, false),
                     Tab(1686, 450, false),
                     Control(1278, 21, 800, 10, 190, 24, "", ""),
                     Control(1080, 22, 1000, 10, 190, 24, "", ""),
                     Control(1054, 7, 800, 40, 90, 30, "butt_alert.png", "골드"),
                     Control(1043, 7, 1000, 40, 90, 30, "butt_alert.png", "루비"),
                     Control(1055, 7, 1100, 40, 90, 30, "butt_alert.png", "충전"),
                     Control(1087, 18, 0, 710, 10, 10, "", "")};
    // Tab 1686 leads the chapter strip here, while in the book window above it is the fifth tab
    // and no leader, so a lookup needs the window as well as the control id. The list starts at
    // 60, just below the tabs, which end at 50. Nodes 1548 and 1549 share one spot.
    UiWindow main;
    main.id = 1755, main.width = 1200, main.height = 640;
    main.controls = {Control(1423, 12, 10, 60, 1100, 560, "", ""),
                     Tab(1686, 10, true),
                     Tab(1690, 120, false),
                     Tab(1691, 230, false),
                     Tab(1692, 340, false),
                     Tab(1693, 450, false),
                     Tab(1694, 560, false),
                     Node(1548, 500, 300),
                     Node(1549, 500, 300),
                     Control(1035, 18, 100, 100, 400, 300, "", "")};
    UiWindow row;
    row.id = 1856, row.width = 1100, row.height = 80;
    // The title and the target in the layout's grey: the row writes them white. The rows are touched
    // through their whole-row check box 1144 (its event does nothing).
    UiControl title = Text(1371, 10, 5), target = Text(1382, 10, 40);
    // Opaque grey, alpha in the top byte. It must be set before the list below copies both texts;
    // a later change to these variables would not reach the row.
    title.textColour = target.textColour = 0xFFA9A9A9;
    row.controls = {RowToggle(1144, 1100, 80),
                    title,
                    target,
                    Control(1320, 27, 500, 5, 64, 64, "", ""),
                    Control(1331, 27, 580, 5, 64, 64, "", ""),
                    Text(1278, 700, 5),
                    Text(1293, 700, 40)};
    // All seven marks lie on the same spot, so a position cannot tell which one is meant, only the
    // id can.
    for (int16_t mark : {1548, 1529, 1551, 1553, 1550, 1552, 1518}) row.controls.push_back(Node(mark, 1000, 30));
    // The list ends at x 510 and the detail starts at 600. The four slots step by 80, leaving 16
    // pixels between slots 64 wide. Id 1407 is a small node here, though it is a text in the popup
    // and in the daily row.
    UiWindow sub;
    sub.id = 1289, sub.width = 1200, sub.height = 640;
    sub.controls = {Control(1423, 12, 10, 10, 500, 600, "", ""),
                    Text(1371, 600, 10),
                    Text(1382, 600, 50),
                    Text(1404, 600, 90),
                    Text(1393, 600, 130),
                    Node(1407, 600, 170),
                    Control(1320, 27, 600, 200, 64, 64, "", ""),
                    Control(1331, 27, 680, 200, 64, 64, "", ""),
                    Control(1342, 27, 760, 200, 64, 64, "", ""),
                    Control(1350, 27, 840, 200, 64, 64, "", ""),
                    Control(1043, 7, 600, 560, 100, 40, "butt_alert.png", "state"),
                    Control(1054, 7, 800, 560, 100, 40, "butt_alert.png", "go")};
    UiWindow subRow;
    subRow.id = 1294, subRow.width = 480, subRow.height = 80;
    // The toggle repeats the row's own 480 x 80, so the two sizes have to change together for the
    // whole row to stay touchable.
    subRow.controls = {RowToggle(1144, 480, 80), Text(1371, 10, 5), Text(1382, 10, 40), Text(1393, 300, 5),
                       Text(1404, 300, 40)};
    for (int16_t mark : {1518, 1529, 1548, 1540}) subRow.controls.push_back(Node(mark, 450, 30));
    return {book, main, row, sub, subRow};
}

std::vector<UiWindow> QuestMissionLayouts() {
    UiWindow daily;
    daily.id = 1753, daily.width = 1200, daily.height = 640;
    // The list is only 10 x 10 on this page; the four places added below have exactly the size of
    // the daily row, 580 x 250.
    daily.controls = {Text(1382, 20, 10), Control(1043, 7, 1000, 10, 160, 40, "butt_alert.png", "renew"),
                      Text(1278, 800, 16), Control(1555, 24, 20, 50, 600, 20, "", ""),
                      Control(1423, 12, 0, 0, 10, 10, "", "")};
    // Pairs of left and top, row by row. The first column ends at 590 and the second starts at
    // 610; the upper places end at 370 and the lower ones start at 380. The last one ends at 1190
    // x 630, inside the 1200 x 640 page.
    const int16_t places[4][2] = {{10, 120}, {610, 120}, {10, 380}, {610, 380}};
    const int16_t placeIds[4] = {1035, 1011, 1065, 1066};
    for (int n = 0; n < 4; ++n)
        daily.controls.push_back(Control(placeIds[n], 18, places[n][0], places[n][1], 580, 250, "", ""));
    // Parallel arrays: index n picks the slot, taken mark and ready mark of one reward, so their
    // order must agree.
    const int16_t rewards[3] = {1320, 1331, 1342}, taken[3] = {1518, 1529, 1540}, ready[3] = {1296, 1297, 1263};
    // For n = 2 the slot and its taken mark start at x 880 and the ready mark at 900. The sums are
    // int, hence the casts to the 16-bit coordinates.
    for (int n = 0; n < 3; ++n) {
        daily.controls.push_back(Control(rewards[n], 27, static_cast<int16_t>(700 + 90 * n), 40, 64, 64, "", ""));
        daily.controls.push_back(Node(taken[n], static_cast<int16_t>(700 + 90 * n), 40));
        daily.controls.push_back(Node(ready[n], static_cast<int16_t>(720 + 90 * n), 40));
    }
    UiWindow dailyRow;
    dailyRow.id = 1760, dailyRow.width = 580, dailyRow.height = 250;
    // Accept, complete and reward lie on the same rectangle, so a touch there fits all three and
    // only their state can tell them apart.
    dailyRow.controls = {Text(1371, 10, 10),
                         Control(1703, 20, 10, 50, 400, 60, "", ""),
                         Text(1407, 10, 120),
                         Control(1054, 7, 420, 190, 140, 44, "butt_alert.png", "accept"),
                         Control(1043, 7, 420, 190, 140, 44, "butt_alert.png", "complete"),
                         Control(1055, 7, 420, 190, 140, 44, "butt_alert.png", "reward"),
                         Text(1278, 10, 160),
                         Text(1279, 260, 160),
                         Text(1293, 10, 200)};
    UiWindow challenge;
    challenge.id = 1782, challenge.width = 1280, challenge.height = 720;
    // The strip runs 1158, 1157, 1691: the ids do not rise from left to right.
    challenge.controls = {Tab(1158, 10, true), Tab(1157, 120, false), Tab(1691, 230, false),
                          Control(1087, 18, 0, 710, 10, 10, "", "")};
    UiWindow missions;
    missions.id = 1663, missions.width = 1200, missions.height = 640;
    missions.controls = {Control(1423, 12, 10, 140, 1120, 490, "", ""), Control(1555, 24, 20, 60, 600, 20, "", ""),
                         Text(1393, 640, 56), Node(1056, 1150, 10)};
    const int16_t milestones[3] = {1320, 1331, 1342}, effects[3] = {1296, 1297, 1263}, marks[3] = {1518, 1529, 1540};
    // For n = 1 the slot is at (900, 40), the effect at (900, 20) and the taken mark at (940, 20).
    for (int n = 0; n < 3; ++n) {
        const int16_t left = static_cast<int16_t>(800 + 100 * n);
        missions.controls.push_back(Control(milestones[n], 27, left, 40, 64, 64, "", ""));
        // The daily page has plain nodes under these three ids; here they are kind 31 with a
        // particle, so code shared by both pages cannot assume one kind. The effect fields are set
        // before push_back copies the control.
        UiControl effect = Control(effects[n], 31, left, 20, 64, 64, "", "");
        effect.effectBlock = true, effect.effect = kPromoParticle, effect.effectType = 3;
        missions.controls.push_back(effect);
        missions.controls.push_back(Node(marks[n], static_cast<int16_t>(left + 40), 20));
    }
    UiWindow missionRow;
    missionRow.id = 1696, missionRow.width = 1100, missionRow.height = 90;
    // Here 1529 is a picture as large as the row, not a small mark as in the other rows. Go and
    // claim share one rectangle, and the done node 1518 lies within it.
    missionRow.controls = {Control(1529, 5, 0, 0, 1100, 90, "", ""),
                           Text(1371, 20, 8),
                           Text(1382, 400, 8),
                           Text(1393, 20, 50),
                           Control(1320, 27, 700, 13, 64, 64, "", ""),
                           Control(1043, 7, 920, 25, 140, 44, "butt_alert.png", "go"),
                           Control(1054, 7, 920, 25, 140, 44, "butt_alert.png", "claim"),
                           Node(1518, 960, 30)};
    UiWindow races;
    races.id = 1189, races.width = 1200, races.height = 640;
    // Unlike the stacked buttons of the rows, action, field and reward have places of their own,
    // at 600, 800 and 1000, so they can be visible together.
    races.controls = {Control(1423, 12, 10, 10, 520, 620, "", ""),
                      Text(1371, 600, 20),
                      Text(1382, 600, 60),
                      Text(1404, 600, 100),
                      Control(1320, 27, 600, 160, 64, 64, "", ""),
                      Control(1331, 27, 680, 160, 64, 64, "", ""),
                      Control(1342, 27, 760, 160, 64, 64, "", ""),
                      Control(1350, 27, 840, 160, 64, 64, "", ""),
                      Control(1043, 7, 600, 560, 140, 44, "butt_alert.png", "action"),
                      Control(1054, 7, 800, 560, 140, 44, "butt_alert.png", "field"),
                      Control(1055, 7, 1000, 560, 140, 44, "butt_alert.png", "reward")};
    UiWindow raceRow;
    raceRow.id = 1192, raceRow.width = 500, raceRow.height = 80;
    raceRow.controls = {RowToggle(1144, 500, 80), Text(1371, 10, 5), Text(1382, 10, 40), Text(1393, 250, 5),
                        Text(1404, 250, 40)};
    for (int16_t mark : {1529, 1540, 1548}) raceRow.controls.push_back(Node(mark, 470, 30));
    UiWindow achievements;
    achievements.id = 1384, achievements.width = 1200, achievements.height = 640;
    achievements.controls = {Control(1423, 12, 10, 10, 200, 620, "", ""),
                             Control(1424, 12, 230, 70, 720, 560, "", ""),
                             Text(1371, 980, 20),
                             Control(1555, 24, 980, 60, 200, 20, "", ""),
                             Control(1518, 5, 1040, 100, 80, 80, "", ""),
                             Control(1043, 7, 1000, 580, 140, 44, "butt_alert.png", "rank")};
    // The last id breaks the run, so the ids are listed instead of being counted up from the
    // first.
    const int16_t radios[6] = {1575, 1576, 1577, 1578, 1579, 1007};
    for (int n = 0; n < 6; ++n) {
        UiControl radio =
            Control(radios[n], 9, static_cast<int16_t>(230 + 120 * n), 10, 110, 44, "butt_alert.png", "group");
        // Only the first radio opens the group, as with the leader of a tab strip. The sixth ends
        // at 830 + 110 = 940, within the right edge of list 1424 at 950.
        radio.group = n == 0;
        achievements.controls.push_back(radio);
    }
    const int16_t names[5] = {1393, 1404, 1407, 1408, 1409}, values[5] = {1410, 1411, 1372, 1373, 1374};
    for (int n = 0; n < 5; ++n) {
        achievements.controls.push_back(Text(names[n], 960, static_cast<int16_t>(200 + 40 * n)));
        achievements.controls.push_back(Text(values[n], 1100, static_cast<int16_t>(200 + 40 * n)));
    }
    UiWindow group;
    group.id = 1865, group.width = 200, group.height = 60;
    // The check is a 40 x 40 box inside the row, not a RowToggle over all of it, although the id
    // 1144 is the same.
    group.controls = {Control(1144, 8, 10, 10, 40, 40, "butt_alert.png", "")};
    UiWindow achievement;
    achievement.id = 1784, achievement.width = 700, achievement.height = 90;
    achievement.controls = {Text(1371, 10, 5),
                            Text(1382, 10, 40),
                            Control(1555, 24, 10, 70, 300, 14, "", ""),
                            Control(1320, 27, 330, 13, 64, 64, "", ""),
                            Control(1331, 27, 400, 13, 64, 64, "", ""),
                            Control(1342, 27, 470, 13, 64, 64, "", ""),
                            Control(1043, 7, 550, 23, 140, 44, "butt_alert.png", "claim"),
                            Node(1540, 600, 30)};
    UiWindow local;
    local.id = 1908, local.width = 1200, local.height = 640;
    local.controls = {Tab(1686, 10, true),   Tab(1690, 120, false),
                      Tab(1691, 230, false), Tab(1692, 340, false),
                      Tab(1693, 450, false), Tab(1694, 560, false),
                      Text(1382, 900, 16),   Control(1423, 12, 10, 70, 1120, 560, "", "")};
    UiWindow localRow;
    localRow.id = 1909, localRow.width = 1100, localRow.height = 90;
    // The three buttons again share one rectangle with the done node 1518 on it. The lock 1529
    // ends at 920, where the buttons begin.
    localRow.controls = {Text(1371, 10, 5),
                         Text(1382, 330, 5),
                         Text(1393, 10, 45),
                         Text(1278, 600, 5),
                         Text(1293, 600, 45),
                         Control(1043, 7, 920, 23, 140, 44, "butt_alert.png", "accept"),
                         Control(1054, 7, 920, 23, 140, 44, "butt_alert.png", "give up"),
                         Control(1055, 7, 920, 23, 140, 44, "butt_alert.png", "complete"),
                         Node(1518, 960, 30),
                         Node(1529, 900, 30),
                         Text(1404, 760, 30)};
    UiWindow promo;
    promo.id = 1085, promo.width = 1200, promo.height = 640;
    // One line per promotion row, in the column order the loop below relies on: two nodes, three
    // texts, a button, two nodes. The ids follow no usable step, so a new row needs all eight
    // written out.
    const int16_t rows[5][8] = {{1518, 1529, 1371, 1382, 1393, 1043, 1540, 1548},
                                {1549, 1550, 1407, 1408, 1409, 1054, 1551, 1552},
                                {1553, 1519, 1411, 1372, 1373, 1055, 1520, 1521},
                                {1522, 1523, 1375, 1376, 1377, 1056, 1524, 1525},
                                {1526, 1527, 1379, 1380, 1381, 1057, 1528, 1530}};
    // The rows step by 110 and each uses 84 of it, the third text starting 60 below the top. The
    // last row starts at 460 and its third text ends at 544, above the popup button at 580.
    for (int n = 0; n < 5; ++n) {
        const int16_t top = static_cast<int16_t>(20 + 110 * n);
        promo.controls.push_back(Node(rows[n][0], 10, top));
        promo.controls.push_back(Node(rows[n][1], 40, top));
        promo.controls.push_back(Text(rows[n][2], 80, top));
        promo.controls.push_back(Text(rows[n][3], 80, static_cast<int16_t>(top + 30)));
        promo.controls.push_back(Text(rows[n][4], 80, static_cast<int16_t>(top + 60)));
        promo.controls.push_back(Control(rows[n][5], 7, 700, top, 140, 44, "butt_alert.png", "go"));
        promo.controls.push_back(Node(rows[n][6], 860, top));
        promo.controls.push_back(Node(rows[n][7], 890, top));
    }
    // The class pictures and the all-done nodes 1535 and 1536 are stacked on one spot and differ
    // by id alone.
    for (int16_t picture : {1531, 1532, 1537, 1533, 1534, 1538, 1535, 1536})
        promo.controls.push_back(Node(picture, 1000, 100));
    promo.controls.push_back(Control(1058, 7, 1000, 580, 140, 44, "butt_alert.png", "popup"));
    UiWindow levels;
    levels.id = 1876, levels.width = 900, levels.height = 500;
    levels.controls = {Control(1423, 12, 20, 20, 860, 460, "", "")};
    // A tall, narrow row: 440 fits the list's height of 460, and three side by side would take 840
    // of its 860.
    UiWindow level;
    level.id = 1878, level.width = 280, level.height = 440;
    level.controls = {Control(1518, 5, 100, 10, 80, 80, "", ""), Node(1540, 240, 10), Text(1371, 20, 100)};
    // Four pairs match those of the achievement page, such as 1393 with 1410. The exception is
    // 1409, which is a name there and the value of 1382 here.
    const int16_t lineNames[5] = {1382, 1393, 1404, 1407, 1408}, lineValues[5] = {1409, 1410, 1411, 1372, 1373};
    for (int n = 0; n < 5; ++n) {
        level.controls.push_back(Text(lineNames[n], 10, static_cast<int16_t>(150 + 50 * n)));
        level.controls.push_back(Text(lineValues[n], 150, static_cast<int16_t>(150 + 50 * n)));
    }
    // A window reaches the caller only by being named here; one built above but left out is lost
    // without an error.
    return {daily, dailyRow,    challenge, missions, missionRow, races,  raceRow, achievements,
            group, achievement, local,     localRow, promo,      levels, level};
}

} // namespace umbtest
