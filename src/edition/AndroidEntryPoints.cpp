// The native methods of the app's background handler, manager and activity that the platform answers:
// disconnect and keep-alive from the background, the manager's device reports, the SDK's start, the
// prologue video's end and the crash reporter's set-up. Exported under the names Java binds them by;
// each hands its work to the main thread.
#include <jni.h>

#include "edition/AndroidBridge.h"
#include "edition/CashShopLink.h"
#include "edition/ConnectManager.h"
#include "edition/CrashReporter.h"
#include "edition/PhoneStatus.h"
#include "edition/StartScreens.h"
#include "edition/TargetPlatform.h"
#include "shell/Config.h"

using AndroidBridge::ArgText;
using AndroidBridge::HostArg;
using AndroidBridge::HostArgInt;
using AndroidBridge::OnMainThread;

namespace {

// Only queues the message: the manager closes the game connection in a later OnUpdate, when the
// message reaches the front. The " " text is not read for this kind. Without a manager the request
// is dropped.
void BackgroundDisconnect() {
    if (CConnectManager* manager = CConnectManager::GetInstance()) manager->AddMsg(CONNECTMSG_DISCONNECT, " ");
}

// Does not pass through the message queue, so it is not held up by messages ahead of it. The
// manager itself checks that the player is in the world and in the field before sending.
void BackgroundKeepAlive() {
    if (CConnectManager* manager = CConnectManager::GetInstance()) manager->OnBackgroundSendKeepAlive();
}

void WifiLevel(int level) {
    if (IPhoneStatusListener* phone = GetPhoneStatusListener()) phone->OnWifiLevel(level);
}

// Nothing is kept for later: a market name that arrives before the configuration exists is lost.
void Market(const std::string& market) {
    if (CConfig* config = CConfig::m_pInstance) config->m_strMarket = market;
}

// Needs no null check, because GetCashShopLink answers a link that does nothing until a cash shop
// has registered.
void ProductType(int type) {
    GetCashShopLink().SetProductType(type);
}

void RegistrationId(const std::string& id) {
    if (CConfig* config = CConfig::m_pInstance) config->m_strRegistrationId = id;
}

// The level is stored before the listener is told, so a listener that reads the configuration sees
// the new value. Without a configuration the listener is not told either.
void Battery(int level) {
    CConfig* config = CConfig::m_pInstance;
    if (!config) return;
    config->m_nBatteryLevel = level;
    if (IPhoneStatusListener* phone = GetPhoneStatusListener()) phone->OnBatteryLevel(level);
}

void SdkStarted() {
    GetStartScreens().StartIntroLogo("CWndIntroCorvatine");
}

void VideoEnded() {
    GetStartScreens().MakePrologueSpine();
}

} // namespace

// Registers the same helpers the Java functions use, under the Java method names, so a scripted
// answer on the host takes the same path as a call on the phone. With a Java machine each
// registration returns without effect. An argument the script leaves out reads as 0 or "", so
// "setBattery" without one reports level 0.
void CTargetPlatform_Android::RegisterHostEntries() {
    using Args = const std::vector<std::string>&;
    AndroidBridge::RegisterHostEntry("OnBackgroundDisconnect", [](Args) { BackgroundDisconnect(); });
    AndroidBridge::RegisterHostEntry("OnBackgroundSendKeepAlive", [](Args) { BackgroundKeepAlive(); });
    AndroidBridge::RegisterHostEntry("setWifiRSSIState", [](Args a) { WifiLevel(HostArgInt(a, 0)); });
    AndroidBridge::RegisterHostEntry("setMarket", [](Args a) { Market(HostArg(a, 0)); });
    AndroidBridge::RegisterHostEntry("setProductType", [](Args a) { ProductType(HostArgInt(a, 0)); });
    AndroidBridge::RegisterHostEntry("setRegId", [](Args a) { RegistrationId(HostArg(a, 0)); });
    AndroidBridge::RegisterHostEntry("setBattery", [](Args a) { Battery(HostArgInt(a, 0)); });
    AndroidBridge::RegisterHostEntry("initSuccess", [](Args) { SdkStarted(); });
    AndroidBridge::RegisterHostEntry("completeVideo", [](Args) { VideoEnded(); });
}

extern "C" {

// Java finds this function by its exported name, built from package, class and method; a change to
// any of them on one side alone breaks the binding.
JNIEXPORT void JNICALL Java_com_corvatine_umbrafel_Background_OnBackgroundDisconnect(JNIEnv*, jobject) {
    OnMainThread(BackgroundDisconnect);
}

JNIEXPORT void JNICALL Java_com_corvatine_umbrafel_Background_OnBackgroundSendKeepAlive(JNIEnv*, jobject) {
    OnMainThread(BackgroundKeepAlive);
}

// The level is captured by value, since this call has returned by the time the work runs on the
// main thread.
JNIEXPORT void JNICALL Java_com_corvatine_umbrafel_manager_QuorinJniManager_setWifiRSSIState(JNIEnv*, jobject,
                                                                                             jint level) {
    OnMainThread([level] { WifiLevel(level); });
}

JNIEXPORT void JNICALL Java_com_corvatine_umbrafel_manager_QuorinJniManager_setMarket(JNIEnv* env, jobject,
                                                                                      jstring market) {
    // The capture converts the string here, on Java's thread, before the hand-over: env belongs to
    // this thread and the jstring dies when the function returns. A null or refused text arrives
    // as "" and replaces the stored market.
    OnMainThread([text = ArgText(env, market)] { Market(text); });
}

// The device language is read and let go: the game's language comes from its own settings.
JNIEXPORT void JNICALL Java_com_corvatine_umbrafel_manager_QuorinJniManager_setLanguage(JNIEnv* env, jobject,
                                                                                        jstring language) {
    // The converted text is dropped; what can remain of the call is the log line for a text
    // holding U+0000.
    ArgText(env, language);
}

JNIEXPORT void JNICALL Java_com_corvatine_umbrafel_manager_QuorinJniManager_setProductType(JNIEnv*, jobject,
                                                                                           jint type) {
    OnMainThread([type] { ProductType(type); });
}

JNIEXPORT void JNICALL Java_com_corvatine_umbrafel_manager_QuorinJniManager_setRegId(JNIEnv* env, jobject, jstring id) {
    // Converted before the hand-over, as in setMarket; a null or refused id is stored as "".
    OnMainThread([text = ArgText(env, id)] { RegistrationId(text); });
}

JNIEXPORT void JNICALL Java_com_corvatine_umbrafel_manager_QuorinJniManager_setBattery(JNIEnv*, jobject, jint level) {
    OnMainThread([level] { Battery(level); });
}

JNIEXPORT void JNICALL Java_com_corvatine_umbrafel_manager_QuorinJniManager_initSuccess(JNIEnv*, jobject) {
    // The helper takes no arguments, so it is handed over as it is, with nothing from Java to keep
    // alive.
    OnMainThread(SdkStarted);
}

JNIEXPORT void JNICALL Java_com_corvatine_umbrafel_manager_QuorinJniManager_completeVideo(JNIEnv*, jobject) {
    OnMainThread(VideoEnded);
}

// The crash reporter keeps its own lock: it is set up, and a crash is reported, on the calling thread.
JNIEXPORT void JNICALL Java_com_corvatine_umbrafel_UmbrafelActivity_setUpBreakpad(JNIEnv* env, jobject,
                                                                                  jstring folder) {
    CCrashReporter::Install(ArgText(env, folder));
}

JNIEXPORT void JNICALL Java_com_corvatine_umbrafel_UmbrafelActivity_nativeCrash(JNIEnv*, jobject) {
    CCrashReporter::Crash();
}

} // extern "C"
