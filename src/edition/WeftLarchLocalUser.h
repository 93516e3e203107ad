#pragma once
#include <string>

// The portal account of the player on this device (publisher portal login): who is logged in and
// with which token. Start-up resets it; the portal login fills it.
class CWeftLarchLocalUser {
public:
    void Initialize();

    bool m_bLogin = false;
    std::string m_strUserId;
    std::string m_strToken;
};

extern CWeftLarchLocalUser g_WeftLarchLocalUser;
