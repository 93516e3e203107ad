// The host's player script: what reads, what a step does to the client, and the road of the run
// played headless against the local servers.
#include "PlayScript.h"
#include "road_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/GameApp.h"
#include "platform/core/log.h"
#include "platform/host/application.h"
#include "platform/host/host.h"
#include "platform/host/inspector.h"
#include "platform/scene/director.h"
#include "platform/scene/event_dispatcher.h"
#include "support/ConfigFixtures.h"
#include "support/Golden.h"
#include "support/LocalServers.h"
#include "support/SampleFolder.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "support/WindowStage.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"

using umbhost::PlayScript;

using roadtest::Play;

// Reads one script with many kinds of step and checks the fields each line fills. The script has
// 19 lines, but its comment and its blank line make no step, so 17 are left, the closing end among
// them.
TEST(PlayScriptParse, StepsAndTheirTimeOuts) {
    PlayScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("# the road\n"
                             "wait window CWndLogin\n"
                             "  wait closed CWndIntro 5\r\n"
                             "\n"
                             "wait text \"서버를 선택해 주세요.\" 2.5\n"
                             "wait log \"join \\\"1\\\"\"\n"
                             "tap CWndLogin 12\n"
                             "tap CWndServerSelect \"Aurora\" 9\n"
                             "type CWndLogin 3 \"hero 1\"\n"
                             "back\n"
                             "frames 30\n"
                             "tap at 640 360\n"
                             "drag 120 570 180 540 12\n"
                             "shot field-01.start\n"
                             "wait object type 5 4\n"
                             "wait object type CMover2D\n"
                             "wait object id 4097\n"
                             "wait object \"Collin\" 3\n"
                             "end\n",
                             error))
        << error;
    const auto& steps = script.Steps();
    ASSERT_EQ(steps.size(), 17u);
    using V = PlayScript::Verb;
    EXPECT_EQ(steps[0].verb, V::WaitWindow);
    EXPECT_EQ(steps[0].window, "CWndLogin");
    // This line gives no number, so 30 seconds is the time-out the parser fills in by itself. The
    // next step shows a written number taking its place.
    EXPECT_EQ(steps[0].timeout, 30);
    EXPECT_EQ(steps[1].verb, V::WaitClosed);
    EXPECT_EQ(steps[1].timeout, 5);
    EXPECT_EQ(steps[1].line, 3);
    EXPECT_EQ(steps[2].text, "서버를 선택해 주세요.");
    EXPECT_EQ(steps[2].timeout, 2.5);
    // Inside double quotes the script writes a quote as a backslash and a quote, and the step
    // keeps the bare character.
    EXPECT_EQ(steps[3].text, "join \"1\"");
    EXPECT_EQ(steps[4].id, 12);
    // An id of -1 means that the step names its control by text. The number after a quoted text is
    // then the time-out, 9 here, while in the tap before it the number right after the window
    // class is the control id, 12.
    EXPECT_EQ(steps[5].id, -1);
    EXPECT_EQ(steps[5].text, "Aurora");
    EXPECT_EQ(steps[5].timeout, 9);
    EXPECT_EQ(steps[6].verb, V::Type);
    EXPECT_EQ(steps[6].id, 3);
    EXPECT_EQ(steps[6].text, "hero 1");
    EXPECT_EQ(steps[7].verb, V::Back);
    EXPECT_EQ(steps[8].count, 30);
    EXPECT_EQ(steps[9].verb, V::TapAt);
    EXPECT_EQ(steps[9].from[0], 640);
    EXPECT_EQ(steps[9].from[1], 360);
    EXPECT_EQ(steps[10].verb, V::Drag);
    EXPECT_EQ((std::vector<float>{steps[10].from[0], steps[10].from[1], steps[10].to[0], steps[10].to[1]}),
              (std::vector<float>{120, 570, 180, 540}));
    // The fifth number of a drag is its length in frames, not a time-out in seconds.
    EXPECT_EQ(steps[10].count, 12);
    EXPECT_EQ(steps[11].verb, V::Shot);
    EXPECT_EQ(steps[11].text, "field-01.start");
    using K = PlayScript::ObjectKey;
    EXPECT_EQ(steps[12].verb, V::WaitObject);
    EXPECT_EQ(steps[12].object, K::Type);
    // Two numbers follow the word type here: the first is the class type to look for, the second
    // the time-out.
    EXPECT_EQ(steps[12].id, 5);
    EXPECT_EQ(steps[12].timeout, 4);
    EXPECT_EQ(steps[13].object, K::Type);
    // A class name in place of the number leaves the id at -1 and goes into the text field, so a
    // step that matches by type has to look at both.
    EXPECT_EQ(steps[13].id, -1);
    EXPECT_EQ(steps[13].text, "CMover2D");
    EXPECT_EQ(steps[14].object, K::Id);
    // Object ids have a field of their own, unsigned, apart from the control id that taps and
    // typing use.
    EXPECT_EQ(steps[14].objectId, 4097u);
    EXPECT_EQ(steps[15].object, K::Name);
    EXPECT_EQ(steps[15].text, "Collin");
    EXPECT_EQ(steps[16].verb, V::End);
}

// The quoted line must come through with its leading spaces and its slashes, since a say step
// keeps the text as it was written and trims nothing.
TEST(PlayScriptParse, ASayStepKeepsItsLineAsQuoted) {
    PlayScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("say \"  /fps 30/gs\"\nsay \"hi\"\nend\n", error)) << error;
    ASSERT_EQ(script.Steps().size(), 3u);
    EXPECT_EQ(script.Steps()[0].verb, PlayScript::Verb::Say);
    EXPECT_EQ(script.Steps()[0].text, "  /fps 30/gs");
    EXPECT_EQ(script.Steps()[1].text, "hi");
}

// Pairs scripts that must be refused with the whole message the parser gives, so a change of
// wording there needs the same change here. A missing end is a fault of the script as a whole and
// names no line; the other messages begin with the line at fault. A backslash followed by n inside
// quotes is reported as a text that is not closed.
TEST(PlayScriptParse, ScriptsThatDoNotReadNameTheirLine) {
    // One refused script and its exact message. Except where the missing end is the point, the
    // scripts hold an end line, so that the fault under test is the one reported.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"wait window CWndLogin\n", "the script does not end with \"end\""},
        {"", "the script does not end with \"end\""},
        {"tap CWndLogin \"Start\nend\n", "line 1: a quoted text is not closed"},
        {"wait text \"a\\n\"\nend\n", "line 1: a quoted text is not closed"},
        {"end\nwalk north\n", "line 2: \"walk\" is not a step"},
        {"wait CWndLogin\nend\n",
         "line 1: wait needs window, closed, text, log, toast, chat, object, label, badge or default and what to "
         "wait for"},
        {"wait toast hello\nend\n", "line 1: wait toast takes a quoted text"},
        {"tap at 10\nend\n", "line 1: tap at takes the x and y of a point of the frame"},
        {"tap at 10 -4\nend\n", "line 1: tap at takes the x and y of a point of the frame"},
        {"drag 1 2 3 4\nend\n", "line 1: drag takes X1 Y1 X2 Y2 and a count of frames from 1 to 100000 (then "
                                "hold, to keep the finger "
                                "down)"},
        {"drag 1 2 3 4 0\nend\n", "line 1: drag takes X1 Y1 X2 Y2 and a count of frames from 1 to 100000 "
                                  "(then hold, to keep the finger "
                                  "down)"},
        {"shot ../../etc/x\nend\n",
         "line 1: shot takes a name of letters, digits, '-', '_' and '.' (not first), at most 64"},
        {"shot .hidden\nend\n",
         "line 1: shot takes a name of letters, digits, '-', '_' and '.' (not first), at most 64"},
        {"shot\nend\n", "line 1: shot takes a name of letters, digits, '-', '_' and '.' (not first), at most 64"},
        {"wait object type\nend\n", "line 1: wait object type takes a class type"},
        {"wait object id -3\nend\n", "line 1: \"-3\" is not an object id"},
        {"wait object id 99999999999999999999999\nend\n", "line 1: \"99999999999999999999999\" is not an object id"},
        {"wait object somebody\nend\n", "line 1: wait object takes type T, id N or a quoted name"},
        {"wait object \"Slime\" soon\nend\n",
         "line 1: wait object takes gone, hp N, hp at least N, near X Z or a time-out after the object"},
        {"wait object \"Slime\" gone 5 6\nend\n",
         "line 1: wait object takes gone, hp N, hp at least N, near X Z or a time-out after the object"},
        {"wait object id 4 hp\nend\n", "line 1: wait object hp takes a number of hit points, or at least and one"},
        {"wait object \"Slime\" hp -1\nend\n",
         "line 1: wait object hp takes a number of hit points, or at least and one"},
        {"wait object \"Aria\" hp at least\nend\n",
         "line 1: wait object hp takes a number of hit points, or at least and one"},
        {"wait object \"Aria\" hp at 5\nend\n",
         "line 1: wait object hp takes a number of hit points, or at least and one"},
        {"wait object \"Aria\" near 600\nend\n", "line 1: wait object near takes the x and z of a point of the ground"},
        {"tap object Slime\nend\n", "line 1: tap object takes type T, id N or a quoted name"},
        {"tap object id -1\nend\n", "line 1: \"-1\" is not an object id"},
        {"tap object \"Slime\" \"Wolf\"\nend\n", "line 1: tap object takes only a time-out after the object"},
        {"tap field 600\nend\n", "line 1: tap field takes the x and z of a point of the ground"},
        {"tap field 600 -3\nend\n", "line 1: tap field takes the x and z of a point of the ground"},
        {"drag 1 2 3 4 5 keep\nend\n",
         "line 1: drag takes X1 Y1 X2 Y2 and a count of frames from 1 to 100000 (then hold, to keep the finger "
         "down)"},
        {"lift 3\nend\n", "line 1: lift takes nothing more"},
        {"wait sound x\nend\n", "line 1: wait sound is not a step"},
        {"wait text CWndLogin\nend\n", "line 1: wait text takes a quoted text"},
        {"wait window \"CWndLogin\"\nend\n", "line 1: wait window takes a window class"},
        {"wait window CWndLogin 0\nend\n", "line 1: wait window takes a window class"},
        {"tap CWndLogin 12x\nend\n", "line 1: \"12x\" is not a control id"},
        {"tap CWndLogin -3\nend\n", "line 1: \"-3\" is not a control id"},
        {"tap CWndLogin\nend\n", "line 1: tap takes a window class and a control id or a quoted text"},
        {"type CWndLogin 3 hero\nend\n", "line 1: type takes the text to type in double quotes"},
        {"type CWndLogin 12 \"a\" 5 6\nend\n", "line 1: type takes a window class, a control id and a quoted text"},
        {"type CWndLogin \"ID\" \"hero\"\nend\n", "line 1: type takes a control id, then the quoted text"},
        {"frames 0\nend\n", "line 1: frames takes a count from 1 to 100000"},
        {"back now\nend\n", "line 1: back takes nothing more"},
        {"say hi\nend\n", "line 1: say takes the line to send in double quotes"},
        {"say \"a\" \"b\"\nend\n", "line 1: say takes the line to send in double quotes"},
        {"\"end\"\n", "line 1: a step begins with a word, not a text"},
        {"wait window CWndLogin nan\nend\n", "line 1: the time-out \"nan\" is not a finite number of seconds"},
        {"tap CWndLogin 3 -inf\nend\n", "line 1: the time-out \"-inf\" is not a finite number of seconds"},
        {"wait text \"a\" 1e999\nend\n", "line 1: the time-out \"1e999\" is not a finite number of seconds"},
    };
    for (const auto& c : cases) {
        // Puts the script's text into the output of a failed check, because the checks in this
        // loop share the same lines for all cases.
        SCOPED_TRACE(c.text);
        PlayScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.text, error));
        EXPECT_EQ(error, c.error);
        // A refused script leaves no steps at all, even when lines before the fault read well: in
        // "end" followed by "walk north" the first line is a good step and is dropped too.
        EXPECT_TRUE(script.Steps().empty());
    }
}

// Covers the steps that look at or touch the game world: taps on objects and on the ground, waits
// for an object's going, hit points or place, and a drag that is held until a lift.
TEST(PlayScriptParse, TheWorldsStepsReadWhatTheyWaitForAndWhereTheyTouch) {
    PlayScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("tap object \"Slime\" 5\n"
                             "tap object id 29696\n"
                             "wait object id 29696 gone\n"
                             "tap field 600 300.5\n"
                             "wait object \"Slime\" gone 40\n"
                             "wait object \"Slime\" hp 45\n"
                             "wait object \"Aria\" near 600 300 12\n"
                             "wait object \"Aria\" hp at least 190 20\n"
                             "drag 125 570 215 570 30 hold\n"
                             "lift\n"
                             "end\n",
                             error))
        << error;
    const auto& all = script.Steps();
    ASSERT_EQ(all.size(), 11u);
    using V = PlayScript::Verb;
    using K = PlayScript::ObjectKey;
    EXPECT_EQ(all[0].verb, V::TapObject);
    EXPECT_EQ(all[0].object, K::Name);
    EXPECT_EQ(all[0].text, "Slime");
    EXPECT_EQ(all[0].timeout, 5);
    EXPECT_EQ(all[1].verb, V::TapObject);
    EXPECT_EQ(all[1].object, K::Id);
    EXPECT_EQ(all[1].objectId, 29696u);
    EXPECT_EQ(all[2].verb, V::WaitObject);
    EXPECT_EQ(all[2].object, K::Id);
    EXPECT_TRUE(all[2].gone);
    // A copy that begins at the third step, so steps[n] below is all[n + 2]: steps[1] is the tap
    // on the field, steps[7] the lift.
    const std::vector<PlayScript::Step> steps(all.begin() + 2, all.end());
    EXPECT_EQ(steps[1].verb, V::TapField);
    EXPECT_EQ(steps[1].from[0], 600);
    EXPECT_EQ(steps[1].from[1], 300.5f);
    EXPECT_EQ(steps[2].verb, V::WaitObject);
    EXPECT_TRUE(steps[2].gone);
    EXPECT_EQ(steps[2].timeout, 40);
    // A plain "hp 45" means at most 45, the form for waiting until something has been hurt. The
    // checks around it show that -1 stands for no bound and that a step without the words leaves
    // it so.
    EXPECT_EQ(steps[3].hpAtMost, 45);
    EXPECT_FALSE(steps[3].gone);
    EXPECT_EQ(steps[2].hpAtMost, -1);
    // The two numbers after near are the x and z of the place, kept in the same from pair the
    // field tap uses. A third number is the time-out, 12 here.
    EXPECT_TRUE(steps[4].near);
    EXPECT_EQ(steps[4].from[0], 600);
    EXPECT_EQ(steps[4].from[1], 300);
    EXPECT_EQ(steps[4].timeout, 12);
    // With "at least" the number goes into the lower bound and the upper one stays unset; the last
    // number, 20, is again the time-out.
    EXPECT_EQ(steps[5].hpAtLeast, 190);
    EXPECT_EQ(steps[5].hpAtMost, -1);
    EXPECT_EQ(steps[5].timeout, 20);
    EXPECT_EQ(steps[3].hpAtLeast, -1);
    EXPECT_EQ(steps[6].verb, V::Drag);
    EXPECT_TRUE(steps[6].hold);
    EXPECT_EQ(steps[6].count, 30);
    EXPECT_EQ(steps[7].verb, V::Lift);
}

// Scripts loaded together are one road: the first one's end is dropped, every step names its file (as a
// script loaded alone does), and a script that does not read is named.
TEST(PlayScriptLoad, ScriptsLoadedTogetherPlayInTurnAndNameTheirFile) {
    umbtest::TempDir dir;
    dir.write("login.play", "frames 1\nend\n");
    dir.write("field.play", "# the field\nframes 2\nwait window CWndNoSuchWindow 0.1\nend\n");
    dir.write("broken.play", "frames 1\nwalk north\nend\n");
    PlayScript script;
    std::string error;
    ASSERT_TRUE(script.Load({dir.file("login.play"), dir.file("field.play")}, error)) << error;
    const auto& steps = script.Steps();
    // The first file reads as two steps and the second as three; dropping the end between them
    // leaves four. If that end stayed, the road would be over before the second file began.
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].file, "login.play");
    EXPECT_EQ(steps[0].line, 1);
    EXPECT_EQ(steps[1].file, "field.play");
    // The line is counted within the step's own file and does not run on from the file before, so
    // a message leads straight to the place to edit.
    EXPECT_EQ(steps[1].line, 2);
    EXPECT_EQ(steps[1].count, 2);
    EXPECT_EQ(steps[3].verb, PlayScript::Verb::End);

    plat::host::Host host;
    ASSERT_TRUE(host.launch(nullptr, {dir.path(), "", ""}));
    // No window of this class is ever opened, so the wait must run out. The short time-out of 0.1
    // s keeps the test quick.
    EXPECT_EQ(Play(script, host), PlayScript::State::Failed);
    EXPECT_EQ(script.Failure(),
              "field.play: line 3: wait window CWndNoSuchWindow 0.1: wait window timed out after 0.1 s");
    // A script played alone names its file too.
    ASSERT_TRUE(script.Load(std::vector<std::string>{dir.file("field.play")}, error)) << error;
    // The same script object is used again after it has failed. The earlier run stopped at step
    // index 2, while the wait now has index 1, so the position must start over: going on from 2
    // would land on the end and give Done.
    EXPECT_EQ(Play(script, host), PlayScript::State::Failed);
    EXPECT_EQ(script.Failure(),
              "field.play: line 3: wait window CWndNoSuchWindow 0.1: wait window timed out after 0.1 s");

    // One file that does not read refuses the whole load; the steps of login.play, read before it,
    // are not kept. The message names the file by its full path, while steps and failures carry
    // the bare file name.
    EXPECT_FALSE(script.Load({dir.file("login.play"), dir.file("broken.play")}, error));
    EXPECT_EQ(error, dir.file("broken.play") + ": line 2: \"walk\" is not a step");
    EXPECT_TRUE(script.Steps().empty());
    EXPECT_FALSE(script.Load({dir.file("login.play"), dir.file("missing.play")}, error));
    EXPECT_EQ(error, "cannot read " + dir.file("missing.play"));
}

// Checks the limit on a script's size together with the two ends of ordinary loading: a file that
// is missing and one that reads.
TEST(PlayScriptLoad, AFileThatNeverEndsOrIsTooLongIsRefused) {
    umbtest::TempDir dir;
    // One byte over the limit, and made of '#' so that the content would pass as a single comment
    // line: the length alone is at fault.
    dir.write("long.play", std::string(PlayScript::kMaxScriptBytes + 1, '#'));
    dir.write("good.play", "frames 2\nend\n");
    // A path to load, whether it should load, and the exact message, which stays empty on success.
    struct Case {
        std::string path;
        bool loads;
        std::string error;
    };
    // The device in the first case never reaches an end of file, so the loader has to stop reading
    // by itself once it is past the limit; waiting for the end would hang the test.
    const Case cases[] = {
        {"/dev/zero", false, "/dev/zero is longer than 1048576 bytes: no script is that long"},
        {dir.file("long.play"), false, dir.file("long.play") + " is longer than 1048576 bytes: no script is that long"},
        {dir.file("missing.play"), false, "cannot read " + dir.file("missing.play")},
        {dir.file("good.play"), true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        PlayScript script;
        std::string error;
        EXPECT_EQ(script.Load(c.path, error), c.loads);
        EXPECT_EQ(error, c.error);
        // The good file holds a frames step and the end, hence 2; a refused file must leave
        // nothing.
        EXPECT_EQ(script.Steps().size(), c.loads ? 2u : 0u);
    }
}

// The sent waits of a run read the local servers' request log as it grows: the game server's requests
// of a code, in order, each with the body its line gives in hex (none logged: empty).
TEST(PlayScriptLoad, TheRequestLogSourceReadsTheGameServersRequestsOfACode) {
    umbtest::TempDir dir;
    // The lines are picked to be mistaken for one another: code 576 appears for two servers, 5760
    // begins with the same digits, one line carries words between the size and the hex, and the
    // last has no hex at all.
    dir.write("servers.log", "servers: account 1 game 2 chatting 3 patch none scenario field\n"
                             "request: account 18999 15\n"
                             "request: game 4100 2 hex 0000\n"
                             "request: chatting 576 4 hex 09000900\n"
                             "request: game 576 4 quest dialogue read 2:1 hex 02000100\n"
                             "request: game 5760 1 hex 07\n"
                             "request: game 576 6\n");
    const PlayScript::SentSource source = PlayScript::RequestLogSource(dir.file("servers.log"));
    using Bodies = std::vector<std::vector<unsigned char>>;
    // Two requests match 576. The one with words before its hex gives the bytes 02 00 01 00, and
    // the one without hex gives an empty body instead of being left out, so the count stays right.
    // The chatting line and code 5760 must not appear.
    EXPECT_EQ(source(576), (Bodies{{2, 0, 1, 0}, {}}));
    EXPECT_EQ(source(4100), (Bodies{{0, 0}}));
    EXPECT_EQ(source(18999), Bodies{}) << "the game server's only";
    // The source was made before this line was added, so it has to go back to the file when it is
    // called; a copy taken at creation would still give two requests.
    dir.write("servers.log", dir.read("servers.log") + "request: game 576 4 hex 0300ff00\n");
    EXPECT_EQ(source(576).size(), 3u) << "read as it grows";
    // A log that does not exist reads as no requests, not as an error, so a wait can begin before
    // the servers have written anything.
    EXPECT_EQ(PlayScript::RequestLogSource(dir.file("no-such.log"))(576), Bodies{});
}

// Every road kept in the source tree plays alone, as scripts/run --play FILE plays it: the roads it goes
// on from ("# after: FILE") lead back to one that starts the client, every script of the chain reads, and
// the scenario they are played against loads.
TEST(PlayScriptLoad, EveryRoadOfTheTreePlaysAloneFromTheClientsStart) {
    std::vector<std::string> roads;
    // The directory iterator does not go down into subfolders, which is why scripts/roads is
    // listed beside scripts.
    for (const std::string folder : {"scripts", "scripts/roads"})
        for (const auto& entry : std::filesystem::directory_iterator(umbtest::SourceTreePath(folder)))
            if (entry.path().extension() == ".play") roads.push_back(folder + "/" + entry.path().filename().string());
    // Guards the loop below: with no roads found it would run zero times and the test would pass
    // without checking anything.
    ASSERT_GT(roads.size(), 3u);
    for (const std::string& road : roads) {
        SCOPED_TRACE(road);
        std::vector<std::string> paths;
        std::string error;
        // Turns the one road into the list of files to play, with the roads it goes on from placed
        // before it. The check on the first step below depends on that order.
        ASSERT_TRUE(roadtest::RoadScripts({road}, paths, error)) << error;
        PlayScript script;
        ASSERT_TRUE(script.Load(paths, error)) << error;
        ASSERT_FALSE(script.Steps().empty());
        EXPECT_EQ(script.Steps().front().verb, PlayScript::Verb::WaitWindow);
        EXPECT_EQ(script.Steps().front().window, "CWndIntroNone") << "the first road starts the client";
        // The first file in the chain that names a scenario decides; names in later files are not
        // looked at.
        std::string named;
        for (const std::string& path : paths)
            if (named.empty()) named = umbtest::Scenario::NamedInScript(path);
        umbtest::Scenario scenario = umbtest::LocalServers::SampleScenario();
        // A chain that names no scenario passes here without loading one.
        EXPECT_TRUE(named.empty() || umbtest::Scenario::Load(named, scenario, error)) << error;
    }
}

// Steps played against the message box, as a player answers it.
class PlayScriptTest : public ::testing::Test {
protected:
    // The host has to be launched before the window stage is built, because the stage is made on
    // top of it. Both use the test's own temporary folder.
    void SetUp() override {
        ASSERT_TRUE(host.launch(nullptr, {m_dir.path(), "", ""}));
        stage = std::make_unique<umbtest::WindowStage>(host, m_dir.path());
    }

    // Parses the text into the shared script and plays it until it is done or has failed. A new
    // call replaces the steps, so Failure() and Current() speak of the latest run, while the host,
    // its windows and a finger held down carry over from one call to the next. A text that does
    // not parse is recorded as a test failure, but the play still goes ahead.
    PlayScript::State Run(const std::string& text) {
        std::string error;
        EXPECT_TRUE(script.Parse(text, error)) << error;
        return Play(script, host);
    }

    // Members are destroyed in reverse order, so the stage goes before the host and the folder it
    // was built with. Keep it declared after both.
    umbtest::TempDir m_dir;
    plat::host::Host host;
    std::unique_ptr<umbtest::WindowStage> stage;
    PlayScript script;
};

TEST_F(PlayScriptTest, TapsAControlByIdOrALabelByItsTextOnceTheWindowShows) {
    std::vector<int> answers;
    CWndAlert::OpenWindow("어서 오세요", 1, [&](CEvent*) { answers.push_back(1); });
    // The label is no button: the tap lands and the box stays.
    const size_t touches = host.inspector().touchLog().size();
    // The extra frame after the tap gives an answer time to arrive; without it the check that none
    // came could pass too early.
    EXPECT_EQ(Run("wait window CWndAlert\nwait text \"어서 오세요\"\ntap CWndAlert \"어서 오세요\"\nframes 1\nend\n"),
              PlayScript::State::Done)
        << script.Failure();
    // Proves that the tap was really sent. Without this, an empty list of answers could also mean
    // that nothing was touched.
    EXPECT_GT(host.inspector().touchLog().size(), touches);
    EXPECT_TRUE(answers.empty());
    // OK by its id answers and closes the box.
    EXPECT_EQ(Run("tap CWndAlert 1484\nwait closed CWndAlert\nend\n"), PlayScript::State::Done) << script.Failure();
    // Exactly one answer in total: the tap on the label gave none and the tap on OK did not fire
    // twice.
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(CRootLayer::GetInstance()->FindFrame("CWndAlert"), nullptr);
}

TEST_F(PlayScriptTest, AStepThatTimesOutNamesItsLineAndStopsTheScript) {
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Run("frames 2\nwait window CWndNoSuchWindow 0.2\ntap CWndAlert 1484\nend\n"), PlayScript::State::Failed);
    EXPECT_EQ(script.Failure(), "line 2: wait window CWndNoSuchWindow 0.2: wait window timed out after 0.2 s");
    EXPECT_EQ(script.Current(), 1u);
    // Only the lower bound is checked, since how far past 0.2 s the step ends depends on the speed
    // of the machine.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(200));

    // A control that never shows: the tap waits for it, then gives up.
    CWndAlert::OpenWindow("질문", 1, nullptr);
    // The window is open this time and just the control is missing, so this covers the other half
    // of a tap's wait.
    EXPECT_EQ(Run("tap CWndAlert 999 0.2\nend\n"), PlayScript::State::Failed);
    EXPECT_EQ(script.Failure(), "line 1: tap CWndAlert 999 0.2: tap timed out after 0.2 s");
}

TEST_F(PlayScriptTest, ALogWaitLooksAfterTheLineTheLastOneFound) {
    plat::core::Log::write(4, "QUORINHALLS", "road: before the script");
    // The line was written before the script started, so it must not satisfy the wait, even though
    // it is still in the log.
    EXPECT_EQ(Run("wait log \"road: before the script\" 0.2\nend\n"), PlayScript::State::Failed);

    // Lines logged while earlier steps ran count, in order; one line answers one wait, however many
    // older lines the log drops meanwhile.
    std::string error;
    // The frames step keeps the script running after a single Advance, which lets the test write
    // log lines between the start of the script and its first log wait.
    ASSERT_TRUE(script.Parse("frames 2\nwait log \"road: step\" 5\nwait log \"road: step\" 0.2\nend\n", error));
    EXPECT_EQ(script.Advance(host), PlayScript::State::Running);
    // Seven lines are written while the log holds three, so older ones fall out and just the last
    // filler before the match, the match and the filler after it remain. A script that remembered
    // its place as an index into the kept lines would now look in the wrong spot.
    plat::core::Log::setCapacity(3);
    for (int i = 0; i < 5; ++i) plat::core::Log::write(4, "QUORINHALLS", "filler");
    plat::core::Log::write(4, "QUORINHALLS", "road: step one");
    plat::core::Log::write(4, "QUORINHALLS", "filler");
    plat::core::Log::setCapacity(100000);
    // Plays on from where the Advance above left the script; it does not start again.
    EXPECT_EQ(Play(script, host), PlayScript::State::Failed);
    EXPECT_EQ(script.Current(), 2u) << "the first wait found the line, the second found none after it";
}

// The field's steps: a finger at a point, a joystick drag over frames, a world object that appears
// (from a source of the test's own, as the game registers its world's), a named picture.
TEST_F(PlayScriptTest, FieldStepsTapDragWaitForWorldObjectsAndTakeNamedPictures) {
    std::vector<std::string> touches;
    auto* finger = plat::scene::EventListenerTouchOneByOne::create();
    auto frameNow = [] { return std::to_string(plat::scene::Director::getInstance()->getTotalFrames()); };
    // Writes a touch as whole scene coordinates and adds the finger only when its id is not 0, so
    // the usual single finger keeps the expected texts short.
    auto at = [](plat::scene::Touch* t) {
        return std::to_string(int(t->getLocation().x)) + "," + std::to_string(int(t->getLocation().y)) +
               (t->getID() == 0 ? "" : " finger " + std::to_string(t->getID()));
    };
    // Returning true claims the touch, so that its moves and its end are reported to this listener
    // as well.
    finger->onTouchBegan = [&](plat::scene::Touch* t, plat::scene::Event*) {
        touches.push_back("began " + at(t) + " frame " + frameNow());
        return true;
    };
    finger->onTouchMoved = [&](plat::scene::Touch* t, plat::scene::Event*) { touches.push_back("moved " + at(t)); };
    finger->onTouchEnded = [&](plat::scene::Touch* t, plat::scene::Event*) {
        touches.push_back("ended " + at(t) + " frame " + frameNow());
    };
    // A fixed priority below zero is served before the listeners of the scene's nodes, so no
    // window can take the touch first.
    plat::scene::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(finger, -5);

    EXPECT_EQ(Run("tap at 640 360\ndrag 100 620 200 620 4\nend\n"), PlayScript::State::Done) << script.Failure();
    // Two entries for the tap, then one began, four moves and one ended for the drag.
    ASSERT_EQ(touches.size(), 8u);
    // The first 15 characters stop just before the frame number, which differs from run to run.
    EXPECT_EQ(touches[0].substr(0, 15), "began 640,360 f");
    EXPECT_EQ(touches[1].substr(0, 15), "ended 640,360 f");
    // The drag covers 100 points in 4 frames, so the first move is 25 further on, at 125, and the
    // fourth is at the end, 200. The y turns over between frame and scene: 720 - 620 = 100.
    EXPECT_EQ(touches[3], "moved 125,100");
    EXPECT_EQ(touches[6], "moved 200,100");
    // The frame number is what follows the last space of a began or ended entry. Entry 2 is the
    // drag's began and entry 7 its ended.
    const int down = std::atoi(touches[2].substr(touches[2].rfind(' ') + 1).c_str());
    const int up = std::atoi(touches[7].substr(touches[7].rfind(' ') + 1).c_str());
    EXPECT_EQ(touches[2].substr(0, 13), "began 100,100");
    EXPECT_EQ(up - down, 4) << "one move a frame, held for the drag's frames";

    // No world yet: the wait says so when it gives up.
    EXPECT_EQ(Run("wait object type 5 0.2\nend\n"), PlayScript::State::Failed);
    EXPECT_EQ(script.Failure(), "line 1: wait object type 5 0.2: wait object timed out after 0.2 s (the game has "
                                "registered no world-object source)");
    int frames = 0;
    // Stands in for the game's world and counts how often it is asked: the hero is there from the
    // fourth look on and Collin from the seventh, so the waits below have to look again and again.
    // The order of a row's values can be read from the dump checked further down.
    plat::host::Inspector::setWorldObjectSource([&] {
        std::vector<plat::host::WorldObjectRow> rows;
        if (++frames > 3) rows.push_back({6, "CUser2D", 77, "hero", 1200, 0, 880, 310, 320});
        if (frames > 6) rows.push_back({5, "CMover2D", 4097, "Collin", 1300, 0, 900, 50, 50});
        return rows;
    });
    EXPECT_EQ(Run("wait object id 77\nwait object type CMover2D\nwait object type 5\nwait object \"Collin\"\nend\n"),
              PlayScript::State::Done)
        << script.Failure();
    // Collin first appears on the seventh look, so fewer looks would mean that a wait was met
    // without its object.
    EXPECT_GE(frames, 7);
    EXPECT_EQ(Run("wait object \"nobody\" 0.2\nend\n"), PlayScript::State::Failed);
    // With a source registered, the remark about the missing one is gone from the message; what is
    // left is a plain time-out.
    EXPECT_EQ(script.Failure(), "line 1: wait object \"nobody\" 0.2: wait object timed out after 0.2 s");
    const std::string dump = host.inspector().dump();
    EXPECT_NE(dump.find("== world objects\nclassType=6 CUser2D id=77 name=\"hero\" pos=(1200,0,880) hp=310/320\n"
                        "classType=5 CMover2D id=4097 name=\"Collin\" pos=(1300,0,900) hp=50/50\n"),
              std::string::npos)
        << dump;

    // Pictures: nowhere without a folder (said, not failed); written by name once rendering is on.
    EXPECT_EQ(Run("shot before\nend\n"), PlayScript::State::Done);
    // The folder belongs to the script and outlasts a new Parse, so the runs below still write
    // here.
    script.SetShotFolder(m_dir.path());
    // Without a GL context a shot into a folder has to fail, unlike the one above with no folder,
    // which passes. After that check nothing more can be tested, so the rest is skipped.
    if (!host.enableRendering()) {
        EXPECT_EQ(Run("shot field\nend\n"), PlayScript::State::Failed);
        EXPECT_EQ(script.Failure(), "line 1: shot field: the picture was not written");
        GTEST_SKIP() << "no GL context";
    }
    // The frame before the shot gives the renderer something drawn to take a picture of.
    EXPECT_EQ(Run("frames 1\nshot field\nend\n"), PlayScript::State::Done) << script.Failure();
    EXPECT_FALSE(m_dir.read("field.png").empty());
}

// The page of a road's named moments beside its pictures: each in the order taken, with the script line
// that took it and the comment block above it (the header lines left out), its texts escaped.
TEST_F(PlayScriptTest, TheIndexListsEachNamedMomentWithItsLineAndTheCommentAboveIt) {
    m_dir.write("road.play", "# scenario: field\n# after: scripts/login-road.play\n# The road's start.\nframes 1\n"
                             "# The <first> picture: \"a & b\".\n#\n# Two lines.\nshot one\n\nframes 1\nshot two\n"
                             "# The last.\nshot three\nend\n");
    std::string error;
    ASSERT_TRUE(script.Load(std::vector<std::string>{m_dir.file("road.play")}, error)) << error;
    EXPECT_FALSE(script.WriteMomentsIndex("no folder")) << "no folder, no page";
    script.SetShotFolder(m_dir.path());
    if (!host.enableRendering()) GTEST_SKIP() << "no GL context";
    ASSERT_EQ(Play(script, host), PlayScript::State::Done) << script.Failure();
    std::vector<std::string> notes;
    for (const PlayScript::Moment& moment : script.Moments()) notes.push_back(moment.name + ": " + moment.note);
    // The second shot has no comment of its own and keeps the note of the first, even with a blank
    // line and a step in between. A new block replaces the old note and does not add to it. The
    // bare '#' is dropped and the lines around it are joined with a space.
    EXPECT_EQ(notes, (std::vector<std::string>{"one: The <first> picture: \"a & b\". Two lines.",
                                               "two: The <first> picture: \"a & b\". Two lines.", "three: The last."}));
    ASSERT_TRUE(script.WriteMomentsIndex("The road reached its end."));
    const std::string page = m_dir.read("index.html");
    // The search for each part starts where the one before it ended, so the parts must stand on
    // the page in this order and not merely somewhere in it.
    size_t at = 0;
    for (const std::string& part : {std::string("<p>The road reached its end.</p>"), std::string("3 named moments"),
                                    std::string("<img src=\"one.png\""),
                                    std::string("<p>The &lt;first&gt; picture: &quot;a &amp; b&quot;. Two lines.</p>"),
                                    "<code>" + m_dir.file("road.play") + "</code>, line 8: <code>shot one</code>",
                                    std::string("<img src=\"two.png\""), std::string("line 11: <code>shot two</code>"),
                                    std::string("<img src=\"three.png\""), std::string("<p>The last.</p>")}) {
        const size_t found = page.find(part, at);
        ASSERT_NE(found, std::string::npos) << part << " in order in\n" << page;
        at = found + part.size();
    }
    EXPECT_EQ(page.find("scenario:"), std::string::npos) << "the header lines are no note";
}

// The world's steps against a world of the test's own: a tap on an object or on the ground lands where
// the game's touch source says, once it says anything; the object waits follow its hit points, its
// place and its going; a held drag keeps the finger down until the lift.
TEST_F(PlayScriptTest, WorldTapsLandWhereTheGameSaysAndObjectWaitsFollowTheRows) {
    std::vector<std::string> touches;
    auto* finger = plat::scene::EventListenerTouchOneByOne::create();
    auto at = [](plat::scene::Touch* t) {
        return std::to_string(int(t->getLocation().x)) + "," + std::to_string(int(t->getLocation().y)) +
               (t->getID() == 0 ? "" : " finger " + std::to_string(t->getID()));
    };
    // Notes just where a finger goes down and comes up. There is no callback for moves, so a drag
    // adds nothing between the two.
    finger->onTouchBegan = [&](plat::scene::Touch* t, plat::scene::Event*) {
        touches.push_back("began " + at(t));
        return true;
    };
    finger->onTouchEnded = [&](plat::scene::Touch* t, plat::scene::Event*) { touches.push_back("ended " + at(t)); };
    plat::scene::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(finger, -5);

    // Without a world the taps wait, then say why.
    EXPECT_EQ(Run("tap object \"Collin\" 0.2\nend\n"), PlayScript::State::Failed);
    EXPECT_EQ(script.Failure(), "line 1: tap object \"Collin\" 0.2: tap object timed out after 0.2 s (the game "
                                "has registered no world-object source)");

    // Both lambdas below hold these and x by reference, so the test changes its world between runs
    // by setting a variable. Hit points of 0 take Collin out of the rows.
    int frames = 0, hp = 50;
    float x = 100;
    plat::host::Inspector::setWorldObjectSource([&] {
        std::vector<plat::host::WorldObjectRow> rows{{6, "CUser2D", 77, "hero", x, 0, 300, 310, 320}};
        if (hp > 0) rows.push_back({5, "CMover2D", 4097, "Collin", 800, 0, 300, hp, 50});
        return rows;
    });
    // The monster shows on the frame from the third look on; the ground's point (600, 300) is at a pixel
    // of its own.
    std::vector<std::string> asked;
    plat::host::Inspector::setWorldTouchSource(
        [&](const plat::host::Inspector::WorldTouch& what, float& px, float& py) {
            // Keeps each question, so the test can check that an object named by its text is asked
            // for by the id from its row.
            asked.push_back(what.ground ? "ground " + std::to_string(int(what.x)) + "," + std::to_string(int(what.z))
                                        : "object " + std::to_string(what.id));
            if (what.ground) {
                px = 640, py = 200;
                return true;
            }
            // False means there is no pixel to touch yet; the step then asks again until it has
            // one or its time runs out. The ground has returned by now, so the counter follows
            // object questions alone.
            if (++frames < 3) return false;
            px = 900, py = 420;
            return true;
        });
    EXPECT_EQ(Run("tap object \"Collin\"\ntap field 600 300\nend\n"), PlayScript::State::Done) << script.Failure();
    ASSERT_EQ(touches.size(), 4u);
    // Scene points: the frame is 1280 x 720 with its origin at the top left, the scene's at the bottom.
    EXPECT_EQ(touches[0], "began 900,300");
    // The source gave the pixel (900, 420) and 720 - 420 = 300. The ground's pixel (640, 200)
    // becomes 520 in the same way.
    EXPECT_EQ(touches[1], "ended 900,300");
    EXPECT_EQ(touches[2], "began 640,520");
    EXPECT_GE(frames, 3);
    EXPECT_EQ(asked.back(), "ground 600,300");
    // Both sides count the same questions, so they match just when no object but 4097 was asked
    // about.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "object 4097"), frames);

    // Hit points at most, a place near, a name gone: each holds once its rows say so.
    std::string error;
    ASSERT_TRUE(script.Parse("wait object \"Collin\" hp 20 0.5\nend\n", error));
    EXPECT_EQ(Play(script, host), PlayScript::State::Failed) << "50 is not at most 20";
    hp = 20;
    EXPECT_EQ(Run("wait object \"Collin\" hp 20\nend\n"), PlayScript::State::Done) << script.Failure();
    // Together with the checks before and after it, this shows that both bounds include the number
    // itself: 20 meets "hp 20" and "at least 20", but not "at least 21".
    EXPECT_EQ(Run("wait object \"Collin\" hp at least 21 0.2\nend\n"), PlayScript::State::Failed)
        << "20 is not at least 21";
    EXPECT_EQ(Run("wait object \"Collin\" hp at least 20\nend\n"), PlayScript::State::Done) << script.Failure();
    // The hero stands at (100, 300), 500 away from the place named. The next line moves him to
    // 590, 10 away, which counts as near.
    EXPECT_EQ(Run("wait object \"hero\" near 600 300 0.2\nend\n"), PlayScript::State::Failed);
    x = 590;
    EXPECT_EQ(Run("wait object \"hero\" near 600 300\nend\n"), PlayScript::State::Done) << script.Failure();
    // Low hit points are not the same as gone: at 20 the row is still there, and the wait is met
    // once the row itself is missing.
    EXPECT_EQ(Run("wait object \"Collin\" gone 0.2\nend\n"), PlayScript::State::Failed);
    hp = 0;
    EXPECT_EQ(Run("wait object \"Collin\" gone\nend\n"), PlayScript::State::Done) << script.Failure();

    // A held drag: down and moved, still down after its frames; the lift lets go where it ended.
    touches.clear();
    // The five frames after the drag give a finger let go too early time to show up as an ended
    // entry.
    EXPECT_EQ(Run("drag 100 600 160 600 3 hold\nframes 5\nend\n"), PlayScript::State::Done);
    EXPECT_EQ(touches, (std::vector<std::string>{"began 100,120"}));
    // While the pad's finger is held, a tap is a second finger's, and the held one stays down.
    EXPECT_EQ(Run("tap at 700 300\nframes 1\nend\n"), PlayScript::State::Done) << script.Failure();
    // Finger 0 is still down, so the tap takes id 1; an ended entry for finger 0 here would mean
    // that the tap had broken the hold.
    EXPECT_EQ(touches, (std::vector<std::string>{"began 100,120", "began 700,420 finger 1", "ended 700,420 finger 1"}));
    // The lift is in another script than the drag it ends, so the held finger has to outlive the
    // parsing of new steps.
    EXPECT_EQ(Run("lift\nframes 1\nend\n"), PlayScript::State::Done);
    // The finger goes up at x 160, where the drag ended, and not at 100 where it began: the held
    // drag did move, although this listener notes no moves.
    EXPECT_EQ(touches, (std::vector<std::string>{"began 100,120", "began 700,420 finger 1", "ended 700,420 finger 1",
                                                 "ended 160,120"}));
    // With no finger held, a tap is the first finger's again.
    touches.clear();
    EXPECT_EQ(Run("tap at 700 300\nend\n"), PlayScript::State::Done);
    EXPECT_EQ(touches, (std::vector<std::string>{"began 700,420", "ended 700,420"}));
    // The lift above has already let the finger go. A second one is a mistake in the script and
    // fails with a message of its own, not with a time-out.
    EXPECT_EQ(Run("lift\nend\n"), PlayScript::State::Failed);
    EXPECT_EQ(script.Failure(), "line 1: lift: no finger is held down");
}

// The road of scripts/run, headless: the sample folder, the local servers, the client launched as the
// host launches it, and the script the run plays; the road succeeds once the game server has the join
// request.
TEST(LoginRoad, TheRunsScriptPlaysToItsEndAgainstTheLocalServers) {
    roadtest::Road road("scripts/login-road.play");
    // 4100 is the code of the join request, the last one in the order checked below. The assertion
    // stops the test if the road fails, so the order is looked at only after a whole road.
    ASSERT_TRUE(road.Walk(4100));
    // The road's requests in order: the login, the server chosen, the game connection's certification,
    // the join request.
    EXPECT_TRUE(road.ReceivedInOrder({"account 18999", "account 18966", "game 4103", "game 16388", "game 4100"}));
}
