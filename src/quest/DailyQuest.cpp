/*
 * Holds the daily-quest slots and counts, and moves a running quest to finished when its time or
 * goal is reached. Whole loads, single slot records and count changes all write the slot first and
 * then pass it through CheckQuest, so the page and tracker are redrawn from the settled state.
 * Summary updates touch only the counts and flags, so they skip that check.
 */
#include "quest/DailyQuest.h"

#include <new>

#include "core/Ar.h"
#include "core/Registered.h"
#include "core/ServerClock.h"
#include "core/Singleton.h"
#include "data/ContentsOpenMgr.h"
#include "data/PropDailyQuest.h"
#include "quest/QuestHUD.h"
#include "quest/QuestWindowLink.h"
#include "world/LoginRecordBlocks.h"

void DailyQuestInfo::Serialize(CAr& ar) {
    if (!ar.IsLoading()) return;
    // The fields are read in wire order; changing the order would misread every later field and
    // slot.
    id = ar.GetWord();
    state = ar.GetByte();
    count = ar.GetInt();
    endTime = static_cast<uint64_t>(ar.GetInt64());
    level = ar.GetInt();
}

CDailyQuest* CDailyQuest::m_pInstance = nullptr;

IMPLEMENT_SINGLETON(CDailyQuest)

IMPLEMENT_REGISTERED_SLOT(CDailyQuest::PageRefresher, s_pfnPageRefresher, CDailyQuest::SetPageRefresher)

void CDailyQuest::RefreshPage() {
    if (s_pfnPageRefresher) s_pfnPageRefresher();
}

void CDailyQuest::SerializeClient(CAr& ar) {
    if (!ar.IsLoading()) return;
    m_nFreeRenewals = ar.GetByte();
    m_nCompleted = ar.GetByte();
    for (DailyQuestInfo& slot : m_aSlots) {
        slot.Serialize(ar);
        CheckQuest(&slot);
    }
    // Bit n of the flags is bit n % 8 of byte n / 8: the little-endian DWORD.
    m_dwFlags = ar.GetUnsigned();
    RefreshPage();
}

void CDailyQuest::SerializeInfo(int position, CAr& ar) {
    DailyQuestInfo* slot = GetOrderDailyQuestInfo(position);
    if (!slot) return;
    slot->Serialize(ar);
    CheckQuest(slot);
    RefreshPage();
    if (CQuestHUD* hud = CQuestHUD::GetInstance()) hud->MakeNowQuestList();
}

void CDailyQuest::OnDailyQuestSummaryCnt(int freeRenewals, int completed, uint32_t flags) {
    m_nFreeRenewals = freeRenewals;
    m_nCompleted = completed;
    m_dwFlags = flags;
    RefreshPage();
    // The completions decide whether the tracker invites to another daily quest.
    if (CQuestHUD* hud = CQuestHUD::GetInstance()) hud->MakeNowQuestList();
    QuestWindows().UpdateQuestBookBadge();
}

void CDailyQuest::OnDailyQuestChangeCnt(int id, int count) {
    // The pointer leads into the slot array, so the new count is stored in place. An id no slot
    // holds is ignored.
    DailyQuestInfo* slot = GetDailyQuestInfo(id);
    if (!slot) return;
    slot->count = count;
    CheckQuest(slot);
    RefreshPage();
    if (CQuestHUD* hud = CQuestHUD::GetInstance()) hud->MakeNowQuestList();
}

DailyQuestInfo* CDailyQuest::GetDailyQuestInfo(int id) {
    for (DailyQuestInfo& slot : m_aSlots)
        if (slot.id == id) return &slot;
    return nullptr;
}

DailyQuestInfo* CDailyQuest::GetOrderDailyQuestInfo(int position) {
    return position >= 0 && position < kSlots ? &m_aSlots[position] : nullptr;
}

void CDailyQuest::CheckQuest(DailyQuestInfo* slot) {
    if (!slot) return;
    // Only a running slot can change here, and only from 2 to 3; other states pass through to the
    // notice update. With a goal of 10, count 10 finishes the quest and count 9 waits for the end
    // time.
    if (slot->state == 2) {
        const double now = client_t();
        const CPropDailyQuest* table = CPropDailyQuest::GetInstance();
        const PropDailyQuest* record = table ? table->GetDailyQuest(slot->id) : nullptr;
        // The clock is compared only when it is not negative, since converting a negative double
        // to an unsigned integer is undefined. Without a table record, time alone can finish the
        // quest.
        if ((now >= 0 && slot->endTime <= static_cast<uint64_t>(now)) || (record && slot->count >= record->nGoal))
            slot->state = 3;
    }
    // A finished quest lights the notice badge; one no longer finished puts it out.
    CheckQuestNotice(9, false);
    QuestWindows().UpdateQuestBookBadge();
}

bool CDailyQuest::IsRenewal() const {
    for (const DailyQuestInfo& slot : m_aSlots)
        if (slot.state == 1) return true;
    return false;
}

bool CDailyQuest::IsPossibleQuest() const {
    CContentsOpenMgr* contents = CContentsOpenMgr::GetInstance();
    const CPropDailyQuest* table = CPropDailyQuest::GetInstance();
    // The limit is exclusive: with a daily maximum of 5, four completions still allow another
    // quest and five do not. A missing manager or table means no.
    return contents && contents->IsOpen(16, false) && table && m_nCompleted < table->GetDailyMaxNum();
}

int CDailyQuest::GetDailActivityCnt() const {
    int count = 0;
    for (const DailyQuestInfo& slot : m_aSlots)
        if (slot.state != 1) ++count;
    return count;
}

// ---- Installed by the floor list.
void InstallDailyQuest() {
    // The login record's daily quests block; a record cut inside it stops the record there.
    SetLoginBlockReader(ELoginBlock::kDailyQuests, [](CAr& ar) {
        if (CDailyQuest* daily = CDailyQuest::GetInstance()) daily->SerializeClient(ar);
        return !ar.IsShortRead();
    });
}
