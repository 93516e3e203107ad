#pragma once
// Item fixtures shared by the item tests, the item benchmarks and the item fuzz target: a sample item
// table, the bytes of an archive, a record head written by hand and a reader over bytes.
#include <string>
#include <vector>

#include "core/Ar.h"
#include "item/Item.h"
#include "support/TableWriter.h"

namespace umbtest::items {

// Prop indexes of the sample item table: one record of each shape the item code tells apart.
enum Index {
    kSword = 100,         // weapon (kind 8), second kind 5, part 15, aura 2, track 3, not stackable
    kArmor = 101,         // armour (kind 9), part 10, second part 11
    kRing = 102,          // accessory (kind 39), part 12
    kCostume = 110,       // kind 7 (colour tail), part 2
    kGem = 200,           // gem (kind 38), stack 20, sets into weapons
    kMythicGem = 201,     // gem of grade 5
    kDamageCrystal = 202, // kind 38, second kind 34, stack 10
    kSpirit = 203,        // spirit (kind 24), stack 1
    kPotion = 300,        // potion (kind 15), stack 99
    kPotion20 = 301,      // potion, stack 20
    kElixir = 302,        // potion, stack -1 (unlimited)
    kTonic = 303,         // potion, stack 0
    kDummy = 304,         // second kind 743, stack 99
    kCard = 400,          // kind 10 (own name and colour tail)
    kCrystal = 401,       // crystal (kind 31), stack 10
    kCrystal2 = 402,      // another crystal
    kScroll = 403,        // kind 37 (level tail), named "Scroll"
    kEmblem = 404,        // kind 8 with second kind 75 (level tail only)
    kTicket = 500,        // potion with a use period of 60 minutes
    kQuestNote = 501,     // quest item flag in the prop
    kBoundCharm = 502,    // belonging type 1 in the prop
    kUnlimited = 503,     // unlimited use
    kGold = 5431,         // the gold pseudo-item (kind 0, unlimited stack)
};

inline umbtest::ItemRecord Record(int index, short kind, short stack, uint32_t nameId) {
    umbtest::ItemRecord record;
    record.prop.index = index;
    record.prop.itemKind = kind;
    record.prop.stackMax = stack;
    record.prop.equipPart = -1;
    record.prop.equipPart2 = -1;
    record.ids.name = nameId;
    return record;
}

// The bytes of configure/propitem.dat with those records (names in language column 0).
inline std::string BuildTable() {
    struct Spec {
        int index;
        short kind, kind2, stack, part, part2;
        const char* name;
    };
    const Spec specs[] = {
        {kSword, 8, 5, 1, 15, -1, "Sword"},
        {kArmor, 9, 0, 1, 10, 11, "Armor"},
        {kRing, 39, 0, 1, 12, -1, "Ring"},
        {kCostume, 7, 0, 1, 2, -1, "Costume"},
        {kGem, 38, 0, 20, -1, -1, "Gem"},
        {kMythicGem, 38, 0, 20, -1, -1, "Mythic gem"},
        {kDamageCrystal, 38, 34, 10, -1, -1, "Damage crystal"},
        {kSpirit, 24, 0, 1, -1, -1, "Spirit"},
        {kPotion, 15, 0, 99, -1, -1, "Potion"},
        {kPotion20, 15, 0, 20, -1, -1, "Potion 20"},
        {kElixir, 15, 0, -1, -1, -1, "Elixir"},
        {kTonic, 15, 0, 0, -1, -1, "Tonic"},
        {kDummy, 15, 743, 99, -1, -1, "Dummy"},
        {kCard, 10, 0, 1, -1, -1, "Card"},
        {kCrystal, 31, 0, 10, -1, -1, "Crystal"},
        {kCrystal2, 31, 0, 10, -1, -1, "Crystal two"},
        {kScroll, 37, 0, 1, -1, -1, "Scroll"},
        {kEmblem, 8, 75, 1, -1, -1, "Emblem"},
        {kTicket, 15, 0, 1, -1, -1, "Ticket"},
        {kQuestNote, 15, 0, 99, -1, -1, "Note"},
        {kBoundCharm, 15, 0, 99, -1, -1, "Charm"},
        {kUnlimited, 15, 0, 1, -1, -1, "Lamp"},
        {kGold, 0, 0, -1, -1, -1, "Gold"},
    };
    std::vector<umbtest::ItemRecord> records;
    std::vector<umbtest::SheetEntry> sheet;
    uint32_t nameId = 1000;
    for (const Spec& spec : specs) {
        umbtest::ItemRecord record = Record(spec.index, spec.kind, spec.stack, nameId);
        record.prop.itemKind2 = spec.kind2;
        record.prop.equipPart = spec.part;
        record.prop.equipPart2 = spec.part2;
        sheet.push_back({0, nameId++, spec.name});
        PropItem& p = record.prop;
        if (spec.index == kSword) {
            p.auraSfx = 2;
            p.trackSfx = 3;
            p.price = 19;
        }
        if (spec.index == kGem) p.socketKind[0] = 8;
        if (spec.index == kMythicGem) p.grade = 5;
        if (spec.index == kTicket) p.useTime = 60;
        if (spec.index == kQuestNote) p.flags = 0x10;
        if (spec.index == kBoundCharm) record.flagsHigh = 1; // flags bits 7-8: belonging type 1
        if (spec.index == kUnlimited) p.unlimitedUse = 1;
        if (spec.index == kPotion) p.price = 5;
        records.push_back(record);
    }
    return umbtest::BuildItemFile(sheet, records);
}

// The bytes of configure/propitem.dat with a potion (kind 15, stack 99) of each index, named "Item N".
inline std::string BuildPotionTable(const std::vector<int>& indexes) {
    std::vector<umbtest::ItemRecord> records;
    std::vector<umbtest::SheetEntry> sheet;
    uint32_t nameId = 1000;
    for (int index : indexes) {
        sheet.push_back({0, nameId, "Item " + std::to_string(index)});
        records.push_back(Record(index, 15, 99, nameId++));
    }
    return umbtest::BuildItemFile(sheet, records);
}

// The bytes an archive holds.
inline std::string Bytes(const CAr& ar) {
    return std::string(reinterpret_cast<const char*>(ar.GetBuffer()), ar.GetOffset());
}

// The 23-byte head of an item record (no tail follows for the indexes without a tail), for bytes no
// writer makes.
inline void PutHead(CAr& ar, unsigned id, int index, int count = 1) {
    ar.PutUnsigned(id);
    ar.PutWord(static_cast<unsigned short>(index));
    ar.PutWord(static_cast<unsigned short>(count));
    ar.PutWord(0);
    ar.PutInt64(0);
    ar.PutInt(0);
    ar.PutBool(false);
}

// A loading archive over bytes that outlive it.
class Reader {
public:
    explicit Reader(const std::string& bytes)
        : m_bytes(bytes), m_ar(m_bytes.data(), static_cast<unsigned>(m_bytes.size()), 1) {}
    CAr& ar() { return m_ar; }
    unsigned offset() const { return m_ar.GetOffset(); }

private:
    std::string m_bytes;
    CAr m_ar;
};

// An item of that prop index, server id and count in its wire form, as the item itself writes it.
inline std::vector<uint8_t> WireRecord(int index, unsigned id, int count) {
    CItem item(index);
    item.SetId(id);
    item.SetItemNum(count);
    CAr ar;
    item.Serialize(ar);
    return std::vector<uint8_t>(ar.GetBuffer(), ar.GetBuffer() + ar.GetOffset());
}

} // namespace umbtest::items
