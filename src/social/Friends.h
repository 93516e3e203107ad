#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The player's friend list. So far what the game connection keeps up to date in it: each friend's level,
// battle value and current zone. The list itself is filled by the friend messages.
class CFriends {
public:
    struct Friend {
        uint64_t nId = 0;
        std::string strName;
        int nLevel = 0;
        int nBattleValue = 0;
        unsigned nZoneId = 0;
    };

    static CFriends* GetInstance(); // made on first use
    static void DestroyInstance();

    void AddFriend(const Friend& entry) { m_vecFriends.push_back(entry); }
    std::vector<Friend>& GetFriendList() { return m_vecFriends; }
    // Null for an id that names no friend.
    Friend* FindFriend(uint64_t id);
    void SetZoneId(uint64_t id, unsigned zone);

    static CFriends* m_pInstance;

private:
    std::vector<Friend> m_vecFriends;
};
