/*
 * Builds the community window, its three pages and the row of their lists as plain data. The
 * window holds only tabs, a picture and an empty place for a page; the pages are windows of their
 * own, and one row layout carries the controls for friends, requests and suggestions alike.
 */
#include "support/CommunityLayouts.h"

#include "support/FieldWindowLayouts.h"
#include "support/ItemWindowLayouts.h"
#include "support/MailLayouts.h"
#include "support/WindowStage.h"

namespace umbtest {

std::vector<UiWindow> CommunityLayouts() {
    UiWindow window = Window(1043, 1000, 680, {});
    window.style = kCaptionStyle;
    window.text = "커뮤니티";
    window.margin[1] = 8;
    AddTabRow(window, {{1686, "친구"}, {1690, "요청"}, {1694, "추천"}}, 24);
    // The place has the pages' size, 960 x 580, and the two must change together. It leaves a
    // margin of 20 at the sides and bottom of the window.
    window.controls.push_back(Control(1087, 18, 20, 80, 960, 580, "", ""));
    window.controls.push_back(Control(1518, 2, 900, 20, 40, 40, "target_pc.png", ""));

    UiWindow friends = Window(1035, 960, 580, {});
    friends.controls = {Control(1423, 12, 0, 0, 960, 500, "", ""),
                        Control(1144, 8, 10, 520, 30, 30, "check_alert.png", "접속중"), LeftLabel(1382, 400, 524, 160),
                        AlertButton(1043, 780, 516, 160, "친구 추가")};
    UiWindow requests = Window(1605, 960, 580, {});
    requests.controls = {Control(1423, 12, 0, 0, 960, 500, "", ""), LeftLabel(1371, 400, 524, 160),
                         AlertButton(1043, 620, 516, 150, "모두 거절"), AlertButton(1054, 790, 516, 150, "모두 수락")};
    UiWindow suggestions = Window(1606, 960, 580, {});
    suggestions.controls = {Control(1423, 12, 0, 0, 960, 500, "", ""), LeftLabel(1371, 400, 524, 160),
                            AlertButton(1043, 780, 516, 160, "친구 추가")};

    UiWindow row = Window(1840, 920, 80, {});
    row.image = "butt_alert.png";
    // The buttons stand in pairs on one spot: 1043 and 1056 at 610, 1054 and 1057 at 690, 1055 and
    // 1058 at 770. A row can therefore show only one of each pair at a time. Labels 1371 and 1382
    // overlap at 80 as well.
    row.controls = {Control(1518, 2, 8, 8, 64, 64, "target_pc.png", ""),
                    LeftLabel(1371, 80, 8, 100),
                    LeftLabel(1382, 80, 12, 200),
                    LeftLabel(1393, 80, 46, 100),
                    LeftLabel(1404, 290, 28, 140),
                    LeftLabel(1407, 440, 28, 160),
                    AlertButton(1043, 610, 20, 70, "파티"),
                    AlertButton(1054, 690, 20, 70, "정보"),
                    AlertButton(1055, 770, 20, 70, "삭제"),
                    AlertButton(1056, 610, 20, 70, "요청"),
                    AlertButton(1057, 690, 20, 70, "수락"),
                    AlertButton(1058, 770, 20, 70, "거절")};
    return {window, friends, requests, suggestions, row};
}

} // namespace umbtest
