#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "quest/Quest.h"
#include "data/QuestId.h"

// The player's quest model. So far its test mode (quests that carry the quest table's test flag are
// available only while it is on) and the quests the player holds with their status, which the content
// unlock rules, guide conditions and the auto-play driver ask for. A quest object stays where it is
// until the manager goes (a removed quest keeps its object at status 0), so that the auto-play driver
// and auto-collecting may hold one across frames.
class CQuestManager {
public:
    static CQuestManager* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();

    void SetTestEnabled(bool on) { m_bTestEnabled = on; }
    bool IsTestEnabled() const { return m_bTestEnabled; }

    // Quest status: 1 in progress, 2 objectives met, 3 and above completed (4 failed counts as
    // completed too). 0 removes the quest.
    void SetQuestStatus(QuestId id, int status);
    int GetQuestStatus(QuestId id) const;
    void ClearQuests();
    // The player's quest of that id, or null when the player does not hold it.
    CQuest* FindQuest(const QuestId& id) const;
    // Every quest the player holds, in ascending id order.
    std::vector<CQuest*> GetHeldQuests() const;
    bool IsActivity(int category, int index) const { return GetQuestStatus(QuestId(category, index)) == 1; }
    bool IsSucceed(int category, int index) const { return GetQuestStatus(QuestId(category, index)) == 2; }
    bool IsComplete(int category, int index) const { return GetQuestStatus(QuestId(category, index)) > 2; }

    static CQuestManager* m_pInstance;

private:
    CQuestManager() = default;

    bool m_bTestEnabled = false;
    std::unordered_map<QuestId, std::unique_ptr<CQuest>> m_mapQuest;
};
