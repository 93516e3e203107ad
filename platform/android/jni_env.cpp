/*
 * Holds the process's Java machine, gives each native thread its environment and turns pending
 * Java exceptions into log lines. Until setJavaVM has stored a machine, getEnv answers null.
 * getEnv first asks the machine about the calling thread and attaches it just when it is unknown,
 * leaving a thread-local object to undo that when the thread ends. Exceptions caught by
 * clearException go to the core log and, through record, into a bounded list in memory that one
 * mutex guards.
 */
#include "platform/android/jni_env.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "platform/android/jni_text.h"
#include "platform/core/log.h"

namespace plat::android {
namespace {

constexpr size_t kLogLines = 1000;

std::atomic<JavaVM*> g_vm{nullptr};

std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}
std::deque<std::string>& logLines() {
    // Allocated once and never deleted, so the list is not destroyed with the other static objects
    // at process exit.
    static auto* lines = new std::deque<std::string>;
    return *lines;
}

// Detaches the thread from the machine when the thread ends, if it was attached here.
struct ThreadDetacher {
    JavaVM* vm = nullptr;
    ~ThreadDetacher() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadDetacher t_detacher;

} // namespace

void Jni::setJavaVM(JavaVM* vm) {
    g_vm.store(vm);
}

JavaVM* Jni::getJavaVM() {
    return g_vm.load();
}

JNIEnv* Jni::getEnv() {
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (got == JNI_OK) return env;
    if (got != JNI_EDETACHED) {
        core::Log::write(core::kError, "plat", "jni: the machine gives no environment (" + std::to_string(got) + ")");
        return nullptr;
    }
    JavaVMAttachArgs args;
    args.version = JNI_VERSION_1_6;
    args.name = const_cast<char*>("plat-native");
    args.group = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        core::Log::write(core::kError, "plat", "jni: the machine refused to attach a thread");
        return nullptr;
    }
    // Reached just after an attach made here. A thread the machine already knew has returned above
    // with JNI_OK, so the detacher leaves Java's own threads alone.
    t_detacher.vm = vm;
    return env;
}

bool Jni::clearException(JNIEnv* env, const std::string& during) {
    if (!env || !env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    // JNI permits very few calls while an exception is pending, so it is cleared before the
    // lookups below. The local reference in thrown keeps the object reachable for toString.
    env->ExceptionClear();
    // Name it by its toString(), which may itself throw: that one is dropped.
    std::string what = "unknown exception";
    jclass throwable = env->FindClass("java/lang/Throwable");
    jmethodID toString = throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
    if (thrown && toString) {
        auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else if (text) {
            what = toUtf8(env, text);
        }
        if (text) env->DeleteLocalRef(text);
    }
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (throwable) env->DeleteLocalRef(throwable);
    if (thrown) env->DeleteLocalRef(thrown);
    std::string line = "jni: " + during + ": " + what + " (cleared)";
    core::Log::write(core::kWarn, "plat", line);
    record(line);
    return true;
}

std::vector<std::string> Jni::callLog() {
    std::lock_guard<std::mutex> lock(logMutex());
    return {logLines().begin(), logLines().end()};
}

void Jni::record(const std::string& line) {
    std::lock_guard<std::mutex> lock(logMutex());
    if (logLines().size() >= kLogLines) logLines().pop_front();
    logLines().push_back(line);
}

void Jni::clearCallLog() {
    std::lock_guard<std::mutex> lock(logMutex());
    logLines().clear();
}

} // namespace plat::android
