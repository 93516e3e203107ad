#include "support/FieldWindowLayouts.h"

#include "support/ItemWindowLayouts.h"
#include "support/WindowStage.h"

namespace umbtest {

namespace {

UiWindow Captioned(int16_t id, int16_t width, int16_t height, const char* caption, uint32_t style) {
    UiWindow window;
    window.id = id;
    window.width = width;
    window.height = height;
    window.text = caption;
    window.style = style;
    window.image = ""; // the sample's theme frames it
    // The caption sits this far below the top edge, above the controls.
    window.margin[1] = 8;
    return window;
}

} // namespace

UiWindow TargetPlayerInfoLayout() {
    UiWindow window = Captioned(1487, 900, 600, "정보", kCaptionStyle);
    auto image = [](int16_t id, int16_t left, int16_t top, int16_t width, int16_t height) {
        UiControl made = Control(id, 5, left, top, width, height, "", "");
        made.style = 0x40000; // no picture of its own
        return made;
    };
    window.controls = {LeftLabel(1404, 20, 50, 200), LeftLabel(1382, 230, 50, 100),  LeftLabel(1407, 60, 80, 160),
                       image(1408, 20, 80, 30, 30),  image(1551, 20, 300, 400, 250), image(1552, 20, 560, 200, 30)};
    for (int16_t i = 0; i < 2; ++i) {
        UiControl tab = Control(i == 0 ? 1686 : 1690, 10, static_cast<int16_t>(600 + 140 * i), 50, 130, 36,
                                "butt_alert.png", i == 0 ? "장비" : "코스튬");
        tab.group = i == 0;
        tab.style = kCaptionStyle;
        window.controls.push_back(tab);
    }
    const int16_t items[] = {1320, 1331, 1342, 1350, 1351, 1352, 1355, 1321, 1323, 1324,
                             1325, 1326, 1327, 1328, 1329, 1330, 1332, 1333, 1334, 1335};
    const int16_t empties[] = {1518, 1529, 1540, 1548, 1549, 1550, 1553, 1519, 1521, 1522,
                               1523, 1524, 1525, 1526, 1527, 1528, 1530, 1531, 1532, 1533};
    for (int row = 0; row < 20; ++row) {
        // Both pages' slots share one place: a column of five on each side of the figure.
        const int place = row % 10;
        const int16_t left = static_cast<int16_t>(place < 5 ? 460 : 790),
                      top = static_cast<int16_t>(100 + 90 * (place % 5));
        window.controls.push_back(Control(items[row], 27, left, top, 84, 84, "", ""));
        window.controls.push_back(image(empties[row], left, top, 84, 84));
    }
    return window;
}

std::vector<UiWindow> FieldWindowLayouts() {
    UiWindow pane = Captioned(1062, 460, 140, "물약", kCaptionStyle);
    pane.controls = {Control(1609, 26, 10, 44, 330, 84, "", ""), LeftLabel(1371, 20, 74, 310),
                     AlertButton(1043, 350, 70, 96, "설정")};
    pane.controls[1].text = "등록된 물약이 없습니다.";

    UiWindow promotion = Captioned(1088, 760, 480, "전직", kCaptionStyle);
    promotion.controls = {LeftLabel(1371, 20, 50, 300),
                          LeftLabel(1382, 20, 80, 300),
                          Control(1686, 10, 340, 50, 120, 36, "butt_alert.png", "액티브"),
                          Control(1690, 10, 470, 50, 120, 36, "butt_alert.png", "패시브"),
                          Control(1691, 10, 600, 50, 120, 36, "butt_alert.png", "종족"),
                          Control(1423, 12, 340, 100, 400, 300, "", ""),
                          Control(1035, 18, 100, 200, 10, 10, "", ""),
                          AlertButton(1043, 340, 420, 180, "스킬"),
                          AlertButton(1054, 540, 420, 180, "전직 보상")};
    promotion.controls[2].group = true; // the tabs' leader
    // The promotion's particles over the class model (1072 only after a promotion).
    const int16_t particles[4][2] = {{1072, 100}, {1297, 60}, {1041, 140}, {1081, 100}};
    for (const auto& [id, left] : particles) {
        UiControl particle = Control(id, 31, left, 160, 80, 80, "", "");
        particle.effectBlock = true, particle.effect = kPromoParticle, particle.effectType = 3;
        promotion.controls.push_back(particle);
    }
    UiWindow promotionSkill;
    promotionSkill.id = 1091, promotionSkill.width = 400, promotionSkill.height = 70;
    promotionSkill.image = "";
    promotionSkill.controls = {Control(1518, 5, 4, 4, 60, 60, "", ""),
                               LeftLabel(1371, 70, 6, 200),
                               LeftLabel(1382, 70, 38, 320),
                               LeftLabel(1404, 280, 6, 60),
                               LeftLabel(1407, 320, 38, 40),
                               LeftLabel(1409, 320, 38, 40),
                               LeftLabel(1408, 360, 38, 40)};
    promotionSkill.controls[4].text = "MP", promotionSkill.controls[5].text = "HP";

    UiWindow prompt = Captioned(1470, 320, 170, "", kCaptionStyle | kNoCloseStyle);
    prompt.controls = {Control(1320, 27, 20, 56, 84, 84, "", ""), AlertButton(1605, 124, 56, 176, "장착"),
                       AlertButton(1017, 124, 104, 176, "취소")};

    // The death window: the killer, the automatic revival's countdown, the two revival buttons and the
    // immediate revival's cost (the item count or the gold).
    UiWindow revival = Captioned(1471, 420, 300, "", kCaptionStyle | kNoCloseStyle);
    revival.controls = {LeftLabel(1404, 20, 30, 380),        LeftLabel(1408, 20, 64, 380),
                        AlertButton(1599, 20, 110, 180, ""), AlertButton(1600, 220, 110, 180, ""),
                        LeftLabel(1371, 220, 160, 180),      Control(1278, 21, 220, 190, 180, 24, "", "")};
    // After a tier PvP death: the two help calls, the wanted registration and its fee.
    for (UiControl control :
         {AlertButton(1601, 20, 226, 120, "도움 요청"), AlertButton(1262, 150, 226, 120, "길드 도움"),
          AlertButton(1043, 280, 226, 120, "현상 수배"), Control(1279, 21, 280, 270, 120, 24, "", "")})
        revival.controls.push_back(control);
    // In the bible-war zone the revival map (1504, 200 x 200) stands at the place 1087, below the window.
    revival.controls.push_back(Control(1087, 18, 108, 304, 200, 200, "", ""));
    // The quick-slot settings: the bag grid of candidates over ten slots in two rows, each slot with its
    // automatic-use box and its remove button below it.
    UiWindow settings = Captioned(1349, 1000, 600, "퀵슬롯 설정", kCaptionStyle);
    UiControl grid = Control(1718, 30, 20, 50, 470, 380, "", "");
    settings.controls.push_back(grid);
    const int16_t slots[10] = {1320, 1331, 1342, 1350, 1351, 1352, 1353, 1354, 1355, 1321};
    const int16_t checks[10] = {1144, 1145, 1146, 1147, 1148, 1726, 1733, 1734, 1735, 1736};
    const int16_t removes[10] = {1043, 1054, 1055, 1056, 1057, 1058, 1059, 1060, 1061, 1044};
    for (int i = 0; i < 10; ++i) {
        const int16_t left = static_cast<int16_t>(510 + (i % 5) * 96);
        const int16_t top = static_cast<int16_t>(60 + (i / 5) * 250);
        settings.controls.push_back(Control(slots[i], 27, left, top, 84, 84, "", ""));
        settings.controls.push_back(
            Control(checks[i], 8, left, static_cast<int16_t>(top + 94), 30, 30, "check_alert.png", ""));
        settings.controls.push_back(AlertButton(removes[i], left, static_cast<int16_t>(top + 134), 84, "해제"));
    }
    // The battle-power notice: the total, the change, the arrow and three particle effects.
    UiWindow power = Captioned(1186, 360, 120, "", kNoCloseStyle);
    power.controls = {LeftLabel(1382, 20, 20, 200), LeftLabel(1393, 120, 64, 160),
                      Control(1518, 5, 80, 64, 30, 30, "", "")};
    power.controls[2].style = 0x40000; // an empty sprite: the notice gives it the arrow
    for (const int16_t id : {1296, 1297, 1263}) {
        UiControl effect = Control(id, 31, 150, 40, 60, 60, "", "");
        effect.effectBlock = true, effect.effect = kPromoParticle, effect.effectType = 3;
        power.controls.push_back(effect);
    }
    // The buff popup: its row list and close button; a row 400 x 70: the icon, the description, the
    // time and the delete button.
    UiWindow buffs = Captioned(1859, 440, 320, "버프", kCaptionStyle | kNoCloseStyle);
    buffs.controls = {Control(1423, 12, 10, 40, 420, 230, "", ""), AlertButton(1043, 300, 280, 120, "닫기")};
    UiWindow buffRow;
    buffRow.id = 1861, buffRow.width = 400, buffRow.height = 70;
    buffRow.image = "";
    buffRow.controls = {Control(1518, 5, 6, 6, 56, 56, "", ""), Control(1703, 20, 70, 6, 250, 58, "", ""),
                        LeftLabel(1371, 290, 10, 50), AlertButton(1043, 340, 20, 56, "삭제")};
    buffRow.controls[0].style = 0x40000;
    return {pane,     promotion, promotionSkill, prompt,  revival,
            settings, power,     buffs,          buffRow, TargetPlayerInfoLayout()};
}

} // namespace umbtest
