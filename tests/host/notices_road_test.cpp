// The server's texts in the field as a player sees them: after the entry the game server tells a
// literal text (516, id 0), an operator's notice (21844, mode 2) and an announcement beginning with
// "#" (21842). The toast shows "hello" 193 points above the HUD's centre until its 3 s are over, then
// "x"; the operator's notice sits 248 points above the centre; the chat holds all three, the
// announcement without its "#".
#include "road_fixture.h"

#include <filesystem>

#include "app/shell/Resolution.h"
#include "social/ChatManager.h"
#include "support/ChatLines.h"
#include "system/WndNoticeSystem.h"

TEST(NoticesRoad, ServerTextsBecomeToastsAndChatLines) {
    roadtest::Road road("scripts/roads/notices.play", [](umbtest::Scenario& scenario) {
        // After the load report (325) is answered: 516 u16 0 | str "hello"; 21844 str "gm notice" | i32 2;
        // 21842 str "#x".
        const umbtest::Bytes bodies[] = {{0, 0, 5, 'h', 'e', 'l', 'l', 'o'},
                                         {9, 'g', 'm', ' ', 'n', 'o', 't', 'i', 'c', 'e', 2, 0, 0, 0},
                                         {2, '#', 'x'}};
        const uint16_t codes[] = {516, 21844, 21842};
        for (int i = 0; i < 3; ++i) {
            umbtest::Scenario::Push push;
            push.code = codes[i];
            push.body = bodies[i];
            push.after = 325;
            push.once = true;
            scenario.pushes.push_back(push);
        }
    });
    const std::string shots = ::testing::TempDir() + "notices-road";
    std::filesystem::create_directories(shots);
    road.AfterEnd([&](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        CWndNoticeSystem* toast = CWndNoticeSystem::GetInstance();
        CWndNoticeSystemGM* gm = CWndNoticeSystemGM::GetInstance();
        ASSERT_NE(toast, nullptr);
        ASSERT_NE(gm, nullptr);
        EXPECT_EQ(toast->GetNotices().front().strText, "hello");
        EXPECT_FLOAT_EQ(toast->getPositionY(), g_hudResolution.GetCenter().y + 193);
        EXPECT_FLOAT_EQ(gm->getPositionY(), g_hudResolution.GetCenter().y + 248);
        roadtest::Frames(host, 2);
        EXPECT_TRUE(host.screenshot(shots + "/hello.png"));
        // "hello" has its 3 s, then the announcement shows.
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            CWndNoticeSystem* now = CWndNoticeSystem::GetInstance();
            return now && now->GetNotices().front().strText == "x";
        }));
        roadtest::Frames(host, 2);
        EXPECT_TRUE(host.screenshot(shots + "/announcement.png"));
        std::vector<std::string> chat = umbtest::ChatTextsOf(CHAT_WORLD);
        for (const std::string& text : umbtest::ChatTextsOf(CHAT_SYSTEM)) chat.push_back(text);
        for (const char* line : {"hello", "gm notice", "x"}) {
            bool found = false;
            for (const std::string& text : chat) found = found || text.find(line) != std::string::npos;
            EXPECT_TRUE(found) << line;
        }
        for (const std::string& text : chat) EXPECT_EQ(text.find("#x"), std::string::npos) << text;
    });
    ASSERT_TRUE(road.Walk());
}
