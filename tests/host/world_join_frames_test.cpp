// The first join into a zone as a player makes it, timed frame by frame: from the tap on the join
// button to the player standing in the field with the loading window gone, no frame of the client may
// take longer than a frame of 30 a second in an optimised build. The zone is loaded over the loading
// window's steps, not inside the frame the zone environment arrives in.
#include "road_fixture.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "login/WndCharacterSelect.h"
#include "login/WndLoading.h"
#include "platform/core/log.h"
#include "platform/core/sanitizers.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

// The frame budget holds for the optimised build; sanitizers slow every frame many times over.
#if defined(PLAT_SANITIZED) || !defined(NDEBUG)
constexpr bool kTimed = false;
#else
constexpr bool kTimed = true;
#endif
constexpr double kFrameBudgetMs = 1000.0 / 30;

bool Entered() {
    CWorld* world = CWorld::m_pInstance;
    return world && world->GetActZone() && CUser2D::GetActiveUser() && !CWndLoading::GetInstance();
}

TEST(WorldJoinFrames, AFirstJoinLoadsItsZoneOverTheLoadingStepsWithinAFrameEach) {
    roadtest::Road road("scripts/roads/select.play");
    road.AfterEnd([](plat::host::Host& host) {
        CFrameLayer* select = CWndCharacterSelect::GetInstance();
        ASSERT_NE(select, nullptr);
        plat::scene::Node* join = select->GetNodeAt(1090);
        ASSERT_NE(join, nullptr);
        roadtest::Frames(host, 21); // the list's opening animation
        const plat::core::Size& size = join->getContentSize();
        const plat::core::Vec2 at = umbtest::WindowStage::PixelOf(join, {size.width / 2, size.height / 2});
        host.tap(at.x, at.y);

        // Every frame of the entry, paced as the host paces them, each one timed whole.
        struct Frame {
            long number;
            double ms;
            std::string last; // the client's last log line of the frame
        };
        std::vector<Frame> frames;
        umbhost::FramePacer pacer;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        bool loadingSeen = false;
        for (long frame = 0; !Entered(); ++frame) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the entry did not finish";
            pacer.Wait(frame);
            const size_t logged = plat::core::Log::written();
            const auto start = std::chrono::steady_clock::now();
            host.frame(1.0f / 30);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            const std::vector<plat::core::LogEntry> lines = plat::core::Log::entriesSince(logged);
            frames.push_back({frame, ms, lines.empty() ? std::string() : lines.back().text});
            loadingSeen = loadingSeen || CWndLoading::GetInstance() != nullptr;
        }
        EXPECT_TRUE(loadingSeen) << "the zone loads behind the loading window";
        const Frame& longest =
            *std::max_element(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) { return a.ms < b.ms; });
        RecordProperty("longest_frame_ms", std::to_string(longest.ms));
        if (kTimed) {
            std::string report;
            for (const Frame& f : frames)
                if (f.ms > kFrameBudgetMs)
                    report += "\n  frame " + std::to_string(f.number) + ": " + std::to_string(f.ms) +
                              " ms, last line \"" + f.last + "\"";
            EXPECT_LE(longest.ms, kFrameBudgetMs)
                << frames.size() << " frames of the entry, over the budget:" << report;
        }
    });
    ASSERT_TRUE(road.Walk());
    EXPECT_TRUE(road.ReceivedInOrder({"game 4100", "game 325"}));
}

} // namespace
