/*
 * Holds the weekly schedule of timed contents and answers whether one can be entered at a given
 * moment. Load reads the records and sorts them by show order; the lookups then search that sorted
 * list, so the order decides which of several matching records counts. Unlock state, clock time
 * and daily count are separate tests, and IsEnterDailyDungeon joins them over the whole list. The
 * clock tests come in pairs: one takes the time from local_t and hands it to an "At" version that
 * does the work.
 */
#include "features/PropWeekEvent.h"

#include <algorithm>
#include <ctime>

#include "core/Ar.h"
#include "core/LocalTime.h"
#include "data/ActivePlayer.h"
#include "data/ContentsOpenMgr.h"
#include "data/LocalText.h"
#include "data/ProjectTables.h"
#include "features/FeatureHooks.h"

IMPLEMENT_PROP_INSTANCE(CPropWeekEvent)

namespace {
// 134 bytes: the id, the enabled flag, six ints, nine day flags and six windows of four ints. It
// must change together with the reads in Load.
constexpr unsigned kRecordSize = 4 + 1 + 24 + 9 + 96;
constexpr int kGuildContent = 3;
constexpr int kBibleWar = 8;
} // namespace

bool sortClentShow(const PropWeekEvent& a, const PropWeekEvent& b) {
    return a.showOrder < b.showOrder;
}

void CPropWeekEvent::Load(CAr& ar) {
    Clear();
    ReadLanguageSheets(
        ar, kRecordSize, "propweekevent", [this] { m_vecEvent.clear(); },
        [this](CAr& in, bool keep) {
            // The record is read to its end even when `keep` is false, so that the stream stands
            // at the next record.
            PropWeekEvent event;
            event.id = in.GetInt();
            event.enabled = in.GetBool();
            for (int* value :
                 {&event.value1, &event.showOrder, &event.dailyLimit, &event.kind, &event.subKind, &event.contentId})
                *value = in.GetInt();
            for (bool& flag : event.dayFlags) flag = in.GetBool();
            for (PropTimeInfo& window : event.windows) {
                window.startHour = in.GetInt();
                window.startMinute = in.GetInt();
                window.endHour = in.GetInt();
                window.endMinute = in.GetInt();
                // Not stored in the table: derived here so that CheckUseTimeAt can reject a record
                // without windows early.
                if (window.startHour != -1) event.hasWindows = true;
            }
            if (keep) m_vecEvent.push_back(event);
        });
    // Stable, so records with equal show order stay in table order and the first match does not
    // vary.
    std::stable_sort(m_vecEvent.begin(), m_vecEvent.end(), sortClentShow);
}

const PropWeekEvent* CPropWeekEvent::GetPropWeekEvent(int id) const {
    return FindFirst(m_vecEvent, [id](const PropWeekEvent& e) { return e.id == id; });
}

const PropWeekEvent* CPropWeekEvent::GetPropWeekEventCategory(int kind) const {
    return FindFirst(m_vecEvent, [kind](const PropWeekEvent& e) { return e.kind == kind; });
}

const PropWeekEvent* CPropWeekEvent::Find(int kind, int subKind) const {
    return FindFirst(m_vecEvent,
                     [kind, subKind](const PropWeekEvent& e) { return e.kind == kind && e.subKind == subKind; });
}

bool CPropWeekEvent::CheckContentOpen(int kind, int subKind, bool showAlert) const {
    const PropWeekEvent* event = Find(kind, subKind);
    if (!event) return false;
    CContentsOpenMgr* contents = CContentsOpenMgr::GetInstance();
    return contents && contents->IsOpen(event->contentId, showAlert);
}

bool CPropWeekEvent::CheckUseTime(int kind, int subKind) const {
    return CheckUseTimeAt(kind, subKind, local_t());
}

bool CPropWeekEvent::CheckUseTimeAt(int kind, int subKind, const struct tm& now) const {
    const PropWeekEvent* event = Find(kind, subKind);
    if (!event || !event->enabled) return false;
    // The any-time flag passes before the weekday and the windows are looked at, but not before
    // `enabled`.
    if (event->dayFlags[PropWeekEvent::kAnyTime]) return true;
    // tm_wday counts from Sunday as 0, so Sunday uses flag 1 and Saturday flag 7; flag 0 is not
    // read here.
    const int day = now.tm_wday + 1;
    if (day < 1 || day > 7 || !event->dayFlags[day] || !event->hasWindows) return false;
    const int minutes = now.tm_hour * 60 + now.tm_min;
    for (const PropTimeInfo& window : event->windows) {
        if (window.startHour == -1) continue;
        // The 64-bit factor keeps a huge hour from the table from overflowing the product.
        const long long start = window.startHour * 60LL + window.startMinute;
        const long long end = window.endHour * 60LL + window.endMinute;
        // Both ends count, in whole minutes: a window from 20:00 to 21:30 gives 1200 to 1290 and
        // is still open at 21:30:59.
        if (start <= minutes && minutes <= end) return true;
    }
    return false;
}

bool CPropWeekEvent::CheckDailyCount(int kind, int subKind) const {
    const int used = kind == kGuildContent ? CFeatureHooks::GetGuildEnterCount() : 0;
    for (const PropWeekEvent& event : m_vecEvent) {
        if (event.kind != kind || event.subKind != subKind) continue;
        // With nothing used, a limit of 0 passes. With 2 entries used, a limit of 3 passes while 2
        // or 0 fails. One passing record is enough, even if it is not the first of its kind.
        if ((used == 0 && event.dailyLimit == 0) || event.dailyLimit > used) return true;
    }
    return false;
}

bool CPropWeekEvent::IsEnterDailyDungeon() const {
    const IActivePlayer* player = GetActivePlayer();
    for (const PropWeekEvent& event : m_vecEvent) {
        // A player without a guild cannot use guild content, so it must not make the answer true.
        if (event.kind == kGuildContent && player && player->GetGuildId() == 0) continue;
        if (CheckContentOpen(event.kind, event.subKind, false) && CheckUseTime(event.kind, event.subKind) &&
            CheckDailyCount(event.kind, event.subKind))
            return true;
    }
    return false;
}

bool CPropWeekEvent::GetBibleWarTime(std::string& text) const {
    return GetBibleWarTimeAt(text, local_t());
}

bool CPropWeekEvent::GetBibleWarTimeAt(std::string& text, const struct tm& now) const {
    const int day = now.tm_wday + 1;
    if (day < 1 || day > 7) return false;
    const PropWeekEvent* event = GetPropWeekEventCategory(kBibleWar);
    if (!event || !event->dayFlags[day]) return false;
    const int seconds = now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec;
    for (const PropTimeInfo& window : event->windows) {
        const long long start = window.startHour * 3600LL + window.startMinute * 60LL;
        // Both bounds are exclusive, so the countdown runs from 09:59 to 00:01. For a 20:00 start
        // (72000), 19:55:30 is 71730, which leaves 270 seconds and gives "04:30". An unset window
        // of -1:-1 starts at -3660 and cannot match.
        if (start - 600 < seconds && seconds < start) {
            const int left = static_cast<int>(start - seconds);
            text = LocalText("%02d:%02d", left / 60, left % 60);
            return true;
        }
    }
    return false;
}

// ---- Installed by the floor list.
void InstallPropWeekEvent() {
    AddProjectTable<CPropWeekEvent>("configure/propweekevent.dat");
}
