#pragma once
// A road of the run played headless: the sample folder, the local servers playing a scenario, the
// client launched as the host launches it, and a player script; the road is judged on what the servers
// received.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "PlayScript.h"
#include "app/GameApp.h"
#include "controls/KeyReleasedManager.h"
#include "controls/ScrollControl.h"
#include "controls/ScrollPage.h"
#include "hud/CharacterStatusBar.h"
#include "hud/CombatUI.h"
#include "hud/SkillShortcut.h"
#include "hud/UIJoystick.h"
#include "menus/WndConvenientMenu.h"
#include "menus/WndLeftPane.h"
#include "menus/WndMainMenu.h"
#include "menus/WndSubMenu.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/host/application.h"
#include "platform/host/host.h"
#include "platform/scene/director.h"
#include "social/UIChat.h"
#include "support/ConfigFixtures.h"
#include "support/Golden.h"
#include "support/LocalServers.h"
#include "support/SampleFolder.h"
#include "support/TempDir.h"
#include "support/UserDefaultPreset.h"
#include "support/Wait.h"
#include "support/WindowStage.h"
#include "ui/ButtonControl.h"
#include "ui/RootLayer.h"
#include "world/Mover2D.h"
#include "world/World.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

namespace roadtest {

// The mover of that name in the active zone, or null.
inline CMover2D* MoverNamed(const std::string& name) {
    CZone2D* zone = CWorld::GetInstance()->GetActZone();
    if (!zone) return nullptr;
    const CObjArray& movers = zone->GetObjList(5);
    for (int i = 0; i < movers.GetCount(); ++i)
        if (auto* mover = dynamic_cast<CMover2D*>(movers.GetAt(i)); mover && mover->GetName(true) == name) return mover;
    return nullptr;
}

// Plays the script to its end or its failure (every wait has its time-out), frames of 1/30 s paced as
// the host paces them when servers take part.
inline umbhost::PlayScript::State Play(umbhost::PlayScript& script, plat::host::Host& host, bool paced = false) {
    umbhost::FramePacer pacer;
    for (long frame = 0;; ++frame) {
        if (paced) pacer.Wait(frame);
        host.frame(1.0f / 30);
        const umbhost::PlayScript::State state = script.Advance(host);
        if (state != umbhost::PlayScript::State::Running) return state;
    }
}

// Plays a script on the road's client after the road, drawing, with its screenshots in `shots`.
inline void PlayShots(plat::host::Host& host, const std::string& script, const std::string& shots) {
    ASSERT_TRUE(host.enableRendering());
    umbhost::PlayScript play;
    std::string error;
    ASSERT_TRUE(play.Load(umbtest::SourceTreePath(script), error)) << error;
    play.SetShotFolder(shots);
    ASSERT_EQ(Play(play, host, true), umbhost::PlayScript::State::Done) << play.Failure();
}

// Plays a few script lines against the client as it stands; true when they got to their end (a
// line that does not read, or a step that fails, is a test failure).
inline bool PlayLines(plat::host::Host& host, const std::string& lines) {
    umbhost::PlayScript script;
    std::string error;
    if (!script.Parse(lines + "end\n", error)) {
        ADD_FAILURE() << error;
        return false;
    }
    const bool done = Play(script, host, true) == umbhost::PlayScript::State::Done;
    EXPECT_TRUE(done) << script.Failure();
    return done;
}

// Whether a connection of the client waits for the answer to its ping.
inline bool PingPending() {
    for (const CNetMobile* net :
         {static_cast<const CNetMobile*>(CNetGameBaseInstance), static_cast<const CNetMobile*>(CNetChattingInstance)})
        if (net && net->IsConnected() && net->GetPingWaitTime() > 0) return true;
    return false;
}

// Frames of no time until no connection waits for its ping's answer (at most 10 s of real time).
inline void SettlePings(plat::host::Host& host) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (PingPending() && !host.isEnded() && std::chrono::steady_clock::now() < limit) {
        std::this_thread::yield();
        host.frame(0);
    }
}

// Frames of no time until `done` holds (at most 10 s of real time): the servers' answer to a request,
// taken in without the clock moving on.
inline bool StillUntil(plat::host::Host& host, const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && !host.isEnded() && std::chrono::steady_clock::now() < limit) {
        std::this_thread::yield();
        host.frame(0);
    }
    return done();
}

// Lets `seconds` of stepped time pass in frames of `dt` as a running client meets them: the servers'
// answers to pings come in before time goes on, so that a long stretch of stepped time never outruns
// them and takes the connection for lost.
inline void PassTime(plat::host::Host& host, float seconds, float dt = 0.25f) {
    for (float gone = 0; gone < seconds && !host.isEnded(); gone += dt) {
        host.frame(dt);
        SettlePings(host);
    }
}

// Moves the stepped clock on by `seconds` at once, with no ping waiting for its answer across the jump.
inline void JumpTime(plat::host::Host& host, double seconds) {
    SettlePings(host);
    plat::core::Clock::advance(seconds);
}

// Moves the stepped clock to the middle of its second, so that a stamp taken in the next frames that
// do not move it (StillUntil) falls in this second and a tick a second later shows exactly one second gone.
inline void ToMidSecond(plat::host::Host& host) {
    const int64_t into = plat::core::Clock::wallMicros() % 1000000;
    JumpTime(host, static_cast<double>((1500000 - into) % 1000000) / 1e6);
}

// Frames of 1/30 s, paced as the host paces them, until `done` holds (true) or 20 s have gone by
// (false): a player waiting for something the servers send.
inline bool FramesUntil(plat::host::Host& host, const std::function<bool()>& done) {
    umbhost::FramePacer pacer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (long frame = 0; !done(); ++frame) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        pacer.Wait(frame);
        host.frame(1.0f / 30);
    }
    return true;
}

// Keeps the movement pad, the skill panel, the status bar, the combat layer, the quick menu, the chat
// box, the menu bar and the left pane out of a picture of the field while it lives, then gives each the
// visibility it had. It holds no node: each is looked up again on the way out.
class HudHidden {
public:
    HudHidden() {
        Nodes hud = Find();
        for (size_t i = 0; i < hud.size(); ++i)
            if (hud[i]) m_shown[i] = hud[i]->isVisible(), hud[i]->setVisible(false);
    }
    ~HudHidden() {
        Nodes hud = Find();
        for (size_t i = 0; i < hud.size(); ++i)
            if (hud[i]) hud[i]->setVisible(m_shown[i]);
    }
    HudHidden(const HudHidden&) = delete;
    HudHidden& operator=(const HudHidden&) = delete;

private:
    using Nodes = std::array<plat::scene::Node*, 8>;
    static Nodes Find() {
        return {CUIJoystick::GetInstance(), CSkillShortcut::GetInstance(),     CCharacterStatusBar::GetInstance(),
                CCombatUI::GetInstance(),   CWndConvenientMenu::GetInstance(), CUIChat::GetInstance(),
                CWndSubMenu::GetInstance(), CWndLeftPane::GetInstance()};
    }
    std::array<bool, 8> m_shown = {true, true, true, true, true, true, true, true};
};

// A frame pixel (top-left origin) whose touch picks that object in the field, as the field picks a
// touched object; (-1, -1) when none does.
inline plat::core::Vec2 PixelPicking(const CCtrl2D* wanted) {
    CZoneLayer2D* layer = CZoneLayer2D::GetInstance();
    plat::scene::GLView* view = plat::scene::Director::getInstance()->getOpenGLView();
    if (!layer || !view || !wanted) return plat::core::Vec2(-1, -1);
    const plat::core::Size frame = view->getFrameSize();
    for (float y = 0; y < frame.height; y += 3)
        for (float x = 0; x < frame.width; x += 3) {
            const plat::core::Vec2 client = ConvertPoint(view->frameToScene(plat::core::Vec2(x, y)));
            if (layer->PickingSelectObj(CVector2(client.x, client.y)) == wanted) return plat::core::Vec2(x, y);
        }
    return plat::core::Vec2(-1, -1);
}

// The last `count` lines of the servers' request log, one a line: where a road that did not end went
// astray.
inline std::string LastRequests(umbtest::LocalServers& servers, size_t count) {
    const std::vector<std::string> log = servers.RequestLog();
    std::string last;
    for (size_t i = log.size() > count ? log.size() - count : 0; i < log.size(); ++i) last += log[i] + "\n";
    return last;
}

// The game server's log lines of a request code with their decoded fields, in order ("game 333 ..."
// becomes "hit slot 0 by 0x7000"), without the body's hex.
inline std::vector<std::string> Logged(umbtest::LocalServers& servers, const std::string& code) {
    std::vector<std::string> lines;
    for (const std::string& line : servers.RequestLog())
        if (line.rfind("game " + code + " ", 0) == 0) {
            std::string fields = line.substr(line.find(' ', 10) + 1);
            const size_t hex = fields.rfind(" hex ");
            fields = hex != std::string::npos ? fields.substr(0, hex) : fields.rfind("hex ", 0) == 0 ? "" : fields;
            lines.push_back(fields);
        }
    return lines;
}

// `count` frames of 1/30 s, paced as the host paces them.
inline void Frames(plat::host::Host& host, int count) {
    umbhost::FramePacer pacer;
    for (int i = 0; i < count; ++i) {
        pacer.Wait(i);
        host.frame(1.0f / 30);
    }
}

// A tap at the centre of the window's control, after the opening animations.
inline void TapControl(plat::host::Host& host, CFrameLayer* window, int id) {
    ASSERT_NE(window, nullptr);
    plat::scene::Node* node = window->GetNodeAt(static_cast<unsigned>(id));
    ASSERT_NE(node, nullptr) << id;
    Frames(host, 21);
    const plat::core::Size& size = node->getContentSize();
    const plat::core::Vec2 at = umbtest::WindowStage::PixelOf(node, {size.width / 2, size.height / 2});
    host.tap(at.x, at.y);
    Frames(host, 3);
}

// The main menu's icon of a page tapped as a player reaches it: the menu opened on the HUD when it is
// closed (as the menu bar's button opens it), its pages swiped with a finger from the right to the left
// of its icons until the icon's page shows, then the icon tapped. The menu stays open.
inline void TapMenuIcon(plat::host::Host& host, int page) {
    if (!CWndMainMenu::GetInstance()) CRootLayer::GetInstance()->OpenHUDFrame("CWndMainMenu", false);
    CWndMainMenu* menu = CWndMainMenu::GetInstance();
    ASSERT_NE(menu, nullptr);
    CButtonControl* icon = menu->GetSummaryButton(page);
    ASSERT_NE(icon, nullptr) << page;
    auto* scroll = dynamic_cast<CScrollControl*>(menu->GetNodeAt(CWndMainMenu::kScroll));
    ASSERT_NE(scroll, nullptr);
    Frames(host, 20);
    const plat::core::Size view = scroll->getContentSize();
    const plat::core::Vec2 right = umbtest::WindowStage::PixelOf(scroll, {view.width * 0.85f, view.height / 2});
    const plat::core::Vec2 left = umbtest::WindowStage::PixelOf(scroll, {view.width * 0.15f, view.height / 2});
    const int wanted = static_cast<int>(icon->getPositionX() / view.width);
    for (int swipe = 0; swipe < 8 && scroll->GetScrollPage() && scroll->GetScrollPage()->GetNowPage() != wanted;
         ++swipe) {
        const bool onward = scroll->GetScrollPage()->GetNowPage() < wanted;
        const plat::core::Vec2 from = onward ? right : left, to = onward ? left : right;
        ASSERT_TRUE(PlayLines(host, "drag " + std::to_string(static_cast<int>(from.x)) + " " +
                                        std::to_string(static_cast<int>(from.y)) + " " +
                                        std::to_string(static_cast<int>(to.x)) + " " +
                                        std::to_string(static_cast<int>(to.y)) + " 8\nframes 20\n"));
    }
    ASSERT_TRUE(umbhost::ShowsOnScreen(icon)) << "page " << page << " is on the menu's page " << wanted;
    umbhost::TapNode(host, icon);
    Frames(host, 21);
}

// The same tap, on the window `find` returns once the opening animations are over: the window and the
// control are looked up after those frames, so that a window they replaced or deleted is never touched.
template <class Find> void TapLookedUp(plat::host::Host& host, Find find, int id) {
    Frames(host, 21);
    CFrameLayer* window = find();
    ASSERT_NE(window, nullptr) << id;
    plat::scene::Node* node = window->GetNodeAt(static_cast<unsigned>(id));
    ASSERT_NE(node, nullptr) << id;
    const plat::core::Size& size = node->getContentSize();
    const plat::core::Vec2 at = umbtest::WindowStage::PixelOf(node, {size.width / 2, size.height / 2});
    host.tap(at.x, at.y);
    Frames(host, 3);
}

// The host's exit question (the game's exit window) while it lives; the one set before afterwards.
class HostExitQuestion {
public:
    HostExitQuestion() : m_previous(CKeyReleasedManager::GetExitQuestion()) { umbhost::InstallExitQuestion(); }
    ~HostExitQuestion() { CKeyReleasedManager::SetExitQuestion(m_previous); }
    HostExitQuestion(const HostExitQuestion&) = delete;
    HostExitQuestion& operator=(const HostExitQuestion&) = delete;

private:
    CKeyReleasedManager::BackKeyAction m_previous;
};

// The road files of the source tree as they are played (full paths): each preceded by the road it goes
// on from ("# after: FILE"), and that one by its own, unless the road has played it already. False,
// with why, for a file that is not there or a chain of roads that does not end.
inline bool RoadScripts(const std::vector<std::string>& scripts, std::vector<std::string>& paths, std::string& error) {
    const std::function<bool(const std::string&, int)> add = [&](const std::string& script, int depth) {
        const std::string path = umbtest::SourceTreePath(script);
        if (!std::ifstream(path)) {
            error = "no road " + script;
            return false;
        }
        const std::string after = umbtest::Scenario::AfterInScript(path);
        if (!after.empty() && std::find(paths.begin(), paths.end(), umbtest::SourceTreePath(after)) == paths.end()) {
            if (depth >= 8) {
                error = "the roads " + script + " goes on from do not end";
                return false;
            }
            if (!add(after, depth + 1)) return false;
        }
        paths.push_back(path);
        return true;
    };
    for (const std::string& script : scripts)
        if (!add(script, 0)) return false;
    return true;
}

class Road {
public:
    // The road file of the source tree (scripts/...), played against the scenario its "# scenario:"
    // line names (the sample without one).
    explicit Road(const std::string& script) : Road(std::vector<std::string>{script}) {}
    // The same, the scenario changed by `adjust` before the servers start (a field too large to write
    // out line by line).
    Road(const std::string& script, const std::function<void(umbtest::Scenario&)>& adjust)
        : Road(std::vector<std::string>{script}, adjust) {}
    // Road files played in turn as one road (as scripts/run plays them), against the scenario the first
    // of them to name one names. A road that goes on from another ("# after: FILE") has that one played
    // before it, unless the road has played it already.
    explicit Road(const std::vector<std::string>& scripts,
                  const std::function<void(umbtest::Scenario&)>& adjust = nullptr) {
        std::string error;
        std::vector<std::string> paths;
        if (!RoadScripts(scripts, paths, error)) {
            ADD_FAILURE() << error;
            return;
        }
        std::string named;
        for (const std::string& path : paths)
            if (named.empty()) named = umbtest::Scenario::NamedInScript(path);
        if (!m_script.Load(paths, error)) {
            ADD_FAILURE() << error;
            return;
        }
        umbtest::Scenario scenario = umbtest::LocalServers::SampleScenario();
        if (!named.empty() && !umbtest::Scenario::Load(named, scenario, error)) {
            ADD_FAILURE() << error;
            return;
        }
        if (adjust) adjust(scenario);
        const std::string resources = m_device.path() + "/Resource";
        if (!umbtest::WriteSampleFolder(resources, m_device.path() + "/patch", error) ||
            !umbtest::WriteScenarioFiles(scenario, resources, error)) {
            ADD_FAILURE() << error;
            return;
        }
        umbtest::WriteAcnTxt(resources, 1); // the local account server listens on one port
        servers = std::make_unique<umbtest::LocalServers>(scenario, m_device.path() + "/patch");
        if (servers->PatchAddress().empty()) {
            ADD_FAILURE() << servers->PatchError();
            return;
        }
        m_ready = true;
    }

    // Plays the road to its end; true when the script got there and, with `awaited` not 0, the game
    // server then received a request of that code (the frames go on meanwhile, as a player waits).
    bool Walk(uint16_t awaited = 0) {
        if (!m_ready) return false;
        const std::string resources = m_device.path() + "/Resource";
        setenv("UMB_PATCH_ADDRESS", servers->PatchAddress().c_str(), 1);
        setenv("UMB_ACCOUNT_HOST", "127.0.0.1", 1);
        setenv("UMB_ACCOUNT_PORT", std::to_string(servers->accountPort()).c_str(), 1);
        umbhost::PlayScript::State state = umbhost::PlayScript::State::Failed;
        const size_t logged = plat::core::Log::written();
        // The road's sent waits ask the game server.
        umbhost::PlayScript::SentSource before = umbhost::PlayScript::SetSentSource([this](unsigned short code) {
            std::vector<std::vector<unsigned char>> bodies;
            for (const umbtest::NetPacket& packet : servers->GamePackets(code)) bodies.push_back(packet.body);
            return bodies;
        });
        {
            plat::host::Host host;
            if (host.launch(std::unique_ptr<plat::host::Application>(umbrafel_create_application()),
                            {resources, resources, m_device.path()}))
                state = Play(m_script, host, true);
            if (state == umbhost::PlayScript::State::Done && awaited != 0) {
                umbhost::FramePacer pacer;
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
                for (long frame = 0; !servers->GameReceived(awaited); ++frame) {
                    if (std::chrono::steady_clock::now() > deadline) {
                        ADD_FAILURE() << "the game server never received " << awaited;
                        state = umbhost::PlayScript::State::Failed;
                        break;
                    }
                    pacer.Wait(frame);
                    host.frame(1.0f / 30);
                }
            }
            if (state == umbhost::PlayScript::State::Done && m_afterEnd) m_afterEnd(host);
        }
        umbhost::PlayScript::SetSentSource(std::move(before));
        unsetenv("UMB_ACCOUNT_HOST");
        unsetenv("UMB_ACCOUNT_PORT");
        unsetenv("UMB_PATCH_ADDRESS");
        EXPECT_EQ(servers->Errors(), std::vector<std::string>{});
        EXPECT_EQ(state, umbhost::PlayScript::State::Done) << m_script.Failure() << LastLogLines(logged);
        return state == umbhost::PlayScript::State::Done;
    }

    // The client's last log lines of the road, for a road that stopped: what it saw on its way there.
    static std::string LastLogLines(size_t since) {
        const std::vector<plat::core::LogEntry> lines = plat::core::Log::entriesSince(since);
        const size_t first = lines.size() > 40 ? lines.size() - 40 : 0;
        std::string text = "\nthe client's last log lines:";
        for (size_t n = first; n < lines.size(); ++n) text += "\n  " + lines[n].tag + ": " + lines[n].text;
        return text;
    }

    // Checks on the client before the host shuts down, once the script reached its end.
    void AfterEnd(std::function<void(plat::host::Host&)> check) { m_afterEnd = std::move(check); }

    // The servers' request log without the pings, "SERVER CODE" a line.
    std::vector<std::string> Requests() const {
        std::vector<std::string> codes;
        for (const std::string& line : servers->RequestLog()) {
            const size_t code = line.find(' ');
            const std::string head = line.substr(0, line.find(' ', code + 1));
            if (head.compare(code, std::string::npos, " 33") != 0) codes.push_back(head);
        }
        return codes;
    }

    // Whether the servers received these requests in this order (others may come between them).
    ::testing::AssertionResult ReceivedInOrder(const std::vector<std::string>& expected) const {
        const std::vector<std::string> codes = Requests();
        auto at = codes.begin();
        for (const std::string& request : expected) {
            at = std::find(at, codes.end(), request);
            if (at == codes.end()) {
                std::string log;
                for (const std::string& line : codes) log += "\n  " + line;
                return ::testing::AssertionFailure() << request << " is missing or out of order in" << log;
            }
            ++at;
        }
        return ::testing::AssertionSuccess();
    }

    // Where the script's named pictures go (none without a folder).
    void ShotFolder(const std::string& folder) { m_script.SetShotFolder(folder); }

    // The device's resource folder the client is launched on (the sample folder, written by now).
    std::string ResourceFolder() const { return m_device.path() + "/Resource"; }

    // Stored settings the client finds at its launch (the user-default file of the writable folder).
    bool PresetUserDefaults(const plat::store::Entries& keys) {
        std::string error;
        const bool written = umbtest::PresetUserDefaults(m_device.path(), keys, error);
        EXPECT_TRUE(written) << error;
        return written;
    }

    std::unique_ptr<umbtest::LocalServers> servers;

private:
    umbtest::TempDir m_device;
    umbhost::PlayScript m_script;
    std::function<void(plat::host::Host&)> m_afterEnd;
    bool m_ready = false;
};

// The bodies the road's game server received under a code, in order.
inline std::vector<umbtest::Bytes> GameBodies(Road& road, uint16_t code) {
    std::vector<umbtest::Bytes> bodies;
    for (const auto& packet : road.servers->GamePackets(code)) bodies.push_back(packet.body);
    return bodies;
}

} // namespace roadtest
