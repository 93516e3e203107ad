/*
 * Tracks the player's progress in each charge event kind and compares it with the thresholds and
 * dates in the CPropChargeEvent table. The login block clears the progress and loads the table;
 * SetInfoData then supplies amounts and reward flags, and rubies spent raise the spending kind in
 * between. IsRewardStatus joins the two sides, and IsBadgeAlarm builds on it.
 */
#include "shop/ChargeEvent.h"

#include <algorithm>
#include <limits>
#include <new>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/Singleton.h"
#include "features/PropChargeEvent.h"
#include "messages/NetGameHooks.h"
#include "shop/RetiredInstances.h"
#include "world/LoginRecordBlocks.h"

namespace {
// One entry of the kinds' state: u8 kind, four u32.
constexpr unsigned kInfoBytes = 1 + 4 * 4;
} // namespace

CChargeEvent* CChargeEvent::m_pInstance = nullptr;

CChargeEvent* CChargeEvent::GetInstance() {
    return MakeSingleton(m_pInstance, &CChargeEvent::DestroyInstance, [] { return new (std::nothrow) CChargeEvent; });
}

void CChargeEvent::DestroyInstance() {
    DeleteInstances(m_pInstance);
}

void CChargeEvent::ClearInstance() {
    RetireInstance(m_pInstance);
}

void CChargeEvent::Clear() {
    for (CChargeEventInfo& info : m_aInfo) info.Clear();
}

bool CChargeEvent::SerializeClient(CAr& ar) {
    // The progress is cleared even if the table is then missing or fails to load.
    Clear();
    CPropChargeEvent* table = CPropChargeEvent::GetInstance();
    return table && table->SerializeClient(ar);
}

void CChargeEvent::SetInfoData(CAr& ar) {
    Clear();
    const unsigned count = ar.GetByte();
    for (unsigned i = 0; i < count; ++i) {
        if (ar.GetBytesLeft() < kInfoBytes) {
            CLogText::LogMobile(plat::core::kInfo, "charge events: the state holds %u of its %u kinds", i, count);
            ar.RefuseRest();
            return;
        }
        const int kind = ar.GetByte();
        // The whole entry is read before its kind is judged, so an unknown kind still uses up its
        // 17 bytes and the next entry starts in the right place. If a kind comes twice, the last
        // entry wins.
        CChargeEventInfo read;
        read.m_nValue1 = ar.GetUnsigned();
        read.m_nValue2 = ar.GetUnsigned();
        read.m_nAmount = static_cast<int>(ar.GetUnsigned());
        read.m_RewardFlags.SetData(ar.GetUnsigned());
        if (CChargeEventInfo* info = GetInfo(kind)) *info = read;
    }
}

CChargeEventInfo* CChargeEvent::GetInfo(int kind) {
    return kind >= 0 && kind < kKinds ? &m_aInfo[kind] : nullptr;
}

void CChargeEvent::SetRewardFlag(int kind, unsigned int flags) {
    // Replaces the whole set of flags; a caller that wants to add one reward must pass the earlier
    // bits too.
    if (CChargeEventInfo* info = GetInfo(kind)) info->m_RewardFlags.SetData(flags);
}

int CChargeEvent::IsRewardStatus(int kind, int number) const {
    if (kind < 0 || kind >= kKinds) return -1;
    const CPropChargeEvent* table = CPropChargeEvent::GetInstance();
    const PropChargeEvent* event = table ? table->GetPropChargeEvent(kind, number) : nullptr;
    if (!event) return -1;
    // Kind 0 needs any positive amount, kind 2 is measured by goal2 and the others by goal1. With
    // a goal1 of 100 for kind 1, an amount of 99 gives 0, and 100 gives 1 or, with the flag set,
    // 2.
    const long long threshold = kind == 0 ? 1 : kind == 2 ? event->goal2 : event->goal1;
    const CChargeEventInfo& info = m_aInfo[kind];
    if (info.m_nAmount < threshold) return 0;
    return info.m_RewardFlags.GetAt(number) ? 2 : 1;
}

bool CChargeEvent::IsEventTime(int kind) const {
    const CPropChargeEvent* table = CPropChargeEvent::GetInstance();
    const ChargeDateInfo* range = table ? table->GetChargeDateInfo(kind) : nullptr;
    if (!range) return false;
    const int today = CPropChargeEvent::Today();
    // Both the first and the last day count as running.
    return range->start <= today && today <= range->end;
}

bool CChargeEvent::IsEventTime() const {
    for (int kind = 0; kind < kKinds; ++kind)
        if (IsEventTime(kind)) return true;
    return false;
}

bool CChargeEvent::IsBadgeAlarm(int kind) const {
    const CPropChargeEvent* table = CPropChargeEvent::GetInstance();
    const std::vector<PropChargeEvent>* events = table ? table->GetPropChargeEventCategory(kind) : nullptr;
    if (!events) return false;
    // Each event's own dates are tested here, not the kind's range that IsEventTime uses. Only
    // status 1 raises the badge; received rewards and unreached thresholds do not.
    for (const PropChargeEvent& event : *events)
        if (CPropChargeEvent::IsPropChargeEventTime(event) && IsRewardStatus(kind, event.step) == 1) return true;
    return false;
}

void CChargeEvent::AddSpent(uint64_t spent) {
    CChargeEventInfo& spending = m_aInfo[kSpendingKind];
    // The amount is a signed 32-bit count: it stops at its largest value.
    const uint64_t room = static_cast<uint64_t>(std::numeric_limits<int>::max() - std::max(spending.m_nAmount, 0));
    // A negative amount counts as 0. At 2147483600 the room is 47, so spending 100 adds 47; taking
    // the minimum first also keeps the cast to int within range.
    spending.m_nAmount = std::max(spending.m_nAmount, 0) + static_cast<int>(std::min(spent, room));
}

// ---- Installed by the floor list.
void InstallChargeEvent() {
    // Rubies spent count for the spending kind, once the events are known.
    SetCashSpentHook([](uint64_t spent) {
        // Reads the pointer instead of calling GetInstance, so spending does not create the
        // object; rubies spent while there is none are not counted.
        if (CChargeEvent::m_pInstance) CChargeEvent::m_pInstance->AddSpent(spent);
    });
    SetLoginBlockReader(ELoginBlock::kChargeEvent, [](CAr& ar) {
        CChargeEvent* events = CChargeEvent::GetInstance();
        return events && events->SerializeClient(ar);
    });
}
