// The HUD menu bar's once-a-second update and the notice badges' clock, each beside a plain bound doing
// the same work.
//
// BM_MenuBarSecond: one whole second's update of the bar at 07:55:00 (the field boss counting down, the
// punitive force, the event popup, the bible war and the five-versus-five test, the buttons' places for
// the zone). Goal: at most 2x its bound.
// BM_PlainBarSecond, the bound: the same clock reading and tests written plainly over plain tables (the
// countdown of the spawn hours, the minute test, the week table's bible-war test, the block and
// content-open lookups) and the same labels written and buttons shown, hidden and placed on engine nodes.
//
// BM_NoticeClockHalfHour: the notice badges' clock on a frame that starts a half-hour pass (the 25
// types' flags, none set, which the table gathers as it loads). Goal: at most 1.5x its bound.
// BM_PlainNoticeTypeTests, the bound: the same play-minute comparison, then the time-dependent types'
// mask (gathered as the plain records load) walked on a new half hour.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/Language.h"
#include "core/LocalTime.h"
#include "data/ContentsOpenMgr.h"
#include "data/PropBlockWnd.h"
#include "features/PropAccessTimeEvent.h"
#include "features/PropGameNotice.h"
#include "features/PropWeekEvent.h"
#include "maps/GameNoticeMng.h"
#include "menus/WndSubMenu.h"
#include "platform/core/clock.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "platform/scene/sprite.h"
#include "shell/Resolution.h"
#include "support/Calendar.h"
#include "support/FeatureTableWriter.h"
#include "support/HudImages.h"
#include "support/TempDir.h"
#include "support/UiTableWriter.h"
#include "teardown.h"
#include "ui/ButtonControl.h"
#include "ui/Label.h"
#include "ui/LangManager.h"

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
        for (int16_t n = 1; n <= 6; ++n)
            language.fonts.push_back({n, "font" + std::to_string(n) + ".ttf", static_cast<int16_t>(10 + n)});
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

// The bound of the bar's second: the same second written plainly over plain tables and engine nodes.
// The seconds counted to one; the time of day read from the wall clock as the server's time (its
// offset, its zone's bias) into calendar fields; the zone's instance type, the block table's entry for
// the timers and the open contents as plain tables; the field boss's countdown of its spawn hours
// written into its label and its button shown; the punitive force's, the event popup's and the bible
// war's buttons (the week table's windows of the day, as plain records) shown or hidden; the buttons'
// places for the zone's kind. The buttons and labels are engine nodes of the same kinds.
struct PlainWindow {
    int startHour, startMinute;
};

std::string PlainMinutesSeconds(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

void BM_PlainBarSecond(benchmark::State& state) {
    MenuBarFixture& f = Bar();
    if (!f.bar->GetFieldBossLabel()) {
        state.SkipWithError("the bar has no timer label");
        return;
    }
    plat::scene::Node* layer = plat::scene::Node::create();
    layer->retain();
    plat::scene::Node *boss = plat::scene::Sprite::create(), *force = plat::scene::Sprite::create(),
                      *popup = plat::scene::Sprite::create(), *war = plat::scene::Sprite::create();
    plat::scene::Node *settings = plat::scene::Sprite::create(), *exit = plat::scene::Sprite::create(),
                      *shop = plat::scene::Sprite::create();
    plat::scene::Label *bossTime = plat::scene::Label::create(), *forceTime = plat::scene::Label::create(),
                       *warTime = plat::scene::Label::create();
    for (plat::scene::Node* node : {boss, force, popup, war, settings, exit, shop}) layer->addChild(node);
    for (plat::scene::Node* node :
         {static_cast<plat::scene::Node*>(bossTime), static_cast<plat::scene::Node*>(forceTime),
          static_cast<plat::scene::Node*>(warTime)})
        layer->addChild(node);
    // The tables, as the fixture's game state has them.
    const std::unordered_set<int> blockedHuds;    // none blocked
    const std::unordered_set<int> closedContents; // every content open
    const int instanceType = 0, promotion = 0;    // an ordinary zone; a first promotion
    const bool mainMenuOpen = false, forceEntry = false, popupShown = false, warStarted = false;
    bool warDays[8] = {};
    const std::vector<PlainWindow> warWindows{{20, 0}};
    const double serverOffset = 0, zoneBias = 0;
    const plat::core::Vec2 settingsAt(1100, 650), exitAt(1160, 650), shopAt(1040, 650);
    float accumulated = 0;
    for (auto _ : state) {
        accumulated += 1.0f;
        if (accumulated < 1.0f) continue;
        accumulated = 0;
        if (!layer->isVisible()) continue;
        const double seconds = static_cast<double>(plat::core::Clock::wallMicros()) / 1e6 - serverOffset;
        const time_t shifted = static_cast<time_t>(std::floor(seconds)) - static_cast<time_t>(zoneBias) * 60;
        tm now{};
        gmtime_r(&shifted, &now);
        const bool blocked = blockedHuds.count(21) != 0;
        // The field boss.
        if (blocked || instanceType == 21 || mainMenuOpen) {
            boss->setVisible(false);
        } else {
            std::string text;
            for (int hour : {4, 8, 12, 16, 20, 24}) {
                if (now.tm_hour != hour - 1) continue;
                const int s = -3600 + now.tm_min * 60 + now.tm_sec;
                if (s > -600 && s < 0) text = PlainMinutesSeconds(-s);
                break;
            }
            if (!text.empty()) bossTime->setString(text);
            boss->setVisible(!text.empty() && !closedContents.count(15));
        }
        // The punitive force.
        if (blocked || mainMenuOpen || instanceType == 21) {
            force->setVisible(false);
        } else if (!closedContents.count(2)) {
            const std::string text =
                forceEntry && now.tm_min != 0 ? PlainMinutesSeconds(3600 - now.tm_min * 60 - now.tm_sec) : "";
            if (!text.empty()) forceTime->setString(text);
            force->setVisible(!text.empty());
        }
        popup->setVisible(!blocked && popupShown);
        // The bible war.
        if (closedContents.count(21) || promotion <= 1 || blocked || mainMenuOpen) {
            war->setVisible(false);
        } else if (instanceType == 26 || warStarted) {
            warTime->setString("");
            war->setVisible(true);
        } else {
            bool shown = false;
            const int day = now.tm_wday + 1, second = now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec;
            if (day >= 1 && day <= 7 && warDays[day])
                for (const PlainWindow& w : warWindows) {
                    const long long start = w.startHour * 3600LL + w.startMinute * 60LL;
                    if (start - 600 < second && second < start) {
                        warTime->setString(PlainMinutesSeconds(static_cast<int>(start - second)));
                        shown = true;
                        break;
                    }
                }
            war->setVisible(shown);
        }
        // The buttons' places.
        if (instanceType == 26) {
            settings->setVisible(true), settings->setPosition(settingsAt);
        } else {
            settings->setVisible(false), settings->setPosition(settingsAt);
            exit->setPosition(exitAt), shop->setPosition(shopAt);
        }
        benchmark::DoNotOptimize(now);
    }
    layer->release();
}
BENCHMARK(BM_PlainBarSecond);

void BM_NoticeClockHalfHour(benchmark::State& state) {
    Bar();
    CGameNoticeMng* notices = CGameNoticeMng::GetInstance();
    tm at{};
    at.tm_hour = 10;
    int minute = 0;
    for (auto _ : state) {
        // The manager's state read from memory each frame, as the bound reads its tables (the frame's
        // tests are inline: the compiler would otherwise fold the loop away).
        benchmark::DoNotOptimize(notices);
        benchmark::ClobberMemory();
        minute = minute == 0 ? 30 : 0; // each frame a new half hour
        at.tm_min = minute;
        notices->UpdateGameNotice_Time(at);
    }
    state.counters["evaluations"] = notices->GetEvaluationCount();
}
BENCHMARK(BM_NoticeClockHalfHour);

// The bound of the notice clock: the same work written plainly. The play minutes compared with the most
// a reward needs; on a new half hour the types whose notice depends on the time (gathered into a mask
// as the table's plain records load, before the timing) walked and each one's check asked.
void BM_PlainNoticeTypeTests(benchmark::State& state) {
    Bar();
    struct PlainNotice {
        int id;
        bool timeDependent;
    };
    std::vector<PlainNotice> records;
    for (int type = 1; type <= CGameNoticeMng::kTypes; ++type)
        if (const PropGameNotice* record = CPropGameNotice::GetInstance()->GetData(type))
            records.push_back({type, record->timeDependent});
    // The table's mask and the play time's records, each kept in an object of its own, as the game keeps
    // them, and read through their pointers each frame.
    struct PlainNoticeTable {
        uint32_t timeDependent = 0;
    };
    struct PlainPlayTime {
        int maxRewardMinutes = 0, playMinutes = 0;
    };
    auto table = std::make_unique<PlainNoticeTable>();
    auto played = std::make_unique<PlainPlayTime>();
    for (const PlainNotice& record : records)
        if (record.timeDependent) table->timeDependent |= uint32_t{1} << record.id;
    constexpr int kTypes = CGameNoticeMng::kTypes; // the count of notice types, read once
    constexpr uint32_t kEvery = ((uint32_t{1} << kTypes) - 1) << 1;
    int lastPlayed = 0, lastHalfHour = -1, checked = 0;
    tm at{};
    at.tm_hour = 10;
    int minute = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.get());
        benchmark::DoNotOptimize(played.get());
        benchmark::ClobberMemory();
        minute = minute == 0 ? 30 : 0;
        at.tm_min = minute;
        if (lastPlayed < played->maxRewardMinutes && played->playMinutes != lastPlayed)
            lastPlayed = played->playMinutes, ++checked;
        if (at.tm_min % 30 != 0 || at.tm_min == lastHalfHour) continue;
        lastHalfHour = at.tm_min;
        const bool midnight = at.tm_hour == 0 && at.tm_min == 0;
        const uint32_t due = midnight ? kEvery : table->timeDependent & kEvery;
        for (int type = 1; due != 0 && type <= kTypes; ++type)
            if (due & (uint32_t{1} << type)) ++checked;
        benchmark::DoNotOptimize(checked);
    }
}
BENCHMARK(BM_PlainNoticeTypeTests);

} // namespace
