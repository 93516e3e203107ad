/*
 * Builds the window tables of the progress bar, the number pad and the exit question, and draws
 * the gauge's sheet. The gauge control and the sheet take their cell size from the same constants,
 * so picture and control stay in step when one changes.
 */
#include "support/SystemPopupLayouts.h"

#include <cstdint>

#include "support/ImageFixtures.h"
#include "support/WindowStage.h"

namespace umbtest {

namespace {

constexpr const char* kKey = "butt_alert.png";
constexpr int kCellWidth = 400, kCellHeight = 24;

} // namespace

std::vector<UiWindow> SystemPopupLayouts() {
    UiWindow bar = Window(1466, 420, 60, {Control(1554, 24, 10, 18, kCellWidth, kCellHeight, "system_gauge.png", "")});
    std::vector<UiControl> keys;
    // Column is (digit - 1) % 3 and row (digit - 1) / 3, at steps of 70 and 50: digit 5 becomes
    // control 1465 at (80, 110).
    for (int digit = 1; digit <= 9; ++digit)
        keys.push_back(Control(static_cast<int16_t>(1460 + digit), 7, static_cast<int16_t>(10 + ((digit - 1) % 3) * 70),
                               static_cast<int16_t>(60 + ((digit - 1) / 3) * 50), 60, 40, kKey, std::to_string(digit)));
    keys.push_back(Control(1470, 7, 10, 210, 60, 40, kKey, "<"));
    keys.push_back(Control(1474, 7, 80, 210, 60, 40, kKey, "0"));
    keys.push_back(Control(1471, 7, 150, 210, 60, 40, kKey, "OK"));
    keys.push_back(Control(1472, 7, 150, 10, 60, 40, kKey, "Max"));
    keys.push_back(Control(1473, 4, 10, 10, 130, 40, "", ""));
    UiWindow exit =
        Window(1572, 460, 200,
               {Control(1371, 4, 20, 30, 420, 60, "", "게임을 종료하시겠습니까?"),
                Control(1043, 7, 60, 130, 140, 40, kKey, "취소"), Control(1055, 7, 260, 130, 140, 40, kKey, "종료")},
               "frame_basic3.png");
    return {bar, Window(1457, 230, 270, keys), exit};
}

std::map<std::string, std::string> SystemPopupImages() {
    const uint8_t colours[3][4] = {{40, 40, 48, 255}, {70, 200, 90, 255}, {0, 0, 0, 0}};
    std::vector<uint8_t> pixels;
    pixels.reserve(size_t{3} * kCellWidth * kCellHeight * 4);
    for (int y = 0; y < 3 * kCellHeight; ++y)
        for (int x = 0; x < kCellWidth; ++x) {
            // Whole rows share a colour, chosen by cell: row 30 falls in the second cell, 30 / 24
            // = 1, and is green.
            const uint8_t* colour = colours[y / kCellHeight];
            pixels.insert(pixels.end(), colour, colour + 4);
        }
    return {{"interface/system_gauge.png", encodePng(pixels, kCellWidth, 3 * kCellHeight, true)}};
}

} // namespace umbtest
