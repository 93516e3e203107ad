/*
 * Builds the chat window and the smaller windows that go with it as plain data, with control ids,
 * places and captions. The helpers Window, Control, AlertButton and LeftLabel make the parts, and
 * ChatLayouts returns the windows by value. Positions are worked out by hand against each window's
 * size, so a change of width or count has to be checked against its neighbours.
 */
#include "support/ChatLayouts.h"

#include "support/FieldWindowLayouts.h"
#include "support/ItemWindowLayouts.h"
#include "support/WindowStage.h"

namespace umbtest {

namespace {

UiControl Edit(int16_t id, int16_t left, int16_t top, int16_t width) {
    return Control(id, 16, left, top, width, 40, "", "");
}

} // namespace

std::vector<UiWindow> ChatLayouts() {
    UiWindow chat = Window(1027, 600, 560);
    const struct {
        int16_t id;
        const char* caption;
    } tabs[] = {{1020, "전체"}, {1276, "일반"},   {1714, "귓속말"}, {1509, "파티"},   {1314, "길드"},
                {1068, "수성"}, {1684, "시스템"}, {1195, "아지트"}, {1260, "성서전"}, {1412, "종족"}};
    // The tabs stand below the caption and the close button of the top right corner.
    int16_t left = 10;
    // Ten tabs of 58 from 10 end at 590, which leaves the same margin of 10 on the right of the
    // 600 wide window.
    for (const auto& tab : tabs) {
        UiControl radio = Control(tab.id, 9, left, 52, 58, 36, "butt_alert.png", tab.caption);
        radio.imageStyle = 5;
        radio.style = kCaptionStyle; // the tab shows its caption
        // Only the first tab, the leader, carries the group mark.
        radio.group = tab.id == 1020;
        chat.controls.push_back(radio);
        left = static_cast<int16_t>(left + 58);
    }
    chat.controls.push_back(Control(1423, 12, 10, 96, 580, 396, "", ""));
    chat.controls.push_back(Edit(1206, 10, 500, 380));
    chat.controls.push_back(AlertButton(1621, 400, 503, 90, "전송"));
    chat.controls.push_back(AlertButton(1043, 495, 503, 45, "차단"));
    chat.controls.push_back(AlertButton(1054, 545, 503, 45, "^^"));
    chat.controls.push_back(Control(1087, 18, 10, 330, 300, 150, "", ""));

    UiWindow menu = Window(1371, 220, 290);
    menu.text = "";
    menu.style = kCaptionStyle | kNoCloseStyle;
    menu.margin[1] = 8;
    // The order sets the ids: the first action is 1043, the others run from 1054 to 1057. The
    // buttons stand 46 apart, with tops from 50 to 234.
    const char* actions[] = {"친구 추가", "귓속말", "파티 초대", "정보 보기", "차단"};
    for (int16_t i = 0; i < 5; ++i)
        menu.controls.push_back(AlertButton(static_cast<int16_t>(i == 0 ? 1043 : 1053 + i), 20,
                                            static_cast<int16_t>(50 + 46 * i), 180, actions[i]));

    UiWindow whisper = Window(1142, 300, 150);
    whisper.controls = {Edit(1206, 20, 30, 260), AlertButton(1043, 100, 90, 100, "확인")};

    UiWindow custom = Window(1636, 300, 270);
    // The boxes take the ids 1253 to 1257 in this order, at tops 20 to 180, clear of the close
    // button at 224.
    const char* kinds[] = {"일반", "귓속말", "파티", "길드", "시스템"};
    for (int16_t i = 0; i < 5; ++i)
        custom.controls.push_back(Control(static_cast<int16_t>(1253 + i), 8, 30, static_cast<int16_t>(20 + 40 * i), 30,
                                          30, "check_alert.png", kinds[i]));
    custom.controls.push_back(AlertButton(1043, 100, 224, 100, "닫기"));

    UiWindow block = Window(1204, 400, 470);
    block.controls = {Edit(1206, 20, 20, 250), AlertButton(1043, 280, 23, 100, "추가"),
                      Control(1423, 12, 20, 74, 360, 330, "", ""), LeftLabel(1382, 20, 420, 100),
                      AlertButton(1054, 280, 418, 100, "닫기")};
    // As wide as the block window's list, 360; at 50 high, six whole rows fit into its 330.
    UiWindow blockRow = Window(1112, 360, 50);
    blockRow.controls = {LeftLabel(1371, 10, 13, 200), AlertButton(1043, 220, 8, 60, "삭제"),
                         AlertButton(1054, 290, 8, 60, "-")};

    UiWindow emoji = Window(1693, 600, 360);
    UiControl grid = Control(1609, 26, 35, 100, 530, 246, "", "");
    grid.style = 0x40000000; // horizontal
    emoji.controls.push_back(grid);
    // Listed one by one because the ids have gaps. The tabs are 96 wide and 100 apart, so the last
    // ends at 531, before the close button at 540.
    const int16_t pages[] = {1686, 1690, 1691, 1692, 1694};
    for (int16_t i = 0; i < 5; ++i) {
        UiControl tab = Control(pages[i], 10, static_cast<int16_t>(35 + 100 * i), 20, 96, 36, "butt_alert.png",
                                std::to_string(i + 1).c_str());
        tab.group = i == 0;
        tab.style = kCaptionStyle;
        emoji.controls.push_back(tab);
    }
    emoji.controls.push_back(AlertButton(1043, 540, 20, 50, "X"));
    return {chat, menu, whisper, custom, block, blockRow, emoji};
}

} // namespace umbtest
