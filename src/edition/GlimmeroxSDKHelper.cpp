/*
 * Carries calls between the game and an SDK's Java side in both directions. Outgoing calls go from
 * CTargetSDK_Glimmerox through one global helper to void Java methods of the handler class.
 * Incoming answers arrive either as JNI callbacks, which are passed through OnMainThread, or as
 * named host entries, which report directly. Both end in Report, which updates the stored login
 * where asked and queues an event code on the current CTargetSDK. OnUpdate later takes the events
 * off that queue and turns them into calls on the login window or a game exit.
 */
#include "edition/GlimmeroxSDKHelper.h"

#include <jni.h>

#include <new>

#include "core/LogText.h"
#include "edition/AndroidBridge.h"
#include "edition/SdkLoginWindow.h"
#include "ui/RootLayer.h"

CGlimmeroxSDKHelper g_GlimmeroxGameHelper;

RTTI_IMPLEMENT(CTargetSDK_Glimmerox, CTargetSDK, &CTargetSDK_Glimmerox::CreateObject, &CTargetSDK::ClearInstance)

namespace {
constexpr const char* kHandler = CGlimmeroxSDKHelper::kHandlerClass;
}

// The name selects the Java method at run time, so it must match one that takes no arguments and
// returns void. A null or empty name does nothing.
void CGlimmeroxSDKHelper::SendNativeCall(const char* name) {
    if (!name || !*name) return;
    AndroidBridge::CallVoid(kHandler, name, "()V");
}

void CGlimmeroxSDKHelper::SendPellucineCafeArticleOpen(int articleId) {
    AndroidBridge::CallVoid(kHandler, "SendPellucineCafeArticleOpen", "(I)V", articleId);
}

void CGlimmeroxSDKHelper::SendAdbrixTracking(int kind, const char* text) {
    // Building a std::string from a null pointer is undefined, so a null text is sent as an empty
    // one.
    const std::string value = text ? text : "";
    switch (kind) {
    case 0: AndroidBridge::CallVoid(kHandler, "SendAdbrixFirstTimeExp", "(Ljava/lang/String;)V", value); break;
    case 1: AndroidBridge::CallVoid(kHandler, "SendAdbrixRetention", "(Ljava/lang/String;)V", value); break;
    case 2:
    case 3:
    case 4:
        // Kinds 2 to 4 share one Java method, which gets the kind counted from zero: kind 3 is
        // sent as 1. Other kinds outside 0 to 4 send nothing.
        AndroidBridge::CallVoid(kHandler, "SendAdbrixCustomCohort", "(ILjava/lang/String;)V", kind - 2, value);
        break;
    default: break;
    }
}

CRTTI* CTargetSDK_Glimmerox::CreateObject() {
    CTargetSDK_Glimmerox* sdk = new (std::nothrow) CTargetSDK_Glimmerox;
    // The entries are registered only once the object exists; a failed allocation returns null and
    // registers nothing.
    if (sdk) RegisterHostEntries();
    return sdk;
}

void CTargetSDK_Glimmerox::OnUpdate(float) {
    Event event;
    // At most one event is handled per call, so three queued events need three updates.
    if (!PopEvent(event)) return;
    // The edition's login window, which the SDK's answers are for.
    constexpr const char* kLogin = "CWndLoginGlimmerox";
    ISdkLoginWindow& windows = GetSdkLoginWindow();
    switch (event.code) {
    case EVENT_LOGIN_SUCCESS: windows.OnSdkLoginSuccess(kLogin); break;
    case EVENT_LOGIN_FAIL: windows.OnSdkLoginFail(kLogin); break;
    case EVENT_RELOGIN_SUCCESS: windows.OnSdkReconnect(true); break;
    case EVENT_RELOGIN_FAIL: windows.OnSdkReconnect(false); break;
    case EVENT_LOGOUT: windows.OnSdkLogOut(kLogin); break;
    case EVENT_LOGIN_START:
    // Both events start the login, but they differ in what was stored before: a login start brings
    // an id and token, while a version check leaves the stored login as it was.
    case EVENT_VERSION_CHECKED: windows.StartSdkLogin(kLogin); break;
    case EVENT_APP_END:
        // Without a root layer the exit event is used up with no effect.
        if (CRootLayer::GetInstance()) CRootLayer::GameExit();
        break;
    default:
        CLogText::LogMobile(plat::core::kInfo, "sdk: event %d has no Glimmerox handler; dropped", event.code);
        break;
    }
}

void CTargetSDK_Glimmerox::SendNativeCall(const char* name) {
    g_GlimmeroxGameHelper.SendNativeCall(name);
}

void CTargetSDK_Glimmerox::SendPellucineCafeArticleOpen(int articleId) {
    g_GlimmeroxGameHelper.SendPellucineCafeArticleOpen(articleId);
}

void CTargetSDK_Glimmerox::SendAdbrixTracking(int kind, const char* name) {
    g_GlimmeroxGameHelper.SendAdbrixTracking(kind, name);
}

// ---- The SDK's callbacks ---------------------------------------------------------------------------

namespace {

// Stores the SDK login (or, with empty texts, forgets it) and queues the event.
void Report(int code, bool store, const std::string& userId = {}, const std::string& token = {}) {
    CTargetSDK* sdk = CTargetSDK::GetInstance();
    // With no SDK object the report is dropped whole: nothing is stored and no event is queued.
    if (!sdk) return;
    // The login is written before the event is queued, so whoever handles the event already finds
    // the matching id and token.
    if (store) {
        sdk->m_strSdkUserId = userId;
        sdk->m_strSdkToken = token;
    }
    sdk->PushEventMsg(code);
}

using AndroidBridge::ArgText;
using AndroidBridge::OnMainThread;

// A login whose id or token was refused is reported as the failure of its kind (a re-login's as the
// re-login's), with the stored login forgotten.
void ReportLogin(JNIEnv* env, jstring userId, jstring token, int code, const char* callback) {
    // The Java strings are turned into C++ text here, during the callback, because env and the
    // jstring references must not be used on another thread or after the native call returns.
    std::optional<std::string> id = AndroidBridge::ArgTextOrRefused(env, userId);
    std::optional<std::string> t = AndroidBridge::ArgTextOrRefused(env, token);
    if (!id || !t) {
        // Only a refused re-login maps to the re-login failure. A refused login start therefore
        // ends as EVENT_LOGIN_FAIL, and no login is started for it.
        const int failure = code == CTargetSDK_Glimmerox::EVENT_RELOGIN_SUCCESS
                                ? CTargetSDK_Glimmerox::EVENT_RELOGIN_FAIL
                                : CTargetSDK_Glimmerox::EVENT_LOGIN_FAIL;
        // The callback name is captured as a bare pointer, so callers must pass text that outlives
        // the queued work, such as a string literal.
        OnMainThread([failure, callback] {
            AndroidBridge::LogRefusedLogin(callback);
            Report(failure, true);
        });
        return;
    }
    OnMainThread([id = std::move(*id), t = std::move(*t), code] { Report(code, true, id, t); });
}

// The forget flag is passed as Report's store flag with the texts left at their empty defaults:
// true overwrites the stored login with empty strings, false keeps it.
void ReportEvent(int code, bool forget) {
    OnMainThread([code, forget] { Report(code, forget); });
}

} // namespace

// The lambdas capture nothing and Report looks up the current SDK object on each call, so an entry
// does not depend on the object that registered it.
void CTargetSDK_Glimmerox::RegisterHostEntries() {
    using Args = const std::vector<std::string>&;
    using AndroidBridge::HostArg;
    AndroidBridge::RegisterHostEntry("OnLoginSuccess",
                                     [](Args a) { Report(EVENT_LOGIN_SUCCESS, true, HostArg(a, 0), HostArg(a, 1)); });
    AndroidBridge::RegisterHostEntry("OnLoginFail", [](Args) { Report(EVENT_LOGIN_FAIL, true); });
    AndroidBridge::RegisterHostEntry("OnReLoginSuccess",
                                     [](Args a) { Report(EVENT_RELOGIN_SUCCESS, true, HostArg(a, 0), HostArg(a, 1)); });
    AndroidBridge::RegisterHostEntry("OnReLoginFail", [](Args) { Report(EVENT_RELOGIN_FAIL, true); });
    AndroidBridge::RegisterHostEntry("OnLoginOut", [](Args) { Report(EVENT_LOGOUT, true); });
    AndroidBridge::RegisterHostEntry("OnLoginStart",
                                     [](Args a) { Report(EVENT_LOGIN_START, true, HostArg(a, 0), HostArg(a, 1)); });
    AndroidBridge::RegisterHostEntry("OnAppEnd", [](Args) { Report(EVENT_APP_END, false); });
    AndroidBridge::RegisterHostEntry("OnAppVersionCheckSuccess", [](Args) { Report(EVENT_VERSION_CHECKED, false); });
}

extern "C" {

// JNI finds these functions by exported names built from the Java package, class and method, so
// renaming either side alone breaks the binding.
JNIEXPORT void JNICALL Java_quorinprj_glimmerox_sdk_GlimmeroxSDK_OnLoginSuccess(JNIEnv* env, jobject, jstring userId,
                                                                                jstring token) {
    ReportLogin(env, userId, token, CTargetSDK_Glimmerox::EVENT_LOGIN_SUCCESS, "OnLoginSuccess");
}

JNIEXPORT void JNICALL Java_quorinprj_glimmerox_sdk_GlimmeroxSDK_OnLoginFail(JNIEnv*, jobject) {
    ReportEvent(CTargetSDK_Glimmerox::EVENT_LOGIN_FAIL, true);
}

JNIEXPORT void JNICALL Java_quorinprj_glimmerox_sdk_GlimmeroxSDK_OnReLoginSuccess(JNIEnv* env, jobject, jstring userId,
                                                                                  jstring token) {
    ReportLogin(env, userId, token, CTargetSDK_Glimmerox::EVENT_RELOGIN_SUCCESS, "OnReLoginSuccess");
}

JNIEXPORT void JNICALL Java_quorinprj_glimmerox_sdk_GlimmeroxSDK_OnReLoginFail(JNIEnv*, jobject) {
    ReportEvent(CTargetSDK_Glimmerox::EVENT_RELOGIN_FAIL, true);
}

// The stored id and token are already cleared when OnUpdate passes the logout to the login window.
JNIEXPORT void JNICALL Java_quorinprj_glimmerox_sdk_GlimmeroxSDK_OnLoginOut(JNIEnv*, jobject) {
    ReportEvent(CTargetSDK_Glimmerox::EVENT_LOGOUT, true);
}

JNIEXPORT void JNICALL Java_quorinprj_glimmerox_sdk_GlimmeroxSDK_OnLoginStart(JNIEnv* env, jobject, jstring userId,
                                                                              jstring token) {
    ReportLogin(env, userId, token, CTargetSDK_Glimmerox::EVENT_LOGIN_START, "OnLoginStart");
}

JNIEXPORT void JNICALL Java_quorinprj_glimmerox_sdk_GlimmeroxSDK_OnAppEnd(JNIEnv*, jobject) {
    ReportEvent(CTargetSDK_Glimmerox::EVENT_APP_END, false);
}

// Like the app end, this passes false, so a login stored earlier survives the event.
JNIEXPORT void JNICALL Java_quorinprj_glimmerox_sdk_GlimmeroxSDK_OnAppVersionCheckSuccess(JNIEnv*, jobject) {
    ReportEvent(CTargetSDK_Glimmerox::EVENT_VERSION_CHECKED, false);
}

} // extern "C"

// ---- Installed by the floor list.
void InstallGlimmeroxSDKHelper() {
    INSTALL_RTTI_CLASS(CTargetSDK_Glimmerox);
}
