#pragma once
#include <map>
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

// One day of the attendance calendar (the local player's race's reward), or one serial row (the key
// then being the days attended that the row needs).
struct PropAttendanceEvent {
    unsigned key = 0; // month x 100 + day
    unsigned itemId = 0;
    unsigned itemCount = 0;
    unsigned cash = 0;
    unsigned gold = 0;
    bool operator==(const PropAttendanceEvent&) const = default;
};
using PropAttendanceSerial = PropAttendanceEvent;

// The monthly attendance calendar and the serial-attendance rows, sent by the server (the player's
// data at login, message 2396). No file.
//
// Wire, little-endian:
//   u8 day count | {u16 key | u32 race-1 item, u16 count | u32 race-2 item, u16 count | u16 cash | u32 gold}
//   u8 row count | {u16 days | the same two pairs | u16 cash | u32 gold}
// Of the two pairs the one of the active player's race is kept; without a player (or for another
// race) none. A key that comes twice keeps the later record.
class CPropAttendanceEvent : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropAttendanceEvent)
public:
    void Serialize(CAr& ar);
    void Clear() override {
        m_mapEvent.clear();
        m_vecSerial.clear();
    }
    int GetRecordCount() const override { return static_cast<int>(m_mapEvent.size() + m_vecSerial.size()); }

    const PropAttendanceEvent* GetPropAttendanceEvent(int month, int day) const {
        return MapFind(m_mapEvent, static_cast<unsigned>(month * 100 + day));
    }
    const PropAttendanceSerial* GetPropAttendanceSerial(int index) const { return EntryAt(m_vecSerial, index); }
    // 0 for an index outside the rows.
    int GetPropAttendanceSerialDay(int index) const;
    int GetAttendanceSerialSize() const { return static_cast<int>(m_vecSerial.size()); }

private:
    CPropAttendanceEvent() = default;

    std::map<unsigned, PropAttendanceEvent> m_mapEvent;
    std::vector<PropAttendanceSerial> m_vecSerial;
};
DECLARE_PROP_GLOBAL(CPropAttendanceEvent)
