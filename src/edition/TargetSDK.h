#pragma once
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "core/Rtti.h"
#include "edition/PublisherServerInfo.h"
#include "platform/core/ref.h"

// A login result of the SDK.
enum Login_Desc : int { LOGIN_SUCCESS = 0, LOGIN_FAIL = 1 };

// One purchase waiting for the cash shop's verification.
struct CProductInfo {
    std::string m_strPurchaseData; // sent as the second text of the verification request
    std::string m_strProductId;    // matched against the server's answer
};

// The game's single door to the publisher's SDK on the Android side. Every feature that wants a
// publisher service calls a virtual operation here; every answer the Android side sends back is stored
// in a member or queued as an event that the per-frame update hands to the game, one a frame, on the
// main thread. The base class is the edition without a publisher SDK: nearly every operation does
// nothing, the few that answer give neutral answers. Made by name at start-up (CTargetManager); null
// before that.
//
// Events: each event code travels with its text in one queue entry, so that a code can never be
// handed the text of another. The Android side may raise events on a thread of its own: the queues
// are locked, and the update takes one entry under the lock and handles it outside.
class CTargetSDK : public plat::core::Ref, public CRTTI {
    RTTI_DECLARE(CTargetSDK)
public:
    // Event codes the base update handles.
    enum {
        EVENT_PING_RESULT = 25, // the ping results are complete
        EVENT_MESSAGE = 26,     // a message of the SDK (a coupon's result, ...) for a message box
        EVENT_BATTERY = 27,
        EVENT_INIT_TERM = 28,
    };

    struct Event {
        int code = 0;
        std::string text;
    };

    static CRTTI* CreateObject();
    static void ClearInstance() { m_pInstance = nullptr; }
    static CTargetSDK* GetInstance() { return m_pInstance; }
    static CTargetSDK* SetInstance(CTargetSDK* object) { return m_pInstance = object; }

    // 1. Once a frame from the root layer's update: handles at most one queued event.
    virtual void OnUpdate(float dt);
    // 2. Asks the edition's Android manager to run a parameterless method of that name.
    virtual void SendNativeCall(const char* name) { (void)name; }
    virtual void SendLogIn() {}
    virtual void SendLoginLinking() {}
    // 5, 6. Queue a login result; queue an event without a text of its own.
    virtual void PushLoginMsg(Login_Desc result);
    virtual void PushEventMsg(int code);
    virtual void LogoutProcess() {}
    virtual void Reset() {}
    virtual void LoginProcess() {}
    virtual void SendKakaoInvite(const char*) {}
    virtual void SendKakaoDeleteDir(const char*) {}
    virtual void SendOpenWebview(const char* url) { (void)url; }
    virtual void PushProductInfo(const std::string&, const std::string&) {}
    virtual void PopProductInfo(const std::string& productId) { (void)productId; }
    virtual void ClearProductInfo() { m_vecProductInfo.clear(); }
    virtual void SendProductiInfo() {}
    virtual void SendTracking(std::string name, int value) {
        (void)name;
        (void)value;
    }
    virtual void SendTracking(std::string, std::string, std::string) {}
    virtual void SetTrackingClearStatus(bool) {}
    virtual void SendRewardTracking(int) {}
    virtual void SendPlacement(const char* name) { (void)name; }
    virtual void SendPlacements(const char*, const char*, const char*) {}
    virtual void SendHelpshiftInfo() {}
    virtual void SendAdjustEvent(std::string) {}
    virtual void SendAdjustEventWithKeyValue(std::string, std::string, std::string) {}
    virtual void SendCheckAllowIP() {}
    virtual void SendBandCreate(std::string) {}
    virtual void SendBandJoin(std::string, std::string, std::string, std::string) {}
    virtual void SendBandLeave(std::string) {}
    virtual void SendBandMove(std::string) {}
    virtual void SendBandList(std::string) {}
    // Whether a text from the wire may be handed to the publisher's SDK: at most `maxBytes` bytes of
    // clean UTF-8 without control characters (below U+0020, or DEL). A refused text gets one log line
    // naming `what`.
    static bool IsSdkText(const std::string& text, size_t maxBytes, const char* what);
    virtual void SendBandListType(int) {}
    virtual void SendBandInviteList(std::string) {}
    virtual void SendBandInviteMsg(std::string, std::string) {}
    virtual void SendBandPosting(std::string) {}
    // 36. Asks the SDK to ping the servers (the base has no SDK to ask).
    virtual void SendPingTest(std::vector<CPingTestData> list) { (void)list; }
    virtual void SendUserId(std::string) {}
    virtual void SendRuleCheck() {}
    virtual void SendPriivacyCheck() {}
    virtual void SendLoginGoogle() {}
    virtual void SendLoginFacebook() {}
    virtual void SendLoginGuest() {}
    virtual void SendFinalLogin() {}
    virtual bool SendCheckLogin() { return false; }
    virtual void SendLogout() {}
    // An edition whose platform has no permission check answers at once: the open intro may let
    // patching start.
    virtual void SendCheckPermission();
    // 47-50. The push status and the push option status are both the player's one push-alarm flag.
    virtual bool GetPushStatus();
    virtual void SetPushStatus(bool on);
    virtual bool GetPushOptionStatus();
    virtual void SetPushOptionStatus(bool on);
    virtual void SendCoupon(std::string code) { (void)code; }
    virtual void SendPlayerInfo(std::string) {}
    virtual void SendLogOutExchange() {}
    virtual void SendPurchase(std::string, std::string) {}
    // 55. Asks the SDK to health-check a game server; its answer connects the game connection.
    virtual void SendHealthCheckServer(int serverIndex, bool reconnect) {
        (void)serverIndex;
        (void)reconnect;
    }
    // 56. The patch server's address; the base has none.
    virtual std::string GetCDNAddress() { return ""; }
    virtual void SendHelpUrl(int page) { (void)page; }
    virtual void SendLinkingLogin() {}
    virtual int GetReview() { return 0; }
    // 60. An edition without an SDK to start starts the default intro's logos at once (when that intro
    // is the open one).
    virtual void InitSDK();
    // 61. Funnel events 1001 to 1007.
    virtual void SendTracking(int eventId, int value) {
        (void)eventId;
        (void)value;
    }
    // 62. Stores the state and raises event 27 with the text "batteryState = N".
    virtual void OnBattery(int state);
    virtual void GetLoginType() {}
    virtual void SetUserInfo(int) {}
    virtual void SetPurchaseTracking(const char*) {}
    virtual void SendReward(const char*, int) {}
    virtual void SendConsumption(const char*, int) {}
    virtual void SetMissionTracking(const char*, int) {}
    virtual void SendPellucineCafeArticleOpen(int articleId) { (void)articleId; }
    virtual void SendAdbrixTracking(int kind, const char* name) {
        (void)kind;
        (void)name;
    }
    virtual void SaveInitTerm() {}

    // Queues an event with its text (the form the Android side's entry points use).
    void PushEventMsg(int code, const std::string& text);
    // How many events wait; the waiting login results.
    size_t GetEventCount() const;
    std::deque<Login_Desc> GetLoginMsgs() const;

    bool m_bLogin = false;
    std::string m_strPingTestResult;
    std::vector<CProductInfo> m_vecProductInfo;
    std::vector<CPingTestData> m_vecPingTestData;
    std::vector<CPingTestResultData> m_vecPingTestResult;
    std::string m_strSdkUserId;
    std::string m_strSdkToken;
    int m_nVipLevel = 0;
    bool m_bOpenHomepage = true;
    bool m_bServerCheckReconnect = false;
    int m_nBatteryState = 0;

    static CTargetSDK* m_pInstance;

protected:
    CTargetSDK() = default;
    ~CTargetSDK() override = default;

    // The front event, taken off the queue; false when none waits.
    bool PopEvent(Event& event);

private:
    mutable std::mutex m_mtxQueue;
    std::deque<Login_Desc> m_dqLoginMsg;
    std::deque<Event> m_dqEventMsg;
};

// The SDK layers of the publisher editions: TargetSDKCorvatine.h (Corvatine, Quintarbrook),
// TargetSDKVorn.h, GlimmeroxSDKHelper.h.
