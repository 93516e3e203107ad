/*
 * Reads the charge events a server message carries and files each one in the list of all events,
 * in its category's list and, if it is running today, as that category's current period. Dates are
 * compared as single numbers throughout. The running periods are judged once, when an event is
 * filed, and don't move on by themselves when the day changes.
 */
#include "features/PropChargeEvent.h"

#include "core/Ar.h"
#include "core/LocalTime.h"

IMPLEMENT_PROP_INSTANCE(CPropChargeEvent)

void CPropChargeEvent::Clear() {
    m_vecAll.clear();
    for (auto& list : m_avecCategory) list.clear();
    for (auto& date : m_aDate) date = ChargeDateInfo();
}

int CPropChargeEvent::Today() {
    const tm now = local_t();
    // tm_year counts from 1900 and tm_mon from 0. Since a day stays below 100 and month x 100 +
    // day below 10000, comparing two such numbers orders them by year, month, then day.
    return (now.tm_year + 1900) * 10000 + (now.tm_mon + 1) * 100 + now.tm_mday;
}

bool CPropChargeEvent::SerializeClient(CAr& ar) {
    Clear();
    // Taken once, so that all events of a message are judged on the same day even if midnight
    // passes.
    const int today = Today();
    const unsigned claimed = ar.GetByte();
    // u8 category, u8 step, two dates of u16 year, u8 month, u8 day, two u32 goals, 10 rewards.
    const unsigned count = BoundedCount(ar, claimed, 18 + 60, "charge events");
    for (unsigned i = 0; i < count; ++i) {
        PropChargeEvent event;
        event.category = ar.GetByte();
        event.step = ar.GetByte();
        event.startYear = ar.GetWord();
        event.startMonth = ar.GetByte();
        event.startDay = ar.GetByte();
        event.endYear = ar.GetWord();
        event.endMonth = ar.GetByte();
        event.endDay = ar.GetByte();
        event.goal1 = static_cast<int>(ar.GetDWord());
        event.goal2 = static_cast<int>(ar.GetDWord());
        for (int r = 0; r < 10; ++r) {
            event.rewardItems[r] = static_cast<int>(ar.GetDWord());
            event.rewardCounts[r] = ar.GetWord();
        }
        AddDataOn(event, today);
    }
    // On false, the events already filed stay in the lists; the caller decides what to do with
    // them.
    return count == claimed && !ar.IsShortRead();
}

void CPropChargeEvent::AddData(const PropChargeEvent& event) {
    AddDataOn(event, Today());
}

void CPropChargeEvent::AddDataOn(const PropChargeEvent& event, int today) {
    m_vecAll.push_back(event);
    if (event.category < 0 || event.category >= kCategories) return;
    m_avecCategory[event.category].push_back(event);
    if (today < event.StartDate()) return;
    // Both end days count as running. When several events of a category run today, the last one
    // filed sets the period.
    if (event.EndDate() >= today) m_aDate[event.category] = {event.StartDate(), event.EndDate()};
}

const PropChargeEvent* CPropChargeEvent::GetPropChargeEvent(int category, int step) const {
    return FindFirst(m_vecAll,
                     [category, step](const PropChargeEvent& e) { return e.category == category && e.step == step; });
}

bool CPropChargeEvent::IsPropChargeEventTime(const PropChargeEvent& event) {
    // Reads the clock on each call, so this answer can differ from the stored period after
    // midnight.
    const int today = Today();
    return event.StartDate() <= today && today <= event.EndDate();
}
