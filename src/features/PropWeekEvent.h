#pragma once
#include <string>
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

// One daily time window; a start hour of -1 means there is none.
struct PropTimeInfo {
    int startHour = -1, startMinute = -1, endHour = -1, endMinute = -1;
    bool operator==(const PropTimeInfo&) const = default;
};

// One scheduled content: its weekdays and daily windows.
struct PropWeekEvent {
    static constexpr int kAnyTime = 8;
    int id = 0;
    bool enabled = false;
    int value1 = 0;
    int showOrder = 0;
    int dailyLimit = 0;
    int kind = 0; // 2 battlefield, 3 guild content, 8 bible war
    int subKind = 0;
    int contentId = 0;
    bool hasWindows = false; // a window has a start hour other than -1
    PropTimeInfo windows[6];
    bool dayFlags[9] = {}; // [weekday + 1]: open that day; [8]: open at any time
    bool operator==(const PropWeekEvent&) const = default;
};

// The weekly schedule of time-limited contents.
//
// configure/propweekevent.dat, a language sheet: for language 0 to 11 a u32 count and that many
//   {i32 id | bool enabled | 6 x i32 (value, show order, daily limit, kind, sub kind, content) |
//    9 x bool day flags | 6 x (i32 start hour, i32 start minute, i32 end hour, i32 end minute)}
// Sheet 0 is the default; a non-empty sheet of the configured language replaces it. The list is
// sorted by show order.
class CPropWeekEvent : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropWeekEvent)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override { m_vecEvent.clear(); }
    int GetRecordCount() const override { return static_cast<int>(m_vecEvent.size()); }

    const std::vector<PropWeekEvent>& GetPropWeekEventVector() const { return m_vecEvent; }
    const PropWeekEvent* GetPropWeekEvent(int id) const;
    const PropWeekEvent* GetPropWeekEventCategory(int kind) const;
    // The content-unlock test of the first record of the kind and sub kind; false without one.
    bool CheckContentOpen(int kind, int subKind, bool showAlert) const;
    // The content is open at the game clock's time.
    bool CheckUseTime(int kind, int subKind) const;
    // A daily entry is left (kind 3 counts the guild's siege-dungeon entries).
    bool CheckDailyCount(int kind, int subKind) const;
    bool IsEnterDailyDungeon() const;
    // True and "mm:ss" in `text` when a bible war starts within ten minutes.
    bool GetBibleWarTime(std::string& text) const;

    // The same tests at a given calendar time (tm fields of local_t).
    bool CheckUseTimeAt(int kind, int subKind, const struct tm& now) const;
    bool GetBibleWarTimeAt(std::string& text, const struct tm& now) const;

private:
    CPropWeekEvent() = default;
    const PropWeekEvent* Find(int kind, int subKind) const;

    std::vector<PropWeekEvent> m_vecEvent;
};
DECLARE_PROP_GLOBAL(CPropWeekEvent)

// Sort order of the schedule: the smaller show order first.
bool sortClentShow(const PropWeekEvent& a, const PropWeekEvent& b);
