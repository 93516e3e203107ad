#include "edition/AndroidBridge.h"

#include <cstdlib>

#include "core/LogText.h"
#include "platform/android/jni_text.h"
#include "platform/android/main_thread.h"
#include "platform/core/log.h"

namespace AndroidBridge {

bool HasJava() {
    return plat::android::Jni::getJavaVM() != nullptr;
}

std::optional<std::string> CallString(const char* className, const char* name, const char* signature) {
    if (!HasJava()) return std::nullopt;
    plat::android::StaticMethod method(className, name, signature);
    return method.callString();
}

std::optional<std::string> ArgTextOrRefused(JNIEnv* env, jstring text) {
    std::string utf8 = plat::android::toUtf8(env, text);
    // Java strings may hold U+0000; as a raw zero byte it would cut an id, token or name wherever the
    // text later becomes a C string (a packet's text, a file, a log line), so such a text is refused.
    if (utf8.find('\0') != std::string::npos) {
        CLogText::LogMobile(plat::core::kWarn,
                            "android: a text from Java holds the character U+0000 at %zu of %zu bytes; refused",
                            utf8.find('\0'), utf8.size());
        return std::nullopt;
    }
    return utf8;
}

std::string ArgText(JNIEnv* env, jstring text) {
    return ArgTextOrRefused(env, text).value_or(std::string());
}

void LogRefusedLogin(const char* callback) {
    CLogText::LogMobile(plat::core::kError,
                        "sdk: %s came with a refused user id or token; the login stops as a failed login", callback);
}

void OnMainThread(std::function<void()> work) {
    plat::android::runOnMainThread(std::move(work));
}

jstring ToJava(JNIEnv* env, const std::string& text) {
    return plat::android::newJavaString(env, text);
}

void RegisterHostEntry(const char* name, HostEntry entry) {
    if (HasJava()) return;
    plat::android::AndroidLayer::getInstance()->registerEntry(name, std::move(entry));
}

std::string HostArg(const std::vector<std::string>& args, size_t i) {
    return i < args.size() ? args[i] : std::string();
}

int HostArgInt(const std::vector<std::string>& args, size_t i) {
    return i < args.size() ? std::atoi(args[i].c_str()) : 0;
}

} // namespace AndroidBridge
