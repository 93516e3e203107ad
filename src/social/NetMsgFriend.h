#pragma once
#include <string>
#include <vector>

#include "net/NetMsgHandler.h"
#include "social/Friends.h"

class CAr;
class CEvent;
class CObj2D;

// The game connection's handler of friends and enemies: it checks a name the player gives before it
// asks, sends the requests, and applies the server's friend messages to the friend list
// (social/Friends.h). Every request goes in the encrypting frame.
//
// Bodies in, little-endian (strings with their length prefix):
//   302  u64 id | u32 state (not 0: logged in) | u16 zone | i64 last connect
//   931  u64 id | string new name               932  u64 requester id | string new name
//   933  u32 | u64 id | u16 level | u8 class | u8 portrait flag | i32 battle power | string name
//   934  string name | u64 id | u16 level | u8 portrait flag | u8 class | bool online | u16 zone |
//        bool enemy | bool added by me | i32 battle power | i64 last connect
//   935  u64 requester id                       936  u64 id
//   939  ignored                                942  u64 id | u8, ignored
//   940  i32 n | n x (u64 id, string name, u8 class, u8 portrait flag, u16 level, i32 battle power)
//   941  u16 n | n x (u64 id, u16 level, u8 class, u8 portrait flag, i32 battle power, string name, i64)
//   2902 the friend update block (CFriends::SerializeClientUpdate)
// Requests: 933 string name | 934 u8 n, n x (string name, bool flag, bool enemy) | 935 string name |
// 936 string name, bool enemy | 937 nothing | 938 u64 id, bool | 940 nothing | 941 nothing |
// 942 u64 id, u8 | 2902 nothing.
class CNetMsgFriend : public CNetMsgHandler {
public:
    static CNetMsgFriend* GetInstance();

    void AddMessage() override;

    // Asks that player for friendship after the player's Yes; a name that is the player's own (trimmed,
    // in any letter case), already a friend or an enemy, or a full list is refused with a box.
    void SendFriendsRequireAddUser(const std::string& name);
    // The same checks without trimming or the question (the own name compared exactly), then 933.
    void SendFriendsRequireAddUserNoAlert(const std::string& name);
    void OnConfirmRequireFriend_Return(CEvent* event);
    void SendFriendsAddUser(const std::string& name, bool flag, bool enemy);
    void SendFriendsAddUserAll(const std::vector<std::string>& names);
    void SendEnemysAddUser(const std::string& name) { SendFriendsAddUser(name, false, true); }
    void SendFriendsCancelUser(const std::string& name);
    void SendFriendsDeleteUser(const std::string& name, bool enemy);
    void SendFriendsMoveUser();
    void SendFriendsMercenary(uint64_t id, bool flag);
    void SendFriendsSuggestList();
    void SendFriendReqestuserInfo();
    void SendFriendsEnenmyBlock(uint64_t id, int flag);
    // 2902 out, no body: asks for fresh friend information.
    void SendFriendsUpdateInfo();
    // Yes on the enemy question: a listed friend's name is refused with the box kept for one more press.
    void OnAddEnemy(CEvent* event);
    // Hooks the server's news reaches that nothing shows yet.
    void EnemysAddUser(const std::string&, bool) {}
    void AddEnemyMe(const std::string&) {}

    void OnFriendInOut(CAr& ar, CObj2D* obj);
    void OnFriendsChangeName(CAr& ar, CObj2D* obj);
    void OnRequireFriendsChangeName(CAr& ar, CObj2D* obj);
    void OnFriendsRequireAddUser(CAr& ar, CObj2D* obj);
    void OnFriendsAddUser(CAr& ar, CObj2D* obj);
    void OnFriendCancelUser(CAr& ar, CObj2D* obj);
    void OnFriendsDeleteUser(CAr& ar, CObj2D* obj);
    void OnFriendsAlias(CAr& ar, CObj2D* obj);
    void OnFriendsSuggestList(CAr& ar, CObj2D* obj);
    void OnFriendReqestuserInfo(CAr& ar, CObj2D* obj);
    void OnFriendsEnenmyBlock(CAr& ar, CObj2D* obj);
    void OnFriendsUpdateInfo(CAr& ar, CObj2D* obj);

    // The suggestion tab takes the server's suggestions while it is open (null: dropped).
    using SuggestListHook = void (*)(const std::vector<CFriends::FriendsSuggestInfo>& list);
    static void SetSuggestListHook(SuggestListHook hook);
    static SuggestListHook GetSuggestListHook();

    const std::string& GetRequireName() const { return m_strRequireName; }
    void SetEnemyName(const std::string& name) { m_strEnemyName = name; }

private:
    // The checks both friend requests make; false (with its box) when the name may not be asked.
    bool MayAsk(const std::string& name, bool exact) const;
    void SendName(unsigned short code, const std::string& name);

    std::string m_strRequireName;
    std::string m_strEnemyName;
};
