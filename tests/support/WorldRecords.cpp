/*
 * Builds, field by field, the bodies a game server sends for movers, players, ground items and the
 * player's own login, then packs such bodies into zone packets and feeds them to the client's
 * handler. The body functions start a fresh Body, while the Put helpers append to the caller's, so
 * shared blocks keep one layout. The fields carry no tags: counts, types and ids written earlier
 * tell a reader what follows, so the order of the calls is the format. Callers wrap finished
 * bodies in ZoneRecords, which ZonePacketBodies splits into runs, ZonePacketBody frames and
 * DeliverZonePacket hands over.
 */
#include "support/WorldRecords.h"

#include "core/ArException.h"
#include "messages/NetGame.h"
#include "world/AttrMask.h"

namespace umbtest {

void PutAttrAround(Body& body, const AttrAroundRecord& a) {
    // The order in this list is the wire order, with current values before their maxima. The
    // floats pass through MaskAttrValue and go out as 32-bit words, so a reader has to undo the
    // mask.
    for (float v : {a.hp, a.mp, a.maxHp, a.maxMp, a.speed, a.rideSpeed, a.range, a.hpReduction})
        body.u32(MaskAttrValue(v));
    body.u8(a.cls).u16(a.level).u8(a.sex).u8(a.promotion).i32(a.alignment);
}

// Without parts the list is dropped, even when it has entries, and just the closing zero word goes
// out. The count is one byte, so more than 255 entries cannot be described.
static void PutEquipment(Body& body, bool parts, const std::vector<EquipAroundRecord>& equipment) {
    if (parts) {
        body.u8(static_cast<unsigned>(equipment.size()));
        for (const EquipAroundRecord& e : equipment) body.u8(e.slot).u16(e.index).u8(e.level).i64(e.expiry);
    }
    body.u16(0);
}

static void PutBuffs(Body& body, const std::vector<BuffRecord>& buffs) {
    body.u8(static_cast<unsigned>(buffs.size()));
    for (const BuffRecord& b : buffs) body.u32(b.id).u32(b.seconds).u64(b.key);
}

// The hit order byte exists for types 1 and 4 alone, so the type decides where the point count
// sits. A point costs five bytes, a leading 4 and two 16-bit coordinates: type 8 with one point
// takes 1 + 1 + 5 = 7 bytes.
static void PutAction(Body& body, const ActionRecord& a) {
    body.u8(a.type);
    if (a.type == 1 || a.type == 4) body.u8(a.hitOrder);
    body.u8(static_cast<unsigned>(a.points.size()));
    for (const auto& p : a.points) body.u8(4).i16(p.first).i16(p.second);
}

// Writes the actions first and notes on the way whether a type 8 or type 10 was among them, since
// that decides the trailer. With neither, the command ends after the actions.
void PutCommand(Body& body, const CommandRecord& c) {
    body.u8(static_cast<unsigned>(c.actions.size()));
    bool move = false, angle = false;
    for (const ActionRecord& a : c.actions) {
        PutAction(body, a);
        move = move || a.type == 8;
        angle = angle || a.type == 10;
    }
    // A move outranks an angle: its trailer already holds the direction and status, so a command
    // with both types writes the longer form once.
    if (move) {
        body.u16(c.wayX).u16(c.wayZ).u8(c.dir).u8(c.moveStatus);
        // The first byte is the end index of the path, not the number of points sent. With head 2
        // and three points it writes 5, then 2, and the points stand for indexes 2 to 4.
        body.u8(static_cast<unsigned>(c.head + c.path.size())).u8(c.head);
        for (const auto& p : c.path) body.i16(p.first).i16(p.second);
    } else if (angle) {
        body.u8(c.dir).u8(c.moveStatus);
    }
}

Bytes MoverAroundBody(const MoverAroundRecord& r) {
    Body body;
    body.u8(5).u16(r.category).u16(r.index).i16(r.x).i16(r.z).u8(r.dir).u8(r.contentType);
    // The bandit flag picks the branch without changing the content type byte already written. A
    // bandit with content type 3 therefore still announces 3 but carries the mark byte in place of
    // the two monster bytes.
    switch (r.bandit ? 9 : r.contentType) {
    case 2: body.u8(r.npcFunction).u8(r.handlingType); break;
    case 9: body.u8(r.banditMark); break;
    case 3: body.b(false).u8(r.warSide); break;
    case 11: body.str(r.guildName).i32(r.guildMark).u16(r.title).u32(r.titleColor).i32(r.transformId); break;
    case 10: body.str(r.spriteKey); break;
    case 12: body.u8(r.team); break;
    default:
        body.u32(r.ownerId);
        // Content type 8 has its equipment here in place of the AI kind byte, and the same list
        // goes out again after the attributes.
        if (r.contentType == 8)
            PutEquipment(body, r.partsModel, r.equipment);
        else
            body.u8(r.aiKind);
        break;
    }
    body.u8(r.flags).str(r.characterKey);
    PutAttrAround(body, r.attr);
    PutEquipment(body, r.partsModel, r.equipment);
    PutBuffs(body, r.buffs);
    body.u16(static_cast<unsigned>(r.quests.size()));
    for (const auto& q : r.quests) body.u8(q.first).u8(q.second);
    body.u8(static_cast<unsigned>(r.visibility.size()));
    // An empty list ends at its zero count, so visibleDefault reaches the wire only together with
    // at least one entry.
    if (!r.visibility.empty()) {
        body.b(r.visibleDefault);
        for (const QuestVisibleRecord& v : r.visibility) body.u8(v.category).u8(v.index).u8(v.minStatus).b(v.visible);
    }
    PutCommand(body, r.command);
    body.str(r.name);
    return body;
}

Bytes UserAroundBody(const UserAroundRecord& r) {
    Body body;
    body.u8(6).u8(r.authorization).u16(r.category).u16(r.index).i16(r.x).i16(r.z).u8(r.dir).str(r.name);
    body.u64(r.userId).u16(r.userIdx).u32(r.partyId).u8(r.guildAuthority).u64(r.guildId);
    // These four fields exist only for a guild member. The authority and the id above go out in
    // either case, and the id tells the reader whether to expect them.
    if (r.guildId != 0) body.u16(r.guildMark).str(r.guildName).u16(r.mantleColor).u8(r.siegeType);
    body.u8(r.flags).u32(r.ownerId).i16(r.fullSetEffect).i32(r.battleMatchAttrBase).u8(r.battleFieldTeam);
    body.u32(r.persona).u8(r.partyInviteState);
    PutAttrAround(body, r.attr);
    PutEquipment(body, r.partsModel, r.equipment);
    PutBuffs(body, r.buffs);
    body.u16(r.pet).i32(r.petTime).u8(r.tierGroup).u8(r.tierLevel).b(r.wanted).u16(r.transformId).i32(r.transformTime);
    PutCommand(body, r.command);
    return body;
}

Bytes ItemAroundBody(const ItemAroundRecord& r) {
    Body body;
    body.u8(4).u16(r.category).u16(r.index).u16(r.x).u16(r.z).b(r.owned);
    // The owned flag just written announces these three fields. An unowned item goes straight on
    // to the closing false.
    if (r.owned) body.u32(r.dropIndex).u64(r.owner).u32(r.ownerParty);
    body.b(false);
    return body;
}

// Appends the guild block, taking the id from the caller because Guild has none of its own. The
// hexadecimal constants are fixed fillers that no field of the record controls; they hold their
// places in the layout.
void PutLoginGuild(Body& body, uint64_t guildId, const LoginRecord::Guild& g) {
    body.u64(guildId).str(g.name).str(g.notice).u16(g.level).u32(g.bankGold).u16(g.mark).u32(g.contribution);
    body.str(g.introduction).u16(g.mantle).u16(0x11).u16(0x22).u16(0x33).u32(0x44);
    body.u32(g.rank).u8(g.territoryOwner).u32(g.seals).u32(0x55).u32(0x66);
    body.u64(g.warEnemy).u64(g.warDeclarer).str(g.warName).b(g.warEnded).i64(g.warTime);
    body.u8(g.pushAlarm).u16(g.siegeMembers).str(g.bandKey).b(g.freeJoin).b(g.rename);
    body.u32(g.hallZone).i64(g.hallExpire).u32(g.hallPoints).b(true);
    body.u16(g.prevAttendance).b(g.attendedPrevious).u16(static_cast<unsigned>(g.attendees.size()));
    for (uint64_t id : g.attendees) body.u64(id);
    body.u8(static_cast<unsigned>(g.territories.size()));
    for (const auto& [territory, summons] : g.territories) body.i32(territory).i32(summons);
    body.b(g.mayEnterTerritoryWar);
    body.u8(static_cast<unsigned>(g.dungeons.size()));
    for (const LoginRecord::GuildDungeon& d : g.dungeons) body.i32(d.id).i32(d.summons).b(d.killed).i64(d.expire);
    // Zero or more overrides the count but leaves the list alone. A memberCount of 5 with two
    // members writes 5 followed by two records, which lets a test send a count that disagrees with
    // the data.
    body.u16(g.memberCount >= 0 ? static_cast<unsigned>(g.memberCount) : static_cast<unsigned>(g.members.size()));
    for (const LoginRecord::GuildMember& m : g.members) {
        body.u64(m.id).str(m.name).u16(m.level).u8(m.cls).b(m.online).u8(m.rank).u16(m.zone);
        body.u32(m.total).u32(m.now).b(m.leaderMark).u32(m.period).b(false).u8(m.sex).u8(m.tierGroup);
        body.u8(m.tierLevel).u32(m.offlineMinutes).i32(m.attackPower);
    }
}

// Writes one of two forms after a common head. Authorization 1 gets the attributes and quests and
// ends there; other values get the full body, where the attributes come much later.
Bytes LoginBody(const LoginRecord& r) {
    Body body;
    body.u8(6).u8(r.authorization).u16(r.category).u16(r.index).i16(r.x).i16(r.z).u8(r.dir);
    body.u16(r.zone).str(r.name).u8(r.combat).u64(r.userId).i16(r.fullSetEffect).u32(r.partyId);
    body.u8(r.guildAuthority).u64(r.guildId);
    // Shared by both forms, which need the same block at different positions.
    auto attributes = [&] {
        // The block has a fixed 97 values and no count. Missing ones are filled with a masked zero
        // and extra ones are ignored: 12 given values leave 85 fillers.
        for (int i = 0; i < 97; ++i) body.u32(MaskAttrValue(i < static_cast<int>(r.attrs.size()) ? r.attrs[i] : 0.0f));
        body.u8(r.cls).i16(r.level).u64(r.exp).u64(r.exp2).u8(r.sex).u8(r.promotion).i32(r.alignment).i16(r.closing);
    };
    if (r.authorization == 1) {
        attributes();
        PutQuestRecord(body, r);
        return body;
    }
    if (r.guildId != 0) PutLoginGuild(body, r.guildId, r.guild);
    body.raw(Bytes(r.guideStart, r.guideStart + 12)).raw(Bytes(r.guideFinish, r.guideFinish + 12));
    body.u64(r.options).f64(r.chatLimit);
    // The slots have no count, so all 20 go out, and an empty one is its type byte alone. An item
    // slot takes 1 + 2 + 4 = 7 bytes, a skill slot of type 2 or 3 takes 3.
    for (const LoginRecord::Shortcut& slot : r.shortcuts) {
        body.u8(slot.type);
        if (slot.type == 1) body.u16(slot.value).u32(slot.itemId);
        if (slot.type == 2 || slot.type == 3) body.u16(slot.value);
        if (slot.type == 4) body.str(slot.text);
    }
    body.u16(r.friendCount >= 0 ? static_cast<unsigned>(r.friendCount) : static_cast<unsigned>(r.friends.size()));
    for (const LoginRecord::Friend& f : r.friends) {
        body.u64(f.id).str(f.name).str(f.alias).u8(f.level).u8(f.portrait).u8(f.cls).u16(f.zone);
        body.b(f.mercenary)
            .b(f.online)
            .b(f.mercenaryOnly)
            .b(f.enemy)
            .b(f.reserved)
            .i32(f.battlePower)
            .i64(f.lastConnect);
    }
    body.u8(static_cast<unsigned>(r.requests.size()));
    for (const LoginRecord::FriendRequest& q : r.requests)
        body.str(q.name).u64(q.id).u16(q.level).u8(q.cls).u8(q.portrait).i64(q.extra).i32(q.battlePower);
    body.i32(r.battleMatchAttrBase).i32(r.battleMatchWindow).i32(r.arenaValue1).b(r.weekReward).i32(r.arenaValue2);
    body.b(r.battleFieldApply).i32(0).u32(r.battleFieldReEnter).i32(0);
    body.u8(r.agitStatus);
    // As with the friends, an overriding count changes this byte and not the number of guilds
    // written.
    body.u8(r.winGuildCount >= 0 ? static_cast<unsigned>(r.winGuildCount) : static_cast<unsigned>(r.winGuilds.size()));
    for (const LoginRecord::WinGuild& g : r.winGuilds) body.i32(g.a).u64(g.id).i32(g.b).str(g.name);
    body.b(r.returnUser);
    attributes();
    for (uint32_t pack = 1; pack <= 5; ++pack) {
        // The raw bank bytes replace the whole pack, header included, so they must begin with
        // their own bank id.
        if (pack == 3 && !r.bankPack.empty())
            body.raw(r.bankPack);
        else
            body.u32(pack).u8(0).u8(0);
    }
    body.u8(0); // no buffs
    body.u32(r.cash).u64(r.gold).u64(r.soul).u64(r.tierValue).u64(r.sapphire).u64(r.mileage);
    for (const std::vector<LoginRecord::Skill>* list : {&r.activeSkills, &r.passiveSkills}) {
        body.u8(static_cast<unsigned>(list->size()));
        // The level is signed in the record and sent as its byte pattern, so -1 goes out as 255.
        for (const LoginRecord::Skill& skill : *list) body.u16(skill.base).u8(static_cast<uint8_t>(skill.level));
    }
    body.u8(0); // no polymorph skills
    body.u16(static_cast<unsigned>(r.missions.size()));
    for (const LoginRecord::Mission& m : r.missions) body.u16(m.id).u16(m.progress).u8(m.state);
    PutQuestRecord(body, r);
    body.u32(r.autoHuntFlags).u16(r.autoHuntHp).u16(r.autoHuntMp).u16(r.autoHuntPetMp);
    for (int i = 0; i < 10; ++i) body.u16(0);
    body.u32(r.autoHuntCrystal).b(false);
    body.i32(r.attendanceFlag).i32(r.attendanceMonth).i32(r.attendanceCount).u8(r.serialDay).u32(r.serialFlags);
    body.raw(r.attendanceTable);
    body.u8(static_cast<unsigned>(r.clearedDungeons.size()));
    for (int32_t dungeon : r.clearedDungeons) body.i32(dungeon);
    body.i32(r.hitRage).i32(r.damageRage);
    if (r.achievementBlock.empty())
        body.u16(0);
    else
        body.raw(r.achievementBlock);
    // Tests whether the optional is set, not whether it has bytes. Setting it to an empty Bytes
    // therefore cuts the body off right after the achievements.
    if (r.afterAchievements) {
        body.raw(*r.afterAchievements);
        return body;
    }
    body.u16(0);                                                     // no coin items
    body.u32(0).u32(0).u32(0).u32(0).u32(0).u64(0).str("").b(false); // guild settings
    body.b(false).u32(0).u32(0).i32(0).b(false);
    body.u8(0);                       // no guild missions
    body.u8(0);                       // infinite-tower count
    body.i32(0);                      // no package cash items
    body.u8(0);                       // no own rankings
    body.u16(0).u8(0);                // no buy or time limits
    body.i32(0).i32(0).i32(0).u32(0); // no relics
    PutLoginTail(body, r);
    return body;
}

// Gives the tail of a default LoginRecord, through the default argument in the header, for callers
// that need those bytes by themselves.
Bytes LoginTailBytes() {
    Body body;
    PutLoginTail(body);
    return body;
}

// Mostly fixed zeros, with a few fields taken from the record. A zero here may be a count, a flag
// or a plain value, so its width matters as much as its value: one wrong width shifts every later
// block.
void PutLoginTail(Body& body, const LoginRecord& r) {
    // The raw block brings its own count, which is why its default is one zero byte. An empty
    // Bytes would drop the count and shift what follows; the devil dungeon table below works the
    // same way.
    body.raw(r.eventBuffs);
    body.u32(0).u16(0).u32(0).u16(0).b(false).b(false).b(false).str("").u8(0).u32(0); // additional user information
    body.u8(0).b(r.devilDungeonStart).u8(0).i32(0).u32(0).u8(0).u32(0).u32(0).raw(r.devilDungeonTable);
    for (int n = 1; n <= 5; ++n) body.u8(static_cast<unsigned>(n)).b(false).str(""); // five empty chat macros
    body.i32(0).i32(0).i32(0).i32(0).b(false).b(false);                              // one-on-one match
    body.u16(0).u16(0);                                                              // no monster collection
    body.u8(0);                                                                      // no charge events
    body.u8(0).u8(0).u32(0);                                                         // connection reward
    body.u32(0).u32(0).i32(0).i32(0).i32(0);                                         // no treasure hunt
    body.u32(0).u8(0).u32(0).u32(0).u8(0).u32(0).b(false).b(false);                  // special attendance, no events
    body.u32(0).i32(0).u32(0).i32(0);                                                // play-time event, no periods
    body.u16(0).u16(0).u16(0).i32(0).b(false).u32(0);                                // no pets
    body.i32(0).i32(0);                    // integration event: no progress, no events
    body.u8(0).u8(0).u32(0).u32(0).u32(0); // tier points
    body.u8(0).u8(0).b(false);             // tier PvP: no deaths, no kills
    body.u8(0).u8(0);                      // daily quests: four empty slots
    // The four slots are written even when empty, at 2 + 1 + 4 + 8 + 4 = 19 bytes each.
    for (int slot = 0; slot < 4; ++slot) body.u16(0).u8(0).i32(0).i64(0).i32(0);
    body.u32(0);
    body.u8(0).u8(0);                                 // no local quests
    body.i32(0).u8(0).u8(0).u8(0);                    // characteristics, no page
    body.u8(0).b(false);                              // punitive force
    body.u8(0);                                       // special dungeon entries
    body.i32(0).u32(0);                               // time reward
    body.i32(0).i32(0);                               // virtual dungeon
    body.u16(0);                                      // no race missions
    body.u32(0).u32(0).u32(0).u8(0);                  // labyrinth, no wars
    body.u16(0).u16(0).u16(0).u16(0).i32(0).b(false); // no transforms
    body.u32(0);                                      // event exchange: counts, no event, no limits
    for (int slot = 0; slot < 20; ++slot) body.u32(0);
    body.b(false).u16(0);
    for (int n = 0; n < 6; ++n) body.i32(0); // bible war, no groups
    body.u8(0);
    body.u8(static_cast<unsigned>(r.eventDungeonsUsed.size())); // event dungeons: the entries used, no list
    for (const auto& [dungeon, used] : r.eventDungeonsUsed) body.i32(dungeon).u8(used);
    body.u8(0);
    // The raw bytes stand in for the three titles and the list count together. The progress byte
    // after them is written in both cases.
    if (r.campaignTitlesAndList.empty())
        body.str("").str("").str("").u8(0); // campaign: no titles or events
    else
        body.raw(r.campaignTitlesAndList);
    body.u8(0); // no campaign progress
    body.b(r.contentOpenSupport);
}

void PutQuestRecord(Body& body, const LoginRecord& r) {
    body.u8(static_cast<unsigned>(r.questCategories.size()));
    for (const LoginRecord::QuestCategory& c : r.questCategories) body.u8(c.number).u64(c.doneFlags);
    body.u8(static_cast<unsigned>(r.quests.size()));
    for (const LoginRecord::Quest& q : r.quests) {
        body.u8(q.category).u8(q.index).u8(q.status);
        // A quest with status 3 ends after its three leading bytes. Other states add four kill
        // counts and the trailing byte, 12 bytes in total.
        if (q.status == 3) continue;
        for (uint16_t kill : q.kills) body.u16(kill);
        body.u8(q.trailing);
    }
}

// Frames the records in order behind a 16-bit count. The caller keeps the number of records and
// their lengths within 16 bits; ZonePacketBodies takes care of the number.
Bytes ZonePacketBody(const std::vector<ZoneRecord>& records) {
    Body body;
    body.u16(static_cast<unsigned>(records.size()));
    for (const ZoneRecord& r : records) {
        // The length covers its own word and the code, 4 bytes, and another 4 for the id, which
        // player records leave out.
        const size_t head = 4 + (r.player ? 0 : 4);
        const size_t length = head + r.body.size() + r.padding;
        // The delta alters the claimed length and not the bytes written. An object record with a
        // 10-byte body and 2 bytes of padding is 20 long; a delta of -5 makes it claim 15. The sum
        // is signed so that a negative delta works.
        body.u16(static_cast<unsigned>(static_cast<int>(length) + r.lengthDelta))
            .u16(r.code | (r.player ? 0x8000u : 0u));
        if (!r.player) body.u32(r.id);
        body.raw(r.body).raw(Bytes(r.padding, 0xEE));
    }
    return body;
}

// Fills a run greedily and closes it when the next record would pass the limit. With a limit of
// 100 and records of 40 bytes, the size goes 2, 42, 82; the third would make 122, so it opens a
// new body.
std::vector<Bytes> ZonePacketBodies(const std::vector<ZoneRecord>& records, size_t limit) {
    std::vector<Bytes> bodies;
    std::vector<ZoneRecord> run;
    size_t size = 2; // the count
    for (const ZoneRecord& r : records) {
        // Must agree with the length in ZonePacketBody. The delta is left out because it does not
        // change how many bytes are written.
        const size_t length = 4 + (r.player ? 0 : 4) + r.body.size() + r.padding;
        // The check for an empty run comes first so that an oversized record is still accepted,
        // alone, instead of producing an empty body before it. The second limit is the largest
        // count its 16-bit word can hold.
        if (!run.empty() && (size + length > limit || run.size() == 0xFFFF)) {
            bodies.push_back(ZonePacketBody(run));
            run.clear();
            size = 2;
        }
        run.push_back(r);
        size += length;
    }
    // No records at all still give one body, holding a count of zero, so the result is not empty.
    if (!run.empty() || bodies.empty()) bodies.push_back(ZonePacketBody(run));
    return bodies;
}

bool DeliverZonePacket(const Bytes& body) {
    // The archive reads directly from the caller's bytes without owning them here; the cast is
    // needed because its constructor takes a non-const pointer.
    CAr ar(const_cast<uint8_t*>(body.data()), static_cast<unsigned>(body.size()), 1);
    CPacketException guard("test packet");
    // The archive gets the address of a local object, so both must stay within this call.
    ar.SetException(&guard);
    try {
        // Only an archive exception thrown as a pointer turns into false; other exception types
        // pass on to the caller. The pointer is not deleted, as it may be the local guard.
        g_NetGame.OnZonePacket(ar, nullptr);
    } catch (CArException*) { return false; }
    return true;
}

} // namespace umbtest
