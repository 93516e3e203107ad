/*
 * Reads the calendar days into a map by date key and the serial rows into a list in the order
 * sent, both through ReadDay. The race is looked up once, before any record, so the player must be
 * known by then for item rewards to be kept.
 */
#include "features/PropAttendanceEvent.h"

#include "core/Ar.h"
#include "data/ActivePlayer.h"

IMPLEMENT_PROP_INSTANCE(CPropAttendanceEvent)

namespace {

constexpr unsigned kRecordSize = 2 + 12 + 2 + 4;

PropAttendanceEvent ReadDay(CAr& ar, int race) {
    PropAttendanceEvent day;
    day.key = ar.GetWord();
    for (int r = 1; r <= 2; ++r) {
        const unsigned item = static_cast<unsigned>(ar.GetDWord());
        const unsigned count = ar.GetWord();
        // The other race's pair is read all the same, to bring the stream to the cash field.
        if (r != race) continue;
        day.itemId = item;
        day.itemCount = count;
    }
    day.cash = ar.GetWord();
    day.gold = static_cast<unsigned>(ar.GetDWord());
    return day;
}

} // namespace

void CPropAttendanceEvent::Serialize(CAr& ar) {
    Clear();
    const IActivePlayer* player = GetActivePlayer();
    // Race 0 matches neither pair: the item fields stay 0, while cash and gold are still filled.
    const int race = player ? player->GetRace() : 0;
    const unsigned days = BoundedCount(ar, ar.GetByte(), kRecordSize, "attendance");
    for (unsigned i = 0; i < days; ++i) {
        const PropAttendanceEvent day = ReadDay(ar, race);
        m_mapEvent[day.key] = day;
    }
    const unsigned rows = BoundedCount(ar, ar.GetByte(), kRecordSize, "attendance");
    for (unsigned i = 0; i < rows; ++i) m_vecSerial.push_back(ReadDay(ar, race));
}

int CPropAttendanceEvent::GetPropAttendanceSerialDay(int index) const {
    const PropAttendanceSerial* row = GetPropAttendanceSerial(index);
    return row ? static_cast<int>(row->key) : 0;
}
