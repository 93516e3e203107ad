/*
 * Keeps the integration events, the character's progress in them and a ranking, and works out
 * whether a reward waits to be claimed. The login block fills progress and events through
 * SerializeClient; the ranking has its own reader. Events and progress records are joined by type
 * and id when asked, not when read. The lookups return pointers into the vectors, so a pointer
 * must not be kept across the next read or the destruction of the singleton.
 */
#include "event/IntegrationEventChar.h"

#include <algorithm>
#include <new>

#include "core/Ar.h"
#include "core/Singleton.h"
#include "pvp/BattleMatchMgr.h"
#include "world/LoginRecordBlocks.h"
#include "world/User2D.h"

CIntegrationEventChar* CIntegrationEventChar::m_pInstance = nullptr;

namespace {

// These are the smallest sizes an entry can have, used to test a count before its loop: 16 bytes
// for a progress record, 12 + 5 * 58 = 302 for an event, 14 for a rank. Events and ranks grow with
// their strings, so a count that passes can still run short, and their loops check again.
constexpr unsigned kCharInfoBytes = 4 * 4;
// Three ints, then five goals of four ints, two empty strings and five pairs.
constexpr unsigned kEventBytes = 3 * 4 + 5 * (4 * 4 + 2 + 5 * 8);
constexpr unsigned kRankBytes = 4 + 8 + 2;

// A count the server sends as an int: negative or past the bytes left is refused.
bool CountFits(CAr& ar, int count, unsigned entryBytes, const char* what) {
    // The sign is tested before the cast, because -1 would turn into 4294967295.
    if (count < 0) {
        ar.RefuseRest();
        return false;
    }
    return ar.CountFits(static_cast<unsigned>(count), entryBytes, "integration event", what, true);
}

// Tells the tail listener whether this login's record reached the block. It is set by the block
// reader and lowered again at the tail, ready for the next login.
bool s_bLoginRead = false;

} // namespace

IMPLEMENT_SINGLETON(CIntegrationEventChar)

bool CIntegrationEventChar::SerializeClient(CAr& ar) {
    // When the progress list fails, the event reader is not called and the event list of the last
    // read stays.
    return SerializeClientInfo(ar) && SerializeClientEvent(ar);
}

bool CIntegrationEventChar::SerializeClientInfo(CAr& ar, bool) {
    m_vecCharInfo.clear();
    const int count = ar.GetInt();
    if (ar.IsShortRead() || !CountFits(ar, count, kCharInfoBytes, "progress records")) return false;
    for (int n = 0; n < count; ++n) {
        IntegrationEventCharInfo info;
        info.m_nId = static_cast<int>(ar.GetUnsigned());
        info.m_nType = static_cast<int>(ar.GetUnsigned());
        info.m_nValue = static_cast<int>(ar.GetUnsigned());
        info.m_nRewardFlags = static_cast<int>(ar.GetUnsigned());
        m_vecCharInfo.push_back(info);
    }
    return !ar.IsShortRead();
}

bool CIntegrationEventChar::SerializeClientEvent(CAr& ar) {
    m_vecEvent.clear();
    const int count = ar.GetInt();
    if (ar.IsShortRead() || !CountFits(ar, count, kEventBytes, "events")) return false;
    for (int n = 0; n < count; ++n) {
        IntegrationEventInfo event;
        event.m_nType = static_cast<int>(ar.GetUnsigned());
        event.m_nId = static_cast<int>(ar.GetUnsigned());
        event.m_nThird = static_cast<int>(ar.GetUnsigned());
        for (IntegrationEventGoal& goal : event.m_Goal) {
            goal.m_nGrade = static_cast<int>(ar.GetUnsigned());
            goal.m_nTarget = static_cast<int>(ar.GetUnsigned());
            for (int& value : goal.m_nValue) value = static_cast<int>(ar.GetUnsigned());
            goal.m_strText1 = ar.GetString();
            goal.m_strText2 = ar.GetString();
            for (int r = 0; r < 5; ++r) {
                goal.m_nItemIndex[r] = static_cast<int>(ar.GetUnsigned());
                goal.m_nItemCount[r] = static_cast<int>(ar.GetUnsigned());
            }
        }
        // Checked per event, before the append: an event cut in the middle is dropped, while the
        // complete ones before it stay in the list.
        if (ar.IsShortRead()) return false;
        m_vecEvent.push_back(std::move(event));
    }
    return true;
}

bool CIntegrationEventChar::SerializeClientRankList(CAr& ar) {
    ClearRewardList();
    for (int n = 0; n < 3; ++n) ar.GetUnsigned();
    const int count = ar.GetInt();
    if (ar.IsShortRead() || !CountFits(ar, count, kRankBytes, "ranks")) return false;
    for (int n = 0; n < count; ++n) {
        IntegrationEventRewardList entry;
        entry.m_nRank = static_cast<int>(ar.GetUnsigned());
        // An id of 4294967301 (2^32 + 5) is kept as 5, so compare it with the low 32 bits of
        // another id.
        entry.m_nPlayerId = static_cast<int>(static_cast<uint32_t>(ar.GetInt64()));
        entry.m_strText1 = ar.GetString();
        entry.m_strText2 = ar.GetString();
        if (ar.IsShortRead()) return false;
        AddRewardList(entry);
    }
    return true;
}

const IntegrationEventInfo* CIntegrationEventChar::GetApplyEventWithType(int type) const {
    for (const IntegrationEventInfo& event : m_vecEvent)
        if (event.m_nType == type) return &event;
    return nullptr;
}

const IntegrationEventInfo* CIntegrationEventChar::GetApplyEventWithIndex(int index) const {
    if (index < 0 || index >= GetApplyCount()) return nullptr;
    return &m_vecEvent[static_cast<size_t>(index)];
}

const IntegrationEventCharInfo* CIntegrationEventChar::GetCharInfoWithType(int type, int id) const {
    for (const IntegrationEventCharInfo& info : m_vecCharInfo)
        if (info.m_nType == type && info.m_nId == id) return &info;
    return nullptr;
}

int CIntegrationEventChar::GetEventCurGoal(int, int type) const {
    // Type 0 is computed from the active player at the moment of asking and needs neither an event
    // nor a record; without a player it is 0.
    if (type == 0) {
        CUser2D* player = CUser2D::GetActiveUser();
        return player ? g_BattleMatchMgr.CalcBattleAttr(player) : 0;
    }
    const IntegrationEventInfo* event = GetApplyEventWithType(type);
    const IntegrationEventCharInfo* record = event ? GetCharInfoWithType(type, event->m_nId) : nullptr;
    return record ? record->m_nValue : 0;
}

bool CIntegrationEventChar::IsRedDot(const IntegrationEventInfo* event, const IntegrationEventCharInfo* record) const {
    // A null record is accepted and means that nothing is claimed yet. A record of another event
    // gives no dot, since its flags would be read against the wrong goals.
    if (!event || (record && record->m_nId != event->m_nId)) return false;
    for (const IntegrationEventGoal& goal : event->m_Goal) {
        // An empty slot must be skipped: its target 0 would count as reached with a current value
        // of 0.
        if (goal.m_nTarget == 0) continue;
        // With flags 3, grades 0 and 1 are claimed. Grade 2 tests bit 4, and 3 & 4 is 0, so a
        // target of 100 with a current value of 120 lights the dot. A grade outside 0 to 4 has bit
        // 0 and counts as unclaimed.
        const bool claimed = record && record->IsRewardFlag(goal.GetBitFlag());
        if (!claimed && goal.m_nTarget <= GetEventCurGoal(event->m_nId, event->m_nType)) return true;
    }
    return false;
}

bool CIntegrationEventChar::IsRedDot() const {
    for (const IntegrationEventInfo& event : m_vecEvent)
        if (IsRedDot(&event, GetCharInfoWithType(event.m_nType, event.m_nId))) return true;
    return false;
}

void CIntegrationEventChar::AddRewardList(const IntegrationEventRewardList& entry) {
    // The list is kept sorted: the entry goes after every entry of a rank not above its own, where an
    // append and a stable sort would put it, without sorting the whole list again.
    auto at = std::upper_bound(m_vecRewardList.begin(), m_vecRewardList.end(), entry.m_nRank,
                               [](int rank, const IntegrationEventRewardList& e) { return rank < e.m_nRank; });
    // With ranks 1, 2, 2, 5 a new rank 2 goes in just before the 5. The search relies on the list
    // being sorted already, so entries must be added through this method.
    m_vecRewardList.insert(at, entry);
}

// ---- Installed by the floor list.
void InstallIntegrationEventChar() {
    SetLoginBlockReader(ELoginBlock::kIntegrationEvent, [](CAr& ar) {
        // Set before the read, so a block that fails halfway still counts as reached and the tail
        // listener keeps what was read.
        s_bLoginRead = true;
        CIntegrationEventChar* events = CIntegrationEventChar::GetInstance();
        return events && events->SerializeClient(ar);
    });
    // A record that did not reach the block leaves the last character's events: they go.
    AddLoginTailListener([] {
        if (!s_bLoginRead) CIntegrationEventChar::DestroyInstance();
        s_bLoginRead = false;
    });
}
