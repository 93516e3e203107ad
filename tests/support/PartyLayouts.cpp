/*
 * Describes three party windows as plain data for tests: a dice roll, an invitation and a single
 * member row. Each call builds them anew and returns them in that fixed order, so callers can pick
 * them by position and change their own copy.
 */
#include "support/PartyLayouts.h"

#include "support/FieldWindowLayouts.h"
#include "support/ItemWindowLayouts.h"
#include "support/WindowStage.h"

namespace umbtest {

std::vector<UiWindow> PartyLayouts() {
    // The sample's theme frames the windows; the caption style gives them their close button.
    UiWindow dice;
    dice.id = 1220;
    dice.width = 360;
    dice.height = 240;
    dice.image = "";
    dice.style = kCaptionStyle;
    dice.text = "주사위";
    dice.margin[1] = 8;
    // Control 1320 is centred: 138 + 84 / 2 = 180, half the width of 360. Ids are unique within a
    // window but not across them; 1043 occurs in all three, so look a control up in its own
    // window.
    dice.controls = {Control(1320, 27, 138, 24, 84, 84, "", ""), LeftLabel(1371, 20, 120, 320),
                     LeftLabel(1382, 20, 150, 320), AlertButton(1043, 40, 190, 120, "포기"),
                     AlertButton(1054, 200, 190, 120, "굴리기")};

    UiWindow invite;
    invite.id = 1450;
    invite.width = 560;
    invite.height = 620;
    invite.image = "";
    invite.style = kCaptionStyle;
    invite.text = "파티 초대";
    invite.margin[1] = 8;
    // The three top buttons are 120 wide and start 130 apart, which leaves gaps of 10.
    invite.controls = {
        AlertButton(1686, 20, 44, 120, "주변"),       AlertButton(1690, 150, 44, 120, "친구"),
        AlertButton(1691, 280, 44, 120, "길드"),      Control(1423, 12, 20, 90, 520, 410, "", ""),
        AlertButton(1056, 160, 512, 60, "<"),         LeftLabel(1408, 250, 516, 60),
        AlertButton(1057, 320, 512, 60, ">"),         Control(1144, 8, 20, 512, 30, 30, "check_alert.png", "전체"),
        AlertButton(1043, 420, 512, 120, "초대"),     Control(1206, 16, 20, 566, 300, 40, "", ""),
        AlertButton(1055, 340, 566, 120, "이름 초대")};

    UiWindow row;
    row.id = 1449;
    row.width = 500;
    row.height = 44;
    row.image = "";
    // Sets no style, caption or margin, so those keep the UiWindow defaults. The last button ends
    // at 430 + 60 = 490, inside the width of 500.
    row.controls = {Control(1518, 2, 6, 4, 36, 36, "target_pc.png", ""),
                    LeftLabel(1371, 50, 10, 140),
                    LeftLabel(1382, 200, 10, 70),
                    LeftLabel(1393, 280, 10, 100),
                    Control(1144, 8, 390, 7, 30, 30, "check_alert.png", ""),
                    AlertButton(1043, 430, 6, 60, "정보")};
    return {dice, invite, row};
}

} // namespace umbtest
