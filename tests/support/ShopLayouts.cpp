#include "support/ShopLayouts.h"

#include "support/FieldWindowLayouts.h"
#include "support/WindowStage.h"

namespace umbtest {

namespace {

constexpr const char* kButton = "butt_alert.png";

UiControl Text(int16_t id, int16_t left, int16_t top, int16_t width, int16_t fontSize = 12) {
    UiControl label = Control(id, 4, left, top, width, 18, "", "");
    label.alignH = 0;
    label.fontSize = fontSize;
    return label;
}

UiWindow Row(int16_t id, int16_t width) {
    UiWindow row;
    row.id = id, row.width = width, row.height = 140;
    row.controls = {Text(1371, 90, 6, 200, 14), Text(1408, 90, 26, 120), Text(1409, 90, 44, 100),
                    Text(1407, 190, 44, 100),   Text(1373, 90, 62, 150), Text(1382, 90, 80, 80),
                    Text(1393, 170, 80, 60),    Text(1404, 90, 98, 200), Text(1372, 230, 116, 90),
                    Text(1410, 190, 116, 80),   Text(1411, 270, 116, 80)};
    for (int16_t picture : {1529, 1540, 1549}) {
        UiControl badge = Control(picture, 5, static_cast<int16_t>(6 + (picture % 3) * 22), 6, 20, 20, "", "");
        row.controls.push_back(badge);
    }
    for (int16_t picture : {1519, 1553, 1550, 1551})
        row.controls.push_back(Control(picture, 5, 200, 116, 18, 18, "", ""));
    UiControl icon = Control(1548, 5, 6, 30, 72, 72, "", "");
    icon.style = 0x40000; // an empty sprite: the goods' icon goes on it
    row.controls.push_back(icon);
    row.controls.push_back(Control(1043, 7, static_cast<int16_t>(width - 90), 6, 80, 36, kButton, "구매"));
    row.controls.push_back(Control(1054, 7, static_cast<int16_t>(width - 90), 50, 80, 36, kButton, "상세"));
    return row;
}

UiWindow BuyPopup(int16_t id) {
    UiWindow popup;
    popup.id = id, popup.width = 600, popup.height = 420;
    int16_t left = 10;
    for (int16_t button : {1043, 1054, 1055, 1056, 1057, 1058, 1059}) {
        popup.controls.push_back(Control(button, 7, left, 360, 76, 40, kButton, button == 1054 ? "구매" : "-"));
        left = static_cast<int16_t>(left + 84);
    }
    popup.controls.push_back(Control(1206, 16, 10, 300, 100, 30, "", "1"));
    popup.controls.push_back(Text(1382, 200, 20, 300, 16));
    popup.controls.push_back(Text(1408, 120, 306, 60));
    popup.controls.push_back(Text(1409, 400, 220, 180));
    popup.controls.push_back(Control(1404, 5, 380, 200, 200, 60, "", ""));
    UiControl icon = Control(1518, 5, 10, 10, 96, 96, "", "");
    icon.style = 0x40000; // an empty sprite: the goods' icon goes on it
    popup.controls.push_back(icon);
    popup.controls.push_back(Control(1609, 26, 200, 60, 320, 120, "", ""));
    popup.controls.push_back(Control(1080, 22, 400, 220, 180, 24, "", ""));
    popup.controls.push_back(Control(1076, 22, 400, 250, 180, 24, "", ""));
    const int16_t pairs[][2] = {{1278, 1279}, {1682, 1172}, {1224, 1009}};
    for (const auto& pair : pairs) {
        popup.controls.push_back(Control(pair[0], 21, 400, 220, 180, 24, "", ""));
        popup.controls.push_back(Control(pair[1], 21, 400, 250, 180, 24, "", ""));
    }
    return popup;
}

UiWindow ChargePopup(int16_t id) {
    UiWindow popup;
    popup.id = id, popup.width = 400, popup.height = 240;
    popup.controls = {Text(1371, 10, 20, 380), Text(1382, 10, 60, 380),
                      Control(1043, 7, 20, 180, 120, 40, kButton, "충전"),
                      Control(1054, 7, 260, 180, 120, 40, kButton, "닫기")};
    return popup;
}

} // namespace

std::vector<UiWindow> ShopLayouts() {
    UiWindow shop;
    shop.id = 1601, shop.width = 1280, shop.height = 720;
    shop.style = kCaptionStyle; // its close button, which the back key also takes
    int16_t left = 20;
    const char* captions[] = {"패키지", "루비", "장비", "펫", "강화", "일반", "티어", "마일리지"};
    int n = 0;
    for (int16_t tab : {1686, 1690, 1691, 1692, 1693, 1694, 1695, 1696}) {
        UiControl control = Control(tab, 10, left, 20, 140, 40, "check_alert.png", captions[n++]);
        control.group = tab == 1686;
        control.style = kCaptionStyle;
        shop.controls.push_back(control);
        left = static_cast<int16_t>(left + 150);
    }
    shop.controls.push_back(Control(1035, 18, 340, 80, 920, 600, "", ""));
    shop.controls.push_back(Control(1423, 12, 20, 80, 300, 600, "", ""));
    shop.controls.push_back(Control(1080, 22, 960, 690, 140, 24, "", ""));
    shop.controls.push_back(Control(1224, 21, 1110, 690, 140, 24, "", ""));
    UiWindow page;
    page.id = 1097, page.width = 920, page.height = 600;
    page.controls.push_back(Control(1423, 12, 0, 0, 920, 600, "", ""));
    UiWindow detail;
    detail.id = 1212;
    detail.controls = {Text(1382, 10, 10, 300, 16), Control(1609, 26, 10, 40, 430, 200, "", ""),
                       Control(1054, 7, 10, 250, 100, 40, kButton, "닫기")};
    UiWindow petPopup = BuyPopup(1253);
    petPopup.controls.push_back(Control(1035, 18, 20, 120, 160, 160, "", "")); // the preview's area
    std::vector<UiWindow> windows = {shop,     page,   Row(1854, 440),    Row(1224, 300),   BuyPopup(1144),
                                     petPopup, detail, ChargePopup(1107), ChargePopup(1849)};
    for (UiWindow& window : windows) window.image = "";
    return windows;
}

} // namespace umbtest
