// The game server's answers between players: the character information, the guild window, mail and
// rankings, the party (commands, positions, loot dice) and friends.
#include "support/LocalServers.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <utility>

#include "core/Ar.h"
#include "item/Bag.h"
#include "support/SampleMovers.h"
#include "support/WorldRecords.h"
#include "world/AttrMask.h"

namespace umbtest {

// 1120 in: u64 object id; 1122 in: str name. 1120 out: bool found | bool | u64 | when found: 11 x i32
// (the first the combat power) | u16 category | u16 index | str name | i32 | the attribute block (97
// masked values, class, level, two experiences, sex, promotion, alignment, closing value) | the
// equipment pack (an empty bag in the bag's own form).
LocalServers::Replies LocalServers::OnCharacterInfo(const NetPacket& packet) {
    BodyReader asked(packet.body);
    uint64_t id = 0;
    std::string name;
    if (packet.code == 1120)
        id = asked.ar.GetUInt64();
    else
        name = asked.ar.GetString();
    std::lock_guard<std::mutex> lock(m_stateMutex);
    Scenario::Player shown;
    bool found = (packet.code == 1120 && id == 0x7201) || (packet.code == 1122 && name == "Brann");
    if (found) shown.name = "Brann", shown.cls = 2, shown.level = 30;
    for (const Scenario::Player& player : m_scenario.players)
        if (!found && ((packet.code == 1120 && id == player.id) || (packet.code == 1122 && name == player.name))) {
            shown = player;
            found = true;
        }
    if (!found) return {{1120, Body().b(false).b(false).u64(0)}};
    Body body;
    body.b(true).b(false).u64(0).i32(100 * shown.level + shown.cls);
    for (int i = 1; i < 11; ++i) body.i32(0);
    body.u16(6).u16(static_cast<unsigned>(kSamplePlayerMale)).str(shown.name).i32(0);
    for (int i = 0; i < 97; ++i) body.u32(MaskAttrValue(0.0f));
    body.u8(shown.cls).i16(static_cast<int16_t>(shown.level)).u64(0).u64(0).u8(0).u8(0).i32(0).i16(0);
    // The empty equipment pack as the client's own bag writes it.
    CAr pack;
    CBag().Serialize(pack);
    body.raw(Bytes(pack.GetBuffer(), pack.GetBuffer() + pack.GetOffset()));
    return {{1120, body}};
}

// ---- The guild window ---------------------------------------------------------------------------------

namespace {

constexpr uint64_t kListedGuildIds = 900;
constexpr uint64_t kFoundedGuild = 880;

// One guild of a list (1088, with the free-join flag) or search (1084) answer.
void PutListedGuild(Body& body, uint64_t id, int rank, const Scenario::ListedGuild& g, bool listForm) {
    body.u64(id).str(g.name).i16(g.level).str(g.name + " Lead").i16(g.members).u32(0).i16(rank).u8(0).u16(1);
    body.u64(0).str("").b(false).i64(0);
    if (listForm) body.b(true);
}

} // namespace

// 1088 in: i16 first rank, u8 count -> 1088 i16 total, i16 n, the guilds from that rank. 1084 in: the
// text -> 1084 i16 n, the guilds whose name holds it. 1103 in: the name -> 1103 bool free. 1072 in: the
// name, u16 mark, bool free join -> 1072 on the player: the founded guild 880 at rank 1. 1074 in: u64
// guild -> 1074 asked, then 1078 the joined guild's block (every listed guild joins freely). 1089 -> no
// waiters; 2056 -> a count of 0; 1086 in: bool -> 1086 the same; 370 in: u32 item, the name -> nothing
// (the rename's answer is not played here).
LocalServers::Replies LocalServers::OnGuildRequest(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    BodyReader in(packet.body);
    const std::vector<Scenario::ListedGuild>& list = m_scenario.guildList;
    switch (packet.code) {
    case 1088: {
        const int first = in.ar.GetShort();
        const int count = in.ar.GetByte();
        if (in.ar.IsShortRead() || first < 1) return {};
        Body body;
        const int from = std::min<int>(first - 1, static_cast<int>(list.size()));
        const int n = std::min<int>(count, static_cast<int>(list.size()) - from);
        body.i16(static_cast<int>(list.size())).i16(n);
        for (int i = from; i < from + n; ++i)
            PutListedGuild(body, kListedGuildIds + static_cast<uint64_t>(i), i + 1, list[static_cast<size_t>(i)], true);
        return {{1088, body}};
    }
    case 1084: {
        const std::string text = in.ar.GetString();
        if (in.ar.IsShortRead()) return {};
        std::vector<int> found;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].name.find(text) != std::string::npos) found.push_back(static_cast<int>(i));
        Body body;
        body.i16(static_cast<int>(found.size()));
        for (int i : found)
            PutListedGuild(body, kListedGuildIds + static_cast<uint64_t>(i), i + 1, list[static_cast<size_t>(i)],
                           false);
        return {{1084, body}};
    }
    case 1103: {
        const std::string name = in.ar.GetString();
        if (in.ar.IsShortRead()) return {};
        const bool taken = std::find(m_scenario.takenGuildNames.begin(), m_scenario.takenGuildNames.end(), name) !=
                           m_scenario.takenGuildNames.end();
        return {{1103, Body().b(!taken)}};
    }
    case 1072: {
        const std::string name = in.ar.GetString();
        const int mark = in.ar.GetWord();
        const bool freeJoin = in.ar.GetBool();
        if (in.ar.IsShortRead()) return {};
        m_scenario.takenGuildNames.push_back(name);
        Body body;
        body.b(true)
            .u64(kFoundedGuild)
            .str(name)
            .u16(static_cast<unsigned>(mark))
            .str("")
            .str("")
            .u16(0)
            .u32(1)
            .b(freeJoin);
        return {{264, ZonePacketBody({{1072, true, 0, body}})}};
    }
    case 1074: {
        const uint64_t id = in.ar.GetId64();
        if (in.ar.IsShortRead() || id < kListedGuildIds || id - kListedGuildIds >= list.size()) return {};
        const Scenario::ListedGuild& g = list[static_cast<size_t>(id - kListedGuildIds)];
        LoginRecord::Guild block;
        block.name = g.name, block.level = static_cast<uint16_t>(g.level), block.mark = 1, block.freeJoin = true;
        block.rank = static_cast<uint32_t>(id - kListedGuildIds + 1);
        LoginRecord::GuildMember self;
        const CharRecord character = m_characters.empty() ? CharRecord{} : m_characters.front();
        self.id = m_characters.empty() ? 0x5007 : character.id, self.name = character.name;
        self.level = static_cast<uint16_t>(character.level), self.cls = static_cast<uint8_t>(character.cls);
        self.online = true, self.rank = 0;
        block.members = {self};
        Body joined;
        PutLoginGuild(joined, id, block);
        return {{1074, Body().b(true).u64(id)}, {1078, joined}};
    }
    case 1089: return {{1089, Body().u8(0)}};
    case 2056: return {{2056, Body().u8(0).b(false)}};
    case 1086: {
        const bool freeJoin = in.ar.GetBool();
        if (in.ar.IsShortRead()) return {};
        return {{1086, Body().b(freeJoin)}};
    }
    default: return {};
    }
}

// The guild's activities, answered as the game server does. 2097 in: i64 0 -> 2097 u8 n, n x (u8 id,
// u8 level, u32 0, i64 0) of the scenario's skills. 2095 in: u8 id, i32 cost -> the skill a level up,
// 2095 with that one skill. 2112 / 2114 / 2116 in: u16 mission -> the same code with it (accepted,
// rewarded, given up). 2117 in: u32 dungeon, bool -> 2120 i32 dungeon, i32 1 summon, bool false, i64 an
// hour from now. 2118 in: u32 dungeon -> 2118 i32 dungeon (the scenario's pushes may follow it, 2121).
// 2105 in: u64 enemy, bool declare -> 2105 the guild at war with it for a week (or at peace in the truce).
// 1085 in: bool gold, u8 steps -> 2078 the guild's seals and points grown by 10 a step. 2098 in: i32 page,
// u8 kind -> 2098 one page of one gold donation entry. 2109 in: i32 page -> 2109 that page of 1, one line.
// 1092 in: the notice -> 1092 true and it. 2099 in: (empty) -> 2101 the player attended.
LocalServers::Replies LocalServers::OnGuildActivity(const NetPacket& packet) {
    BodyReader in(packet.body);
    Scenario::Guild& guild = m_scenario.guild;
    const auto skillsBody = [](const std::vector<std::pair<int, int>>& skills) -> Bytes {
        Body body;
        body.u8(static_cast<unsigned>(skills.size()));
        for (const auto& [id, level] : skills)
            body.u8(static_cast<unsigned>(id)).u8(static_cast<unsigned>(level)).u32(0).i64(0);
        return body;
    };
    switch (packet.code) {
    case 2097: return {{2097, skillsBody(guild.skills)}};
    case 2095: {
        const int id = in.ar.GetByte();
        in.ar.GetInt();
        if (in.ar.IsShortRead()) return {};
        for (auto& skill : guild.skills)
            if (skill.first == id) {
                ++skill.second;
                return {{2095, skillsBody({skill})}};
            }
        return {};
    }
    case 2112:
    case 2114:
    case 2116: {
        const uint16_t mission = in.ar.GetWord();
        if (in.ar.IsShortRead()) return {};
        return {{packet.code, Body().u16(mission)}};
    }
    case 2117: {
        const uint32_t dungeon = in.ar.GetUnsigned();
        in.ar.GetBool();
        if (in.ar.IsShortRead()) return {};
        const long long expire = static_cast<long long>(std::time(nullptr)) + 3600;
        return {{2120, Body().i32(static_cast<int32_t>(dungeon)).i32(1).b(false).i64(expire)}};
    }
    case 2118: {
        const uint32_t dungeon = in.ar.GetUnsigned();
        if (in.ar.IsShortRead()) return {};
        return {{2118, Body().i32(static_cast<int32_t>(dungeon))}};
    }
    case 2105: {
        const uint64_t enemy = in.ar.GetId64();
        const bool declare = in.ar.GetBool();
        if (in.ar.IsShortRead()) return {};
        Body body;
        body.u64(guild.id).u64(declare ? enemy : 0).u64(declare ? guild.id : 0).str(declare ? "Rivals" : "");
        body.i64(declare ? 7 * 86400 : 3 * 86400).b(!declare);
        return {{2105, body}};
    }
    case 1085: {
        in.ar.GetBool();
        const unsigned steps = in.ar.GetByte();
        if (in.ar.IsShortRead()) return {};
        guild.seals += 10 * steps;
        return {{2078, Body().u32(guild.seals).u32(10 * steps)}};
    }
    case 2098: {
        in.ar.GetInt();
        in.ar.GetByte();
        if (in.ar.IsShortRead()) return {};
        return {{2098, Body().i32(1).u8(0).u8(1).u8(2).str("Bo").i32(1005).i32(1225).str("")}};
    }
    case 2109: {
        const int32_t page = in.ar.GetInt();
        if (in.ar.IsShortRead()) return {};
        return {{2109, Body().i32(page).i32(1).u16(1).i32(1225).str("Bo").str("hello")}};
    }
    case 1092: {
        const std::string notice = in.ar.GetString();
        if (in.ar.IsShortRead()) return {};
        return {{1092, Body().b(true).str(notice)}};
    }
    case 2099: return {{2101, Body().u64(m_characters.empty() ? 0x5007 : m_characters.front().id)}};
    default: return {};
    }
}

// ---- Mail and rankings -------------------------------------------------------------------------------

// 1536 u8 box -> 1536 u8 box, u8 n, n mail records (i64 id, str, str, i32 cash, i64 gold, i64 expiry,
// i32 item flag, the item record); 1537 u8 n, n x i64 id -> the attachments of those ids cleared, 1537.
LocalServers::Replies LocalServers::OnMailRequest(const NetPacket& packet) {
    BodyReader asked(packet.body);
    std::lock_guard<std::mutex> lock(m_stateMutex);
    if (packet.code == 1537) {
        const unsigned count = asked.ar.GetByte();
        for (unsigned n = 0; n < count; ++n) {
            const int64_t id = asked.ar.GetInt64();
            for (Scenario::Mail& mail : m_scenario.mail)
                if (mail.id == id) mail.gold = 0, mail.cash = 0, mail.item = 0;
        }
        return {{1537, {}}};
    }
    const unsigned box = asked.ar.GetByte();
    std::vector<const Scenario::Mail*> listed;
    for (const Scenario::Mail& mail : m_scenario.mail)
        if (mail.box == box) listed.push_back(&mail);
    Body body;
    body.u8(box).u8(static_cast<unsigned>(listed.size()));
    for (const Scenario::Mail* mail : listed) {
        body.i64(mail->id).str(mail->first).str(mail->second).i32(mail->cash).i64(mail->gold).i64(mail->expires);
        body.i32(mail->item != 0 ? 1 : 0);
        if (mail->item != 0) ItemBody(body, 0x900 + static_cast<unsigned>(mail->id), mail->item);
    }
    return {{1536, body}};
}

// 2768 i32 load date key, u8 kind, u8 race -> 2768 (to the player in a zone packet) i32 1, u8 kind, u8 race,
// u16 n, the list's rows.
LocalServers::Replies LocalServers::OnRankingRequest(const NetPacket& packet) {
    BodyReader asked(packet.body);
    asked.ar.GetInt();
    const unsigned kind = asked.ar.GetByte();
    const unsigned race = asked.ar.GetByte();
    std::vector<const Scenario::Ranking*> rows;
    for (const Scenario::Ranking& row : m_scenario.rankings)
        if (row.kind == kind && row.race == race) rows.push_back(&row);
    Body body;
    body.i32(1).u8(kind).u8(race).u16(static_cast<unsigned>(rows.size()));
    for (size_t n = 0; n < rows.size(); ++n) {
        body.i32(static_cast<int>(race)).i32(static_cast<int>(kind)).i32(rows[n]->rank).i32(0).u64(0x6400 + n);
        body.i32(1).i32(1).i32(1).i32(50).str(rows[n]->name).str("").u64(rows[n]->value);
    }
    // The answer goes to the player's own character, inside a zone packet.
    return {{264, ZonePacketBody({{2768, true, 0, body}})}};
}

// 2800 in: bool on. While on, each member of the scenario's party (index 1 on, the player being 0) is at
// (100 + 50 i, 100 + 20 i), sent at once and at every ping.
LocalServers::Replies LocalServers::OnPartyPositions(const NetPacket& packet) {
    if (packet.body.size() != 1) return {};
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_bPartyPositions = packet.body[0] != 0;
    return PartyPositions();
}

LocalServers::Replies LocalServers::PartyPositions() const {
    Replies replies;
    if (!m_bPartyPositions) return replies;
    for (size_t i = 1; i <= m_scenario.partyMembers.size(); ++i)
        replies.push_back({888, Body()
                                    .u8(static_cast<unsigned>(i))
                                    .u16(static_cast<unsigned>(100 + 50 * i))
                                    .u16(static_cast<unsigned>(100 + 20 * i))});
    return replies;
}

namespace {

// A party member record: name | u64 user id | u16 level | u8 class | u32 HP, maximum, base maximum |
// bool online | u32 object id | bool mercenary | u16 zone | u16 sub-id | i16 x | i16 z.
void PutPartyMember(Body& body, const std::string& name, uint64_t id, int level, uint32_t objectId, uint16_t zone) {
    body.str(name).u64(id).u16(static_cast<unsigned>(level)).u8(2).u32(300).u32(400).u32(500).b(true).u32(objectId);
    body.b(false).u16(zone).u16(0).i16(-5).i16(300);
}

} // namespace

LocalServers::Replies LocalServers::OnPartyCommand(const NetPacket& packet) {
    BodyReader said(packet.body);
    const std::string text = said.ar.GetString();
    if (said.ar.IsShortRead()) return {};
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const std::string invite = "/파티초청 ";
    if (text.compare(0, invite.size(), invite) == 0)
        return {{885, Body().u64(0).str("").str(text.substr(invite.size())).u32(0)}};
    if (text != "/파티가입승인 " || m_scenario.partyMembers.empty()) return {};
    // The whole party, the player first (its own record as the character list gave it).
    const CharRecord me = m_characters.empty() ? CharRecord{} : m_characters.front();
    Body party;
    party.b(true).u8(0).u32(0x51).u8(0).u32(0).u16(static_cast<unsigned>(1 + m_scenario.partyMembers.size()));
    // Everyone stands in the zone the player entered.
    PutPartyMember(party, me.name, me.id, me.level, FieldPlay::kPlayerId, m_scenario.enter.zone);
    for (size_t i = 0; i < m_scenario.partyMembers.size(); ++i)
        PutPartyMember(party, m_scenario.partyMembers[i].name, 0x6300 + i, m_scenario.partyMembers[i].level, 0,
                       m_scenario.enter.zone);
    party.u8(3).u8(0);
    return {{264, ZonePacketBody({{882, true, 0, party}})}};
}

LocalServers::Replies LocalServers::OnPartyInvitePossible(const NetPacket& packet) {
    BodyReader asked(packet.body);
    asked.ar.GetBool();
    const unsigned count = asked.ar.GetWord();
    Body answer;
    std::vector<uint64_t> ids;
    for (unsigned i = 0; i < count && !asked.ar.IsShortRead(); ++i) ids.push_back(asked.ar.GetUInt64());
    if (asked.ar.IsShortRead()) return {};
    answer.b(true).u16(static_cast<unsigned>(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i) answer.u64(ids[i]).i32(static_cast<int>(1000 + i));
    return {{2801, answer}};
}

LocalServers::Replies LocalServers::OnDiceChoice(const NetPacket& packet) {
    BodyReader chose(packet.body);
    const unsigned choice = chose.ar.GetByte();
    if (chose.ar.IsShortRead() || (choice != 2 && choice != 3)) return {};
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const uint64_t me = m_characters.empty() ? 0x5007 : m_characters.front().id;
    Replies replies;
    replies.push_back(
        {264, ZonePacketBody({{2400, true, 0, Body().u64(me).u8(choice).i16(choice == 3 ? 70 : 0).u8(0)}})});
    if (choice == 3 && !m_scenario.partyMembers.empty())
        replies.push_back({2407, Body().u64(0x6300).i32(300).u8(2).u64(me).u8(70).u64(0x6300).u8(70)});
    return replies;
}

LocalServers::Replies LocalServers::OnFriendRequest(const NetPacket& packet) {
    BodyReader asked(packet.body);
    std::lock_guard<std::mutex> lock(m_stateMutex);
    // 934: name | u64 id | u16 level | u8 portrait | u8 class | bool online | u16 zone | bool enemy |
    // bool by me | i32 battle power | i64 last connect.
    auto added = [](const std::string& name, uint64_t id, bool enemy) -> Bytes {
        return Body().str(name).u64(id).u16(20).u8(0).u8(2).b(true).u16(1).b(enemy).b(true).i32(1200).i64(0);
    };
    auto idOf = [](const std::string& name, uint64_t base, const std::vector<std::string>& names) {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return base + i;
        return uint64_t{0};
    };
    std::vector<std::string> friendNames;
    for (const Scenario::Member& member : m_scenario.friends) friendNames.push_back(member.name);
    switch (packet.code) {
    case 933: {
        const std::string name = asked.ar.GetString();
        if (asked.ar.IsShortRead() || name.empty()) return {};
        return {{934, added(name, 0x6500 + name.size(), false)}};
    }
    case 934: {
        const unsigned count = asked.ar.GetByte();
        Replies replies;
        for (unsigned i = 0; i < count && !asked.ar.IsShortRead(); ++i) {
            const std::string name = asked.ar.GetString();
            asked.ar.GetBool();
            const bool enemy = asked.ar.GetBool();
            const uint64_t request = idOf(name, 0x6000, m_scenario.friendRequests);
            if (!asked.ar.IsShortRead()) replies.push_back({934, added(name, request ? request : 0x6600 + i, enemy)});
        }
        return asked.ar.IsShortRead() ? Replies{} : replies;
    }
    case 935: {
        const uint64_t request = idOf(asked.ar.GetString(), 0x6000, m_scenario.friendRequests);
        if (asked.ar.IsShortRead() || request == 0) return {};
        return {{264, ZonePacketBody({{935, true, 0, Body().u64(request)}})}};
    }
    case 936: {
        const uint64_t id = idOf(asked.ar.GetString(), 0x6200, friendNames);
        if (asked.ar.IsShortRead() || id == 0) return {};
        return {{936, Body().u64(id)}};
    }
    default: {
        Body update;
        update.u16(static_cast<unsigned>(m_scenario.friends.size()));
        for (size_t i = 0; i < m_scenario.friends.size(); ++i)
            update.u64(0x6200 + i).u8(static_cast<unsigned>(m_scenario.friends[i].level)).u16(1).i64(0).i32(1500);
        return {{2902, update}};
    }
    }
}

} // namespace umbtest
