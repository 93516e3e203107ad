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
    {0, 21, "Golden name"}, {0, 22, "Golden description"}, {0, 31, "s0.wav"},   {0, 32, "s1.wav"},
    {0, 33, "s2.wav"},      {0, 34, "s3.wav"},             {0, 35, "s4.wav"},   {0, 36, "s5.wav"},
    {0, 37, "s6.wav"},      {0, 38, "s7.wav"},             {0, 65, "use.wav"},  {0, 66, "swing.wav"},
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
    g.I32(0, 1);             // index
    g.Ids(4, 0x00AB0015u);   // name text id: top 8 bits cleared, cut to 16 bits: 21
}

void PutTail(Golden& g, size_t tail) {
    g.I32(tail + 0, 101);    // ctrlExtra1
    g.I32(tail + 4, 102);    // ctrlKind
    g.I32(tail + 8, 103);    // attrValue8
    g.I32(tail + 12, 104);   // ctrlExtra2
    // tail + 16: i32 not kept; tail + 28: bool not kept (filler)
    g.I32(tail + 20, 106);   // handlingType
    g.I32(tail + 24, 107);   // fragmentCount
    g.I32(tail + 29, 0x00010109u); // ctrlExtra3: low 16 bits
    for (uint32_t slot = 0; slot < 8; ++slot) g.I32(tail + 33 + 4 * slot, 31 + slot); // sound text ids
    g.Ids(tail + 65, 22);    // description text id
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

// Mover part (58 bytes) at 52; tail at 110; 223 bytes.
std::string GoldenMover() {
    Golden g(CPropMover::kRecordSize);
    PutHead(g);
    g.I32(52, 201);  // attrValue9
    g.I32(56, 202);  // attrValue44
    g.I32(60, 203);  // attrValue45
    g.I32(64, 204);  // level
    g.U8(68, 1);     // preemptiveStrike
    g.U8(69, 2);     // race
    g.U8(70, 3);     // creatureType
    g.U8(71, 4);     // moverExtra1
    g.U8(72, 5);     // moverExtra2
    g.U8(73, 6);     // raceSkillImmune
    g.I32(74, 211);  // attackSpeed
    g.I32(78, 212);  // moveSpeed
    g.U8(82, 7);     // hitSoundKind
    g.U8(83, 8);     // mapFlag
    g.U8(84, 9);     // cardFlag
    g.U8(85, 10);    // sex
    g.U8(86, 11);    // monsterRank
    g.I32(87, 218);  // itemIndex
    g.U8(91, 12);    // moverKind
    g.U8(92, 1);     // combatMode
    g.F32(93, 2.25f); // moverExtraFloat
    g.U8(97, 1);     // partsModel
    g.I32(98, 0xFFFFFFFDu); // heightMin -3
    g.I32(102, 224); // heightMax
    g.I32(106, 13);  // nameRule
    PutTail(g, 110);
    return g.bytes();
}

void ExpectGoldenMover(const PropMover& p) {
    ExpectHeadAndTail(p, 1001);
    EXPECT_EQ(p.attrValue9, 201);
    EXPECT_EQ(p.attrValue44, 202);
    EXPECT_EQ(p.attrValue45, 203);
    EXPECT_EQ(p.level, 204);
    EXPECT_TRUE(p.preemptiveStrike);
    EXPECT_EQ(p.race, 2);
    EXPECT_EQ(p.creatureType, 3);
    EXPECT_EQ(p.moverExtra1, 4);
    EXPECT_EQ(p.moverExtra2, 5);
    EXPECT_EQ(p.raceSkillImmune, 6);
    EXPECT_EQ(p.attackSpeed, 211);
    EXPECT_EQ(p.moveSpeed, 212);
    EXPECT_EQ(p.hitSoundKind, 7);
    EXPECT_EQ(p.mapFlag, 8);
    EXPECT_EQ(p.cardFlag, 9);
    EXPECT_EQ(p.sex, 10);
    EXPECT_EQ(p.monsterRank, 11);
    EXPECT_EQ(p.itemIndex, 218);
    EXPECT_EQ(p.moverKind, 12);
    EXPECT_TRUE(p.combatMode);
    EXPECT_DOUBLE_EQ(p.moverExtraFloat, 2.25);
    EXPECT_TRUE(p.partsModel);
    EXPECT_EQ(p.heightMin, -3);
    EXPECT_EQ(p.heightMax, 224);
    EXPECT_EQ(p.nameRule, 13);
}

// Item part (411 bytes) at 52; tail at 463; 576 bytes. Narrow fields are held in an i32 whose high
// half carries a value the field must drop.
std::string GoldenItem() {
    Golden g(CPropItem::kRecordSize);
    PutHead(g);
    g.I32(52, 2001);        // groupId
    g.I32(56, 2002);        // setItemId
    g.I32(60, 0x0001FFFFu); // stackMax: -1
    g.I32(64, 0x00020003u); // unlimitedUse: 3
    g.I32(68, 2005);        // abilityMin
    g.I32(72, 2006);        // abilityMax
    g.I32(76, 0x00000107u); // reqPromotion: 7
    g.I32(80, 0x00010008u); // itemKind: 8
    g.I32(84, 0x0001000Bu); // itemKind2: 11
    g.I32(88, 2010);        // abilityExtra
    g.I32(92, 2011);        // morphId
    g.F32(96, 1.5f);        // weight
    g.I32(100, 2013);       // price
    g.I32(104, 2014);       // learnItemCount
    g.I32(108, 2015);       // range
    g.I32(112, 2016);       // areaRange
    g.I32(116, 0x00030011u); // extra1: 17
    g.I32(120, 0x00000104u); // attackStyle: 4
    // 124 skipped
    g.I32(128, 0x000001FFu); // goodDeed: -1
    // 132, 136 skipped
    g.I32(140, 2020);       // buffParam
    g.I32(144, 2021);       // refreshGroup
    g.I32(148, 2022);       // buffTimeStack
    g.I32(152, 2023);       // buffType
    g.F32(156, 12.75f);     // buffTime: truncated to 12
    g.F32(160, 2.5f);       // coolTime
    const float values[3] = {3.25f, 4.5f, -0.5f};
    for (size_t i = 0; i < 3; ++i) { // attrModif: attribute, value type, value
        g.I32(164 + 12 * i, static_cast<uint32_t>(31 + 10 * i));
        g.I32(168 + 12 * i, static_cast<uint32_t>(32 + 10 * i));
        g.F32(172 + 12 * i, values[i]);
    }
    // 200 skipped
    g.I32(204, 6);          // skillType
    g.I32(208, 2029);       // passive
    g.I32(212, 2030);       // reqMP
    g.I32(216, 0x00017531u); // reqSkill: 30001
    g.I32(220, 9);          // reqSkillLevel
    g.I32(224, 0x00010021u); // extra2: 33
    g.I32(228, 0x00010022u); // extra3: 34
    // 232, 236 skipped
    g.U8(240, 2);           // reqRace
    g.U8(241, 6);           // reqClass1
    g.U8(242, 7);           // reqClass2
    g.I32(243, 0x00000105u); // socketColor: 5
    // 247 skipped
    g.I32(251, 0x0001FFFEu); // equipPart2: -2
    g.I32(255, 2041);       // extra4
    g.I32(259, 0xFFFFFFFEu); // low two bits 2: flags bit 8
    const uint8_t bits[5] = {1, 0, 1, 1, 0}; // flags bits 0 to 4
    for (size_t i = 0; i < 5; ++i) g.U8(263 + i, bits[i]);
    g.I32(268, 2043);       // extra5
    g.I32(272, 0x00010003u); // equipPart: 3
    g.I32(276, 0x0000FFFFu); // fakeEquipPart: -1
    g.U8(280, 0xFD);        // low two bits 1: range type (flags bits 5-6)
    g.I32(281, 0x00000107u); // useTarget: 7
    const uint32_t kinds[4] = {9, 58, 68, 0x00010026u}; // socketKind; the last 38
    for (size_t i = 0; i < 4; ++i) g.I32(285 + 4 * i, kinds[i]);
    g.I32(301, 0x00010050u); // level: 80
    g.I32(305, 50);         // reqLevel
    g.I32(309, 2055);       // grade
    g.I32(313, 0x00010009u); // motion: 9
    g.I32(317, 2057);       // extra6
    g.I32(321, 2058);       // sfx
    g.I32(325, 0x0001000Cu); // trackSfx: 12
    g.I32(329, 0x0001000Du); // auraSfx: 13
    g.I32(333, 2061);       // useTime
    g.I32(337, 2062);       // expireType
    // 341 skipped
    g.I32(345, 0x0A000041u); // sound 1: text id 65 (the top byte is not part of the id)
    g.I32(349, 0x00000042u); // sound 2: text id 66
    g.I16(353, 0xFFFE);     // activeSkill: -2
    // 355 twelve bools skipped
    g.Ids(367, 0x01000123u); // summaryText: 291
    g.Ids(415, 0x00010124u); // dropRouteText: 0x10124 cut to 16 bits, 292
    PutTail(g, 463);
    return g.bytes();
}

void ExpectGoldenItem(const PropItem& p) {
    // The item part's two sounds are read before the tail's eight.
    ExpectHeadAndTail(p, 1003);
    EXPECT_EQ(p.groupId, 2001);
    EXPECT_EQ(p.setItemId, 2002);
    EXPECT_EQ(p.stackMax, -1);
    EXPECT_EQ(p.unlimitedUse, 3);
    EXPECT_EQ(p.abilityMin, 2005);
    EXPECT_EQ(p.abilityMax, 2006);
    EXPECT_EQ(p.reqPromotion, 7);
    EXPECT_EQ(p.itemKind, 8);
    EXPECT_EQ(p.itemKind2, 11);
    EXPECT_EQ(p.abilityExtra, 2010);
    EXPECT_EQ(p.morphId, 2011);
    EXPECT_FLOAT_EQ(p.weight, 1.5f);
    EXPECT_EQ(p.price, 2013);
    EXPECT_EQ(p.learnItemCount, 2014);
    EXPECT_EQ(p.range, 2015);
    EXPECT_EQ(p.areaRange, 2016);
    EXPECT_EQ(p.extra1, 17);
    EXPECT_EQ(p.attackStyle, 4);
    EXPECT_EQ(p.goodDeed, -1);
    EXPECT_EQ(p.buffParam, 2020);
    EXPECT_EQ(p.refreshGroup, 2021);
    EXPECT_EQ(p.buffTimeStack, 2022);
    EXPECT_EQ(p.buffType, 2023);
    EXPECT_EQ(p.buffTime, 12);
    EXPECT_FLOAT_EQ(p.coolTime, 2.5f);
    const double values[3] = {3.25, 4.5, -0.5};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p.attrModif[i].nAttribute, 31 + 10 * i);
        EXPECT_EQ(p.attrModif[i].nValueType, 32 + 10 * i);
        EXPECT_DOUBLE_EQ(p.attrModif[i].dValue, values[i]);
    }
    EXPECT_EQ(p.skillType, 6);
    EXPECT_EQ(p.passive, 2029);
    EXPECT_EQ(p.reqMP, 2030);
    EXPECT_EQ(p.reqSkill, 30001);
    EXPECT_EQ(p.reqSkillLevel, 9);
    EXPECT_EQ(p.extra2, 33);
    EXPECT_EQ(p.extra3, 34);
    EXPECT_EQ(p.reqRace, 2);
    EXPECT_EQ(p.reqClass1, 6);
    EXPECT_EQ(p.reqClass2, 7);
    EXPECT_EQ(p.socketColor, 5);
    EXPECT_EQ(p.equipPart2, -2);
    EXPECT_EQ(p.extra4, 2041);
    EXPECT_EQ(p.flags, 0x100 | 0x20 | 0x0D);
    EXPECT_EQ(p.extra5, 2043);
    EXPECT_EQ(p.equipPart, 3);
    EXPECT_EQ(p.fakeEquipPart, -1);
    EXPECT_EQ(p.useTarget, 7);
    const short kinds[4] = {9, 58, 68, 38};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p.socketKind[i], kinds[i]) << "socket kind " << i;
    EXPECT_EQ(p.level, 80);
    EXPECT_EQ(p.reqLevel, 50);
    EXPECT_EQ(p.reserved, 0);
    EXPECT_EQ(p.grade, 2055);
    EXPECT_EQ(p.motion, 9);
    EXPECT_EQ(p.extra6, 2057);
    EXPECT_EQ(p.sfx, 2058);
    EXPECT_EQ(p.trackSfx, 12);
    EXPECT_EQ(p.auraSfx, 13);
    EXPECT_EQ(p.useTime, 2061);
    EXPECT_EQ(p.expireType, 2062);
    EXPECT_EQ(p.sound1, 1001);
    EXPECT_EQ(p.sound2, 1002);
    EXPECT_EQ(p.activeSkill, -2);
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
