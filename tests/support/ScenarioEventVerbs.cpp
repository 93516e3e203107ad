// The events of a scenario (buffs, campaigns, the event pages, the attendance), the servers' pushes
// (chat lines and loot dice among them) and the contents' answers: labyrinths, the hell garden, the
// siege and territory war, special dungeons, training and the field bosses.
#include <cstdlib>
#include <string>
#include <utility>

#include "core/Ar.h"
#include "item/Item.h"
#include "support/EventPackets.h"
#include "support/SampleFolder.h"
#include "support/ScenarioStatement.h"
#include "support/WorldRecords.h"

namespace umbtest::scenario_text {

// Parses the three times into a local array and copies them in a second loop, so a bad third time
// doesn't leave the first two changed in the scenario. The labyrinth flag is raised last, once the
// times are in place.
std::string Statement::Labyrinth(Scenario& scenario) {
    long long times[3] = {};
    if (m_words.size() != 4) return "labyrinth takes three times in seconds";
    for (int a = 0; a < 3; ++a)
        if (!Number(m_words[a + 1], 0, 0xFFFFFFFFLL, times[a])) return "labyrinth takes three times in seconds";
    for (int a = 0; a < 3; ++a) scenario.labyrinthTimes[a] = static_cast<uint32_t>(times[a]);
    scenario.labyrinth = true;
    return "";
}

// The optional fourth word counts only when it is exactly war. Any other fourth word leaves the
// flag false while the size is 4, so the size test refuses it.
std::string Statement::Hellgarden(Scenario& scenario) {
    long long zone = 0, race = 0;
    const bool war = m_words.size() == 4 && m_words[3] == "war";
    if ((m_words.size() != 3 && !war) || !Number(m_words[1], 0, 0xFFFFFFFFLL, zone) || !Number(m_words[2], 0, 2, race))
        return "hellgarden takes a zone, a race 0-2 and optionally war";
    scenario.hellgardenWars.push_back({static_cast<uint32_t>(zone), static_cast<uint8_t>(race), war});
    return "";
}

// Shared by two verbs that differ in range and target: siege-reward takes 0 or 1 and sets a flag,
// and any other verb is handled as war-apply with a result of 0 to 255. A further verb routed here
// would need its own branch.
std::string Statement::WarResult(Scenario& scenario) {
    const std::string& verb = m_words[0];
    long long value = 0;
    const bool reward = verb == "siege-reward";
    if (m_words.size() != 2 || !Number(m_words[1], 0, reward ? 1 : 255, value))
        return reward ? "siege-reward takes 0 or 1" : "war-apply takes a result of 0 to 255";
    if (reward)
        scenario.siegeRewardReceived = value != 0;
    else
        scenario.warApplyResult = static_cast<int>(value);
    return "";
}

// Overwrites the one attendance record and marks it as sent. When the serial days are left out
// they are set to 0, so a shorter second statement also clears the days of the first.
std::string Statement::Attendance(Scenario& scenario) {
    long long count = 0, flag = 0, serial = 0;
    // The fourth word is read only when the size says it exists; the size test at the front guards
    // the first two in the same way.
    if ((m_words.size() != 3 && m_words.size() != 4) || !Number(m_words[1], 0, 28, count) ||
        !Number(m_words[2], 0, 1, flag) || (m_words.size() == 4 && !Number(m_words[3], 0, 255, serial)))
        return "attendance takes a count of 0 to 28, a flag 0 or 1 and optionally serial days";
    scenario.attendance.sent = true;
    scenario.attendance.count = static_cast<int>(count);
    scenario.attendance.flag = static_cast<int>(flag);
    scenario.attendance.serialDay = static_cast<int>(serial);
    return "";
}

// Handles three verbs that fill one shared setup. They can be combined in a scenario, since each
// changes its own part of it, and all of them set the same sample zone.
std::string Statement::SpecialDungeon(Scenario& scenario) {
    const std::string& verb = m_words[0];
    long long a = 0, b = 0;
    // Only special-invite has a single number. For it the second number is never parsed and stays
    // 0.
    const size_t words = verb == "special-invite" ? 2 : 3;
    if (m_words.size() != words || !Number(m_words[1], 0, 0x7FFFFFFF, a) ||
        (words == 3 && !Number(m_words[2], -0x7FFFFFFFLL, 0x7FFFFFFF, b)))
        return verb + (words == 2 ? " takes one count" : " takes two numbers");
    DungeonAnswers::Setup& dungeons = scenario.dungeons;
    dungeons.zone = kSampleSpecialDungeonZone;
    if (verb == "special-invite") {
        // The ids are consecutive from 0x6200, so special-invite 3 inserts 0x6200, 0x6201 and
        // 0x6202. Ids are only added: a later statement with a smaller count takes none away.
        for (long long i = 0; i < a; ++i) dungeons.invitable.insert(0x6200 + static_cast<uint64_t>(i));
    } else if (verb == "special-room") {
        SpecialDungeonRoom room{static_cast<int32_t>(a), {}};
        // Makes up the members from their position. A second number of 2 gives Member1 with 40 and
        // 0, then Member2 with 41 and 100. A room holds 255 at most, however large the number, and
        // a negative or zero one gives an empty room.
        for (long long m = 0; m < b && m < 255; ++m)
            room.members.push_back(
                {2, static_cast<uint16_t>(40 + m), "Member" + std::to_string(m + 1), static_cast<int32_t>(m * 100)});
        dungeons.rooms.push_back(room);
    } else {
        // Reached by any verb other than the two above. The first number can't be negative, but
        // the second can.
        dungeons.freeSeconds = static_cast<int32_t>(a), dungeons.cashSeconds = static_cast<int32_t>(b);
    }
    return "";
}

// The mask is replaced as a whole, not merged with an earlier one, so a statement has to carry the
// bits of all the bosses meant to be alive.
std::string Statement::BossesAlive(Scenario& scenario) {
    long long mask = 0;
    if (m_words.size() != 2 || !Number(m_words[1], 0, 0xFFFFFFFFLL, mask))
        return "bosses-alive takes a mask of the bosses alive";
    scenario.bosses.aliveMask = static_cast<uint32_t>(mask);
    return "";
}

// Turns a sender and a text into a push marked as chatting. With four words push.at keeps its
// default; with six, AtSeconds reads the last two words into it.
std::string Statement::Chat(Scenario& scenario) {
    const std::string usage = "chat takes 543 or 599, a quoted sender, a quoted text and at SECONDS";
    long long code = 0;
    // The range given to Number also lets through the values between 543 and 599, so the two codes
    // have to be compared one by one afterwards. Both texts must have been in quotes.
    if ((m_words.size() != 4 && m_words.size() != 6) || !Number(m_words[1], 543, 599, code) ||
        (code != 543 && code != 599) || !m_quoted[2] || !m_quoted[3])
        return usage;
    Scenario::Push push;
    push.chatting = true;
    push.code = static_cast<uint16_t>(code);
    push.body = LocalServers::ChatLineBody(push.code, m_words[2], m_words[3]);
    if (m_words.size() == 6 && !AtSeconds(m_words[4], m_words[5], push.at)) return usage;
    scenario.pushes.push_back(std::move(push));
    return "";
}

// Builds a push around a real item: the item is serialized, put behind the seconds in an offer,
// and the offer wrapped in a zone packet body. The time is parsed last, but a bad one still
// returns before anything is stored.
std::string Statement::Dice(Scenario& scenario) {
    const std::string usage = "dice takes an item index, the seconds to choose and at SECONDS";
    long long index = 0, seconds = 0;
    if ((m_words.size() != 3 && m_words.size() != 5) || !Number(m_words[1], 1, 65535, index) ||
        !Number(m_words[2], 0, 255, seconds))
        return usage;
    Scenario::Push push;
    CItem item(static_cast<int>(index));
    // Derives the id from the number of pushes already stated, so several dice in one scenario get
    // different ids: 0x9000 when the list is empty, 0x9003 after three pushes of whatever kind.
    item.SetId(0x9000 + static_cast<unsigned>(scenario.pushes.size()));
    item.SetItemNum(1);
    CAr record;
    item.Serialize(record);
    Body offer;
    // The seconds take one byte, hence their ceiling of 255, and the item follows as exactly the
    // bytes written so far, from the buffer's start to the current offset.
    offer.u8(static_cast<unsigned>(seconds)).raw(Bytes(record.GetBuffer(), record.GetBuffer() + record.GetOffset()));
    push.code = 264;
    push.body = ZonePacketBody({{2401, true, 0, offer}});
    if (m_words.size() == 5 && !AtSeconds(m_words[3], m_words[4], push.at)) return usage;
    scenario.pushes.push_back(std::move(push));
    return "";
}

// event buff ID KIND RATE [race R] [from S] [to S] | event support on
std::string Statement::Event(Scenario& scenario) {
    // This form is settled first because it has only three words and the buff form below needs at
    // least five.
    if (m_words.size() == 3 && m_words[1] == "support" && m_words[2] == "on") {
        scenario.eventSupport = true;
        return "";
    }
    const char* usage = "event takes buff ID KIND RATE [race R] [from S] [to S], or support on";
    long long id = 0, kind = 0;
    if (m_words.size() < 5 || m_words[1] != "buff" || !Number(m_words[2], 1, 0xFFFFFFFFLL, id) ||
        !Number(m_words[3], 0, 255, kind))
        return usage;
    char* end = nullptr;
    const float rate = std::strtof(m_words[4].c_str(), &end);
    // The end pointer refuses trailing text, such as the x in 1.5x. The range is written as a
    // negated condition so that a nan, which strtof can read and which fails every comparison, is
    // refused too.
    if (*end != '\0' || !(rate >= 0.0f && rate <= 1000.0f)) return usage;
    Scenario::EventBuff buff{static_cast<uint32_t>(id), static_cast<uint8_t>(kind), 0, rate};
    // The rest is read as pairs of a name and a value in free order, and a name without its value
    // is refused. A race above 255 fails the first branch, matches no other and so ends in the
    // usage text, which keeps the cast to uint8_t lossless.
    for (size_t n = 5; n < m_words.size(); n += 2) {
        long long value = 0;
        if (n + 1 >= m_words.size() || !Number(m_words[n + 1], 0, 4000000000LL, value)) return usage;
        if (m_words[n] == "race" && value <= 255)
            buff.race = static_cast<uint8_t>(value);
        else if (m_words[n] == "from")
            buff.start = value;
        else if (m_words[n] == "to")
            buff.end = value;
        else
            return usage;
    }
    scenario.eventBuffs.push_back(buff);
    return "";
}

// campaign "TITLE" "HEADING" "NOTICE" | campaign event ID GOAL [race R]
std::string Statement::Campaign(Scenario& scenario) {
    // Both forms can have four words, so the quotes tell them apart: campaign event 7 100 has none
    // and falls through to the second form. The titles are replaced by a later statement, while
    // events add up.
    if (m_words.size() == 4 && m_quoted[1] && m_quoted[2] && m_quoted[3]) {
        scenario.campaignTitles = {m_words[1], m_words[2], m_words[3]};
        return "";
    }
    long long id = 0, goal = 0, race = 0;
    // The race number is parsed as part of the flag. If it is bad, raced is false while the size
    // is 6, and the test below refuses the statement.
    const bool raced = m_words.size() == 6 && m_words[4] == "race" && Number(m_words[5], 0, 65535, race);
    if ((m_words.size() != 4 && !raced) || m_words[1] != "event" || !Number(m_words[2], 1, 2147483647LL, id) ||
        !Number(m_words[3], 0, 2147483647LL, goal))
        return "campaign takes three texts in quotes, or event ID GOAL [race R]";
    scenario.campaignEvents.push_back(
        {static_cast<int32_t>(id), static_cast<int32_t>(goal), static_cast<uint16_t>(race)});
    return "";
}

// exchange-event ID "NAME" | exchange SLOT MATERIAL PER LIMIT ITEM COUNT [gold N] [cash N] [level N] |
// special-attend ID "NAME" DAYS [returning] | event-dungeon ID ENTRIES KILLS [used N]
std::string Statement::EventPage(Scenario& scenario) {
    // One method for four verbs: the first three are matched by name and return from their own
    // branch, and what is left is read as event-dungeon.
    const std::string& verb = m_words[0];
    EventAnswers::Setup& events = scenario.events;
    // Starts at zero because the last form relies on it: v[3] stays 0 there when used is not
    // given.
    long long v[6] = {};
    if (verb == "exchange-event") {
        if (m_words.size() != 3 || !m_quoted[2] || !Number(m_words[1], 1, 0xFFFFFFFFLL, v[0]))
            return "exchange-event takes an id and a name in quotes";
        events.exchangeId = static_cast<unsigned>(v[0]);
        events.exchangeName = m_words[2];
        return "";
    }
    if (verb == "exchange") {
        const char* usage = "exchange takes a slot, a material, a count, a limit, an item and its count, then "
                            "[gold N] [cash N] [level N]";
        // Demanding an even rest after the seven fixed words is what allows the option loop to
        // read word n + 1 without a check of its own.
        if (m_words.size() < 7 || (m_words.size() - 7) % 2 != 0 || !Number(m_words[1], 0, kExchangeSlots - 1, v[0]))
            return usage;
        // Words 2 to 6 land in v[1] to v[5]. In exchange 2 501 10 5 700 1 the slot is 2, the
        // material 501, the count per exchange 10, the limit 5, and the item 700 comes once.
        for (int i = 1; i < 6; ++i)
            if (!Number(m_words[i + 1], 0, 0x7FFFFFFF, v[i])) return usage;
        ExchangeOfferRecord offer;
        offer.material = static_cast<unsigned>(v[1]), offer.per = static_cast<unsigned>(v[2]);
        offer.limit = static_cast<unsigned>(v[3]);
        // Both item fields, and both counts below, get the same value, as the statement has words
        // for only one item.
        offer.item1 = offer.item2 = static_cast<unsigned>(v[4]);
        offer.count1 = offer.count2 = static_cast<unsigned>(v[5]);
        for (size_t n = 7; n < m_words.size(); n += 2) {
            long long value = 0;
            if (!Number(m_words[n + 1], 0, 0x7FFFFFFF, value)) return usage;
            if (m_words[n] == "gold")
                offer.gold = static_cast<unsigned>(value);
            else if (m_words[n] == "cash")
                offer.cash = static_cast<unsigned>(value);
            else if (m_words[n] == "level" && value <= 255)
                offer.minLevel = static_cast<unsigned>(value);
            else
                return usage;
        }
        // The list grows just far enough for the slot: slot 2 in an empty list makes three
        // entries, with 0 and 1 left at their defaults. Stating a slot again replaces its offer
        // and leaves the size alone.
        if (events.exchanges.size() <= static_cast<size_t>(v[0]))
            events.exchanges.resize(static_cast<size_t>(v[0]) + 1);
        events.exchanges[static_cast<size_t>(v[0])] = offer;
        return "";
    }
    if (verb == "special-attend") {
        const bool returning = m_words.size() == 5 && m_words[4] == "returning";
        if ((m_words.size() != 4 && !returning) || !m_quoted[2] || !Number(m_words[1], 1, 0xFFFFFFFFLL, v[0]) ||
            !Number(m_words[3], 1, 255, v[1]))
            return "special-attend takes an id, a name in quotes, a number of days and optionally returning";
        // The word returning picks which of the two records is filled, so a scenario can hold one
        // of each.
        AttendEventRecord& event = returning ? events.attendReturn : events.attend;
        event.id = static_cast<unsigned>(v[0]);
        event.name = m_words[2];
        // Without this, a second statement for the same record would append its days to the old
        // ones.
        event.days.clear();
        // Each day gives as many potions as its number, so three days give 1, 2 and 3, the same in
        // both item fields. The different counts let the days be told apart.
        for (unsigned day = 1; day <= static_cast<unsigned>(v[1]); ++day)
            event.days.push_back({.item1 = kSamplePotion, .count1 = day, .item2 = kSamplePotion, .count2 = day});
        return "";
    }
    // As with the race of a campaign, a bad number makes the flag false and the size of 6 is then
    // refused.
    const bool used = m_words.size() == 6 && m_words[4] == "used" && Number(m_words[5], 0, 255, v[3]);
    if ((m_words.size() != 4 && !used) || !Number(m_words[1], 1, 0x7FFFFFFF, v[0]) ||
        !Number(m_words[2], 0, 255, v[1]) || !Number(m_words[3], 0, 0x7FFFFFFF, v[2]))
        return "event-dungeon takes an id, the entries a day, the kills to clear and optionally used N";
    EventDungeonRecord dungeon;
    dungeon.id = static_cast<int>(v[0]), dungeon.dailyEntries = static_cast<int>(v[1]);
    dungeon.killTarget = static_cast<int>(v[2]);
    // The rewards are fixed and can't be stated: one entry with two potions in both item fields
    // and 500 gold.
    dungeon.rewards = {{.item1 = kSamplePotion, .count1 = 2, .item2 = kSamplePotion, .count2 = 2, .gold = 500}};
    events.dungeons.push_back(dungeon);
    // A use is recorded only above 0, so used 0 has the same effect as leaving the option out.
    if (v[3] > 0) events.dungeonsUsed.push_back({dungeon.id, static_cast<uint8_t>(v[3])});
    return "";
}

// push [chatting] CODE HEX after REQUEST [once] | push [chatting] CODE HEX at SECONDS
std::string Statement::Push(Scenario& scenario) {
    const std::string usage = "push takes [chatting] a code, the body in hex (- for none) and after REQUEST "
                              "[once] or at SECONDS";
    Scenario::Push push;
    // Holds the index of the code word, and the rest is addressed from it. It is 1 in push 264
    // 0A1B after 12 once and 2 when chatting comes first. Only an unquoted chatting counts as the
    // keyword.
    size_t at = 1;
    if (m_words.size() > at && !m_quoted[at] && m_words[at] == "chatting") push.chatting = true, ++at;
    long long code = 0;
    // The minimum of at + 4 words guarantees the body, the keyword and its value, which are read
    // below without further size tests.
    if (m_words.size() < at + 4 || !Number(m_words[at], 0, 65535, code)) return usage;
    push.code = static_cast<uint16_t>(code);
    const std::string& hex = m_words[at + 1];
    if (hex != "-") {
        // An even length is needed because the loop reads hex[k + 1] with every hex[k]. The second
        // limit keeps the body to 65531 bytes.
        if (hex.size() % 2 != 0 || hex.size() / 2 > 65531) return "push: the body is not an even count of hex digits";
        for (size_t k = 0; k < hex.size(); k += 2) {
            const auto digit = [](char c) {
                return c >= '0' && c <= '9'   ? c - '0'
                       : c >= 'a' && c <= 'f' ? c - 'a' + 10
                       : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                              : -1;
            };
            // A character that is no hex digit gives -1, which must be caught before the two are
            // joined. The pair 1f gives 1 * 16 + 15 = 31, and capitals count the same.
            const int high = digit(hex[k]), low = digit(hex[k + 1]);
            if (high < 0 || low < 0) return "push: \"" + hex + "\" is not hex digits";
            push.body.push_back(static_cast<uint8_t>(high * 16 + low));
        }
    }
    const std::string& when = m_words[at + 2];
    if (when == "after") {
        long long request = 0;
        // The word once is valid only as the very last word, after the request; anything else in
        // that place fails the size test that follows.
        const bool once = m_words.size() == at + 5 && m_words[at + 4] == "once";
        if ((m_words.size() != at + 4 && !once) || !Number(m_words[at + 3], 0, 65535, request)) return usage;
        push.after = static_cast<int>(request);
        push.once = once;
    } else if (when == "at") {
        char* end = nullptr;
        const std::string& word = m_words[at + 3];
        push.at = std::strtod(word.c_str(), &end);
        // strtod reads an empty word as 0 with the end pointer on the terminator, so emptiness is
        // tested separately. Writing !(push.at >= 0) refuses a nan as well as a negative time.
        // Exactly 3600 is still accepted.
        if (m_words.size() != at + 4 || word.empty() || *end != '\0' || !(push.at >= 0) || push.at > 3600) return usage;
    } else {
        return usage;
    }
    scenario.pushes.push_back(std::move(push));
    return "";
}

} // namespace umbtest::scenario_text
