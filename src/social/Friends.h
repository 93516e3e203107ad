#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CAr;

// The player's friend list (friends and enemies in one list) and the friend requests other players sent.
// Filled from the player's login record; the game connection keeps each friend's level, battle value and
// zone up to date.
//
// Login-record block (SerializeClient, loading):
//   u16 n | n x (u64 id, str name, str alias, u8 level, u8 portrait flag, u8 class, u16 zone id,
//   bool mercenary, bool online, bool mercenary only, bool enemy, bool reserved, i32 battle power,
//   i64 last connect) | u8 m | m x (str name, u64 id, u16 level, u8 class, u8 portrait flag,
//   i64 extra, i32 battle power)
class CFriends {
public:
    // Names are kept to 63 bytes.
    static constexpr size_t kNameMax = 63;

    struct Friend {
        uint64_t nId = 0;
        std::string strName;
        int nLevel = 0;
        int nBattleValue = 0;
        unsigned nZoneId = 0;
        std::string strAlias; // received with the list, never shown
        int nPortraitFlag = 0;
        int nClass = 0;
        bool bMercenary = false;
        bool bOnline = false;
        bool bMercenaryOnly = false;
        bool bEnemy = false;
        bool bReserved = false;
        int64_t tLastConnect = 0;
    };
    // A friend request another player sent to the player.
    struct RequireFriendInfo {
        uint64_t nId = 0;
        int nLevel = 0;
        int nClass = 0;
        int nPortraitFlag = 0;
        int nBattlePower = 0;
        std::string strName;
        int64_t nExtra64 = 0;
    };

    static CFriends* GetInstance(); // made on first use
    static void DestroyInstance();

    void AddFriend(const Friend& entry) { m_vecFriends.push_back(entry); }
    std::vector<Friend>& GetFriendList() { return m_vecFriends; }
    const std::vector<RequireFriendInfo>& GetRequireList() const { return m_vecRequire; }
    void Clear() {
        m_vecFriends.clear();
        m_vecRequire.clear();
    }
    // The chat block list is not kept yet, so no requester is refused: every request is stored.
    bool AddRequireFriendInfo(const RequireFriendInfo& info) {
        m_vecRequire.push_back(info);
        return true;
    }
    // Replaces both lists with the login record's block. False (logged, the rest of the archive refused)
    // when a count cannot fit the bytes left.
    bool SerializeClient(CAr& ar);
    // Null for an id that names no friend.
    Friend* FindFriend(uint64_t id);
    void SetZoneId(uint64_t id, unsigned zone);

    static CFriends* m_pInstance;

private:
    std::vector<Friend> m_vecFriends;
    std::vector<RequireFriendInfo> m_vecRequire;
};
