#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "quest/Quest.h"

class CAr;

// The player's quests of one category and the category's done flags (index n, 1 to 64, is bit n - 1;
// other indexes have no flag). Each held quest lives in its own allocation, so a CQuest* stays valid
// until that quest is removed, whatever else the category or the manager does.
class CQuestCategory {
public:
    static constexpr int kFlagCount = 64;

    explicit CQuestCategory(int number = 0) : m_nNumber(number) {}
    CQuestCategory(const CQuestCategory& other);
    CQuestCategory& operator=(const CQuestCategory& other);
    CQuestCategory(CQuestCategory&&) noexcept = default;
    CQuestCategory& operator=(CQuestCategory&& other) noexcept;
    // The held quests are destroyed with the category.
    ~CQuestCategory();

    int GetNumber() const { return m_nNumber; }
    uint64_t GetCompleteFlags() const { return m_qwCompleteFlags; }
    bool IsEmpty() const { return m_vecQuests.empty() && m_qwCompleteFlags == 0; }
    int GetQuestCount() const { return static_cast<int>(m_vecQuests.size()); }
    // Held quest `i` in the order the quests were added or read; null outside.
    CQuest* GetQuestAt(int i) const;

    CQuest* FindQuest(int index) const;
    // Null when that index is held already; else the new quest in progress.
    CQuest* AddQuest(int index);
    // Files a quest read from a record (its category is this one's); null when its index is held.
    CQuest* AddQuest(const CQuest& quest);
    // Removes the held quest of that index, else clears the index's done flag.
    void DeleteQuest(int index);
    // Removes every quest and flag.
    void Clear();

    bool IsActivity(int index) const;
    bool IsSucceed(int index) const;
    bool IsComplete(int index) const;
    bool IsCompleteFlag(int index) const;
    void SetCompleteFlag(int index, bool on);
    int GetCompleteFlagCount() const;
    // Every quest of the table's category of this number is done (false without that category).
    bool IsCompleteCategory() const;
    // -1 for an empty category; 3 when done; else the held quest's status; else -1.
    int GetStatus(int index) const;
    // Hands the quest in: false when nothing is held, or when a quest that is not repeatable is not
    // held. A quest that is not repeatable gets its done flag; the held quest is removed.
    bool SetCompleted(int index);

    // Category record: BYTE number, UINT64 done flags.
    void Serialize(CAr& ar);

private:
    static bool HasFlag(int index) { return index >= 1 && index <= kFlagCount; }
    void Destroy(size_t position);

    int m_nNumber = 0;
    uint64_t m_qwCompleteFlags = 0;
    std::vector<std::unique_ptr<CQuest>> m_vecQuests;
};
