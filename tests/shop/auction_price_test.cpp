// The auction's market price answer (1801) read from bytes written by hand, as it reaches the open item
// tooltip: a price, no price, and bodies cut short.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "combat/Aggro.h"
#include "data/PropItem.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemwindows/ItemTooltip.h"
#include "itemwindows/ItemWindowHooks.h"
#include "shop/NetMsgAuction.h"
#include "support/ItemFixtures.h"
#include "support/ItemWindowLayouts.h"
#include "support/WorldRecords.h"
#include "ui/window_fixture.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"

using namespace umbtest::items;

namespace {

// Copies the four bytes in the machine's own order, so on a little-endian machine 3 becomes 03 00
// 00 00. The string is sized first, which keeps the zero bytes that a C string would end at.
std::string I32(int32_t v) {
    std::string s(4, '\0');
    std::memcpy(s.data(), &v, 4);
    return s;
}
std::string F32(float v) {
    std::string s(4, '\0');
    std::memcpy(s.data(), &v, 4);
    return s;
}

// The kept averages are static state shared by the tooltips, so they are cleared before and after
// a test; otherwise one test's price would answer for the next.
class AuctionPriceTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        WriteLayouts(umbtest::ItemTooltipLayouts());
        dir.write("configure/propitem.dat", BuildTable());
        CPropItem* items = CPropItem::GetInstance();
        items->SetFileName("configure/propitem.dat");
        // A failed load ends SetUp here, and gtest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(items->Load());
        m_player.ApplyActiveObj();
        CContainer* c = m_player.GetContainer();
        for (int n = 0; n < CContainer::kPackCount; ++n) c->GetBag(n)->SetPackSize(CContainer::kLoginPackSizes[n]);
        c->GetInventory()->SetPackCount(30);
        CWndItemTooltipWindowBase::ClearAuctionAvg();
    }
    void TearDown() override {
        CWndItemTooltipWindowBase::ClearAuctionAvg();
        WindowTest::TearDown();
        // m_player outlives TearDown as a member of the fixture, so the active object is cleared
        // while it still exists.
        CObj2D::ClearActiveObj();
    }
    void Deliver(const std::string& body) {
        Reader reader(body);
        CNetMsgAuction::GetInstance()->OnAuctionMarketPrice(reader.ar(), nullptr);
    }

    CUser2D m_player;
};

TEST_F(AuctionPriceTest, TheAnswerReachesTheTooltipAndItsCache) {
    CItem sword(kSword);
    sword.SetId(9);
    CItem* item = m_player.GetContainer()->GetInventory()->SetItemAt(0, &sword);
    ASSERT_NE(CWndItemTooltip::OpenWindow(4, item, nullptr, nullptr, nullptr), nullptr);
    // 25 bytes: a flag, two integers, three floats and an integer. The third float is the one the
    // tooltip shows; 1234.5 has an exact binary form, so it survives the widening to double.
    const std::string priced = std::string(1, '\1') + I32(kSword) + I32(3) + F32(10) + F32(20) + F32(1234.5f) + I32(7);
    const struct {
        const char* what;
        std::string body;
        bool cached;
        // Compared only where cached is true; -1 fills the rows that leave nothing to compare.
        double shown;
    } cases[] = {
        {"a price: the average shows and is kept by item index", priced, true, 1234.5},
        {"no price: zeros", std::string(1, '\0') + I32(kSword) + I32(0), true, 0},
        {"the smallest body is the head alone", std::string(1, '\0') + I32(kSword) + I32(0), true, 0},
        {"a head cut short is ignored", std::string(1, '\1') + I32(kSword), false, -1},
        {"prices cut short are ignored", priced.substr(0, priced.size() - 1), false, -1},
        {"an empty body is ignored", "", false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The tooltip stays open over the cases, but the cache starts empty in each: a leftover
        // entry would make the count 1 for a body that was ignored. The cut cases hold 5 and 24
        // bytes, against 9 for the whole answer without prices.
        CWndItemTooltipWindowBase::ClearAuctionAvg();
        Deliver(c.body);
        EXPECT_EQ(CWndItemTooltipWindowBase::GetAuctionAvg().count(kSword), c.cached ? 1u : 0u);
        if (c.cached) { EXPECT_DOUBLE_EQ(CWndItemTooltip::GetInstance()->GetBody()->GetShownPrice(), c.shown); }
    }
    // A second tooltip of the index shows the kept price without asking.
    Deliver(priced);
    ASSERT_NE(CWndItemTooltip::OpenWindow(4, item, nullptr, nullptr, nullptr), nullptr);
    EXPECT_DOUBLE_EQ(CWndItemTooltip::GetInstance()->GetBody()->GetShownPrice(), 1234.5);
}

// The market-price request itself tests nothing: the tooltip asks for it only while the auction's
// contents are on, and never again for an index whose average it keeps.
TEST_F(AuctionPriceTest, TheTooltipAsksForThePriceOnlyWhileTheAuctionsContentsAreOn) {
    // Static, so that the lambda below can reach it without a capture. It would also keep entries
    // if the test is repeated in one process, hence the clear.
    static std::vector<std::pair<int, int>> asked;
    asked.clear();
    CItemWindowHooks& hooks = CItemWindowHooks::Get();
    const auto kept = hooks.pfnAskAuctionPrice;
    hooks.pfnAskAuctionPrice = [](int index, int level) { asked.emplace_back(index, level); };
    CItem sword(kSword);
    sword.SetId(9);
    CItem* item = m_player.GetContainer()->GetInventory()->SetItemAt(0, &sword);
    const struct {
        const char* what;
        unsigned char contents;
        size_t asks;
    } cases[] = {{"contents off: not asked", 0, 0}, {"contents on: asked", 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The list of asks is not cleared between the cases, so the sizes are running totals: 0
        // with contents off, then 1.
        CUserAddInfo::GetInstance()->SetAuctionContentsUseAndCoupon(c.contents);
        ASSERT_NE(CWndItemTooltip::OpenWindow(4, item, nullptr, nullptr, nullptr), nullptr);
        EXPECT_EQ(asked.size(), c.asks);
    }
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::make_pair(static_cast<int>(kSword), 0));
    // Once answered, the average is kept: the next tooltip of the index asks nothing.
    Deliver(std::string(1, '\1') + I32(kSword) + I32(3) + F32(10) + F32(20) + F32(99) + I32(7));
    // The contents are still on from the last case, so the kept average is what holds the request
    // back.
    ASSERT_NE(CWndItemTooltip::OpenWindow(4, item, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(asked.size(), 1u);
    hooks.pfnAskAuctionPrice = kept;
    // Drops the instance that holds the contents flag, so the value 1 does not reach later tests.
    CUserAddInfo::DestroyInstance();
}

// A new login record of the player forgets the prices kept for the character before.
TEST_F(AuctionPriceTest, ALoginRecordForgetsTheKeptPrices) {
    CItem sword(kSword);
    sword.SetId(9);
    ASSERT_NE(CWndItemTooltip::OpenWindow(4, m_player.GetContainer()->GetInventory()->SetItemAt(0, &sword), nullptr,
                                          nullptr, nullptr),
              nullptr);
    Deliver(std::string(1, '\1') + I32(kSword) + I32(3) + F32(10) + F32(20) + F32(99) + I32(7));
    // Without an entry here the final check for an empty cache would prove nothing.
    ASSERT_EQ(CWndItemTooltipWindowBase::GetAuctionAvg().count(kSword), 1u);
    umbtest::LoginRecord record;
    record.name = "Aria";
    const umbtest::Bytes bytes = umbtest::LoginBody(record);
    CUser2D* user = new CUser2D;
    // The reader starts at the body's second byte, so the pointer moves up by one and the size
    // down by one.
    CAr ar(const_cast<uint8_t*>(bytes.data()) + 1, static_cast<unsigned>(bytes.size() - 1), 1);
    user->SerializeClient(ar);
    EXPECT_EQ(user->GetName(false), "Aria");
    user->release();
    CAggro::DestroyInstance(); // the record's start empties the attackers' list, making it
    EXPECT_TRUE(CWndItemTooltipWindowBase::GetAuctionAvg().empty());
}

} // namespace
