#pragma once
#include <string>
#include <vector>

#include "core/Rtti.h"
#include "platform/core/ref.h"

class CAr;

// The publisher rule object of the default edition: how the edition logs in, which server list it
// shows and how it filters chat. Made by name at start-up (CTargetManager); null before that. The
// publisher editions derive from it.
class CTargetPublisher : public plat::core::Ref, public CRTTI {
    RTTI_DECLARE(CTargetPublisher)
public:
    struct ServerEntry {
        int m_nIndex = 0;
        std::string m_strName;
    };

    static CRTTI* CreateObject();
    static void ClearInstance() { m_pInstance = nullptr; }
    static CTargetPublisher* GetInstance() { return m_pInstance; }
    static CTargetPublisher* SetInstance(CTargetPublisher* object) { return m_pInstance = object; }

    // The credentials the edition logs in with: for the default edition the login the account
    // connection keeps (lower-case account and password, the third login string as token).
    virtual std::string GetAccount();
    virtual std::string GetPassword();
    virtual std::string GetToken();
    // Replaces forbidden words of a received chat text in place; the default edition has none.
    virtual void OnReplaceIlligalTextToBlind(std::string&) {}
    // A tracking event by name ("SendTrackingPrivacyComplete" once a patch completes, ...); the
    // default edition sends none.
    virtual void SendTracking(const std::string& name) { (void)name; }
    // Opens the edition's intro window (the class CTargetManager names) through the root layer.
    virtual void OpenIntroWindow();
    // Deletes the intro window by that class name and forgets the open intro.
    virtual void DeleteIntroWindow();
    // The account server's server list (message 18974). The list window comes with the login screens;
    // so far the arrival is counted and the servers already known keep their names.
    virtual void OnServerList(CAr& ar);
    // The ping results the SDK collected are complete (its event 25): they go to the account server.
    virtual void OnPingResult();
    // The name of the listed server with that index; empty when it is not listed.
    std::string GetServerName(int index) const;

    void SetAutoLogin(bool on) { m_bAutoLogin = on; }
    bool IsAutoLogin() const { return m_bAutoLogin; }

    std::vector<ServerEntry> m_vecServerEntry;
    int m_nServerListCount = 0;

    static CTargetPublisher* m_pInstance;

protected:
    CTargetPublisher() = default;
    ~CTargetPublisher() override = default;

    bool m_bAutoLogin = false;
};

// The publisher rule objects of the publisher editions. So far they keep the default edition's rules;
// each edition's own (name and chat rules, server list, intro) grows in its class.
RTTI_SUBCLASS_DECLARE(CTargetPublisher_CorvaTine, CTargetPublisher)
RTTI_SUBCLASS_DECLARE(CTargetPublisher_Vorn, CTargetPublisher)
RTTI_SUBCLASS_DECLARE(CTargetPublisher_Quintarbrook, CTargetPublisher)
RTTI_SUBCLASS_DECLARE(CTargetPublisher_Glimmerox, CTargetPublisher)
