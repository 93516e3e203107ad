#pragma once
#include <cstdint>
#include <string>

#include "edition/TargetSDK.h"

// The SDK layer of the Corvatine edition: the game's SDK requests (login kinds, terms and privacy
// pages, push settings, coupons, player info, purchases, server checks, help pages) become static
// methods of the app's manager, funnel tracking those of the funnel class; the manager's native
// callbacks (below the class) report back. The Quintarbrook edition's layer derives from it.
//
// The SDK login (user id and token) lives in the SDK layer's members; the login window keeps it for the
// next start in the credential store only ("UserID", "Password"), never in the user defaults or a log.
class CTargetSDK_Corvatine : public CTargetSDK {
    RTTI_DECLARE(CTargetSDK_Corvatine)
public:
    // Also registers the manager's entry points with the host's Android layer (on the host).
    static CRTTI* CreateObject();
    static void RegisterHostEntries();

    static constexpr const char* kManagerClass = "com/corvatine/umbrafel/manager/QuorinJniManager";
    static constexpr const char* kFunnelClass = "com/corvatine/umbrafel/api/common/WeftlarchFunnel";

    void SendNativeCall(const char* name) override;
    void SendLogIn() override;
    // Never asks the Android side: it only runs the guild's reset of its Band list (registered by the
    // guild's floor; a guild without a Band key keeps none).
    void SendBandList(std::string key) override;
    using BandListReset = void (*)();
    static void SetBandListReset(BandListReset reset);
    void LogoutProcess() override {}
    void Reset() override {}
    void LoginProcess() override {}
    void SendKakaoInvite(const char*) override {}
    void SendKakaoDeleteDir(const char*) override {}
    void SendTracking(std::string, int) override {}
    void SendTracking(std::string, std::string, std::string) override {}
    void SendUserId(std::string) override {}
    void SendRuleCheck() override;
    void SendPriivacyCheck() override;
    // The first Google or Facebook login on the device asks for the full login, every later one the
    // quick one ("...Send"); "PhoneStateCheck" remembers it.
    void SendLoginGoogle() override;
    void SendLoginFacebook() override;
    void SendLoginGuest() override;
    void SendFinalLogin() override;
    bool SendCheckLogin() override;
    void SendLogout() override;
    void SendCheckPermission() override;
    // The push status is the SDK's; the answer is also the player's push-alarm flag.
    bool GetPushStatus() override;
    void SetPushStatus(bool on) override;
    bool GetPushOptionStatus() override;
    void SetPushOptionStatus(bool on) override;
    void SendCoupon(std::string code) override;
    // Nothing without an active character (logged).
    void SendPlayerInfo(std::string userdata) override;
    void SendLogOutExchange() override;
    // Nothing without an active character (logged).
    void SendPurchase(std::string first, std::string second) override;
    void SendHealthCheckServer(int serverIndex, bool reconnect) override;
    std::string GetCDNAddress() override;
    void SendHelpUrl(int page) override;
    void SendLinkingLogin() override;
    int GetReview() override { return 0; }
    void InitSDK() override;
    // Funnel events 1001 to 1007; any other kind calls nothing.
    void SendTracking(int eventId, int value) override;
    void GetLoginType() override {}
    void SetUserInfo(int) override {}
    void SetPurchaseTracking(const char*) override {}
    void SendReward(const char*, int) override {}
    void SendConsumption(const char*, int) override {}
    void SetMissionTracking(const char*, int) override {}
    void SaveInitTerm() override;

    // The player-info JSON of a character: playerid, name, serverid, level, exp, vip, gold, userdata.
    // The first member reads `"key": value`, every later one `"key" : value`, separated by a bare
    // comma; texts are JSON strings.
    static std::string MakePlayerInfo(uint64_t playerId, const std::string& name, int serverId, int level, int64_t exp,
                                      int vip, int64_t gold, const std::string& userdata);
    // Forgets the saved SDK login: the credential store's "UserID" and "Password", the user defaults'
    // "termCheck"; flushes the user defaults.
    static void ClearSavedLogin();

protected:
    CTargetSDK_Corvatine() = default;
};

// The Quintarbrook edition's SDK layer: the Corvatine one with its native calls and its SDK login
// call silenced (the login linking and the tracking calls the Corvatine layer already leaves alone).
class CTargetSDK_Quintarbrook : public CTargetSDK_Corvatine {
    RTTI_DECLARE(CTargetSDK_Quintarbrook)
public:
    static CRTTI* CreateObject();

    void SendNativeCall(const char*) override {}
    void SendLogIn() override {}

protected:
    CTargetSDK_Quintarbrook() = default;
};

// The entry to the Quintarbrook SDK's own Java handler; nothing in the game calls it yet.
class CQuintarbrookHelper {
public:
    static constexpr const char* kHandlerClass = "quorinprj/quintarbrook/sdk/JniHandler";
    // The handler's parameterless method, on the Quintarbrook edition with the SDK login only.
    void SendNativeCall(const char* name);
    void OpenWebview(const char*) {}
};

extern CQuintarbrookHelper g_QuintarbrookHelper;
