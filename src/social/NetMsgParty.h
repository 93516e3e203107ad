#pragma once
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
//   2894 u32 revival count
// A short body stops at the archive's exception; what was changed before stays.
class CNetMsgParty : public CNetMsgHandler {
public:
    static CNetMsgParty* GetInstance();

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
};
