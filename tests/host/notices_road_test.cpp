// The server's texts in the field as a player sees them: after the entry the game server tells a
// literal text (516, id 0), an operator's notice (21844, mode 2), an announcement beginning with "#"
// (21842), text 98 (516), which the skill bar shows in a balloon, and the broadcasts 3550 and 3560
// (594). The toast shows "hello" 193 points above the HUD's centre until its 3 s are over, then "x";
// the operator's notice sits 248 points above the centre; the chat holds the first three, the
// announcement without its "#", and 3550 in grey but not 3560; the strip runs 3550, then 3560.
#include "road_fixture.h"

#include <algorithm>
#include <filesystem>

#include "shell/Resolution.h"
#include "social/ChatManager.h"
#include "support/ChatLines.h"
#include "system/WndHudNotice.h"
#include "system/WndNoticeSystem.h"
#include "ui/Label.h"

TEST(NoticesRoad, ServerTextsBecomeToastsAndChatLines) {
    // The scenario's pushes after the load report: the literal text, the operator's notice, the "#"
    // announcement, server text 98 and the broadcasts 3550 and 3560.
    roadtest::Road road("scripts/roads/notices.play");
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
        // Text 98 is the skill bar's balloon, not a toast (the scenario pushes it after the toasts' texts).
        ASSERT_TRUE(roadtest::FramesUntil(host, [&host] {
            const std::vector<std::string> shown = host.inspector().visibleTexts();
            return std::find(shown.begin(), shown.end(), "지금은 사용할 수 없습니다.") != shown.end();
        }));
        roadtest::Frames(host, 2);
        EXPECT_TRUE(host.screenshot(shots + "/hello.png"));
        // The strip runs the broadcasts in turn, 3550 first.
        CWndHudNotice* strip = CWndHudNotice::GetInstance();
        ASSERT_NE(strip, nullptr);
        auto stripText = [strip] {
            return strip->GetShownLabel() ? strip->GetShownLabel()->getString() : std::string();
        };
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return stripText() == "용사의 탑이 열렸습니다."; }));
        roadtest::Frames(host, 20);
        EXPECT_TRUE(host.screenshot(shots + "/strip.png"));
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

        // The broadcasts: 3550 copied to the chat in grey as it arrives, 3560 not (each is in the chat
        // history once the strip shows it).
        auto greyCopy = [](const char* text) {
            for (const CHAT_ITEM& line : umbtest::ChatLinesOf(CHAT_WORLD))
                if (line.strText == text && line.colour == plat::core::Color3B(0xCC, 0xCC, 0xCC)) return true;
            return false;
        };
        EXPECT_TRUE(greyCopy("용사의 탑이 열렸습니다."));
        EXPECT_FALSE(greyCopy("월드 보스가 나타났습니다."));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return stripText() == "월드 보스가 나타났습니다."; }));
    });
    ASSERT_TRUE(road.Walk());
}
