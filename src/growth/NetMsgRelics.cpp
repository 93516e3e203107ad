/*
 * Applies relic messages to the relic manager of the player they are addressed to, and packs the
 * relic requests. AddMessage ties codes 2640 to 2644 to the On methods; those that read find the
 * manager through RelicsOf and leave the archive untouched when there is none. They take the
 * fields first, stop if the message was cut short, and only then change the relics. Sending an
 * equip or a compound changes nothing locally: the relics change when a message of that code comes
 * in.
 */
#include "growth/NetMsgRelics.h"

#include <memory>

#include "core/Ar.h"
#include "core/LogText.h"
#include "growth/GrowthHooks.h"
#include "net/NetGameBase.h"
#include "shell/SoundPlayer.h"
#include "world/User2D.h"

namespace {
CNetMsgRelics s_handler;
constexpr unsigned kConsumedBytes = 8;

// Gives null for a missing object or one that is not a user. The class type is tested first
// because the static_cast itself checks nothing.
CRelicsMgr* RelicsOf(CObj2D* obj) {
    if (!obj || obj->GetClassType() != OBJTYPE_USER) return nullptr;
    return &static_cast<CUser2D*>(obj)->GetRelicsMgr();
}

} // namespace

CNetMsgRelics* CNetMsgRelics::GetInstance() {
    return &s_handler;
}

void CNetMsgRelics::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgRelics> kTable[] = {
        {2640, &CNetMsgRelics::OnRelicsCreate}, {2641, &CNetMsgRelics::OnRelicsRemove},
        {2642, &CNetMsgRelics::OnRelicsEquip},  {2643, &CNetMsgRelics::OnRelicsCompound},
        {2644, &CNetMsgRelics::OnRelicsCnt},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

void CNetMsgRelics::OnRelicsCreate(CAr& ar, CObj2D* obj) {
    CRelicsMgr* relics = RelicsOf(obj);
    if (!relics) return;
    const int altar = ar.GetInt();
    const int coinBonus = ar.GetInt();
    auto relic = std::make_unique<RelicsInfo>();
    relic->m_nId = ar.GetUInt64();
    // Id 0 brings no relic: one i32 is still read off, and the reset pointer makes the last step
    // skip the add, so just the altar and the coin count are stored.
    if (relic->m_nId == 0) {
        ar.GetInt();
        relic.reset();
    } else {
        // The slot is kept in the record; it fills no equip slot.
        relic->m_nSlot = static_cast<uint8_t>(ar.GetInt() & 0xFF);
        relic->m_nIndex = ar.GetInt();
        relic->m_nValue = ar.GetInt();
        relic->m_nExp = ar.GetInt();
    }
    if (IsCutShort(ar, "relics", "a new relic")) return;
    relics->SetSelectRelicsAltar(altar);
    relics->SetCoinBonusAltarCount(coinBonus);
    if (relic && !relics->addRelics(std::move(relic)))
        CLogText::LogMobile(plat::core::kInfo, "relics: a new relic is held already: only the altar kept");
}

void CNetMsgRelics::OnRelicsRemove(CAr&, CObj2D*) {}

void CNetMsgRelics::OnRelicsEquip(CAr& ar, CObj2D* obj) {
    CRelicsMgr* relics = RelicsOf(obj);
    if (!relics) return;
    const uint64_t id = ar.GetUInt64();
    const int slot = ar.GetInt();
    const bool equip = ar.GetBool();
    if (IsCutShort(ar, "relics", "an equip")) return;
    relics->OnEquipRelics(id, slot, equip);
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->PlayEffect(kEquipSound, 1.0f, false);
}

void CNetMsgRelics::OnRelicsCompound(CAr& ar, CObj2D* obj) {
    CRelicsMgr* relics = RelicsOf(obj);
    if (!relics) return;
    const uint64_t target = ar.GetUInt64();
    const int exp = ar.GetInt();
    const unsigned count = static_cast<unsigned>(ar.GetInt());
    if (IsCutShort(ar, "relics", "a compound")) return;
    // Holds the claimed count against the bytes present before a vector is sized by it. The
    // product is taken in 64 bits so it cannot wrap: 3 ids need 24 bytes, while a sent -1 becomes
    // 4294967295 ids, about 34 GB, and is refused.
    if (static_cast<unsigned long long>(count) * kConsumedBytes > ar.GetBytesLeft()) {
        CLogText::LogMobile(plat::core::kInfo, "relics: a compound claims %u consumed relics in %llu bytes: refused",
                            count, ar.GetBytesLeft());
        return;
    }
    std::vector<uint64_t> consumed(count);
    for (uint64_t& id : consumed) id = ar.GetUInt64();
    // The gain is widened with its sign, so -5 would be passed as 2^64 - 5. The target is credited
    // before the consumed relics are removed.
    relics->OnAddExpRelics(target, static_cast<uint64_t>(static_cast<int64_t>(exp)));
    for (uint64_t id : consumed) relics->OnRemoveRelics(id);
}

void CNetMsgRelics::OnRelicsCnt(CAr& ar, CObj2D* obj) {
    CRelicsMgr* relics = RelicsOf(obj);
    if (!relics) return;
    const unsigned count = ar.GetUnsigned();
    if (IsCutShort(ar, "relics", "the rate count")) return;
    relics->SetRelicsRateCnt(static_cast<int>(count));
}

// Returns silently when there is no active player or the manager allows no further relic, so a
// caller cannot tell that nothing went out.
void CNetMsgRelics::SendRelicsCreate(bool value) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player || !player->GetRelicsMgr().IsCanCreateRelics()) return;
    SendRequest(GetNetManager(), 2640, value);
}

void CNetMsgRelics::SendRelicsEquip(uint64_t id, int slot, bool equip) {
    SendRequest(GetNetManager(), 2642, id, slot, equip);
}

// The count precedes the ids because the list has no other end mark; an empty list goes out as the
// target and 0.
void CNetMsgRelics::SendRelicsCompound(uint64_t target, const std::vector<uint64_t>& materials) {
    CNetRequest packet(GetNetManager(), 2643);
    PutRequestValues(packet, target, static_cast<int>(materials.size()));
    for (uint64_t id : materials) PutRequestValues(packet, id);
    packet.Send();
}

// ---- Installed by the floor list.
void InstallNetMsgRelics() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgRelics>(90);
}
