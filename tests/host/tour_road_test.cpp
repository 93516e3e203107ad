// The tour of the screens of scripts/run, headless: after the login road, every content window of the
// main menu opened from its icon as a player opens it (the menu's pages swiped with a finger), acted on
// where one touch reaches the server, and closed by the back key (the bag's tooltip routes taken and the
// mailbox's guide started and finished on the way); then the menu bar's mailbox, the map from the
// minimap, the bank from the banker's talk, the chat window, whose line goes to the chatting server, the
// menu bar's event popup, sleep mode, the quit question and a death with its revival. It is judged as
// the run judges it on what the servers received (scripts/tour-road.expect); no window is left open
// after it.
// The tour holds a step for every window the sample's main menu opens. Beside it: the pets and the
// events again after a return from the character list, the map's ruby and close buttons apart, the
// ranking rows' pictures inside their rows, and no window's caption, close button or placeholder text
// over its controls.
#include "road_fixture.h"

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "controls/ListControl.h"
#include "event/WndEventPopup.h"
#include "features/PropPet.h"
#include "growth/PetManager.h"
#include "growth/PetTabs.h"
#include "growth/PetWindows.h"
#include "growth/skill/SkillWindow.h"
#include "guild/TabGuildList.h"
#include "guild/WndGuildMemberOption.h"
#include "maps/WndMapnav.h"
#include "platform/scene/menu_item.h"
#include "pvp/PanelRankingList.h"
#include "questwindows/QuestBookTabs.h"
#include "questwindows/WndQuest.h"
#include "render/ShaderSprite.h"
#include "shop/WndCashShop.h"
#include "support/RoadJudge.h"
#include "support/SampleFolder.h"
#include "support/WindowProbe.h"
#include "ui/BaseControl.h"
#include "ui/Label.h"

namespace {

using umbtest::JudgeRoad;
using umbtest::RoadExpectation;

// What a button's picture covers on the screen, in pixels (left, bottom, right, top).
std::array<float, 4> ScreenBox(plat::scene::Node* node) {
    if (auto* button = dynamic_cast<CButtonControl*>(node); button && button->GetMenuItem())
        node = button->GetMenuItem();
    const plat::core::Size& size = node->getContentSize();
    const plat::core::Vec2 low = umbtest::WindowStage::PixelOf(node, {0, 0});
    const plat::core::Vec2 high = umbtest::WindowStage::PixelOf(node, {size.width, size.height});
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x), std::max(low.y, high.y)};
}

// The login road into the run's field (the tour's scenario).
void FieldScenario(umbtest::Scenario& scenario) {
    std::string error;
    ASSERT_TRUE(umbtest::Scenario::Load("field", scenario, error)) << error;
}

// The main menu from the menu bar, and the window of one of its icons on the first page.
bool OpenFromMenu(plat::host::Host& host, int page, const std::string& window) {
    return roadtest::PlayLines(host, "tap CWndSubMenu 197\nwait window CWndMainMenu\nframes 10\ntap CWndMainMenu " +
                                         std::to_string(page) + "\nwait window " + window + "\nframes 20\n");
}

bool Overlap(const std::array<float, 4>& a, const std::array<float, 4>& b) {
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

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
    // The back key with nothing open asks the quit question as the host asks it.
    roadtest::HostExitQuestion question;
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

// A character that goes back to the character list and enters again finds what the server sends
// after each entry: its pets in the pet window and the running events in the event popup.
TEST(TourRoad, BackFromTheCharacterListThePetsAndTheEventsAreThereAgain) {
    roadtest::Road road("scripts/login-road.play", FieldScenario);
    road.AfterEnd([](plat::host::Host& host) {
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CPetManager::GetInstance()->GetUserPet(1) != nullptr; }))
            << "the pets after the first entry";
        // The settings' account page, its character select button, and the same character again.
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndSubMenu 197\n"
                                              "wait window CWndMainMenu\n"
                                              "tap CWndMainMenu 3950\n"
                                              "wait window CWndSystem\n"
                                              "tap CWndSystem 1695\n"
                                              "frames 10\n"
                                              "tap CWndSystem 1043\n"
                                              "wait window CWndCharacterSelect 60\n"
                                              "wait closed CWndLoading\n"
                                              "wait text \"Lv.55 Aria\" 30\n"
                                              "tap CWndCharacterSelect 1090\n"
                                              "wait window CWndLoading\n"
                                              "wait closed CWndLoading 60\n"
                                              "wait object \"Aria\" 60\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            const UserPet* pet = CPetManager::GetInstance()->GetUserPet(1);
            return pet && pet->m_nCount == 2 && CPetManager::GetInstance()->GetUserPet(2);
        })) << "the pets after the second entry";
        // The pet window from the main menu shows an owned pet on its info page.
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndSubMenu 197\n"
                                              "wait window CWndMainMenu\n"
                                              "frames 10\n"
                                              "tap CWndMainMenu 15\n"
                                              "wait window CWndPetWindow\n"
                                              "frames 20\n"));
        const CTabPetListInfo* info = CTabPetListInfo::GetInstance();
        ASSERT_NE(info, nullptr);
        ASSERT_NE(info->GetShowPet(), nullptr);
        EXPECT_NE(CPetManager::GetInstance()->GetUserPet(info->GetShowPet()->petId), nullptr) << "an owned pet shows";
        ASSERT_TRUE(roadtest::PlayLines(host, "back\nwait closed CWndPetWindow\nback\nwait closed CWndMainMenu 5\n"));
        // The event popup from the menu bar lists the buffs' category and the exchange.
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndSubMenu 57\nwait window CWndEventPopup\nframes 20\n"));
        CWndEventPopup* popup = CWndEventPopup::GetInstance();
        ASSERT_NE(popup, nullptr);
        auto* list = dynamic_cast<CListControl*>(popup->GetNodeAt(CWndEventPopup::kList));
        ASSERT_NE(list, nullptr);
        std::vector<int> rows;
        for (int n = 0; n < list->GetListItemCount(); ++n) rows.push_back(list->GetItemAt(n)->getTag());
        EXPECT_NE(std::find(rows.begin(), rows.end(), static_cast<int>(CWndEventPopup::kExchange)), rows.end())
            << "the exchange event's row, among " << ::testing::PrintToString(rows);
        ASSERT_TRUE(roadtest::PlayLines(host, "back\nwait closed CWndEventPopup\n"));
    });
    ASSERT_TRUE(road.Walk()) << roadtest::LastRequests(*road.servers, 20);
}

// From the main menu's icons: the quest book opens on its main quests, listed, and the member
// statistics of a player without a guild show the sums of no members.
TEST(TourRoad, TheQuestBookOpensOnItsMainQuestsAndTheStatisticsShowNoMembers) {
    roadtest::Road road("scripts/login-road.play", FieldScenario);
    road.AfterEnd([](plat::host::Host& host) {
        ASSERT_TRUE(OpenFromMenu(host, 12, "CWndQuest"));
        CTabMainQuest* page = CTabMainQuest::GetInstance();
        ASSERT_NE(page, nullptr) << "the main quest tab is chosen";
        EXPECT_TRUE(umbhost::ShowsOnScreen(page));
        auto* list = dynamic_cast<CListControl*>(page->GetNodeAt(CTabMainQuest::kList));
        ASSERT_NE(list, nullptr);
        EXPECT_GT(list->GetListItemCount(), 0) << "the chapter's quests";
        ASSERT_TRUE(roadtest::PlayLines(host, "back\nwait closed CWndQuest\n"));
        // The statistics on the menu's last page.
        ASSERT_TRUE(roadtest::PlayLines(host, "drag 1200 170 800 170 8\nframes 20\n"
                                              "drag 1200 170 800 170 8\nframes 20\n"
                                              "tap CWndMainMenu 3961\n"
                                              "wait window CWndGuildMemberStatus\n"
                                              "frames 10\n"));
        CWndGuildMemberStatus* stats = CWndGuildMemberStatus::GetInstance();
        ASSERT_NE(stats, nullptr);
        const std::vector<std::string> none = {"0", "0/", "0", "0", "0", "", "", "", ""};
        for (int i = 0; i < CWndGuildMemberStatus::kTexts; ++i)
            EXPECT_EQ(umbtest::LabelControlText(stats, CWndGuildMemberStatus::kLabels[i]), none[static_cast<size_t>(i)])
                << i;
        ASSERT_TRUE(roadtest::PlayLines(host, "back\nwait closed CWndGuildMemberStatus\n"));
    });
    ASSERT_TRUE(road.Walk()) << roadtest::LastRequests(*road.servers, 20);
}

bool Inside(const std::array<float, 4>& inner, const std::array<float, 4>& outer) {
    return inner[0] >= outer[0] && inner[1] >= outer[1] && inner[2] <= outer[2] && inner[3] <= outer[3];
}

// The skill window of the sample's chaser lists her class's skills on their pages, as her login record
// and the class's record give them, each row's icon inside its row: the active skills with their
// steps (the one that opens at level 60 locked, with its reason), the passive ones (the one whose level
// she has reached opened by the client) and the race skills of her class.
TEST(TourRoad, TheSkillWindowListsTheChasersSkillsOnTheirPages) {
    roadtest::Road road("scripts/login-road.play", FieldScenario);
    road.AfterEnd([](plat::host::Host& host) {
        ASSERT_TRUE(OpenFromMenu(host, 3620, "CWndSkill"));
        struct Row {
            const char* name;
            const char* step;
            bool locked;
        };
        auto check = [](CTabSkillList* page, const std::vector<Row>& rows) {
            ASSERT_NE(page, nullptr);
            EXPECT_TRUE(umbhost::ShowsOnScreen(page));
            ASSERT_EQ(page->GetRowCount(), static_cast<int>(rows.size()));
            for (size_t i = 0; i < rows.size(); ++i) {
                CPanelSkillList* row = page->GetRow(static_cast<int>(i));
                ASSERT_NE(row, nullptr) << i;
                EXPECT_EQ(umbtest::LabelControlText(row, CPanelSkillList::kName), rows[i].name) << i;
                EXPECT_EQ(umbtest::LabelControlText(row, CPanelSkillList::kStep), rows[i].step) << i;
                EXPECT_EQ(row->IsLocked(), rows[i].locked) << rows[i].name;
                ASSERT_NE(row->GetIcon(), nullptr) << rows[i].name;
                EXPECT_TRUE(Inside(ScreenBox(row->GetIcon()), ScreenBox(row))) << rows[i].name << "'s icon";
            }
            CWndSkillListInfo* info = page->GetInfo();
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(umbtest::LabelControlText(info, CWndSkillListInfo::kName), rows.front().name)
                << "the first row is shown";
            ASSERT_NE(info->GetIcon(), nullptr);
            EXPECT_TRUE(Inside(ScreenBox(info->GetIcon()), ScreenBox(info))) << "the info panel's icon";
        };
        check(CTabSkillActive::GetInstance(), {{"Chaser Strike", "강화단계 1 / 1", false},
                                               {"Hunter's Fury", "강화단계 1 / 1", false},
                                               {"Shadow Step", "강화단계 2 / 3", false},
                                               {"Piercing Bolt", "강화단계 1 / 3", false},
                                               {"Hunter's Mark", "강화단계 1 / 2", false},
                                               {"Blade Storm", "Lv. 60 오픈", true}});
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndSkill 1690\nframes 10\n"));
        check(CTabSkillPassive::GetInstance(),
              {{"Keen Eye", "강화단계 1 / 3", false}, {"Iron Will", "강화단계 1 / 2", false}});
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndSkill 1691\nframes 10\n"));
        check(CTabSkillBuff::GetInstance(),
              {{"Slayer's Vigor", "강화단계 1 / 1", false}, {"Holy Guard", "강화단계 1 / 1", false}});
        ASSERT_TRUE(roadtest::PlayLines(host, "back\nwait closed CWndSkill\n"));
    });
    ASSERT_TRUE(road.Walk()) << roadtest::LastRequests(*road.servers, 20);
}

// The windows of the main menu's first page, opened from their icons: none draws its caption over one of
// its controls (a window whose layout puts a control there shows no caption), nor has a control under
// its close button.
// Neither the window's close button nor its caption stands over one of its controls (its pages and
// lists included); true when the window shows a caption.
bool ExpectCloseButtonAndCaptionClear(CFrameLayer* window) {
    if (plat::scene::Node* close = window->GetCloseButton()) {
        for (plat::scene::Node* child : window->getChildren()) {
            auto* control = dynamic_cast<CBaseControl*>(child);
            if (control && control != close && umbhost::ShowsOnScreen(control)) {
                EXPECT_FALSE(Overlap(ScreenBox(close), ScreenBox(control)))
                    << "control " << control->getTag() << " under the close button";
            }
        }
    }
    CLabel* caption = window->GetCaption();
    if (!caption || !umbhost::ShowsOnScreen(caption) || caption->getString().empty()) return false;
    for (plat::scene::Node* child : window->getChildren()) {
        auto* control = dynamic_cast<CBaseControl*>(child);
        if (control && umbhost::ShowsOnScreen(control)) {
            EXPECT_FALSE(Overlap(ScreenBox(caption), ScreenBox(control)))
                << "the caption \"" << caption->getString() << "\" over control " << control->getTag();
        }
    }
    return true;
}

TEST(TourRoad, NoWindowOfTheMenusFirstPageDrawsItsCaptionOrCloseButtonOverAControl) {
    roadtest::Road road("scripts/login-road.play", FieldScenario);
    road.AfterEnd([](plat::host::Host& host) {
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndSubMenu 197\nwait window CWndMainMenu\nframes 10\n"));
        const std::pair<int, const char*> windows[] = {
            {13, "CWndCharacterWindow"}, {12, "CWndQuest"},      {3950, "CWndSystem"},
            {14, "CWndEnhance"},         {3625, "CWndMakeItem"}, {3623, "CWndMainMonsterCollectWindow"},
            {16, "CWndTransformWindow2"}};
        int captions = 0;
        for (const auto& [page, name] : windows) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndMainMenu " + std::to_string(page) + "\nwait window " + name +
                                                      "\nframes 20\n"));
            CFrameLayer* window = CRootLayer::GetInstance()->FindFrame(name);
            ASSERT_NE(window, nullptr);
            if (ExpectCloseButtonAndCaptionClear(window)) ++captions;
            ASSERT_TRUE(roadtest::PlayLines(host, std::string("back\nwait closed ") + name + "\n"));
        }
        EXPECT_GT(captions, 0) << "windows with room for it keep their caption";
    });
    ASSERT_TRUE(road.Walk()) << roadtest::LastRequests(*road.servers, 20);
}

// The same on the menu's last page: the events window, which lowers its close button beside its pages,
// and the mailbox under its caption (its first opening's guide finished by its box's OK).
TEST(TourRoad, NoWindowOfTheMenusLastPageDrawsItsCaptionOrCloseButtonOverAControl) {
    roadtest::Road road("scripts/login-road.play", FieldScenario);
    road.AfterEnd([](plat::host::Host& host) {
        const std::string lastPage = "tap CWndSubMenu 197\nwait window CWndMainMenu\nframes 10\n"
                                     "drag 1200 170 800 170 8\nframes 20\ndrag 1200 170 800 170 8\nframes 20\n";
        const struct {
            std::string open;
            const char* window;
            std::string close;
        } windows[] = {
            {lastPage + "tap CWndMainMenu 3958\n", "CWndEventPopup",
             "back\nwait closed CWndEventPopup\nwait closed CWndMainMenu 5\n"},
            {lastPage + "tap CWndMainMenu 3959\nwait window CWndGuideBox\ntap CWndGuideBox 1484\n"
                        "wait closed CWndGuideBox\n",
             "CWndMail", "back\nwait closed CWndMail\nwait closed CWndMainMenu 5\n"},
        };
        for (const auto& [open, name, close] : windows) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(roadtest::PlayLines(host, open + "wait window " + name + "\nframes 20\n"));
            CFrameLayer* window = CRootLayer::GetInstance()->FindFrame(name);
            ASSERT_NE(window, nullptr);
            ExpectCloseButtonAndCaptionClear(window);
            ASSERT_TRUE(roadtest::PlayLines(host, close));
        }
    });
    ASSERT_TRUE(road.Walk()) << roadtest::LastRequests(*road.servers, 20);
}

// The map window's close button and its ruby button stand apart, and each does its own: the ruby
// button opens the cash shop, which asks for its catalogue; the close button closes the map.
TEST(TourRoad, TheMapsRubyButtonAndItsCloseButtonAreEachTappedApart) {
    roadtest::Road road("scripts/login-road.play", FieldScenario);
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndMinimap 1056\nwait window CWndMapnav\nframes 20\n"));
        CWndMapnav* map = CWndMapnav::GetInstance();
        ASSERT_NE(map, nullptr);
        ASSERT_NE(map->GetCloseButton(), nullptr);
        plat::scene::Node* ruby = map->GetNodeAt(CWndMapnav::kRubyShop);
        ASSERT_NE(ruby, nullptr);
        EXPECT_FALSE(Overlap(ScreenBox(ruby), ScreenBox(map->GetCloseButton())))
            << "the ruby button and the close button overlap";
        EXPECT_FALSE(Overlap(ScreenBox(map->GetNodeAt(CWndMapnav::kGoldShop)), ScreenBox(map->GetCloseButton())));
        const size_t catalogues = roadtest::GameBodies(road, 2048).size();
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndMapnav 1054\nwait window CWndCashShop\nframes 10\n"));
        EXPECT_TRUE(roadtest::FramesUntil(host, [&] { return roadtest::GameBodies(road, 2048).size() > catalogues; }))
            << "the shop asked for its catalogue";
        EXPECT_NE(CWndMapnav::GetInstance(), nullptr) << "the ruby button leaves the map open";
        ASSERT_TRUE(roadtest::PlayLines(host, "back\nwait closed CWndCashShop\n"));
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndMapnav 1\nwait closed CWndMapnav\nframes 5\n"));
        EXPECT_EQ(CWndCashShop::GetInstance(), nullptr) << "the close button opened nothing";
    });
    ASSERT_TRUE(road.Walk()) << roadtest::LastRequests(*road.servers, 20);
}

// The ranking rows found under a node, in the node tree's order.
void RankingRows(plat::scene::Node* node, std::vector<CPanelRankingList*>& rows) {
    if (auto* row = dynamic_cast<CPanelRankingList*>(node)) rows.push_back(row);
    for (plat::scene::Node* child : node->getChildren()) RankingRows(child, rows);
}

// The ranking list of all races: each of its three rows holds its tier icon and its class portrait.
TEST(TourRoad, TheRankingRowsHoldTheirTierIconsAndPortraits) {
    roadtest::Road road("scripts/login-road.play", FieldScenario);
    road.AfterEnd([](plat::host::Host& host) {
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndSubMenu 197\nwait window CWndMainMenu\nframes 10\n"
                                              "drag 1200 170 800 170 8\nframes 20\ndrag 1200 170 800 170 8\nframes 20\n"
                                              "tap CWndMainMenu 3955\nwait window CWndMainRankingSelect\nframes 20\n"
                                              "tap CWndMainRankingSelect 1043\nwait window CWndRanking\nframes 20\n"));
        CFrameLayer* window = CRootLayer::GetInstance()->FindFrame("CWndRanking");
        ASSERT_NE(window, nullptr);
        std::vector<CPanelRankingList*> rows;
        RankingRows(window, rows);
        ASSERT_EQ(rows.size(), 3u) << "Ann, Bo and Aria";
        for (size_t i = 0; i < rows.size(); ++i) {
            for (int id : {CPanelRankingList::kTier, CPanelRankingList::kClass}) {
                plat::scene::Node* picture = rows[i]->GetNodeAt(static_cast<unsigned>(id));
                ASSERT_NE(picture, nullptr) << i << ": " << id;
                EXPECT_TRUE(umbhost::ShowsOnScreen(picture)) << i << ": " << id;
                EXPECT_TRUE(Inside(ScreenBox(picture), ScreenBox(rows[i]))) << "row " << i << ": picture " << id;
            }
        }
        ASSERT_TRUE(roadtest::PlayLines(host, "back\nframes 5\nback\nwait closed CWndRanking\n"
                                              "wait closed CWndMainRankingSelect\nwait closed CWndMainMenu 5\n"));
    });
    ASSERT_TRUE(road.Walk()) << roadtest::LastRequests(*road.servers, 20);
}

// The guild window of a player in no guild lists the guilds to join, as the game server ranks them, each
// with its members of its level's limit.
TEST(TourRoad, TheGuildWindowListsTheGuildsToJoin) {
    roadtest::Road road("scripts/login-road.play", FieldScenario);
    road.AfterEnd([](plat::host::Host& host) {
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndSubMenu 197\nwait window CWndMainMenu\nframes 10\n"
                                              "drag 1200 170 800 170 8\nframes 20\n"
                                              "tap CWndMainMenu 3561\nwait window CWndGuild\nframes 10\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            CTabGuildList* page = CTabGuildList::GetInstance();
            return page && page->GetRows().size() == 3;
        })) << "the server's three guilds";
        const struct {
            const char *rank, *name, *level, *status;
        } rows[] = {{"1", "Owls", "3", "가입 가능 (10 / 12)"},
                    {"2", "Kites", "1", "가입 가능 (4 / 10)"},
                    {"3", "Ravens", "2", "가입 가능 (7 / 11)"}};
        const std::vector<CPanelGuildList*>& shown = CTabGuildList::GetInstance()->GetRows();
        for (size_t i = 0; i < shown.size(); ++i) {
            SCOPED_TRACE(rows[i].name);
            EXPECT_TRUE(umbhost::ShowsOnScreen(shown[i]));
            EXPECT_EQ(umbtest::LabelControlText(shown[i], CPanelGuildList::kRank), rows[i].rank);
            EXPECT_EQ(umbtest::LabelControlText(shown[i], CPanelGuildList::kName), rows[i].name);
            EXPECT_EQ(umbtest::LabelControlText(shown[i], CPanelGuildList::kLevel), rows[i].level);
            EXPECT_EQ(umbtest::LabelControlText(shown[i], CPanelGuildList::kStatus), rows[i].status);
        }
        ASSERT_TRUE(roadtest::PlayLines(host, "back\nwait closed CWndGuild\nback\nwait closed CWndMainMenu\n"));
    });
    ASSERT_TRUE(road.Walk()) << roadtest::LastRequests(*road.servers, 20);
}

// The texts a window shows on the screen, its pages' and rows' included.
void ShownTexts(plat::scene::Node* node, std::vector<std::string>& texts) {
    if (!umbhost::ShowsOnScreen(node)) return;
    if (auto* label = dynamic_cast<CLabel*>(node); label && !label->getString().empty())
        texts.push_back(label->getString());
    for (plat::scene::Node* child : node->getChildren()) ShownTexts(child, texts);
}

// A text left by a sample writer in place of the window's own: a bare "탭", "tier" or "group" where a
// picture or a name belongs, a word and a record's numbers ("node 3.0", "trait 0.1"), or an attribute
// by its number ("능력치 46").
bool IsPlaceholder(const std::string& text) {
    static const std::regex numbered("[a-z ]+ [0-9]+\\.[0-9]+");
    static const std::regex attribute("능력치 [0-9]+");
    return text == "탭" || text == "tier" || text == "group" || std::regex_match(text, numbered) ||
           std::regex_match(text, attribute);
}

// The windows of the menu show their own captions and texts, none a writer's placeholder: the character's
// status sheet names every attribute, and the transforms, the traits and the challenges name their own
// records.
TEST(TourRoad, NoWindowOfTheMenuShowsAPlaceholderText) {
    roadtest::Road road("scripts/login-road.play", FieldScenario);
    road.AfterEnd([](plat::host::Host& host) {
        const std::string menu = "tap CWndSubMenu 197\nwait window CWndMainMenu\nframes 10\n";
        const std::string swipe = "drag 1200 170 800 170 8\nframes 20\n";
        const std::string backTwice = "\nframes 5\nback\nwait closed CWndMainMenu 5\n";
        const struct {
            std::string open;
            const char* window;
            std::string close;
            const char* shows; // a text of the sample's tables the window shows, if any
        } windows[] = {
            // The status button's sheet (the touch closes the main menu under it).
            {menu +
                 "tap CWndMainMenu 13\nwait window CWndCharacterWindow\nframes 20\ntap CWndCharacterEquipSlot 1043\n",
             "CWndCharacterWindow", "back\nwait closed CWndCharacterWindow\nwait closed CWndMainMenu 5\n", "치명타율"},
            {menu + "tap CWndMainMenu 16\n", "CWndTransformWindow2",
             "back\nwait closed CWndTransformWindow2" + backTwice, "불사의 리치"},
            {menu + swipe + "tap CWndMainMenu 3621\n", "CWndCharacteristicInfo",
             "back\nwait closed CWndCharacteristicInfo" + backTwice, "불굴의 의지"},
            {menu + swipe + "tap CWndMainMenu 228\n", "CWndBibleWarWindow",
             "back\nwait closed CWndBibleWarWindow" + backTwice, nullptr},
            // The auction's category tree, named from the sample's items.
            {menu + swipe + swipe + "tap CWndMainMenu 218\n", "CWndAuction",
             "back\nwait closed CWndAuction\nwait closed CWndMainMenu 5\n", nullptr},
            {menu + swipe + swipe +
                 "tap CWndMainMenu 3955\nwait window CWndMainRankingSelect\nframes 20\n"
                 "tap CWndMainRankingSelect 1043\n",
             "CWndRanking",
             "back\nframes 5\nback\nwait closed CWndRanking\nwait closed CWndMainRankingSelect\n"
             "wait closed CWndMainMenu 5\n",
             nullptr},
            {menu + swipe + swipe + "tap CWndMainMenu 3960\n", "CWndChallenge",
             "back\nwait closed CWndChallenge" + backTwice, "첫 걸음"},
        };
        for (const auto& [open, name, close, shows] : windows) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(roadtest::PlayLines(host, open + "wait window " + name + "\nframes 20\n"));
            CFrameLayer* window = CRootLayer::GetInstance()->FindFrame(name);
            ASSERT_NE(window, nullptr);
            std::vector<std::string> texts;
            ShownTexts(window, texts);
            EXPECT_FALSE(texts.empty());
            for (const std::string& text : texts) EXPECT_FALSE(IsPlaceholder(text)) << "shows \"" << text << "\"";
            if (shows) {
                EXPECT_NE(std::find(texts.begin(), texts.end(), std::string(shows)), texts.end())
                    << "shows no \"" << shows << "\": " << ::testing::PrintToString(texts);
            }
            ASSERT_TRUE(roadtest::PlayLines(host, close));
        }
    });
    ASSERT_TRUE(road.Walk()) << roadtest::LastRequests(*road.servers, 20);
}

} // namespace
