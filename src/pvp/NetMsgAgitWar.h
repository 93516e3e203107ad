#pragma once
#include <cstdint>
#include <string>

#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// A guild's application for a territory, as the war's messages carry it (kept by nothing).
struct CAgitApplyInfo {
    CAgitApplyInfo(unsigned long long id, int value, std::string name, int v1, int v2, int v3, int v4, int index)
        : idGuild(id), nValue(value), strName(std::move(name)), anValue{v1, v2, v3, v4}, nIndex(index) {}
    uint64_t idGuild;
    int nValue;
    std::string strName;
    int anValue[4];
    int nIndex; // -1 for the guild's own application
};
struct CAgitWarFightInfo {
    std::string str1, str2;
    uint64_t id = 0;
};
struct CAgitWarUser {
    std::string strName;
    uint64_t id = 0;
    int anValue[4] = {};
};

// The game connection's handler of guild territory wars and guild halls: the war's status, the
// holding and admitted guilds, the war map and counters, the war's chat lines, the hall rental and the
// boss summons. Bound by AddNetMsgHandler; AddMessage registers its 27 codes. The chatting connection
// passes 2962, 2965 and 2970 on with no object. 2979 travels unscrambled both ways.
//
// Bodies, little-endian (str: the archive's string):
//   2962 u8 status                         2963 i32 result | i32 | result 0: u64 | i32 | str | 4 x i32
//   2964 u16 n | n x (u64 | i32 | str | 4 x i32)
//   2965 bool clear | u8 n | n x (i32 | u64 | i32 | str)
//   2967 i32 key | u8 count                2968 u8 n | n x (u8 | u8 | i32 | u64 | i32 m | m x (str | u64 | 4 x i32))
//   2969 bool                              2970 u16 n | n x u64 guild id (read up to the player's guild)
//   2971 i32 | i32                         2972 u8 | u8
//   2973 u8 side | 3 x i32 | str | 2 x (bool | u16 | u16)
//   2975 i32 | bool                        2976 u8 side | u8 hit points
//   2977 i32 zone | str                    2978 str name | str text
//   2979 str name | u32 id | str text | u8 side | bool side only
//   2980 u8 | 5 x i32                      2981 u32 | u32
//   2982 u8 n | n x u32
//   2983 2 x nexus (u8 | u16 | u16 | u8 t | t x (u16 | u16 | bool)) | u8 m | m x (u64 | u16 | u16)
//   2984 bool which | bool | u16 | u16     2985 none
//   2993 u32 points | u8 kind | u64 user   2994 u32 zone | i64 time | u32 points | bool
//   3002 3 x i32 | str | str               3003 i32 | u8 n | n x (u64 | str | str)
//   3004 u8 n | n x i32
class CNetMsgAgitWar : public CNetMsgHandler {
public:
    static CNetMsgAgitWar* GetInstance();

    void AddMessage() override;

    void OnAgitWarStatus(CAr& ar, CObj2D* obj);
    void OnAgitWarApply(CAr& ar, CObj2D* obj);
    void OnAgitWarApplyGuildInfo(CAr& ar, CObj2D* obj);
    void OnAgitWarOccupyGuildInfo(CAr& ar, CObj2D* obj);
    void OnAgitWarOccupyBossSummonCnt(CAr& ar, CObj2D* obj);
    void OnAgitWarGameResult(CAr& ar, CObj2D* obj);
    void OnAgitWarSelectResult(CAr& ar, CObj2D* obj);
    void OnAgitWarStartGuildList(CAr& ar, CObj2D* obj);
    void OnAgitWarChangeScore(CAr& ar, CObj2D* obj);
    void OnAgitWarTowerCnt(CAr& ar, CObj2D* obj);
    void OnAgitWarGameInfo(CAr& ar, CObj2D* obj);
    void OnAgitWarGameEnterStatus(CAr& ar, CObj2D* obj);
    void OnAgitWarNexusHp(CAr& ar, CObj2D* obj);
    void OnAgitWarGameMatch(CAr& ar, CObj2D* obj);
    void OnAgitWarChat(CAr& ar, CObj2D* obj);
    void OnAgitWarChatMacro(CAr& ar, CObj2D* obj);
    void OnAgitWarSealRequireEnhanceItem(CAr& ar, CObj2D* obj);
    void OnAgitWarSealEnhanceItem(CAr& ar, CObj2D* obj);
    void OnAgitwarApplyMyGuild(CAr& ar, CObj2D* obj);
    void OnAgitWarGameMapInfo(CAr& ar, CObj2D* obj);
    void OnAgitWarGameBossInfo(CAr& ar, CObj2D* obj);
    void OnAgitWarGameNoFightFinish(CAr& ar, CObj2D* obj);
    void OnAgitHallRentalPoint(CAr& ar, CObj2D* obj);
    void OnAgitHallRentalInfo(CAr& ar, CObj2D* obj);
    void OnAgitWarGameObserverEnter(CAr& ar, CObj2D* obj);
    void OnAgitWarGameFightGuildInfo(CAr& ar, CObj2D* obj);
    void OnAgitWarObserverEnterList(CAr& ar, CObj2D* obj);

    // Requests, each scrambled but 2979.
    void SendAgitWarGameEnter(int value);                        // 2960 i32
    void SendAgitWarGameOut();                                   // 2961 none: leaves the guild hall
    void SendAgitWarApply(int first, int second);                // 2963 i32 | i32
    void SendAgitWarApplyGuildInfo(int value);                   // 2964 i32
    void SendAgitWarOccupyBossSummon(int value);                 // 2966 i32
    void SendAgitWarEnterHall(int value);                        // 2974 i32
    void SendAgitWarGameEnterStatus(int value);                  // 2975 i32
    void SendAgitWarChatMacro(int number);                       // 2979 plain: u8 macro number (0 free text, not sent)
    void SendAgitWarSealRequireEnhanceItem(unsigned long value); // 2980 u32
    void SendAgitWarSealEnhanceItem(unsigned long value);        // 2981 u32
    void SendAgitwarApplyMyGuild();                              // 2982 none
    void SendAgitHallRental(int value);                          // 2992 i32
    void SendRentalAgitEnterHall();                              // 2995 none
    void SendAgitWarRentalBossSummon();                          // 2996 none
    void SendAgitWarGameObserverEnter(int value, unsigned long long id); // 3002 i32 | u64
    void SendAgitWarGameFightGuildInfo(int value);                       // 3003 i32
    void SendAgitWarObserverEnterList();                                 // 3004 none
};
