/*
 * Lays out the mailbox, its page and its row as nested sizes: page 1037 is exactly as large as the
 * mailbox's place 1087, 860 x 530. AddTabRow is public, so other layouts can build the same kind
 * of tab row.
 */
#include "support/MailLayouts.h"

#include "support/FieldWindowLayouts.h"
#include "support/ImageFixtures.h"
#include "support/ItemWindowLayouts.h"
#include "support/WindowStage.h"

namespace umbtest {

void AddTabRow(UiWindow& window, const std::vector<std::pair<int16_t, const char*>>& tabs, int16_t top) {
    for (size_t i = 0; i < tabs.size(); ++i) {
        // Tabs are 140 wide with 10 between them: three start at 20, 170 and 320. An empty list
        // adds nothing.
        UiControl tab = Control(tabs[i].first, 10, static_cast<int16_t>(20 + 150 * i), top, 140, 40, "butt_alert.png",
                                tabs[i].second);
        // Only the first tab carries the flag, which keeps the whole row in one group.
        tab.group = i == 0;
        tab.style = kCaptionStyle;
        window.controls.push_back(tab);
    }
}

std::vector<UiWindow> MailLayouts() {
    UiWindow window = Window(1036, 900, 640, {});
    window.style = kCaptionStyle;
    window.text = "우편함";
    window.margin[1] = 8;
    // The tabs stand below the caption, which is centred at the top.
    AddTabRow(window, {{1686, "일반"}, {1690, "길드"}, {1691, "계정"}}, 44);
    // The tabs end at 84, so the place starts 10 below them and ends at 624 of 640.
    window.controls.push_back(Control(1087, 18, 20, 94, 860, 530, "", ""));

    UiWindow page = Window(1037, 860, 530, {});
    page.controls = {Control(1423, 12, 0, 0, 860, 460, "", ""), AlertButton(1043, 700, 480, 150, "모두 받기"),
                     LeftLabel(1371, 300, 220, 300)};

    UiWindow row = Window(1831, 820, 96, {});
    row.image = "butt_alert.png";
    // The slots step by 80 from 450; the last ends at 766, just before the button at 770.
    row.controls = {LeftLabel(1371, 20, 14, 300),
                    LeftLabel(1382, 20, 54, 300),
                    LeftLabel(1393, 330, 36, 120),
                    Control(1350, 27, 450, 10, 76, 76, "", ""),
                    Control(1342, 27, 530, 10, 76, 76, "", ""),
                    Control(1331, 27, 610, 10, 76, 76, "", ""),
                    Control(1320, 27, 690, 10, 76, 76, "", ""),
                    AlertButton(1043, 770, 30, 44, "받기")};
    return {window, page, row};
}

std::map<std::string, std::string> MailImages() {
    std::vector<uint8_t> red(16 * 16 * 4, 0);
    // Red and alpha are set; green and blue stay 0.
    for (size_t n = 0; n < red.size(); n += 4) red[n] = 220, red[n + 3] = 255;
    return {{"interface/badge/badge_num02.png", encodePng(red, 16, 16, true)}};
}

} // namespace umbtest
