#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// One guild member's marker on the siege's detail map, keyed by the member's name.
struct SiegeMemberMarker {
    std::string strName;
    int nWord = -1;
    float fX = 0, fY = 0;
};

// The game connection's handler of sieges: the siege state's messages (status, sides, the defending
// guild and its leader, the member count), the application, the siege's chat lines and macros, the
// guild members' positions, the altar and statues, and the siege dungeon with the holding guild's
// rewards. Bound by AddNetMsgHandler; AddMessage registers its 22 codes. The chatting connection passes
// the two defending-guild announcements on with no object.
//
// Bodies, little-endian (str: the archive's string):
//   21010 u8 status | f64 seconds left | bool     1384 u8 side (the addressed object's)
//   1391 str defending guild                       1393 u64 its leader's user id
//   1378 u32 member count                          21011 bool occupied
//   21012 u64 | u32 | u16 | u16 | u16              1109 str name | u32 id | str text | u8 side
//   1402 str name | u32 id | str text | u8 side | bool side only
//   1401 u16 n | n x (u64 user | i32 x | i32 y)   1403 u32 altar hit points
//   1388 the addressed object's name record       1382 u64 | a player's information record
//   1380 u8                                        1376, 1381, 1383, 1400 none
//   1395 i32 result | i32 count                    1396 i32 | i32
//   1397 bool taken                                1405 u32 | bool received
class CNetMsgSiege : public CNetMsgHandler {
public:
    static constexpr size_t kMaxIds = 255; // a request's id list: its count is one byte

    static CNetMsgSiege* GetInstance();

    void AddMessage() override;
    // Forgets the markers.
    void Clear() override { m_mapMarkers.clear(); }

    void OnSiegeStatus(CAr& ar, CObj2D* obj);
    void OnSiegeTypeTeam(CAr& ar, CObj2D* obj);
    void OnSiegeGuildName(CAr& ar, CObj2D* obj);
    void OnSiegeGuildLeaderUserId(CAr& ar, CObj2D* obj);
    void OnSiegeGuildMemberCount(CAr& ar, CObj2D* obj);
    void OnSiegeOccupyTerritory(CAr& ar, CObj2D* obj);
    void OnSiegeAddAttackGuild(CAr& ar, CObj2D* obj);
    void OnChatGuildSiegeAttack(CAr& ar, CObj2D* obj);
    void OnSiegeChatMacro(CAr& ar, CObj2D* obj);
    void OnSiegeGuildMemberPos(CAr& ar, CObj2D* obj);
    void OnSiegeAltarHp(CAr& ar, CObj2D* obj);
    void OnSiegeStatueName(CAr& ar, CObj2D* obj);
    void OnSiegeGuildEquipInfo(CAr& ar, CObj2D* obj);
    void OnSiegeEnterGuildHall(CAr& ar, CObj2D* obj);
    void OnSiegeEnter(CAr& ar, CObj2D* obj);
    void OnSiegeMainInfo(CAr& ar, CObj2D* obj);
    void OnSiegeGuildPointList(CAr& ar, CObj2D* obj);
    void OnSiegePortal(CAr& ar, CObj2D* obj);
    void OnSiegeDungeonEnter(CAr& ar, CObj2D* obj);
    void OnSiegeDungeonResult(CAr& ar, CObj2D* obj);
    void OnSiegeDungeonGetReward(CAr& ar, CObj2D* obj);
    void OnSiegeRewardMailList(CAr& ar, CObj2D* obj);

    // Requests, each scrambled.
    void SendSiegeEnter();          // 1376 none, then tracked "Battle Siege War"
    void SendSiegeObserverEnter();  // 1377 none
    void SendSiegeEnterGuildHall(); // 1380 none
    void SendSiegeMainInfo(int);    // 1381 none (the argument is not sent)
    // 1382 u8 n | n x u64; nothing for an empty list; at most 255 ids (the cut logged).
    void SendSiegeGuildEquipInfo(std::vector<unsigned long long>& ids);
    void SendSiegeGuildPointList();          // 1383 none
    void SendSiegeExit();                    // 1387 none: leaves the siege (or goes back to the village)
    void SendSiegeGuildMemberPos();          // 1401 none
    void SendSiegeChatMacro(int number);     // 1402 u8 macro number (0 the free text, which is not sent)
    void SendSiegeAddAttackGuild(int value); // 21012 u32
    void SendSiegeDungeonEnter(bool value);  // 1395 bool
    void SendSiegeDungeonExit();             // 1396 none, then tracked with the clear status false
    void SendSiegeDungeonGetReward();        // 1397 none
    void SendSiegeRewardWinItem();           // 1399 none
    // 1404 u8 n | n x u64, an empty list too; at most 255 ids (the cut logged).
    void SendSiegeRewardMail(std::vector<unsigned long long>& ids);
    // 1405 none: only for the leader of the holding guild (siege side 1).
    void SendSiegeRewardMailList();
    // 1407 u8 6, unless the player already was told (re-alert 6): then text 3083 and nothing sent.
    void SendSiegeWorshipReward();

    // The markers the last 1401 gave, by name (kept until the detail map takes them).
    const std::map<std::string, SiegeMemberMarker>& GetMemberMarkers() const { return m_mapMarkers; }

    // The dungeon's entry result message (the dungeons are a floor above), registered by them.
    using DungeonResultAlert = void (*)(unsigned char code);
    static void SetDungeonResultAlert(DungeonResultAlert alert);

private:
    std::map<std::string, SiegeMemberMarker> m_mapMarkers;
};
