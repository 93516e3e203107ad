// The items that wait for an event: usable while the server's event state says their event runs.
#include <cstdint>

#include "core/Ar.h"
#include "event/EventDungeonManager.h"
#include "event/EventExchange.h"
#include "item/item_fixture.h"
#include "world/User2D.h"

using namespace itemfix;

namespace {

class EventItemsTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        m_player.SetLevel(40);
        m_player.ApplyActiveObj();
    }
    void TearDown() override {
        CObj2D::ClearActiveObj();
        CEventDungeonManager::DestroyInstance();
        CEventExchange::DestroyInstance();
        ItemTest::TearDown();
    }
    // The dungeon list as 3221 brings it: one dungeon open from long ago to far ahead, or none.
    static void DungeonList(bool open) {
        CAr out;
        out.PutByte(open ? 1 : 0);
        if (open) {
            out.PutInt(1), out.PutInt(7);
            for (int i = 0; i < 4; ++i) out.PutString("");
            for (int i = 0; i < 5; ++i) out.PutInt(0);
            out.PutInt64(-(1LL << 40)), out.PutInt64(1LL << 40);
            out.PutByte(0);
        }
        const std::string bytes = Bytes(out);
        CAr in(const_cast<char*>(bytes.data()), static_cast<unsigned>(bytes.size()), 1);
        ASSERT_TRUE(CEventDungeonManager::GetInstance()->UpdateDungeonInfo(in));
    }
    // The exchange event as the login block's list brings it: running with 20 empty exchanges, or not.
    static void ExchangeEvent(bool running) {
        CAr out;
        out.PutBool(running);
        if (running) {
            out.PutUnsigned(3), out.PutString("Trade");
            out.PutInt64(0), out.PutInt64(1LL << 40);
            for (int slot = 0; slot < CEventExchange::kSlots; ++slot) {
                for (int i = 0; i < 9; ++i) out.PutUnsigned(0);
                out.PutByte(0), out.PutBool(false);
            }
        }
        const std::string bytes = Bytes(out);
        CAr in(const_cast<char*>(bytes.data()), static_cast<unsigned>(bytes.size()), 1);
        ASSERT_TRUE(CEventExchange::GetInstance()->SerializeClientList(in));
    }

    CUser2D m_player;
};

} // namespace

TEST_F(EventItemsTest, AnEventItemIsUsableWhileItsOwnEventRuns) {
    struct Case {
        int kind2;
        bool dungeonOpen, exchangeRunning;
        bool usable;
    };
    const Case cases[] = {
        {994, true, false, true},  {994, false, true, false},  {994, false, false, false}, {995, false, true, true},
        {995, true, false, false}, {995, false, false, false}, {743, true, true, false}, // a kind no event opens
    };
    CItem item(kDummy);
    PropItem& prop = *item.GetProp();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind2 << " dungeon " << c.dungeonOpen << " exchange "
                                        << c.exchangeRunning);
        prop.itemKind2 = static_cast<short>(c.kind2);
        DungeonList(c.dungeonOpen);
        ExchangeEvent(c.exchangeRunning);
        ASSERT_EQ(CEventDungeonManager::GetInstance()->IsEvent(), c.dungeonOpen);
        EXPECT_EQ(item.CanUseItem(&m_player), c.usable);
    }
}
