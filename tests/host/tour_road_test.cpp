// The tour of the screens of scripts/run, headless: after the login road, every content window of the
// main menu opened from its icon as a player opens it (the menu's pages swiped with a finger), acted on
// where one touch reaches the server, and closed by the back key; then the menu bar's mailbox, the map
// from the minimap and the bank from the banker's talk. It is judged as the run judges it on what the
// servers received (scripts/tour-road.expect); no window is left open after it. The tour holds a step
// for every window the sample's main menu opens.
#include "road_fixture.h"

#include <fstream>
#include <set>
#include <sstream>

#include "support/RoadJudge.h"
#include "support/SampleFolder.h"

namespace {

using umbtest::JudgeRoad;
using umbtest::RoadExpectation;

std::string ReadSource(const std::string& relative) {
    std::ifstream file(umbtest::SourceTreePath(relative));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(TourRoad, EveryMainMenuIconHasItsStepOfTheTour) {
    std::istringstream tour(ReadSource("scripts/tour-road.play"));
    ASSERT_TRUE(tour.good());
    std::set<std::string> opened;
    std::set<int> tapped;
    for (std::string line; std::getline(tour, line);) {
        std::istringstream words(line);
        std::string verb, what, arg;
        words >> verb >> what >> arg;
        if (verb == "wait" && what == "window") opened.insert(arg);
        if (verb == "tap" && what == "CWndMainMenu") tapped.insert(std::atoi(arg.c_str()));
    }
    for (const umbtest::SampleMenuPage& page : umbtest::SampleMenuPages()) {
        if (page.frame == 0) continue; // sleep mode opens nothing
        SCOPED_TRACE(page.caption);
        EXPECT_TRUE(tapped.count(page.page)) << "the tour taps the icon of page " << page.page;
        EXPECT_TRUE(opened.count(page.window)) << "the tour waits for " << page.window;
    }
}

TEST(TourRoad, EveryScreenOpensFromTheMainMenuAndClosesByBack) {
    roadtest::Road road(std::vector<std::string>{"scripts/login-road.play", "scripts/tour-road.play"});
    road.AfterEnd([](plat::host::Host&) {
        // Back closed every window it opened, the main menu last.
        std::vector<std::string> open;
        for (const auto& [name, window] : CRootLayer::GetInstance()->GetFrameMap())
            if (window && window->isVisible()) open.push_back(name);
        EXPECT_TRUE(open.empty()) << "left open: " << ::testing::PrintToString(open);
        EXPECT_EQ(CWndMainMenu::GetInstance(), nullptr);
    });
    if (!road.Walk()) {
        FAIL() << "the last requests the servers received:\n" << roadtest::LastRequests(*road.servers, 20);
    }
    std::vector<RoadExpectation> expectations;
    std::string error;
    ASSERT_TRUE(umbtest::LoadRoadExpectations(umbtest::SourceTreePath("scripts/tour-road.expect"), expectations, error))
        << error;
    const umbtest::RoadVerdict verdict = JudgeRoad(road.servers->RequestLog(), expectations);
    EXPECT_TRUE(verdict.done) << verdict.missing;
    EXPECT_EQ(verdict.met.size(), expectations.size());
}

} // namespace
