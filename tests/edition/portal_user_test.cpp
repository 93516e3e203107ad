#include "edition/WeftLarchLocalUser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edition/TargetManager.h"
#include "edition/TargetSDK.h"
#include "edition/WeftLarchTracker.h"
#include "social/ChatManager.h"
#include "support/ChatLines.h"
#include "support/RecordingSdk.h"

namespace {

// Logout and the return to the title forget the login, not the character last entered nor the
// re-login flag.
TEST(PortalUser, DeleteKeepsTheCharacterTheServerAndTheReLogin) {
    std::string name = "Aria";
    std::string coupon = "SPRING";
    g_pWeftLarchLocalUser.SetUserID("portal-1");
    g_pWeftLarchLocalUser.SetCharName(name);
    g_pWeftLarchLocalUser.SetServerId("564");
    g_pWeftLarchLocalUser.SetCoponCode(coupon);
    g_pWeftLarchLocalUser.SetLogout(true);
    g_pWeftLarchLocalUser.SetReLogin(true);
    CWeftLarchUser::m_isAutoLogin = true;

    CWeftLarchUser& user = g_pWeftLarchLocalUser;
    user.Delete();
    EXPECT_EQ(g_pWeftLarchLocalUser.GetUserID(), "");
    EXPECT_FALSE(CWeftLarchUser::m_isAutoLogin);
    EXPECT_EQ(g_pWeftLarchLocalUser.GetCouponCode(), "");
    EXPECT_FALSE(g_pWeftLarchLocalUser.IsLogout());
    EXPECT_EQ(g_pWeftLarchLocalUser.GetCharName(), "Aria");
    EXPECT_EQ(g_pWeftLarchLocalUser.GetServerId(), "564");
    EXPECT_TRUE(g_pWeftLarchLocalUser.IsReLogin());
    g_pWeftLarchLocalUser.Initialize();
    EXPECT_EQ(g_pWeftLarchLocalUser.GetServerId(), "564") << "Initialize changes nothing";
}

// The plain portal user has none of the local user's values, though they share the static record.
TEST(PortalUser, PlainUserAnswersEmptyTexts) {
    g_pWeftLarchLocalUser.SetServerId("17");
    std::string coupon = "SPRING";
    g_pWeftLarchLocalUser.SetCoponCode(coupon);
    CWeftLarchUser plain;
    EXPECT_EQ(plain.GetServerId(), "");
    EXPECT_EQ(plain.GetCouponCode(), "");
    EXPECT_FALSE(plain.IsLogout());
    plain.SetServerId("99"); // nothing
    EXPECT_EQ(g_pWeftLarchLocalUser.GetServerId(), "17");
}

// Outside a zone the chat takes lines only while the player must log in again.
TEST(PortalUser, ChatOutsideAZoneOnlyWhileReLoginIsSet) {
    CChatManager* chat = CChatManager::GetInstance();
    EXPECT_FALSE(chat->AddChat("hi", 0, 1, 0, "a", 0, 0, false, "", 0, 0, false, false));
    g_pWeftLarchLocalUser.SetReLogin(true);
    EXPECT_TRUE(chat->AddChat("hi", 0, 1, 0, "a", 0, 0, false, "", 0, 0, false, false));
    EXPECT_EQ(umbtest::ChatLinesOf(CHAT_GENERAL).size(), 1u);
}

TEST(PortalUser, ServerIdIsTheLowTwelveBitsOfTheCharacterId) {
    struct Case {
        unsigned long long id;
        const char* server;
    };
    const Case cases[] = {{0x1234, "564"}, {0xABCDEF0001234ULL, "564"}, {0xFFF, "4095"}, {0x1000, "0"}};
    for (const Case& c : cases) EXPECT_EQ(CWeftLarchLocalUser::ServerIdOf(c.id), c.server);
}

// The tracker passes names to the SDK layer's native call while it is enabled.
TEST(PortalTracker, ForwardsNamesOnlyWhileEnabled) {
    umbtest::ScopedRecordingSdk recording;
    umbtest::RecordingSdk* sdk = recording.get();
    CWeftLarchTracker* tracker = CWeftLarchTracker::GetInstance();
    ASSERT_NE(tracker, nullptr);
    EXPECT_TRUE(tracker->m_bEnable);
    tracker->SendTracking("Tutorial Complete");
    tracker->m_bEnable = false;
    tracker->SendTracking("Level 10");
    EXPECT_EQ(sdk->calls, std::vector<std::string>{"native Tutorial Complete"});
    CWeftLarchTracker::DestroyInstance();
    EXPECT_EQ(CWeftLarchTracker::m_pInstance, nullptr);
}

} // namespace
