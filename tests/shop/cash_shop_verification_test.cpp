// Store purchases waiting for the game server's verification: each goes out as one 1943 message, in the
// order the store reported them, and a consumed purchase is not sent again.
#include <gtest/gtest.h>

#include "edition/TargetSDK.h"
#include "net/net_road_fixture.h"
#include "shop/CashShopMgr.h"

namespace nettest {
namespace {

class CashShopVerificationTest : public NetRoadTest {};

Bytes Verification(const std::string& productId, const std::string& purchaseData) {
    return Body().str(productId).str(purchaseData).u8(CCashShopMgr::GetInstance()->m_nProductType);
}

TEST_F(CashShopVerificationTest, WaitingPurchasesGoOutInArrivalOrderAndAConsumedOneStaysOut) {
    CConfig::GetInstance()->m_eIPTarget = IP_TARGET_VORN;
    CConfig::GetInstance()->m_nLoginType = 1;
    CTargetManager::GetInstance()->CreateTargetInstances(IP_TARGET_VORN, 1);
    CTargetSDK* sdk = CTargetSDK::GetInstance();
    ASSERT_NE(sdk, nullptr);
    ConnectGame();
    CCashShopMgr::GetInstance()->m_nProductType = 2;
    sdk->PushProductInfo("{\"orderId\":\"GPA.1\"}", "gem_100");
    sdk->PushProductInfo("{\"orderId\":\"GPA.2\"}", "gem_500");

    game.expectPacket(1943, Verification("gem_100", "{\"orderId\":\"GPA.1\"}"))
        .expectPacket(1943, Verification("gem_500", "{\"orderId\":\"GPA.2\"}"));
    sdk->SendProductiInfo();
    ASSERT_TRUE(Settle(game));

    sdk->PopProductInfo("gem_100"); // the server verified it: consumed
    game.expectPacket(1943, Verification("gem_500", "{\"orderId\":\"GPA.2\"}"));
    sdk->SendProductiInfo();
    ASSERT_TRUE(Settle(game));

    // Every entry into a zone sends what still waits, in this edition only.
    game.sendPacket(265, Body().u16(0)).expectPacket(1943, Verification("gem_500", "{\"orderId\":\"GPA.2\"}"));
    ASSERT_TRUE(Settle(game));
    CConfig::GetInstance()->m_eIPTarget = IP_TARGET_CORVATINE;
    const size_t before = game.received().size();
    game.sendPacket(265, Body().u16(0)).sendPacket(593, Body().u8(3).u8(2).u16(1).u16(2));
    ASSERT_TRUE(Until([] { return g_NetGame.GetChannel() == 3; }));
    for (size_t i = before; i < game.received().size(); ++i) EXPECT_NE(game.received()[i].code, 1943);
}

} // namespace
} // namespace nettest
