#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "support/EventPackets.h"
#include "support/ScriptedServer.h"

namespace umbtest {

// The game server's side of the event popup's pages, as a real server answers, each request checked
// on its received bytes (a body of the wrong size is not answered):
//   2917 u32 event | u8 slot | u16 count -> 2917 u8 4 (done) | slot | count | the counts, the slot's
//        raised by count; the running event's slot within its limit only, else u8 1 (limited) with
//        the counts unchanged
//   2921, 3225 (empty) -> the same code: u32 event | u8 days taken, one more | u32 today (YYYYMMDD),
//        for the normal or the returning players' event while one runs and today was not taken
//   3223 u8 goal -> 3223 true | i32 goal | u32 the support flags with the goal's bit added
//   3216 u32 dungeon | bool ticket -> for a listed dungeon with an entry left today, or with the
//        ticket: 3219 i32 dungeon | u8 used, one more | i32 600 seconds, then the run played at once:
//        3218 i32 the kill target, 3222 i32 dungeon | true (cleared)
// What it sends after the first entry (StateAfterEntry), as a real server does until the login record
// carries it: 2920 the attendance tables, 2916 the exchange event, 3221 the event dungeons, each
// while the setup has one. Thread-safe: the servers answer on their own thread.
class EventAnswers {
public:
    using Replies = ScriptedServer::Replies;
    static constexpr uint16_t kCodes[] = {2917, 2921, 3225, 3223, 3216};
    static constexpr int32_t kRunSeconds = 600;

    struct Setup {
        AttendEventRecord attend, attendReturn; // id 0: none
        unsigned exchangeId = 0;                // 0: no exchange event
        std::string exchangeName;
        std::vector<ExchangeOfferRecord> exchanges; // slot order
        std::vector<EventDungeonRecord> dungeons;
        std::vector<std::pair<int32_t, uint8_t>> dungeonsUsed; // dungeon id, entries used today
        uint32_t supportFlags = 0;
    };

    EventAnswers() = default;
    void Reset(Setup setup);
    Replies Answer(const NetPacket& packet);
    Replies StateAfterEntry() const;
    // The responders of every code on a scripted server.
    void Serve(ScriptedServer& server);
    // The entries used today by dungeon, as the login record carries them.
    std::vector<std::pair<int32_t, uint8_t>> DungeonsUsed() const;

private:
    // today as YYYYMMDD, local time of the platform's clock
    static uint32_t Today();
    uint8_t& Used(int32_t dungeon);

    mutable std::mutex m_mutex;
    Setup m_setup;
    std::vector<unsigned> m_exchangeCounts = std::vector<unsigned>(kExchangeSlots, 0);
    struct Progress {
        uint8_t taken = 0;
        uint32_t lastDate = 0;
    } m_attend, m_attendReturn;
};

} // namespace umbtest
