/*
 * Holds the player's local quests and race missions as the server reports them. The login blocks
 * replace all held data, and later messages change single entries or slots. A local quest's count
 * is compared with its table goal after each change, which can move it from state 1 to 2 on the
 * client. Changes that affect which movers are targets are passed on to the zone, while an open
 * quest page is told through hooks that may be unset.
 */
#include "quest/LocalQuest.h"

#include <cstdio>
#include <new>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/Registered.h"
#include "core/Singleton.h"
#include "data/ContentsOpenMgr.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/PropLocalQuest.h"
#include "data/PropMover.h"
#include "features/PropRaceMission.h"
#include "world/LoginRecordBlocks.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

void LocalQuestInfo::Serialize(CAr& ar) {
    if (!ar.IsLoading()) return;
    // The fields are read in wire order and take 2 + 1 + 2 + 2 = 7 bytes, which must stay equal to
    // kEntryBytes because SerializeClient checks the block's size with it.
    id = ar.GetWord();
    state = ar.GetByte();
    count = ar.GetWord();
    level = ar.GetWord();
}

namespace {

// A new or finished local quest or race mission changes which movers are quest targets.
void RefreshMoverQuestTargets() {
    if (CZone2D* zone = CZone2D::GetInstance()) zone->UpdateQuestTargets(true);
}

} // namespace

CLocalQuest* CLocalQuest::m_pInstance = nullptr;

IMPLEMENT_REGISTERED_SLOT(CLocalQuest::PageHooks, s_pageHooks, CLocalQuest::SetPageHooks)

void CLocalQuest::UpdatePage(const LocalQuestInfo& entry) {
    // With no page registered the hook is null and the update is dropped.
    if (s_pageHooks.update) s_pageHooks.update(entry);
}

void CLocalQuest::UpdatePageCount() {
    if (s_pageHooks.updateCount) s_pageHooks.updateCount();
}

IMPLEMENT_SINGLETON(CLocalQuest)

void CLocalQuest::Clear() {
    m_nDoneCount = 0;
    m_vecEntries.clear();
}

void CLocalQuest::SerializeClient(CAr& ar) {
    if (!ar.IsLoading()) return;
    // Clearing comes first, so a refused block leaves no entries from before, only the new done
    // count.
    Clear();
    m_nDoneCount = ar.GetByte();
    const int count = ar.GetByte();
    // Checked before any entry is built: 3 entries need 21 bytes, so with 20 left the whole list
    // is refused instead of being filled from missing data.
    if (static_cast<unsigned long long>(count) * kEntryBytes > ar.GetBytesLeft()) {
        CLogText::LogMobile(plat::core::kInfo, "local quests: %d entries in %llu bytes: refused", count,
                            ar.GetBytesLeft());
        ar.RefuseRest();
        return;
    }
    for (int i = 0; i < count; ++i) {
        auto entry = std::make_unique<LocalQuestInfo>();
        entry->Serialize(ar);
        m_vecEntries.push_back(std::move(entry));
        // An entry can arrive in state 1 with its goal already met; it then turns 2 during
        // loading.
        CheckQuest(m_vecEntries.back().get());
    }
}

// A held entry is overwritten in place, so pointers to it stay valid and its position in the list
// is kept. The mover targets are refreshed here for a new id; for a held one that happens only if
// CheckQuest finishes it.
void CLocalQuest::UpdateLocalQuest(const LocalQuestInfo& entry) {
    LocalQuestInfo* held = GetLocalQuestInfo(entry.id);
    if (held) {
        *held = entry;
    } else {
        m_vecEntries.push_back(std::make_unique<LocalQuestInfo>(entry));
        held = m_vecEntries.back().get();
        RefreshMoverQuestTargets();
    }
    CheckQuest(held);
}

// Erasing frees the entry, so pointers to it from GetLocalQuestInfo or GetQuests must not be used
// afterwards. Pointers to the other entries survive, since the vector moves only their owners.
void CLocalQuest::DeleteLocalQuest(int id) {
    for (auto it = m_vecEntries.begin(); it != m_vecEntries.end(); ++it)
        if ((*it)->id == id) {
            m_vecEntries.erase(it);
            return;
        }
}

// An id that isn't held leaves the counter alone, so a repeated message can't count a quest twice.
// GetQuestCount stays the same: 4 held and 1 done become 3 held and 2 done.
bool CLocalQuest::CompleteLocalQuest(int id) {
    if (!GetLocalQuestInfo(id)) return false;
    DeleteLocalQuest(id);
    ++m_nDoneCount;
    return true;
}

// The count is replaced, not added to. A lower count doesn't bring an entry back from state 2,
// since CheckQuest only moves it forward.
LocalQuestInfo* CLocalQuest::ChangeCount(int id, int count) {
    LocalQuestInfo* entry = GetLocalQuestInfo(id);
    if (!entry) return nullptr;
    entry->count = count;
    CheckQuest(entry);
    return entry;
}

LocalQuestInfo* CLocalQuest::GetLocalQuestInfo(int id) const {
    for (const auto& entry : m_vecEntries)
        if (entry->id == id) return entry.get();
    return nullptr;
}

// Returns a copy, so it works for a quest already removed on completion: the id is kept and state,
// count and level are 0.
LocalQuestInfo CLocalQuest::GetLocalQuestInfoWithCompletion(int id) const {
    if (const LocalQuestInfo* entry = GetLocalQuestInfo(id)) return *entry;
    LocalQuestInfo none;
    none.id = id;
    return none;
}

// With a goal of 10, a count of 9 changes nothing and 10 turns the entry 2. The state test makes
// this happen once per run through state 1, so the targets aren't refreshed on each later call. An
// entry without a table record stays in progress.
void CLocalQuest::CheckQuest(LocalQuestInfo* entry) {
    if (!entry || entry->state != 1) return;
    const CPropLocalQuest* table = CPropLocalQuest::GetInstance();
    const PropLocalQuest* record = table ? table->GetLocalQuest(entry->id) : nullptr;
    if (record && entry->count >= record->nGoal) {
        entry->state = 2;
        RefreshMoverQuestTargets();
    }
}

bool CLocalQuest::IsPossibleQuest() const {
    CContentsOpenMgr* contents = CContentsOpenMgr::GetInstance();
    CUser2D* player = CUser2D::GetActiveUser();
    if (!contents || !player || !contents->IsOpen(14, false)) return false;
    const CPropLocalQuest* table = CPropLocalQuest::GetInstance();
    // The day's limit counts completed quests, not held ones: with a limit of 5, a done count of 5
    // ends the search here.
    if (!table || m_nDoneCount >= table->GetLocalMaxNum()) return false;
    for (const PropLocalQuest* record : table->GetLocalQuestList()) {
        if (!record || record->nLevel > player->GetLevel() || record->nRace != player->GetRace()) continue;
        // With no entries held, a table record that fits the player's race and level is enough.
        // Otherwise the record must match a held entry that is still in state 0 and whose own
        // level the player has reached.
        if (m_vecEntries.empty()) return true;
        const LocalQuestInfo* entry = GetLocalQuestInfo(record->nId);
        if (entry && entry->state == 0 && entry->level <= player->GetLevel()) return true;
    }
    return false;
}

std::vector<const LocalQuestInfo*> CLocalQuest::GetQuests() const {
    std::vector<const LocalQuestInfo*> quests;
    quests.reserve(m_vecEntries.size());
    for (const auto& entry : m_vecEntries) quests.push_back(entry.get());
    return quests;
}

CRaceMission* CRaceMission::m_pInstance = nullptr;

IMPLEMENT_SINGLETON(CRaceMission)

void CRaceMission::Init() {
    for (int i = 0; i < kSlots; ++i) m_aSlots[i] = RaceMission{i, 0, 0};
}

void CRaceMission::SerializeClient(CAr& ar) {
    if (!ar.IsLoading()) return;
    // Slots that the block doesn't name end up at count 0 and state 0, not at their old values.
    Init();
    const int count = ar.GetWord();
    // Each entry takes 2 + 2 + 1 = 5 bytes, so 8 entries need 40.
    if (static_cast<unsigned long long>(count) * 5 > ar.GetBytesLeft()) {
        CLogText::LogMobile(plat::core::kInfo, "race missions: %d entries in %llu bytes: refused", count,
                            ar.GetBytesLeft());
        ar.RefuseRest();
        return;
    }
    for (int i = 0; i < count; ++i) {
        // All three fields are read before the index is tested, so a dropped entry still leaves
        // the archive at the start of the next one.
        const int index = ar.GetWord();
        const int progress = ar.GetWord();
        const int state = ar.GetByte();
        if (index < kSlots) m_aSlots[index] = RaceMission{index, progress, state};
    }
}

void CRaceMission::ChangeInfo(int index, int count, int state) {
    if (index < 0 || index >= kSlots) return;
    m_aSlots[index].count = count;
    // Must be worked out before the new state is stored. Going from 0 to 1 refreshes the targets,
    // a new count within state 1 doesn't, and state 2 does even when it is repeated.
    const bool refresh = (state != m_aSlots[index].state && state == 1) || state == 2;
    m_aSlots[index].state = state;
    if (refresh) RefreshMoverQuestTargets();
}

const RaceMission* CRaceMission::GetRaceMission(int index) const {
    return index >= 0 && index < kSlots ? &m_aSlots[index] : nullptr;
}

bool CRaceMission::IsActivity(int index) const {
    const RaceMission* slot = GetRaceMission(index);
    return slot && slot->state == 1;
}

std::string CRaceMission::GetMissionString(const PropRaceMission* mission) const {
    if (!mission) return std::string();
    const RaceMission* slot = GetRaceMission(mission->id);
    const int count = slot ? slot->count : 0;
    CUser2D* player = CUser2D::GetActiveUser();
    const int race = player ? player->GetRace() : 0;
    // The race indexes the per-race monster and item arrays, and only 1 and 2 are accepted. For
    // other values, or with no active player, the name stays empty and the text is just the
    // numbers, such as "3/10 ".
    const bool raced = race >= 1 && race <= 2;
    std::string name;
    char text[96];
    switch (mission->kind) {
    case PropRaceMission::kHunt: {
        CPropMover* movers = CPropMover::GetInstance();
        const PropMover* mover =
            movers && raced ? movers->GetPropMover(static_cast<int>(mission->huntMonsters[race])) : nullptr;
        if (mover) name = mover->GetNameString();
        std::snprintf(text, sizeof text, "%d/%d %s", count, mission->huntCount, name.c_str());
        return text;
    }
    case PropRaceMission::kCollect: {
        CPropItem* items = CPropItem::GetInstance();
        const PropItem* item =
            items && raced ? items->GetPropItem(static_cast<int>(mission->collectItems[race])) : nullptr;
        if (item) name = item->GetNameString();
        std::snprintf(text, sizeof text, "%d/%d %s", count, mission->collectCount, name.c_str());
        return text;
    }
    case PropRaceMission::kDefeat: return LocalText("%d/%d 상대종족 처치(어시포함)", count, mission->defeatCount);
    default: return std::string();
    }
}

// ---- Installed by the floor list.
void InstallLocalQuest() {
    // The login record's local quests and race missions blocks; a record cut inside one stops there.
    SetLoginBlockReader(ELoginBlock::kLocalQuests, [](CAr& ar) {
        if (CLocalQuest* local = CLocalQuest::GetInstance()) local->SerializeClient(ar);
        return !ar.IsShortRead();
    });
    SetLoginBlockReader(ELoginBlock::kRaceMissions, [](CAr& ar) {
        if (CRaceMission* race = CRaceMission::GetInstance()) race->SerializeClient(ar);
        return !ar.IsShortRead();
    });
}
