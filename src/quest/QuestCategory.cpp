/*
 * Keeps the held quests of one category beside a 64-bit word of done flags. SetCompleted is where
 * a quest passes from one to the other: the flag is set, then the held object is removed. Removals
 * go through Destroy, which gives notice while the pointer is still valid; dropping a quest by
 * another route would leave the auto-play driver or the auto-collector with a dead pointer.
 */
#include "quest/QuestCategory.h"

#include <bit>

#include "core/Ar.h"
#include "data/PropQuest.h"

// The copy gets quest objects of its own, so a CQuest* taken from the source never refers to the
// copy.
CQuestCategory::CQuestCategory(const CQuestCategory& other)
    : m_nNumber(other.m_nNumber), m_qwCompleteFlags(other.m_qwCompleteFlags) {
    m_vecQuests.reserve(other.m_vecQuests.size());
    for (const auto& quest : other.m_vecQuests) m_vecQuests.push_back(std::make_unique<CQuest>(*quest));
}

// The copy is complete before any old quest is destroyed, so a failed allocation leaves this
// category unchanged.
CQuestCategory& CQuestCategory::operator=(const CQuestCategory& other) {
    if (this == &other) return *this;
    CQuestCategory copy(other);
    *this = std::move(copy);
    return *this;
}

// Written out because a defaulted move would drop the held quests without the notice that Clear
// gives. The source loses its quests but keeps its number and flags.
CQuestCategory& CQuestCategory::operator=(CQuestCategory&& other) noexcept {
    if (this == &other) return *this;
    Clear();
    m_nNumber = other.m_nNumber;
    m_qwCompleteFlags = other.m_qwCompleteFlags;
    m_vecQuests = std::move(other.m_vecQuests);
    other.m_vecQuests.clear();
    return *this;
}

CQuestCategory::~CQuestCategory() {
    Clear();
}

void CQuestCategory::Clear() {
    while (!m_vecQuests.empty()) Destroy(m_vecQuests.size() - 1);
    m_qwCompleteFlags = 0;
}

// The notice must come before the erase. Later quests move down one position, but their objects
// stay where they are in memory.
void CQuestCategory::Destroy(size_t position) {
    CQuest::OnQuestGone(m_vecQuests[position].get());
    m_vecQuests.erase(m_vecQuests.begin() + static_cast<std::ptrdiff_t>(position));
}

CQuest* CQuestCategory::GetQuestAt(int i) const {
    return i >= 0 && i < GetQuestCount() ? m_vecQuests[static_cast<size_t>(i)].get() : nullptr;
}

CQuest* CQuestCategory::FindQuest(int index) const {
    for (const auto& quest : m_vecQuests)
        if (quest->GetIndex() == index) return quest.get();
    return nullptr;
}

CQuest* CQuestCategory::AddQuest(int index) {
    return AddQuest(CQuest(m_nNumber, index));
}

CQuest* CQuestCategory::AddQuest(const CQuest& quest) {
    if (FindQuest(quest.GetIndex())) return nullptr;
    m_vecQuests.push_back(std::make_unique<CQuest>(quest));
    return m_vecQuests.back().get();
}

// Does one of two things per call: when a quest is both held and flagged, only the held object
// goes and the flag stays. SetCompleted relies on this.
void CQuestCategory::DeleteQuest(int index) {
    for (size_t i = 0; i < m_vecQuests.size(); ++i)
        if (m_vecQuests[i]->GetIndex() == index) return Destroy(i);
    SetCompleteFlag(index, false);
}

bool CQuestCategory::IsActivity(int index) const {
    const CQuest* quest = FindQuest(index);
    return quest && quest->IsActivity();
}

bool CQuestCategory::IsSucceed(int index) const {
    const CQuest* quest = FindQuest(index);
    return quest && quest->IsSucceed();
}

bool CQuestCategory::IsComplete(int index) const {
    return !IsEmpty() && IsCompleteFlag(index);
}

// The range test also guards the shift, since index 0 would shift by -1. Index 3 reads bit 2, so
// flags of 4 answer true for it.
bool CQuestCategory::IsCompleteFlag(int index) const {
    return HasFlag(index) && ((m_qwCompleteFlags >> (index - 1)) & 1) != 0;
}

void CQuestCategory::SetCompleteFlag(int index, bool on) {
    if (!HasFlag(index)) return;
    // The one has to be 64 bits wide, as indexes above 32 shift past the end of a 32-bit value.
    const uint64_t bit = uint64_t{1} << (index - 1);
    m_qwCompleteFlags = on ? (m_qwCompleteFlags | bit) : (m_qwCompleteFlags & ~bit);
}

int CQuestCategory::GetCompleteFlagCount() const {
    return std::popcount(m_qwCompleteFlags);
}

// Compares only the number of flags with the table's quest count, not which flags are set.
bool CQuestCategory::IsCompleteCategory() const {
    CPropQuest* table = CPropQuest::GetInstance();
    const PROPQUESTCATEGORY* category = table ? table->GetQuestCategory(m_nNumber) : nullptr;
    return category && GetCompleteFlagCount() == category->nQuestCount;
}

// The done flag wins over a held quest: one held at status 1 whose flag is set reports 3.
int CQuestCategory::GetStatus(int index) const {
    if (IsEmpty()) return -1;
    if (IsCompleteFlag(index)) return CQuest::STATUS_COMPLETE;
    const CQuest* quest = FindQuest(index);
    return quest ? quest->GetState() : -1;
}

// The first test asks whether the category holds any quest, the later one whether it holds this
// one. A quest without a table record is treated as not repeatable.
bool CQuestCategory::SetCompleted(int index) {
    if (m_vecQuests.empty()) return false;
    CPropQuest* table = CPropQuest::GetInstance();
    const PROPQUEST* record = table ? table->GetQuest(m_nNumber, index) : nullptr;
    // Repeatable quests are handed in again and again: they never get a done flag.
    const bool repeatable = record && record->HasFlag(QUESTFLAG_A);
    if (!repeatable) {
        if (!FindQuest(index)) return false;
        SetCompleteFlag(index, true);
    }
    DeleteQuest(index);
    return true;
}

// Held quests are not part of this record, and loading leaves the list of them as it is.
void CQuestCategory::Serialize(CAr& ar) {
    if (ar.IsLoading()) {
        m_nNumber = ar.GetByte();
        m_qwCompleteFlags = ar.GetUInt64();
        return;
    }
    ar.PutByte(static_cast<unsigned char>(m_nNumber));
    ar.PutUInt64(m_qwCompleteFlags);
}
