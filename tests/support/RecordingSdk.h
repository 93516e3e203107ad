#pragma once
#include <string>
#include <vector>

#include "edition/TargetSDK.h"

namespace umbtest {

// Stands in for the edition's SDK layer and records what the client asks of it, in order:
// "native NAME", "track KIND NAME" (the Adbrix events), "tracking NAME VALUE" (named and numbered
// events), "health SERVER", "allow ip", "logout", and the terms window's "google", "facebook", "guest",
// "terms", "privacy".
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
