#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/main_queue.h"
#include "platform/core/ref.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/image.h"
#include "platform/host/application.h"
#include "platform/host/host.h"
#include "platform/media/audio_engine.h"
#include "platform/scene/actions.h"
#include "platform/scene/director.h"
#include "platform/scene/label.h"
#include "platform/scene/layer.h"
#include "platform/scene/scene.h"
#include "support/TempDir.h"

using namespace plat::scene;
using plat::host::Host;

namespace hosttest {

// A small game: a full-screen layer that records touches and keys, a title label, a ticking schedule
// and a move; the delegate stops the animation in the background as the game does.
struct Game : plat::host::Application {
    struct Screen : Layer {
        std::vector<std::string>* log = nullptr;
        bool onTouchBegan(Touch* t, Event*) override {
            log->push_back("began " + std::to_string(int(t->getLocation().x)) + "," +
                           std::to_string(int(t->getLocation().y)));
            return true;
        }
        void onTouchEnded(Touch*, Event*) override { log->push_back("ended"); }
        void onKeyReleased(EventKeyboard::KeyCode code, Event*) override {
            log->push_back("key " + std::to_string(static_cast<int>(code)));
        }
    };
    std::vector<std::string> log;
    int ticks = 0;
    Label* title = nullptr;

    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        director->getOpenGLView()->setDesignResolutionSize(1280, 720, ResolutionPolicy::SHOW_ALL);
        director->setAnimationInterval(1.0 / 30);
        Scene* scene = Scene::create();
        auto* screen = new Screen();
        screen->init();
        screen->autorelease();
        screen->log = &log;
        screen->setName("screen");
        screen->setTouchEnabled(true);
        screen->setKeyboardEnabled(true);
        scene->addChild(screen);
        title = Label::createWithTTF("Umbrafel", "fonts/title.ttf", 40);
        title->setName("title");
        title->setPosition(Vec2(640, 600));
        screen->addChild(title, 1);
        title->runAction(MoveBy::create(1, Vec2(0, -100)));
        screen->schedule([this](float) { ++ticks; }, 0.5f, "tick");
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        log.push_back("background");
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        log.push_back("foreground");
        Director::getInstance()->startAnimation();
    }
};

} // namespace hosttest

using hosttest::Game;

TEST(Host, RunsTheGameFrameByFrameAndTearsItDownWithoutLeaks) {
    const int64_t liveAtStart = plat::core::Ref::liveCount();
    umbtest::TempDir dir;
    auto owned = std::make_unique<Game>();
    Game* game = owned.get();
    {
        Host host;
        // A 16:10 frame: the 16:9 design area is scaled by 1.5 with 60-pixel bars above and below.
        ASSERT_TRUE(host.launch(std::move(owned), {dir.path(), "", ""}, plat::core::Size(1920, 1200)));
        EXPECT_EQ(plat::host::Application::getInstance(), game);

        // The scene the launch ran enters in the first frame, after that frame's schedules.
        host.frame(1.0f / 30);
        EXPECT_EQ(game->ticks, 0);
        EXPECT_EQ(game->title->getPositionY(), 600);
        // Work from another thread arrives at the start of a frame; hooks run after the schedules.
        std::vector<std::string> order;
        plat::core::MainQueue::post([&] { order.push_back("queue"); });
        int hook =
            Host::addFrameHook("probe", [&](float) { order.push_back("hook ticks=" + std::to_string(game->ticks)); });
        host.frames(15, 1.0f / 30);
        Host::removeFrameHook(hook);
        EXPECT_EQ(order.front(), "queue");
        EXPECT_EQ(order.back(), "hook ticks=1");
        EXPECT_NEAR(game->title->getPositionY(), 550, 1e-3);

        host.tap(960, 600); // the centre of the frame
        host.tap(0, 60);    // the top-left corner of the design area
        host.key(6);
        EXPECT_EQ(game->log, (std::vector<std::string>{"began 640,360", "ended", "began 0,720", "ended", "key 6"}));

        // In the background nothing moves; the time spent there is not made up.
        host.background();
        host.frames(30, 1.0f / 30);
        EXPECT_EQ(game->ticks, 1);
        host.foreground();
        host.frames(15, 1.0f / 30);
        EXPECT_EQ(game->ticks, 2);
        EXPECT_NEAR(game->title->getPositionY(), 500, 1e-3);

        // What the inspector sees.
        const auto& inspector = host.inspector();
        EXPECT_EQ(inspector.visibleTexts(), std::vector<std::string>{"Umbrafel"});
        ASSERT_EQ(inspector.findByText("Umbra").size(), 1u);
        EXPECT_EQ(inspector.findByText("Umbra")[0], game->title);
        EXPECT_EQ(inspector.findByName("screen").size(), 1u);
        EXPECT_EQ(
            inspector.schedules(),
            std::vector<std::string>{"hosttest::Game::Screen \"screen\" key=tick interval=0.5 repeat=forever runs=2"});
        EXPECT_TRUE(inspector.runningActions().empty());
        std::string tree = inspector.treeText();
        EXPECT_NE(tree.find("  hosttest::Game::Screen name=\"screen\" z=0"), std::string::npos) << tree;
        EXPECT_NE(tree.find("Label name=\"title\" z=1 pos=(640,500) size=(160,40) text=\"Umbrafel\""),
                  std::string::npos)
            << tree;
        EXPECT_NE(inspector.treeJson().find("\"text\":\"Umbrafel\""), std::string::npos);
        EXPECT_NE(inspector.dump().find("== log files"), std::string::npos);

        // The game asks to quit: the loop ends, the process goes on.
        Director::getInstance()->end();
        host.frame(1.0f / 30);
        EXPECT_TRUE(host.isEnded());
        EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    }
    EXPECT_EQ(plat::host::Application::getInstance(), nullptr);
    EXPECT_EQ(plat::core::Ref::liveCount(), liveAtStart);
}

// The client library now exports its application (tests/app checks the entry point); the host still
// runs when it is handed none.
TEST(Host, RunsWithoutAnApplication) {
    umbtest::TempDir dir;
    Host host;
    EXPECT_TRUE(host.launch(nullptr, {dir.path(), "", ""}));
    host.frames(3, 1.0f / 30);
    host.tap(10, 10); // nobody listens: nothing happens
    EXPECT_FALSE(host.isEnded());
}

// A hook may add or remove hooks while the frame runs them: the frame runs the hooks it began with
// (one removed meanwhile still runs), and one added runs from the next frame on.
TEST(Host, HooksAddedOrRemovedDuringAFrameTakeEffectTheNextFrame) {
    umbtest::TempDir dir;
    Host host;
    ASSERT_TRUE(host.launch(nullptr, {dir.path(), "", ""}));
    std::vector<std::string> ran;
    int second = 0, added = 0;
    const int first = Host::addFrameHook("first", [&](float) {
        ran.push_back("first");
        if (second != 0) Host::removeFrameHook(second), second = 0;
        if (added == 0) added = Host::addFrameHook("added", [&](float) { ran.push_back("added"); });
    });
    second = Host::addFrameHook("second", [&](float) { ran.push_back("second"); });
    host.frame(1.0f / 30);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    ran.clear();
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "added", "first", "added"}));
    Host::removeFrameHook(first);
    Host::removeFrameHook(added);
    ran.clear();
    host.frame(1.0f / 30);
    EXPECT_TRUE(ran.empty());
}

// A resource folder given from the working directory is made absolute, as a phone's is: a full path the
// game builds from the root (root + name) is read as it stands, not prefixed with the root again.
TEST(Host, ARelativeResourceFolderBecomesAbsoluteSoFullPathsReadAsTheyStand) {
    umbtest::TempDir dir;
    {
        std::FILE* file = std::fopen((std::filesystem::path(dir.path()) / "note.txt").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("seven", file);
        std::fclose(file);
    }
    const std::string relative = std::filesystem::relative(dir.path()).string();
    ASSERT_FALSE(std::filesystem::path(relative).is_absolute());
    Host host;
    ASSERT_TRUE(host.launch(nullptr, {relative, "", ""}));
    plat::files::FileUtils* files = plat::files::FileUtils::getInstance();
    const std::string root = files->getResourceRoot();
    EXPECT_TRUE(std::filesystem::path(root).is_absolute()) << root;
    EXPECT_EQ(files->getStringFromFile("note.txt"), "seven");
    EXPECT_EQ(files->getStringFromFile(files->fullPathForFilename("note.txt")), "seven");
}

TEST(Host, FramesMoveSoundsOnAndTheInspectorShowsTheAudioLog) {
    umbtest::TempDir dir;
    Host host;
    ASSERT_TRUE(host.launch(nullptr, {dir.path(), "", ""}));
    plat::media::AudioEngine::setFileDuration("sound/hit.ogg", 0.5f);
    int id = plat::media::AudioEngine::play2d("sound/hit.ogg");
    bool finished = false;
    plat::media::AudioEngine::setFinishCallback(id, [&](int, const std::string&) { finished = true; });
    host.frames(14, 1.0f / 30);
    EXPECT_FALSE(finished);
    host.frames(2, 1.0f / 30);
    EXPECT_TRUE(finished);
    auto log = host.inspector().log("audio");
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.front().find("play2d sound/hit.ogg"), std::string::npos);
}

TEST(Host, ScreenshotsShowTheLastFrameDrawnOnceRenderingIsOn) {
    umbtest::TempDir dir;
    Host host;
    ASSERT_TRUE(host.launch(std::make_unique<Game>(), {dir.path(), "", ""}));
    host.frame(1.0f / 30);
    plat::core::Log::clear();
    EXPECT_FALSE(host.screenshot(dir.file("off.png"))) << "rendering is off";
    EXPECT_TRUE(plat::core::Log::contains("plat", "no frame drawn"));

    ASSERT_TRUE(host.enableRendering());
    EXPECT_FALSE(host.screenshot(dir.file("none.png"))) << "no frame drawn since";
    Director::getInstance()->setClearColor(plat::core::Color4B(0, 0, 80, 255));
    host.frame(1.0f / 30);
    ASSERT_TRUE(host.screenshot(dir.file("first.png")));
    plat::gfx::Image shot;
    ASSERT_TRUE(shot.initWithImageFile(dir.file("first.png")));
    // The design size, whatever the frame; the title's glyphs on the clear colour.
    EXPECT_EQ(shot.getWidth(), 1280);
    EXPECT_EQ(shot.getHeight(), 720);
    auto inkAround = [&](const plat::gfx::Image& image, int cx, int cy) {
        int count = 0;
        for (int y = cy - 20; y < cy + 20; ++y)
            for (int x = cx - 80; x < cx + 80; ++x) count += image.getData()[(y * 1280 + x) * 3] > 128 ? 1 : 0;
        return count;
    };
    EXPECT_GT(inkAround(shot, 640, 720 - 600), 100) << "the title at (640, 600)";
    const uint8_t* corner = shot.getData();
    EXPECT_EQ(std::vector<uint8_t>(corner, corner + 3), (std::vector<uint8_t>{0, 0, 80}));

    // In the background no frame is drawn: the screenshot stays the last one.
    host.background();
    host.frames(3, 1.0f / 30);
    ASSERT_TRUE(host.screenshot(dir.file("background.png")));
    plat::gfx::Image again;
    ASSERT_TRUE(again.initWithImageFile(dir.file("background.png")));
    EXPECT_EQ(again.pixels(), shot.pixels());
    host.foreground();
    host.shutdown();
    EXPECT_EQ(host.renderer(), nullptr);
}

// With rendering on, every frame is recorded but only the frames looked at are drawn with GL: the last
// one when a screenshot is asked, and the one waiting before a tap or key may change the scene.
TEST(Host, OnlyTheFramesLookedAtAreDrawnWithGl) {
    umbtest::TempDir dir;
    Host host;
    ASSERT_TRUE(host.launch(std::make_unique<Game>(), {dir.path(), "", ""}));
    ASSERT_TRUE(host.enableRendering());
    const unsigned recorded = Director::getInstance()->getTotalFrames();
    Director::getInstance()->setClearColor(plat::core::Color4B(80, 0, 0, 255));
    host.frames(4, 1.0f / 30);
    Director::getInstance()->setClearColor(plat::core::Color4B(0, 80, 0, 255));
    host.frame(1.0f / 30);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), recorded + 5) << "every frame is recorded";
    EXPECT_EQ(host.renderedFrames(), 0u);
    ASSERT_TRUE(host.screenshot(dir.file("last.png")));
    EXPECT_EQ(host.renderedFrames(), 1u);
    plat::gfx::Image shot;
    ASSERT_TRUE(shot.initWithImageFile(dir.file("last.png")));
    EXPECT_EQ(std::vector<uint8_t>(shot.getData(), shot.getData() + 3), (std::vector<uint8_t>{0, 80, 0}))
        << "the last frame";
    ASSERT_TRUE(host.screenshot(dir.file("again.png")));
    EXPECT_EQ(host.renderedFrames(), 1u) << "a frame is drawn once";

    host.frame(1.0f / 30);
    host.tap(10, 10);
    EXPECT_EQ(host.renderedFrames(), 2u) << "drawn before the tap";
    host.key(4);
    EXPECT_EQ(host.renderedFrames(), 2u) << "nothing new waited";
    host.shutdown();
}

// Two fingers go down in one moment, move and lift: a layer hearing sets gets them as the device
// reports them, in scene units; a finger already down is not put down twice.
TEST(Host, TwoFingersReachASetLayerTogether) {
    struct Pinch : Layer {
        std::vector<std::string> log;
        void note(const char* phase, const std::vector<Touch*>& touches) {
            std::string line = phase;
            for (const Touch* t : touches)
                line += " " + std::to_string(t->getID()) + "@" + std::to_string(int(t->getLocation().x)) + "," +
                        std::to_string(int(t->getLocation().y));
            log.push_back(line);
        }
        void onTouchesBegan(const std::vector<Touch*>& t, Event*) override { note("began", t); }
        void onTouchesMoved(const std::vector<Touch*>& t, Event*) override { note("moved", t); }
        void onTouchesEnded(const std::vector<Touch*>& t, Event*) override { note("ended", t); }
    };
    umbtest::TempDir dir;
    Host host;
    ASSERT_TRUE(host.launch(nullptr, {dir.path(), "", ""}));
    Director::getInstance()->getOpenGLView()->setDesignResolutionSize(1280, 720, ResolutionPolicy::SHOW_ALL);
    Scene* scene = Scene::create();
    auto* pinch = new Pinch();
    pinch->init();
    pinch->autorelease();
    pinch->setTouchMode(Layer::TouchMode::ALL_AT_ONCE);
    pinch->setTouchEnabled(true);
    scene->addChild(pinch);
    Director::getInstance()->runWithScene(scene);
    host.frame(1.0f / 30);
    host.touchesDown({{0, 100, 620}, {1, 300, 620}});
    host.touchesDown({{1, 500, 500}}); // already down
    host.touchesMove({{0, 90, 620}, {1, 310, 620}});
    host.touchesUp({{0, 90, 620}, {1, 310, 620}});
    host.touchesUp({{1, 310, 620}}); // already up
    EXPECT_EQ(pinch->log, (std::vector<std::string>{"began 0@100,100 1@300,100", "moved 0@90,100 1@310,100",
                                                    "ended 0@90,100 1@310,100"}));
}

TEST(Host, AnOpenedURLIsRecordedInOrderAndNotReportedAsOpened) {
    plat::host::Application::clearOpenedURLs();
    EXPECT_FALSE(plat::host::Application::openURL("https://video.example/a"));
    EXPECT_FALSE(plat::host::Application::openURL(""));
    EXPECT_EQ(plat::host::Application::openedURLs(), (std::vector<std::string>{"https://video.example/a", ""}));
    plat::host::Application::clearOpenedURLs();
    EXPECT_TRUE(plat::host::Application::openedURLs().empty());
}
