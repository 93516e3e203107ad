/*
 * Turns the game's SDK requests into JNI calls on the app's manager class and turns the manager's
 * callbacks into game actions. Requests go out through CallManager or AndroidBridge, and most
 * return before the outcome is known. The outcome comes back through an exported JNI function or a
 * host entry, and both lead to the same handler functions. Those handlers share the SDK user id,
 * the token and the reconnect flag kept in the CTargetSDK instance, and pass results to the login
 * window, the connect manager or the event queue. A request that sets state for its answer, such
 * as the health check, must store it before the call.
 */
#include "edition/TargetSDKCorvatine.h"

#include <jni.h>

#include <new>

#include "core/LogText.h"
#include "core/Registered.h"
#include "core/StringUtil.h"
#include "edition/AndroidBridge.h"
#include "edition/ChatBlockFile.h"
#include "edition/ConnectManager.h"
#include "edition/PlayerFacts.h"
#include "edition/SdkLoginWindow.h"
#include "edition/StartScreens.h"
#include "edition/TargetPublisher.h"
#include "net/NetAccount.h"
#include "net/NetGameRequests.h"
#include "platform/store/secure_store.h"
#include "platform/store/user_default.h"
#include "platform/text/utf8.h"
#include "shell/Config.h"
#include "ui/Event.h"
#include "ui/RootLayer.h"

// Both layers are cleared through the base's ClearInstance, because the instance pointer is one
// static of CTargetSDK shared by all editions.
RTTI_IMPLEMENT(CTargetSDK_Corvatine, CTargetSDK, &CTargetSDK_Corvatine::CreateObject, &CTargetSDK::ClearInstance)
RTTI_IMPLEMENT(CTargetSDK_Quintarbrook, CTargetSDK_Corvatine, &CTargetSDK_Quintarbrook::CreateObject,
               &CTargetSDK::ClearInstance)

CQuintarbrookHelper g_QuintarbrookHelper;

namespace {

constexpr const char* kManager = CTargetSDK_Corvatine::kManagerClass;

void CallManager(const char* name) {
    // "()V" is the JNI signature of a method without parameters that returns nothing. JNI finds a
    // method by its exact name and signature, so the strings passed here must be spelled as on the
    // Java side.
    AndroidBridge::CallVoid(kManager, name, "()V");
}

// The first Google or Facebook login on the device asks for the full login, every later one the quick
// one.
void FirstLogin(const char* full, const char* quick) {
    // One flag serves both providers: after a first Google login through OnLoginGoogle, a first
    // Facebook login already goes to OnLoginFacebookSend.
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    if (store->getBoolForKey("PhoneStateCheck", false)) {
        CallManager(quick);
        return;
    }
    // Set before the call and whatever its outcome, so the flag records that a full login was
    // asked for, not that it succeeded.
    store->setBoolForKey("PhoneStateCheck", true);
    CallManager(full);
}

using plat::text::jsonString;

} // namespace

CRTTI* CTargetSDK_Corvatine::CreateObject() {
    CTargetSDK_Corvatine* sdk = new (std::nothrow) CTargetSDK_Corvatine;
    // The callbacks are registered only once the layer exists; a failed allocation returns null
    // and registers nothing.
    if (sdk) RegisterHostEntries();
    return sdk;
}

CRTTI* CTargetSDK_Quintarbrook::CreateObject() {
    CTargetSDK_Quintarbrook* sdk = new (std::nothrow) CTargetSDK_Quintarbrook;
    // The derived edition uses the same handlers, so it needs the same registration; its own
    // CreateObject hides the base one and has to repeat it.
    if (sdk) RegisterHostEntries();
    return sdk;
}

void CTargetSDK_Corvatine::SendNativeCall(const char* name) {
    // An empty or null name would name no Java method, so it never reaches the bridge.
    if (!name || !*name) return;
    CallManager(name);
}

void CTargetSDK_Corvatine::SendLogIn() {
    CallManager("OnLogin");
}

void CTargetSDK_Corvatine::SendRuleCheck() {
    CallManager("OnRule");
}

void CTargetSDK_Corvatine::SendPriivacyCheck() {
    CallManager("OnPrivacy");
}

void CTargetSDK_Corvatine::SendLoginGoogle() {
    FirstLogin("OnLoginGoogle", "OnLoginGoogleSend");
}

void CTargetSDK_Corvatine::SendLoginFacebook() {
    FirstLogin("OnLoginFacebook", "OnLoginFacebookSend");
}

void CTargetSDK_Corvatine::SendLoginGuest() {
    CallManager("OnLoginGuest");
}

void CTargetSDK_Corvatine::SendFinalLogin() {
    CallManager("OnLoginFinal");
}

bool CTargetSDK_Corvatine::SendCheckLogin() {
    // Unlike the other login requests this one is answered by its return value ("()Z", a Java
    // boolean), not by a later callback.
    return AndroidBridge::Call(false, kManager, "OnLoginCheck", "()Z");
}

void CTargetSDK_Corvatine::SendLogout() {
    CallManager("OnLogout");
}

void CTargetSDK_Corvatine::SendCheckPermission() {
    // The intro does not go on here as it does in the base; it waits until the manager calls back
    // and CheckPermission starts it.
    CallManager("storagePermissionCheck");
}

bool CTargetSDK_Corvatine::GetPushStatus() {
    const bool on = AndroidBridge::Call(false, kManager, "GetPushStatus", "()Z");
    // The qualified call runs the base setter, which only updates the player's flag. The virtual
    // one would send the value just read straight back to the manager.
    CTargetSDK::SetPushStatus(on);
    return on;
}

void CTargetSDK_Corvatine::SetPushStatus(bool on) {
    AndroidBridge::CallVoid(kManager, "SetPushStatus", "(Z)V", on);
    CTargetSDK::SetPushStatus(on);
}

bool CTargetSDK_Corvatine::GetPushOptionStatus() {
    const bool on = AndroidBridge::Call(false, kManager, "GetPushOptionStatus", "()Z");
    // The option status is mirrored into the same player flag as the push status, so that flag
    // holds whichever of the two was read or set last.
    CTargetSDK::SetPushStatus(on);
    return on;
}

void CTargetSDK_Corvatine::SetPushOptionStatus(bool on) {
    AndroidBridge::CallVoid(kManager, "SetPushOptionStatus", "(Z)V", on);
    CTargetSDK::SetPushStatus(on);
}

IMPLEMENT_REGISTERED_SLOT(CTargetSDK_Corvatine::BandListReset, s_bandListReset, CTargetSDK_Corvatine::SetBandListReset)

void CTargetSDK_Corvatine::SendBandList(std::string) {
    // The slot is copied to a local first, so the test and the call use the same pointer. With
    // nothing registered the request does nothing.
    if (BandListReset reset = s_bandListReset) reset();
}

void CTargetSDK_Corvatine::SendCoupon(std::string code) {
    AndroidBridge::CallVoid(kManager, "OnCoupon", "(Ljava/lang/String;)V", code);
}

std::string CTargetSDK_Corvatine::MakePlayerInfo(uint64_t playerId, const std::string& name, int serverId, int level,
                                                 int64_t exp, int vip, int64_t gold, const std::string& userdata) {
    // The id goes out as a JSON string, while level, exp and gold are bare numbers. A reader that
    // keeps numbers as doubles would round ids above 2^53, but a string keeps every digit. Player
    // 7 named Al on server 2 starts as {"playerid": "7","name" : "Al","serverid" : 2.
    std::string out = "{\"playerid\": " + jsonString(std::to_string(playerId));
    out += ",\"name\" : " + jsonString(name);
    out += ",\"serverid\" : " + std::to_string(serverId);
    out += ",\"level\" : " + std::to_string(level);
    out += ",\"exp\" : " + std::to_string(exp);
    out += ",\"vip\" : " + std::to_string(vip);
    out += ",\"gold\" : " + std::to_string(gold);
    out += ",\"userdata\" : " + jsonString(userdata) + "}";
    return out;
}

void CTargetSDK_Corvatine::SendPlayerInfo(std::string userdata) {
    const IPlayerFacts& player = GetPlayerFacts();
    // Name, level and the other facts belong to a character, so the check comes before any of them
    // is read.
    if (!player.InWorld()) {
        CLogText::LogMobile(plat::core::kWarn, "sdk: no character in the world; no player info sent");
        return;
    }
    const std::string info =
        MakePlayerInfo(player.GetUserId(), player.GetName(), g_NetAccount.GetSelectedServer(), player.GetLevel(),
                       player.GetExperience(), m_nVipLevel, static_cast<int64_t>(player.GetCash()), userdata);
    AndroidBridge::CallVoid(kManager, "OnPlayerInfo", "(Ljava/lang/String;)V", info);
}

void CTargetSDK_Corvatine::SendLogOutExchange() {
    CallManager("OnLogoutExchange");
}

void CTargetSDK_Corvatine::SendPurchase(std::string first, std::string second) {
    const IPlayerFacts& player = GetPlayerFacts();
    if (!player.InWorld()) {
        CLogText::LogMobile(plat::core::kWarn, "sdk: no character in the world; no purchase asked for");
        return;
    }
    const std::string id = StringFormat("%lld", static_cast<long long>(player.GetUserId()));
    // The player id goes between the two caller texts: first "a", player 7 and second "b" arrive
    // as "a", "7", "b". All three are Java strings, so swapping them would still match the
    // signature and go unnoticed.
    AndroidBridge::CallVoid(kManager, "OnIAP", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", first, id,
                            second);
}

void CTargetSDK_Corvatine::SendHealthCheckServer(int serverIndex, bool reconnect) {
    // The manager's answer does not say which kind of check it belongs to; ServerCheckSuccess and
    // ServerCheckFailed read this member instead. It is stored before the call so that even an
    // immediate answer sees it. A second request overwrites it, and any answer still due then
    // follows the newer value.
    m_bServerCheckReconnect = reconnect;
    AndroidBridge::CallVoid(kManager, "OnHealthCheckServer", "(IZ)V", serverIndex, reconnect);
}

std::string CTargetSDK_Corvatine::GetCDNAddress() {
    return AndroidBridge::CallString(kManager, "GetCDNAddress", "()Ljava/lang/String;").value_or("");
}

void CTargetSDK_Corvatine::SendHelpUrl(int page) {
    AndroidBridge::CallVoid(kManager, "OnHelpUrl", "(I)V", page);
}

void CTargetSDK_Corvatine::SendLinkingLogin() {
    CallManager("OnLoginLinking");
}

void CTargetSDK_Corvatine::InitSDK() {
    // Only asks the manager to start. The base version starts the default intro's logos itself,
    // and this override does not.
    CallManager("inidSDK");
}

void CTargetSDK_Corvatine::SendTracking(int eventId, int value) {
    constexpr const char* kFunnel = kFunnelClass;
    switch (eventId) {
    case 1001: AndroidBridge::CallVoid(kFunnel, "sendTrackingSplash", "()V"); break;
    case 1002: AndroidBridge::CallVoid(kFunnel, "sendTrackingResourceDownload", "()V"); break;
    case 1003: AndroidBridge::CallVoid(kFunnel, "sendTrackingTouchStart", "()V"); break;
    case 1004: AndroidBridge::CallVoid(kFunnel, "sendTrackingCharacterCreate", "()V"); break;
    case 1005: AndroidBridge::CallVoid(kFunnel, "sendTrackingTutorialStart", "()V"); break;
    case 1006: AndroidBridge::CallVoid(kFunnel, "sendTrackingPadTutorialEnd", "()V"); break;
    // The only funnel event that carries the value, passed as a Java int ("(I)V"); for 1001 to
    // 1006 it is ignored.
    case 1007: AndroidBridge::CallVoid(kFunnel, "sendTrackingLevel", "(I)V", value); break;
    default: break;
    }
}

void CTargetSDK_Corvatine::ClearSavedLogin() {
    // The user id and password are in the secure store and the terms flag is in the user defaults,
    // so both stores have to be changed to forget a login.
    plat::store::SecureStore* secure = plat::store::SecureStore::getInstance();
    secure->setString("UserID", "");
    secure->setString("Password", "");
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    store->setBoolForKey("termCheck", false);
    store->flush();
}

void CTargetSDK_Corvatine::SaveInitTerm() {
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    // Set before ClearSavedLogin, whose closing flush then covers this change as well. OnUpdate
    // gets here when it handles EVENT_INIT_TERM.
    store->setBoolForKey("guestLogin", false);
    ClearSavedLogin();
}

void CQuintarbrookHelper::SendNativeCall(const char* name) {
    CConfig* config = CConfig::m_pInstance;
    // All conditions must hold before the handler class is touched: a usable name, a loaded
    // configuration, this edition as the target and login type 1. Otherwise the call is dropped
    // without a log line.
    if (!name || !*name || !config || config->m_eIPTarget != IP_TARGET_QUINTARBROOK || config->GetLoginType() != 1)
        return;
    AndroidBridge::CallVoid(kHandlerClass, name, "()V");
}

// ---- The manager's callbacks -----------------------------------------------------------------------

namespace {

// The edition's login window, which the SDK's answers are for.
constexpr const char* kLoginWindow = "CWndLoginCorvatine";

// Drops the SDK login everywhere: the layer's user id and token, and the saved login.
void ForgetSdkLogin(CTargetSDK* sdk) {
    // Clears the copy in memory together with the saved one; clearing only one would leave the old
    // login in the other. m_bLogin is not changed.
    sdk->m_strSdkUserId.clear();
    sdk->m_strSdkToken.clear();
    CTargetSDK_Corvatine::ClearSavedLogin();
}

void LoginSuccess(const std::string& userId, const std::string& token) {
    CTargetSDK* sdk = CTargetSDK::GetInstance();
    if (!sdk) return;
    // The id and token are stored before the window is told, so that whatever it does in response
    // finds the new login in the layer.
    sdk->m_strSdkUserId = userId;
    sdk->m_strSdkToken = token;
    GetSdkLoginWindow().OnSdkLoginSuccess(kLoginWindow);
}

void LoginFailed() {
    GetSdkLoginWindow().OnSdkLoginFail(kLoginWindow);
}

void LogoutSuccess() {
    // A true answer means the window has dealt with the logout, and nothing more happens here.
    // Otherwise the login is forgotten and the game goes back to the title.
    if (GetSdkLoginWindow().OnSdkLogoutSuccess(kLoginWindow)) return;
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) ForgetSdkLogin(sdk);
    if (CConnectManager* manager = CConnectManager::GetInstance()) manager->ConnectTo(CONNECTTO_TITLE);
}

void CouponStatus(const std::string& message) {
    // The result is shown whether or not the player still has the coupon popup open.
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->PushEventMsg(CTargetSDK::EVENT_MESSAGE, message);
    // Closes the popup at once, while the message box opens from a later OnUpdate that takes the
    // queued event. PeekInstance may give null, and then there is no frame to close.
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->DeleteFrame("CWndSystemCouponPopup");
}

void UnregisterSuccess() {
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) ForgetSdkLogin(sdk);
    // Runs before the InWorld check, so the reset is requested even when no character is active.
    // The delete request and the block list need the character's name and id, so they come after
    // it.
    NetGame().SetCharacterResetFromZone();
    const IPlayerFacts& player = GetPlayerFacts();
    if (!player.InWorld()) return;
    NetGame().SendDeleteCharEx(0, player.GetName());
    const std::string path = ChatBlockFilePath(player.GetUserId());
    // std::remove returns 0 only when the file was really deleted; a character without a block
    // list therefore logs nothing.
    if (!path.empty() && std::remove(path.c_str()) == 0)
        CLogText::LogMobile(plat::core::kInfo, "sdk: the withdrawn character's chat block list is deleted");
}

void ServerCheckSuccess() {
    CTargetSDK* sdk = CTargetSDK::GetInstance();
    if (!sdk) return;
    // A reconnect goes straight to the game connection. A first connection still has to select a
    // server, and the index comes from the login window; without one, no request is sent.
    if (sdk->m_bServerCheckReconnect) {
        if (CConnectManager* manager = CConnectManager::GetInstance()) manager->ConnectTo(CONNECTTO_GAME);
        return;
    }
    if (int server = 0; GetSdkLoginWindow().GetServerIndex(kLoginWindow, server)) g_NetAccount.SendSelectServer(server);
}

void ServerCheckFailed(const std::string& message) {
    CTargetSDK* sdk = CTargetSDK::GetInstance();
    if (!sdk) return;
    if (sdk->m_bServerCheckReconnect) {
        // In a reconnect the player already has a login, so it is kept: only the pending mark is
        // cleared and the close message is queued with the manager's text. A failed check at login
        // instead drops the SDK login and reports a failed login to the window.
        g_NetAccount.m_bHealthCheckRequested = false;
        if (CConnectManager* manager = CConnectManager::GetInstance()) manager->AddMsg(CONNECTMSG_CLOSEGAME, message);
        return;
    }
    ForgetSdkLogin(sdk);
    GetSdkLoginWindow().OnSdkLoginFail(kLoginWindow);
}

void LoginLinkingSuccess() {
    // The old login is dropped first, so the window's new login starts without the earlier id and
    // token. If the window does not take the request, the game returns to the title.
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) ForgetSdkLogin(sdk);
    if (GetSdkLoginWindow().SendSdkLogin(kLoginWindow)) return;
    if (CConnectManager* manager = CConnectManager::GetInstance()) manager->ConnectTo(CONNECTTO_TITLE);
}

void ExitGame() {
    CRootLayer* root = CRootLayer::GetInstance();
    if (!root) return;
    // The exit is tracked before GameQuit is called, while the game is still running.
    if (CTargetPublisher* publisher = CTargetPublisher::GetInstance()) publisher->SendTracking("SendTrackingExit");
    CEvent ok(1484, nullptr, 0);
    root->GameQuit(&ok);
}

void CheckPermission() {
    GetStartScreens().StartIntroFTP("CWndIntroCorvatine");
}

using AndroidBridge::ArgText;
using AndroidBridge::OnMainThread;

} // namespace

void CTargetSDK_Corvatine::RegisterHostEntries() {
    using Args = const std::vector<std::string>&;
    using AndroidBridge::HostArg;
    // Host entries receive their arguments as a list of strings and call the handlers directly,
    // without OnMainThread. The names match the manager's callbacks, so a new callback needs both
    // an entry here and an exported function below.
    AndroidBridge::RegisterHostEntry("loginSuccess", [](Args a) { LoginSuccess(HostArg(a, 0), HostArg(a, 1)); });
    AndroidBridge::RegisterHostEntry("loginFailed", [](Args) { LoginFailed(); });
    AndroidBridge::RegisterHostEntry("logoutSuccess", [](Args) { LogoutSuccess(); });
    // A failed logout changes nothing: the saved login, the id and the token stay. The entry is
    // still registered, so the name is known.
    AndroidBridge::RegisterHostEntry("logoutFailed", [](Args) {});
    // Argument 1 is the message; argument 0 is the status number, which the JNI function below
    // leaves unnamed and unused too.
    AndroidBridge::RegisterHostEntry("couponStatus", [](Args a) { CouponStatus(HostArg(a, 1)); });
    AndroidBridge::RegisterHostEntry("unregisterSuccess", [](Args) { UnregisterSuccess(); });
    AndroidBridge::RegisterHostEntry("serverCheckSuccess", [](Args) { ServerCheckSuccess(); });
    AndroidBridge::RegisterHostEntry("serverCheckFailed", [](Args a) { ServerCheckFailed(HostArg(a, 0)); });
    AndroidBridge::RegisterHostEntry("loginLinkingSuccess", [](Args) { LoginLinkingSuccess(); });
    AndroidBridge::RegisterHostEntry("exitGame", [](Args) { ExitGame(); });
    AndroidBridge::RegisterHostEntry("checkPermission", [](Args) { CheckPermission(); });
}

extern "C" {

// The JVM links this by name: package, class and method joined with underscores. It has to agree
// with kManagerClass, and renaming either side breaks the link when Java calls it.
JNIEXPORT void JNICALL Java_com_corvatine_umbrafel_manager_QuorinJniManager_loginSuccess(JNIEnv* env, jobject,
                                                                                         jstring userId,
                                                                                         jstring token) {
    // The Java strings are copied here because a jstring is a local reference, valid only on this
    // thread until the native call returns. The task for the main thread must own its text.
    std::optional<std::string> id = AndroidBridge::ArgTextOrRefused(env, userId);
    std::optional<std::string> t = AndroidBridge::ArgTextOrRefused(env, token);
    // One refused text is enough to fail the login; a user id without its token, or the reverse,
    // is never stored. The window still gets an answer, so it is not left waiting.
    if (!id || !t) {
        OnMainThread([] {
            AndroidBridge::LogRefusedLogin("loginSuccess");
            LoginFailed();
        });
        return;
    }
    OnMainThread([id = std::move(*id), t = std::move(*t)] { LoginSuccess(id, t); });
}

JNIEXPORT void JNICALL Java_com_corvatine_umbrafel_manager_QuorinJniManager_loginFailed(JNIEnv*, jobject) {
    OnMainThread(LoginFailed);
}

JNIEXPORT void JNICALL Java_com_corvatine_umbrafel_manager_QuorinJniManager_logoutSuccess(JNIEnv*, jobject) {
    OnMainThread(LogoutSuccess);
}

JNIEXPORT void JNICALL Java_com_corvatine_umbrafel_manager_QuorinJniManager_logoutFailed(JNIEnv*, jobject) {}

JNIEXPORT void JNICALL Java_com_corvatine_umbrafel_manager_QuorinJniManager_couponStatus(JNIEnv* env, jobject, jint,
                                                                                         jstring message) {
    // The init-capture converts the text on the calling thread, before the lambda is handed over,
    // while env and message are still valid.
    OnMainThread([text = ArgText(env, message)] { CouponStatus(text); });
}

JNIEXPORT void JNICALL Java_com_corvatine_umbrafel_manager_QuorinJniManager_unregisterSuccess(JNIEnv*, jobject) {
    OnMainThread(UnregisterSuccess);
}

JNIEXPORT void JNICALL Java_com_corvatine_umbrafel_manager_QuorinJniManager_serverCheckSuccess(JNIEnv*, jobject) {
    OnMainThread(ServerCheckSuccess);
}

JNIEXPORT void JNICALL Java_com_corvatine_umbrafel_manager_QuorinJniManager_serverCheckFailed(JNIEnv* env, jobject,
                                                                                              jstring message) {
    OnMainThread([text = ArgText(env, message)] { ServerCheckFailed(text); });
}

JNIEXPORT void JNICALL Java_com_corvatine_umbrafel_manager_QuorinJniManager_loginLinkingSuccess(JNIEnv*, jobject) {
    OnMainThread(LoginLinkingSuccess);
}

JNIEXPORT void JNICALL Java_com_corvatine_umbrafel_manager_QuorinJniManager_exitGame(JNIEnv*, jobject) {
    OnMainThread(ExitGame);
}

JNIEXPORT void JNICALL Java_com_corvatine_umbrafel_manager_QuorinJniManager_checkPermission(JNIEnv*, jobject) {
    OnMainThread(CheckPermission);
}

} // extern "C"

// ---- Installed by the floor list.
void InstallTargetSDKCorvatine() {
    // Both editions are installed, so either layer can be made by its class name at start-up.
    INSTALL_RTTI_CLASS(CTargetSDK_Corvatine);
    INSTALL_RTTI_CLASS(CTargetSDK_Quintarbrook);
}
