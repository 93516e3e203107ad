/*
 * Plays the server's side of a field in memory: client packets go in, the world held in the
 * members changes, and the replies are returned to the caller, mostly as zone records inside a 264
 * message. A fight takes two packets: a 530 command makes OnCommand note a target under a slot and
 * answer with a decision, and the 333 naming that slot makes OnHit take the hit points. The item
 * handlers share the worn, bag and bank lists and report either one changed stack or a whole pack.
 * A killed monster's body stays until its time is due and TakeDueBodies is called. Describe stands
 * apart from this state and turns a client packet into a line of text.
 */
#include "support/FieldPlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "core/Ar.h"
#include "platform/core/clock.h"
#include "support/SampleFolder.h"
#include "support/SampleMovers.h"
#include "world/AttrMask.h"

namespace umbtest {
namespace {

constexpr uint8_t kSlot = 0; // the slot every decided attack of this server uses
// Attribute ids, used both as the id byte in a 798 record and as indexes into the vector that
// PlayerAttributes fills.
constexpr uint8_t kAttrMaxHp = 8;
constexpr uint8_t kAttrHp = 10;
constexpr uint8_t kAttrAttackDelay = 12;
constexpr uint8_t kAttrSpeed = 16;
constexpr int kPlayerSpeed = 150;
constexpr int kSampleItems = 8; // the sample item table's items 1 to 8

// An action argument as the client writes it: i8 kind, then u32 id (1 object, 2 item), i16 value
// (3 skill, 5 value) or i16 x, i16 z (4 point).
struct Arg {
    int kind = 0;
    uint32_t id = 0;
    int value = 0;
    int x = 0, z = 0;
};

// Reads one argument and moves the reader behind it. An unlisted kind takes up its kind byte
// alone, so the next read starts right after that byte. Running out of data is not reported here:
// callers ask IsShortRead before they use the result.
Arg ReadArg(CAr& ar) {
    Arg arg;
    arg.kind = static_cast<int8_t>(ar.GetChar());
    switch (arg.kind) {
    case 1:
    case 2: arg.id = ar.GetUnsigned(); break;
    case 3:
    case 5: arg.value = ar.GetShort(); break;
    case 4:
        arg.x = ar.GetShort();
        arg.z = ar.GetShort();
        break;
    default: break;
    }
    return arg;
}

// 530 in: u16 x | u16 z | u8 action type | [u8 hit order: attack 1, skill 4] | u8 n | n arguments |
// u8 node count | nodes (u16 x, u16 z).
struct Command {
    int x = 0, z = 0;
    int type = 0;
    // -1 marks an action type that carries no hit order; Describe then prints none.
    int order = -1;
    std::vector<Arg> args;
    std::vector<std::pair<int, int>> nodes;
    // Set once the whole layout was read without running out of data. Bytes left over behind the
    // nodes do not clear it.
    bool complete = false;
};

// Decodes a 530 body. For example x 100, z 200, type 1, order 0, one argument of kind 1 with id
// 0x7001 and node count 0, 13 bytes in all, gives an attack on object 0x7001 with an empty path.
Command ReadCommand(const Bytes& body) {
    Command command;
    // The reader is handed a pointer to mutable bytes, so it works on a copy of the const packet;
    // the copy is declared first and so outlives the reader.
    Bytes copy = body;
    CAr ar(copy.data(), static_cast<unsigned>(copy.size()), 1);
    command.x = ar.GetWord();
    command.z = ar.GetWord();
    command.type = ar.GetByte();
    if (command.type == 1 || command.type == 4) command.order = ar.GetByte();
    const int count = ar.GetByte();
    // The count comes from the packet. Testing for a short read in the loop stops a truncated body
    // that claims 255 arguments from filling the list with empty ones.
    for (int i = 0; i < count && !ar.IsShortRead(); ++i) command.args.push_back(ReadArg(ar));
    const int nodes = ar.GetByte();
    for (int i = 0; i < nodes && !ar.IsShortRead(); ++i) {
        const int x = ar.GetWord();
        const int z = ar.GetWord();
        command.nodes.emplace_back(x, z);
    }
    command.complete = !ar.IsShortRead();
    return command;
}

std::string Hex(uint32_t id) {
    // Room for the longest result: "0x", eight digits and the closing zero make 11 characters.
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", id);
    return text;
}

std::string Lower(std::string text) {
    // Changes the letters A to Z and leaves other bytes alone, so multi-byte characters in a name
    // pass through unharmed.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// 798 on an object: u8 n, n x (u8 attribute id, u32 masked value).
Bytes HitPoints(int hp) {
    // The hit points travel as a masked float and not as an integer: 60 is sent as
    // MaskAttrValue(60.0f).
    return Body().u8(1).u8(kAttrHp).u32(MaskAttrValue(static_cast<float>(hp)));
}

// 773 on the attacker: u8 slot | u32 target id | u16 skill index (0: the weapon) | u8 flags (no
// knock-back point).
Bytes HitDecision(uint32_t target, uint16_t skill = 0, uint8_t slot = kSlot) {
    return Body().u8(slot).u32(target).u16(skill).u8(0);
}

// 778 on the attacker: u32 target id | u32 hit points after | u8 flags | u16 skill index | u16 damage
// type.
Bytes Damage(uint32_t target, int hpAfter) {
    // The record holds the hit points left and not the loss: a monster of 100 that is hit for 30
    // is sent as 70.
    return Body().u32(target).u32(static_cast<unsigned>(hpAfter)).u8(0).u16(0).u16(0);
}

// 779 on the killer: u32 target id | u8 flags | u16 skill index | u16 (not used); no point.
Bytes Death(uint32_t target) {
    return Body().u32(target).u8(0).u16(0).u16(0);
}

// 872 on the player, the revival terms once it died: u8 revival delay | u8 immediate delay | i32 gold |
// i32 item index | i32 item count | str the killer's name. Both revivals may be chosen at once; the
// immediate one costs gold (one of no item is more than the player holds).
ZoneRecord RevivalTerms(const std::string& killer, int gold) {
    return {872, true, 0, Body().u8(0).u8(0).i32(gold).i32(0).i32(1).str(killer)};
}

// An item record as the client reads it: u32 id | u16 index | u16 count | u16 flags | i64 expiry |
// i32 extra | bool lock | the tail of its record's kind | pack form (u8 size 0: no slots). The sample's
// potions (kind 15) have no tail; its items 1 to 8, the swords and the sell tab's gear are weapons and
// armour (kinds 8 to 10): kinds 8 and 9 carry str own name | u32 colour | u8 special level |
// 3 x (u8 attribute, f32) | 10 x (u8 attribute, u8 value type, u8 grade, f32) | u64 slate experience |
// 2 x u64 extra value; kind 10 str own name | u32 colour.
void PutItem(Body& body, uint32_t id, uint16_t index, int count, int level = 0, bool locked = false, int sockets = 0) {
    body.u32(id).u16(index).u16(static_cast<unsigned>(count)).u16(0).i64(0).i32(0).b(locked);
    // Kind 0 stands for a record without a tail. Items 1 to 8 take their kind from the remainder:
    // index 1 gives 9, index 2 gives 10, index 3 gives 8. The kind has to agree with the reader's
    // item table, because the tail has no length of its own and a wrong one shifts the fields
    // behind it.
    int kind = 0;
    if (index >= 1 && index <= kSampleItems)
        kind = 8 + index % 3;
    else if (index == kSampleSword || index == kSampleSword2 || index == kSampleOldSword ||
             index == kSampleOptionSword || index == kSampleOldBlade)
        kind = 8;
    else if (index == kSampleOldArmour)
        kind = 9;
    else if (index == kSampleSetRing)
        kind = 39;
    if (kind != 0) {
        body.str("").u32(0);
        // Kind 10 ends after the name and the colour. Kinds 8 and 9 and the ring's 39 go on with
        // the level, the options and the experience.
        if (kind != 10) {
            body.u8(static_cast<unsigned>(level));
            for (int i = 0; i < 3; ++i) body.u8(0).f32(0);
            // The option sword's options: attribute 45 of grade 1 (12) and attribute 44 of grade 2 (7).
            const bool options = index == kSampleOptionSword;
            if (options) body.u8(45).u8(1).u8(1).f32(12).u8(44).u8(1).u8(2).f32(7);
            // Fills the option list up to ten entries of seven bytes. The option sword has written
            // two already, so its filler starts at 2; a different total would shift what follows.
            for (int i = options ? 2 : 0; i < 10; ++i) body.u8(0).u8(0).u8(0).f32(0);
            body.u64(0).u64(0).u64(0);
        }
    }
    // A gift box (kind 37) carries its level.
    if (index == kSampleGiftBox) body.u8(static_cast<unsigned>(level));
    // The pack form: the open sockets, none filled.
    if (sockets > 0)
        body.u8(static_cast<unsigned>(sockets)).u8(0);
    else
        body.u8(0);
}

} // namespace

// The lists and hit points are copied from m_setup, since the parameter has been moved from by
// then. This relies on m_setup being declared before the members that read it.
FieldPlay::FieldPlay(FieldSetup setup)
    : m_setup(std::move(setup)), m_monsters(m_setup.monsters), m_playerHp(m_setup.playerHp) {
    // Bag stacks take slots 0, 1, 2 and so on in the order of the setup; those that find no open
    // slot are left out.
    for (const FieldSetup::Stack& stack : m_setup.bag) AddToBag(stack);
    // Keeps the open count between 0 and kBankSlots. A negative setup value becomes 0 here, while
    // BankPack still reads the setup's own value to tell that there is no bank.
    m_bankOpen = std::max(0, std::min(m_setup.bankOpen, static_cast<int>(kBankSlots)));
    // Worn items take their ids from a counter of their own. An entry whose slot is out of range
    // is skipped and uses up no id, so the ids given run without gaps.
    uint32_t wornId = kFirstWornId;
    for (const FieldSetup::Worn& worn : m_setup.worn)
        if (worn.slot >= 0 && worn.slot < kEquipmentSlots)
            m_worn.push_back({{worn.index, 1, 0, worn.level}, wornId++, worn.slot, false});
    for (const FieldSetup::GroundItem& item : m_setup.ground)
        m_drops.push_back({item.id, item.index, item.x, item.z, item.owner});
}

// Puts a stack into the lowest free slot: with slots 0, 1 and 3 taken it gets slot 2. It does not
// merge with a stack of the same item, as Give does.
void FieldPlay::AddToBag(const FieldSetup::Stack& stack) {
    int slot = 0;
    while (std::any_of(m_bag.begin(), m_bag.end(), [&](const Held& h) { return h.slot == slot; })) ++slot;
    // A full bag drops the stack without a report and without using an id. Callers that need to
    // know compare the size of m_bag before and after.
    if (slot >= m_bagOpen) return;
    m_bag.push_back({stack, m_nextItemId++, slot});
}

// Returns the bank's stacks by ascending slot. A copy is sorted, so the order in which PackForm
// writes the bank stays as it was; empty slots leave no gap in the result.
std::vector<FieldSetup::Stack> FieldPlay::Bank() const {
    std::vector<Held> held = m_bank;
    std::sort(held.begin(), held.end(), [](const Held& a, const Held& b) { return a.slot < b.slot; });
    std::vector<FieldSetup::Stack> stacks;
    for (const Held& h : held) stacks.push_back(h.stack);
    return stacks;
}

// Gives the stacks in the order of the list, which is the order they were added until OnArrange
// sorts it, and not by slot.
std::vector<FieldSetup::Stack> FieldPlay::Bag() const {
    std::vector<FieldSetup::Stack> stacks;
    for (const Held& h : m_bag) stacks.push_back(h.stack);
    return stacks;
}

void FieldPlay::Enter(int16_t x, int16_t z, uint64_t userId) {
    m_playerX = x, m_playerZ = z;
    m_userId = userId;
    // A later entry updates the place and the user id but does not put the sample monsters down a
    // second time, so their hit points and deaths carry over.
    if (m_entered || !m_setup.sample) {
        m_entered = true;
        return;
    }
    m_entered = true;
    const char* names[] = {"Slime", "Wolf", "Golem"};
    // Places three monsters around the point of entry. For a player entering at 1000, 1000 the
    // second one (i = 1) has id 0x7002, stands at 1180, 1040 and has 80 of 150 hit points at level
    // 10. The kinds are counted up from kSampleSlime, so the three sample monsters need
    // consecutive numbers.
    for (int i = 0; i < 3; ++i) {
        FieldSetup::Monster monster;
        monster.id = static_cast<uint32_t>(0x7001 + i);
        monster.kind = static_cast<uint16_t>(kSampleSlime + i);
        monster.name = names[i];
        monster.x = static_cast<int16_t>(x + 120 + 60 * i), monster.z = static_cast<int16_t>(z + 40 * i);
        monster.hp = 60 + 20 * i, monster.maxHp = 100 + 50 * i;
        monster.level = static_cast<uint16_t>(5 + 5 * i);
        m_monsters.push_back(monster);
    }
    FieldSetup::Npc elder;
    elder.id = 0x7101, elder.kind = kSampleElder, elder.name = "Elder";
    elder.x = static_cast<int16_t>(x - 80), elder.z = static_cast<int16_t>(z + 60);
    elder.greeting = "Welcome, traveller.";
    // The elder replaces the setup's NPCs, whereas the sample monsters above are added to those of
    // the setup.
    m_setup.npcs = {elder};
}

// Writes the four attributes into a vector indexed by attribute id and leaves its other entries
// alone. An id past the end is skipped: a vector of 12 entries receives ids 8 and 10 but not 12
// and 16.
void FieldPlay::PlayerAttributes(std::vector<float>& attrs) const {
    for (auto [id, value] : {std::pair{kAttrMaxHp, m_setup.playerMaxHp}, std::pair{kAttrHp, m_playerHp},
                             std::pair{kAttrAttackDelay, m_setup.attackDelay}, std::pair{kAttrSpeed, kPlayerSpeed}})
        if (id < attrs.size()) attrs[id] = static_cast<float>(value);
}

// Builds the records that show the current state of the field to a client: the player's
// attributes, then living monsters, NPCs, objects and drops. It changes nothing, so it can be
// called again for a new entry.
void FieldPlay::AroundRecords(std::vector<ZoneRecord>& records) const {
    // The player's hit points, their maximum, its attack delay and walking speed again, as a server
    // sends them once the character stands in the zone.
    Body attributes;
    // The count has to match the number of pairs in the list below, because the reader takes that
    // many entries of five bytes.
    attributes.u8(4);
    for (auto [id, value] : {std::pair{kAttrMaxHp, m_setup.playerMaxHp}, std::pair{kAttrHp, m_playerHp},
                             std::pair{kAttrAttackDelay, m_setup.attackDelay}, std::pair{kAttrSpeed, kPlayerSpeed}})
        attributes.u8(id).u32(MaskAttrValue(static_cast<float>(value)));
    records.push_back({798, true, 0, attributes});
    for (size_t i = 0; i < m_monsters.size(); ++i) {
        const FieldSetup::Monster& m = m_monsters[i];
        // A dead monster stays in m_monsters with 0 hit points, so it has to be left out here or
        // it would appear again on the next entry.
        if (m.hp <= 0) continue;
        MoverAroundRecord monster;
        monster.index = m.kind;
        monster.x = m.x, monster.z = m.z;
        // Turns the monsters in steps of 4 by their place in the list: 0, 4, 8, 12 and then 0
        // again for the fifth. Dead ones count towards the place, so the others keep their
        // direction.
        monster.dir = static_cast<uint8_t>((4 * i) % 16);
        monster.characterKey = "mon_" + m.name;
        monster.attr.hp = static_cast<float>(m.hp), monster.attr.maxHp = static_cast<float>(m.maxHp);
        monster.attr.level = m.level;
        monster.name = m.name;
        records.push_back({771, false, m.id, MoverAroundBody(monster)});
    }
    for (const FieldSetup::Npc& n : m_setup.npcs) {
        MoverAroundRecord npc;
        // Handling type 2: an NPC the player picks and talks to, never fights.
        npc.index = n.kind, npc.contentType = 2, npc.npcFunction = 1, npc.handlingType = 2;
        npc.x = n.x, npc.z = n.z;
        // The NPC's key is lower-cased, "Elder" giving "npc_elder", while a monster's key keeps
        // its capitals, as in "mon_Slime".
        npc.characterKey = "npc_" + Lower(n.name);
        npc.quests = {{1, 1}};
        npc.name = n.name;
        // The record that introduces the NPC goes before its greeting, since 808 refers to the NPC
        // by the same object id.
        records.push_back({771, false, n.id, MoverAroundBody(npc)});
        // 808 on the NPC: str text.
        if (!n.greeting.empty()) records.push_back({808, false, n.id, Body().str(n.greeting)});
    }
    for (const FieldSetup::Object& o : m_setup.objects) {
        // The class type, then the trigger controller's surrounding record (category 7, no AI,
        // attributes or trigger, active), then the object's own fields.
        Body body;
        body.u8(o.classType).u16(7).u16(42).i16(o.x).i16(o.z).str("obj").u8(0).b(true).u8(0).b(false).b(false).b(true);
        records.push_back({771, false, o.id, Body().raw(body).raw(o.own)});
    }
    for (const Drop& d : m_drops) {
        ItemAroundRecord item;
        item.index = d.index, item.x = static_cast<uint16_t>(d.x), item.z = static_cast<uint16_t>(d.z);
        // Owner 0 leaves a drop open to whoever is in the field; PickUp compares another value
        // with the user id.
        item.owned = true, item.dropIndex = d.index, item.owner = d.owner;
        records.push_back({771, false, d.id, ItemAroundBody(item)});
    }
}

// Finds dead monsters too, so callers have to check the hit points themselves. The pointer goes
// into m_monsters and holds until that list grows, which happens in Enter.
FieldSetup::Monster* FieldPlay::FindMonster(uint32_t id) {
    for (FieldSetup::Monster& m : m_monsters)
        if (m.id == id) return &m;
    return nullptr;
}

// Returns -1 for an unknown id, which keeps it apart from the 0 of a dead monster.
int FieldPlay::MonsterHp(uint32_t id) const {
    for (const FieldSetup::Monster& m : m_monsters)
        if (m.id == id) return m.hp;
    return -1;
}

// Moves the player, then hands the action on: type 4 is a skill, type 2 picks up a drop, type 1 is
// an attack. Other types only move the player. An empty reply therefore stands both for a refusal
// and for an action that needs no answer.
FieldPlay::Replies FieldPlay::OnCommand(const NetPacket& packet) {
    const Command command = ReadCommand(packet.body);
    // A truncated command is dropped before it can move the player.
    if (!command.complete) return {};
    // The player goes where the command's path ends (or stays where it stands without one).
    const auto [x, z] = command.nodes.empty() ? std::pair{command.x, command.z} : command.nodes.back();
    // The place is updated before the action is judged, so reach is measured from the end of the
    // path. A player at 100, 100 whose last node is 400, 100 strikes from 400, 100, and stays
    // there even if the blow is refused.
    m_playerX = static_cast<int16_t>(x), m_playerZ = static_cast<int16_t>(z);
    // Both arguments have to be there with the right kinds before they are read. A skill command
    // of another shape falls through to the checks below and gets no answer.
    if (command.type == 4 && command.args.size() >= 2 && command.args[0].kind == 3 && command.args[1].kind == 1) {
        // A skill names itself first (a value: its item index), then its target. A skill on a living
        // monster is decided as an attack is, for the slot of the command's hit order (which the
        // client's skill use waits for), and starts its cool time; any other is refused.
        const auto skill = static_cast<uint16_t>(command.args[0].value);
        // Brings the hit order into 0 to 3: order 6 gives slot 2. Decide stores the target under
        // this number and sends it out, and the client's 333 has to name it again.
        const auto slot = static_cast<uint8_t>(std::max(command.order, 0) % 4);
        Replies replies = Decide(command.args[1].id, skill, slot);
        // An empty answer means that the target was unknown or dead or that the player is dead, so
        // no cool time is started.
        if (replies.empty()) return {};
        // 876 on the player: u16 skill index | bool reset (false).
        Body cool;
        cool.u16(skill).b(false);
        replies.push_back({264, ZonePacketBody({{876, true, 0, cool}})});
        return replies;
    }
    if (command.args.empty() || command.args[0].kind != 1) return {};
    if (command.type == 2) return PickUp(command.args[0].id);
    if (command.type != 1) return {};
    // A blow from beyond the player's reach is refused, as the service refuses it.
    const FieldSetup::Monster* target = FindMonster(command.args[0].id);
    // An unknown target passes this test and is turned down in Decide. A blow from too far is
    // counted in m_refused and adds no time to m_attackTimes.
    if (target && !Within(target->x, target->z, kAttackReach)) {
        ++m_refused;
        return {};
    }
    return Decide(command.args[0].id, 0, kSlot);
}

// Compares squares and so needs no root; the edge itself is within reach. Offsets of 3 and 4 with
// reach 5 give 25 <= 25, which is true. The products are taken as doubles, so large distances do
// not overflow an int.
bool FieldPlay::Within(int x, int z, int reach) const {
    const double dx = x - m_playerX, dz = z - m_playerZ;
    return dx * dx + dz * dz <= static_cast<double>(reach) * reach;
}

// Accepts an attack without doing damage: the target waits under its slot until OnHit hears from
// the client. Player and target both have to be alive.
FieldPlay::Replies FieldPlay::Decide(uint32_t targetId, uint16_t skill, uint8_t slot) {
    // The time is noted before the checks, so attacks on a dead or unknown target are recorded
    // too.
    m_attackTimes.push_back(plat::core::Clock::steadySeconds());
    const FieldSetup::Monster* target = FindMonster(targetId);
    if (!target || target->hp <= 0 || m_playerHp <= 0) return {};
    // 0 marks a slot with nothing pending, so a monster needs an id other than 0 to be hit. A
    // second decision for the slot replaces a target that is still waiting.
    m_pendingTarget[slot] = target->id;
    return {{264, ZonePacketBody({{773, true, 0, HitDecision(target->id, skill, slot)}})}};
}

// Carries out a hit that Decide has announced. The slot alone picks the target; the attacker id in
// the packet is not looked at.
FieldPlay::Replies FieldPlay::OnHit(const NetPacket& packet) {
    // 333 in: u8 slot | u32 attacker id.
    if (packet.body.size() != 5) return {};
    const unsigned slot = packet.body[0];
    if (slot >= 6 || m_pendingTarget[slot] == 0) return {};
    FieldSetup::Monster* monster = FindMonster(m_pendingTarget[slot]);
    // Cleared before the remaining checks, so one decision is good for one hit at most: a repeated
    // 333 finds 0 and gets no answer.
    m_pendingTarget[slot] = 0;
    if (!monster || monster->hp <= 0) return {};
    // With 60 hit points and hits of 25 the monster goes to 35, then 10, then 0 rather than -15.
    // The first two blows are answered with 778, the last one with 779 in its place.
    monster->hp = std::max(0, monster->hp - m_setup.hits);
    std::vector<ZoneRecord> records;
    if (monster->hp > 0) {
        records.push_back({778, true, 0, Damage(monster->id, monster->hp)});
    } else {
        records.push_back({779, true, 0, Death(monster->id)});
        ++m_kills;
        if (monster->drop != 0) {
            // A kill leaves a drop if the monster has one, ten units further along z than the
            // monster. It is kept in m_drops for PickUp and AroundRecords and shown to the client
            // in this same reply.
            const Drop drop{m_nextDropId++, monster->drop, monster->x, static_cast<int16_t>(monster->z + 10)};
            m_drops.push_back(drop);
            ItemAroundRecord item;
            item.index = drop.index, item.x = static_cast<uint16_t>(drop.x), item.z = static_cast<uint16_t>(drop.z);
            item.owned = true, item.dropIndex = drop.index;
            records.push_back({771, false, drop.id, ItemAroundBody(item)});
        }
        // The client is not told to remove the body yet. The id waits here with its due time, for
        // NextBodyDue and TakeDueBodies to find.
        m_bodies.emplace_back(monster->id, std::chrono::steady_clock::now() + kBodySeconds);
    }
    Replies replies{{264, ZonePacketBody(records)}};
    // A monster that survives strikes back. Its message is appended after the player's hit, so the
    // client receives the two in the order they happened.
    if (monster->hp > 0 && monster->strikes > 0) {
        Replies strike = Strike(*monster, monster->strikes);
        replies.insert(replies.end(), strike.begin(), strike.end());
    }
    return replies;
}

// Takes the damage from the player and builds the whole reply: the monster's command, the
// decision, the outcome and, if the player died, the revival terms. It does nothing when either
// side is already dead.
FieldPlay::Replies FieldPlay::Strike(FieldSetup::Monster& monster, int damage) {
    if (monster.hp <= 0 || m_playerHp <= 0) return {};
    m_playerHp = std::max(0, m_playerHp - damage);
    // The monster's command first (530 on it: u16 x | u16 z | attack 1 | hit order 0 | one argument:
    // the player's object | no nodes), so that it turns to the player and the decided hit plays it.
    const Bytes command = Body()
                              .u16(static_cast<unsigned>(monster.x))
                              .u16(static_cast<unsigned>(monster.z))
                              .u8(1)
                              .u8(0)
                              .u8(1)
                              .u8(1)
                              .u32(kPlayerId)
                              .u8(0);
    Bytes decision = HitDecision(kPlayerId);
    if (monster.pushes > 0) {
        // Flags bit 1: the knockback point follows, the player's place pushed straight away from the
        // monster.
        const double dx = m_playerX - monster.x, dz = m_playerZ - monster.z;
        // The floor of 1 avoids a division by zero when both stand on the same point; the offsets
        // are 0 then and the player is not moved. Otherwise, with the monster at 100, 100, the
        // player at 103, 104 and a push of 10, the length is 5 and the player ends at 109, 112.
        const double length = std::max(1.0, std::sqrt(dx * dx + dz * dz));
        // The offsets were taken before this line, so changing x does not disturb the push along
        // z. The clamp keeps the result within what an int16_t holds.
        m_playerX = static_cast<int16_t>(std::clamp(m_playerX + dx / length * monster.pushes, 0.0, 32767.0));
        m_playerZ = static_cast<int16_t>(std::clamp(m_playerZ + dz / length * monster.pushes, 0.0, 32767.0));
        // The flags are the last byte of the decision, which is why back() reaches them. This has
        // to come before the point is appended, or it would overwrite part of the point.
        decision.back() = 2;
        decision = Body().raw(decision).u16(static_cast<unsigned>(m_playerX)).u16(static_cast<unsigned>(m_playerZ));
    }
    std::vector<ZoneRecord> records{{530, false, monster.id, command}, {773, false, monster.id, decision}};
    if (m_playerHp > 0) {
        records.push_back({778, false, monster.id, Damage(kPlayerId, m_playerHp)});
    } else {
        records.push_back({779, false, monster.id, Death(kPlayerId)});
        records.push_back(RevivalTerms(monster.name, m_setup.reviveGold));
    }
    return {{264, ZonePacketBody(records)}};
}

// Lets the caller trigger a blow with a damage of its choice, apart from the strikes that follow a
// hit. An unknown or dead monster gives an empty reply.
FieldPlay::Replies FieldPlay::StrikePlayer(uint32_t monsterId, int damage) {
    FieldSetup::Monster* monster = FindMonster(monsterId);
    return monster ? Strike(*monster, damage) : Replies{};
}

FieldPlay::Replies FieldPlay::SetPlayerHp(int hp) {
    // Remembered before the change, so the revival terms go out on the step from alive to dead and
    // not again when 0 is set twice. The killer's name is empty, as no monster struck.
    const bool alive = m_playerHp > 0;
    m_playerHp = std::clamp(hp, 0, m_setup.playerMaxHp);
    std::vector<ZoneRecord> records{{798, true, 0, HitPoints(m_playerHp)}};
    if (alive && m_playerHp == 0) records.push_back(RevivalTerms("", m_setup.reviveGold));
    return {{264, ZonePacketBody(records)}};
}

// Restores full hit points and returns true if the player was dead. It builds no message: the
// caller has to tell the client.
bool FieldPlay::Revive() {
    if (m_playerHp > 0) return false;
    m_playerHp = m_setup.playerMaxHp;
    return true;
}

FieldPlay::Replies FieldPlay::PickUp(uint32_t dropId) {
    const auto drop = std::find_if(m_drops.begin(), m_drops.end(), [&](const Drop& d) { return d.id == dropId; });
    if (drop == m_drops.end()) return {};
    // Too far away or owned by another user counts as a refusal; an id that is not among the drops
    // was turned away above without being counted.
    if (!Within(drop->x, drop->z, kPickReach) || (drop->owner != 0 && drop->owner != m_userId)) {
        ++m_refused;
        return {};
    }
    // The index is copied out first because the erase on the next line makes the iterator invalid.
    const uint16_t index = drop->index;
    m_drops.erase(drop);
    // AddToBag reports nothing, so a grown list is the sign that the item found a slot and that
    // back() is the new one.
    const size_t before = m_bag.size();
    AddToBag({index, 1, 0});
    // 772 on the drop: no body. 536 on the player: u8 pack 1 | the item record.
    std::vector<ZoneRecord> records{{772, false, dropId, {}}};
    if (m_bag.size() > before) {
        Body item;
        item.u8(1);
        PutItem(item, m_bag.back().id, index, 1);
        records.push_back({536, true, 0, item});
    }
    return {{264, ZonePacketBody(records)}};
}

FieldPlay::Replies FieldPlay::OnUseItemIndex(const NetPacket& packet) {
    // 584 in: u16 item index.
    if (packet.body.size() != 2) return {};
    // Low byte first: the bytes 0x2C, 0x01 give index 300.
    const uint16_t index = static_cast<uint16_t>(packet.body[0] | (packet.body[1] << 8));
    return Drink([&](const Held& h) { return h.stack.index == index; });
}

FieldPlay::Replies FieldPlay::OnUseItem(const NetPacket& packet) {
    // 585 in: u8 n (1 to 9) | n action arguments, the used item first (kind 2: u32 item id), then what
    // it is used on. Only a potion is played here: any other use is left unanswered.
    Bytes copy = packet.body;
    CAr ar(copy.data(), static_cast<unsigned>(copy.size()), 1);
    const int count = ar.GetByte();
    if (count < 1 || count > 9) return {};
    const Arg item = ReadArg(ar);
    if (ar.IsShortRead() || item.kind != 2) return {};
    return Drink([&](const Held& h) { return h.id == item.id; });
}

// Uses up one of the first stack that the test accepts, heals the player and reports hit points,
// count and effect together. Both ways of using an item, by index and by id, end here; a dead
// player cannot drink.
FieldPlay::Replies FieldPlay::Drink(const std::function<bool(const Held&)>& which) {
    if (m_playerHp <= 0) return {};
    // Stacks at count 0 stay in the bag, so they have to be passed over here; another stack of the
    // same item is then found.
    const auto held = std::find_if(m_bag.begin(), m_bag.end(),
                                   [&](const Held& h) { return which(h) && h.stack.count > 0 && h.stack.heal > 0; });
    if (held == m_bag.end()) return {};
    --held->stack.count;
    // Healing stops at the maximum: 90 of 100 with a potion of 30 gives 100. The potion is used up
    // either way.
    m_playerHp = std::min(m_setup.playerMaxHp, m_playerHp + held->stack.heal);
    // 798: the hit points | 837: u32 item id, u32 count | 585: u32 item id (its use effect).
    return {{264, ZonePacketBody({{798, true, 0, HitPoints(m_playerHp)},
                                  {837, true, 0, Body().u32(held->id).u32(static_cast<unsigned>(held->stack.count))},
                                  {585, true, 0, Body().u32(held->id)}})}};
}

// Writes a whole pack: 0 is the worn gear, 1 the bag, any other number the bank.
Bytes FieldPlay::PackForm(int pack) const {
    // u32 bag id | u8 pack size | u8 open count | u8 n | n x (u8 slot, item record).
    const std::vector<Held>& items = pack == 0 ? m_worn : pack == 1 ? m_bag : m_bank;
    const unsigned slots = pack == 0 ? kEquipmentSlots : pack == 1 ? static_cast<unsigned>(m_bagOpen) : kBankSlots;
    // The bank shows its full size along with the part that is open; for the other two packs both
    // numbers are the same.
    const unsigned open = pack == 2 ? static_cast<unsigned>(m_bankOpen) : slots;
    Body body;
    body.u32(0).u8(slots).u8(open).u8(static_cast<unsigned>(items.size()));
    for (const Held& h : items) {
        body.u8(static_cast<unsigned>(h.slot));
        PutItem(body, h.id, h.stack.index, h.stack.count, h.stack.level, h.locked, h.stack.sockets);
    }
    return body;
}

FieldPlay::Replies FieldPlay::PackMessage(int pack) const {
    // 548 on the player: u8 pack | f32 weight | the pack form.
    return {{264, ZonePacketBody({{548, true, 0, Body().u8(static_cast<unsigned>(pack)).f32(0).raw(PackForm(pack))}})}};
}

// Empty bytes mean that the setup has no bank (a negative count). A count of 0 still gives a pack,
// with none of its slots open.
Bytes FieldPlay::BankPack() const {
    return m_setup.bankOpen >= 0 ? PackForm(2) : Bytes{};
}

// Puts the worn gear before the bag and leaves its message out when nothing is worn.
FieldPlay::Replies FieldPlay::BagMessage() const {
    Replies replies;
    if (!m_worn.empty()) replies = PackMessage(0);
    const Replies bag = PackMessage(1);
    replies.insert(replies.end(), bag.begin(), bag.end());
    return replies;
}

namespace {

// Reads four bytes, lowest first: 01 70 00 00 gives 0x7001. The caller has to make sure they are
// there. The top byte is widened before the shift, since a value from 0x80 up would not fit a
// signed int.
uint32_t U32At(const Bytes& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

} // namespace

// Sorts the bag (1) or the bank (2) by item index, with the id deciding between equal ones, and
// numbers the slots from 0 so that gaps close. Items in slots 2, 5 and 9 end up in 0, 1 and 2.
// Stacks of the same item are not merged.
FieldPlay::Replies FieldPlay::OnArrange(const NetPacket& packet) {
    if (packet.body.size() != 1 || (packet.body[0] != 1 && packet.body[0] != 2)) return {};
    const int pack = packet.body[0];
    std::vector<Held>& items = pack == 1 ? m_bag : m_bank;
    std::sort(items.begin(), items.end(), [](const Held& a, const Held& b) {
        return a.stack.index != b.stack.index ? a.stack.index < b.stack.index : a.id < b.id;
    });
    for (size_t n = 0; n < items.size(); ++n) items[n].slot = static_cast<int>(n);
    return PackMessage(pack);
}

// Moves a list of items between bag (1) and bank (2). The body is a u16 count and nine bytes per
// item: u32 id, two bytes not read here, u8 from, u8 to and a last byte not read here. An entry
// that cannot be carried out is skipped and the rest go on.
FieldPlay::Replies FieldPlay::OnMoveItemAll(const NetPacket& packet) {
    const Bytes& b = packet.body;
    if (b.size() < 2) return {};
    const size_t n = b[0] | (b[1] << 8);
    // Asking for the exact length keeps the reads in the loop within the body: three items need 29
    // bytes.
    if (b.size() != 2 + n * 9) return {};
    for (size_t k = 0; k < n; ++k) {
        const size_t at = 2 + k * 9;
        const uint32_t id = U32At(b, at);
        const int from = b[at + 6], to = b[at + 7];
        if (from < 1 || from > 2 || to < 1 || to > 2 || from == to) continue;
        std::vector<Held>& source = from == 1 ? m_bag : m_bank;
        std::vector<Held>& target = to == 1 ? m_bag : m_bank;
        const int limit = to == 1 ? m_bagOpen : m_bankOpen;
        auto moved = std::find_if(source.begin(), source.end(), [id](const Held& h) { return h.id == id; });
        if (moved == source.end()) continue;
        int place = 0;
        while (std::any_of(target.begin(), target.end(), [&](const Held& h) { return h.slot == place; })) ++place;
        // With no open slot left in the target the item stays where it is. This is decided before
        // the source is touched.
        if (place >= limit) continue;
        // Copied before the erase, which makes the iterator invalid.
        Held item = *moved;
        source.erase(moved);
        item.slot = place;
        target.push_back(item);
    }
    // Both packs are sent whole, even if no entry was carried out, so the client ends up with the
    // state held here.
    Replies replies = PackMessage(1);
    const Replies bank = PackMessage(2);
    replies.insert(replies.end(), bank.begin(), bank.end());
    return replies;
}

FieldPlay::Replies FieldPlay::OnSlotOpen(const NetPacket& packet) {
    if (packet.body.size() != 1 || packet.body[0] < 1) return {};
    // A step opens six slots: a body of 2 adds 12, up to the pack's limit. Code 3133 is for the
    // bag; other codes open the bank.
    const int added = 6 * packet.body[0];
    if (packet.code == 3133) {
        m_bagOpen = std::min(static_cast<int>(kBagLimit), m_bagOpen + added);
        return PackMessage(1);
    }
    m_bankOpen = std::min(static_cast<int>(kBankSlots), m_bankOpen + added);
    return PackMessage(2);
}

// Uses up several of one stack. The body is u16 count | u8 kind, which has to be 2 | u32 item id.
// The reply gives the count left; the effect of the use is not played.
FieldPlay::Replies FieldPlay::OnUseItemAll(const NetPacket& packet) {
    const Bytes& b = packet.body;
    if (b.size() != 7 || b[2] != 2) return {};
    const int count = b[0] | (b[1] << 8);
    const uint32_t id = U32At(b, 3);
    auto held = std::find_if(m_bag.begin(), m_bag.end(), [id](const Held& h) { return h.id == id; });
    if (held == m_bag.end() || count < 1) return {};
    // Asking for more than is held empties the stack: 5 out of 3 leaves 0.
    held->stack.count = std::max(0, held->stack.count - count);
    // Read before the erase, as the iterator is gone afterwards while the reply still needs the
    // count.
    const int left = held->stack.count;
    if (left == 0) m_bag.erase(held);
    return {{264, ZonePacketBody({{837, true, 0, Body().u32(id).u32(static_cast<unsigned>(left))}})}};
}

// Trades one box for the item chosen from it. The body is u32 id of the box | u32 index of the
// chosen item, which has to fit the u16 of a stack and may not be 0.
FieldPlay::Replies FieldPlay::OnSelectBoxItem(const NetPacket& packet) {
    const Bytes& b = packet.body;
    if (b.size() != 8) return {};
    const uint32_t id = U32At(b, 0);
    const uint32_t chosen = U32At(b, 4);
    auto box = std::find_if(m_bag.begin(), m_bag.end(), [id](const Held& h) { return h.id == id; });
    if (box == m_bag.end() || chosen == 0 || chosen > 65535) return {};
    // The box is taken before the item is added, so that the last box of a stack frees its slot
    // and the trade works with a full bag.
    if (--box->stack.count <= 0) m_bag.erase(box);
    AddToBag({static_cast<uint16_t>(chosen), 1, 0, 0});
    return PackMessage(1);
}

FieldPlay::Replies FieldPlay::OnRestoreList(const NetPacket& packet) {
    if (packet.body.size() != 4) return {};
    Body body;
    // The request's four bytes go back unchanged in front of the count. The item ids that follow
    // are numbered for this list alone and do not come from m_nextItemId.
    body.u32(U32At(packet.body, 0)).i32(static_cast<int>(m_setup.restores.size()));
    uint32_t id = 0xA001;
    for (const auto& [key, index] : m_setup.restores) {
        body.i64(key);
        PutItem(body, id++, index, 1);
    }
    return {{2313, body}};
}

// Checks the length and confirms. Neither the bag nor the list of restores is changed.
FieldPlay::Replies FieldPlay::OnRestore(const NetPacket& packet) {
    if (packet.body.size() != 12) return {};
    return {{2314, Body().b(true)}};
}

// Moves an item between or within the worn gear (0) and the bag (1), swapping it with one that is
// in the way. The body is u32 id | i16 count, not used here | u8 from | u8 to | u8 slot, with 255
// for any slot.
FieldPlay::Replies FieldPlay::OnMoveItem(const NetPacket& packet) {
    const Bytes& b = packet.body;
    if (b.size() != 9) return {};
    const uint32_t id = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
    const int from = b[6], to = b[7], slot = b[8];
    if ((from != 0 && from != 1) || (to != 0 && to != 1)) return {};
    std::vector<Held>& source = from == 0 ? m_worn : m_bag;
    std::vector<Held>& target = to == 0 ? m_worn : m_bag;
    auto moved = std::find_if(source.begin(), source.end(), [id](const Held& h) { return h.id == id; });
    if (moved == source.end()) return {};
    const int limit = to == 0 ? kEquipmentSlots : kBagSlots;
    int place = slot;
    // Any slot of the equipment is the gear's own part; of the bag, the first free one.
    if (place == 255 && to == 0) place = moved->stack.index == kSampleSetRing ? 12 : 15;
    if (place == 255) {
        place = 0;
        while (std::any_of(target.begin(), target.end(), [&](const Held& h) { return h.slot == place; })) ++place;
    }
    if (place >= limit) return {};
    Held item = *moved;
    const int oldSlot = item.slot;
    // The item leaves its pack before the occupant is looked up. When both packs are the same
    // list, an item moved onto its own slot would otherwise find itself; it also keeps the
    // iterator taken below valid.
    source.erase(moved);
    // The item worn (or carried) there takes the moved one's place.
    auto occupant = std::find_if(target.begin(), target.end(), [place](const Held& h) { return h.slot == place; });
    if (occupant != target.end()) {
        Held other = *occupant;
        target.erase(occupant);
        // The two change places: a sword moved from bag slot 3 to a worn slot that is taken sends
        // the gear worn there to bag slot 3.
        other.slot = oldSlot;
        source.push_back(other);
    }
    item.slot = place;
    target.push_back(item);
    Replies replies = PackMessage(from);
    // A move within one pack is reported once; a move between packs needs both.
    if (to != from) {
        const Replies more = PackMessage(to);
        replies.insert(replies.end(), more.begin(), more.end());
    }
    return replies;
}

// Sets the lock of a worn or carried item from the last byte and answers with the new state. The
// bank is not searched, and an id that is not found gets no answer.
FieldPlay::Replies FieldPlay::OnLockItem(const NetPacket& packet) {
    const Bytes& b = packet.body;
    if (b.size() != 5) return {};
    const uint32_t id = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
    for (std::vector<Held>* pack : {&m_worn, &m_bag})
        for (Held& h : *pack)
            if (h.id == id) {
                h.locked = b[4] != 0;
                Body body;
                body.u32(id).b(h.locked);
                return {{264, ZonePacketBody({{2312, true, 0, body}})}};
            }
    return {};
}

// Plays an enhancement whose outcome the caller has picked. Codes 0 and 512 raise the level by
// one, 8192 leaves item and material as they are, and another code uses up a material without
// raising the level. The body is u32 item id | u32 material id.
FieldPlay::Replies FieldPlay::OnEnhanceItem(const NetPacket& packet, uint16_t code) {
    const Bytes& b = packet.body;
    if (b.size() != 8) return {};
    auto u32At = [&b](size_t at) {
        return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
    };
    const uint32_t id = u32At(0), materialId = u32At(4);
    Replies replies;
    auto toPlayer = [&replies](uint16_t message, const Body& body) {
        replies.push_back({264, ZonePacketBody({{message, true, 0, body}})});
    };
    if (code != 8192) {
        for (std::vector<Held>* pack : {&m_worn, &m_bag})
            for (Held& h : *pack) {
                if (h.id == id && (code == 0 || code == 512)) {
                    ++h.stack.level;
                    Body body;
                    body.u32(id).u8(static_cast<uint8_t>(h.stack.level));
                    toPlayer(845, body);
                }
                // One material is used. Its stack stays in the list at count 0, and the check
                // keeps it from going below that.
                if (h.id == materialId && h.stack.count > 0) {
                    --h.stack.count;
                    Body body;
                    body.u32(materialId).u32(static_cast<uint32_t>(h.stack.count));
                    toPlayer(837, body);
                }
            }
    }
    Body result;
    result.u16(code);
    // The outcome goes last, behind the changes of level and count, and is sent whether or not the
    // ids were found.
    toPlayer(946, result);
    return replies;
}

// Takes the named items out of the bag and gives stones for them. The body is u8 n | n x u32 id;
// ids that are not in the bag are passed over, and nothing is answered if none was found.
FieldPlay::Replies FieldPlay::OnDecompose(const NetPacket& packet) {
    const Bytes& b = packet.body;
    if (b.empty() || b.size() != 1 + 4 * static_cast<size_t>(b[0])) return {};
    Replies replies;
    auto toPlayer = [&replies](uint16_t message, const Body& body) {
        replies.push_back({264, ZonePacketBody({{message, true, 0, body}})});
    };
    int taken = 0;
    for (size_t at = 1; at + 4 <= b.size(); at += 4) {
        const uint32_t id = U32At(b, at);
        const auto held = std::find_if(m_bag.begin(), m_bag.end(), [id](const Held& h) { return h.id == id; });
        if (held == m_bag.end()) continue;
        m_bag.erase(held);
        toPlayer(837, Body().u32(id).u32(0));
        ++taken;
    }
    if (taken == 0) return {};
    // The gain follows the number of items taken: three items give 6 stones and 3 rare ones.
    const struct {
        uint16_t index;
        int count;
        bool bound;
    } gains[] = {{static_cast<uint16_t>(kSampleStone), 2 * taken, false},
                 {static_cast<uint16_t>(kSampleRareStone), taken, true}};
    Body result;
    // The second byte is the number of entries written in the loop below and has to change along
    // with gains.
    result.u8(0).u8(2);
    for (const auto& gain : gains) {
        const size_t before = m_bag.size();
        AddToBag({gain.index, gain.count, 0});
        if (m_bag.size() > before) {
            Body item;
            item.u8(1);
            PutItem(item, m_bag.back().id, gain.index, gain.count);
            toPlayer(536, item);
        }
        result.u32(gain.index).u32(static_cast<uint32_t>(gain.count)).b(gain.bound);
    }
    toPlayer(362, result);
    return replies;
}

// Answers the four requests about sockets and gems, told apart by the packet's code. One that
// names an item not held or has the wrong length gets no reply.
FieldPlay::Replies FieldPlay::OnSocketRequest(const NetPacket& packet) {
    const Bytes& b = packet.body;
    auto heldItem = [this](uint32_t id) -> Held* {
        for (std::vector<Held>* pack : {&m_worn, &m_bag})
            for (Held& h : *pack)
                if (h.id == id) return &h;
        return nullptr;
    };
    // Takes one from a bag stack, removes the stack when it is used up and returns the item's
    // index. 0 stands for not found, so callers can use the result as a test.
    auto dropFromBag = [this](uint32_t id) {
        const auto held = std::find_if(m_bag.begin(), m_bag.end(), [id](const Held& h) { return h.id == id; });
        if (held == m_bag.end()) return uint16_t(0);
        const uint16_t index = held->stack.index;
        if (--held->stack.count <= 0) m_bag.erase(held);
        return index;
    };
    Replies replies;
    auto toPlayer = [&replies](uint16_t message, const Body& body) {
        replies.push_back({264, ZonePacketBody({{message, true, 0, body}})});
    };
    switch (packet.code) {
    case 567: {
        if (b.size() != 11) return {};
        const uint32_t item = U32At(b, 0), gem = U32At(b, 4);
        // The gem is taken by the last test, so a missing item turns the request down before
        // anything is used up.
        if (!heldItem(item) || !heldItem(gem) || !dropFromBag(gem)) return {};
        // The third id is new, drawn from the same counter as the ids of bag items.
        toPlayer(567, Body().u32(item).u32(gem).u32(m_nextItemId++).u16(1));
        break;
    }
    case 363: {
        if (b.size() != 4) return {};
        Held* item = heldItem(U32At(b, 0));
        // An item has at most four open sockets.
        if (!item || item->stack.sockets >= 4) return {};
        ++item->stack.sockets;
        // 844 carries the new number of sockets and 363 the place of the one just opened, counted
        // from 0: going from one socket to two sends 2 and then 1.
        toPlayer(844, Body().u32(item->id).u8(static_cast<uint8_t>(item->stack.sockets)));
        toPlayer(363, Body().u8(static_cast<uint8_t>(item->stack.sockets - 1)));
        break;
    }
    case 575:
        if (b.size() != 6 || !heldItem(U32At(b, 0))) return {};
        // Echoes the request, with the extract flag before the socket's place. The item held here
        // is not changed.
        toPlayer(575, Body().b(b[5] != 0).u8(b[4]));
        break;
    case 364: {
        if (b.empty() || b.size() != 1 + 4 * static_cast<size_t>(b[0]) || b[0] == 0) return {};
        uint16_t first = 0;
        // One is taken for each id that is found, since the take stands in front of the test. The
        // index of the first one found becomes the result; ids that are not in the bag return 0
        // and leave first open for the next.
        for (size_t at = 1; at + 4 <= b.size(); at += 4)
            if (const uint16_t index = dropFromBag(U32At(b, at)); first == 0) first = index;
        if (first == 0) return {};
        toPlayer(364, Body().u32(first).b(true));
        break;
    }
    default: return {};
    }
    return replies;
}

// Answers a change of one option on a worn or carried item. The body is u32 id | u8 slot | u32
// attribute | u8 grade. The stack itself is not altered, so a later pack message still shows the
// old options.
FieldPlay::Replies FieldPlay::OnOptionChange(const NetPacket& packet) {
    const Bytes& b = packet.body;
    if (b.size() != 10) return {};
    const uint32_t id = U32At(b, 0);
    const bool held = std::any_of(m_bag.begin(), m_bag.end(), [id](const Held& h) { return h.id == id; }) ||
                      std::any_of(m_worn.begin(), m_worn.end(), [id](const Held& h) { return h.id == id; });
    if (!held) return {};
    Body option;
    // Slot and grade come back as they were sent, the attribute is cut to one byte, and the value
    // is a fixed 25, which gives tests a number to expect.
    option.u8(1).u8(b[4]).u8(static_cast<uint8_t>(U32At(b, 5))).u8(1).u8(b[9]).f32(25.0f);
    Replies replies;
    replies.push_back({264, ZonePacketBody({{1367, true, 0, option}})});
    replies.push_back({264, ZonePacketBody({{1368, true, 0, Body().b(true)}})});
    return replies;
}

// Looks through the worn gear and the bag. An unknown id gives false, the same as an unlocked
// item.
bool FieldPlay::IsLocked(uint32_t id) const {
    for (const std::vector<Held>* pack : {&m_worn, &m_bag})
        for (const Held& h : *pack)
            if (h.id == id) return h.locked;
    return false;
}

FieldPlay::Replies FieldPlay::OnMarketPrice(const NetPacket& packet) {
    const Bytes& b = packet.body;
    if (b.size() != 5) return {};
    const int32_t index = static_cast<int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24));
    // The price follows the enhancement level alone: level 3 gives 1300, with 1200 and 1400 as the
    // bounds around it.
    const float price = 1000.0f + 100.0f * static_cast<float>(b[4]);
    Body body;
    body.b(true).i32(index).i32(1).f32(price - 100).f32(price + 100).f32(price).i32(1);
    return {{264, ZonePacketBody({{1801, true, 0, body}})}};
}

// Adds to a stack the bag already holds, one at count 0 included, and otherwise starts a new one.
// A grown stack is reported by its new count (837), a new one by its full record (536). If the bag
// has no room the reply is empty.
FieldPlay::Replies FieldPlay::Give(uint16_t index, int count) {
    const auto held = std::find_if(m_bag.begin(), m_bag.end(), [&](const Held& h) { return h.stack.index == index; });
    if (held != m_bag.end()) {
        held->stack.count += count;
        return {{264,
                 ZonePacketBody({{837, true, 0, Body().u32(held->id).u32(static_cast<unsigned>(held->stack.count))}})}};
    }
    const size_t before = m_bag.size();
    AddToBag({index, count, 0});
    if (m_bag.size() == before) return {};
    Body item;
    item.u8(1);
    PutItem(item, m_bag.back().id, index, count);
    return {{264, ZonePacketBody({{536, true, 0, item}})}};
}

// The earliest time at which a body is due, or nothing if none is waiting. A caller can wait until
// then and call TakeDueBodies.
std::optional<FieldPlay::Time> FieldPlay::NextBodyDue() const {
    std::optional<Time> next;
    for (const auto& [id, due] : m_bodies)
        if (!next || due < *next) next = due;
    return next;
}

// Removes the bodies that are due and puts them into one message. The monsters stay in m_monsters,
// so MonsterHp goes on returning 0 for them.
FieldPlay::Replies FieldPlay::TakeDueBodies(Time now) {
    std::vector<ZoneRecord> records;
    // 772 on the object: no body.
    for (auto body = m_bodies.begin(); body != m_bodies.end();) {
        // A body due exactly now is taken, so a caller that passes the time from NextBodyDue gets
        // at least one.
        if (body->second > now) {
            ++body;
            continue;
        }
        records.push_back({772, false, body->first, {}});
        body = m_bodies.erase(body);
    }
    if (records.empty()) return {};
    return {{264, ZonePacketBody(records)}};
}

// Names a client packet for a log or a test. Lengths are checked before bytes are read, so a
// malformed body gives a remark such as "hit (short)" instead of a read past the end.
std::string FieldPlay::Describe(uint16_t code, const Bytes& body) {
    if (code == 333) {
        if (body.size() != 5) return "hit (short)";
        const uint32_t id = body[1] | (body[2] << 8) | (body[3] << 16) | (static_cast<uint32_t>(body[4]) << 24);
        return "hit slot " + std::to_string(body[0]) + " by " + Hex(id);
    }
    if (code == 531) {
        if (body.size() != 9) return "move item (short)";
        const uint32_t id = body[0] | (body[1] << 8) | (body[2] << 16) | (static_cast<uint32_t>(body[3]) << 24);
        // The count is signed: the bytes FF FF print as -1.
        const int count = static_cast<int16_t>(body[4] | (body[5] << 8));
        return "move item " + Hex(id) + " count " + std::to_string(count) + " from " + std::to_string(body[6]) +
               " to " + std::to_string(body[7]) + " slot " + std::to_string(body[8]);
    }
    if (code == 362) {
        if (body.empty() || body.size() != 1 + 4 * static_cast<size_t>(body[0])) return "dismantle (bad length)";
        std::string line = "dismantle " + std::to_string(body[0]);
        for (size_t at = 1; at + 4 <= body.size(); at += 4) line += " " + Hex(U32At(body, at));
        return line;
    }
    if (code == 567) {
        if (body.size() != 11) return "into socket (bad length)";
        return "into socket " + Hex(U32At(body, 0)) + " gem " + Hex(U32At(body, 4)) + " count " +
               std::to_string(static_cast<int16_t>(body[8] | (body[9] << 8))) + " place " + std::to_string(body[10]);
    }
    if (code == 3062) {
        if (body.size() != 1) return "help call return (bad length)";
        return body[0] ? "help call return: go back" : "help call return: stay";
    }
    if (code == 363) {
        if (body.size() != 4) return "open socket (bad length)";
        return "open socket " + Hex(U32At(body, 0));
    }
    if (code == 575) {
        if (body.size() != 6) return "take gem out (bad length)";
        return "take gem out " + Hex(U32At(body, 0)) + " socket " + std::to_string(body[4]) +
               (body[5] ? " extract" : " remove");
    }
    if (code == 364) {
        if (body.empty() || body.size() != 1 + 4 * static_cast<size_t>(body[0])) return "gem synthesis (bad length)";
        std::string line = "gem synthesis " + std::to_string(body[0]);
        for (size_t at = 1; at + 4 <= body.size(); at += 4) line += " " + Hex(U32At(body, at));
        return line;
    }
    if (code == 1367) {
        if (body.size() != 10) return "option change (bad length)";
        return "option change " + Hex(U32At(body, 0)) + " slot " + std::to_string(body[4]) + " attribute " +
               std::to_string(U32At(body, 5)) + " grade " + std::to_string(body[9]);
    }
    if (code == 2312) {
        if (body.size() != 5) return "lock item (short)";
        const uint32_t id = body[0] | (body[1] << 8) | (body[2] << 16) | (static_cast<uint32_t>(body[3]) << 24);
        return "lock item " + Hex(id) + (body[4] ? " locked" : " unlocked");
    }
    if (code == 953) {
        if (body.size() != 34) return "auto-hunt settings (bad length)";
        const auto word = [&body](size_t at) { return std::to_string(body[at] | (body[at + 1] << 8)); };
        return "auto-hunt settings flags " + Hex(U32At(body, 0)) + " hp " + word(4) + " mp " + word(6) + " pet mp " +
               word(8) + " crystal " + Hex(U32At(body, 30));
    }
    if (code == 2786) return body.empty() ? "zone escape" : "zone escape (with a body)";
    if (code == 345) {
        if (body.size() != 8) return "option word (bad length)";
        // Joins two 32-bit halves, the low one first: halves 1 and 2 give 0x200000001. The high
        // half is widened before the shift, which would otherwise exceed its type.
        const uint64_t word = U32At(body, 0) | (static_cast<uint64_t>(U32At(body, 4)) << 32);
        char text[24];
        std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(word));
        return std::string("option word ") + text;
    }
    if (code == 344) {
        if (body.size() != 5) return "quest way (short)";
        return "quest way " + std::to_string(body[0] | (body[1] << 8)) + ":" +
               std::to_string(body[2] | (body[3] << 8)) + " mode " + std::to_string(body[4]);
    }
    // The length byte and the talk flag add two to the key: a key of 5 characters needs a body of
    // 7. The flag is not printed.
    if (code == 327) {
        // str key (u8 length below 255) | bool talk
        if (body.empty() || body[0] == 0xFF || body.size() != 2u + body[0]) return "npc talk (bad length)";
        return "npc talk " + std::string(body.begin() + 1, body.begin() + 1 + body[0]);
    }
    if (code == 2049) {
        // str key | i32 0 | str "" | u8 product type | u16 quantity (strings below 255 bytes)
        if (body.empty() || body.size() < 1u + body[0] + 4 + 1 + 3) return "cash shop purchase (short)";
        // The place of the second string's length byte, which the check above has shown to be
        // there. For a key of 5 characters and an empty second string it is 10, the body has 14
        // bytes and the quantity starts at 12.
        const size_t after = 1u + body[0] + 4;
        if (body.size() != after + 1 + body[after] + 3) return "cash shop purchase (bad length)";
        const size_t quantity = after + 1 + body[after] + 1;
        return "cash shop purchase " + std::string(body.begin() + 1, body.begin() + 1 + body[0]) + " x " +
               std::to_string(body[quantity] | (body[quantity + 1] << 8));
    }
    if (code == 566) {
        if (body.size() != 5) return "quest command (bad length)";
        static const char* const kCommands[] = {"", "accept", "give up", "hand in", "reset"};
        // Numbers 1 to 4 have a name; 0 and those above are printed as numbers.
        const std::string name = body[1] < 5 && body[1] > 0 ? kCommands[body[1]] : "command " + std::to_string(body[1]);
        return "quest " + name + " " + std::to_string(static_cast<int16_t>(body[2] | (body[3] << 8))) + ":" +
               std::to_string(body[4]);
    }
    if (code == 576) {
        if (body.size() != 4) return "quest dialogue read (short)";
        return "quest dialogue read " + std::to_string(body[0] | (body[1] << 8)) + ":" +
               std::to_string(body[2] | (body[3] << 8));
    }
    // Claims and race missions: a word of id first (3164 a mode byte after it, 3165 no body).
    const auto word = [&body](size_t at) { return std::to_string(body[at] | (body[at + 1] << 8)); };
    if (code == 2132) return body.size() == 2 ? "achievement reward " + word(0) : "achievement reward (short)";
    if (code == 1808) return body.size() == 2 ? "daily mission reward " + word(0) : "daily mission reward (short)";
    if (code == 3160) return body.size() == 2 ? "race mission accept " + word(0) : "race mission accept (short)";
    if (code == 3161) return body.size() == 2 ? "race mission reward " + word(0) : "race mission reward (short)";
    if (code == 3164)
        return body.size() == 3 ? "race mission way " + word(0) + " mode " + std::to_string(body[2])
                                : "race mission way (short)";
    if (code == 3165) return body.empty() ? "race mission field left" : "race mission field left (long)";
    if (code == 1801) {
        if (body.size() != 5) return "market price (short)";
        const int32_t index =
            static_cast<int32_t>(body[0] | (body[1] << 8) | (body[2] << 16) | (static_cast<uint32_t>(body[3]) << 24));
        return "market price of " + std::to_string(index) + " at +" + std::to_string(body[4]);
    }
    if (code == 584) {
        if (body.size() != 2) return "use item (short)";
        return "use item " + std::to_string(body[0] | (body[1] << 8));
    }
    if (code == 585) {
        Bytes copy = body;
        CAr ar(copy.data(), static_cast<unsigned>(copy.size()), 1);
        const int count = ar.GetByte();
        const Arg item = ReadArg(ar);
        if (ar.IsShortRead() || count < 1) return "use item (short)";
        return item.kind == 2 ? "use item " + Hex(item.id) : "use item (no item first)";
    }
    // An unknown code gives an empty string, which a caller can tell from the remarks made for
    // malformed bodies.
    if (code != 530) return "";
    const Command c = ReadCommand(body);
    if (!c.complete) return "command (short)";
    std::string text;
    switch (c.type) {
    case 1: text = "attack"; break;
    case 2: text = "use"; break;
    case 4: text = "skill"; break;
    case 7: text = "stop"; break;
    case 8: text = "move"; break;
    case 9: text = "motion"; break;
    case 10: text = "move-angle"; break;
    default: text = "action " + std::to_string(c.type); break;
    }
    // An attack from 100, 200 on object 0x7001 with order 0 and no path reads "attack from 100 200
    // object 0x7001 order 0".
    text += " from " + std::to_string(c.x) + " " + std::to_string(c.z);
    for (const Arg& a : c.args) {
        switch (a.kind) {
        case 1: text += " object " + Hex(a.id); break;
        case 2: text += " item " + Hex(a.id); break;
        case 3: text += " skill " + std::to_string(a.value); break;
        case 4: text += " to " + std::to_string(a.x) + " " + std::to_string(a.z); break;
        case 5: text += " value " + std::to_string(a.value); break;
        default: text += " none"; break;
        }
    }
    if (c.order >= 0) text += " order " + std::to_string(c.order);
    if (!c.nodes.empty()) text += " nodes " + std::to_string(c.nodes.size());
    return text;
}

} // namespace umbtest
