#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/SampleMovers.h"
#include "support/ScriptedServer.h"
#include "support/WorldRecords.h"

namespace umbtest {

// What the field of a local run holds: monsters with hit points and drops, NPCs, the player's hit
// points and the bag, and how hard the player's blows land. Written in the scenario (LocalServers.h);
// a scenario without monster or npc lines plays the sample's field (three monsters and the elder
// around the entry point).
struct FieldSetup {
    struct Monster {
        uint32_t id = 0;
        uint16_t kind = 0; // the mover-table index (SampleMoverIndex)
        std::string name;
        int16_t x = 0, z = 0;
        int hp = 0, maxHp = 0;
        uint16_t level = 1;
        uint16_t drop = 0; // the item index left where it dies (0: none)
        int strikes = 0;   // the damage it strikes the player with after each hit it takes (0: none)
        int pushes = 0;    // how far each of its blows knocks the player straight back (0: not at all)
    };
    struct Npc {
        uint32_t id = 0;
        uint16_t kind = 0;
        std::string name;
        int16_t x = 0, z = 0;
        std::string greeting; // said once the player stands near (808); empty: nothing
    };
    struct Stack {
        uint16_t index = 0; // item index
        int count = 0;
        int heal = 0;    // hit points one use gives back (0: not a potion)
        int level = 0;   // the enhance level of a piece of equipment
        int sockets = 0; // its open gem sockets
    };
    struct Worn {
        int slot = 0;       // the equipment slot
        uint16_t index = 0; // item index
        int level = 0;      // enhance level
    };
    // An item lying on the ground from the entry on, owned by that player (0: by nobody).
    struct GroundItem {
        uint32_t id = 0;
        uint16_t index = 0; // item index
        int16_t x = 0, z = 0;
        uint64_t owner = 0; // the owner's user id
    };
    bool sample = true; // no monster or npc line: the sample's monsters and elder
    std::vector<Monster> monsters;
    std::vector<Npc> npcs;
    std::vector<GroundItem> ground;
    // A zone control of a class type the PvP modes make (a battlefield tower, the bible war's towers and
    // statues): its trigger controller's part at (x, z), then its own fields as given.
    struct Object {
        uint32_t id = 0;
        uint8_t classType = 0;
        int16_t x = 0, z = 0;
        Bytes own;
    };
    std::vector<Object> objects;
    int playerHp = static_cast<int>(kSamplePlayerHp), playerMaxHp = static_cast<int>(kSamplePlayerHp);
    int hits = 25;          // hit points a blow of the player takes off a monster
    int attackDelay = 1000; // milliseconds between the player's attacks (its attack delay attribute)
    std::vector<Stack> bag; // what the player carries
    std::vector<Worn> worn; // what the player wears
    int bankOpen = -1;      // the bank's open slots (bank N), in the login record: -1 an empty bank
    int reviveGold = 1000;  // the gold the immediate revival costs (revive-gold N)
    std::vector<std::pair<int64_t, uint16_t>> restores; // the restore list (restore KEY ITEM ...): key, item
};

// The game server's play of the field: the monsters' and the player's hit points, the drops and the
// bag, kept as the client's requests change them. Every answer is a list of packets to send back (the
// zone packet 264 with its records); LocalServers registers them by request code and holds its state
// lock around each call.
//
//   530 command   the end of its path (or its place without one) becomes the player's place; an
//                 attack (1) beyond kAttackReach of the monster, or a use beyond kPickReach of a drop,
//                 is refused (nothing sent, Refused counts it); an attack (1) on a living monster is answered
//                 with the hit decision 773 on the player for slot 0 (the attack motion plays and the
//                 client reports the landing blow), a skill (4: the skill's index, then the monster)
//                 with 876 starting its cool time and 773 naming the skill for the slot of the
//                 command's hit order (the skill plays and its blow is reported the same way); every
//                 attack and skill is stamped with the clock's time
//   333 hit       the pending attack of that slot lands: the monster loses `hits` hit points, 778 with
//                 its hit points after, or 779 at 0 (its drop, 771, lies where it fell; the body is
//                 removed, 772, kBodySeconds later: TakeDueBodies); a monster that strikes answers each hit with its
//                 own attack 773 on the player and 778 with the player's hit points (779 at 0)
//   530 skill     a skill command (4) starts the skill's cool time (876 on the player)
//   530 use       a use command (2) on a drop picks it up: the drop leaves the ground (772) and its
//                 item arrives in the bag (536 on the player: pack 1, the item record); a drop that
//                 another player owns is refused (nothing sent, Refused counts it)
//   584 use item  a potion of that item index from the bag: one fewer (837 with the stack's count),
//                 its hit points back up to the maximum (798) and its use effect (585)
//   585 use item  the same for the potion of that item id (the first argument, an item): what the
//                 status bar's potion button and the bag send
//                 a blow that kills the player carries the revival terms (872 on the player)
//   33 ping       nothing of the field's (34 alone)
//   531 move item an item of the bag or the equipment (u32 id | i16 count | u8 from | u8 to | u8 slot, 255
//                 the first free one; into the equipment the
//                 gear's own part) moves: into an occupied equipment slot the worn item takes the
//                 moved one's place; each pack it touched is sent again whole (548)
//   2312 lock     the item's lock flag (u32 id | bool) is kept and told back (2312 with the same body)
//   1801 price    the market price of an item index (i32 index | u8 level): 1801 with a price of 1000 +
//                 100 a level (low 900, high 1100 more)
// After the entry's objects the equipment and the bag are sent whole (548, packs 0 and 1), so that the
// client knows what the player wears and carries.
class FieldPlay {
public:
    using Replies = ScriptedServer::Replies;

    // The player's object id in the zone (its login record's).
    static constexpr uint32_t kPlayerId = 0x7000;
    static constexpr uint32_t kFirstDropId = 0x7400;
    // Item ids in the bag: the scenario's stacks from kFirstItemId on, then what is picked up.
    static constexpr uint32_t kFirstItemId = 0x9001;
    static constexpr int kBagSlots = 30;
    static constexpr int kEquipmentSlots = 25;
    static constexpr int kBagLimit = 144, kBankSlots = 72;
    // Item ids of the worn items: from kFirstWornId on.
    static constexpr uint32_t kFirstWornId = 0x9801;

    explicit FieldPlay(FieldSetup setup = {});

    // A new entry at (x, z) of the player with that user id (a drop of its own it may pick up): the
    // sample's monsters stand around it; monsters and the player keep what they had.
    void Enter(int16_t x, int16_t z, uint64_t userId = 0);
    // The player's attributes in the login record's block (ids 8 maximum HP, 10 HP, 12 attack delay,
    // 16 walking speed): the rest stay as they are.
    void PlayerAttributes(std::vector<float>& attrs) const;
    // The records of the field's objects for the entry's 265: the monsters still alive, the NPCs (and
    // their greetings), the drops on the ground and the player's hit points (798).
    void AroundRecords(std::vector<ZoneRecord>& records) const;

    Replies OnCommand(const NetPacket& packet);
    Replies OnHit(const NetPacket& packet);
    // How long a killed monster's body lies before the server removes it: its death motion and the
    // client's fade have played by then.
    static constexpr std::chrono::milliseconds kBodySeconds{3000};
    using Time = std::chrono::steady_clock::time_point;
    // When the next body is due for removal (none without one), and the removals (772) of the bodies
    // due by `now`, which the server sends unasked.
    std::optional<Time> NextBodyDue() const;
    Replies TakeDueBodies(Time now);
    Replies OnUseItemIndex(const NetPacket& packet);
    Replies OnUseItem(const NetPacket& packet);
    Replies OnMoveItem(const NetPacket& packet);
    Replies OnLockItem(const NetPacket& packet);
    Replies OnMarketPrice(const NetPacket& packet);
    // COUNT of item INDEX put into the bag, as a purchase gives them: onto a stack of the same item
    // (837 with its new count) or into the first free slot (536); nothing with the bag full.
    Replies Give(uint16_t index, int count);
    // The bag and bank requests: 346 sorts a pack (by item, then id) and sends it again; 534 moves each
    // listed item between the bag and the bank to the first free slot and sends both; 3133 and 3134
    // open 6 slots a step of the bag (up to 144) or the bank (up to 72) and send it; 591 uses up n of a
    // stack (837 with what is left); 3150 takes one box and adds one of the chosen item (the bag again);
    // 2313 answers with the scenario's restore list, 2314 with true.
    Replies OnArrange(const NetPacket& packet);
    Replies OnMoveItemAll(const NetPacket& packet);
    Replies OnSlotOpen(const NetPacket& packet);
    Replies OnUseItemAll(const NetPacket& packet);
    Replies OnSelectBoxItem(const NetPacket& packet);
    Replies OnRestoreList(const NetPacket& packet);
    Replies OnRestore(const NetPacket& packet);
    // 572 (u32 item id | u32 material id) answered with the result code: a success (0 or 512) raises the
    // item's level (845), any code but 8192 uses one of the material stack (837); then 946 with the code.
    Replies OnEnhanceItem(const NetPacket& packet, uint16_t code);
    // 362 (u8 n | n x u32 id): each of the bag's items named goes (837 with 0) and gives two stones and
    // one bound rare stone, which join the bag as new stacks (536); then 362 with the gains merged by
    // index and binding: u8 0 | u8 n | n x (u32 index, u32 count, u8 bound). A body of another length, or
    // naming no item of the bag, is answered with nothing.
    Replies OnDecompose(const NetPacket& packet);
    // 1367 (u32 item id | u8 slot | u32 attribute | u8 grade): 1367 back with the slot's new option
    // (u8 1 | u8 slot, u8 attribute, u8 kind 1, u8 grade, f32 value) and 1368 true; nothing for an item
    // not held or a body of another length.
    Replies OnOptionChange(const NetPacket& packet);
    // The socket requests, each answered only for the player's items and a body of its length:
    //   567 (u32 item | u32 gem | i16 count | u8 place): the gem leaves the bag and 567 goes back as
    //       u32 item | u32 gem | u32 the socket's new id | u16 1
    //   363 (u32 item): 844 (u32 item | u8 open sockets, one more) and 363 (u8 the socket opened)
    //   575 (u32 item | u8 socket | bool extract): 575 (bool extract | u8 socket)
    //   364 (u8 n | n x u32 gem): the gems leave the bag and 364 tells u32 the first gem's index | true
    Replies OnSocketRequest(const NetPacket& packet);
    // 548 for the player's equipment and inventory, as they stand: sent after the entry's objects.
    Replies BagMessage() const;
    // The bank in its pack form, for the login record (empty when the scenario has no bank): the bank
    // bag itself is sent again only when a request changed it, as a bank bag that arrives opens the
    // bank window.
    Bytes BankPack() const;
    // The lock flag the server holds for an item id (false for an unknown id).
    bool IsLocked(uint32_t id) const;

    // What the server sends unasked, for the tests and the run to push: a monster's blow on the
    // player (773 and 778, or 779 when it kills), and the player's hit points set outright (798). A
    // player brought to 0 gets the revival terms (872, the killer's name; ReviveGold for the
    // immediate revival).
    Replies StrikePlayer(uint32_t monsterId, int damage);
    Replies SetPlayerHp(int hp);
    int ReviveGold() const { return m_setup.reviveGold; }
    // A dead player's hit points back to their maximum (false, nothing changed, for a living one).
    bool Revive();

    // The state as the server holds it.
    int PlayerHp() const { return m_playerHp; }
    // A monster's hit points; -1 for an id the field does not have.
    int MonsterHp(uint32_t id) const;
    // Monsters the player has killed so far.
    int Kills() const { return m_kills; }
    // How far the player reaches a monster with a blow and a drop to pick it up, and the blows and
    // pick-ups refused so far for being beyond them (or for a drop another player owns).
    static constexpr int kAttackReach = 160, kPickReach = 100;
    int Refused() const { return m_refused; }
    // The clock's time (plat::core::Clock::steadySeconds) of every attack command received, in order.
    const std::vector<double>& AttackTimes() const { return m_attackTimes; }
    std::vector<FieldSetup::Stack> Bag() const;
    // The bank's stacks in slot order, and the open slots of the bag and the bank.
    std::vector<FieldSetup::Stack> Bank() const;
    int BagOpen() const { return m_bagOpen; }
    int BankOpen() const { return m_bankOpen; }

    // The decoded fields of a movement or combat request for the request log (empty for any other
    // code): "move to 600 300 nodes 2", "attack 0x7001 order 1", "hit slot 0 by 0x7000".
    static std::string Describe(uint16_t code, const Bytes& body);

private:
    struct Drop {
        uint32_t id = 0;
        uint16_t index = 0;
        int16_t x = 0, z = 0;
        uint64_t owner = 0;
    };
    // A stack in the bag: its id and slot.
    struct Held {
        FieldSetup::Stack stack;
        uint32_t id = 0;
        int slot = 0;
        bool locked = false;
    };
    // 548 for one pack (0 the equipment, 1 the bag, 2 the bank), and the pack form it carries.
    Replies PackMessage(int pack) const;
    Bytes PackForm(int pack) const;

    FieldSetup::Monster* FindMonster(uint32_t id);
    // Whether the point lies within `reach` of the player's place.
    bool Within(int x, int z, int reach) const;
    // The hit decision for an attack (skill 0) or a skill on a monster, for one hit slot: nothing for a
    // dead or unknown one.
    Replies Decide(uint32_t targetId, uint16_t skill, uint8_t slot);
    Replies Strike(FieldSetup::Monster& monster, int damage);
    Replies PickUp(uint32_t dropId);
    // One of the first potion in the bag that `which` names drunk: nothing while dead or without one.
    Replies Drink(const std::function<bool(const Held&)>& which);
    void AddToBag(const FieldSetup::Stack& stack);

    FieldSetup m_setup;
    std::vector<FieldSetup::Monster> m_monsters;
    std::vector<Drop> m_drops;
    uint64_t m_userId = 0; // the player's, from its entry
    std::vector<Held> m_bag;
    std::vector<Held> m_worn;
    std::vector<Held> m_bank;
    int m_bagOpen = kBagSlots;
    int m_bankOpen = 0;
    uint32_t m_nextItemId = kFirstItemId;
    int m_playerHp = 0;
    int16_t m_playerX = 0, m_playerZ = 0;
    bool m_entered = false;
    uint32_t m_nextDropId = kFirstDropId;
    uint32_t m_pendingTarget[6] = {};                // the target of each slot's decided attack
    std::vector<std::pair<uint32_t, Time>> m_bodies; // killed monsters lying, with their removal time
    int m_kills = 0;
    int m_refused = 0;
    std::vector<double> m_attackTimes;
};

} // namespace umbtest
