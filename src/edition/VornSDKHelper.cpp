/*
 * Carries calls both ways between the game and the SDK's Java side. Outgoing requests become
 * static void calls on one Java handler class, with the method name and signature given as text.
 * Incoming callbacks arrive as JNI functions, which copy their Java arguments on the calling
 * thread and pass the work to the main thread, where small handler functions change the login,
 * purchase, server-list and ping state. Getters take the opposite course: they ask the main thread
 * for a value and convert the answer for Java on the calling thread. The host entries reach the
 * same handlers by name, with text arguments.
 */
#include "edition/VornSDKHelper.h"

#include <jni.h>

#include <climits>
#include <cstdlib>

#include "core/LogText.h"
#include "edition/AndroidBridge.h"
#include "edition/CashShopLink.h"
#include "edition/ConnectManager.h"
#include "edition/PlayerFacts.h"
#include "edition/SdkLoginWindow.h"
#include "edition/StartScreens.h"
#include "edition/TargetPublisher.h"
#include "edition/TargetSDK.h"
#include "edition/WeftLarchLocalUser.h"
#include "net/NetAccount.h"
#include "net/NetGameRequests.h"
#include "platform/android/main_thread.h"
#include "shell/Config.h"
#include "ui/Event.h"
#include "ui/RootLayer.h"

CVornSDKHelper g_vornGameHelper;

namespace {

constexpr const char* kHandler = CVornSDKHelper::kHandlerClass;
// JNI signature of a method that takes one String and returns nothing. Method name and signature
// must both match the Java handler, because the compiler cannot check either of them.
constexpr const char* kText = "(Ljava/lang/String;)V";

void CallText(const char* name, const std::string& text) {
    AndroidBridge::CallVoid(kHandler, name, kText, text);
}

void Call(const char* name) {
    AndroidBridge::CallVoid(kHandler, name, "()V");
}

} // namespace

bool CVornSDKHelper::IsSdkEdition() {
    // Without a config the answer is false, so guarded requests made before the config exists are
    // dropped silently. The edition alone is not enough: the login type must be 1 as well.
    CConfig* config = CConfig::m_pInstance;
    return config && (config->m_eIPTarget == IP_TARGET_CORVATINE || config->m_eIPTarget == IP_TARGET_VORN) &&
           config->GetLoginType() == 1;
}

void CVornSDKHelper::SendNativeCall(const char* name) {
    // The name is itself the Java method to call, without arguments, so null and empty names are
    // stopped here. A new name needs a static method of that name and signature "()V" in the
    // handler.
    if (IsSdkEdition() && name && *name) Call(name);
}

void CVornSDKHelper::SendHealthCheckServer(int serverIndex) {
    if (IsSdkEdition()) AndroidBridge::CallVoid(kHandler, "SendMsgHealthCheckServer", "(I)V", serverIndex);
}

void CVornSDKHelper::SendLogIn(const std::string& token) {
    if (IsSdkEdition()) CallText("SendMsgTokenLogin", token);
}

void CVornSDKHelper::SendCosumePuchase(const std::string& productId) {
    // The text is the lookup name on the Java side, so its spelling can change only together with
    // the Java method. The same holds for the other method names in these calls.
    if (IsSdkEdition()) CallText("SendCosumePuchase", productId);
}

void CVornSDKHelper::SendOpenWebview(const std::string& url) {
    if (IsSdkEdition()) CallText("SendOpenWebview", url);
}

void CVornSDKHelper::SendHelpshiftInfo(const std::string& text) {
    if (IsSdkEdition()) CallText("SendHelpshiftInfo", text);
}

void CVornSDKHelper::SendAdjustEvent(const std::string& name) {
    if (IsSdkEdition()) CallText("SendAdjustEvent", name);
}

void CVornSDKHelper::SendAdjustEventWithKeyValue(const std::string& name, const std::string& key,
                                                 const std::string& value) {
    // Three Strings in the signature stand for name, key and value, in this order. Adding or
    // reordering an argument means changing the signature and the Java method too.
    if (IsSdkEdition())
        AndroidBridge::CallVoid(kHandler, "SendAdjustEventWithKeyValue",
                                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", name, key, value);
}

void CVornSDKHelper::SendAdjustRevenue(const std::string& text) {
    if (IsSdkEdition()) CallText("SendAdjustRevenue", text);
}

void CVornSDKHelper::SendPlacement(const std::string& name) {
    // No edition check is made here, so a placement is passed on whatever the edition and login
    // type are.
    CallText("SendPlacement", name);
}

void CVornSDKHelper::SendPlacements(const std::string& a, const std::string& b, const std::string& c) {
    Call("SendCleanPlacement");
    // All three are pushed even when empty, so the Java side gets three pushes between the clean
    // and the completing call. The loop runs over pointers to avoid copying the strings.
    for (const std::string* text : {&a, &b, &c}) CallText("SendPushPlacement", *text);
    Call("SendCompPlacement");
}

void CVornSDKHelper::SendTracking(const std::vector<std::string>& texts) {
    // The position in this table decides which setter receives which text, so its order must stay
    // that of the caller's list.
    static const char* const kSetters[] = {"SetCategoty",   "SetEventname", "SetParameter1", "SetParameter2",
                                           "SetValuename1", "SetValue1",    "SetValuename2", "SetValue2",
                                           "SetValuename3", "SetValue3"};
    Call("SetClear");
    // Every setter is called on each send. With four texts, the first four setters get them and
    // the other six get empty text; texts past the tenth are ignored.
    for (size_t i = 0; i < 10; ++i) CallText(kSetters[i], i < texts.size() ? texts[i] : std::string());
    Call("SetSendTracking");
}

void CVornSDKHelper::PushProduct(const std::string& text) {
    CallText("PushProduct", text);
}

void CVornSDKHelper::GetProduct() {
    Call("GetProduct");
}

void CVornSDKHelper::CleanProduct() {
    Call("CleanProduct");
}

void CVornSDKHelper::SendCheckAllowIP() {
    Call("SendCheckAllowIP");
}

void CVornSDKHelper::SendPingTest(std::vector<CPingTestData> entries) {
    // The clean and completing calls are made for an empty list too, so the Java side still sees a
    // whole, empty batch.
    Call("SendCleanPingData");
    for (const CPingTestData& entry : entries) {
        CallText("SendPushPingDataIpAdress", entry.m_strIpAddress);
        CallText("SendPushPingDataServerIndex", std::to_string(entry.m_nServerIndex));
        // Takes no arguments: it follows the address and server number of the same entry, so the
        // three calls must stay together and in this order.
        Call("SendPushPingData");
    }
    Call("SendCompPingData");
}

void CVornSDKHelper::Reset() {
    NetGame().SetCharacterResetFromZone();
    // The delete request needs the name of the active character, so it is sent only while one is
    // in the world. The reset request above goes out in either case.
    if (GetPlayerFacts().InWorld()) NetGame().SendDeleteCharEx(0, GetPlayerFacts().GetName());
}

void CVornSDKHelper::LogoutProcess() {
    // The user is cleared first, so the id is gone before the move to the title starts. Without a
    // connect manager this is all that happens.
    g_pWeftLarchLocalUser.Delete();
    if (CConnectManager* manager = CConnectManager::GetInstance()) manager->ConnectTo(CONNECTTO_TITLE);
}

// ---- The SDK's entry points ------------------------------------------------------------------------

namespace {

// A decimal text as an int: text that is no number reads as 0, a number past the int range is
// clamped to it.
int DecimalOf(const std::string& text) {
    // strtoll stops at the first character that is no digit and limits huge values to the long
    // long range. So "12abc" gives 12, and a text of thirty nines still ends as INT_MAX through
    // the check below.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

void Login(const std::string& userId) {
    CTargetSDK* sdk = CTargetSDK::GetInstance();
    // The id is stored before the check for an SDK object, so it is kept even when there is none
    // to receive the login message.
    g_pWeftLarchLocalUser.SetUserID(userId.c_str());
    if (!sdk) return;
    // The flag is set before the message is pushed, so whoever handles the message finds the login
    // already marked.
    sdk->m_bLogin = true;
    sdk->PushLoginMsg(LOGIN_SUCCESS);
}

void AutoLogin(bool automatic, const std::string& userId) {
    GetStartScreens().EndIntroApkVersionCheck();
    g_pWeftLarchLocalUser.SetUserID(userId.c_str());
    CTargetSDK* sdk = CTargetSDK::GetInstance();
    // Success is pushed for both values of automatic. Only the flags below differ: with false,
    // m_isAutoLogin is cleared, while m_bLogin keeps the value it had.
    if (sdk) sdk->PushLoginMsg(LOGIN_SUCCESS);
    CWeftLarchUser::m_isAutoLogin = automatic;
    if (automatic && sdk) sdk->m_bLogin = true;
}

void FailLogin() {
    // Ends the intro's version check on failure as AutoLogin does on success. The user id and
    // m_bLogin are left as they were.
    GetStartScreens().EndIntroApkVersionCheck();
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->PushLoginMsg(LOGIN_FAIL);
}

// A login whose user id was refused: no id is set, and the login goes on as the SDK's failed login.
void RefusedLogin(const char* callback) {
    // The callback name serves only the log. A refused OnLogin therefore also ends the intro's
    // version check, which an accepted one does not do.
    AndroidBridge::LogRefusedLogin(callback);
    FailLogin();
}

void Logout(bool done) {
    CTargetSDK* sdk = CTargetSDK::GetInstance();
    // With done false nothing happens, and the user stays logged in. The call is made through the
    // current SDK object; for CTargetSDK_Vorn it comes back to LogoutProcess of g_vornGameHelper.
    if (done && sdk) sdk->LogoutProcess();
}

void Unregister(bool done) {
    CTargetSDK* sdk = CTargetSDK::GetInstance();
    // Same rule as for the logout: only a completed withdrawal reaches Reset, which can delete the
    // active character.
    if (done && sdk) sdk->Reset();
}

void BillingResult(const std::string& code, const std::string& second, const std::string& third) {
    CTargetSDK* sdk = CTargetSDK::GetInstance();
    if (!sdk) return;
    switch (DecimalOf(code)) {
    // The last two arguments change places on the way: SendPurchase gets the third text first.
    // Code "1" leads here and "-2" to the abandoned purchase, while a text that is no number reads
    // as 0 and does nothing.
    case 1: sdk->SendPurchase(third, second); break;
    case -2: sdk->SendPlacement("Abandon Purchase"); break;
    default: break;
    }
}

void BillingCheck(const std::string& purchaseData, const std::string& productId) {
    // Only adds the purchase to the SDK's waiting list on the Vorn edition; sending it for
    // verification is a separate call to SendProductiInfo.
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->PushProductInfo(purchaseData, productId);
}

void HelpshiftInfo() {
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendHelpshiftInfo();
}

void CountryCode(const std::string& code) {
    CConfig* config = CConfig::m_pInstance;
    // Without a config the code is compared with 0. With a stored 1, an arriving "2" asks for the
    // block popup and a "1" does nothing. The popup call still passes the edition guard of
    // SendNativeCall.
    const int allowed = config ? config->m_nIPCountryCode : 0;
    if (DecimalOf(code) != allowed) g_vornGameHelper.SendNativeCall("SendAllowIpBlockPopup");
}

void CountryCodeAccount(const std::string& code) {
    CConfig* config = CConfig::m_pInstance;
    if (!config) return;
    // Compares the text instead of parsing it, so "02" or an empty text cannot pass as a valid
    // code. For "2" the subtraction gives the int 2. Other texts keep the stored value and leave a
    // warning. CountryCode compares against this value.
    if (code == "0" || code == "1" || code == "2")
        config->m_nIPCountryCode = code[0] - '0';
    else
        CLogText::LogMobile(plat::core::kWarn, "sdk: allowed-country code \"%s\" is none of 0, 1, 2; kept",
                            code.c_str());
}

void ServerInfo(CPublisherServerInfo info) {
    // Servers are added one by one without a check for duplicates, so a new list has to start with
    // ServerInfoClear or it is appended to the old one.
    CPublisherServerInfoList::m_vServerList.push_back(std::move(info));
}

void ServerInfoClear() {
    CPublisherServerInfoList::m_vServerList.clear();
}

void ServerInfoComplete() {
    // The flag is set before the login window is told, so that the window finds the list marked as
    // complete.
    CPublisherServerInfoList::m_isComeData = true;
    GetSdkLoginWindow().OnSdkServerListArrived();
}

void ServerInfoFail() {
    // The servers received so far and m_isComeData stay as they are; only the login window learns
    // of the failure.
    GetSdkLoginWindow().OnSdkServerListFailed();
}

void HealthCheckComplete() {
    // Cleared on success and on failure, before any message is queued, so the request does not
    // stay marked as open even when there is no connect manager.
    g_NetAccount.m_bHealthCheckRequested = false;
    if (CConnectManager* manager = CConnectManager::GetInstance()) manager->AddMsg(CONNECTMSG_CONNECTGAME, " ");
}

void HealthCheckFail(const std::string& message) {
    g_NetAccount.m_bHealthCheckRequested = false;
    // Automatic login is turned off before the close message is added. The SDK's message text goes
    // along with CONNECTMSG_CLOSEGAME.
    if (CTargetPublisher* publisher = CTargetPublisher::GetInstance()) publisher->SetAutoLogin(false);
    if (CConnectManager* manager = CConnectManager::GetInstance()) manager->AddMsg(CONNECTMSG_CLOSEGAME, message);
}

void PingResult(const std::string& text) {
    CTargetSDK* sdk = CTargetSDK::GetInstance();
    if (!sdk) return;
    // The text is both stored in the SDK object and sent with the event; it is stored first so
    // that the event's receiver can already read it.
    sdk->m_strPingTestResult = text;
    sdk->PushEventMsg(CTargetSDK::EVENT_PING_RESULT, text);
}

void PingClear() {
    // Starts a new series of results. PingValue then appends one entry per call and PingComplete
    // announces the end, so without this call old results would remain in front of the new ones.
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->m_vecPingTestResult.clear();
}

void PingValue(CPingTestResultData result) {
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->m_vecPingTestResult.push_back(std::move(result));
}

void PingComplete() {
    // Uses the same event as PingResult, but with the fixed text "empty": the measured values are
    // in m_vecPingTestResult, not in the event.
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->PushEventMsg(CTargetSDK::EVENT_PING_RESULT, "empty");
}

void ExitGame() {
    CRootLayer* root = CRootLayer::GetInstance();
    if (!root) return;
    // The event lives on the stack, so the pointer given to GameQuit is valid only until that call
    // returns.
    CEvent ok(1484, nullptr, 0);
    root->GameQuit(&ok);
}

void PurchasePrice(const std::string& price, const std::string& productId, int value) {
    // The order changes here: the callback brings the price first, while the cash shop link takes
    // the product id first.
    GetCashShopLink().PushRePriceData(productId, price, value);
}

void RePriceComplete() {
    // Follows the PurchasePrice calls: the prices are pushed one at a time, and this call tells
    // the cash shop link that they are to be applied.
    GetCashShopLink().SetRePrice();
}

// ---- What the SDK asks of the game: answered on the main thread --------------------------------------

template <class T> T Ask(std::function<T()> work, T fallback) {
    // Callers name T explicitly, as in Ask<int>, because the compiler cannot deduce it from a
    // lambda. The fallback is the value to answer with when the main thread gives none.
    return plat::android::callOnMainThread<T>(std::move(work), std::move(fallback));
}

std::string ServerIdOfActive() {
    // Outside the world the answer is empty text, not "0", so it cannot be mistaken for a server
    // number.
    return GetPlayerFacts().InWorld() ? std::to_string(g_NetAccount.GetSelectedServer()) : std::string();
}

int64_t UserIdOfActive() {
    return static_cast<int64_t>(GetPlayerFacts().GetUserId());
}

// The low 32 bits of the cash balance.
int CashLow32() {
    // A balance of 4,294,967,301 gives 5, since the upper bits are dropped. One of 3,000,000,000
    // comes out as -1,294,967,296, so the Java side must not take this for the full balance.
    return static_cast<int>(static_cast<uint32_t>(GetPlayerFacts().GetCash()));
}

using AndroidBridge::ArgText;
using AndroidBridge::OnMainThread;

} // namespace

void CVornSDKHelper::RegisterHostEntries() {
    using Args = const std::vector<std::string>&;
    using AndroidBridge::HostArg;
    using AndroidBridge::HostArgInt;
    // Arguments are texts picked by position, so their order must match the parameters of the
    // handler. The lambdas capture nothing and call the same handlers as the JNI functions below.
    AndroidBridge::RegisterHostEntry("OnLogin", [](Args a) { Login(HostArg(a, 0)); });
    // Booleans arrive as numbers: "1" means true, "0" means false, and any other non-zero number
    // also counts as true.
    AndroidBridge::RegisterHostEntry("OnAutoLogin", [](Args a) { AutoLogin(HostArgInt(a, 0) != 0, HostArg(a, 1)); });
    AndroidBridge::RegisterHostEntry("OnFailLogin", [](Args) { FailLogin(); });
    AndroidBridge::RegisterHostEntry("OnLogout", [](Args a) { Logout(HostArgInt(a, 0) != 0); });
    AndroidBridge::RegisterHostEntry("OnUnRegister", [](Args a) { Unregister(HostArgInt(a, 0) != 0); });
    AndroidBridge::RegisterHostEntry("OnBillingResult",
                                     [](Args a) { BillingResult(HostArg(a, 0), HostArg(a, 1), HostArg(a, 2)); });
    AndroidBridge::RegisterHostEntry("OnBillingCheck", [](Args a) { BillingCheck(HostArg(a, 0), HostArg(a, 1)); });
    AndroidBridge::RegisterHostEntry("OnServerInfo", [](Args a) {
        // Positions 3 and 6 are read as integers, matching state and flag in the JNI version of
        // this callback.
        ServerInfo(CPublisherServerInfo(HostArg(a, 0), HostArg(a, 1), HostArg(a, 2), HostArgInt(a, 3), HostArg(a, 4),
                                        HostArg(a, 5), HostArgInt(a, 6)));
    });
    AndroidBridge::RegisterHostEntry("OnServerInfoClear", [](Args) { ServerInfoClear(); });
    AndroidBridge::RegisterHostEntry("OnServerInfoComplete", [](Args) { ServerInfoComplete(); });
    AndroidBridge::RegisterHostEntry("OnServerInfoFail", [](Args) { ServerInfoFail(); });
    AndroidBridge::RegisterHostEntry("OnHealthCheckServerComplete", [](Args) { HealthCheckComplete(); });
    AndroidBridge::RegisterHostEntry("OnHealthCheckServerFail", [](Args a) { HealthCheckFail(HostArg(a, 0)); });
    AndroidBridge::RegisterHostEntry("OnPingTestResultPushClear", [](Args) { PingClear(); });
    AndroidBridge::RegisterHostEntry("OnPingTestResultPushComplete", [](Args) { PingComplete(); });
    AndroidBridge::RegisterHostEntry("OnExitGame", [](Args) { ExitGame(); });
}

extern "C" {

// JNI finds this function by its name, which spells out the Java package, class and method, so a
// rename on one side alone breaks the link. The same is true of every exported function below.
JNIEXPORT void JNICALL Java_quorinprj_sdk_SDKProcessManager_OnLogin(JNIEnv* env, jobject, jstring userId) {
    // The string is read here, before the change of thread, because a jstring argument is a local
    // reference that is valid only on this thread and during this call.
    std::optional<std::string> id = AndroidBridge::ArgTextOrRefused(env, userId);
    if (!id) {
        // A refused id is not replaced by an empty one; the login takes the failure path, so the
        // game still gets an answer.
        OnMainThread([] { RefusedLogin("OnLogin"); });
        return;
    }
    OnMainThread([id = std::move(*id)] { Login(id); });
}

JNIEXPORT void JNICALL Java_quorinprj_sdk_SDKProcessManager_OnAutoLogin(JNIEnv* env, jobject, jboolean automatic,
                                                                        jstring userId) {
    std::optional<std::string> id = AndroidBridge::ArgTextOrRefused(env, userId);
    if (!id) {
        OnMainThread([] { RefusedLogin("OnAutoLogin"); });
        return;
    }
    // Comparing with JNI_TRUE turns the Java boolean into a C++ bool, and the id is moved into the
    // lambda, which then owns everything it needs.
    OnMainThread([on = automatic == JNI_TRUE, id = std::move(*id)] { AutoLogin(on, id); });
}

JNIEXPORT void JNICALL Java_quorinprj_sdk_SDKProcessManager_OnFailLogin(JNIEnv*, jobject) {
    OnMainThread(FailLogin);
}

JNIEXPORT void JNICALL Java_quorinprj_sdk_SDKProcessManager_OnLogout(JNIEnv*, jobject, jboolean done) {
    OnMainThread([on = done == JNI_TRUE] { Logout(on); });
}

JNIEXPORT void JNICALL Java_quorinprj_sdk_SDKProcessManager_OnUnRegister(JNIEnv*, jobject, jboolean done) {
    OnMainThread([on = done == JNI_TRUE] { Unregister(on); });
}

JNIEXPORT void JNICALL Java_quorinprj_sdk_SDKProcessManager_OnBillingResult(JNIEnv* env, jobject, jstring code,
                                                                            jstring second, jstring third) {
    // The captures are evaluated now, on the calling thread; only the body runs later on.
    // Capturing env or the jstrings themselves would carry them to a thread where they are not
    // valid.
    OnMainThread(
        [c = ArgText(env, code), b = ArgText(env, second), t = ArgText(env, third)] { BillingResult(c, b, t); });
}

JNIEXPORT void JNICALL Java_quorinprj_sdk_SDKProcessManager_OnBillingCheck(JNIEnv* env, jobject, jstring purchaseData,
                                                                           jstring productId) {
    OnMainThread([d = ArgText(env, purchaseData), p = ArgText(env, productId)] { BillingCheck(d, p); });
}

JNIEXPORT void JNICALL Java_quorinprj_sdk_SDKProcessManager_OnHelpshiftInfo(JNIEnv*, jobject) {
    OnMainThread(HelpshiftInfo);
}

// The first string is not read; only the second one carries the code. The spelling "Conutry" is
// part of the linked name and has to stay equal to the Java method's.
JNIEXPORT void JNICALL Java_quorinprj_sdk_SDKProcessManager_OnIpConutryCode(JNIEnv* env, jobject, jstring,
                                                                            jstring code) {
    OnMainThread([c = ArgText(env, code)] { CountryCode(c); });
}

JNIEXPORT void JNICALL Java_quorinprj_sdk_SDKProcessManager_OnIpConutryCodeAccount(JNIEnv* env, jobject, jstring,
                                                                                   jstring code) {
    OnMainThread([c = ArgText(env, code)] { CountryCodeAccount(c); });
}

// The empty body is needed as long as Java declares this native method: a call to one without an
// implementation throws UnsatisfiedLinkError.
JNIEXPORT void JNICALL Java_quorinprj_sdk_SDKProcessManager_OnApkUpdate(JNIEnv*, jobject) {}

JNIEXPORT void JNICALL Java_quorinprj_sdk_SDKProcessManager_OnOpenBlockPopup(JNIEnv*, jobject) {}

JNIEXPORT void JNICALL Java_quorinprj_sdk_SDKProcessManager_OnServerInfo(JNIEnv* env, jobject, jstring key,
                                                                         jstring name, jstring version, jint state,
                                                                         jstring id, jstring address, jint flag) {
    // Built completely on the calling thread, since each text needs env. The main thread then gets
    // a finished object without any Java references.
    CPublisherServerInfo info(ArgText(env, key), ArgText(env, name), ArgText(env, version), state, ArgText(env, id),
                              ArgText(env, address), flag);
    OnMainThread([info = std::move(info)] { ServerInfo(info); });
}

JNIEXPORT void JNICALL Java_quorinprj_sdk_SDKProcessManager_OnServerInfoClear(JNIEnv*, jobject) {
    OnMainThread(ServerInfoClear);
}

JNIEXPORT void JNICALL Java_quorinprj_sdk_SDKProcessManager_OnServerInfoComplete(JNIEnv*, jobject) {
    OnMainThread(ServerInfoComplete);
}

JNIEXPORT void JNICALL Java_quorinprj_sdk_SDKProcessManager_OnServerInfoFail(JNIEnv*, jobject) {
    OnMainThread(ServerInfoFail);
}

JNIEXPORT void JNICALL Java_quorinprj_sdk_SDKProcessManager_OnHealthCheckServerComplete(JNIEnv*, jobject) {
    OnMainThread(HealthCheckComplete);
}

JNIEXPORT void JNICALL Java_quorinprj_sdk_SDKProcessManager_OnHealthCheckServerFail(JNIEnv* env, jobject,
                                                                                    jstring message) {
    OnMainThread([m = ArgText(env, message)] { HealthCheckFail(m); });
}

JNIEXPORT void JNICALL Java_quorinprj_sdk_SDKProcessManager_OnPingTestResult(JNIEnv* env, jobject, jstring result) {
    OnMainThread([r = ArgText(env, result)] { PingResult(r); });
}

JNIEXPORT void JNICALL Java_quorinprj_sdk_SDKProcessManager_OnPingTestResultPushClear(JNIEnv*, jobject) {
    OnMainThread(PingClear);
}

JNIEXPORT void JNICALL Java_quorinprj_sdk_SDKProcessManager_OnPingTestResultPushValue(JNIEnv* env, jobject,
                                                                                      jstring address, jfloat f1,
                                                                                      jfloat f2, jfloat f3, jfloat f4,
                                                                                      jint server) {
    // Plain C++ data is filled here and moved to the main thread, where PingValue adds it to the
    // results. The four floats keep the order in which Java passes them.
    CPingTestResultData result;
    result.m_strIpAddress = ArgText(env, address);
    result.m_nServerIndex = server;
    result.m_fResult1 = f1;
    result.m_fResult2 = f2;
    result.m_fResult3 = f3;
    result.m_fResult4 = f4;
    OnMainThread([result = std::move(result)] { PingValue(result); });
}

JNIEXPORT void JNICALL Java_quorinprj_sdk_SDKProcessManager_OnPingTestResultPushComplete(JNIEnv*, jobject) {
    OnMainThread(PingComplete);
}

JNIEXPORT void JNICALL Java_quorinprj_sdk_SDKProcessManager_OnExitGame(JNIEnv*, jobject) {
    OnMainThread(ExitGame);
}

JNIEXPORT jstring JNICALL Java_quorinprj_sdk_SDKProcessManager_GetCoupon(JNIEnv* env, jobject) {
    // Ask fetches the text on the main thread, and ToJava runs afterwards on the calling thread,
    // to which env belongs. The string getters below follow the same pattern, with "" as fallback.
    return AndroidBridge::ToJava(env, Ask<std::string>([] { return g_pWeftLarchLocalUser.GetCouponCode(); }, ""));
}

JNIEXPORT jstring JNICALL Java_quorinprj_sdk_SDKProcessManager_GetProductId(JNIEnv* env, jobject) {
    return AndroidBridge::ToJava(env, Ask<std::string>([] { return g_pWeftLarchLocalUser.GetProductId(); }, ""));
}

JNIEXPORT jstring JNICALL Java_quorinprj_sdk_SDKProcessManager_GetOrderId(JNIEnv* env, jobject) {
    return AndroidBridge::ToJava(env, Ask<std::string>([] { return g_pWeftLarchLocalUser.GetOrderId(); }, ""));
}

JNIEXPORT jint JNICALL Java_quorinprj_sdk_SDKProcessManager_GetBuyCoin(JNIEnv*, jobject) {
    return Ask<int>([] { return g_pWeftLarchLocalUser.GetBuyCoin(); }, 0);
}

JNIEXPORT jstring JNICALL Java_quorinprj_sdk_SDKProcessManager_GetServerId(JNIEnv* env, jobject) {
    // Answers from the selected server and only while in the world, whereas GetServerIdEx further
    // down asks the local user object.
    return AndroidBridge::ToJava(env, Ask<std::string>(ServerIdOfActive, ""));
}

JNIEXPORT jlong JNICALL Java_quorinprj_sdk_SDKProcessManager_GetUserId(JNIEnv*, jobject) {
    return Ask<int64_t>(UserIdOfActive, 0);
}

// The user-info getters answer 0 or "" while no character is in the world.
JNIEXPORT jbyteArray JNICALL Java_quorinprj_sdk_UserInfo_GetJniCharName(JNIEnv* env, jobject) {
    // The name goes out as raw bytes, so no conversion to a Java string touches them. An empty
    // name gives an array of length 0, while null stands for a missing env or a failed allocation.
    const std::string name = Ask<std::string>([] { return g_pWeftLarchLocalUser.GetCharName(); }, "");
    if (!env) return nullptr;
    jbyteArray bytes = env->NewByteArray(static_cast<jsize>(name.size()));
    if (!bytes) {
        // A failed NewByteArray leaves a Java exception pending; it is cleared so that the caller
        // gets null instead of the exception.
        plat::android::Jni::clearException(env, "making the character name's bytes");
        return nullptr;
    }
    // Copies the bytes into the Java array, so the local string may end with this function.
    env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(name.size()), reinterpret_cast<const jbyte*>(name.data()));
    return bytes;
}

JNIEXPORT jstring JNICALL Java_quorinprj_sdk_UserInfo_GetStrCharName(JNIEnv* env, jobject) {
    return AndroidBridge::ToJava(env, Ask<std::string>([] { return GetPlayerFacts().GetName(); }, ""));
}

JNIEXPORT jint JNICALL Java_quorinprj_sdk_UserInfo_GetJniCharLevel(JNIEnv*, jobject) {
    return Ask<int>([] { return GetPlayerFacts().GetLevel(); }, 0);
}

JNIEXPORT jlong JNICALL Java_quorinprj_sdk_UserInfo_GetJniCharExp(JNIEnv*, jobject) {
    return Ask<int64_t>([] { return GetPlayerFacts().GetExperience(); }, 0);
}

JNIEXPORT jint JNICALL Java_quorinprj_sdk_UserInfo_GetJniHaveCash(JNIEnv*, jobject) {
    // Java receives a 32-bit int here, which is why the balance goes through CashLow32.
    return Ask<int>(CashLow32, 0);
}

JNIEXPORT jint JNICALL Java_quorinprj_sdk_UserInfo_GetJniCharJob(JNIEnv*, jobject) {
    return Ask<int>([] { return GetPlayerFacts().GetClass(); }, 0);
}

JNIEXPORT jint JNICALL Java_quorinprj_sdk_UserInfo_GetJniCharSex(JNIEnv*, jobject) {
    return Ask<int>([] { return GetPlayerFacts().GetSex(); }, 0);
}

JNIEXPORT jstring JNICALL Java_quorinprj_sdk_UserInfo_GetServerIdEx(JNIEnv* env, jobject) {
    return AndroidBridge::ToJava(env, Ask<std::string>([] { return g_pWeftLarchLocalUser.GetServerId(); }, ""));
}

JNIEXPORT void JNICALL Java_com_glimmerox_manager_GlimmeroxManagerBilling_OnPurchasePrice(JNIEnv* env, jobject,
                                                                                          jstring price,
                                                                                          jstring productId,
                                                                                          jint value) {
    // Captured in the order price, product id, value, as PurchasePrice expects; both ids and
    // prices are strings, so a swap would still compile.
    OnMainThread([p = ArgText(env, price), id = ArgText(env, productId), value] { PurchasePrice(p, id, value); });
}

JNIEXPORT void JNICALL Java_com_glimmerox_manager_GlimmeroxManagerBilling_OnSetRePrice(JNIEnv*, jobject) {
    OnMainThread(RePriceComplete);
}

} // extern "C"
