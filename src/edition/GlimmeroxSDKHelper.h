#pragma once
#include "edition/TargetSDK.h"

// The native half of the Glimmerox SDK's bridge: calls to the publisher's Java handler, and (in the
// source) the SDK's login callbacks, which store the SDK login in the SDK layer and queue one event
// code each for the Glimmerox layer's per-frame pump.
class CGlimmeroxSDKHelper {
public:
    static constexpr const char* kHandlerClass = "com/corvatine/umbrafel/sdk/JniHandlerGlimmerox";

    void SendNativeCall(const char* name);
    void SendPellucineCafeArticleOpen(int articleId);
    // Kind 0 first-time experience, 1 retention, 2 to 4 custom cohorts 0 to 2; other kinds call nothing.
    void SendAdbrixTracking(int kind, const char* text);
};

extern CGlimmeroxSDKHelper g_GlimmeroxGameHelper;

// The SDK layer of the Glimmerox edition: its own pump for the Glimmerox login events, and the native
// calls, community articles and Adbrix tracking forwarded to the bridge.
class CTargetSDK_Glimmerox : public CTargetSDK {
    RTTI_DECLARE(CTargetSDK_Glimmerox)
public:
    // Event codes the SDK's callbacks queue.
    enum {
        EVENT_LOGIN_SUCCESS = 17,
        EVENT_LOGIN_FAIL = 18,
        EVENT_RELOGIN_SUCCESS = 19,
        EVENT_RELOGIN_FAIL = 20,
        EVENT_LOGOUT = 21,
        EVENT_LOGIN_START = 22,
        EVENT_APP_END = 23,
        EVENT_VERSION_CHECKED = 24,
    };

    // Also registers the SDK's entry points with the host's Android layer (on the host).
    static CRTTI* CreateObject();
    static void RegisterHostEntries();

    // One queued event a frame: the login window's, the disconnect window's or the game's end; an event
    // whose window is not open, and any other code, is dropped.
    void OnUpdate(float dt) override;
    void SendNativeCall(const char* name) override;
    void SendPellucineCafeArticleOpen(int articleId) override;
    void SendAdbrixTracking(int kind, const char* name) override;

protected:
    CTargetSDK_Glimmerox() = default;
};
