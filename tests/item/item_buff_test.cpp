/*
 * Drives CItemBuffManager against a six-row prop table that the fixture writes to disk and loads
 * before each test. The tests add buffs by prop index and duration, then read the list back
 * through its length, its sorted selections, its removals and its serialized bytes. Time is
 * stepped by hand, so a buff runs down only when a test advances the clock.
 */
#include "item_fixture.h"
#include "itemuse/ItemBuffManager.h"

namespace {

// Buff props: groups, refresh groups, good-deed values and first attributes of their own.
class ItemBuffTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // Stepped time is what lets a remaining time be compared to within 1e-6.
        plat::core::Clock::useStepped();
        struct Spec {
            int index;
            int group, refresh;
            signed char goodDeed;
            short kind;
            int attribute;
        };
        // Props 4 and 5 have no group, only a group to refresh: 4 names group 10, which prop 1
        // holds, and 5 names 99, which no row holds.
        const Spec specs[] = {
            {1, 10, 0, 1, 5, 30}, {2, 20, 0, 1, 0, 31}, {3, 30, 0, -1, 0, 30},
            {4, 0, 10, 1, 0, 0},  {5, 0, 99, 1, 0, 0},  {6, 40, 0, 0, 4, 0},
        };
        std::vector<umbtest::ItemRecord> records;
        for (const Spec& s : specs) {
            umbtest::ItemRecord record;
            record.prop.index = s.index;
            record.prop.groupId = s.group;
            record.prop.refreshGroup = s.refresh;
            record.prop.goodDeed = s.goodDeed;
            record.prop.itemKind = s.kind;
            record.prop.attrModif[0].nAttribute = s.attribute;
            records.push_back(record);
        }
        Write("configure/propitem.dat", umbtest::BuildItemFile({}, records));
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(CPropItem::GetInstance()->Load());
    }
    // Reduces a selection to prop indexes in its own order, so one comparison checks both
    // membership and sorting.
    static std::vector<int> Props(const std::vector<CBuffElem*>& buffs) {
        std::vector<int> props;
        for (const CBuffElem* buff : buffs) props.push_back(buff->GetPropIndex());
        return props;
    }
};

} // namespace

TEST_F(ItemBuffTest, AddingTwiceRestartsAndARefreshOnlyRefreshes) {
    CItemBuffManager buffs;
    buffs.addBuff(1, 30);
    plat::core::Clock::advance(20);
    // 10 s are left of the first 30; the second add sets 30 again, not 40, and makes no second
    // entry.
    buffs.addBuff(1, 30);
    EXPECT_EQ(buffs.GetbuffLength(), 1u);
    EXPECT_NEAR(buffs.getItemBuffAt(0)->GetRemainingTime(), 30.0, 1e-6);
    buffs.addBuff(4, 50); // refreshes group 10
    EXPECT_EQ(buffs.GetbuffLength(), 1u);
    EXPECT_EQ(buffs.getItemAt(0), 1) << "the refreshed buff keeps its prop";
    EXPECT_NEAR(buffs.getItemBuffAt(0)->GetRemainingTime(), 50.0, 1e-6);
    buffs.addBuff(5, 50);   // refreshes a group nobody has
    buffs.addBuff(999, 50); // no record
    EXPECT_EQ(buffs.GetbuffLength(), 1u);
    EXPECT_TRUE(buffs.isBuff(1));
    EXPECT_FALSE(buffs.isBuff(2));
    // A position past the end of the list answers 0.
    EXPECT_EQ(buffs.getItemAt(5), 0);
}

TEST_F(ItemBuffTest, SelectionsSortByDurationAndOwnNothing) {
    CItemBuffManager buffs;
    buffs.addBuff(1, 5);
    buffs.addBuff(2, 5);
    buffs.addBuff(6, 9);
    buffs.addBuff(3, 7);
    // Longest first: 6 has 9 s, while 2 and 1 tie at 5 s and the later one added leads. Prop 6 has
    // a good-deed value of 0 and still counts as good; only 3, with -1, is left out.
    EXPECT_EQ(Props(buffs.getGoodBuffVector()), (std::vector<int>{6, 2, 1}));
    EXPECT_EQ(Props(buffs.getGoodBuffVector()), (std::vector<int>{6, 2, 1}));
    EXPECT_EQ(Props(buffs.getNotGoodBuffVector()), (std::vector<int>{3}));
    EXPECT_EQ(Props(buffs.getGoodBuffVectorParty()), (std::vector<int>{6, 1}));
    EXPECT_EQ(buffs.GetbuffLength(), 4u);
    EXPECT_EQ(buffs.getItemBuffAt(3)->GetPosition(), 3u) << "a selection numbers the list";
    buffs.clearBuff();
    EXPECT_EQ(buffs.GetbuffLength(), 0u);
    EXPECT_TRUE(buffs.getGoodBuffVector().empty());
}

TEST_F(ItemBuffTest, RemovingByGroupAndByAttribute) {
    CItemBuffManager buffs;
    for (int prop : {1, 2, 3, 6}) buffs.addBuff(prop, 10);
    // Prop 6 has 0 as its first attribute, yet removing by 0 takes nothing away.
    buffs.removeWithAttr(0);
    EXPECT_EQ(buffs.GetbuffLength(), 4u);
    buffs.removeWithAttr(30); // props 1 and 3, one after the other
    EXPECT_EQ(buffs.GetbuffLength(), 2u);
    EXPECT_EQ(buffs.getItemAt(0), 2);
    // The argument is a prop index, not a group: prop 6 is in group 40. Only prop 2 remains, so
    // kind 4 is no longer found.
    buffs.deleteBuff(6);
    EXPECT_EQ(buffs.GetbuffLength(), 1u);
    EXPECT_EQ(buffs.findWithKind(4), nullptr);
    EXPECT_NE(buffs.findWithKind2(0), nullptr);
}

TEST_F(ItemBuffTest, TheListRoundTripsAndCountsItsRunningBuffs) {
    CItemBuffManager buffs;
    buffs.addBuff(1, 100);
    buffs.addBuff(2, 3);
    CAr out;
    buffs.SerializeBuff(out);
    // One count byte, then eight bytes per buff: prop and seconds as little-endian 32-bit values,
    // 0x64 being 100. That makes 1 + 2 * 8 = 17, passed explicitly because the text contains zero
    // bytes.
    EXPECT_EQ(itemfix::Bytes(out), std::string("\x02\x01\0\0\0\x64\0\0\0\x02\0\0\0\x03\0\0\0", 17));
    itemfix::Reader reader(itemfix::Bytes(out));
    CItemBuffManager back;
    ASSERT_TRUE(back.SerializeBuff(reader.ar()));
    EXPECT_EQ(back.GetbuffLength(), 2u);
    EXPECT_EQ(back.GetBuffValidCount(), 2);
    // After 5 s the 3 s buff has run out and the 100 s one has 95 left.
    plat::core::Clock::advance(5);
    EXPECT_EQ(back.GetBuffValidCount(), 1);
    EXPECT_TRUE(back.IsValiidBuff());
    EXPECT_NE(back.GetReadTime(), 0u);

    // Reading replaces the list: a count of zero empties the two buffs held.
    itemfix::Reader none(std::string(1, '\0'));
    ASSERT_TRUE(back.SerializeBuff(none.ar()));
    EXPECT_EQ(back.GetbuffLength(), 0u);

    // The count byte is followed by four bytes, half of one entry, so the read fails and leaves no
    // partial buff behind.
    itemfix::Reader hostile(std::string("\xFF\x01\0\0\0", 5));
    EXPECT_FALSE(back.SerializeBuff(hostile.ar()));
    EXPECT_EQ(back.GetbuffLength(), 0u);
}
