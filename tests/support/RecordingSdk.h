#pragma once
#include <string>
#include <vector>

#include "edition/TargetSDK.h"

namespace umbtest {

// Stands in for the edition's SDK layer and records what the client asks of it, in order:
// "native NAME", "track KIND NAME" (the Adbrix events), "tracking NAME VALUE" (named and numbered
// events), "clear status true|false" (the tracking's clear status), "health SERVER", "allow ip", "logout", and the
// terms window's "google", "facebook", "guest", "terms", "privacy"; the community, shop and help calls as "band list
// ARG", "band type N", "player info ARG", "purchase FIRST SECOND", "adjust TOKEN", "adjust TOKEN KEY VALUE", "placement
// NAME", "placements A B C", "help url PAGE", "push product PRODUCT DATA" (the product id first), "pop product
// PRODUCT", "clear products", "webview URL", "coupon CODE", "linking", "push status true|false" (the state is also
// kept, as the SDK would) and "community article ID". It answers nothing and does no work of the SDK it stands for: a
// call is only recorded.
class RecordingSdk : public CTargetSDK {
public:
    void SendNativeCall(const char* name) override { calls.push_back(std::string("native ") + name); }
    void SendAdbrixTracking(int kind, const char* name) override {
        calls.push_back("track " + std::to_string(kind) + " " + name);
    }
    void SendTracking(std::string name, std::string value, std::string) override {
        calls.push_back("tracking " + name + " " + value);
    }
    void SendTracking(int event, int value) override {
        calls.push_back("tracking " + std::to_string(event) + " " + std::to_string(value));
    }
    void SendCheckAllowIP() override { calls.push_back("allow ip"); }
    void SendHealthCheckServer(int server, bool) override { calls.push_back("health " + std::to_string(server)); }
    void SendLogout() override { calls.push_back("logout"); }
    void SendLoginGoogle() override { calls.push_back("google"); }
    void SendLoginFacebook() override { calls.push_back("facebook"); }
    void SendLoginGuest() override { calls.push_back("guest"); }
    void SendRuleCheck() override { calls.push_back("terms"); }
    void SendPriivacyCheck() override { calls.push_back("privacy"); }
    void SendTracking(std::string name, int value) override {
        calls.push_back("tracking " + name + " " + std::to_string(value));
    }
    void SetTrackingClearStatus(bool clear) override {
        calls.push_back(std::string("clear status ") + (clear ? "true" : "false"));
    }
    void SendBandList(std::string argument) override { calls.push_back("band list " + argument); }
    void SendBandListType(int type) override { calls.push_back("band type " + std::to_string(type)); }
    void SendPlayerInfo(std::string argument) override { calls.push_back("player info " + argument); }
    void SendPurchase(std::string first, std::string second) override {
        calls.push_back("purchase " + first + " " + second);
    }
    void SendAdjustEvent(std::string token) override { calls.push_back("adjust " + token); }
    void SendAdjustEventWithKeyValue(std::string token, std::string key, std::string value) override {
        calls.push_back("adjust " + token + " " + key + " " + value);
    }
    void SendPlacement(const char* name) override { calls.push_back(std::string("placement ") + (name ? name : "")); }
    void SendPlacements(const char* a, const char* b, const char* c) override {
        calls.push_back(std::string("placements ") + (a ? a : "") + " " + (b ? b : "") + " " + (c ? c : ""));
    }
    void SendHelpUrl(int page) override { calls.push_back("help url " + std::to_string(page)); }
    void PushProductInfo(const std::string& data, const std::string& product) override {
        calls.push_back("push product " + product + " " + data);
    }
    void PopProductInfo(const std::string& product) override { calls.push_back("pop product " + product); }
    void ClearProductInfo() override {
        CTargetSDK::ClearProductInfo();
        calls.push_back("clear products");
    }
    void SendOpenWebview(const char* url) override { calls.push_back(std::string("webview ") + (url ? url : "")); }
    void SendCoupon(std::string code) override { calls.push_back("coupon " + code); }
    void SendLinkingLogin() override { calls.push_back("linking"); }
    void SendPellucineCafeArticleOpen(int articleId) override {
        calls.push_back("community article " + std::to_string(articleId));
    }
    void SetPushStatus(bool on) override {
        CTargetSDK::SetPushStatus(on);
        calls.push_back(std::string("push status ") + (on ? "true" : "false"));
    }

    std::vector<std::string> calls;
};

// Puts a recording SDK layer in place of the current one while it lives.
class ScopedRecordingSdk {
public:
    ScopedRecordingSdk() : m_pOriginal(CTargetSDK::GetInstance()), m_pSdk(new RecordingSdk) {
        CTargetSDK::SetInstance(m_pSdk);
    }
    ~ScopedRecordingSdk() {
        CTargetSDK::SetInstance(m_pOriginal);
        m_pSdk->release();
    }
    ScopedRecordingSdk(const ScopedRecordingSdk&) = delete;
    ScopedRecordingSdk& operator=(const ScopedRecordingSdk&) = delete;

    RecordingSdk* get() const { return m_pSdk; }

private:
    CTargetSDK* m_pOriginal;
    RecordingSdk* m_pSdk;
};

} // namespace umbtest
