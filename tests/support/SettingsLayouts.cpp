/*
 * Builds the windows of a settings screen in code, as UiWindow records filled with placed
 * controls. Small helpers turn ids, positions and captions into controls, and SettingsLayouts puts
 * the main window and the auto-hunting page in front of what SettingsPageLayouts returns. Control
 * ids are reused from window to window (1686 is a tab here and a radio on several pages), so an id
 * identifies a control only together with its window. The one state kept between calls is the
 * counter for title ids.
 */
#include "support/SettingsLayouts.h"

#include "support/FieldWindowLayouts.h"
#include "support/ItemWindowLayouts.h"
#include "support/WindowStage.h"

namespace umbtest {

namespace {

// A radio (kind 9) or check box (kind 8): the box, its caption right of it.
UiControl Choice(int16_t id, int16_t kind, int16_t left, int16_t top, const char* caption, bool first = false,
                 int16_t width = 200) {
    const bool radio = kind == 9;
    // `width` counts for radios only, whose caption lies inside the control; a check box is always
    // 30 wide, whatever the caller passes.
    UiControl choice = Control(id, kind, left, top, radio ? width : 30, 30, "check_alert.png", caption);
    // Set on the first radio of a row only, which is what separates one group from the next on a
    // page with several.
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
    } tabs[] = {{1686, "자동사냥"}, {1690, "타겟"},   {1691, "게임"}, {1692, "UI"},
                {1693, "그래픽"},   {1694, "사운드"}, {1695, "계정"}};
    // Seven tabs of 120 at a step of 135 run from x 20 to 950, inside the window's 1000. An eighth
    // would start at 965 and stick out.
    int16_t left = 20;
    for (const auto& t : tabs) {
        UiControl tab = Control(t.id, 10, left, 50, 120, 34, "check_alert.png", t.caption);
        tab.group = t.id == 1686;
        tab.style = kCaptionStyle;
        settings.controls.push_back(tab);
        left = static_cast<int16_t>(left + 135);
    }
    // The page area, and the page place at its layer's origin (the window's bottom-left corner).
    UiControl area = Control(1609, 26, 20, 100, 960, 500, "", "");
    area.style = 0x20000000;
    settings.controls.push_back(area);
    // The top of 120 is the window's height of 620 less the place's 500, so the place ends at the
    // window's bottom edge. Changing either height means changing this too.
    settings.controls.push_back(Control(1087, 18, 0, 120, 960, 500, "", ""));

    UiWindow page;
    page.id = 1434, page.width = 960, page.height = 500;
    page.image = "";
    UiControl strip = Control(1029, 5, 10, 330, 700, 50, "", "");
    strip.style = 0x40000;
    UiControl mark = Control(1549, 5, 720, 340, 24, 24, "", "");
    mark.style = 0x40000;
    // Three radio groups start here, at 1686, 1691 and 1693. The range radios pass a width of 100
    // because they stand 120 apart; the default 200 would make them overlap.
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
    // For the MP row (top 340) the slider lies at y 348 and spans x 120 to 500, with its value
    // from x 520. The strip, y 330 to 380, encloses that row, so the two have to move together.
    for (const auto& r : rows) {
        page.controls.push_back(Text(r.caption, 20, r.top, 100, r.text));
        page.controls.push_back(
            Control(r.slider, 25, 120, static_cast<int16_t>(r.top + 8), 380, 20, "slide_bar.png", ""));
        page.controls.push_back(Text(r.value, 520, r.top, 80, "0"));
    }
    std::vector<UiWindow> windows = {settings, page};
    // Appended behind the two windows above, so the settings window stays at index 0 and the
    // auto-hunting page at index 1.
    for (UiWindow& more : SettingsPageLayouts()) windows.push_back(more);
    return windows;
}

namespace {

// Titles take ids no control of the pages uses.
int16_t NextTitleId() {
    // The counter lives on between calls. One call of SettingsPageLayouts takes 40 ids, so the
    // first gets 3000 to 3039 and the next starts at 3040: a test can't look a title up by a fixed
    // id.
    static int16_t next = 3000;
    return next < 3900 ? next++ : (next = 3000);
}

// An empty page of the common size, its image cleared because the page has no frame of its own.
// The popups and the notice row differ in size and are set up by hand instead.
UiWindow Page(int16_t id) {
    UiWindow page;
    page.id = id, page.width = 960, page.height = 500;
    page.image = "";
    return page;
}

// A row of radios of one group, 140 points apart, from x 240.
void Radios(UiWindow& page, int16_t top, const char* title,
            std::initializer_list<std::pair<int16_t, const char*>> radios) {
    page.controls.push_back(Text(NextTitleId(), 20, top, 200, title));
    int16_t left = 240;
    bool first = true;
    for (const auto& [id, caption] : radios) {
        // A width of 130 leaves a gap of 10 before the next radio. Four radios start at 240, 380,
        // 520 and 660 and end at 790, within the page's 960.
        page.controls.push_back(Choice(id, 9, left, top, caption, first, 130));
        first = false;
        left = static_cast<int16_t>(left + 140);
    }
}

// Check boxes with their titles, two to a line from `top`, the second `column` points right of the first.
void Checks(UiWindow& page, int16_t top, std::initializer_list<std::pair<int16_t, const char*>> checks,
            int16_t column = 480) {
    int n = 0;
    // The title takes half a column and the box follows 20 points behind it. With column 480,
    // titles start at x 20 and 500 and boxes at 280 and 760.
    const int16_t title = static_cast<int16_t>(column / 2);
    for (const auto& [id, text] : checks) {
        const int16_t left = static_cast<int16_t>(n % 2 ? 20 + column : 20);
        // The integer division gives both checks of a pair the same line. Seven checks from top 20
        // fill lines at 20, 64, 108 and 152, the last one holding a single check on the left.
        const int16_t y = static_cast<int16_t>(top + (n / 2) * 44);
        page.controls.push_back(Text(NextTitleId(), left, y, title, text));
        page.controls.push_back(Choice(id, 8, static_cast<int16_t>(left + title + 20), y, "Off"));
        ++n;
    }
}

} // namespace

std::vector<UiWindow> SettingsPageLayouts() {
    UiWindow target = Page(1476);
    Checks(target, 20,
           {{1144, "나를 공격한 적 진영"},
            {1145, "가까운 적 진영"},
            {1146, "나를 공격한 몬스터"},
            {1147, "필드 보스"},
            {1148, "퀘스트 몬스터"},
            {1726, "선공 몬스터"},
            {1733, "가까운 몬스터"}});

    UiWindow game = Page(1917);
    Checks(
        game, 20,
        {{1144, "절전 모드"}, {1145, "터치 타겟"}, {1146, "화면 흔들림"}, {1148, "이름 표시"}, {1726, "데미지 표시"}});
    // The five checks above end at y 138 (lines at 20, 64 and 108, each 30 high), so the radio
    // rows can start at 160; they keep the same step of 44. A sixth check would still fit, a
    // seventh would run into this row.
    Radios(game, 160, "절전 시간", {{1686, "1분"}, {1691, "5분"}, {1692, "10분"}});
    Radios(game, 204, "표시", {{1688, "켜기"}, {1309, "끄기"}});
    Radios(game, 248, "장비 줍기", {{1575, "일반"}, {1576, "고급"}, {1577, "희귀"}});
    Radios(game, 292, "아이템 줍기", {{1578, "일반"}, {1579, "고급"}, {1007, "희귀"}});
    Radios(game, 336, "요청 거부", {{1187, "친구 외"}, {1197, "길드 외"}, {1198, "모두"}, {1199, "없음"}});

    UiWindow graphics = Page(1902);
    Radios(graphics, 20, "품질", {{1686, "낮음"}, {1690, "중간"}, {1691, "높음"}, {1692, "사용자"}});
    Radios(graphics, 64, "효과", {{1693, "0"}, {1694, "1"}, {1695, "2"}});
    Radios(graphics, 108, "환경", {{1696, "0"}, {1697, "1"}, {1687, "2"}});
    Radios(graphics, 152, "그림자", {{1688, "0"}, {1309, "1"}, {1318, "2"}});
    Radios(graphics, 196, "다른 진영", {{1310, "25"}, {1311, "50"}, {1315, "100"}, {1319, "전체"}});
    Radios(graphics, 240, "같은 진영", {{1341, "0"}, {1343, "25"}, {1344, "50"}, {1345, "전체"}});
    Checks(graphics, 290,
           {{1144, "낮은 프레임"}, {1145, "플레이어 표시"}, {1148, "다른 변신 숨김"}, {1726, "내 변신 숨김"}});

    UiWindow sound = Page(1921);
    const struct {
        int16_t slider, value, top;
        const char* text;
    } volumes[] = {{1193, 1409, 40, "배경음"}, {1025, 1410, 110, "효과음"}};
    // The value labels have fixed ids and start at "0", while the captions take throwaway ids. The
    // slider ends at x 520, 20 points before its value.
    for (const auto& v : volumes) {
        sound.controls.push_back(Text(NextTitleId(), 20, v.top, 100, v.text));
        sound.controls.push_back(
            Control(v.slider, 25, 140, static_cast<int16_t>(v.top + 8), 380, 20, "slide_bar.png", ""));
        sound.controls.push_back(Text(v.value, 540, v.top, 80, "0"));
    }

    UiWindow ui = Page(1919);
    Radios(ui, 20, "공격 알림", {{1686, "모두"}, {1690, "플레이어"}, {1691, "몬스터"}, {1692, "없음"}});
    Checks(ui, 64, {{1144, "알림"}, {1145, "초대 거부"}, {1146, "푸시"}});
    // The two lists stand side by side, x 20 to 470 and 490 to 940, and end at y 480, just inside
    // the page.
    ui.controls.push_back(Control(1423, 12, 20, 160, 450, 320, "", ""));
    ui.controls.push_back(Control(1424, 12, 490, 160, 450, 320, "", ""));

    // A window of its own rather than a control of the page; its width of 440 fits into the 450 of
    // either list. The label starts without text.
    UiWindow row;
    row.id = 1082, row.width = 440, row.height = 40;
    row.image = "";
    row.controls = {Text(1371, 10, 5, 300, ""), Choice(1144, 8, 340, 5, "Off")};

    UiWindow account = Page(1827);
    // This assignment replaces the whole control list, so it has to come before the loop that
    // appends the buttons. The labels with fixed ids start empty beside their titles.
    account.controls = {Text(NextTitleId(), 20, 20, 140, "계정"),  Text(1382, 160, 20, 300, ""),
                        Text(NextTitleId(), 20, 60, 140, "서버"),  Text(1408, 160, 60, 300, ""),
                        Text(NextTitleId(), 20, 100, 140, "버전"), Text(1410, 160, 100, 300, "")};
    const struct {
        int16_t id;
        const char* caption;
    } buttons[] = {{1043, "캐릭터 선택"}, {1054, "회원 탈퇴"}, {1055, "로그아웃"}, {1056, "탈출"},
                   {1057, "도움말"},      {1058, "조언"},      {1059, "복사"},     {1060, "계정 연동"},
                   {1061, "쿠폰"},        {1046, "홈페이지"},  {1047, "이벤트"},   {1048, "동영상"}};
    int n = 0;
    for (const auto& b : buttons) {
        // Four buttons to a line, 230 apart and 70 down: the seventh (n = 6, id 1059) lands at x
        // 480, y 230. The twelve fill three lines.
        account.controls.push_back(AlertButton(b.id, static_cast<int16_t>(20 + (n % 4) * 230),
                                               static_cast<int16_t>(160 + (n / 4) * 70), 200, b.caption));
        ++n;
    }

    UiWindow coupon;
    coupon.id = 1837, coupon.width = 500, coupon.height = 240;
    coupon.text = "쿠폰";
    coupon.style = kCaptionStyle;
    // Both controls are centred in the 500 points of width: the edit box spans 50 to 450, the
    // button 175 to 325.
    coupon.controls = {Control(1206, 16, 50, 80, 400, 44, "", ""), AlertButton(1043, 175, 160, 150, "사용")};

    UiWindow login;
    login.id = 1302, login.width = 600, login.height = 300;
    login.text = "그래픽 설정";
    login.style = kCaptionStyle;
    // The narrower column keeps both pairs inside this 600 wide popup, with boxes at x 180 and
    // 460. The default of 480 would put the second box at 760, outside it.
    Checks(login, 80, {{1144, "고사양"}, {1145, "저사양"}, {1146, "높은 품질"}, {1147, "낮은 품질"}}, 280);
    return {target, game, graphics, sound, ui, row, account, coupon, login};
}

} // namespace umbtest
