#pragma once
#include <jni.h>

#include <string>
#include <vector>

// The Java machine the game runs in. On the phone Java loads the game's library and hands the
// machine over from JNI_OnLoad; on Linux a test creates one and does the same. Any thread may call
// into Java: a thread the machine does not know is attached on its first call and detached when it
// ends.
namespace plat::android {

class Jni {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment, attaching the thread when needed; null without a machine or
    // when the machine refuses the thread.
    static JNIEnv* getEnv();

    // When a Java exception is pending: clears it, logs it with what was being done, answers true.
    static bool clearException(JNIEnv* env, const std::string& during);

    // Every call into Java and every miss, one line each, oldest first (the inspector's "jni" log).
    static std::vector<std::string> callLog();
    static void record(const std::string& line);
    static void clearCallLog();
};

} // namespace plat::android
