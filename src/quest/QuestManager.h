#pragma once
#include <algorithm>
#include <vector>

#include "data/QuestId.h"
#include "quest/Quest.h"
#include "quest/QuestCategory.h"

class CAr;
class CMover2D;
struct PROPQUEST;
class CUser2D;

// The player's quest model: one CQuestCategory per category the server told about, in the order of the
// player's quest record and then in the order new ones were added. Filled by the login record, changed
// only by the quest messages. A CQuest* handed out stays valid until that quest is removed; the
// auto-play driver and the auto-collector are told when a quest they hold goes.
class CQuestManager {
public:
    static CQuestManager* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();
    ~CQuestManager();

    void SetTestEnabled(bool on) { m_bTestEnabled = on; }
    bool IsTestEnabled() const { return m_bTestEnabled; }
    int GetAcceptableCount() const { return m_nAcceptableCount; }

    // The first category of that number, or null. Valid until the next category is added or removed.
    CQuestCategory* FindCategory(int number);
    const CQuestCategory* FindCategory(int number) const;
    int GetCategoryCount() const { return static_cast<int>(m_vecCategories.size()); }
    const CQuestCategory& GetCategoryAt(int i) const { return m_vecCategories[static_cast<size_t>(i)]; }

    CQuest* FindQuest(int category, int index) const;
    CQuest* FindQuest(const QuestId& id) const { return FindQuest(id.GetCategory(), id.GetIndex()); }
    bool IsActivity(const QuestId& id) const;
    bool IsSucceed(const QuestId& id) const;
    bool IsComplete(const QuestId& id) const;
    bool IsGetQuest(const QuestId& id) const { return IsActivity(id) || IsSucceed(id) || IsComplete(id); }
    bool IsActivity(int category, int index) const { return IsActivity(QuestId(category, index)); }
    bool IsSucceed(int category, int index) const { return IsSucceed(QuestId(category, index)); }
    bool IsComplete(int category, int index) const { return IsComplete(QuestId(category, index)); }
    bool IsGetQuest(int category, int index) const { return IsGetQuest(QuestId(category, index)); }
    // -1 when the category is not held; else the category's answer.
    int GetStatus(const QuestId& id) const;
    int GetStatus(int category, int index) const { return GetStatus(QuestId(category, index)); }
    // The status as the world's triggers ask it: 0 when the quest has no status.
    int GetQuestStatus(QuestId id) const { return std::max(GetStatus(id), 0); }
    // Appends every held quest, categories in order and quests in order within each.
    void GetQuestVector(std::vector<CQuest*>& out) const;
    std::vector<CQuest*> GetHeldQuests() const {
        std::vector<CQuest*> held;
        GetQuestVector(held);
        return held;
    }

    // Null when the quest is held already; else the new quest in progress (its category made first
    // when it is not held).
    CQuest* AddQuest(int category, int index);
    // Index 0 removes the whole category; category 0 is refused.
    bool DeleteQuest(int category, int index);
    void SetCompleted(int category, int index);
    void SetCompleted(const QuestId& id) { SetCompleted(id.GetCategory(), id.GetIndex()); }
    void RemoveAll();
    // Sets a quest's status as a test or a stand-in server would: 0 removes it and its done flag, 1 and 2
    // hold it in that status, above 2 (done or failed) sets its done flag in place of the held quest.
    void SetQuestStatus(QuestId id, int status);
    void ClearQuests() { RemoveAll(); }

    // The player quest record: BYTE c, c category records, BYTE q, q quest records. A quest of a
    // category not in the list is dropped (one log line). Storing writes nothing.
    void Serialize(CAr& ar);

    bool IsBeginCondition(CMover2D* mover, const QuestId& id, bool checkLevel) const;
    void GetBeginPossibleQuests(std::vector<QuestId>* out) const;
    void GetNextLevelQuests(std::vector<QuestId>* out) const;
    int UpdateAcceptableCount();
    // Loads the table's categories of the level window (the level and the next) that are not done.
    void UpdateCategory(CUser2D* user);

    static CQuestManager* m_pInstance;

private:
    CQuestManager() = default;
    void WalkBeginnable(bool mainOnly, bool checkLevel, bool firstOnly, std::vector<QuestId>* out) const;
    // Whether the record's conditions are met; false without a record.
    bool IsBeginCondition(CMover2D* mover, const PROPQUEST* record, bool checkLevel) const;

    int m_nAcceptableCount = 0;
    bool m_bTestEnabled = false;
    std::vector<CQuestCategory> m_vecCategories;
};
