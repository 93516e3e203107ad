/*
 * Calls static Java methods through StaticMethod in a live JVM and compares what comes back with
 * what the Java side logged and what the native log says. The fixture empties those logs before
 * each test, so an exact comparison sees only that test's own calls, and afterwards it checks that
 * no exception is pending and that the JNI checker printed nothing. The tests go from calls that
 * match, through failed lookups, refused calls and a throwing method, to what calls leave behind:
 * local references and attached threads.
 */
#include <gtest/gtest.h>

#include <thread>

#include "jvm.h"
#include "platform/android/jni_method.h"
#include "platform/core/log.h"
#include "platform/host/inspector.h"

using plat::android::Jni;
using plat::android::StaticMethod;

namespace {

constexpr const char* kManager = "com/corvatine/umbrafel/manager/QuorinJniManager";

class JniCallTest : public ::testing::Test {
protected:
    void SetUp() override {
        env = umbtest::jvm::env();
        ASSERT_NE(env, nullptr);
        umbtest::jvm::takeJavaLog();
        umbtest::jvm::takeOutput();
        Jni::clearCallLog();
        plat::core::Log::clear();
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when the assertion in SetUp failed, so env may still be
        // null here.
        if (!env) return;
        EXPECT_FALSE(env->ExceptionCheck()) << "a Java exception was left pending";
        EXPECT_EQ(umbtest::jvm::takeOutput(), "") << "the JNI checker saw something wrong";
    }
    JNIEnv* env = nullptr;
};

} // namespace

// Calls of every kind the game makes reach the Java side with their arguments, and their answers
// come back.
TEST_F(JniCallTest, EachReturnTypeReachesJavaWithItsArguments) {
    // The argument of call is the default and also picks the return type. Each default here
    // differs from the expected answer, so a call that failed cannot pass.
    EXPECT_EQ(StaticMethod(kManager, "getWifiState", "()Z").call(false), true);
    EXPECT_EQ(StaticMethod(kManager, "getAndroidOSVersion", "()I").call(0), 33);
    // The type is spelled out because a plain 0 would ask for an int. The answer is 3 * 2^30, more
    // than a signed 32-bit value can hold, so a cut to 32 bits would show.
    EXPECT_EQ(StaticMethod(kManager, "getMaxRam", "()J").call<int64_t>(0), 3221225472LL);
    EXPECT_EQ(StaticMethod(kManager, "getAndroidDeviceDpi", "()F").call(0.0f), 420.5f);
    // The signature promises only an Object, so whether the answer is text is known only from the
    // object that comes back; the null and non-String cases below depend on that.
    EXPECT_EQ(StaticMethod(kManager, "getAndroidApkVerion", "()Ljava/lang/Object;").callString(), "1.4.2");
    EXPECT_EQ(StaticMethod(kManager, "getAndroidModelName", "()Ljava/lang/Object;").callString(),
              "갤럭시 탭 \xF0\x9F\x9A\x80");
    EXPECT_EQ(StaticMethod(kManager, "getAndroidModelPath", "()Ljava/lang/Object;").callString(), std::nullopt)
        << "a null answer is no text";
    EXPECT_EQ(StaticMethod(kManager, "getGlRenderlName", "()Ljava/lang/Object;").callString(), std::nullopt)
        << "an answer that is no String is no text";

    EXPECT_TRUE(StaticMethod(kManager, "setEngineAnimationInterval", "(D)V").callVoid(0.25));
    EXPECT_TRUE(StaticMethod(kManager, "SetPasteboard", "(Ljava/lang/String;)V").callVoid("복사 \xF0\x9F\x98\x80"));
    EXPECT_TRUE(
        StaticMethod(kManager, "SetPasteboard", "(Ljava/lang/String;)V").callVoid(static_cast<const char*>(nullptr)))
        << "a null text is a null String";
    EXPECT_TRUE(StaticMethod(kManager, "OnHealthCheckServer", "(IZ)V").callVoid(3, true));
    // An empty std::string must arrive as an empty String, not as null: the Java log line ends in
    // nothing after its last bar, where a null text is logged as "null".
    EXPECT_TRUE(StaticMethod("quorinprj/sdk/JniHandler", "SendAdjustEventWithKeyValue",
                             "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V")
                    .callVoid(std::string("레벨 업"), "key", std::string()));
    EXPECT_TRUE(StaticMethod("quorinprj/sdk/JniHandler", "SendMsgHealthCheckServer", "(I)V").callVoid(-7));
    EXPECT_TRUE(StaticMethod("com/corvatine/umbrafel/sdk/JniHandlerGlimmerox", "SendAdbrixCustomCohort",
                             "(ILjava/lang/String;)V")
                    .callVoid(1, "join_ingame"));

    // The inspector shows every call.
    auto calls = plat::host::Inspector::log("jni");
    // Eight getters and seven void calls make 15. The assertion also stops the test before front()
    // could be used on an empty list.
    ASSERT_EQ(calls.size(), 15u);
    EXPECT_EQ(calls.front(), "call com/corvatine/umbrafel/manager/QuorinJniManager.getWifiState ()Z");

    // Java logs text as code points, so a wrong conversion shows up as wrong numbers: the emoji
    // must be the single U+1F600, not two surrogates.
    EXPECT_EQ(umbtest::jvm::takeJavaLog(),
              "getWifiState on main\n"
              "getAndroidOSVersion\n"
              "getMaxRam\n"
              "getAndroidDeviceDpi\n"
              "getAndroidApkVerion\n"
              "getAndroidModelName\n"
              "getAndroidModelPath\n"
              "getGlRenderlName\n"
              "setEngineAnimationInterval 0.25\n"
              "SetPasteboard U+BCF5 U+C0AC U+0020 U+1F600 on main\n"
              "SetPasteboard null on main\n"
              "OnHealthCheckServer 3 true\n"
              "SendAdjustEventWithKeyValue U+B808 U+BCA8 U+0020 U+C5C5 | U+006B U+0065 U+0079 | \n"
              "SendMsgHealthCheckServer -7\n"
              "SendAdbrixCustomCohort 1 U+006A U+006F U+0069 U+006E U+005F U+0069 U+006E U+0067 U+0061 "
              "U+006D U+0065");
}

// A missing class or method, or a signature that does not match, gives the caller's default; Java's
// exception is cleared and the log says what was missing.
TEST_F(JniCallTest, AMissingMethodGivesTheDefaultAndSaysSo) {
    struct Case {
        const char* className;
        const char* name;
        const char* signature;
        const char* logged;
    };
    const Case cases[] = {
        {"com/corvatine/umbrafel/NoSuchClass", "getWifiState", "()Z", "no class for"},
        {kManager, "getNoSuchThing", "()Z", "no static method"},
        {kManager, "getWifiState", "()I", "no static method"},
        {kManager, "SetPasteboard", "(I)V", "no static method"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.signature);
        // Three cases expect the same message for the same class, so a line left from an earlier
        // case would satisfy the checks below.
        plat::core::Log::clear();
        StaticMethod method(c.className, c.name, c.signature);
        EXPECT_FALSE(method.found());
        EXPECT_FALSE(env->ExceptionCheck());
        EXPECT_EQ(method.call(true), true) << "the default comes back";
        EXPECT_EQ(method.call(-1), -1);
        EXPECT_FALSE(method.callVoid(5));
        EXPECT_EQ(method.callString(), std::nullopt);
        EXPECT_TRUE(plat::core::Log::contains("plat", std::string("jni: ") + c.logged + ": " + c.className));
        EXPECT_TRUE(plat::core::Log::contains("plat", "(cleared)"));
    }
    // The last case's failed lookup is still the newest entry: the calls tried on that object
    // afterwards left no "call" line behind it.
    EXPECT_EQ(Jni::callLog().back(), "missing com/corvatine/umbrafel/manager/QuorinJniManager.SetPasteboard (I)V");
    EXPECT_EQ(umbtest::jvm::takeJavaLog(), "") << "nothing reached Java";
}

// Arguments or an answer of the wrong kind would make Java read the wrong bytes: nothing is called.
TEST_F(JniCallTest, ACallThatDoesNotMatchTheSignatureIsRefused) {
    StaticMethod paste(kManager, "SetPasteboard", "(Ljava/lang/String;)V");
    ASSERT_TRUE(paste.found());
    // The parameter is one String, so an int, no argument and two arguments are each refused. The
    // callString below passes the right argument but asks a void method for an answer.
    EXPECT_FALSE(paste.callVoid(5));
    EXPECT_FALSE(paste.callVoid());
    EXPECT_FALSE(paste.callVoid("a", "b"));
    EXPECT_EQ(paste.callString("a"), std::nullopt) << "the method answers nothing";
    StaticMethod wifi(kManager, "getWifiState", "()Z");
    EXPECT_EQ(wifi.call(7), 7) << "asked for an int from a boolean method";
    EXPECT_FALSE(wifi.callVoid());
    EXPECT_EQ(umbtest::jvm::takeJavaLog(), "");
    EXPECT_TRUE(plat::core::Log::contains("plat", "does not match the signature"));
}

TEST_F(JniCallTest, AJavaMethodThatThrowsGivesTheDefault) {
    // The lookup must succeed first, otherwise the default could come from a missing method
    // instead of the exception. Using true as the default keeps it apart from a plain false.
    StaticMethod fail("umbrafel/test/CallLog", "fail", "()Z");
    ASSERT_TRUE(fail.found());
    EXPECT_EQ(fail.call(true), true);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(plat::core::Log::contains(
        "plat", "jni: calling umbrafel/test/CallLog.fail ()Z: java.lang.IllegalStateException: failed on purpose"));
}

// Every call releases the references it made: on a thread that never returns to Java they would pile
// up, and the checker warns once they pass the thread's capacity (the tear-down reads its output).
TEST_F(JniCallTest, CallsLeaveNoLocalReferencesBehind) {
    // JNI promises room for only 16 local references by default, so even one leaked per round
    // would go well past that in 64 rounds. The three calls cover a returned object, a String
    // argument and a failed lookup.
    for (int i = 0; i < 64; ++i) {
        StaticMethod name(kManager, "getAndroidModelName", "()Ljava/lang/Object;");
        ASSERT_TRUE(name.callString().has_value());
        StaticMethod paste(kManager, "SetPasteboard", "(Ljava/lang/String;)V");
        paste.callVoid(std::string("글"));
        StaticMethod missing(kManager, "nothing", "()V");
    }
}

// A native thread is attached for its calls (Java sees it by name) and detached when it ends.
TEST_F(JniCallTest, ANativeThreadIsAttachedForItsCallsAndDetachedWhenItEnds) {
    // The value -1 is both the start value and the call's default, so a call that never ran or
    // failed cannot look like a count of 0 or 1.
    int liveWhileRunning = -1;
    std::thread worker([&] {
        StaticMethod(kManager, "SetPasteboard", "(Ljava/lang/String;)V").callVoid("스레드");
        liveWhileRunning =
            StaticMethod("umbrafel/test/CallLog", "liveThreads", "(Ljava/lang/String;)I").call(-1, "plat-native");
    });
    // Joining makes the worker's write to liveWhileRunning visible here and lets the thread end,
    // so the last count below must be 0.
    worker.join();
    EXPECT_EQ(liveWhileRunning, 1);
    EXPECT_EQ(umbtest::jvm::takeJavaLog(), "SetPasteboard U+C2A4 U+B808 U+B4DC on plat-native");
    EXPECT_EQ(StaticMethod("umbrafel/test/CallLog", "liveThreads", "(Ljava/lang/String;)I").call(-1, "plat-native"), 0);
}
