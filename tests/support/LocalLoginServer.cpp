// The account server's answers (the login, the server chosen) and the game server's before a join: the
// queue, the character list, names, creation, deletion, renames, the placement of merged characters
// and the tutorial guide's start.
#include "support/LocalServers.h"

#include <algorithm>
#include <string>
#include <utility>

#include "support/LocalServerReplies.h"
#include "support/WorldRecords.h"

namespace umbtest {

namespace {

// The texts at the start of a body, read as the client wrote them; empty past the end.
std::vector<std::string> Texts(const NetPacket& packet, int count) {
    Reader reader(packet);
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) texts.push_back(reader.ar().GetString());
    return texts;
}

// How long a deleted character waits before it is gone: a week, so a run never sees it run out.
constexpr double kDeletionWaitSeconds = 7 * 24 * 3600.0;

} // namespace

// ---- Account server -------------------------------------------------------------------------------

// 18999 in: str version, str account, str password, bool. The list carries the account back.
// The refusals answer the player's own account; the client's first login with the stored default word
// (an empty account) gets the server list, as the service gives it.
LocalServers::Replies LocalServers::OnLogin(const NetPacket& packet) {
    const std::string account = Texts(packet, 2)[1];
    switch (account.empty() ? Scenario::Login::Accept : m_scenario.login) {
    case Scenario::Login::WrongPassword: return {{21840, Body().i32(kTextWrongPassword)}};
    case Scenario::Login::Alert: return {{21840, Body().i32(m_scenario.alertId)}};
    case Scenario::Login::Blocked: {
        // 18995 out: u64 end time (a year ahead of the server time) | i32 time-zone bias | i64 server
        // time | str reason
        const long long now = 1700000000;
        return {{18995, Body()
                            .u64(static_cast<unsigned long long>(now + 365LL * 24 * 3600))
                            .i32(540)
                            .i64(now)
                            .str(m_scenario.blockedReason)}};
    }
    case Scenario::Login::Accept: break;
    }
    ServerListMessage list = m_scenario.serverList;
    list.account = account;
    return {{18974, BuildServerList(list)}};
}

// 18966 in: u16 server index, str account. 18965 out: u16 index, u16 0, u8 0, str host, u16 game port,
// u16 chatting port. 18963 out (refused): empty.
LocalServers::Replies LocalServers::OnSelectServer(const NetPacket& packet) {
    if (m_scenario.refuseSelect) return {{18963, {}}};
    Reader reader(packet);
    const unsigned index = reader.ar().GetWord();
    return {{18965, Body().u16(index).u16(0).u8(0).str(ScriptedServer::host()).u16(gamePort()).u16(chattingPort())}};
}

// ---- Game server ----------------------------------------------------------------------------------

// The game server admits at once (or queues): connected, then the queue ticket 4103 the client answers.
LocalServers::Replies LocalServers::OnGameKeyAnswered(const NetPacket&) {
    return {{21, {}}, {4103, {}}};
}

// 4101 out: u16 places ahead. The ticket starts the queue of this connection.
LocalServers::Replies LocalServers::OnQueueTicket(const NetPacket&) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_queued = true;
    return {{4101, Body().u16(static_cast<unsigned>(m_queueLeft))}};
}

// 33 -> 34; while the player waits in the queue, every ping moves him up one place.
LocalServers::Replies LocalServers::OnPing(const NetPacket&) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    Replies replies{{34, {}}};
    if (m_unbuffPending) {
        // 786 on an object: u16 buff index, u64 key (0: any caster)
        m_unbuffPending = false;
        std::vector<ZoneRecord> records;
        for (const Scenario::Buff& buff : m_scenario.unbuffs)
            records.push_back({786, buff.id == 0, buff.id, Body().u16(buff.index).u64(0)});
        replies.push_back({265, ZonePacketBody(records)});
    }
    if (m_queued && m_queueLeft > 0) {
        --m_queueLeft;
        replies.push_back({4101, Body().u16(static_cast<unsigned>(m_queueLeft))});
    }
    for (auto& reply : PartyPositions()) replies.push_back(std::move(reply));
    return replies;
}

Bytes LocalServers::CharacterListBody() const {
    // An equipment entry per character: a list without any is an account without characters.
    std::vector<int> equipment;
    for (const CharRecord& record : m_characters) equipment.push_back(record.slot);
    return CharList(m_characters, m_scenario.openSlots, m_scenario.openRace, equipment);
}

LocalServers::Replies LocalServers::OnCharacterList(const NetPacket&) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return {{4096, CharacterListBody()}};
}

// 276 in (plain): str name, bool rename. 516 out: u16 text id, then the text's arguments (u8 count, str
// name) for the free name; the taken name's text has none.
LocalServers::Replies LocalServers::OnCheckName(const NetPacket& packet) {
    Reader reader(packet);
    const std::string name = reader.ar().GetString();
    const bool rename = reader.ar().GetBool();
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const bool taken =
        std::any_of(m_characters.begin(), m_characters.end(), [&](const CharRecord& c) { return c.name == name; }) ||
        std::find(m_scenario.takenNames.begin(), m_scenario.takenNames.end(), name) != m_scenario.takenNames.end();
    if (taken) return {{516, Body().u16(kTextNameTaken).u8(0)}};
    return {{516, Body().u16(rename ? kTextRenameFree : kTextNameFree).u8(1).str(name)}};
}

// 274 in: u8 slot, str name, u8 sex, u8 class, 5 x u8. 2732 out: bool true, u64 the new id, u8 slot.
LocalServers::Replies LocalServers::OnCreateCharacter(const NetPacket& packet) {
    Reader reader(packet);
    CharRecord record;
    record.slot = reader.ar().GetByte();
    record.name = reader.ar().GetString();
    record.sex = reader.ar().GetByte();
    record.cls = reader.ar().GetByte();
    record.level = 1;
    record.promotion = 1;
    std::lock_guard<std::mutex> lock(m_stateMutex);
    record.id = m_nextId++;
    unsigned latest = 0;
    for (const CharRecord& c : m_characters) latest = std::max(latest, c.lastPlay);
    record.lastPlay = latest + 1;
    m_characters.erase(std::remove_if(m_characters.begin(), m_characters.end(),
                                      [&](const CharRecord& c) { return c.slot == record.slot; }),
                       m_characters.end());
    m_characters.push_back(record);
    return {{2732, Body().b(true).u64(record.id).u8(static_cast<unsigned>(record.slot))}};
}

// 287 in: str name. The character waits for its deletion; the new list shows the countdown.
LocalServers::Replies LocalServers::OnDeleteWait(const NetPacket& packet) {
    const std::string name = Texts(packet, 1)[0];
    std::lock_guard<std::mutex> lock(m_stateMutex);
    for (CharRecord& c : m_characters)
        if (c.name == name) {
            c.deletePending = 1;
            c.deleteRemain = kDeletionWaitSeconds;
        }
    return {{4096, CharacterListBody()}};
}

// 288 in: str name. The waiting deletion is cancelled.
LocalServers::Replies LocalServers::OnDeleteWaitCancel(const NetPacket& packet) {
    const std::string name = Texts(packet, 1)[0];
    std::lock_guard<std::mutex> lock(m_stateMutex);
    for (CharRecord& c : m_characters)
        if (c.name == name) {
            c.deletePending = 0;
            c.deleteRemain = 0;
        }
    return {{4096, CharacterListBody()}};
}

// 369 in (plain): u8 server slot, str new name.
LocalServers::Replies LocalServers::OnRename(const NetPacket& packet) {
    Reader reader(packet);
    const int slot = reader.ar().GetByte();
    const std::string name = reader.ar().GetString();
    std::lock_guard<std::mutex> lock(m_stateMutex);
    for (CharRecord& c : m_characters)
        if (c.slot == slot) {
            c.name = name;
            c.nameState = 0;
        }
    return {{4096, CharacterListBody()}};
}

// 376 in: u8 N, N x u64 character id. The chosen characters are placed: no longer waiting.
LocalServers::Replies LocalServers::OnPlaceMerged(const NetPacket& packet) {
    Reader reader(packet);
    const unsigned count = reader.ar().GetByte();
    std::vector<unsigned long long> ids;
    for (unsigned i = 0; i < count; ++i) ids.push_back(reader.ar().GetUInt64());
    std::lock_guard<std::mutex> lock(m_stateMutex);
    for (CharRecord& c : m_characters)
        if (std::find(ids.begin(), ids.end(), c.id) != ids.end()) c.merge = 0;
    return {{4096, CharacterListBody()}};
}

// 371 in: u8 guide id | bool operator start -> 371 u8 guide id | u8 result (1 the guide may start, 0
// refused).
LocalServers::Replies LocalServers::OnGuideStart(const NetPacket& packet) {
    if (packet.body.size() != 2) return {};
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return {{371, Body().u8(packet.body[0]).u8(m_scenario.refuseGuide ? 0 : 1)}};
}

} // namespace umbtest
