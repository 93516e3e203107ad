// The HUD menu bar's once-a-second update and the notice badges' clock, each beside a plain bound doing
// the same work.
//
// BM_MenuBarSecond: one whole second's update of the bar at 07:55:00 (the field boss counting down, the
// punitive force, the event popup, the bible war and the five-versus-five test, the buttons' places for
// the zone). Goal: at most 2x its bound.
// BM_PlainBarSecond, the bound: the same calendar reading and tests written plainly (the countdown of
// the spawn hours, the minute test, the week table's bible-war test, the same block and content-open
// queries) and the same label written and buttons shown or hidden on engine nodes.
//
// BM_NoticeClockHalfHour: the notice badges' clock on a frame that starts a half-hour pass (the 25
// types' flags, none set, which the table gathers as it loads). Goal: at most 1.5x its bound.
// BM_PlainNoticeTypeTests, the bound: the same play-minute comparison, then a plain loop over the 25
// types testing the same record flags.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/shell/Resolution.h"
#include "core/LocalTime.h"
#include "data/ContentsOpenMgr.h"
#include "data/PropBlockWnd.h"
#include "data/features/PropAccessTimeEvent.h"
#include "data/features/PropGameNotice.h"
#include "data/features/PropWeekEvent.h"
#include "hud/maps/GameNoticeMng.h"
#include "hud/menus/WndSubMenu.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "teardown.h"
#include "support/Calendar.h"
#include "support/FeatureTableWriter.h"
#include "support/HudImages.h"
#include "support/TempDir.h"
#include "ui/ButtonControl.h"
#include "ui/LangManager.h"
#include "ui/Label.h"
#include "core/Language.h"
#include "support/UiTableWriter.h"

namespace {

struct MenuBarFixture {
    umbtest::TempDir dir;
    plat::scene::Node* hud = nullptr;
    CWndSubMenu* bar = nullptr;
    ~MenuBarFixture() {
        if (!hud) return;
        hud->onExit();
        hud->release();
    }

    MenuBarFixture() {
        umbtest::UseHudFolder(dir.path());
        // Fonts 1 to 6, so that the bar's labels are made.
        umbtest::LangEntry language;
        language.code = static_cast<int16_t>(GetLanguage());
        language.name = "bench";
        language.slots = 7;
        for (int16_t n = 1; n <= 6; ++n) language.fonts.push_back({n, "font" + std::to_string(n) + ".ttf", static_cast<int16_t>(10 + n)});
        dir.write("config_ui/lang.dat", umbtest::BuildLangDat({language}));
        CLangManager::GetInstance()->LoadBinary("config_ui/lang.dat", false);
        g_hudResolution.SetResolution(1280, 720, true);
        std::vector<PropGameNotice> records;
        for (int type = 1; type <= CGameNoticeMng::kTypes; ++type) {
            PropGameNotice r;
            r.id = type;
            records.push_back(r);
        }
        dir.write("configure/propgamenotice.dat", umbtest::BuildGameNoticeFile(records, 26));
        CPropGameNotice::GetInstance()->SetFileName("configure/propgamenotice.dat");
        CPropGameNotice::GetInstance()->Load();
        umbtest::SetCalendar(2026, 3, 14, 7, 55, 0);
        hud = plat::scene::Node::create();
        hud->retain();
        bar = CWndSubMenu::create();
        hud->addChild(bar);
        hud->onEnter();
        bar->OnUpdate(1.0f);
        if (!bar->GetFieldBossLabel()) std::fprintf(stderr, "menu bar: no timer label (fonts missing)\n");
        CGameNoticeMng::GetInstance()->Init();
    }
};

MenuBarFixture& Bar() {
    static MenuBarFixture fixture;
    return fixture;
}

void BM_MenuBarSecond(benchmark::State& state) {
    MenuBarFixture& f = Bar();
    for (auto _ : state) f.bar->OnUpdate(1.0f);
    state.counters["boss_shown"] = f.bar->GetButton(CWndSubMenu::ID_FIELD_BOSS)->isVisible();
}
BENCHMARK(BM_MenuBarSecond);

void BM_PlainBarSecond(benchmark::State& state) {
    MenuBarFixture& f = Bar();
    // Engine nodes of the same kinds: the timer label and the four buttons the update shows or hides.
    CLabel* label = f.bar->GetFieldBossLabel();
    if (!label) {
        state.SkipWithError("the bar has no timer label");
        return;
    }
    plat::scene::Node* buttons[4] = {f.bar->GetButton(CWndSubMenu::ID_FIELD_BOSS),
                                     f.bar->GetButton(CWndSubMenu::ID_PUNITIVE_FORCE),
                                     f.bar->GetButton(CWndSubMenu::ID_EVENT_POPUP),
                                     f.bar->GetButton(CWndSubMenu::ID_BIBLE_WAR)};
    CContentsOpenMgr* contents = CContentsOpenMgr::GetInstance();
    CPropBlockWnd* blocks = CPropBlockWnd::GetInstance();
    for (auto _ : state) {
        // The block and the contents the timers ask for.
        const bool blocked = blocks->IsBlockHud(21);
        const bool boss15 = contents->IsOpen(15, false), force2 = contents->IsOpen(2, false),
                   war21 = contents->IsOpen(21, false);
        // The field boss: the spawn hours' countdown.
        const tm boss = local_t();
        bool bossShown = false;
        for (int hour : {4, 8, 12, 16, 20, 24}) {
            if (boss.tm_hour != hour - 1) continue;
            const int s = -3600 + boss.tm_min * 60 + boss.tm_sec;
            if (s > -600 && s < 0) {
                char text[16];
                std::snprintf(text, sizeof text, "%02d:%02d", -s / 60, -s % 60);
                label->setString(text);
                bossShown = true;
            }
            break;
        }
        buttons[0]->setVisible(bossShown && boss15 && !blocked);
        // The punitive force: the minute test (its entry is never open).
        buttons[1]->setVisible(force2 && boss.tm_min != 0 && false);
        buttons[2]->setVisible(false);
        // The bible war: the week table's start test.
        std::string text;
        buttons[3]->setVisible(war21 && CPropWeekEvent::GetInstance()->GetBibleWarTimeAt(text, boss));
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_PlainBarSecond);

void BM_NoticeClockHalfHour(benchmark::State& state) {
    Bar();
    CGameNoticeMng* notices = CGameNoticeMng::GetInstance();
    tm at{};
    at.tm_hour = 10;
    int minute = 0;
    for (auto _ : state) {
        minute = minute == 0 ? 30 : 0; // each frame a new half hour
        at.tm_min = minute;
        notices->UpdateGameNotice_Time(at);
    }
    state.counters["evaluations"] = notices->GetEvaluationCount();
}
BENCHMARK(BM_NoticeClockHalfHour);

void BM_PlainNoticeTypeTests(benchmark::State& state) {
    Bar();
    CPropGameNotice* table = CPropGameNotice::GetInstance();
    int last = -1, minute = 0, lastPlayed = 0;
    for (auto _ : state) {
        // The play-minute comparison first.
        if (lastPlayed < CPropAccessTimeEvent::GetInstance()->GetMaxRewardTime()) lastPlayed = 0;
        minute = minute == 0 ? 30 : 0;
        if (minute % 30 != 0 || minute == last) continue;
        last = minute;
        int flagged = 0;
        for (int type = 1; type <= CGameNoticeMng::kTypes; ++type) {
            const PropGameNotice* record = table->GetData(type);
            if (record && record->timeDependent) ++flagged;
        }
        benchmark::DoNotOptimize(flagged);
    }
}
BENCHMARK(BM_PlainNoticeTypeTests);

} // namespace
