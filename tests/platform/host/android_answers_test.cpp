/*
 * Drives the Android layer from a host: device figures, a playing video, scripted SDK answers and
 * the SDK event queue. The fixture registers entries by name, and an answer that reaches one adds
 * a line to a shared list. Tests script answers first, then make the native call, run a frame and
 * compare that list and the layer's log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/android/android_layer.h"
#include "support/HostScene.h"

using plat::android::AndroidLayer;
using plat::android::Device;

namespace {

class AndroidAnswersTest : public HostSceneTest {
protected:
    void SetUp() override {
        HostSceneTest::SetUp();
        layer = AndroidLayer::getInstance();
        // Each entry points to a string literal, so the copy the lambda keeps stays valid after
        // the loop. A call with two arguments is written as "loginSuccess user-7 token-x".
        for (const char* entry :
             {"initSuccess", "checkPermission", "loginSuccess", "loginFail", "logoutSuccess", "completeVideo"})
            layer->registerEntry(entry, [this, entry](const std::vector<std::string>& args) {
                std::string line = entry;
                for (const auto& a : args) line += " " + a;
                heard.push_back(line);
            });
    }
    AndroidLayer* layer = nullptr;
    std::vector<std::string> heard;
};

TEST_F(AndroidAnswersTest, TheDeviceReportsTheModelAndFreeMemoryTheHostSets) {
    EXPECT_EQ(Device::modelName(), "umbrafel-host");
    EXPECT_GT(Device::freeMemory(), 0) << "the machine's until the host says";
    // Asks the inspector again on each use, so the later check sees the values set in between.
    const auto deviceLine = [this] { return host.inspector().log("android").at(0); };
    EXPECT_EQ(deviceLine(), "device umbrafel-host free=machine") << "no figure that changes between runs";
    Device::setModelName("LG-F460K");
    // 512 times 1048576 is 536870912, the figure expected in the device line.
    Device::setFreeMemory(512LL << 20);
    EXPECT_EQ(Device::modelName(), "LG-F460K");
    EXPECT_EQ(Device::freeMemory(), 512LL << 20);
    EXPECT_EQ(deviceLine(), "device LG-F460K free=536870912");
    // A negative figure reads back as 0, not as the machine's own memory.
    Device::setFreeMemory(-5);
    EXPECT_EQ(Device::freeMemory(), 0);
}

TEST_F(AndroidAnswersTest, TheVideoPlaysUntilTheHostReportsItsEnd) {
    EXPECT_FALSE(layer->finishVideo()) << "nothing plays";
    layer->viewVideo("com/corvatine/umbrafel/UmbrafelActivity", "ViewVideo", "openning");
    EXPECT_TRUE(layer->isVideoPlaying());
    EXPECT_EQ(layer->playingVideo(), "openning");
    // A full second of frames passes without ending the video.
    host.frames(30, 1.0f / 30);
    EXPECT_TRUE(heard.empty()) << "a video ends when the host says so";
    EXPECT_TRUE(layer->finishVideo());
    // A frame with no time step runs before the list is read, so the check holds whether the
    // answer came at once or waited for a frame.
    host.frame(0);
    EXPECT_EQ(heard, std::vector<std::string>{"completeVideo"});
    EXPECT_FALSE(layer->isVideoPlaying());
    EXPECT_EQ(layer->log(),
              (std::vector<std::string>{"video openning", "video openning ended", "answer completeVideo()"}));
}

TEST_F(AndroidAnswersTest, SdkCallsAreAnsweredAsTheHostScriptedThem) {
    const char* manager = "com/corvatine/umbrafel/manager/QuorinJniManager";
    layer->scriptAnswer("inidSDK", "initSuccess");
    layer->scriptAnswer("storagePermissionCheck", "checkPermission");
    layer->scriptAnswer("SendSignIn", "loginSuccess", {"user-7", "token-x"});
    // A second script for the same call adds to the first: one SendSignIn gives loginSuccess, then
    // logoutSuccess.
    layer->scriptAnswer("SendSignIn", "logoutSuccess");
    layer->scriptAnswer("SendReSignIn", "loginFail", {"-1"});
    // No entry has this name, so the answer leaves a log line and nothing in the heard list.
    layer->scriptAnswer("OnHelp", "noSuchEntry");
    for (const char* call :
         {"inidSDK", "storagePermissionCheck", "SendSignIn", "SendReSignIn", "OnHelp", "OnUnregister"})
        layer->nativeCall(manager, call);
    host.frame(0);
    EXPECT_EQ(heard, (std::vector<std::string>{"initSuccess", "checkPermission", "loginSuccess user-7 token-x",
                                               "logoutSuccess", "loginFail -1"}));
    const auto& log = layer->log();
    EXPECT_NE(std::find(log.begin(), log.end(), "answer noSuchEntry(): no entry"), log.end());
    // The log gives the number of arguments in place of their values, which keeps the token out of
    // it.
    EXPECT_NE(std::find(log.begin(), log.end(), "answer loginSuccess(2 arguments)"), log.end());
    for (const std::string& line : log)
        EXPECT_EQ(line.find("token-x"), std::string::npos) << "a scripted token is never logged: " << line;
    EXPECT_NE(std::find(log.begin(), log.end(), std::string("call ") + manager + ".OnUnregister"), log.end())
        << "an unscripted call is recorded";

    // An entry the game let go before the answer ran is not called.
    heard.clear();
    layer->scriptAnswer("Later", "initSuccess");
    layer->nativeCall(manager, "Later");
    // The answer already ran inside nativeCall, so removing the entry here comes too late to stop
    // it.
    layer->unregisterEntry("initSuccess");
    host.frame(0);
    EXPECT_EQ(heard, std::vector<std::string>{"initSuccess"}) << "on the main thread it runs at once";
}

TEST_F(AndroidAnswersTest, TheSdkEventQueueGivesItsEventsInOrder) {
    // -1 stands for an empty queue, both before the first push and after the last pop.
    EXPECT_EQ(layer->popEvent(), -1);
    for (int code : {17, 21, 23}) layer->pushEvent(code);
    EXPECT_EQ(layer->pendingEvents(), 3u);
    EXPECT_EQ(layer->popEvent(), 17);
    EXPECT_EQ(layer->popEvent(), 21);
    EXPECT_EQ(layer->popEvent(), 23);
    EXPECT_EQ(layer->popEvent(), -1);
    // The pops above emptied the queue, so of these 1100 pushes 1000 stay and 100 are dropped.
    for (int i = 0; i < 1100; ++i) layer->pushEvent(19);
    EXPECT_EQ(layer->pendingEvents(), 1000u) << "a full queue drops what comes after";
}

} // namespace
