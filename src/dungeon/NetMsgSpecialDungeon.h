#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of special dungeons; 3145 also comes from the chatting connection.
//
// Out: 3136 u16 n | n x u64 user id, ascending; 3137 i32 zone | bool public | u8 n | n x u64 invitee,
//      ascending; 3138 i32 zone; 3140 no body; 3142 i32 room id.
// In:  3136 bool replace | u16 n | [n x u64]; 3137 u8 result; 3138 u32 zone | u16 rooms | rooms x
//      {i32 room | u8 n | n x {u8 class | u16 level | string name | i32 value}}; 3139 i32 zone | bool
//      cleared | i32 amount | i32 amount | u8 n | n x {i32 item | i32 count}; 3141 u8 entries used;
//      3142 u8 result | i32; 3143 i32 zone | i32 room | string inviter; 3144 u8 stage | i32 seconds;
//      3145 u64 | string leader | i32 zone | i32 room | i32 race.
class CNetMsgSpecialDungeon : public CNetMsgHandler {
public:
    // The enter request's invitee count is one byte.
    static constexpr size_t kMaxInvitees = 255;

    static CNetMsgSpecialDungeon* GetInstance();

    void AddMessage() override;

    void SendSpecialDungeonInviteList(const std::map<uint64_t, uint64_t>& ids);
    // False, nothing sent, with more invitees than the byte can count.
    bool SendSpecialDungeonEnter(int zoneId, bool publicRoom, const std::map<uint64_t, bool>& invitees);
    void SendSpecialDungeonPublicList(int zoneId);
    // An open in-game HUD closes first.
    void SendSpecialDungeonOut();
    void SendSpecialDungeonInviteEnter(int roomId);

    void OnSpecialDungeonInviteList(CAr& ar, CObj2D* obj);
    void OnSpecialDungeonEnter(CAr& ar, CObj2D* obj);
    void OnSpecialDungeonPublicList(CAr& ar, CObj2D* obj);
    void OnSpecialDungeonClear(CAr& ar, CObj2D* obj);
    void OnSpecialDungeonChangeEnterCnt(CAr& ar, CObj2D* obj);
    void OnSpecialDungeonInviteEnter(CAr& ar, CObj2D* obj);
    void OnSpecialDungeonInviteZone(CAr& ar, CObj2D* obj);
    void OnSpecialDungeonStageInfo(CAr& ar, CObj2D* obj);
    // The party call: a chat line with a link to the room, for players of the zone's race and level
    // standing in a normal zone.
    void OnSpecialDungeonCreate(CAr& ar, CObj2D* obj);

    // The notice of an enter or join result; codes without a text show nothing.
    static void ResultMsg(int code);
    // The text of a result code, "" for none.
    static std::string ResultText(int code);
    // Closes the in-game HUD when it is open.
    static void CloseIngameHud();
};
