/*
 * Keeps the player's quest record as a list of categories, each with its held quests and done
 * flags, and works out from it what the player may accept. Serialize replaces the list when a
 * record is loaded; AddQuest, DeleteQuest, SetCompleted and SetQuestStatus change it afterwards.
 * The begin checks weigh a record of the CPropQuest table against the mover and this list, and
 * WalkBeginnable runs them over the whole table for GetBeginPossibleQuests and GetNextLevelQuests.
 * The acceptable count is a stored result: it stands at 0 after a load until UpdateAcceptableCount
 * runs.
 */
#include "quest/QuestManager.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/Singleton.h"
#include "data/PropQuest.h"
#include "item/Container.h"
#include "messages/NetGameHooks.h"
#include "world/LoginRecordBlocks.h"
#include "world/Mover2D.h"
#include "world/User2D.h"

CQuestManager* CQuestManager::m_pInstance = nullptr;

IMPLEMENT_SINGLETON(CQuestManager)

void CQuestManager::ClearInstance() {
    // Only the pointer is dropped; the object itself is not deleted here.
    m_pInstance = nullptr;
}

CQuestManager::~CQuestManager() {
    RemoveAll();
}

// A linear search where the first match answers. The pointer leads into the vector's own storage,
// so it must not be kept across an AddQuest that makes a category, a DeleteQuest that erases one,
// or a load.
CQuestCategory* CQuestManager::FindCategory(int number) {
    for (CQuestCategory& category : m_vecCategories)
        if (category.GetNumber() == number) return &category;
    return nullptr;
}

const CQuestCategory* CQuestManager::FindCategory(int number) const {
    for (const CQuestCategory& category : m_vecCategories)
        if (category.GetNumber() == number) return &category;
    return nullptr;
}

// A category that is not held gives null, so callers need not look for the category first.
CQuest* CQuestManager::FindQuest(int category, int index) const {
    const CQuestCategory* held = FindCategory(category);
    return held ? held->FindQuest(index) : nullptr;
}

bool CQuestManager::IsActivity(const QuestId& id) const {
    const CQuestCategory* held = FindCategory(id.GetCategory());
    return held && held->IsActivity(id.GetIndex());
}

bool CQuestManager::IsSucceed(const QuestId& id) const {
    const CQuestCategory* held = FindCategory(id.GetCategory());
    return held && held->IsSucceed(id.GetIndex());
}

bool CQuestManager::IsComplete(const QuestId& id) const {
    const CQuestCategory* held = FindCategory(id.GetCategory());
    return held && held->IsComplete(id.GetIndex());
}

// -1 means the category is not held at all; otherwise the category itself supplies the status.
int CQuestManager::GetStatus(const QuestId& id) const {
    const CQuestCategory* held = FindCategory(id.GetCategory());
    return held ? held->GetStatus(id.GetIndex()) : -1;
}

// Appends category by category and leaves what `out` already holds in place.
void CQuestManager::GetQuestVector(std::vector<CQuest*>& out) const {
    for (const CQuestCategory& category : m_vecCategories)
        for (int i = 0; i < category.GetQuestCount(); ++i) out.push_back(category.GetQuestAt(i));
}

// Makes the category on first use. Growing the vector can move its elements, so the pointer is
// taken from back() only after the insertion.
CQuest* CQuestManager::AddQuest(int category, int index) {
    CQuestCategory* held = FindCategory(category);
    if (!held) {
        m_vecCategories.emplace_back(category);
        held = &m_vecCategories.back();
    }
    return held->AddQuest(index);
}

// Index 0 stands for the whole category, which is emptied and removed; any other index deletes
// that one quest and keeps the category, with its done flags. True says that the category was
// found, not that the quest was in it.
bool CQuestManager::DeleteQuest(int category, int index) {
    if (category == 0) return false;
    for (size_t i = 0; i < m_vecCategories.size(); ++i) {
        if (m_vecCategories[i].GetNumber() != category) continue;
        if (index != 0) {
            m_vecCategories[i].DeleteQuest(index);
        } else {
            m_vecCategories[i].Clear();
            m_vecCategories.erase(m_vecCategories.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return true;
    }
    return false;
}

// Does nothing when the category is not held: unlike AddQuest, it makes none.
void CQuestManager::SetCompleted(int category, int index) {
    for (CQuestCategory& held : m_vecCategories)
        if (held.GetNumber() == category) held.SetCompleted(index);
}

void CQuestManager::RemoveAll() {
    for (CQuestCategory& category : m_vecCategories) category.Clear();
    m_vecCategories.clear();
}

// Status 0 wipes the quest, both the held entry and its done flag. A status up to STATUS_SUCCEED
// is stored on the held quest, and anything higher turns the quest into a done flag.
void CQuestManager::SetQuestStatus(QuestId id, int status) {
    if (status == 0) {
        if (CQuestCategory* held = FindCategory(id.GetCategory()); held && held->FindQuest(id.GetIndex()))
            held->DeleteQuest(id.GetIndex());
        if (CQuestCategory* held = FindCategory(id.GetCategory())) held->SetCompleteFlag(id.GetIndex(), false);
        return;
    }
    CQuest* quest = FindQuest(id);
    // This runs for a done status too: AddQuest makes a missing category, so the done flag set
    // further down has a category to go into even if the quest was never held.
    if (!quest) quest = AddQuest(id.GetCategory(), id.GetIndex());
    if (status <= CQuest::STATUS_SUCCEED) {
        if (quest) quest->SetState(status);
        return;
    }
    // Done (or failed, which the unlock rules count as done): the done flag, without the held quest.
    if (CQuestCategory* held = FindCategory(id.GetCategory())) {
        held->DeleteQuest(id.GetIndex());
        held->SetCompleteFlag(id.GetIndex(), true);
    }
}

void CQuestManager::Serialize(CAr& ar) {
    // The old count belongs to the old record, so it is reset before anything is read. Only
    // loading is handled; an archive that is not loading gets nothing written.
    m_nAcceptableCount = 0;
    if (ar.IsLoading()) {
        RemoveAll();
        const int categories = ar.GetByte();
        // Each category record is 9 bytes: a count the bytes left cannot hold is the server's error.
        if (static_cast<unsigned long long>(categories) * 9 > ar.GetBytesLeft()) {
            CLogText::LogMobile(plat::core::kInfo, "quest record: %d categories in %llu bytes: refused", categories,
                                ar.GetBytesLeft());
            ar.RefuseRest();
            m_bTestEnabled = false;
            return;
        }
        // The count has passed the size check by now, so a false one cannot cause a large
        // reservation.
        m_vecCategories.reserve(static_cast<size_t>(categories));
        for (int i = 0; i < categories; ++i) {
            CQuestCategory category;
            category.Serialize(ar);
            m_vecCategories.push_back(std::move(category));
        }
        const int quests = ar.GetByte();
        int dropped = 0;
        // The smallest quest record is 3 bytes (a done status alone).
        if (static_cast<unsigned long long>(quests) * 3 > ar.GetBytesLeft()) {
            // With 10 quests announced, at least 30 bytes must be left; 29 refuse them all. The
            // categories read before stay in the list, with no held quests added from this block.
            CLogText::LogMobile(plat::core::kInfo, "quest record: %d quests in %llu bytes: refused", quests,
                                ar.GetBytesLeft());
            ar.RefuseRest();
        } else {
            for (int i = 0; i < quests && !ar.IsShortRead(); ++i) {
                CQuest quest;
                quest.Serialize(ar);
                // The categories come first in the record because a quest is only put into one
                // already listed; none is made for it here.
                CQuestCategory* held = FindCategory(quest.GetCategory());
                if (!held || !held->AddQuest(quest)) ++dropped;
            }
        }
        if (dropped)
            CLogText::LogMobile(plat::core::kInfo,
                                "quest record: %d quests outside the listed categories (or held twice) dropped",
                                dropped);
    }
    // Test quests are closed again after each load, since their begin condition needs this flag.
    m_bTestEnabled = false;
}

bool CQuestManager::IsBeginCondition(CMover2D* mover, const QuestId& id, bool checkLevel) const {
    // Without a table the record is null, which the check below answers with false.
    CPropQuest* table = CPropQuest::GetInstance();
    return IsBeginCondition(mover, table ? table->GetQuest(id) : nullptr, checkLevel);
}

namespace {

// Whether the record's conditions are met, the player's categories found by `held` (a number to the
// first category of that number, or null).
template <class Held>
bool BeginConditionMet(CMover2D* mover, const PROPQUEST* record, bool checkLevel, bool testEnabled, Held held) {
    if (!record || !mover) return false;
    // Each condition the record sets adds to `needed` and each one fulfilled adds to `met`. A
    // minimum level of 10 and one earlier quest make needed 2; a player of level 12 who has
    // finished that quest reaches met 2 and may begin.
    int needed = 0;
    int met = 0;
    if (record->IsTest()) {
        ++needed;
        if (testEnabled) ++met;
    }
    // Both limits at 0 mean no level condition, and a maximum of 0 alone means no upper limit:
    // with 20 and 0, level 35 passes; with 0 and 10, level 11 does not.
    if (checkLevel && (record->sMinLevel != 0 || record->sMaxLevel != 0)) {
        ++needed;
        const int level = mover->GetLevel();
        if (level >= record->sMinLevel && (record->sMaxLevel == 0 || level <= record->sMaxLevel)) ++met;
    }
    for (const CONDQUEST& condition : record->aBeginQuests) {
        // A zero in either number marks an unused entry, which must not count as needed.
        if (condition.nCategory == 0 || condition.nIndex == 0) continue;
        ++needed;
        const QuestId before(condition.nCategory, condition.nIndex);
        const CQuestCategory* category = held(before.GetCategory());
        // bProgress asks for the earlier quest to be running; otherwise it must be done. A
        // category the player does not hold leaves the condition unmet.
        if (category &&
            (condition.bProgress ? category->IsActivity(before.GetIndex()) : category->IsComplete(before.GetIndex())))
            ++met;
    }
    if (record->chRace != 0) {
        ++needed;
        if (mover->GetRace() == record->chRace) ++met;
    }
    if (record->byJob != 0) {
        ++needed;
        if (mover->GetClass() == record->byJob) ++met;
    }
    if (!record->bNoBeginItems) {
        const int job = mover->GetClass();
        // List 0 applies to every class and list `job` to the player's own. Job 0 gets no second
        // list, or the common items would be counted twice.
        const OBJPACK* lists[2] = {&record->aBeginItems[0],
                                   job > 0 && job < kQuestClassCount ? &record->aBeginItems[job] : nullptr};
        for (const OBJPACK* list : lists) {
            if (!list) continue;
            const int count = std::min<int>(list->wCount, OBJPACK::kCapacity);
            needed += count;
            for (int i = 0; i < count; ++i) {
                const OBJNUM& entry = list->aEntry[i];
                // One item short settles the answer, so the rest is not looked at.
                if (mover->GetContainer()->SumItemNum(entry.wIndex, true, true, false) < entry.wCount) return false;
                ++met;
            }
        }
    }
    // A record that set no counted condition is not beginnable. With checkLevel off the level
    // range is not counted, so a record with nothing but a level range gives false as well.
    return needed > 0 && met == needed;
}

} // namespace

bool CQuestManager::IsBeginCondition(CMover2D* mover, const PROPQUEST* record, bool checkLevel) const {
    return BeginConditionMet(mover, record, checkLevel, m_bTestEnabled,
                             [this](int number) { return FindCategory(number); });
}

void CQuestManager::WalkBeginnable(bool mainOnly, bool checkLevel, bool firstOnly, std::vector<QuestId>* out) const {
    CMover2D* mover = CUser2D::GetActiveUser();
    CPropQuest* table = CPropQuest::GetInstance();
    if (!mover || !table || !out) return;
    // The player's categories by number, once for the walk, in a flat array over the table's numbers
    // (the first of a number answers, as FindCategory; a number beyond the table's is looked for in the
    // list): each of the table's quests, and each quest its conditions name, is then checked without a
    // search or a hash.
    const int numbers = table->GetCategorySize();
    // These pointers lead into m_vecCategories and hold because the walk does not change the list.
    std::vector<const CQuestCategory*> byNumber(static_cast<size_t>(numbers), nullptr);
    for (const CQuestCategory& held : m_vecCategories)
        if (held.GetNumber() >= 0 && held.GetNumber() < numbers && !byNumber[static_cast<size_t>(held.GetNumber())])
            byNumber[static_cast<size_t>(held.GetNumber())] = &held;
    const auto find = [&](int number) -> const CQuestCategory* {
        return number >= 0 && number < numbers ? byNumber[static_cast<size_t>(number)] : FindCategory(number);
    };
    // The indices of the category in hand held in progress or succeeded, a flag an index.
    std::vector<uint8_t> taken;
    // A category holds an index once (AddQuest refuses a second), so the flags and the held category's
    // done flags answer as IsGetQuest.
    for (int slot = 0; slot < numbers; ++slot) {
        const PROPQUESTCATEGORY* category = table->GetCategoryVector()[static_cast<size_t>(slot)].get();
        if (!category || (mainOnly && category->nKind != QUEST_KIND_MAIN)) continue;
        // The category in hand is the one the table finds by its number when it stands at its number's
        // slot: its records are read in place rather than looked up again for each quest.
        const bool inPlace = category->sNumber == slot;
        const CQuestCategory* held = find(category->sNumber);
        const int slots = category->GetSlotCount();
        // assign clears the flags of the category before while reusing the buffer.
        taken.assign(static_cast<size_t>(slots), 0);
        if (held)
            for (int q = 0; q < held->GetQuestCount(); ++q)
                if (const CQuest* quest = held->GetQuestAt(q); (quest->IsActivity() || quest->IsSucceed()) &&
                                                               quest->GetId().GetIndex() >= 0 &&
                                                               quest->GetId().GetIndex() < slots)
                    taken[static_cast<size_t>(quest->GetId().GetIndex())] = 1;
        for (int i = 0; i < slots; ++i) {
            // Running, succeeded and done quests are passed over before the costlier condition
            // check. A quest held in some other state is still tested and can be listed.
            if (taken[static_cast<size_t>(i)] || (held && held->IsComplete(i))) continue;
            const QuestId id(category->sNumber, i);
            // Index 0 yields a null record, which the check refuses, so no id with index 0 is
            // listed through this path.
            const PROPQUEST* record = !inPlace ? table->GetQuest(id) : i == 0 ? nullptr : category->GetPropQuest(i);
            if (!BeginConditionMet(mover, record, checkLevel, m_bTestEnabled, find)) continue;
            out->push_back(id);
            // Ends the whole walk, not just this category: the result is the first match in table
            // order, by slot and then by index.
            if (firstOnly) return;
        }
    }
}

void CQuestManager::GetBeginPossibleQuests(std::vector<QuestId>* out) const {
    // Quests of every kind, with the level range applied; the ids are appended to `out`.
    WalkBeginnable(false, true, false, out);
}

void CQuestManager::GetNextLevelQuests(std::vector<QuestId>* out) const {
    // Main-story quests only, with the level range ignored, and at most one id: the first whose
    // other conditions are met.
    WalkBeginnable(true, false, true, out);
}

int CQuestManager::UpdateAcceptableCount() {
    std::vector<QuestId> possible;
    GetBeginPossibleQuests(&possible);
    CPropQuest* table = CPropQuest::GetInstance();
    int count = 0;
    for (const QuestId& id : possible) {
        if (!table || table->IsGuildQuest(id.GetCategory()) || table->IsDailyQuest(id.GetCategory())) continue;
        // Held quests in any state are left out here, including those the walk lets through
        // because they are neither running nor succeeded.
        if (FindQuest(id)) continue;
        const PROPQUEST* record = table->GetQuest(id);
        if (!record || (record->IsTest() && !m_bTestEnabled)) continue;
        ++count;
    }
    m_nAcceptableCount = count;
    return count;
}

void CQuestManager::UpdateCategory(CUser2D* user) {
    CPropQuest* table = CPropQuest::GetInstance();
    if (!user || !table) return;
    const int level = user->GetLevel();
    for (int i = 0; i < table->GetCategorySize(); ++i) {
        const int low = table->GetMinLevelTable(i);
        const int high = table->GetMaxLevelTable(i);
        // The window opens one level early: a category for levels 10 to 20 is included from level
        // 9 and is left out from 21.
        const bool inWindow = (level >= low && level <= high) || (level + 1 >= low && level + 1 <= high);
        if (!inWindow) continue;
        const CQuestCategory* held = FindCategory(i);
        // A category the player does not hold counts as unfinished. The returned category is not
        // used; the call is made for its effect in the table.
        if (!held || !held->IsCompleteCategory()) table->GetQuestCategory(i);
    }
}

// ---- Installed by the floor list.
void InstallQuestManager() {
    // The game connection's guided walk asks whether a quest is under way.
    SetQuestUnderWayHook([](int category, int index) {
        // Without a manager the answer is that no quest is under way.
        CQuestManager* quests = CQuestManager::GetInstance();
        return quests && quests->IsActivity(category, index);
    });
    // The login record's quest block; a record cut inside it stops the record there.
    SetLoginBlockReader(ELoginBlock::kQuests, [](CAr& ar) {
        if (CQuestManager* quests = CQuestManager::GetInstance()) quests->Serialize(ar);
        return !ar.IsShortRead();
    });
}
