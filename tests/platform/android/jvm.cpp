#include "jvm.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/android/jni_env.h"
#include "platform/android/jni_method.h"

// The Java machine uses SIGSEGV, SIGBUS, SIGFPE and SIGILL itself (null checks, safepoints, stack
// banging): AddressSanitizer must leave those signals to it in this program. Its own allocations
// live until the process ends and are no leaks of ours: the suppressions name libjvm only. These
// options stand in for the build's defaults (cmake/sanitizer_options.cpp), whose option they repeat.
extern "C" const char* umb_program_asan_options() {
    return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:allow_user_segv_handler=1:"
           "intercept_tls_get_addr=0";
}
extern "C" const char* __lsan_default_options() {
    return "suppressions=" UMB_JVM_SUPPRESSIONS;
}

namespace umbtest::jvm {
namespace {

std::mutex g_outputMutex;
std::string g_output;

jint JNICALL keepOutput(FILE*, const char* format, va_list args) {
    char buf[2048];
    int n = std::vsnprintf(buf, sizeof buf, format, args);
    std::lock_guard<std::mutex> lock(g_outputMutex);
    g_output += buf;
    return n;
}

JavaVM* makeMachine() {
    std::vector<std::string> texts = {
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): the build's paths follow their option's name
        "-Djava.class.path=" UMB_TEST_CLASSES,
        "-Dumbrafel.entry.points=" UMB_ENTRY_POINTS,
        "-Xcheck:jni",
        "-Xrs",
        "-Xmx64m",
        "-XX:+UseSerialGC",
        "-XX:TieredStopAtLevel=1",
    };
    std::vector<JavaVMOption> options;
    for (auto& t : texts) options.push_back({const_cast<char*>(t.c_str()), nullptr});
    options.push_back({const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&keepOutput)});
    JavaVMInitArgs args;
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
    plat::android::Jni::setJavaVM(vm);
    return vm;
}

} // namespace

JNIEnv* env() {
    // A process can make one Java machine only: made once, kept until the process ends.
    static JavaVM* vm = makeMachine();
    if (!vm) {
        ADD_FAILURE() << "no Java machine could be made";
        return nullptr;
    }
    JNIEnv* e = nullptr;
    vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
    return e;
}

std::string takeOutput() {
    std::lock_guard<std::mutex> lock(g_outputMutex);
    std::string out;
    out.swap(g_output);
    return out;
}

std::string takeJavaLog() {
    env();
    plat::android::StaticMethod take("umbrafel/test/CallLog", "take", "()Ljava/lang/String;");
    return take.callString().value_or("(no log)");
}

void callJava(const char* className, const char* name) {
    env();
    plat::android::StaticMethod method(className, name, "()V");
    EXPECT_TRUE(method.callVoid()) << className << "." << name;
}

} // namespace umbtest::jvm
