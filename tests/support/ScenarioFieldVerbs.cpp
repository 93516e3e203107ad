// The field of a scenario as the game server plays it: monsters, NPCs, zone controls and drops, the
// player's hit points, bag, bank and worn items, and the answers to strengthening, making and coins.
#include <string>

#include "support/ScenarioStatement.h"

namespace umbtest::scenario_text {

// Appends to the codes already held, so several enhance lines build one sequence in file order. A
// bad code late in the line leaves the earlier ones in `scenario`; that does no harm because
// Scenario::Parse works on its own copy and drops it on any error.
std::string Statement::Enhance(Scenario& scenario) {
    long long code = 0;
    if (m_words.size() < 2) return "enhance takes one or more result codes";
    // Word 0 is the verb itself, so arguments start at 1 here and in the other readers.
    for (size_t i = 1; i < m_words.size(); ++i) {
        if (!Number(m_words[i], 0, 65535, code)) return "enhance takes result codes of 0 to 65535";
        scenario.enhanceCodes.push_back(static_cast<uint16_t>(code));
    }
    return "";
}

// Stores by item index: a second coin line for the same item replaces the monster of the first.
// The upper limit of both numbers is the largest int32_t, so the casts lose nothing.
std::string Statement::Coin(Scenario& scenario) {
    long long item = 0, monster = 0;
    if (m_words.size() != 3 || !Number(m_words[1], 1, 2147483647LL, item) ||
        !Number(m_words[2], 1, 2147483647LL, monster))
        return "coin takes an item index and a monster id";
    scenario.coinMonsters[static_cast<int32_t>(item)] = static_cast<int32_t>(monster);
    return "";
}

std::string Statement::Made(Scenario& scenario) {
    long long index = 0;
    if (m_words.size() != 2 || !Number(m_words[1], 1, 65535, index)) return "made takes one item index";
    scenario.madeItem = static_cast<uint16_t>(index);
    return "";
}

// Both numbers are read before they are compared, which the order of the || tests ensures. Hit
// points of 0 are accepted but the maximum starts at 1: "0 500" passes, "600 500" is refused.
std::string Statement::PlayerHp(Scenario& scenario) {
    long long hp = 0, max = 0;
    if (m_words.size() != 3 || !Number(m_words[1], 0, 1000000, hp) || !Number(m_words[2], 1, 1000000, max) || hp > max)
        return "player-hp takes the hit points and their maximum";
    scenario.field.playerHp = static_cast<int>(hp);
    scenario.field.playerMaxHp = static_cast<int>(max);
    return "";
}

std::string Statement::ReviveGold(Scenario& scenario) {
    long long n = 0;
    if (m_words.size() != 2 || !Number(m_words[1], 0, 0x7FFFFFFF, n)) return "revive-gold takes one amount";
    scenario.field.reviveGold = static_cast<int>(n);
    return "";
}

// Serves both "hits" and "attack-delay". Whatever is not "hits" is written to attackDelay, so
// another verb sent here from the table needs its own case first.
std::string Statement::FieldNumber(Scenario& scenario) {
    const std::string& verb = m_words[0];
    long long n = 0;
    if (m_words.size() != 2 || !Number(m_words[1], 1, 1000000, n)) return verb + " takes one number";
    (verb == "hits" ? scenario.field.hits : scenario.field.attackDelay) = static_cast<int>(n);
    return "";
}

// 0 is allowed and the upper limit is inclusive, since this is a count of slots and not a slot
// index. The usage text spells the range out, so it has to be kept in step with kBankSlots.
std::string Statement::Bank(Scenario& scenario) {
    long long open = 0;
    if (m_words.size() != 2 || !Number(m_words[1], 0, FieldPlay::kBankSlots, open))
        return "bank takes the open slots 0-72";
    scenario.field.bankOpen = static_cast<int>(open);
    return "";
}

std::string Statement::Restore(Scenario& scenario) {
    const std::string usage = "restore takes pairs of a restore key and an item";
    // The verb plus whole pairs always makes an odd number of words: 3 words are one pair, 5 are
    // two, and 4 would leave a key without its item.
    if (m_words.size() < 3 || m_words.size() % 2 == 0) return usage;
    for (size_t w = 1; w + 1 < m_words.size(); w += 2) {
        long long key = 0, index = 0;
        // The key may be negative, while the item must lie in 1 to 65535 to fit its uint16_t.
        // Pairs are appended without a look at earlier keys, so a repeated key gives a second
        // entry.
        if (!Number(m_words[w], -(1LL << 53), 1LL << 53, key) || !Number(m_words[w + 1], 1, 65535, index)) return usage;
        scenario.field.restores.emplace_back(key, static_cast<uint16_t>(index));
    }
    return "";
}

// Seven fixed words come first, then any number of key and value pairs in any order. The monster
// is built in a local and joins the field only after each pair and the id have been accepted.
std::string Statement::Monster(Scenario& scenario) {
    long long id = 0, kind = 0, x = 0, z = 0, hp = 0;
    // The size test must stay first, because the later tests index up to word 6. The ranges match
    // the target types: a position of at most 32767 fits int16_t and the id fits uint32_t.
    if (m_words.size() < 7 || !Number(m_words[1], 1, 0xFFFFFFFFLL, id) || !Number(m_words[2], 1, 65535, kind) ||
        !m_quoted[3] || !Number(m_words[4], 0, 32767, x) || !Number(m_words[5], 0, 32767, z) ||
        !Number(m_words[6], 1, 1000000, hp))
        return "monster takes an id, a kind, a quoted name, a position x z and its hit points";
    FieldSetup::Monster monster;
    monster.id = static_cast<uint32_t>(id);
    monster.kind = static_cast<uint16_t>(kind);
    monster.name = m_words[3];
    monster.x = static_cast<int16_t>(x), monster.z = static_cast<int16_t>(z);
    // A monster starts at full health unless a "max" pair raises the maximum: hit points 50
    // followed by "max 80" give hp 50 and maxHp 80.
    monster.hp = monster.maxHp = static_cast<int>(hp);
    // Steps over a key and its value together. A key at the end of the line has no value, and the
    // size test catches that before word i + 1 is read.
    for (size_t i = 7; i < m_words.size(); i += 2) {
        long long value = 0;
        const std::string& key = m_words[i];
        if (i + 1 >= m_words.size() || !Number(m_words[i + 1], 1, 1000000, value))
            return "\"" + key + "\" takes a number";
        // A value outside a key's own limit falls through to the last branch and is reported like
        // an unknown key. For "max" this keeps maxHp from dropping below hp. A key given twice
        // keeps its last value.
        if (key == "max" && value >= hp)
            monster.maxHp = static_cast<int>(value);
        else if (key == "level" && value <= 65535)
            monster.level = static_cast<uint16_t>(value);
        else if (key == "drop" && value <= 65535)
            monster.drop = static_cast<uint16_t>(value);
        else if (key == "strikes")
            monster.strikes = static_cast<int>(value);
        else if (key == "pushes" && value <= 1000)
            monster.pushes = static_cast<int>(value);
        else
            return "\"" + key + "\" is not a monster's field (max, level, drop, strikes, pushes)";
    }
    // Has to run before the push_back below, or the search would find the monster itself.
    if (Taken(scenario, monster.id)) return "object " + m_words[1] + " is already in the field";
    // Naming a monster or an NPC clears this flag; object and drop lines leave it as it is.
    scenario.field.sample = false;
    scenario.field.monsters.push_back(monster);
    return "";
}

// The owner is optional and stays 0 when the line has only five words, so leaving it out equals
// writing "owner 0". Ids are checked against the same pool as monsters, NPCs and objects.
std::string Statement::GroundItem(Scenario& scenario) {
    long long id = 0, index = 0, x = 0, z = 0, owner = 0;
    if ((m_words.size() != 5 && m_words.size() != 7) || !Number(m_words[1], 1, 0xFFFFFFFFLL, id) ||
        !Number(m_words[2], 1, 65535, index) || !Number(m_words[3], 0, 32767, x) || !Number(m_words[4], 0, 32767, z) ||
        (m_words.size() == 7 && (m_words[5] != "owner" || !Number(m_words[6], 0, 1LL << 53, owner))))
        return "drop takes an id, an item, a position x z [owner USER]";
    if (Taken(scenario, static_cast<uint32_t>(id))) return "object " + m_words[1] + " is already in the field";
    scenario.field.ground.push_back({static_cast<uint32_t>(id), static_cast<uint16_t>(index), static_cast<int16_t>(x),
                                     static_cast<int16_t>(z), static_cast<uint64_t>(owner)});
    return "";
}

std::string Statement::Npc(Scenario& scenario) {
    long long id = 0, kind = 0, x = 0, z = 0;
    if ((m_words.size() != 6 && m_words.size() != 7) || !Number(m_words[1], 1, 0xFFFFFFFFLL, id) ||
        !Number(m_words[2], 1, 65535, kind) || !m_quoted[3] || !Number(m_words[4], 0, 32767, x) ||
        !Number(m_words[5], 0, 32767, z) || (m_words.size() == 7 && !m_quoted[6]))
        return "npc takes an id, a kind, a quoted name, a position x z and a quoted greeting";
    FieldSetup::Npc npc;
    npc.id = static_cast<uint32_t>(id);
    npc.kind = static_cast<uint16_t>(kind);
    npc.name = m_words[3];
    npc.x = static_cast<int16_t>(x), npc.z = static_cast<int16_t>(z);
    // Without a seventh word the greeting keeps the default of FieldSetup::Npc. When given it must
    // be quoted, which the test above has already checked.
    if (m_words.size() == 7) npc.greeting = m_words[6];
    if (Taken(scenario, npc.id)) return "object " + m_words[1] + " is already in the field";
    scenario.field.sample = false;
    scenario.field.npcs.push_back(npc);
    return "";
}

std::string Statement::Object(Scenario& scenario) {
    long long id = 0, classType = 0, x = 0, z = 0;
    if ((m_words.size() != 5 && m_words.size() != 6) || !Number(m_words[1], 1, 0xFFFFFFFFLL, id) ||
        !Number(m_words[2], 1, 255, classType) || !Number(m_words[3], 0, 32767, x) || !Number(m_words[4], 0, 32767, z))
        return "object takes an id, a class type, a position x z and its own fields in hex";
    FieldSetup::Object object;
    object.id = static_cast<uint32_t>(id);
    object.classType = static_cast<uint8_t>(classType);
    object.x = static_cast<int16_t>(x), object.z = static_cast<int16_t>(z);
    // With five words `own` keeps its default. Hex may have added some bytes before it fails, but
    // they sit in the local object, which is then dropped.
    if (m_words.size() == 6 && !Hex(m_words[5], object.own)) return "object: \"" + m_words[5] + "\" is not hex digits";
    if (Taken(scenario, object.id)) return "object " + m_words[1] + " is already in the field";
    scenario.field.objects.push_back(object);
    return "";
}

// Turns pairs of digits into bytes in text order and appends them to `out`: "0aFF" gives 10 and
// 255. An odd length is refused, and an empty text succeeds and adds nothing.
bool Statement::Hex(const std::string& hex, Bytes& out) {
    if (hex.size() % 2 != 0) return false;
    // Gives 0 to 15 for a digit of either case and -1 for other characters, which the caller tests
    // before combining the two halves. For "3f" that is 3 * 16 + 15 = 63.
    const auto digit = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    };
    for (size_t k = 0; k < hex.size(); k += 2) {
        const int high = digit(hex[k]), low = digit(hex[k + 1]);
        if (high < 0 || low < 0) return false;
        out.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return true;
}

std::string Statement::Carry(Scenario& scenario) {
    long long index = 0, count = 0, heal = 0, level = 0, sockets = 0;
    // The permitted sizes stand for zero to three key and value pairs after the item and its
    // count.
    bool read = (m_words.size() == 3 || m_words.size() == 5 || m_words.size() == 7 || m_words.size() == 9) &&
                Number(m_words[1], 1, 65535, index) && Number(m_words[2], 1, 65535, count);
    // `read` is also the loop's condition, so the first bad key or value ends the loop and leads
    // to the one usage message. Values not given stay 0: "carry 501 10 heal 300" stores 501, 10,
    // 300, 0, 0.
    for (size_t w = 3; read && w + 1 < m_words.size(); w += 2) {
        if (m_words[w] == "heal")
            read = Number(m_words[w + 1], 1, 1000000, heal);
        else if (m_words[w] == "level")
            read = Number(m_words[w + 1], 0, 255, level);
        else if (m_words[w] == "sockets")
            read = Number(m_words[w + 1], 0, 4, sockets);
        else
            read = false;
    }
    if (!read) return "carry takes an item, a count, heal N for a potion, level N and sockets N for equipment";
    scenario.field.bag.push_back({static_cast<uint16_t>(index), static_cast<int>(count), static_cast<int>(heal),
                                  static_cast<int>(level), static_cast<int>(sockets)});
    return "";
}

// Slots count from 0, so the highest accepted one is kEquipmentSlots - 1. The level is optional
// and stays 0 when left out.
std::string Statement::Wear(Scenario& scenario) {
    long long slot = 0, index = 0, level = 0;
    if ((m_words.size() != 3 && m_words.size() != 5) || !Number(m_words[1], 0, FieldPlay::kEquipmentSlots - 1, slot) ||
        !Number(m_words[2], 1, 65535, index) ||
        (m_words.size() == 5 && (m_words[3] != "level" || !Number(m_words[4], 0, 255, level))))
        return "wear takes an equipment slot, an item and level N";
    scenario.field.worn.push_back({static_cast<int>(slot), static_cast<uint16_t>(index), static_cast<int>(level)});
    return "";
}

// Monsters, NPCs, objects and ground items share one set of ids, and the player's own id belongs
// to it too, so a line cannot claim that one either. A new kind of thing with an id in the field
// needs its list searched here, and its reader must call this before adding to the list.
bool Statement::Taken(const Scenario& scenario, uint32_t id) {
    for (const FieldSetup::Monster& m : scenario.field.monsters)
        if (m.id == id) return true;
    for (const FieldSetup::Npc& n : scenario.field.npcs)
        if (n.id == id) return true;
    for (const FieldSetup::Object& o : scenario.field.objects)
        if (o.id == id) return true;
    for (const FieldSetup::GroundItem& g : scenario.field.ground)
        if (g.id == id) return true;
    return id == FieldPlay::kPlayerId;
}

} // namespace umbtest::scenario_text
