#pragma once
#include <string>

// The local user of the publisher's game portal: which server the player's character lives on.
class CWeftLarchLocalUser {
public:
    void Initialize() { m_strServerId.clear(); }
    void Delete() { m_strServerId.clear(); }
    void SetServerId(const char* id) { m_strServerId = id ? id : ""; }
    const std::string& GetServerId() const { return m_strServerId; }

private:
    std::string m_strServerId;
};

extern CWeftLarchLocalUser g_WeftLarchLocalUser;
