#pragma once
#include "core/Timer.h"
#include "edition/TargetPublisher.h"

// The publisher rules of the Corvatine edition (publisher code 4): in Korean play (language 0) one
// general chat line every 5 seconds; whispers, party and guild lines are not timed.
class CTargetPublisher_CorvaTine : public CTargetPublisher {
    RTTI_DECLARE(CTargetPublisher_CorvaTine)
public:
    static CRTTI* CreateObject();

    // Clears the SDK's login report.
    void OpenSDKIntro() override;
    // While the 5 seconds since the last general line run, a general line is refused; the player is
    // told so (a system notice) only while at least a whole second remains.
    bool CheckChatAntiSpam(std::string& text, int chatType) override;
    // A general line starts the 5 seconds.
    void RecordSendChatTime(int chatType) override;

    const CTimer<double>& GetChatTimer() const { return m_tmChat; }

private:
    CTimer<double> m_tmChat{0.0, true}; // run out at construction
};

// The publisher rules of the Quintarbrook edition (publisher code 6): the server list is the publisher's
// own (only servers the publisher's SDK lists stay, with its names, versions, load classes and marks),
// tracking, pause and resume go to the SDK, and the publisher's event page shows once after an SDK
// login. The edition has no player password: GetPassword is empty. The account is the account
// connection's, which the SDK login sets to the portal user's id (an empty account would leave the
// publisher-account login and the certification without anyone to log in).
class CTargetPublisher_Quintarbrook : public CTargetPublisher {
    RTTI_DECLARE(CTargetPublisher_Quintarbrook)
public:
    static CRTTI* CreateObject();

    void SendTracking(const std::string& name) override;
    void OnSdkResume() override;
    void OnSdkPause() override;
    void OpenSDKIntro() override;
    std::string GetPassword() override { return ""; }
    // Keeps a server only when the publisher lists its index (as decimal id text): the name, version
    // and id text become the publisher's, an open server's load becomes that of the publisher's state
    // (0: 40, 1: 60, 2: 40, 3: 90), and the recommended flag is the publisher's flag 1. Every listed
    // server is remembered by the account connection (EnterInfo).
    bool SetServerList_Publisher(int serverIndex, bool& recommended, int& load, std::string& name,
                                 std::string& versionText, std::string& keyText) override;
};

// The publisher rules of the Glimmerox edition (publisher code 7): tracking goes to the SDK.
class CTargetPublisher_Glimmerox : public CTargetPublisher {
    RTTI_DECLARE(CTargetPublisher_Glimmerox)
public:
    static CRTTI* CreateObject();

    void SendTracking(const std::string& name) override;
};
