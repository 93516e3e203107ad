// Golden bytes of the control, mover and item records. Each record is laid out here byte by byte at
// the offsets of its file format (not through the table writer), and every field must read back from
// its own offset; the skipped slots hold a filler no field expects, so a reader one slot off shows.
// The table writer the other tests use is then held to the same layout: what it writes for the same
// values reads back the same.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/PropCtrl.h"
#include "data/PropItem.h"
#include "data/PropMover.h"
#include "data_fixture.h"
#include "support/TableWriter.h"

namespace {

constexpr unsigned char kFiller = 0x5A;

// A record of a fixed size, filled with kFiller, with values put at given offsets.
class Golden {
public:
    explicit Golden(size_t size) : m_bytes(size, static_cast<char>(kFiller)) {}
    void I32(size_t at, uint32_t v) { Put(at, &v, 4); }
    void I16(size_t at, uint16_t v) { Put(at, &v, 2); }
    void U8(size_t at, uint8_t v) { Put(at, &v, 1); }
    void F32(size_t at, float v) { Put(at, &v, 4); }
    // A text-id column group: the kept column 0 holds `id`, the other eleven a value no field takes.
    void Ids(size_t at, uint32_t id) {
        I32(at, id);
        for (size_t column = 1; column < 12; ++column) I32(at + 4 * column, 0x77777777u);
    }
    const std::string& bytes() const { return m_bytes; }

private:
    void Put(size_t at, const void* v, size_t n) {
        ASSERT_LE(at + n, m_bytes.size());
        std::memcpy(&m_bytes[at], v, n);
    }
    std::string m_bytes;
};

// The sheet the records' text ids name: a name, a description, eight sound files, two item sounds, a
// summary and a drop route.
const std::vector<umbtest::SheetEntry> kSheet = {
    {0, 21, "Golden name"}, {0, 22, "Golden description"},
    {0, 31, "s0.wav"},      {0, 32, "s1.wav"},
    {0, 33, "s2.wav"},      {0, 34, "s3.wav"},
    {0, 35, "s4.wav"},      {0, 36, "s5.wav"},
    {0, 37, "s6.wav"},      {0, 38, "s7.wav"},
    {0, 65, "use.wav"},     {0, 66, "swing.wav"},
    {0, 291, "Summary"},    {0, 292, "Drop route"},
};

// The indexed file around one record with id 1: sheet, u32 id-table size 2, u32 record count 1, the
// two offsets, for the item table the class-skill count 0, then the record.
std::string IndexedFile(const std::string& record, bool itemTable) {
    umbtest::TableFileWriter out;
    umbtest::WriteSheet(out, kSheet);
    out.U32(2);
    out.U32(1);
    const size_t recordAt = out.size() + 8 + (itemTable ? 2 : 0);
    out.U32(0);
    out.U32(static_cast<uint32_t>(recordAt));
    if (itemTable) out.U16(0);
    out.Raw(record.data(), record.size());
    return out.bytes();
}

// Control head (52 bytes) at 0 and control tail (113 bytes) at `tail`.
void PutHead(Golden& g) {
    g.I32(0, 1);           // index
    g.Ids(4, 0x00AB0015u); // name text id: top 8 bits cleared, cut to 16 bits: 21
}

void PutTail(Golden& g, size_t tail) {
    g.I32(tail + 0, 101);  // ctrlExtra1
    g.I32(tail + 4, 102);  // ctrlKind
    g.I32(tail + 8, 103);  // attrValue8
    g.I32(tail + 12, 104); // ctrlExtra2
    // tail + 16: i32 not kept; tail + 28: bool not kept (filler)
    g.I32(tail + 20, 106);                                                            // handlingType
    g.I32(tail + 24, 107);                                                            // fragmentCount
    g.I32(tail + 29, 0x00010109u);                                                    // ctrlExtra3: low 16 bits
    for (uint32_t slot = 0; slot < 8; ++slot) g.I32(tail + 33 + 4 * slot, 31 + slot); // sound text ids
    g.Ids(tail + 65, 22);                                                             // description text id
}

// Sound ids are handed out in the order the names are first read, from 1001.
void ExpectHeadAndTail(const PropCtrl& p, int firstTailSound) {
    EXPECT_EQ(p.index, 1);
    EXPECT_EQ(p.nameTextId, 21);
    EXPECT_EQ(p.name, "Golden name");
    EXPECT_EQ(p.ctrlExtra1, 101);
    EXPECT_EQ(p.ctrlKind, 102);
    EXPECT_EQ(p.attrValue8, 103);
    EXPECT_EQ(p.ctrlExtra2, 104);
    EXPECT_EQ(p.handlingType, 106);
    EXPECT_EQ(p.fragmentCount, 107);
    EXPECT_EQ(p.ctrlExtra3, 0x0109);
    for (int slot = 0; slot < 8; ++slot) EXPECT_EQ(p.soundIds[slot], firstTailSound + slot) << "sound " << slot;
    EXPECT_EQ(p.descTextId, 22);
    EXPECT_EQ(p.helpTextId, 0);
}

umbtest::RecordTextIds GoldenIds() {
    umbtest::RecordTextIds ids;
    ids.name = 0x00AB0015u;
    ids.desc = 22;
    for (uint32_t slot = 0; slot < 8; ++slot) ids.sounds[slot] = 31 + slot;
    return ids;
}

// One field of a record's own part: where the file holds it, how wide, the raw value there, and the
// value the field must read back. Narrow fields are held in an i32 whose high half carries a value
// the field must drop.
template <class Record> struct Field {
    const char* name;
    size_t at;
    char kind; // 'i' i32, 's' i16, 'b' u8, 'f' f32
    double raw;
    double expected;
    double (*read)(const Record&);
};
#define FIELD(Record, member, at, kind, raw, expected)                                                                 \
    Field<Record> {                                                                                                    \
#member, at, kind, static_cast < double>(raw), static_cast < double>(expected),                                \
            [](const Record& p) { return static_cast<double>(p.member); }                                              \
    }

template <class Record> void PutFields(Golden& g, const std::vector<Field<Record>>& fields) {
    for (const Field<Record>& f : fields) {
        switch (f.kind) {
        case 'i': g.I32(f.at, static_cast<uint32_t>(f.raw)); break;
        case 's': g.I16(f.at, static_cast<uint16_t>(f.raw)); break;
        case 'b': g.U8(f.at, static_cast<uint8_t>(f.raw)); break;
        default: g.F32(f.at, static_cast<float>(f.raw)); break;
        }
    }
}

template <class Record> void ExpectFields(const Record& p, const std::vector<Field<Record>>& fields) {
    for (const Field<Record>& f : fields) EXPECT_EQ(f.read(p), f.expected) << f.name << " at " << f.at;
}

// Mover part (58 bytes) at 52; tail at 110; 223 bytes.
const std::vector<Field<PropMover>> kMoverPart = {
    FIELD(PropMover, attrValue9, 52, 'i', 201, 201),
    FIELD(PropMover, attrValue44, 56, 'i', 202, 202),
    FIELD(PropMover, attrValue45, 60, 'i', 203, 203),
    FIELD(PropMover, level, 64, 'i', 204, 204),
    FIELD(PropMover, preemptiveStrike, 68, 'b', 1, 1),
    FIELD(PropMover, race, 69, 'b', 2, 2),
    FIELD(PropMover, creatureType, 70, 'b', 3, 3),
    FIELD(PropMover, moverExtra1, 71, 'b', 4, 4),
    FIELD(PropMover, moverExtra2, 72, 'b', 5, 5),
    FIELD(PropMover, raceSkillImmune, 73, 'b', 6, 6),
    FIELD(PropMover, attackSpeed, 74, 'i', 211, 211),
    FIELD(PropMover, moveSpeed, 78, 'i', 212, 212),
    FIELD(PropMover, hitSoundKind, 82, 'b', 7, 7),
    FIELD(PropMover, mapFlag, 83, 'b', 8, 8),
    FIELD(PropMover, cardFlag, 84, 'b', 9, 9),
    FIELD(PropMover, sex, 85, 'b', 10, 10),
    FIELD(PropMover, monsterRank, 86, 'b', 11, 11),
    FIELD(PropMover, itemIndex, 87, 'i', 218, 218),
    FIELD(PropMover, moverKind, 91, 'b', 12, 12),
    FIELD(PropMover, combatMode, 92, 'b', 1, 1),
    FIELD(PropMover, moverExtraFloat, 93, 'f', 2.25, 2.25),
    FIELD(PropMover, partsModel, 97, 'b', 1, 1),
    FIELD(PropMover, heightMin, 98, 'i', 0xFFFFFFFDu, -3),
    FIELD(PropMover, heightMax, 102, 'i', 224, 224),
    FIELD(PropMover, nameRule, 106, 'i', 13, 13),
};

std::string GoldenMover() {
    Golden g(CPropMover::kRecordSize);
    PutHead(g);
    PutFields(g, kMoverPart);
    PutTail(g, 110);
    return g.bytes();
}

void ExpectGoldenMover(const PropMover& p) {
    ExpectHeadAndTail(p, 1001);
    ExpectFields(p, kMoverPart);
}

// Item part (411 bytes) at 52; tail at 463; 576 bytes. The slots not listed are skipped by the reader
// and keep the filler.
const std::vector<Field<PropItem>> kItemPart = {
    FIELD(PropItem, groupId, 52, 'i', 2001, 2001),
    FIELD(PropItem, setItemId, 56, 'i', 2002, 2002),
    FIELD(PropItem, stackMax, 60, 'i', 0x0001FFFFu, -1),
    FIELD(PropItem, unlimitedUse, 64, 'i', 0x00020003u, 3),
    FIELD(PropItem, abilityMin, 68, 'i', 2005, 2005),
    FIELD(PropItem, abilityMax, 72, 'i', 2006, 2006),
    FIELD(PropItem, reqPromotion, 76, 'i', 0x00000107u, 7),
    FIELD(PropItem, itemKind, 80, 'i', 0x00010008u, 8),
    FIELD(PropItem, itemKind2, 84, 'i', 0x0001000Bu, 11),
    FIELD(PropItem, abilityExtra, 88, 'i', 2010, 2010),
    FIELD(PropItem, morphId, 92, 'i', 2011, 2011),
    FIELD(PropItem, weight, 96, 'f', 1.5, 1.5),
    FIELD(PropItem, price, 100, 'i', 2013, 2013),
    FIELD(PropItem, learnItemCount, 104, 'i', 2014, 2014),
    FIELD(PropItem, range, 108, 'i', 2015, 2015),
    FIELD(PropItem, areaRange, 112, 'i', 2016, 2016),
    FIELD(PropItem, extra1, 116, 'i', 0x00030011u, 17),
    FIELD(PropItem, attackStyle, 120, 'i', 0x00000104u, 4),
    FIELD(PropItem, goodDeed, 128, 'i', 0x000001FFu, -1),
    FIELD(PropItem, buffParam, 140, 'i', 2020, 2020),
    FIELD(PropItem, refreshGroup, 144, 'i', 2021, 2021),
    FIELD(PropItem, buffTimeStack, 148, 'i', 2022, 2022),
    FIELD(PropItem, buffType, 152, 'i', 2023, 2023),
    FIELD(PropItem, buffTime, 156, 'f', 12.75, 12), // truncated
    FIELD(PropItem, coolTime, 160, 'f', 2.5, 2.5),
    FIELD(PropItem, attrModif[0].nAttribute, 164, 'i', 31, 31),
    FIELD(PropItem, attrModif[0].nValueType, 168, 'i', 32, 32),
    FIELD(PropItem, attrModif[0].dValue, 172, 'f', 3.25, 3.25),
    FIELD(PropItem, attrModif[1].nAttribute, 176, 'i', 41, 41),
    FIELD(PropItem, attrModif[1].nValueType, 180, 'i', 42, 42),
    FIELD(PropItem, attrModif[1].dValue, 184, 'f', 4.5, 4.5),
    FIELD(PropItem, attrModif[2].nAttribute, 188, 'i', 51, 51),
    FIELD(PropItem, attrModif[2].nValueType, 192, 'i', 52, 52),
    FIELD(PropItem, attrModif[2].dValue, 196, 'f', -0.5, -0.5),
    FIELD(PropItem, skillType, 204, 'i', 6, 6),
    FIELD(PropItem, passive, 208, 'i', 2029, 2029),
    FIELD(PropItem, reqMP, 212, 'i', 2030, 2030),
    FIELD(PropItem, reqSkill, 216, 'i', 0x00017531u, 30001),
    FIELD(PropItem, reqSkillLevel, 220, 'i', 9, 9),
    FIELD(PropItem, extra2, 224, 'i', 0x00010021u, 33),
    FIELD(PropItem, extra3, 228, 'i', 0x00010022u, 34),
    FIELD(PropItem, reqRace, 240, 'b', 2, 2),
    FIELD(PropItem, reqClass1, 241, 'b', 6, 6),
    FIELD(PropItem, reqClass2, 242, 'b', 7, 7),
    FIELD(PropItem, socketColor, 243, 'i', 0x00000105u, 5),
    FIELD(PropItem, equipPart2, 251, 'i', 0x0001FFFEu, -2),
    FIELD(PropItem, extra4, 255, 'i', 2041, 2041),
    FIELD(PropItem, extra5, 268, 'i', 2043, 2043),
    FIELD(PropItem, equipPart, 272, 'i', 0x00010003u, 3),
    FIELD(PropItem, fakeEquipPart, 276, 'i', 0x0000FFFFu, -1),
    FIELD(PropItem, useTarget, 281, 'i', 0x00000107u, 7),
    FIELD(PropItem, socketKind[0], 285, 'i', 9, 9),
    FIELD(PropItem, socketKind[1], 289, 'i', 58, 58),
    FIELD(PropItem, socketKind[2], 293, 'i', 68, 68),
    FIELD(PropItem, socketKind[3], 297, 'i', 0x00010026u, 38),
    FIELD(PropItem, level, 301, 'i', 0x00010050u, 80),
    FIELD(PropItem, reqLevel, 305, 'i', 50, 50),
    FIELD(PropItem, grade, 309, 'i', 2055, 2055),
    FIELD(PropItem, motion, 313, 'i', 0x00010009u, 9),
    FIELD(PropItem, extra6, 317, 'i', 2057, 2057),
    FIELD(PropItem, sfx, 321, 'i', 2058, 2058),
    FIELD(PropItem, trackSfx, 325, 'i', 0x0001000Cu, 12),
    FIELD(PropItem, auraSfx, 329, 'i', 0x0001000Du, 13),
    FIELD(PropItem, useTime, 333, 'i', 2061, 2061),
    FIELD(PropItem, expireType, 337, 'i', 2062, 2062),
    // The sounds are sheet text ids (the top byte is not part of the id); the sheet names give the
    // sound ids, the first two handed out.
    FIELD(PropItem, sound1, 345, 'i', 0x0A000041u, 1001),
    FIELD(PropItem, sound2, 349, 'i', 0x00000042u, 1002),
    FIELD(PropItem, activeSkill, 353, 's', 0xFFFE, -2),
};

// The flag bits come from three places: the low two bits of the i32 at 259 (bits 7-8), five bools at
// 263 (bits 0-4) and the low two bits of the byte at 280 (bits 5-6).
constexpr unsigned kItemFlags = 0x100 | 0x20 | 0x0D;

std::string GoldenItem() {
    Golden g(CPropItem::kRecordSize);
    PutHead(g);
    PutFields(g, kItemPart);
    g.I32(259, 0xFFFFFFFEu); // low two bits 2: bit 8
    const uint8_t bits[5] = {1, 0, 1, 1, 0};
    for (size_t i = 0; i < 5; ++i) g.U8(263 + i, bits[i]);
    g.U8(280, 0xFD);         // low two bits 1: bit 5
    g.Ids(367, 0x01000123u); // summaryText: 291
    g.Ids(415, 0x00010124u); // dropRouteText: 0x10124 cut to 16 bits, 292
    PutTail(g, 463);
    return g.bytes();
}

void ExpectGoldenItem(const PropItem& p) {
    // The item part's two sounds are read before the tail's eight.
    ExpectHeadAndTail(p, 1003);
    ExpectFields(p, kItemPart);
    EXPECT_EQ(p.flags, kItemFlags);
    EXPECT_EQ(p.reserved, 0);
    EXPECT_EQ(p.summaryText, 291);
    EXPECT_EQ(p.dropRouteText, 292);
}

using RecordLayout = DataTest;

TEST_F(RecordLayout, ControlRecordIs165BytesOfHeadAndTail) {
    Golden g(CPropCtrl::kHeadSize + CPropCtrl::kTailSize);
    ASSERT_EQ(g.bytes().size(), 165u);
    PutHead(g);
    PutTail(g, 52);
    CPropCtrl* table = LoadTable<CPropCtrl>("configure/propctrl.dat", IndexedFile(g.bytes(), false));
    const PropCtrl* prop = table->GetProp(1);
    ASSERT_NE(prop, nullptr);
    ExpectHeadAndTail(*prop, 1001);
    EXPECT_EQ(table->GetDesc(const_cast<PropCtrl*>(prop)), "Golden description");

    // The writer lays the same values out the same way.
    umbtest::CtrlRecord record;
    record.prop = *prop;
    record.ids = GoldenIds();
    EXPECT_EQ(umbtest::BuildCtrlRecord(record).size(), 165u);
    CPropCtrl::DestroyInstance();
    table = LoadTable<CPropCtrl>("configure/propctrl.dat", umbtest::BuildCtrlFile(kSheet, {record}, 2));
    ASSERT_NE(table->GetProp(1), nullptr);
    ExpectHeadAndTail(*table->GetProp(1), 1001);
}

TEST_F(RecordLayout, MoverPartIs58BytesBetweenHeadAndTail) {
    ASSERT_EQ(CPropMover::kMoverPartSize, 58u);
    const std::string golden = GoldenMover();
    ASSERT_EQ(golden.size(), 223u);
    CPropMover* table = LoadTable<CPropMover>("configure/propmover.dat", IndexedFile(golden, false));
    const PropMover* prop = table->GetPropMover(1);
    ASSERT_NE(prop, nullptr);
    ExpectGoldenMover(*prop);

    umbtest::MoverRecord record;
    record.prop = *prop;
    record.ids = GoldenIds();
    EXPECT_EQ(umbtest::BuildMoverRecord(record).size(), 223u);
    CPropMover::DestroyInstance();
    table = LoadTable<CPropMover>("configure/propmover.dat", umbtest::BuildMoverFile(kSheet, {record}, 2));
    ASSERT_NE(table->GetPropMover(1), nullptr);
    ExpectGoldenMover(*table->GetPropMover(1));
}

TEST_F(RecordLayout, ItemRecordIs576BytesWithActiveSkillAt353) {
    const std::string golden = GoldenItem();
    ASSERT_EQ(golden.size(), 576u);
    CPropItem* table = LoadTable<CPropItem>("configure/propitem.dat", IndexedFile(golden, true));
    const PropItem* prop = table->GetPropItem(1);
    ASSERT_NE(prop, nullptr);
    ExpectGoldenItem(*prop);
    EXPECT_EQ(table->GetSummary(const_cast<PropItem*>(prop)), "Summary");
    EXPECT_EQ(table->GetDropRoute(const_cast<PropItem*>(prop)), "Drop route");

    umbtest::ItemRecord record;
    record.prop = *prop;
    record.ids = GoldenIds();
    record.sound1 = 65;
    record.sound2 = 66;
    record.summary = 291;
    record.dropRoute = 0x10124;
    record.buffTime = 12.75f;
    record.flagsHigh = 2;
    EXPECT_EQ(umbtest::BuildItemRecord(record).size(), 576u);
    CPropItem::DestroyInstance();
    table = LoadTable<CPropItem>("configure/propitem.dat", umbtest::BuildItemFile(kSheet, {record}, {}, 2));
    ASSERT_NE(table->GetPropItem(1), nullptr);
    ExpectGoldenItem(*table->GetPropItem(1));
}

} // namespace
