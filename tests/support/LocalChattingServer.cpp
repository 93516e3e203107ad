// The chatting server (its connection, the weather and the events it announces) and the chat's
// requests to the game server: the whisper check and the block by name.
#include "support/LocalServers.h"

#include <algorithm>
#include <string>

#include "support/EventPackets.h"

namespace umbtest {

namespace {
std::vector<CampaignEventRecord> CampaignRecords(const std::vector<Scenario::CampaignEvent>& scenario) {
    std::vector<CampaignEventRecord> events;
    for (const Scenario::CampaignEvent& e : scenario) events.push_back({.id = e.id, .goal = e.goal, .race = e.race});
    return events;
}
} // namespace

Bytes LocalServers::EventBuffBody() const {
    std::vector<EventBuffRecord> buffs;
    for (const Scenario::EventBuff& b : m_scenario.eventBuffs)
        buffs.push_back({.id = b.id, .kind = b.kind, .rate = b.rate, .start = b.start, .end = b.end, .race = b.race});
    return EventBuffList(buffs);
}

Bytes LocalServers::CampaignTitlesAndList() const {
    if (m_scenario.campaignTitles.size() != 3 && m_scenario.campaignEvents.empty()) return {};
    Body body;
    for (size_t n = 0; n < 3; ++n) body.str(n < m_scenario.campaignTitles.size() ? m_scenario.campaignTitles[n] : "");
    return body.raw(CampaignEventList(CampaignRecords(m_scenario.campaignEvents)));
}

void LocalServers::ServeChatting() {
    std::lock_guard<std::mutex> lock(m_serveMutex);
    if (m_bStopping) return;
    m_chatting->accept();
    // 3097: u8 weather kind, as the chatting server announces the zone's weather.
    if (m_scenario.weather >= 0) m_chatting->sendPacket(3097, Bytes{static_cast<uint8_t>(m_scenario.weather)});
    // The events it announces: the buff list (2162), the growth-support switch (3224), the campaign's
    // titles (3235) and list (3236).
    if (!m_scenario.eventBuffs.empty()) m_chatting->sendPacket(2162, EventBuffBody());
    if (m_scenario.eventSupport) m_chatting->sendPacket(3224, Bytes{1});
    if (m_scenario.campaignTitles.size() == 3)
        m_chatting->sendPacket(3235, Body()
                                         .str(m_scenario.campaignTitles[0])
                                         .str(m_scenario.campaignTitles[1])
                                         .str(m_scenario.campaignTitles[2]));
    if (!m_scenario.campaignEvents.empty())
        m_chatting->sendPacket(3236, CampaignEventList(CampaignRecords(m_scenario.campaignEvents)));
    // The first connection starts the clock of the chatting server's pushes at a time.
    m_chatting->run([this] {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        if (m_chattingSeen) return;
        m_chattingSeen = true;
        m_chattingAt = std::chrono::steady_clock::now();
        m_timerChanged.notify_all();
    });
    m_chatting->serveUntilClosed().run([this] { ServeChatting(); });
}

Bytes LocalServers::ChatLineBody(uint16_t code, const std::string& sender, const std::string& text, int race) {
    // A sender id of its own per name, out of the objects' range.
    uint32_t id = 0x7100;
    for (unsigned char c : sender) id = id * 31 + c;
    id = 0x70000000u | (id & 0xFFFFFFu);
    if (code == 599)
        return Body().i32(static_cast<int32_t>(id)).u8(static_cast<uint8_t>(race)).str(text).str(sender).i32(0);
    return Body().str(text).str(sender).u32(id).i32(0).u8(static_cast<uint8_t>(race));
}

// 2782 in: str name. 2782 out: bool found | str name.
LocalServers::Replies LocalServers::OnWhisperCheck(const NetPacket& packet) {
    BodyReader asked(packet.body);
    const std::string name = asked.ar.GetString();
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const bool known = std::find(m_scenario.whisperKnown.begin(), m_scenario.whisperKnown.end(), name) !=
                       m_scenario.whisperKnown.end();
    return {{2782, Body().b(known).str(name)}};
}

// 2893 in: str name. 2893 out: u64 user id | str name (only for an id other than 0).
LocalServers::Replies LocalServers::OnBlockName(const NetPacket& packet) {
    BodyReader asked(packet.body);
    const std::string name = asked.ar.GetString();
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const auto found = m_scenario.blockIds.find(name);
    if (found == m_scenario.blockIds.end()) return {{2893, Body().u64(0)}};
    return {{2893, Body().u64(found->second).str(name)}};
}

} // namespace umbtest
