#pragma once
#include <string>

#include "core/Geometry.h"
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of position corrections and teleports: the server's forced moves and
// position syncs, and the requests that ask the server to move the player at once.
//
// In (each addressed to an object):
//   279 OnMoveToPosition   u16 x | u16 z        the mover is put at (x, 0, z) and stopped
//   1105 OnReplaceZone     -
//   372 OnReplaceResult    u8 bits (0 moved, 1 arrived) | str arrival key
//   382 OnSyncPosition     u16 x | u16 z        the mover's position is corrected; (0, 0) is ignored
//   827 OnAppearEffect     u16 x | u16 z
//   835 OnDisappearEffect  -
// Out:
//   290 instant move: u8 kind | bool paid | by kind: 0 u16 zone, f32 x, f32 z, bool; 1 u32 control id;
//       2 u16 quest category, u16 quest index, u8 point kind; 3 str character key; 4 u16, u16;
//       5 u16 zone, bool; 6 u16 field boss
//   279 replace u16 zone | f32 x | f32 z;  373 replace on the map, 374 the same for VIP players (same body)
//   1105 u16 zone;  1139 u64 user id;  1936 i16 category | i16 index | u8 point kind
//   382 u32 object id | u16 x | u16 z;  563 (empty)
class CNetMsgMovePosition : public CNetMsgHandler {
public:
    static CNetMsgMovePosition* GetInstance();

    void AddMessage() override;
    // Told after each forced move (279) of a mover in a zone, with the zone's id; the battlefield's
    // guided notice registers it. Returns the one it replaces.
    using ForcedMoveListener = void (*)(int zoneId);
    static ForcedMoveListener SetForcedMoveListener(ForcedMoveListener listener);

    void OnMoveToPosition(CAr& ar, CObj2D* obj);
    void OnReplaceZone(CAr& ar, CObj2D* obj);
    void OnReplaceResult(CAr& ar, CObj2D* obj);
    void OnSyncPosition(CAr& ar, CObj2D* obj);
    void OnAppearEffect(CAr& ar, CObj2D* obj);
    void OnDisappearEffect(CAr& ar, CObj2D* obj);

    void SendInstantMoveToPosition(int zone, const CVector3& point, bool flagB, bool flagA);
    void SendInstantMoveToControl(unsigned long controlId, bool flagA);
    void SendInstantMoveToQuest(int category, int index, int pointKind, bool flagA);
    void SendInstantMoveToCharacter(const std::string& characterKey, bool flagA);
    void SendInstantMoveToMonster(int a, int b, bool flagA);
    void SendInstantMoveToZone(int zone, bool flagB, bool flagA);
    void SendInstantMoveToFieldBoss(int fieldBoss, bool flagA);
    // The three replacements send nothing for a point outside the active zone (its edges allowed).
    void SendReplace(int zone, const CVector3& point);
    void SendReplaceMap(int zone, const CVector3& point);
    void SendReplaceMapVip(int zone, const CVector3& point);
    // Refused with a notice while the player is level 1.
    void SendReplaceZone(int zone);
    void SendReplaceUser(unsigned long long userId);
    void SendVipReplaceQuestPoint(int category, int index, int pointKind);
    void SendRequireSyncPosition(CObj2D* obj);
    void SendReturnPlace();
    // Sends nothing: what that replacement request is for is not known.
    void SendReplaceHelper(int, const CVector3&) {}

private:
    void SendZonePoint(unsigned short code, int zone, const CVector3& point);
};
