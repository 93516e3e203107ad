#include "support/ShopLayouts.h"

#include <algorithm>
#include <string>
#include <utility>

#include "support/CaptionedPictures.h"
#include "support/FieldWindowLayouts.h"
#include "support/ImageFixtures.h"
#include "support/WindowStage.h"

namespace umbtest {

namespace {

constexpr const char* kButton = "butt_alert.png";
// A picture control of no layout image of its own (a badge): an empty sprite the window shows or hides.
constexpr uint32_t kNoImageStyle = 0x40000;
// A full-screen window's opaque backdrop: nothing of the screen behind it shows.
constexpr uint32_t kOpaqueBackdrop = 0x8000;
// The clear pictures that hold the place of a shop icon and of a currency's icon, of their sizes: the
// window puts the goods' own picture on them.
constexpr const char* kIconPlace = "shop/icon_place.png";
constexpr const char* kCurrencyPlace = "shop/currency_place.png";
constexpr int16_t kIconSide = 72, kCurrencySide = 18;

UiControl Picture(int16_t id, int16_t left, int16_t top, int16_t width, int16_t height) {
    UiControl picture = Control(id, 5, left, top, width, height, "", "");
    picture.style = kNoImageStyle;
    return picture;
}

UiControl Place(int16_t id, int16_t left, int16_t top, const char* image, int16_t side) {
    return Control(id, 5, left, top, side, side, image, "");
}

UiControl Text(int16_t id, int16_t left, int16_t top, int16_t width, int16_t fontSize = 12) {
    UiControl label = Control(id, 4, left, top, width, 18, "", "");
    label.alignH = 0;
    label.fontSize = fontSize;
    return label;
}

UiWindow Row(int16_t id, int16_t width) {
    UiWindow row;
    row.id = id, row.width = width, row.height = 140;
    // The price along the bottom, right of the icon: the currency's icon and the price, or the price
    // before the discount, the icon and the sale price.
    const auto icon = static_cast<int16_t>(width - 190), price = static_cast<int16_t>(width - 168);
    row.controls = {Text(1371, 90, 6, 200, 14), Text(1408, 90, 26, 120),
                    Text(1409, 90, 44, 100),    Text(1407, 190, 44, 100),
                    Text(1373, 90, 62, 150),    Text(1382, 90, 80, 80),
                    Text(1393, 170, 80, 60),    Text(1404, 90, 98, 200),
                    Text(1372, price, 116, 80), Text(1410, static_cast<int16_t>(width - 260), 116, 60),
                    Text(1411, price, 116, 80)};
    for (int16_t picture : {1529, 1540, 1549})
        row.controls.push_back(Picture(picture, static_cast<int16_t>(6 + (picture % 3) * 22), 6, 20, 20));
    for (int16_t picture : {1519, 1553})
        row.controls.push_back(Place(picture, icon, 116, kCurrencyPlace, kCurrencySide));
    for (int16_t picture : {1550, 1551}) row.controls.push_back(Picture(picture, icon, 116, 18, 18));
    row.controls.push_back(Place(1548, 6, 30, kIconPlace, kIconSide));
    // The goods' item, at half size below the prices' left.
    row.controls.push_back(Control(1320, 27, static_cast<int16_t>(width - 170), 50, 68, 68, "", ""));
    row.controls.push_back(Control(1043, 7, static_cast<int16_t>(width - 90), 6, 80, 36, kButton, "구매"));
    row.controls.push_back(Control(1054, 7, static_cast<int16_t>(width - 90), 50, 80, 36, kButton, "상세"));
    return row;
}

UiWindow BuyPopup(int16_t id) {
    UiWindow popup;
    popup.id = id, popup.width = 600, popup.height = 420;
    // Cancel, buy, the quantity's three steps up, its most affordable and its reset to one.
    const std::pair<int16_t, const char*> buttons[] = {{1043, "취소"}, {1054, "구매"}, {1055, "+1"}, {1056, "+5"},
                                                       {1057, "+10"},  {1058, "최대"}, {1059, "1개"}};
    int16_t left = 10;
    for (const auto& [button, caption] : buttons) {
        popup.controls.push_back(Control(button, 7, left, 360, 76, 40, kButton, caption));
        left = static_cast<int16_t>(left + 84);
    }
    popup.controls.push_back(Control(1206, 16, 10, 300, 100, 30, "", "1"));
    popup.controls.push_back(Text(1382, 200, 20, 300, 16));
    popup.controls.push_back(Text(1408, 120, 306, 60));
    popup.controls.push_back(Text(1409, 400, 220, 180));
    popup.controls.push_back(Control(1404, 5, 380, 200, 200, 60, "", ""));
    popup.controls.push_back(Place(1518, 10, 10, kIconPlace, kIconSide));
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

// A charge popup: the amount needed (the window fills it for rubies; the gold popup keeps its layout's
// line), the shortage the window writes and the rest of its sentence, which asks to charge.
UiWindow ChargePopup(int16_t id, const char* needed, const char* question) {
    UiWindow popup;
    popup.id = id, popup.width = 400, popup.height = 240;
    UiControl first = Text(1371, 10, 20, 380), rest = Text(1393, 10, 100, 380);
    first.text = needed, rest.text = question;
    popup.controls = {first, Text(1382, 10, 60, 380), rest, Control(1043, 7, 20, 180, 120, 40, kButton, "충전"),
                      Control(1054, 7, 260, 180, 120, 40, kButton, "닫기")};
    return popup;
}

} // namespace

std::map<std::string, std::string> ShopImages() {
    std::map<std::string, std::string> images;
    // The goods' shop icons, one a tab: a bundle, rubies, a sword, a pet, a stone, a box, a medal and a
    // mileage coupon, and a featured offer.
    const struct {
        int icon;
        PictureColour fill;
        const char *symbol, *caption;
    } icons[] = {{1, {150, 60, 70}, "♨", "묶음"},  {2, {170, 30, 60}, "◆", "루비"}, {3, {70, 90, 130}, "†", "장비"},
                 {4, {170, 70, 90}, "♥", "펫"},    {5, {90, 90, 100}, "▲", "강화"}, {6, {150, 60, 120}, "▤", "상자"},
                 {7, {60, 110, 150}, "≡", "티어"}, {8, {60, 130, 80}, "※", "마일"}, {9, {190, 140, 40}, "☆", "특가"}};
    for (const auto& i : icons) {
        const PictureColour edge{static_cast<uint8_t>(std::min(255, i.fill.r + 80)),
                                 static_cast<uint8_t>(std::min(255, i.fill.g + 80)),
                                 static_cast<uint8_t>(std::min(255, i.fill.b + 80))};
        images["interface/icon/shop/" + std::to_string(i.icon) + ".png"] =
            CaptionedTile(72, 72, i.fill, edge, i.symbol, i.caption);
    }
    // The clear places of the icons.
    for (const auto& [place, side] : {std::pair{kIconPlace, kIconSide}, std::pair{kCurrencyPlace, kCurrencySide}})
        images[std::string("interface/") + place] =
            encodePng(std::vector<uint8_t>(static_cast<size_t>(side) * side * 4, 0), side, side, true);
    // The currencies' small icons beside a price.
    const struct {
        const char* name;
        PictureColour fill;
        const char* symbol;
    } currencies[] = {{"small_cash_bar", {200, 40, 70}, "◆"},
                      {"small_cash2_bar", {40, 90, 200}, "◆"},
                      {"small_gold_bar", {210, 170, 40}, "●"},
                      {"small_mileage_bar", {60, 160, 90}, "M"},
                      {"small_tribe_point_bar", {120, 80, 180}, "≡"}};
    for (const auto& c : currencies)
        images[std::string("interface/base/") + c.name + ".png"] = CaptionedTile(18, 18, c.fill, c.fill, c.symbol, "");
    return images;
}

std::vector<UiWindow> ShopLayouts() {
    UiWindow shop;
    shop.id = 1601, shop.width = 1280, shop.height = 720;
    shop.style = kCaptionStyle | kOpaqueBackdrop; // its close button, which the back key also takes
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
    std::vector<UiWindow> windows = {shop,
                                     page,
                                     Row(1854, 440),
                                     Row(1224, 300),
                                     BuyPopup(1144),
                                     petPopup,
                                     detail,
                                     ChargePopup(1107, "", "루비를 충전하시겠습니까?"),
                                     ChargePopup(1849, "골드가 부족합니다.", "골드를 충전하시겠습니까?")};
    for (UiWindow& window : windows) window.image = "";
    return windows;
}

} // namespace umbtest
