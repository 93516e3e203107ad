// The game server's zone entry: the join, the zone environment of a stop, the load report and the
// objects around the player, the revival and the moves between zones, the maps' zone information.
#include "support/LocalServers.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "platform/core/clock.h"
#include "support/LocalServerReplies.h"
#include "support/SampleFolder.h"
#include "support/SampleMovers.h"
#include "support/WorldRecords.h"

namespace umbtest {

// ---- Zone entry ------------------------------------------------------------------------------------

// 324 out (first join or a move): the stop's zone, its first phasing zone and position, no start-up
// entries, and 25 control models to preload, so that the loading window fills over three frames.
LocalServers::Replies LocalServers::ZoneEnvironmentOf(const Scenario::ZoneStop& stop, bool firstJoin) {
    ZoneEnvironmentSpec env;
    env.firstJoin = firstJoin;
    env.zone = stop.zone;
    env.x = stop.x;
    env.z = stop.z;
    // The zone's first phasing zone, its everyday state.
    if (const auto file = m_world.zones.find(stop.zone); file != m_world.zones.end() && !file->second.phasing.empty())
        env.phasing = file->second.phasing.front().name;
    env.phasingStatus = m_scenario.phasingStatus;
    for (uint16_t index = 1; index <= 25; ++index) env.models.emplace_back(1, index);
    m_pendingZone = stop.zone;
    m_entering = true;
    const std::string body = BuildZoneEnvironment(env);
    return {{324, Bytes(body.begin(), body.end())}};
}

// 4100 in: u8 slot, u8 language.
LocalServers::Replies LocalServers::OnJoinGame(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_nextMove = 0;
    m_joinedSlot = packet.body.empty() ? -1 : packet.body[0];
    // Each join (after the character list too) is a new entry into the world: the client left the
    // last one's state behind. The scenario's state is the first joined character's: it goes again when
    // that character joins again, never to another of the account's characters.
    if (m_stateSlot < 0) m_stateSlot = m_joinedSlot;
    m_questStateSent = m_joinedSlot != m_stateSlot;
    return ZoneEnvironmentOf(m_scenario.enter, true);
}

// 325 in: the 16 bytes of the MD5 of the zone's blocked tile bits. 901 out: the race head counts; 265
// out: the objects around the player; 593 out: u8 channel 1, u8 0.
LocalServers::Replies LocalServers::OnZoneLoaded(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const auto zone = m_world.zones.find(m_pendingZone);
    if (zone == m_world.zones.end()) {
        m_errors.push_back("game: a load report for zone " + std::to_string(m_pendingZone) + ", which has no file");
        return {};
    }
    const std::array<uint8_t, 16> digest = ZoneDigest(zone->second);
    if (packet.body.size() != digest.size() || !std::equal(digest.begin(), digest.end(), packet.body.begin())) {
        m_errors.push_back("game: the load report of zone " + std::to_string(m_pendingZone) +
                           " does not carry the zone's digest: entry refused");
        return {};
    }
    m_zonesEntered.push_back(m_pendingZone);
    m_entering = false;
    const bool revival = std::exchange(m_revivalEntry, false);
    const Scenario::ZoneStop& stop = revival || m_nextMove == 0 ? m_scenario.enter : m_scenario.moves[m_nextMove - 1];
    m_field.Enter(static_cast<int16_t>(stop.x), static_cast<int16_t>(stop.z), JoinedCharacter().id);
    // 901 first (the players of each race in the zone, 3 x u16): by the time the objects stand, the counts
    // are in. The objects go in the join zone as far as one frame holds them, the rest in zone packets.
    Replies replies{{901, Body().u16(0).u16(1).u16(1)}};
    const std::vector<Bytes> objects = ZonePacketBodies(SampleObjects(stop));
    for (size_t i = 0; i < objects.size(); ++i) {
        const uint16_t code = i == 0 ? 265 : 264;
        const unsigned records = objects[i].size() >= 2 ? objects[i][0] | (objects[i][1] << 8) : 0;
        m_objectPackets.push_back(std::to_string(code) + " " + std::to_string(records) + " " +
                                  std::to_string(objects[i].size()));
        replies.push_back({code, objects[i]});
    }
    const Replies bag = m_field.BagMessage();
    replies.insert(replies.end(), bag.begin(), bag.end());
    replies.push_back({593, Body().u8(1).u8(0)});
    if (!m_questStateSent) {
        m_questStateSent = true;
        const Replies state = QuestStateAfterEntry();
        replies.insert(replies.end(), state.begin(), state.end());
        const Replies labyrinth = LabyrinthStateAfterEntry();
        replies.insert(replies.end(), labyrinth.begin(), labyrinth.end());
        const Replies events = m_eventAnswers.StateAfterEntry();
        replies.insert(replies.end(), events.begin(), events.end());
        // The transform redraw records count their time from here.
        m_transformRedrawBase = plat::core::Clock::wallMicros() / 1000000;
        for (const auto& [serial, record] : m_transformRedraws)
            replies.push_back(TransformRedrawUpdate(0, record, m_transformRedrawBase));
    }
    m_unbuffPending = !m_scenario.unbuffs.empty();
    if (!revival && m_nextMove < m_scenario.moves.size() && m_scenario.moves[m_nextMove].after < 0) {
        Replies move = ZoneEnvironmentOf(m_scenario.moves[m_nextMove++], false);
        replies.insert(replies.end(), move.begin(), move.end());
    }
    return replies;
}

// 277 in: u8 kind. A dead player comes back at the entry point (0) or, for the gold, where it lies (1);
// a living player's request, or an immediate revival the gold does not pay, changes nothing.
LocalServers::Replies LocalServers::OnRevive(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    if (packet.body.size() != 1 || packet.body[0] > 1 || m_field.PlayerHp() > 0) return {};
    if (packet.body[0] == 0) {
        m_field.Revive();
        m_revivalEntry = true;
        return ZoneEnvironmentOf(m_scenario.enter, false);
    }
    const uint64_t price = static_cast<uint64_t>(m_field.ReviveGold());
    if (m_scenario.gold < price) return {};
    m_scenario.gold -= price;
    m_field.Revive();
    // 768 on the player: u64 gold | u32 (not used).
    Replies replies{{264, ZonePacketBody({{768, true, 0, Body().u64(m_scenario.gold).u32(0)}})}};
    const Replies hp = m_field.SetPlayerHp(m_field.PlayerHp());
    replies.insert(replies.end(), hp.begin(), hp.end());
    return replies;
}

// 2500, 2818, 2833 in (empty): the player leaves a dungeon for the field, and stays there.
LocalServers::Replies LocalServers::OnLeaveDungeon(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    if (!packet.body.empty()) return {};
    m_revivalEntry = true;
    return ZoneEnvironmentOf(Scenario::ZoneStop{}, false);
}

// 2816 in (empty): the player enters the destroyed dungeon, and stays there.
LocalServers::Replies LocalServers::OnEnterDestroyedDungeon(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    if (!packet.body.empty()) return {};
    m_revivalEntry = true;
    return ZoneEnvironmentOf(Scenario::ZoneStop{1222, 120, 120}, false);
}

// 381 in (empty): the player leaves the phasing zone. 380 out: u8 0 | str the zone's first phasing zone |
// u8 scene effect 0.
// 3062 in: bool go back. The player returns to the entry point, where he was before the help call.
LocalServers::Replies LocalServers::OnHelpCallReturn(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    if (packet.body.size() != 1 || packet.body[0] == 0) return {};
    m_revivalEntry = true; // entered as after a revival: at the entry point, no further move
    return ZoneEnvironmentOf(m_scenario.enter, false);
}

LocalServers::Replies LocalServers::OnExitPhasing(const NetPacket&) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const auto zone = m_world.zones.find(m_pendingZone);
    const std::string phasing =
        zone == m_world.zones.end() || zone->second.phasing.empty() ? "base" : zone->second.phasing.front().name;
    return {{380, Body().u8(0).str(phasing).u8(0)}};
}

// The login record's achievement block: level 1 (no experience yet, no rank row), then every id from 0
// to the largest the scenario names, each as the scenario has it or not begun.
namespace {
Bytes AchievementBlock(const std::vector<Scenario::Achievement>& achievements) {
    unsigned total = 0;
    for (const Scenario::Achievement& a : achievements) total = std::max(total, a.id + 1u);
    Body block;
    block.u16(1).u32(0).u32(100).u16(1).u16(0).u16(0).u16(0).u16(total);
    for (unsigned id = 0; id < total; ++id) {
        Scenario::Achievement held;
        held.id = static_cast<uint16_t>(id);
        for (const Scenario::Achievement& a : achievements)
            if (a.id == id) held = a;
        block.u16(held.id).u32(held.count).b(held.state >= 1).b(held.state == 2);
    }
    return block;
}
} // namespace
// 282 in: bool on. The same back to the player's own character, as the server confirms a PvP mode.
LocalServers::Replies LocalServers::OnPvpMode(const NetPacket& packet) {
    if (packet.body.size() != 1 || packet.body[0] > 1) return {};
    return {ToPlayer(282, Body().u8(packet.body[0]))};
}

// 265's records: the player's own login record, the field's monsters, NPCs (who greet the player),
// drops and the player's hit points (FieldPlay), another player of the guild "Owls" and a dropped item
// around the stop (the sample's movers, item 1).
CharRecord LocalServers::JoinedCharacter() const {
    // The first when no listed slot was asked for; the sample's Aria without a list.
    auto joined = std::find_if(m_characters.begin(), m_characters.end(),
                               [this](const CharRecord& c) { return c.slot == m_joinedSlot; });
    if (joined == m_characters.end()) joined = m_characters.begin();
    return joined == m_characters.end() ? CharRecord{} : *joined;
}

std::vector<ZoneRecord> LocalServers::SampleObjects(const Scenario::ZoneStop& stop) const {
    const int16_t x = static_cast<int16_t>(stop.x), z = static_cast<int16_t>(stop.z);
    std::vector<ZoneRecord> records;
    LoginRecord me;
    me.category = 5, me.index = kSamplePlayerFemale, me.x = x, me.z = z, me.dir = 8, me.zone = stop.zone;
    // The character of the slot joined.
    const CharRecord character = JoinedCharacter();
    me.name = character.name;
    me.userId = character.id;
    me.options = m_optionWord;
    me.authorization = static_cast<uint8_t>(m_scenario.authorization);
    for (int id : m_scenario.guidesBegun) me.guideStart[id / 8] |= static_cast<uint8_t>(1u << (id % 8));
    me.autoHuntFlags = m_huntSettings.flags, me.autoHuntHp = m_huntSettings.hp, me.autoHuntMp = m_huntSettings.mp;
    me.autoHuntPetMp = m_huntSettings.petMp, me.autoHuntCrystal = m_huntSettings.crystal;
    // The character's own class, level, sex and promotion, as the character list gave them, and its
    // attributes as the field holds them.
    me.cls = static_cast<uint8_t>(character.cls), me.level = static_cast<int16_t>(character.level);
    me.sex = static_cast<uint8_t>(character.sex), me.promotion = static_cast<uint8_t>(character.promotion);
    // Its experience, of what the sample's level table says its level needs.
    me.exp = m_scenario.experience, me.exp2 = SampleExperienceNeeded(character.level);
    me.attrs = std::vector<float>(97, 0.0f);
    m_field.PlayerAttributes(me.attrs);
    me.gold = m_scenario.gold;
    me.bankPack = m_field.BankPack();
    for (const Scenario::Shortcut& slot : m_scenario.shortcuts) {
        me.shortcuts[slot.slot].type = slot.type;
        me.shortcuts[slot.slot].value = slot.value;
        me.shortcuts[slot.slot].itemId = slot.type == 1 ? 0x8000u + static_cast<uint32_t>(slot.slot) : 0;
    }
    for (const Scenario::Skill& skill : m_scenario.skills) me.activeSkills.push_back({skill.base, skill.level});
    for (const Scenario::Skill& skill : m_scenario.passiveSkills) me.passiveSkills.push_back({skill.base, skill.level});
    // The devil dungeon's state the chatting server announces (3030, 3038) is the record's too: a later
    // record must not take it back.
    for (const Scenario::Push& push : m_scenario.pushes) {
        if (!push.chatting || push.body.empty()) continue;
        if (push.code == 3030) me.devilDungeonStart = push.body[0] != 0;
        if (push.code == 3038) me.devilDungeonTable = push.body;
    }
    me.eventDungeonsUsed = m_eventAnswers.DungeonsUsed();
    me.eventBuffs = EventBuffBody();
    me.campaignTitlesAndList = CampaignTitlesAndList();
    me.contentOpenSupport = m_scenario.eventSupport;
    for (const Scenario::Member& member : m_scenario.friends) {
        LoginRecord::Friend entry;
        entry.id = 0x6200 + me.friends.size(), entry.name = member.name,
        entry.level = static_cast<uint8_t>(member.level);
        entry.cls = 2, entry.zone = 1, entry.online = true, entry.battlePower = 1500;
        me.friends.push_back(entry);
    }
    for (const std::string& name : m_scenario.friendRequests) {
        LoginRecord::FriendRequest request;
        request.name = name, request.id = 0x6000 + me.requests.size(), request.level = 20, request.cls = 1;
        me.requests.push_back(request);
    }
    if (m_scenario.guild.id != 0) {
        const std::vector<std::string>& others = m_scenario.guild.members;
        me.guildId = m_scenario.guild.id, me.guildAuthority = others.empty() ? 9 : 1;
        me.guild.name = m_scenario.guild.name, me.guild.level = 1, me.guild.mark = 1;
        me.guild.seals = m_scenario.guild.seals;
        LoginRecord::GuildMember self;
        self.id = me.userId, self.name = me.name, self.level = static_cast<uint16_t>(me.level);
        self.cls = me.cls, self.online = true, self.rank = me.guildAuthority, self.zone = stop.zone;
        // Named members: the first leads (rank 9), the player comes second, the rest are members, all
        // offline in the town.
        me.guild.members.clear();
        for (size_t i = 0; i < others.size(); ++i) {
            LoginRecord::GuildMember member;
            member.id = kGuildMemberIds + i, member.name = others[i], member.level = 20, member.cls = 1;
            member.rank = i == 0 ? 9 : 1, member.zone = 2, member.offlineMinutes = 30;
            me.guild.members.push_back(member);
            if (i == 0) me.guild.members.push_back(self);
        }
        if (others.empty()) me.guild.members = {self};
    }
    // The quest block: a category for every category a held or done quest names, in the order named.
    auto category = [&me](uint8_t number) -> LoginRecord::QuestCategory& {
        for (LoginRecord::QuestCategory& held : me.questCategories)
            if (held.number == number) return held;
        me.questCategories.push_back({number, 0});
        return me.questCategories.back();
    };
    for (const Scenario::Quest& quest : m_scenario.quests) {
        category(quest.category);
        LoginRecord::Quest held;
        held.category = quest.category, held.index = quest.index, held.status = quest.status;
        std::copy(std::begin(quest.kills), std::end(quest.kills), std::begin(held.kills));
        me.quests.push_back(held);
    }
    for (const auto& [number, index] : m_scenario.doneQuests) category(number).doneFlags |= uint64_t{1} << (index - 1);
    for (const Scenario::Mission& mission : m_scenario.missions)
        me.missions.push_back({mission.id, mission.progress, mission.state});
    me.achievementBlock = AchievementBlock(m_scenario.achievements);
    records.push_back({770, false, FieldPlay::kPlayerId, LoginBody(me)});
    m_field.AroundRecords(records);
    UserAroundRecord other;
    other.category = 5, other.index = kSamplePlayerMale, other.partsModel = false;
    other.x = static_cast<int16_t>(x + 40), other.z = static_cast<int16_t>(z + 120), other.dir = 12;
    other.name = "Brann", other.userId = 0x6001, other.userIdx = 2;
    other.attr.hp = 310, other.attr.maxHp = 310, other.attr.cls = 2, other.attr.level = 30;
    other.attr.rideSpeed = 180;
    other.guildId = 9, other.guildName = "Owls", other.guildMark = 1;
    records.push_back({771, false, 0x7201, UserAroundBody(other)});
    for (const Scenario::Player& player : m_scenario.players) {
        UserAroundRecord around;
        around.category = 5, around.index = kSamplePlayerMale, around.partsModel = false;
        around.x = static_cast<int16_t>(x + player.dx), around.z = static_cast<int16_t>(z + player.dz), around.dir = 4;
        around.name = player.name, around.userId = 0x6100 + (player.id & 0xFF);
        around.userIdx = static_cast<uint16_t>(3 + (player.id & 0xFF));
        around.attr.hp = 300, around.attr.maxHp = 300, around.attr.cls = player.cls, around.attr.level = player.level;
        records.push_back({771, false, player.id, UserAroundBody(around)});
    }
    ItemAroundRecord item;
    item.index = 1, item.x = static_cast<uint16_t>(x + 20), item.z = static_cast<uint16_t>(z - 30);
    item.owned = true, item.dropIndex = 1;
    records.push_back({771, false, 0x7301, ItemAroundBody(item)});
    // 785 on an object: u16 buff index, f32 seconds, i64 caster's key, u32 (not used)
    for (const Scenario::Buff& buff : m_scenario.buffs)
        records.push_back({785, buff.id == 0, buff.id, Body().u16(buff.index).f32(buff.seconds).i64(0x6001).u32(0)});
    return records;
}

std::vector<uint16_t> LocalServers::ZonesEntered() const {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_zonesEntered;
}

std::vector<std::string> LocalServers::ObjectPackets() const {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_objectPackets;
}

void LocalServers::MoveToZone(uint16_t zone, uint16_t x, uint16_t z) {
    Replies packets;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        packets = ZoneEnvironmentOf(Scenario::ZoneStop{zone, x, z}, false);
    }
    m_game->push(packets);
}

// ---- Maps ----------------------------------------------------------------------------------------------

// 949 in: u32 zone | u16 0 | u8 0. 949 out: u16 zone | u16 n | n records (kind 5: u8 kind, u8 listed 1,
// str name, u32 id, u16 x, u16 z, u8 0 quests, u8 mark, u8 function; kind 21: ..., u8 portal kind, u16 0,
// bool shown) | a quest marker of zeros | u16 k | k x (u16 mover index, u16 x, u16 z). A zone without a
// mapinfo block has no records.
LocalServers::Replies LocalServers::OnZoneInfo(const NetPacket& packet) {
    if (packet.body.size() != 7) return {};
    const uint32_t zone = static_cast<uint32_t>(packet.body[0] | (packet.body[1] << 8) | (packet.body[2] << 16) |
                                                (static_cast<uint32_t>(packet.body[3]) << 24));
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const Scenario::MapInfo* info = nullptr;
    for (const Scenario::MapInfo& held : m_scenario.mapInfos)
        if (held.zone == zone) info = &held;
    Body body;
    body.u16(zone).u16(info ? static_cast<unsigned>(info->npcs.size() + info->portals.size()) : 0u);
    uint32_t id = 1;
    if (info) {
        for (const auto& npc : info->npcs)
            body.u8(5).u8(1).str(npc.name).u32(id++).u16(npc.x).u16(npc.z).u8(0).u8(npc.a).u8(npc.b);
        for (const auto& portal : info->portals)
            body.u8(21).u8(1).str(portal.name).u32(id++).u16(portal.x).u16(portal.z).u8(portal.a).u16(0).b(true);
    }
    body.i16(0).u8(0).i32(0).i16(0).i16(0);
    body.u16(info ? static_cast<unsigned>(info->monsters.size()) : 0u);
    if (info)
        for (const auto& monster : info->monsters) body.u16(monster[0]).u16(monster[1]).u16(monster[2]);
    return {{949, body}};
}

// 290 in: u8 5 | bool | u16 zone | bool: an instant move, answered with the zone environment of the
// zone at the scenario's entry point; u8 6 | bool | u16 boss: a move to a field boss, answered with the
// bosses' zone (BossAnswers).
LocalServers::Replies LocalServers::OnInstantMove(const NetPacket& packet) {
    uint16_t bossZone = 0;
    const bool toBoss = m_bossAnswers.TakeBossMove(packet.body, bossZone);
    if (!toBoss && (packet.body.size() != 5 || packet.body[0] != 5)) return {};
    std::lock_guard<std::mutex> lock(m_stateMutex);
    Scenario::ZoneStop stop = m_scenario.enter;
    stop.zone = toBoss ? bossZone : static_cast<uint16_t>(packet.body[2] | (packet.body[3] << 8));
    return ZoneEnvironmentOf(stop, false);
}

// 343 in: u16 zone | u16 x | u16 z | bool. 866 on the player out: the route's verdict "walk on" (an empty
// key, node 0, x 0, z -1, no zones to cross).
LocalServers::Replies LocalServers::OnNavTarget(const NetPacket& packet) {
    if (packet.body.size() != 7) return {};
    return {{264, ZonePacketBody({{866, true, 0, Body().str("").u32(0).i16(0).i16(-1).u8(0)}})}};
}

} // namespace umbtest
