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

    // One friend suggestion of the server.
    struct FriendsSuggestInfo {
        uint64_t nId = 0;
        std::string strName;
        int nClass = 0;
        int nPortraitFlag = 0;
        int nLevel = 0;
        bool bRequested = false; // the player asked this player since the suggestions came
        int nBattlePower = 0;
    };

    // Stored entries of any kind, and the player's own friends and enemies.
    static constexpr size_t kEntryMax = 100;
    static constexpr int kFriendMax = 100, kEnemyMax = 30;

    static CFriends* GetInstance(); // made on first use
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }

    // Appends an entry as given (the login record's list, tests).
    void AddFriend(const Friend& entry) { m_vecFriends.push_back(entry); }
    // The server's news of an added friend or enemy: false for an id already stored or a full list.
    bool AddFriend(const std::string& name, uint64_t id, int level, bool online, int cls, int portraitFlag,
                   unsigned zoneId, bool mercenaryOnly, bool enemy, int64_t lastConnect, int battlePower);
    bool DeleteFriend(uint64_t id);
    std::vector<Friend>& GetFriendList() { return m_vecFriends; }
    const std::vector<RequireFriendInfo>& GetRequireList() const { return m_vecRequire; }
    void Clear() {
        m_vecFriends.clear();
        m_vecRequire.clear();
    }
    // A request from a blocked name is refused at once (935) and never stored: false then.
    bool AddRequireFriendInfo(const RequireFriendInfo& info);
    void DeleteRequireFriendInfo(uint64_t id);
    void ClearRequire() { m_vecRequire.clear(); }
    // Replaces both lists with the login record's block. False (logged, the rest of the archive refused)
    // when a count cannot fit the bytes left.
    bool SerializeClient(CAr& ar);
    // 2902's body: u16 n | n x (u64 id, u8 level, u16 zone, i64 last connect, i32 battle power); a zone of
    // 0 is logged out. False (logged) when the count cannot fit the bytes left.
    bool SerializeClientUpdate(CAr& ar);

    // Null for an id that names no entry.
    Friend* FindFriend(uint64_t id);
    int FindFriendIndex(uint64_t id) const;
    // Friend or enemy.
    bool IsFriend(uint64_t id) const { return FindFriendIndex(id) >= 0; }
    bool IsFriendWithName(const std::string& name) const;
    bool IsEnemyWithName(const std::string& name) const;
    bool IsHater(uint64_t id) const;
    // Listed friends and enemies (mercenary-only entries are neither).
    int GetFriendsCount() const;
    int GetEnemysCount() const;
    // The entry at that place when it is a listed friend, else null.
    const Friend* GetFriendMember(size_t index) const;

    Friend* LogInOut(uint64_t id, bool online);
    Friend* SetZoneId(uint64_t id, unsigned zone);
    bool SetMercenary(uint64_t id, bool flag);
    bool SetAlias(uint64_t id, const std::string& text);
    bool ChangeName(uint64_t id, const std::string& name);
    void ChangeRequireName(uint64_t id, const std::string& name);

    // The limit check before the player adds a friend (or an enemy): a full list shows the box and
    // refuses. `skip` passes at once.
    bool IsFriendsAdd(bool skip, bool enemy) const;

    // A name kept to 63 bytes, cut before a whole UTF-8 character.
    static std::string CutName(const std::string& name);

    static CFriends* m_pInstance;

private:
    std::vector<Friend> m_vecFriends;
    std::vector<RequireFriendInfo> m_vecRequire;
};
