// The game's side of the test classes' native methods, as the game's library exports them: each
// turns its Java arguments into native values, hands the work to the main thread and there writes
// what arrived into the game record.
#include <jni.h>

#include <cstdio>
#include <mutex>

#include "entry_points/game_record.h"
#include "platform/android/jni_env.h"
#include "platform/android/jni_text.h"
#include "platform/android/main_thread.h"
#include "platform/core/main_queue.h"

using plat::android::callOnMainThread;
using plat::android::runOnMainThread;
using plat::android::toUtf8;

namespace umbtest::jni {
namespace {

// One lock guards the record and both answers, since the test may read or set them while
// handed-over work is writing. It is not recursive: code holding it must not call arrive.
std::mutex g_mutex;
std::vector<Arrival> g_arrivals;
std::string g_coupon;
int64_t g_userId = 0;

// The flag is taken when the work runs, not when Java made the call, so a call from a Java thread
// still counts as on the main thread once it was handed over.
void arrive(const std::string& call) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_arrivals.push_back({call, plat::core::isMainThread()});
}

// %g keeps six significant digits and drops trailing zeros: 23.25 gives "23.25" and 1000000000
// gives "1e+09".
std::string decimal(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
    return buf;
}

} // namespace

// Returns a copy made under the lock, so the caller can walk it while further calls arrive.
std::vector<Arrival> arrivals() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_arrivals;
}

void clearArrivals() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_arrivals.clear();
}

void setCoupon(const std::string& coupon) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_coupon = coupon;
}

void setUserId(int64_t id) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_userId = id;
}

} // namespace umbtest::jni

using umbtest::jni::arrive;

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    plat::android::Jni::setJavaVM(vm);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_corvatine_umbrafel_manager_QuorinJniManager_setBattery(JNIEnv*, jclass, jint level) {
    // The level is captured by value because the work may run after this function has returned.
    runOnMainThread([level] { arrive("setBattery " + std::to_string(level)); });
}

JNIEXPORT void JNICALL Java_com_corvatine_umbrafel_manager_QuorinJniManager_setMarket(JNIEnv* env, jclass,
                                                                                      jstring market) {
    // The text is converted here, during the call: env belongs to the calling thread and the
    // jstring is a local reference, so neither may be used later on the main thread.
    runOnMainThread([text = toUtf8(env, market)] { arrive("setMarket " + text); });
}

JNIEXPORT void JNICALL Java_quorinprj_sdk_SDKProcessManager_OnLogin(JNIEnv* env, jclass, jstring userId) {
    runOnMainThread([id = toUtf8(env, userId)] { arrive("OnLogin " + id); });
}

JNIEXPORT void JNICALL Java_quorinprj_sdk_SDKProcessManager_OnPingTestResultPushValue(JNIEnv* env, jclass,
                                                                                      jstring address, jfloat f1,
                                                                                      jfloat f2, jfloat f3, jfloat f4,
                                                                                      jint server) {
    runOnMainThread([a = toUtf8(env, address), f1, f2, f3, f4, server] {
        arrive("OnPingTestResultPushValue " + a + " " + umbtest::jni::decimal(f1) + " " + umbtest::jni::decimal(f2) +
               " " + umbtest::jni::decimal(f3) + " " + umbtest::jni::decimal(f4) + " " + std::to_string(server));
    });
}

JNIEXPORT jstring JNICALL Java_quorinprj_sdk_SDKProcessManager_GetCoupon(JNIEnv* env, jclass) {
    // Blocks the calling thread until the main thread has answered; if that takes too long, Java
    // gets the empty string.
    std::string coupon = callOnMainThread<std::string>(
        [] {
            // arrive takes and releases g_mutex itself, so it must come before the lock below; the
            // other way round, the thread would lock a mutex it already holds.
            arrive("GetCoupon");
            std::lock_guard<std::mutex> lock(umbtest::jni::g_mutex);
            return umbtest::jni::g_coupon;
        },
        std::string());
    // The Java string is made back on the calling thread, whose env this is; only a std::string
    // crosses between the threads.
    return plat::android::newJavaString(env, coupon);
}

JNIEXPORT jlong JNICALL Java_quorinprj_sdk_SDKProcessManager_GetUserId(JNIEnv*, jclass) {
    return callOnMainThread<int64_t>(
        [] {
            arrive("GetUserId");
            std::lock_guard<std::mutex> lock(umbtest::jni::g_mutex);
            return umbtest::jni::g_userId;
        },
        0);
}

JNIEXPORT void JNICALL Java_quorinprj_glimmerox_sdk_GlimmeroxSDK_OnLoginSuccess(JNIEnv* env, jclass, jstring userId,
                                                                                jstring token) {
    runOnMainThread([id = toUtf8(env, userId), t = toUtf8(env, token)] { arrive("OnLoginSuccess " + id + " " + t); });
}

} // extern "C"
