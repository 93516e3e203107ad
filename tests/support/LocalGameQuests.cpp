// The game server's quests (the NPC's talk, quest commands, daily, local and race-mission quests),
// the state it sends after the first entry, and the reward claims.
#include "support/LocalServers.h"

#include <algorithm>
#include <string>

#include "platform/core/clock.h"
#include "support/FeatureTableWriter.h"
#include "support/LocalServerReplies.h"
#include "support/SampleFolder.h"
#include "support/WorldRecords.h"

namespace umbtest {

// 327 in: str character key, bool talk. 828 out: bool talk, str key, 3 empty strings, u16 the NPC's
// function bits, u8 n, n x (i16 category, i16 index): what the scenario's talk line of that key offers
// (nothing for an NPC without one).
LocalServers::Replies LocalServers::OnRequestNpc(const NetPacket& packet) {
    Reader in(packet);
    const std::string key = in.ar().GetString();
    const bool talk = in.ar().GetBool();
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const auto found = m_scenario.talks.find(key);
    Body body;
    body.b(talk).str(key).str("").str("").str("");
    if (found == m_scenario.talks.end()) {
        body.u16(0).u8(0);
    } else {
        body.u16(found->second.bits).u8(static_cast<unsigned>(found->second.quests.size()));
        for (const auto& [category, index] : found->second.quests) body.i16(category).i16(index);
    }
    return {{828, body}};
}

// 566 in: bool force, u8 command, i16 category, u8 index. 566 out (to the player): u8 command, i16
// category, u8 index; accepting adds the quest in progress, giving up and completing remove it, and a
// main quest's completion also sends 596 (the quest's id record) for the chapter it may close.
LocalServers::Replies LocalServers::OnQuestCommand(const NetPacket& packet) {
    if (packet.body.size() != 5) return {};
    const uint8_t command = packet.body[1];
    const uint16_t category = static_cast<uint16_t>(packet.body[2] | (packet.body[3] << 8));
    const uint8_t index = packet.body[4];
    std::lock_guard<std::mutex> lock(m_stateMutex);
    auto held = std::find_if(m_quests.begin(), m_quests.end(),
                             [&](const Scenario::Quest& q) { return q.category == category && q.index == index; });
    if (command == 1 && held == m_quests.end()) {
        Scenario::Quest quest;
        quest.category = static_cast<uint8_t>(category), quest.index = index;
        m_quests.push_back(quest);
    } else if (command == 3 && held != m_quests.end() && held->status != 2 &&
               m_scenario.questGoals.count({held->category, held->index})) {
        // The hand-in of a quest whose goal is not met yet: a real server refuses it.
        return {};
    } else if ((command == 2 || command == 3) && held != m_quests.end()) {
        m_quests.erase(held);
    }
    Replies replies{ToPlayer(566, Body().u8(command).i16(category).u8(index))};
    // Chapters are the main quests' (category 1): only their completion closes one.
    if (command == 3 && category == 1) replies.push_back({596, Body().u8(static_cast<unsigned>(category)).u8(index)});
    const auto goal = m_scenario.questGoals.find({static_cast<uint8_t>(category), index});
    if (command == 3 && goal != m_scenario.questGoals.end() && goal->second.rewardItem != 0)
        for (auto& reply : m_field.Give(goal->second.rewardItem, goal->second.rewardCount)) replies.push_back(reply);
    return replies;
}

// 576 in: u16 category, u16 index, the dialogue read. A plain talk (0:0) and a quest held already get
// nothing; a quest's begin dialogue read is its accept: 566 (to the player) adds it in progress.
LocalServers::Replies LocalServers::OnQuestDialogRead(const NetPacket& packet) {
    if (packet.body.size() != 4) return {};
    const uint16_t category = static_cast<uint16_t>(packet.body[0] | (packet.body[1] << 8));
    const uint16_t index = static_cast<uint16_t>(packet.body[2] | (packet.body[3] << 8));
    if (category == 0 || index == 0 || category > 255 || index > 255) return {};
    std::lock_guard<std::mutex> lock(m_stateMutex);
    if (std::any_of(m_quests.begin(), m_quests.end(),
                    [&](const Scenario::Quest& q) { return q.category == category && q.index == index; }))
        return {};
    Scenario::Quest quest;
    quest.category = static_cast<uint8_t>(category), quest.index = static_cast<uint8_t>(index);
    m_quests.push_back(quest);
    return {ToPlayer(566, Body().u8(1).i16(static_cast<int16_t>(category)).u8(static_cast<unsigned>(index)))};
}

// The daily quest requests (u8 id; 3091 none): 3088 accept -> 3092 slot 0 running (ending in a day),
// 3089 complete at once -> 3092 slot 0 finished, 3090 reward -> 3094 one more done, 3091 renew -> 3093
// four offered slots, 3096 accumulated reward -> 3094 with that reward's flag.
LocalServers::Replies LocalServers::OnDailyQuestRequest(const NetPacket& packet) {
    const uint8_t id = packet.body.empty() ? 0 : packet.body[0];
    std::lock_guard<std::mutex> lock(m_stateMutex);
    auto slot = [](Body& body, uint16_t quest, uint8_t state, uint64_t end) {
        body.u16(quest).u8(state).i32(0).u64(end).i32(1);
    };
    const uint64_t tomorrow = static_cast<uint64_t>(plat::core::Clock::wallMicros() / 1000000 + 86400);
    switch (packet.code) {
    case 3088: {
        Body body;
        body.u8(0);
        slot(body, id, 2, tomorrow);
        return {{3092, body}};
    }
    case 3089: {
        Body body;
        body.u8(0);
        slot(body, id, 3, 0);
        return {{3092, body}};
    }
    case 3090: ++m_dailyDone; return {{3094, Body().u8(0).u8(static_cast<unsigned>(m_dailyDone)).u32(m_dailyFlags)}};
    case 3091: {
        Body body;
        body.u8(1).u8(static_cast<unsigned>(m_dailyDone));
        for (uint16_t n = 1; n <= 4; ++n) slot(body, n, 1, 0);
        body.u32(m_dailyFlags);
        return {{3093, body}};
    }
    default:
        if (id < 32) m_dailyFlags |= 1u << id;
        return {{3094, Body().u8(0).u8(static_cast<unsigned>(m_dailyDone)).u32(m_dailyFlags)}};
    }
}

// After the first entry of each join: 3093 (u8 free renewals 0, u8 done today, four 19-byte slots, u32 reward flags)
// when the scenario has daily slots; 1555 (u16 id, u8 state, u16 count, u16 level 1) for each local
// quest; 3162 (u16 index, u16 count, u8 state) for each race mission; 2951 (u16 pet, u16 count) for each
// pet; 3190 (u16 card, u16 count) for each transform card.
LocalServers::Replies LocalServers::QuestStateAfterEntry() const {
    Replies replies;
    if (m_scenario.attendance.sent) {
        // The month's table first (day d: d of the sample's potions for either race, serial record 0
        // after 3 days: 700 gold), then the player's state. A day's item the sample's table lacks would
        // show no slot to touch.
        std::vector<AttendanceDay> days;
        for (unsigned d = 1; d <= 28; ++d) {
            AttendanceDay day;
            day.key = 1200 + d;
            day.rewards[1] = day.rewards[2] = {static_cast<unsigned>(kSamplePotion), d};
            days.push_back(day);
        }
        AttendanceDay serial;
        serial.key = 3;
        serial.gold = 700;
        const std::string table = BuildAttendanceBody(days, {serial});
        replies.push_back({2396, Bytes(table.begin(), table.end())});
        replies.push_back(ToPlayer(2393, AttendanceState(m_scenario.attendance)));
    }
    if (!m_scenario.dailies.empty()) {
        Body body;
        body.u8(0).u8(static_cast<unsigned>(m_dailyDone));
        // A running quest ends in a day.
        const uint64_t tomorrow = static_cast<uint64_t>(plat::core::Clock::wallMicros() / 1000000 + 86400);
        for (size_t n = 0; n < 4; ++n) {
            const Scenario::Daily slot = n < m_scenario.dailies.size() ? m_scenario.dailies[n] : Scenario::Daily{};
            body.u16(slot.id).u8(slot.state).i32(slot.count).u64(slot.state == 2 ? tomorrow : 0).i32(1);
        }
        body.u32(m_dailyFlags);
        replies.push_back({3093, body});
    }
    for (const Scenario::Local& local : m_scenario.locals)
        replies.push_back({1555, Body().u16(local.id).u8(local.state).u16(local.count).u16(1)});
    for (const Scenario::Race& race : m_scenario.races)
        replies.push_back({3162, Body().u16(race.index).u16(race.count).u8(race.state)});
    for (const Scenario::Pet& pet : m_scenario.pets) replies.push_back({2951, Body().u16(pet.id).u16(pet.count)});
    for (const Scenario::Pet& card : m_scenario.transforms)
        replies.push_back({3190, Body().u16(card.id).u16(card.count)});
    if (!m_scenario.mail.empty()) {
        uint32_t boxes = 0;
        for (const Scenario::Mail& mail : m_scenario.mail) boxes |= 1u << mail.box;
        replies.push_back({2145, Body().u32(boxes)});
    }
    return replies;
}

// The local quest requests (u16 id): 1552 accept -> 1555 the entry in progress, 1553 give up -> 1553,
// 1554 complete -> 1554.
LocalServers::Replies LocalServers::OnLocalQuestRequest(const NetPacket& packet) {
    if (packet.body.size() != 2) return {};
    const uint16_t id = static_cast<uint16_t>(packet.body[0] | (packet.body[1] << 8));
    if (packet.code == 1552) return {{1555, Body().u16(id).u8(1).u16(0).u16(1)}};
    return {{packet.code, Body().u16(id)}};
}

// The race-mission requests (u16 index): 3160 accept -> 3162 the slot active from count 0, 3161 reward
// claim -> 3162 the slot finished (state 3) at its count. The scenario's race lines are the slots.
LocalServers::Replies LocalServers::OnRaceMissionRequest(const NetPacket& packet) {
    if (packet.body.size() != 2) return {};
    const uint16_t index = static_cast<uint16_t>(packet.body[0] | (packet.body[1] << 8));
    std::lock_guard<std::mutex> lock(m_stateMutex);
    auto held = std::find_if(m_scenario.races.begin(), m_scenario.races.end(),
                             [&](const Scenario::Race& race) { return race.index == index; });
    if (held == m_scenario.races.end())
        held = m_scenario.races.insert(m_scenario.races.end(), Scenario::Race{index, 0, 0});
    if (packet.code == 3160)
        held->count = 0, held->state = 1;
    else
        held->state = 3;
    return {{3162, Body().u16(held->index).u16(held->count).u8(held->state)}};
}

// 3164 in: u16 index | u8 mode. A move there now (mode 1) costs the scenario's price of a race field,
// paid from the player's gold (768 on the player: u64 gold | u32 not used); one the gold does not pay,
// and a trace (mode 0), change nothing here.
LocalServers::Replies LocalServers::OnRaceMissionMove(const NetPacket& packet) {
    if (packet.body.size() != 3 || packet.body[2] != 1) return {};
    std::lock_guard<std::mutex> lock(m_stateMutex);
    if (m_scenario.gold < m_scenario.raceFieldGold) return {};
    m_scenario.gold -= m_scenario.raceFieldGold;
    return {{264, ZonePacketBody({{768, true, 0, Body().u64(m_scenario.gold).u32(0)}})}};
}

// 3233 in: i32 campaign event id -> 3233 the same id, its reward taken, for an event the chatting server
// announced; nothing for another.
LocalServers::Replies LocalServers::OnCampaignClaim(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    if (packet.body.size() != 4) return {};
    const int32_t id = static_cast<int32_t>(packet.body[0] | packet.body[1] << 8 | packet.body[2] << 16 |
                                            static_cast<uint32_t>(packet.body[3]) << 24);
    for (const Scenario::CampaignEvent& e : m_scenario.campaignEvents)
        if (e.id == id) return {{3233, packet.body}};
    return {};
}

LocalServers::Replies LocalServers::OnRewardClaim(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    Scenario::Attendance& a = m_scenario.attendance;
    switch (packet.code) {
    case 2394:
        if (!packet.body.empty() || a.flag != 1) return {ToPlayer(2395, Body().u8(0).u8(0))};
        a.flag = 0;
        ++a.count;
        return {ToPlayer(2395, Body().u8(1).u8(static_cast<unsigned>(a.count))), ToPlayer(2393, AttendanceState(a))};
    case 2397:
        if (packet.body.size() != 1 || (a.serialFlags & 1u) || a.serialDay < packet.body[0]) return {};
        a.serialFlags |= 1u;
        return {ToPlayer(2397, Body().u8(0)), ToPlayer(2393, AttendanceState(a))};
    case 2398:
        if (!packet.body.empty()) return {};
        for (int id = 1; id <= 5; ++id)
            if (!(a.timeFlags & (1u << id))) {
                a.timeFlags |= 1u << id;
                break;
            }
        return {{2398, Body().u32(a.timeFlags)}};
    default:
        if (!packet.body.empty()) return {};
        return {{3051, Body().u8(1).u32(0x2)}};
    }
}

// 1808 in: u16 mission id, its reward claimed. 1809 out: bool 1 | u16 id | u16 progress | u8 state 2,
// the mission's reward taken (a mission the player does not hold is taken at progress 0).
LocalServers::Replies LocalServers::OnDailyMissionClaim(const NetPacket& packet) {
    if (packet.body.size() != 2) return {};
    const uint16_t id = static_cast<uint16_t>(packet.body[0] | (packet.body[1] << 8));
    std::lock_guard<std::mutex> lock(m_stateMutex);
    auto held = std::find_if(m_scenario.missions.begin(), m_scenario.missions.end(),
                             [id](const Scenario::Mission& mission) { return mission.id == id; });
    if (held == m_scenario.missions.end())
        held = m_scenario.missions.insert(m_scenario.missions.end(), Scenario::Mission{id, 0, 0});
    held->state = 2;
    return {{1809, Body().b(true).u16(id).u16(held->progress).u8(2)}};
}

} // namespace umbtest
