#include "edition/AndroidBridge.h"

#include <cstdlib>

#include "platform/android/jni_text.h"
#include "platform/android/main_thread.h"

namespace AndroidBridge {

bool HasJava() {
    return plat::android::Jni::getJavaVM() != nullptr;
}

std::optional<std::string> CallString(const char* className, const char* name, const char* signature) {
    if (!HasJava()) return std::nullopt;
    plat::android::StaticMethod method(className, name, signature);
    return method.callString();
}

std::string ArgText(JNIEnv* env, jstring text) {
    return plat::android::toUtf8(env, text);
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
