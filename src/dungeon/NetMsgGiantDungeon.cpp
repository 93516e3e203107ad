/*
 * Handles entering, leaving and clearing the giant dungeon, its use counts and its gold drops. An
 * entry answer may open a box, use counts go to CGiantDungeonMgr, and a gold message becomes a
 * coin effect on the mover it names. Leaving and clearing both report the same SDK event through
 * Track, told apart by the clear status alone.
 */
#include "dungeon/NetMsgGiantDungeon.h"

#include <iterator>

#include "core/Ar.h"
#include "data/LocalText.h"
#include "dungeon/GiantDungeonMgr.h"
#include "edition/TargetSDK.h"
#include "hud/DropCoin.h"
#include "net/NetGameBase.h"
#include "ui/WndAlert.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"
#include "world/ZoneLayer2D.h"

namespace {
CNetMsgGiantDungeon s_handler;

// Indexed by the result code from 0, so here 0 is a refusal with its own text, unlike the infinite
// tower's table, where 0 has none.
const char* const kEnterKeys[] = {
    "이용횟수를 초과하였습니다.",     "이용가능한 시간이 아닙니다.",         "이용가능한 레벨이 아닙니다.",
    "파티중에는 이용할 수 없습니다.", "해당 던전에서는 이용할 수 없습니다.",
};

constexpr const char* kTrackingName = "Enter Giants Den";

// The status is set before the event is sent, so the event goes out with the right one. The name
// is fixed, so no zone lookup is needed.
void Track(bool clear) {
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) {
        sdk->SetTrackingClearStatus(clear);
        sdk->SendTracking(std::string(kTrackingName), 0);
    }
}
} // namespace

CNetMsgGiantDungeon* CNetMsgGiantDungeon::GetInstance() {
    return &s_handler;
}

void CNetMsgGiantDungeon::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgGiantDungeon> kTable[] = {
        {2832, &CNetMsgGiantDungeon::OnGiantDungeonEnter},
        {2834, &CNetMsgGiantDungeon::OnGiantDungeonClear},
        {2835, &CNetMsgGiantDungeon::OnGiantDungeonUseCount},
        {2836, &CNetMsgGiantDungeon::OnGiantDungeonAddGold},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

// Five texts cover 0-4; -1 or 5 gives null, and the caller then opens no box.
const char* CNetMsgGiantDungeon::EnterResultKey(int result) {
    return result >= 0 && result < static_cast<int>(std::size(kEnterKeys)) ? kEnterKeys[result] : nullptr;
}

void CNetMsgGiantDungeon::SendGiantDungeonEnter(int value) {
    SendRequest(GetNetManager(), 2832, static_cast<unsigned char>(value));
}

void CNetMsgGiantDungeon::SendGiantDungeonOut() {
    SendRequest(GetNetManager(), 2833);
    Track(false);
}

void CNetMsgGiantDungeon::OnGiantDungeonEnter(CAr& ar, CObj2D*) {
    if (const char* key = EnterResultKey(ar.GetByte()))
        CWndAlert::OpenWindow(LocalText(key), 1, nullptr, 300, 144, false, true, false, 0);
}

// The rewards are read past and not shown. The message matters here because its arrival marks the
// run as cleared for tracking.
void CNetMsgGiantDungeon::OnGiantDungeonClear(CAr& ar, CObj2D*) {
    // Six bytes an item: a count past the bytes left ends at the read failure.
    const unsigned items = ar.GetByte();
    for (unsigned i = 0; i < items; ++i) {
        (void)ar.GetUnsigned();
        (void)ar.GetWord();
    }
    (void)ar.GetUnsigned();
    (void)ar.GetByte();
    Track(true);
}

// The manager reads the counts itself; without one the body is left unread.
void CNetMsgGiantDungeon::OnGiantDungeonUseCount(CAr& ar, CObj2D*) {
    if (CGiantDungeonMgr* counts = CGiantDungeonMgr::GetInstance()) counts->SerializeClient(ar);
}

// The whole body is read before the mover is looked up. An unknown id, or an object that isn't a
// CMover2D, ends the method with no effect.
void CNetMsgGiantDungeon::OnGiantDungeonAddGold(CAr& ar, CObj2D*) {
    const unsigned long id = ar.GetUnsigned();
    const unsigned base = ar.GetUnsigned(), bonus = ar.GetUnsigned();
    const float rate = ar.GetFloat();
    CMover2D* mover = dynamic_cast<CMover2D*>(CIdMgr::GetInstance()->GetMover(id));
    if (!mover) return;
    CDropCoin* coins = CDropCoin::create();
    if (!coins) return;
    // The sum is shown as a signed amount: the server's figures are clamped rather than wrapped.
    const unsigned long long sum = static_cast<unsigned long long>(base) + bonus;
    // Adding in 64 bits keeps the sum exact: 3,000,000,000 + 2,000,000,000 gives 5,000,000,000,
    // which is then cut to 2,147,483,647. In 32 bits it would have wrapped to 705,032,704.
    const int amount = sum > 0x7FFFFFFFull ? 0x7FFFFFFF : static_cast<int>(sum);
    // The rate is passed as a percentage, so 0.5 becomes 50, and the last argument says whether
    // there was a bonus. The coins join the zone's object node only if SetEffect succeeds.
    if (!coins->SetEffect(mover, amount, static_cast<float>(rate * 100.0), bonus > 0)) return;
    if (CZoneLayer2D* zone = CZoneLayer2D::GetInstance(); zone && zone->GetObjNode())
        zone->GetObjNode()->addChild(coins, 1);
}

// ---- Installed by the floor list.
void InstallNetMsgGiantDungeon() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgGiantDungeon>(230);
}
