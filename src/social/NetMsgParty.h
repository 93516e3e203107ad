#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of the player's party: it keeps the party model (social/Party.h) and
// the party id that player objects carry in step with the server, and tells the player of joins,
// exiles and the party's end.
//
// Bodies, little-endian (a member record and the party record as social/Party.h lays them out):
//   301  the party record                       4099 u32 object id | u64 user id | bool online
//   889  u8 share method | bool                  879  i32 party kind | u32 party id
//   880  u32                                     882  bool whole | false: string name, member record
//                                                                 | true: the party record
//   881  u32 | u32 object id | string name       883  u32 | u32 object id | string name
//   884  u32 | string name                       886  u8 member | u8 level
//   887  u8 member | u32 hit points             894  u8 member | u32 maximum | u32 base maximum
//   888  u8 member | u16 x | u16 z              1144 u8 member | u16 zone | u16 sub-id | u16 x | u16 z
//   2894 u32 revival count                     885  u64 | string inviter | string invitee | u32
//   2134 string name of who declined           2762 nothing
//   2763 i32 | a player information record      2803 u8 party-invite state of the target object
//   2801 bool with power | u16 n | n x (u64 user id, with power: i32 attack power)
// Requests (encrypting frame): 2800 bool on | 2801 bool with power, u16 n, n x u64 | 2802 u16 n, n x u64.
// A short body stops at the archive's exception; what was changed before stays.
// One player the invitation window may invite.
struct PartyInviteMember {
    uint64_t m_idPlayer = 0;
    int m_nClass = 0;
    std::string m_strName;
    int m_nLevel = 0;
    int m_nAttackPower = -1; // -1 until the server has sent it
};

class CNetMsgParty : public CNetMsgHandler {
public:
    static CNetMsgParty* GetInstance();

    // Who hears the answer to 2801 (the invitation window while it is open): the flag and the user ids
    // the server accepts, with their attack power (meaningful only with the flag).
    using InviteAnswerHook = void (*)(bool withPower, const std::map<uint64_t, int>& powers);
    static void SetInviteAnswerHook(InviteAnswerHook hook);
    static InviteAnswerHook GetInviteAnswerHook();

    // 2800: start (true) or stop sending the members' positions (888).
    void SendRequirePartyMemberPosition(bool on);
    // 2801: which of these players can be invited, with their attack power when `withPower`.
    void SendPartyInvitePossible(const std::vector<PartyInviteMember>& list, bool withPower);
    // 2802: invites every listed player at once.
    void SendPartyInviteArray(const std::vector<uint64_t>& ids);

    void AddMessage() override;

    void OnParty(CAr& ar, CObj2D* obj);
    void OnPartyInOut(CAr& ar, CObj2D* obj);
    void OnPartyShareMethod(CAr& ar, CObj2D* obj);
    void OnPartyCreate(CAr& ar, CObj2D* obj);
    void OnPartyDestroy(CAr& ar, CObj2D* obj);
    void OnPartyAccept(CAr& ar, CObj2D* obj);
    void OnPartyExile(CAr& ar, CObj2D* obj);
    void OnPartyLeave(CAr& ar, CObj2D* obj);
    void OnPartyLeader(CAr& ar, CObj2D* obj);
    void OnPartyLevel(CAr& ar, CObj2D* obj);
    void OnPartyHitPoint(CAr& ar, CObj2D* obj);
    void OnPartyMaxHitPoint(CAr& ar, CObj2D* obj);
    void OnPartyPosition(CAr& ar, CObj2D* obj);
    void OnPartyZone(CAr& ar, CObj2D* obj);
    void OnPartyRevivalCount(CAr& ar, CObj2D* obj);
    void OnPartyInvite(CAr& ar, CObj2D* obj);
    void OnPartyReject(CAr& ar, CObj2D* obj);
    void OnRecommendFriendList(CAr& ar, CObj2D* obj);
    void OnRecommendFriendEquipInfo(CAr& ar, CObj2D* obj);
    void OnPartyInviteAttackPower(CAr& ar, CObj2D* obj);
    void OnPartyInviteInfo(CAr& ar, CObj2D* obj);
};
