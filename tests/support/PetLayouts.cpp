/*
 * Describes the pet screens as window records, built one after another from a few small piece
 * builders. Each window is filled completely and then copied into the result, so a change made
 * after its push_back is lost. Pages that sit inside another window clear the frame image and have
 * the size of the place that holds them. Control ids are unique only within a window: 1043 is a
 * shop button in one and a page button in another.
 */
#include "support/PetLayouts.h"

#include "support/ItemWindowLayouts.h"
#include "support/WindowStage.h"

namespace umbtest {

// Starts with the frame picture and no controls; pages without a frame of their own clear `image`
// afterwards.
UiWindow CardFrame(int16_t id, int16_t width, int16_t height) {
    return Window(id, width, height, {}, "frame_basic3.png");
}

// Kind 18 is the custom control, which marks only a rectangle; it has neither image nor caption.
UiControl CardPlace(int16_t id, int16_t left, int16_t top, int16_t width, int16_t height) {
    return Control(id, 18, left, top, width, height, "", "");
}

UiControl CardMark(int16_t id, int16_t left, int16_t top, int16_t width, int16_t height) {
    UiControl mark = Control(id, 5, left, top, width, height, "", "");
    mark.style = 0x40000;
    return mark;
}

// `leads` starts a new group, and the tabs after it with false belong to that group, so the order
// in which tabs are added matters.
UiControl CardTab(int16_t id, int16_t left, int16_t top, const char* caption, bool leads) {
    UiControl tab = Control(id, 10, left, top, 100, 40, "butt_alert.png", caption);
    tab.group = leads;
    return tab;
}

UiControl CardButton(int16_t id, int16_t left, int16_t top, const char* caption) {
    return AlertButton(id, left, top, 110, caption);
}

namespace {

// Five rows of two labels, 30 apart, the second label 220 to the right of the first. The ids
// follow no sequence, hence the table. With left 20 and top 410 the last row lies at y 530, its
// labels at x 20 and 240.
void OptionRows(std::vector<UiControl>& c, int16_t left, int16_t top) {
    const int16_t rows[5][2] = {{1404, 1407}, {1408, 1409}, {1410, 1411}, {1372, 1373}, {1374, 1375}};
    for (int i = 0; i < 5; ++i) {
        const auto y = static_cast<int16_t>(top + 30 * i);
        c.push_back(LeftLabel(rows[i][0], left, y, 200));
        c.push_back(LeftLabel(rows[i][1], static_cast<int16_t>(left + 220), y, 150));
    }
}

// Stacks the labels 28 apart and lets the option rows follow where they end: five ids from top 270
// take y 270 to 382, and the options start at 410. Another id therefore moves all option rows down
// by 28.
void PetText(std::vector<UiControl>& c, int16_t top, std::initializer_list<int16_t> ids) {
    int16_t y = top;
    for (int16_t id : ids) {
        c.push_back(LeftLabel(id, 20, y, 300));
        y = static_cast<int16_t>(y + 28);
    }
    OptionRows(c, 20, y);
}

} // namespace

std::vector<UiWindow> PetLayouts() {
    std::vector<UiWindow> all;

    UiWindow window = CardFrame(1351, 1240, 700);
    // The place 1087 at the end, 1220 x 630, has the size of the pages 1353 and 1373.
    window.controls = {CardTab(1686, 10, 10, "펫", true),           CardTab(1690, 120, 10, "컬렉션", false),
                       CardButton(1043, 600, 10, "상점"),           CardButton(1054, 720, 10, "골드"),
                       CardButton(1055, 840, 10, "루비"),           Control(1080, 21, 240, 14, 160, 24, "", ""),
                       Control(1278, 22, 410, 14, 160, 24, "", ""), CardMark(1150, 980, 10, 240, 40),
                       CardPlace(1087, 10, 60, 1220, 630)};
    all.push_back(window);

    UiWindow list = CardFrame(1353, 1220, 630);
    list.image = "";
    // Used again for the buttons of the grade page 1381, so an entry added here appears in both
    // windows.
    const std::pair<int16_t, const char*> grades[] = {{1686, "전체"}, {1690, "7"}, {1691, "6"}, {1692, "5"},
                                                      {1693, "4"},    {1694, "3"}, {1695, "2"}};
    int16_t left = 10;
    for (const auto& [id, caption] : grades) {
        // Only the first tab leads the group. Seven tabs at steps of 90 start at 10 to 550, and
        // the last ends at 650, short of the sub-tabs at 700.
        list.controls.push_back(CardTab(id, left, 0, caption, id == 1686));
        left = static_cast<int16_t>(left + 90);
    }
    // Leading here separates the sub-tabs from the grade tabs; without it, choosing a sub-tab
    // would belong to the same group as choosing a grade.
    list.controls.push_back(CardTab(1696, 700, 0, "정보", true));
    list.controls.push_back(CardTab(1697, 810, 0, "퀵", false));
    list.controls.push_back(CardTab(1687, 920, 0, "합성", false));
    list.controls.push_back(CardButton(1043, 20, 520, "<"));
    list.controls.push_back(CardButton(1054, 280, 520, ">"));
    list.controls.push_back(LeftLabel(1371, 170, 530, 80));
    // As large as the info, quick and synthesis pages, 500 x 560 each.
    list.controls.push_back(CardPlace(1087, 700, 60, 500, 560));
    // The member row 1370 takes the first five of these ids, so their order counts there too.
    const int16_t cards[9] = {1035, 1011, 1065, 1066, 1067, 1074, 1075, 1416, 1417};
    // Column is i % 3 and row is i / 3: card 5 lands in column 2, row 1, at (280, 210). Steps of
    // 130 x 150 leave 10 between cards of 120 x 140.
    for (int i = 0; i < 9; ++i)
        list.controls.push_back(CardPlace(cards[i], static_cast<int16_t>(20 + 130 * (i % 3)),
                                          static_cast<int16_t>(60 + 150 * (i / 3)), 120, 140));
    all.push_back(list);

    UiWindow card = CardFrame(1360, 120, 140);
    card.image = "";
    card.controls = {CardMark(1518, 0, 0, 120, 140), LeftLabel(1371, 80, 110, 40),
                     Control(1144, 8, 0, 0, 30, 30, "check_alert.png", "")};
    all.push_back(card);

    UiWindow info = CardFrame(1356, 500, 560);
    info.image = "";
    info.controls = {CardPlace(1087, 100, 20, 300, 240), CardButton(1043, 360, 500, "소환"),
                     LeftLabel(1376, 300, 510, 50), CardMark(1518, 260, 505, 30, 30)};
    PetText(info.controls, 270, {1371, 1382, 1393, 1377, 1378});
    all.push_back(info);

    UiWindow quick = CardFrame(1364, 500, 560);
    quick.image = "";
    // The synthesis page reuses the first four.
    const int16_t slots[6] = {1035, 1011, 1065, 1066, 1067, 1074};
    // The second row ends at 160 + 140 = 300, which leaves 20 above the texts at 320.
    for (int i = 0; i < 6; ++i)
        quick.controls.push_back(CardPlace(slots[i], static_cast<int16_t>(20 + 150 * (i % 3)),
                                           static_cast<int16_t>(10 + 150 * (i / 3)), 120, 140));
    PetText(quick.controls, 320, {1371, 1382, 1393, 1376, 1377});
    all.push_back(quick);

    UiWindow synthesis = CardFrame(1362, 500, 560);
    synthesis.image = "";
    // The step of 122 fits four cards into the width of 500: the last one covers 376 to 496.
    for (int i = 0; i < 4; ++i)
        synthesis.controls.push_back(CardPlace(slots[i], static_cast<int16_t>(10 + 122 * i), 60, 120, 140));
    synthesis.controls.push_back(CardButton(1043, 40, 480, "합성"));
    synthesis.controls.push_back(CardButton(1054, 300, 480, "자동"));
    synthesis.controls.push_back(Control(1144, 8, 40, 420, 30, 30, "check_alert.png", ""));
    all.push_back(synthesis);

    UiWindow result = CardFrame(1276, 500, 400);
    result.style = 0x4000; // over a dimmed screen
    result.controls = {CardPlace(1087, 190, 60, 120, 140), LeftLabel(1404, 150, 20, 200),
                       CardButton(1054, 60, 330, "다시"), CardButton(1043, 330, 330, "확인")};
    // Index 1 is the banner label 1404; reordering the list above would put the text on another
    // control.
    result.controls[1].text = "합성 성공";
    all.push_back(result);

    UiWindow collection = CardFrame(1373, 1220, 630);
    collection.image = "";
    UiControl rows = Control(1423, 12, 10, 10, 700, 560, "", "");
    rows.image = "";
    collection.controls = {rows,
                           CardButton(1043, 740, 10, "활성 옵션 보기"),
                           CardButton(1054, 20, 580, "<"),
                           CardButton(1055, 280, 580, ">"),
                           LeftLabel(1382, 170, 590, 80),
                           LeftLabel(1371, 760, 580, 300),
                           CardPlace(1035, 740, 60, 400, 300),
                           CardPlace(1087, 760, 300, 300, 240)};
    all.push_back(collection);

    UiWindow top = CardFrame(1375, 700, 60);
    top.image = "";
    UiControl box = Control(1704, 20, 300, 5, 380, 50, "", "");
    box.image = "";
    top.controls = {LeftLabel(1371, 10, 15, 280), box};
    all.push_back(top);

    UiWindow down = CardFrame(1370, 700, 150);
    down.image = "";
    // The fifth card covers 530 to 650 of the row's 700.
    for (int i = 0; i < 5; ++i)
        down.controls.push_back(CardPlace(cards[i], static_cast<int16_t>(10 + 130 * i), 5, 120, 140));
    all.push_back(down);

    UiWindow options = CardFrame(1383, 400, 300);
    UiControl text = Control(1703, 20, 10, 10, 380, 280, "", "");
    text.image = "";
    options.controls = {text};
    all.push_back(options);

    UiWindow popup = CardFrame(1379, 820, 220);
    popup.style = 0x4000;
    // The place 1087, 800 x 160, is the size of the pages 1381 and 1348.
    popup.controls = {CardTab(1686, 10, 5, "퀵", true),  CardTab(1690, 120, 5, "등급", false),
                      CardButton(1043, 460, 5, "펫 창"), CardButton(1054, 580, 5, "뒤로"),
                      CardButton(1055, 700, 5, "닫기"),  CardPlace(1087, 10, 50, 800, 160)};
    all.push_back(popup);

    UiWindow gradePage = CardFrame(1381, 800, 160);
    gradePage.image = "";
    // `left` still holds the end of the list page's tab row and has to start over.
    left = 10;
    for (const auto& [id, caption] : grades) {
        gradePage.controls.push_back(CardButton(id, left, 40, caption));
        left = static_cast<int16_t>(left + 112);
    }
    all.push_back(gradePage);

    UiWindow listPage = CardFrame(1348, 800, 160);
    listPage.image = "";
    listPage.controls = {CardButton(1043, 0, 120, "<"), CardButton(1054, 680, 120, ">"), LeftLabel(1371, 360, 125, 80)};
    // Ids run from 1055 to 1060 with i, so they must stay consecutive; the last button covers 660
    // to 780 of 800.
    for (int i = 0; i < 6; ++i) {
        UiControl select = Control(static_cast<int16_t>(1055 + i), 7, static_cast<int16_t>(10 + 130 * i), 0, 120, 120,
                                   "butt_pet_select.png", "");
        listPage.controls.push_back(select);
    }
    all.push_back(listPage);
    return all;
}

} // namespace umbtest
