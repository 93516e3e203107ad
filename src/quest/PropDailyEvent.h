#pragma once
#include <string>
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

struct PROPQUEST;

// One daily event (duty mission) and the window it leads to.
struct PropDailyEvent {
    static constexpr int kSpecialCategory = 6;
    unsigned short id = 0; // also its position in the event list
    unsigned char listed = 0;
    bool enabled = false;
    unsigned char category = 0;
    unsigned char value1 = 0;
    unsigned short value2 = 0;
    int value3 = 0, value4 = 0;
    float value5 = 0.0f;
    int value6 = 0;
    unsigned short value7 = 0;
    int value8 = 0;
    unsigned short value9 = 0;
    std::string text1, text2;
    std::string window; // class name of the window it opens; empty: none
    unsigned char viaMainMenu = 0;
    unsigned char positionKind = 0;
    int button = 0; // control to press in the opened window; 0: none
    int value10 = 0;
    unsigned short value11 = 0;
    bool operator==(const PropDailyEvent&) const = default;
};

struct PropDailyEventIcon {
    int key = 0;
    std::string button, icon;
    bool operator==(const PropDailyEventIcon&) const = default;
};

// The daily events. No file is registered for this table, so it stays empty for the whole run and
// every lookup misses; Load(CAr&) defines what such a file holds:
//   u32 size word S | u32 count | {i32 id | i32 listed | bool | i32 category | i32 | string window |
//     u8 via main menu | i32 position kind | i32 button | i32 value 10 | i32 value 11 |
//     12 x i32 value 11 per language | i32 value 2 | i32 | i32 | f32 | i32 value 6 | i32 value 7 |
//     i32 value 8 | i32 value 9 | 12 x (i32, i32, i32) values 6, 8, 9 per language |
//     text 1, text 2 (12 strings each)}, entry [id] of S (each i32 cut to its field)
//   u32 icon count | {i32 key | string button | string icon}
// A language other than 0 replaces value 11 by its entry unless 0, and values 6, 8, 9 by theirs
// unless -1.
// Tells the screen to open the windows the daily events link to; the composition root hands them to the
// window stack. Each answers whether a window opened.
struct IDailyEventScreen {
    // The window of that class, centred, with the openers' defaults.
    virtual bool OpenWindow(const std::string& name) = 0;
    // Through the main menu first when asked (its summary pages closed), then the window at its position
    // kind with the control `button` pressed (0: none).
    virtual bool OpenLinkedWindow(const std::string& name, int kind, bool viaMainMenu, int button) = 0;

protected:
    ~IDailyEventScreen() = default;
};

class CPropDailyEvent : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropDailyEvent)
public:
    static constexpr int kBattleMatchEvent = 38;

    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override {
        m_vecEvent.clear();
        m_vecSpecial.clear();
        m_vecIcon.clear();
    }
    int GetRecordCount() const override { return static_cast<int>(m_vecEvent.size()); }

    int GetSize() const { return static_cast<int>(m_vecEvent.size()); }
    const PropDailyEvent* GetPropDailyEvent(int index) const { return EntryAt(m_vecEvent, index); }
    // 1 for category 6, 0 for another, -1 outside the list.
    int GetPropDailyEventType(int index) const;
    std::string GetPropBtn(int key) const;
    std::string GetPropIcon(int key) const;
    // The last category-6 event's mission is complete (true without one).
    bool IsAllClear() const;
    // The first unfinished category-6 mission's progress and what remains; unchanged without one.
    void GetRemainActivePoint(int& progress, int& remaining) const;
    // Opens the event's window; true when one opened.
    static bool LinkOpenDailyEvent(const PropDailyEvent* event);
    // The screen LinkOpenDailyEvent opens windows on (null: none opens).
    static void SetScreen(IDailyEventScreen* screen);
    // For an in-progress daily-event quest, opens the window of the first event its event targets name.
    bool LinkOpenDailyEventQuest(const PROPQUEST* quest, bool inProgress) const;
    bool IsDailyLinkQuest(const PROPQUEST* quest, bool inProgress) const;
    // The listed missions of a category (not 6), in the order state 1, under way, not started, state 2.
    void GetSortCategory(int category, std::vector<int>& ids) const;
    const std::vector<PropDailyEvent>& GetSpecialList() const { return m_vecSpecial; }

private:
    CPropDailyEvent() = default;
    const PropDailyEvent* LinkedEvent(const PROPQUEST* quest, bool inProgress) const;

    std::vector<PropDailyEvent> m_vecEvent;
    std::vector<PropDailyEvent> m_vecSpecial;
    std::vector<PropDailyEventIcon> m_vecIcon;
};
DECLARE_PROP_GLOBAL(CPropDailyEvent)
