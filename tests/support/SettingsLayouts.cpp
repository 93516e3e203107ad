#include "support/SettingsLayouts.h"

#include "support/FieldWindowLayouts.h"
#include "support/WindowStage.h"

namespace umbtest {

namespace {

// A radio (kind 9) or check box (kind 8): the box, its caption right of it.
UiControl Choice(int16_t id, int16_t kind, int16_t left, int16_t top, const char* caption, bool first = false,
                 int16_t width = 200) {
    const bool radio = kind == 9;
    UiControl choice = Control(id, kind, left, top, radio ? width : 30, 30, "check_alert.png", caption);
    choice.group = first;
    choice.alignH = 0;
    if (radio) {
        choice.style = kCaptionStyle; // a radio shows its caption only with the caption style
        choice.margin[0] = 16;
    }
    return choice;
}

UiControl Text(int16_t id, int16_t left, int16_t top, int16_t width, const char* text) {
    UiControl label = Control(id, 4, left, top, width, 30, "", text);
    label.alignH = 0;
    return label;
}

} // namespace

std::vector<UiWindow> SettingsLayouts() {
    UiWindow settings;
    settings.id = 1486, settings.width = 1000, settings.height = 620;
    settings.text = "설정";
    settings.style = kCaptionStyle;
    settings.image = "";
    settings.margin[1] = 8;
    const struct {
        int16_t id;
        const char* caption;
    } tabs[] = {{1686, "자동사냥"}, {1690, "타겟"}, {1691, "게임"}, {1692, "UI"}, {1693, "그래픽"}, {1694, "사운드"}, {1695, "계정"}};
    int16_t left = 20;
    for (const auto& t : tabs) {
        UiControl tab = Control(t.id, 10, left, 50, 120, 34, "check_alert.png", t.caption);
        tab.group = t.id == 1686;
        tab.style = kCaptionStyle;
        settings.controls.push_back(tab);
        left = static_cast<int16_t>(left + 135);
    }
    settings.controls.push_back(Control(1087, 18, 20, 100, 960, 500, "", ""));

    UiWindow page;
    page.id = 1434, page.width = 960, page.height = 500;
    page.image = "";
    UiControl strip = Control(1029, 5, 10, 330, 700, 50, "", "");
    strip.style = 0x40000;
    UiControl mark = Control(1549, 5, 720, 340, 24, 24, "", "");
    mark.style = 0x40000;
    page.controls = {Text(1371, 20, 20, 200, "물약 순서"),
                     Choice(1686, 9, 240, 20, "높은 등급", true),
                     Choice(1690, 9, 480, 20, "낮은 등급"),
                     Text(1372, 20, 80, 200, "대상 우선"),
                     Choice(1691, 9, 240, 80, "퀘스트 몬스터", true),
                     Choice(1692, 9, 480, 80, "가까운 대상"),
                     Choice(1144, 8, 20, 140, "Off"),
                     Choice(1145, 8, 240, 140, "Off"),
                     Choice(1146, 8, 480, 140, "Off"),
                     Text(1373, 20, 200, 200, "탐색 범위"),
                     Choice(1693, 9, 240, 200, "6", true, 100),
                     Choice(1694, 9, 360, 200, "10", false, 100),
                     Choice(1695, 9, 480, 200, "15", false, 100),
                     Choice(1696, 9, 600, 200, "전체", false, 100),
                     strip,
                     mark};
    // The HP row, then the MP row on its strip: a caption, the slider and the value.
    const struct {
        int16_t caption, slider, value, top;
        const char* text;
    } rows[] = {{1374, 1024, 1026, 270, "HP"}, {1375, 1025, 1027, 340, "MP"}};
    for (const auto& r : rows) {
        page.controls.push_back(Text(r.caption, 20, r.top, 100, r.text));
        page.controls.push_back(Control(r.slider, 25, 120, static_cast<int16_t>(r.top + 8), 380, 20, "slide_bar.png", ""));
        page.controls.push_back(Text(r.value, 520, r.top, 80, "0"));
    }
    return {settings, page};
}

} // namespace umbtest
