#pragma once
#include <jni.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/android/android_layer.h"
#include "platform/android/jni_env.h"
#include "platform/android/jni_method.h"

// How the edition objects reach the Android side and how the Android side reaches them.
//
// Calls: with a Java machine (the phone, or a test that runs one) a call is the static Java method of
// that class, name and signature, looked up afresh each time (a missing class or method, or one that
// throws, skips the call and answers the fallback); without one (the Linux host) a void call goes to
// the host's Android layer, which records it and delivers the answers the host scripted, and a
// question answers its fallback.
//
// Entry points: Java calls the game's exported Java_* functions from its own threads. Each turns its
// Java arguments into native values at once (Java's references die when the entry point returns) and
// hands the work to the main thread with OnMainThread, the platform's one locked hand-over: the game's
// state and queues are touched only there. On the main thread the work runs at once.
namespace AndroidBridge {

bool HasJava();

template <class... A> bool CallVoid(const char* className, const char* name, const char* signature, const A&... args) {
    if (!HasJava()) {
        plat::android::AndroidLayer::getInstance()->nativeCall(className, name);
        return false;
    }
    plat::android::StaticMethod method(className, name, signature);
    return method.callVoid(args...);
}

template <class R, class... A>
R Call(R fallback, const char* className, const char* name, const char* signature, const A&... args) {
    if (!HasJava()) return fallback;
    plat::android::StaticMethod method(className, name, signature);
    return method.call(fallback, args...);
}

// A text answer: nothing without Java, for a missing method, or for a null answer.
std::optional<std::string> CallString(const char* className, const char* name, const char* signature);

// A Java String argument of an entry point as UTF-8; "" for null (a null environment reads as null).
// A text holding U+0000 is refused with a log line and reads as "": no id, token or name is passed on
// with a zero byte in it.
std::string ArgText(JNIEnv* env, jstring text);
// The same, but a refused text answers nothing, so that a login callback can stop instead of going
// on with an empty id.
std::optional<std::string> ArgTextOrRefused(JNIEnv* env, jstring text);
// The line a login callback writes when it stops because its id or token was refused.
void LogRefusedLogin(const char* callback);

void OnMainThread(std::function<void()> work);

// A Java String answer of an entry point (null when Java could not make it).
jstring ToJava(JNIEnv* env, const std::string& text);

// The host's Android layer runs the game's entry points by name when it answers a call it scripted:
// each edition registers its entries there (on the host only; Java binds the Java_* functions).
using HostEntry = std::function<void(const std::vector<std::string>& args)>;
void RegisterHostEntry(const char* name, HostEntry entry);
// The scripted answer's argument `i` as text or as a decimal number ("" and 0 when it has none).
std::string HostArg(const std::vector<std::string>& args, size_t i);
int HostArgInt(const std::vector<std::string>& args, size_t i);

} // namespace AndroidBridge
