// The local game server's field on its own: the hit decisions it answers attacks and skills with, the
// blows it lands and the request log's reading of them, packet by packet as the client sends them.
#include <gtest/gtest.h>

#include "support/FieldPlay.h"
#include "support/WorldRecords.h"
#include "world/AttrMask.h"

namespace {

using umbtest::Body;
using umbtest::Bytes;
using umbtest::FieldPlay;
using umbtest::NetPacket;

constexpr uint32_t kSlime = 0x7001, kPlayer = FieldPlay::kPlayerId;

FieldPlay SlimeField() {
    umbtest::FieldSetup setup;
    setup.sample = false;
    umbtest::FieldSetup::Monster slime;
    slime.id = kSlime, slime.kind = 2, slime.name = "Slime", slime.x = 380, slime.z = 300;
    slime.hp = 70, slime.maxHp = 100;
    setup.monsters = {slime};
    setup.hits = 25;
    return FieldPlay(setup);
}

NetPacket Packet(uint16_t code, const Bytes& body) {
    NetPacket packet;
    packet.code = code;
    packet.body = body;
    return packet;
}

// 530 as the client writes it: u16 x | u16 z | u8 type | u8 hit order (attack 1, skill 4) | u8 n |
// arguments (u8 kind; 1 object: u32 id; 3 skill: i16 index) | u8 no nodes.
Bytes Attack(uint32_t target, int order) {
    return Body().u16(300).u16(300).u8(1).u8(static_cast<unsigned>(order)).u8(1).u8(1).u32(target).u8(0);
}
Bytes Skill(uint16_t skill, uint32_t target, int order) {
    Body body;
    body.u16(300).u16(300).u8(4).u8(static_cast<unsigned>(order)).u8(2);
    return body.u8(3).i16(skill).u8(1).u32(target).u8(0);
}

// 264 with one record on the player: 773 slot | target | skill index | no flags.
FieldPlay::Replies Decision(uint32_t target, uint16_t skill, uint8_t slot = 0) {
    return {{264, umbtest::ZonePacketBody({{773, true, 0, Body().u8(slot).u32(target).u16(skill).u8(0)}})}};
}

// The server's reach: the player stands where its command's path ends (u8 node count | nodes of u16 x,
// u16 z); a blow or a pick-up from beyond the reach is refused, one whose path ends near is answered.
TEST(FieldPlay, BlowsAndPickUpsFromBeyondTheReachAreRefusedAndAWalkBringsThemInReach) {
    const auto command = [](int type, int order, uint32_t target, std::vector<std::pair<int, int>> nodes) {
        Body body;
        body.u16(300).u16(300).u8(static_cast<unsigned>(type));
        if (type == 1) body.u8(static_cast<unsigned>(order));
        body.u8(1).u8(1).u32(target).u8(static_cast<unsigned>(nodes.size()));
        for (const auto& [x, z] : nodes) body.u16(static_cast<unsigned>(x)).u16(static_cast<unsigned>(z));
        return Packet(530, body);
    };
    struct Case {
        const char* what;
        int16_t slimeX;
        std::vector<std::pair<int, int>> nodes;
        bool decided;
    };
    const Case cases[] = {
        {"beside the player", 380, {}, true},
        {"at the edge of the reach", 300 + FieldPlay::kAttackReach, {}, true},
        {"across the field", 800, {}, false},
        {"across the field, walked up to", 800, {{600, 300}, {740, 300}}, true},
        {"walked away from", 380, {{800, 300}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        umbtest::FieldSetup setup;
        setup.sample = false;
        umbtest::FieldSetup::Monster slime;
        slime.id = kSlime, slime.kind = 2, slime.name = "Slime", slime.x = c.slimeX, slime.z = 300;
        slime.hp = 20, slime.maxHp = 100, slime.drop = 1;
        setup.monsters = {slime};
        setup.hits = 25;
        FieldPlay field(setup);
        EXPECT_EQ(field.OnCommand(command(1, 1, kSlime, c.nodes)).empty(), !c.decided);
        EXPECT_EQ(field.Refused(), c.decided ? 0 : 1);
        if (!c.decided) continue;
        // The kill leaves its drop 10 below the slime: a use from where the player stands picks it up,
        // one from a path that ends far from it is refused.
        ASSERT_FALSE(field.OnHit(Packet(333, Body().u8(0).u32(kPlayer))).empty());
        EXPECT_TRUE(field.OnCommand(command(2, 0, FieldPlay::kFirstDropId, {{c.slimeX + 400, 300}})).empty());
        EXPECT_EQ(field.Refused(), 1);
        EXPECT_FALSE(field.OnCommand(command(2, 0, FieldPlay::kFirstDropId, {{c.slimeX, 300}})).empty());
        EXPECT_EQ(field.Bag().size(), 1u);
    }
}

// Items lying on the ground from the entry on: the entry's records carry each with its owner, and a use
// picks up the player's own and one of nobody's, never another player's.
TEST(FieldPlay, AGroundItemIsPickedUpByItsOwnerOrAnyoneWhenItHasNone) {
    constexpr uint64_t kAria = 0x5007, kOther = 0x6001;
    umbtest::FieldSetup setup;
    setup.sample = false;
    setup.ground = {{0x7480, 804, 320, 300, kAria}, {0x7481, 851, 300, 320, kOther}, {0x7482, 852, 280, 300, 0}};
    FieldPlay field(setup);
    field.Enter(300, 300, kAria);
    std::vector<umbtest::ZoneRecord> records;
    field.AroundRecords(records);
    std::vector<uint64_t> owners;
    for (const umbtest::ZoneRecord& record : records) {
        if (record.code != 771) continue; // the player's hit points
        // u8 class 4 | u16 category | u16 index | u16 x | u16 z | bool owned | u32 item | u64 owner | u32 party
        // | bool no trigger
        ASSERT_EQ(record.body.size(), 27u);
        EXPECT_EQ(record.body[3] | (record.body[4] << 8), record.body[10] | (record.body[11] << 8));
        uint64_t owner = 0;
        for (int i = 7; i >= 0; --i) owner = (owner << 8) | record.body[14 + i];
        owners.push_back(owner);
    }
    EXPECT_EQ(owners, (std::vector<uint64_t>{kAria, kOther, 0}));
    const auto use = [](uint32_t id) { return Packet(530, Body().u16(300).u16(300).u8(2).u8(1).u8(1).u32(id).u8(0)); };
    EXPECT_TRUE(field.OnCommand(use(0x7481)).empty()) << "another player's";
    EXPECT_EQ(field.Refused(), 1);
    EXPECT_FALSE(field.OnCommand(use(0x7480)).empty());
    EXPECT_FALSE(field.OnCommand(use(0x7482)).empty());
    std::vector<uint16_t> bag;
    for (const umbtest::FieldSetup::Stack& stack : field.Bag()) bag.push_back(stack.index);
    EXPECT_EQ(bag, (std::vector<uint16_t>{804, 852}));
}

TEST(FieldPlay, AttacksAndSkillsOnALivingMonsterAreDecidedAndEachReportedBlowLands) {
    FieldPlay field = SlimeField();
    const Bytes hit = Body().u8(0).u32(kPlayer);
    // An attack: decided with no skill; its blow takes 25 off.
    EXPECT_EQ(field.OnCommand(Packet(530, Attack(kSlime, 1))), Decision(kSlime, 0));
    EXPECT_FALSE(field.OnHit(Packet(333, hit)).empty());
    EXPECT_EQ(field.MonsterHp(kSlime), 45);
    // A skill: decided naming the skill, and its cool time starts; its blow lands the same way.
    // Its hit order (2) names the slot the decision is for.
    FieldPlay::Replies skill = Decision(kSlime, 7, 2);
    skill.push_back({264, umbtest::ZonePacketBody({{876, true, 0, Body().u16(7).b(false)}})});
    EXPECT_EQ(field.OnCommand(Packet(530, Skill(7, kSlime, 2))), skill);
    EXPECT_FALSE(field.OnHit(Packet(333, Body().u8(2).u32(kPlayer))).empty());
    EXPECT_EQ(field.MonsterHp(kSlime), 20);
    // A blow reported without a decision before it lands nothing.
    EXPECT_TRUE(field.OnHit(Packet(333, hit)).empty());
    EXPECT_EQ(field.MonsterHp(kSlime), 20);
    EXPECT_EQ(field.AttackTimes().size(), 2u) << "every attack and skill is stamped";

    // Nothing is decided on a monster the field does not have, by a skill without its target, or from a
    // cut command.
    const Bytes whole = Skill(7, kSlime, 3);
    const struct {
        const char* what;
        Bytes body;
    } undecided[] = {
        {"an unknown target", Skill(7, 0x7999, 3)},
        {"a skill without a target", Body().u16(300).u16(300).u8(4).u8(3).u8(1).u8(3).i16(7).u8(0)},
        {"a cut command", Bytes(whole.begin(), whole.end() - 4)},
    };
    for (const auto& c : undecided) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(field.OnCommand(Packet(530, c.body)).empty());
    }
    EXPECT_EQ(field.MonsterHp(kSlime), 20);
}

TEST(FieldPlay, TheRequestLogReadsTheFieldsOfMovesAttacksSkillsAndHits) {
    const struct {
        uint16_t code;
        Bytes body;
        const char* logged;
    } cases[] = {
        {530, Attack(kSlime, 1), "attack from 300 300 object 0x7001 order 1"},
        {530, Skill(7, kSlime, 2), "skill from 300 300 skill 7 object 0x7001 order 2"},
        {530, Body().u16(300).u16(300).u8(8).u8(1).u8(4).i16(600).i16(300).u8(1).u16(600).u16(300),
         "move from 300 300 to 600 300 nodes 1"},
        {530, Body().u16(300).u16(300).u8(4), "command (short)"},
        {333, Body().u8(0).u32(kPlayer), "hit slot 0 by 0x7000"},
        {333, Body().u8(0), "hit (short)"},
        {584, Body().u16(804), "use item 804"},
        {585, Body().u8(1).u8(2).u32(0x9001), "use item 0x9001"},
        {585, Body().u8(1).u8(2).u16(1), "use item (short)"},
        {585, Body().u8(1).u8(5).i16(804), "use item (no item first)"},
        {4100, Body().u8(0).u8(1), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        EXPECT_EQ(FieldPlay::Describe(c.code, c.body), c.logged);
    }
}

// The sample's potion in a bag of its own: 804, three of them giving 150 hit points back each, with the
// bag's first item id.
FieldPlay PotionField(int hp) {
    umbtest::FieldSetup setup;
    setup.sample = false;
    setup.playerHp = hp, setup.playerMaxHp = 320;
    setup.bag = {{804, 3, 150}, {1, 1, 0}};
    FieldPlay field(setup);
    field.Enter(300, 300);
    return field;
}

// 264 with the player's hit points (798), the stack's count (837) and the use effect (585), as a real
// server answers a potion drunk.
FieldPlay::Replies Drunk(uint32_t item, int hp, unsigned count) {
    return {
        {264, umbtest::ZonePacketBody({{798, true, 0, Body().u8(1).u8(10).u32(MaskAttrValue(static_cast<float>(hp)))},
                                       {837, true, 0, Body().u32(item).u32(count)},
                                       {585, true, 0, Body().u32(item)}})}};
}

TEST(FieldPlay, APotionUsedByItsIdOrItsIndexGivesHitPointsBackUpToTheMaximumAndCountsDown) {
    constexpr uint32_t kPotion = FieldPlay::kFirstItemId, kSword = FieldPlay::kFirstItemId + 1;
    // 585 as the status bar's potion button sends it: one argument, the bag's item by id.
    const auto use = [](uint32_t item) -> Bytes { return Body().u8(1).u8(2).u32(item); };
    FieldPlay field = PotionField(40);
    EXPECT_EQ(field.OnUseItem(Packet(585, use(kPotion))), Drunk(kPotion, 190, 2));
    EXPECT_EQ(field.PlayerHp(), 190);
    // The next one stops at the maximum; 584 names the stack by its item index.
    EXPECT_EQ(field.OnUseItemIndex(Packet(584, Body().u16(804))), Drunk(kPotion, 320, 1));
    EXPECT_EQ(field.OnUseItem(Packet(585, use(kPotion))), Drunk(kPotion, 320, 0));

    // What is not a potion the player holds is not answered, and changes nothing.
    const Bytes whole = use(kPotion);
    const struct {
        const char* what;
        Bytes body;
    } unanswered[] = {
        {"an empty stack", use(kPotion)},
        {"an item that gives no hit points", use(kSword)},
        {"an item the bag does not hold", use(0x9999)},
        {"a value where the item belongs", Body().u8(1).u8(5).i16(804)},
        {"no argument", Body().u8(0)},
        {"a cut argument", Bytes(whole.begin(), whole.end() - 2)},
    };
    for (const auto& c : unanswered) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(field.OnUseItem(Packet(585, c.body)).empty());
    }
    EXPECT_EQ(field.PlayerHp(), 320);
    // A dead player drinks nothing.
    FieldPlay dead = PotionField(0);
    EXPECT_TRUE(dead.OnUseItem(Packet(585, use(kPotion))).empty());
    EXPECT_EQ(dead.Bag().front().count, 3);
}

} // namespace

namespace {

// 531 as the client writes it: u32 id | i16 count (-1 the whole stack) | u8 from | u8 to | u8 slot.
Bytes Move(uint32_t id, int from, int to, int slot) {
    return Body()
        .u32(id)
        .i16(-1)
        .u8(static_cast<unsigned>(from))
        .u8(static_cast<unsigned>(to))
        .u8(static_cast<unsigned>(slot));
}

// The field of the item windows' road: a +12 weapon worn in slot 15, a second weapon and potions carried.
FieldPlay ItemField() {
    umbtest::FieldSetup setup;
    setup.sample = false;
    setup.worn = {{15, 3, 12}};
    setup.bag = {{3, 1, 0, 0}, {804, 5, 0, 0}};
    return FieldPlay(setup);
}

std::vector<int> Levels(const FieldPlay& field) {
    std::vector<int> levels;
    for (const umbtest::FieldSetup::Stack& stack : field.Bag()) levels.push_back(stack.level);
    return levels;
}

} // namespace

TEST(FieldPlay, MovesBetweenTheBagAndTheEquipmentAreKeptAndEachTouchedPackIsSentAgain) {
    FieldPlay field = ItemField();
    constexpr uint32_t kCarried = FieldPlay::kFirstItemId, kWorn = FieldPlay::kFirstWornId;
    ASSERT_EQ(field.BagMessage().size(), 2u) << "the equipment and the bag after the entry";
    // Wearing the carried weapon in slot 15: the worn +12 one takes its place in the bag.
    FieldPlay::Replies replies = field.OnMoveItem(Packet(531, Move(kCarried, 1, 0, 15)));
    EXPECT_EQ(replies.size(), 2u) << "both packs again";
    EXPECT_EQ(Levels(field), (std::vector<int>{0, 12})) << "the potions and the weapon taken off";
    // Taking it off again into the first free slot: the bag then holds both weapons.
    replies = field.OnMoveItem(Packet(531, Move(kCarried, 0, 1, 255)));
    EXPECT_EQ(replies.size(), 2u);
    EXPECT_EQ(field.Bag().size(), 3u);
    // A move within the bag sends the bag alone.
    EXPECT_EQ(field.OnMoveItem(Packet(531, Move(kWorn, 1, 1, 20))).size(), 1u);
    const Bytes whole = Move(kCarried, 1, 0, 15);
    const struct {
        const char* what;
        Bytes body;
    } refused[] = {
        {"a cut body", Bytes(whole.begin(), whole.end() - 1)},
        {"an unknown item", Move(0x1234, 1, 0, 15)},
        {"the bank", Move(kCarried, 1, 2, 0)},
        {"past the equipment", Move(kCarried, 1, 0, FieldPlay::kEquipmentSlots)},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        EXPECT_TRUE(field.OnMoveItem(Packet(531, r.body)).empty());
        EXPECT_EQ(field.Bag().size(), 3u);
    }
    EXPECT_EQ(FieldPlay::Describe(531, whole), "move item 0x9001 count -1 from 1 to 0 slot 15");
}

TEST(FieldPlay, TheLockFlagIsKeptAndToldBackAndAPriceIsAnswered) {
    FieldPlay field = ItemField();
    constexpr uint32_t kWorn = FieldPlay::kFirstWornId;
    const Bytes lock = Body().u32(kWorn).b(true);
    EXPECT_EQ(field.OnLockItem(Packet(2312, lock)),
              (FieldPlay::Replies{{264, umbtest::ZonePacketBody({{2312, true, 0, lock}})}}));
    EXPECT_TRUE(field.IsLocked(kWorn));
    EXPECT_TRUE(field.OnLockItem(Packet(2312, Body().u32(0x1234).b(true))).empty()) << "an unknown item";
    EXPECT_TRUE(field.OnLockItem(Packet(2312, Body().u32(kWorn))).empty()) << "a cut body";
    EXPECT_EQ(FieldPlay::Describe(2312, lock), "lock item 0x9801 locked");
    const Bytes ask = Body().i32(3).u8(2);
    const Bytes price = Body().b(true).i32(3).i32(1).f32(1100).f32(1300).f32(1200).i32(1);
    EXPECT_EQ(field.OnMarketPrice(Packet(1801, ask)),
              (FieldPlay::Replies{{264, umbtest::ZonePacketBody({{1801, true, 0, price}})}}));
    EXPECT_EQ(FieldPlay::Describe(1801, ask), "market price of 3 at +2");
}
