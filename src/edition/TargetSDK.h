#pragma once
#include <string>
#include <vector>

#include "core/Rtti.h"
#include "net/PingTestData.h"
#include "platform/core/ref.h"

// The bridge to the publisher's SDK on the Android side; the default edition's bridge does nothing.
// Made by name at start-up (CTargetManager); null before that.
class CTargetSDK : public plat::core::Ref, public CRTTI {
    RTTI_DECLARE(CTargetSDK)
public:
    static CRTTI* CreateObject();
    static void ClearInstance() { m_pInstance = nullptr; }
    static CTargetSDK* GetInstance() { return m_pInstance; }
    static CTargetSDK* SetInstance(CTargetSDK* object) { return m_pInstance = object; }

    // Once a frame from the root layer's update: drains the events the Android side queued.
    virtual void OnUpdate(double dt) { (void)dt; }
    // Opens the publisher's help page of that number (the default edition has none).
    virtual void SendHelpUrl(int page) { (void)page; }
    // A named call into the Android side ("SendMsgOnResume": the exit question was cancelled).
    virtual void SendNativeCall(const std::string& name) { (void)name; }
    // The patch server's host (and any leading path); the default edition has none, and the patcher
    // then takes the configuration's patch address.
    virtual std::string GetCDNAddress() { return std::string(); }
    virtual void SendTracking(const std::string&, int) {}
    virtual void SendTracking(int, int) {}
    // Asks the SDK to health-check a game server; its answer connects the game connection.
    virtual void SendHealthCheckServer(int, bool) {}
    // Asks the SDK to ping the servers; the list and the results stay with the SDK.
    virtual void SendPingTest(std::vector<CPingTestData> list) { m_vecPingTest = std::move(list); }

    std::vector<CPingTestData> m_vecPingTest;
    std::vector<CPingTestResultData> m_vecPingResult;
    // The user id of the SDK login (the Corvatine and Glimmerox login callbacks fill it).
    std::string m_strSdkUserId;

    static CTargetSDK* m_pInstance;

protected:
    CTargetSDK() = default;
    ~CTargetSDK() override = default;
};

// The SDK bridges of the publisher editions. Without the Android side and the publishers' SDKs they do
// what the default bridge does (nothing); each edition's calls grow in its class.
RTTI_SUBCLASS_DECLARE(CTargetSDK_Corvatine, CTargetSDK)
RTTI_SUBCLASS_DECLARE(CTargetSDK_Vorn, CTargetSDK)
RTTI_SUBCLASS_DECLARE(CTargetSDK_Quintarbrook, CTargetSDK)
RTTI_SUBCLASS_DECLARE(CTargetSDK_Glimmerox, CTargetSDK)
