/*
 * Packs the player's teleport and position requests for the server, and carries out the moves,
 * answers and teleport effects that come back. AddMessage ties the incoming codes to the On
 * methods. The two position messages share one path: AddressedMover finds the mover, the body is
 * read and checked, InsideMoversZone refuses a bad place, and FollowActiveMover does the extra
 * work for the player's own character. The Send methods keep no state and hand their arguments to
 * SendRequest in wire order. What lasts between calls here is the one handler object and the
 * forced-move listener.
 */
#include "world/NetMsgMovePosition.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/LocalText.h"
#include "net/NetGameBase.h"
#include "shell/SystemNotice.h"
#include "world/AutoPlay.h"
#include "world/Mover2D.h"
#include "world/Obj2D.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"
#include "world/WorldEffects.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

namespace {
// Null until SetForcedMoveListener stores a function, so OnMoveToPosition tests it before calling.
CNetMsgMovePosition::ForcedMoveListener s_pfnForcedMove = nullptr;
} // namespace

namespace {
CNetMsgMovePosition s_handler;

// Inside the active zone, its right and bottom edges included.
bool InsideActiveZone(const CVector3& point) {
    const CZone2D* zone = CZone2D::GetInstance();
    // With no active zone no point counts as inside, so SendZonePoint then sends nothing.
    if (!zone) return false;
    const CSizeI& size = zone->GetFieldSize();
    // Height (y) plays no part. In a field of 200 by 100, (200, 100) passes and (200.5, 50) does
    // not.
    return !(point.x < 0 || point.z < 0 || point.x > static_cast<float>(size.cx) ||
             point.z > static_cast<float>(size.cy));
}

} // namespace

CNetMsgMovePosition* CNetMsgMovePosition::GetInstance() {
    return &s_handler;
}

void CNetMsgMovePosition::AddMessage() {
    // These are the incoming codes. 279, 382 and 1105 are also sent as requests, and a code's two
    // directions can differ in body: 279 comes in as two words but goes out as a zone and two
    // floats.
    static const CNetGameBase::HandlerRow<CNetMsgMovePosition> kTable[] = {
        {279, &CNetMsgMovePosition::OnMoveToPosition}, {1105, &CNetMsgMovePosition::OnReplaceZone},
        {372, &CNetMsgMovePosition::OnReplaceResult},  {382, &CNetMsgMovePosition::OnSyncPosition},
        {827, &CNetMsgMovePosition::OnAppearEffect},   {835, &CNetMsgMovePosition::OnDisappearEffect},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

// ---- requests ---------------------------------------------------------------------------------------

void CNetMsgMovePosition::SendInstantMoveToPosition(int zone, const CVector3& point, bool flagB, bool flagA) {
    // The arguments' order and types must match the body listed in the header. In every 290
    // request flagA comes right after the kind byte, ahead of the kind's own fields, although it
    // is the last parameter.
    SendRequest(GetNetManager(), 290, uint8_t{0}, flagA, static_cast<unsigned short>(zone), point.x, point.z, flagB);
}

void CNetMsgMovePosition::SendInstantMoveToControl(unsigned long controlId, bool flagA) {
    // unsigned long is 8 bytes on some platforms; the cast keeps this field at 4 on each of them.
    SendRequest(GetNetManager(), 290, uint8_t{1}, flagA, static_cast<uint32_t>(controlId));
}

void CNetMsgMovePosition::SendInstantMoveToQuest(int category, int index, int pointKind, bool flagA) {
    // The casts keep only the low bits, so category and index must lie in 0 to 65535 and pointKind
    // in 0 to 255: an index of 65537 would go out as 1.
    SendRequest(GetNetManager(), 290, uint8_t{2}, flagA, static_cast<unsigned short>(category),
                static_cast<unsigned short>(index), static_cast<unsigned char>(pointKind));
}

void CNetMsgMovePosition::SendInstantMoveToCharacter(const std::string& characterKey, bool flagA) {
    SendRequest(GetNetManager(), 290, uint8_t{3}, flagA, characterKey);
}

void CNetMsgMovePosition::SendInstantMoveToMonster(int a, int b, bool flagA) {
    SendRequest(GetNetManager(), 290, uint8_t{4}, flagA, static_cast<unsigned short>(a),
                static_cast<unsigned short>(b));
}

void CNetMsgMovePosition::SendInstantMoveToZone(int zone, bool flagB, bool flagA) {
    // The two flags stand in the opposite order to the parameters. Both are bool, so the compiler
    // does not notice a swap at a call.
    SendRequest(GetNetManager(), 290, uint8_t{5}, flagA, static_cast<unsigned short>(zone), flagB);
}

void CNetMsgMovePosition::SendInstantMoveToFieldBoss(int fieldBoss, bool flagA) {
    SendRequest(GetNetManager(), 290, uint8_t{6}, flagA, static_cast<unsigned short>(fieldBoss));
}

// Common path of the three replacement requests, which differ only in their code. A refused point
// is dropped without a log or notice, and the caller is not told. The zone number goes into the
// body but takes no part in the check.
void CNetMsgMovePosition::SendZonePoint(unsigned short code, int zone, const CVector3& point) {
    if (!InsideActiveZone(point)) return;
    SendRequest(GetNetManager(), code, static_cast<unsigned short>(zone), point.x, point.z);
}

void CNetMsgMovePosition::SendReplace(int zone, const CVector3& point) {
    SendZonePoint(279, zone, point);
}

void CNetMsgMovePosition::SendReplaceMap(int zone, const CVector3& point) {
    SendZonePoint(373, zone, point);
}

void CNetMsgMovePosition::SendReplaceMapVip(int zone, const CVector3& point) {
    SendZonePoint(374, zone, point);
}

void CNetMsgMovePosition::SendReplaceZone(int zone) {
    const CUser2D* user = CUser2D::GetActiveUser();
    // Only a known player of exactly level 1 is stopped here; without an active user the request
    // still goes out.
    if (user && user->GetLevel() == 1) {
        ShowSystemNotice(LocalText("레벨 2부터 사용 가능합니다."), plat::core::Color3B(255, 255, 128), 6,
                         plat::core::Color3B(0, 0, 0), true, 3.0f, false);
        return;
    }
    SendRequest(GetNetManager(), 1105, static_cast<unsigned short>(zone));
}

void CNetMsgMovePosition::SendReplaceUser(unsigned long long userId) {
    SendRequest(GetNetManager(), 1139, userId);
}

void CNetMsgMovePosition::SendVipReplaceQuestPoint(int category, int index, int pointKind) {
    // Category and index are signed words here and unsigned in the 290 quest request; the bits are
    // the same for 0 to 32767.
    SendRequest(GetNetManager(), 1936, static_cast<short>(category), static_cast<short>(index),
                static_cast<unsigned char>(pointKind));
}

// Reports where the client has the object now; a 382 that comes in goes to OnSyncPosition. A null
// object sends nothing.
void CNetMsgMovePosition::SendRequireSyncPosition(CObj2D* obj) {
    if (!obj) return;
    const CVector3& position = obj->GetPosition();
    SendRequest(GetNetManager(), 382, obj->GetId(), CoordWord(position.x), CoordWord(position.z));
}

void CNetMsgMovePosition::SendReturnPlace() {
    SendRequest(GetNetManager(), 563);
}

// ---- the server's moves -----------------------------------------------------------------------------

void CNetMsgMovePosition::OnReplaceZone(CAr&, CObj2D*) {}

// The mover the message addresses; a missing object or one that is not a mover is logged and ignored.
static CMover2D* AddressedMover(CObj2D* obj, const char* message) {
    auto* mover = dynamic_cast<CMover2D*>(obj);
    // dynamic_cast of a null pointer gives null, so this one test covers both a missing object and
    // one of another type; the log tells them apart by testing obj again.
    if (!mover)
        CLogText::LogMobile(plat::core::kInfo, "move position: %s for %s: ignored", message,
                            obj ? "an object that is not a mover" : "no object");
    return mover;
}

// A position the mover's zone does not hold is logged and ignored (nothing moves).
static bool InsideMoversZone(const CMover2D* mover, int x, int z, const char* message) {
    const CZone2D* zone = mover->GetZone();
    // A mover without a zone has no bounds to be checked against, so its position is accepted.
    if (!zone || zone->PtInField(CVector3(static_cast<float>(x), 0, static_cast<float>(z)))) return true;
    CLogText::LogMobile(plat::core::kInfo, "move position: %s puts object %u at (%d, %d), outside its zone: ignored",
                        message, mover->GetId(), x, z);
    return false;
}

// For the player's own character: the background around the new place and the field taking touches
// again.
static void FollowActiveMover(CMover2D* mover, int x, int z) {
    if (!mover->IsActiveObj()) return;
    if (CZone2D* zone = mover->GetZone()) zone->ReadBackgroundImage(x, z);
    // Auto hunt gets the new place as its start; otherwise it would keep the one set before the
    // move.
    AutoPlay().SetStartAutoHuntPos(CVector3(static_cast<float>(x), 0, static_cast<float>(z)));
    if (CZoneLayer2D* layer = CZoneLayer2D::GetInstance()) layer->SetTouchableOneAndOne(true);
}

void CNetMsgMovePosition::OnMoveToPosition(CAr& ar, CObj2D* obj) {
    CMover2D* mover = AddressedMover(obj, "279");
    if (!mover) return;
    // Declarators in one statement run left to right, so x takes the first word. Moving both reads
    // into a call's argument list would lose that guarantee.
    const int x = ar.GetWord(), z = ar.GetWord();
    // Both checks come before the first change, so a refused message leaves the mover's commands,
    // footprint and position alone.
    if (ar.IsShortRead() || !InsideMoversZone(mover, x, z, "279")) return;
    // The server's queued commands go; the footprint comes back when the mover is placed.
    mover->GetCommand()->ClearMsgAction();
    mover->DrawCollision(false);
    mover->SetPosition(CVector3(static_cast<float>(x), 0, static_cast<float>(z)));
    mover->GetCommand()->DoStop(true);
    FollowActiveMover(mover, x, z);
    // Called last, when the mover already stands at its new place. It runs for any mover that was
    // moved, not just the player's own, and the listener learns only the zone id.
    if (s_pfnForcedMove && mover->GetZone()) s_pfnForcedMove(mover->GetZone()->GetZoneId());
}

// There is one slot, so a new listener displaces the old; keep the returned one to put it back
// later. Null turns the notice off.
CNetMsgMovePosition::ForcedMoveListener CNetMsgMovePosition::SetForcedMoveListener(ForcedMoveListener listener) {
    const ForcedMoveListener before = s_pfnForcedMove;
    s_pfnForcedMove = listener;
    return before;
}

// Gentler than OnMoveToPosition: queued commands are not cleared, DoStop is not called here and
// the forced-move listener is not told.
void CNetMsgMovePosition::OnSyncPosition(CAr& ar, CObj2D* obj) {
    CMover2D* mover = AddressedMover(obj, "382");
    if (!mover) return;
    const int x = ar.GetWord(), z = ar.GetWord();
    if (ar.IsShortRead()) return;
    // Both must be zero: (0, 7) still goes on to the zone check.
    if (x == 0 && z == 0) return; // a zero position changes nothing
    if (!InsideMoversZone(mover, x, z, "382")) return;
    mover->SetPosition(CVector3(static_cast<float>(x), 0, static_cast<float>(z)));
    mover->ApplySyncPosition();
    FollowActiveMover(mover, x, z);
}

void CNetMsgMovePosition::OnReplaceResult(CAr& ar, CObj2D*) {
    const int bits = ar.GetByte();
    const std::string key = ar.GetString();
    // The field (and the joystick, which asks the field) takes touches again, whatever the answer: a
    // cut one must not leave the field dead either.
    if (CZoneLayer2D* layer = CZoneLayer2D::GetInstance()) layer->SetTouchableOneAndOne(true);
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "move position: a short 372 grants nothing");
        return;
    }
    // The bits are passed on undecoded, so the bot has to tell a refusal from a success itself.
    if (CPlayerBot* bot = CPlayerBot::GetInstance()) bot->OnInstantMoveAnswer(bits, key);
}
namespace {
// The appear and disappear effects of a teleport, and those of the first race.
constexpr int kAppear = 678, kAppearFirstRace = 682, kDisappear = 677, kDisappearFirstRace = 681;
} // namespace

// A teleporting player shows where it appears (at the server's point) and where it leaves, once; the
// first race has effects of its own.
void CNetMsgMovePosition::OnAppearEffect(CAr& ar, CObj2D* obj) {
    const float x = ar.GetWord();
    const float z = ar.GetWord();
    // The body is checked before the object, so a cut message is logged even when it addresses
    // nothing.
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kWarn, "move: an appear effect without its point");
        return;
    }
    // This test also guards the static_cast below, which does no check of its own.
    if (!obj || obj->GetClassType() != OBJTYPE_USER) return;
    // Race 1 gives 682, any other race 678.
    const int effect = static_cast<CMover2D*>(obj)->GetRace() == 1 ? kAppearFirstRace : kAppear;
    WorldEffects().AddInstantSfxWithSpi(obj->GetZone(), effect, 0, CVector3(x, 0, z));
}

void CNetMsgMovePosition::OnDisappearEffect(CAr&, CObj2D* obj) {
    if (!obj || obj->GetClassType() != OBJTYPE_USER) return;
    const int effect = static_cast<CMover2D*>(obj)->GetRace() == 1 ? kDisappearFirstRace : kDisappear;
    // There is no point in this message, so the effect plays where the object stands when it is
    // handled.
    WorldEffects().AddInstantSfxWithSpi(obj->GetZone(), effect, 0, obj->GetPosition());
}

// ---- Installed by the floor list.
void InstallNetMsgMovePosition() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgMovePosition>(410);
}
