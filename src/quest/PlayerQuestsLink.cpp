/*
 * Connects the world code to the quest singletons: the quest manager, the tracker, the quest
 * messages, the local quests and the race missions. A single static link object is handed to
 * SetPlayerQuests and keeps no state of its own. Calls that need a singleton look it up afresh and
 * fall back to a fixed answer when it is missing, so callers may ask before the quest objects
 * exist. Calls that get a quest object just pass the question on to it.
 */
#include "quest/LocalQuest.h"
#include "quest/NetMsgQuest.h"
#include "quest/Quest.h"
#include "quest/QuestHUD.h"
#include "quest/QuestManager.h"
#include "world/PlayerQuests.h"

namespace {

// The player's quests, the tracker and the quest messages as the world asks for them.
class CPlayerQuestsLink final : public IPlayerQuests {
public:
    CQuest* FindQuest(const QuestId& quest) override {
        CQuestManager* quests = CQuestManager::m_pInstance;
        return quests ? quests->FindQuest(quest) : nullptr;
    }
    // Without a manager the answer is -1, the value CQuestCategory::GetStatus also gives for a
    // quest that is neither held nor done.
    int GetQuestStatus(const QuestId& quest) override {
        const CQuestManager* quests = CQuestManager::m_pInstance;
        return quests ? quests->GetStatus(quest) : -1;
    }
    bool IsSucceed(const CQuest& quest) override { return quest.IsSucceed(); }
    bool IsEmptyEndCondition(const CQuest& quest, bool deliverCounts) override {
        return quest.IsEmptyEndCondition(deliverCounts);
    }
    PROPQUEST* GetPropQuest(const CQuest& quest) override { return quest.GetPropQuest(); }

    bool HasTracker() override { return CQuestHUD::GetInstance() != nullptr; }
    void SelectAutoMoveQuestPanel(const QuestId& quest) override {
        if (CQuestHUD* tracker = CQuestHUD::GetInstance()) tracker->SelectAutoMoveQuestPanel(quest);
    }
    void SelectAutoMoveLocalQuestPanel(int localQuest) override {
        if (CQuestHUD* tracker = CQuestHUD::GetInstance()) tracker->SelectAutoMoveLocalQuestPanel(localQuest);
    }
    void DeleteMoveBtn() override {
        if (CQuestHUD* tracker = CQuestHUD::GetInstance()) tracker->DeleteMoveBtn();
    }
    void DeleteSelectEffect() override {
        if (CQuestHUD* tracker = CQuestHUD::GetInstance()) tracker->DeleteSelectEffect();
    }

    void SendRequestNPC(CCtrl2D* npc, bool talk) override {
        if (CNetMsgQuest* quests = CNetMsgQuest::GetInstance()) quests->SendRequestNPC(npc, talk);
    }
    void SendRequestNPCWithCharacterKey(const std::string& key, bool talk) override {
        if (CNetMsgQuest* quests = CNetMsgQuest::GetInstance()) quests->SendRequestNPCWithCharacterKey(key, talk);
    }
    // A missing message object counts as the delay being over, so a caller waiting on this answer
    // is not held up. The two send calls above then do nothing.
    bool IsSendDelayMsgTimeOver() override {
        CNetMsgQuest* quests = CNetMsgQuest::GetInstance();
        return !quests || quests->IsSendDelayMsgTimeOver();
    }

    // Reads the category's done flag, not the status of a held quest: a quest held with status 3
    // or 4 but without the flag answers false. An index outside 1 to 64 has no flag and is never
    // done.
    bool IsQuestDone(const QuestId& quest) override {
        const CQuestManager* quests = CQuestManager::m_pInstance;
        const CQuestCategory* category = quests ? quests->FindCategory(quest.GetCategory()) : nullptr;
        return category && category->IsComplete(quest.GetIndex());
    }
    bool IsBeginCondition(CMover2D* mover, const QuestId& quest, bool checkLevel) override {
        const CQuestManager* quests = CQuestManager::m_pInstance;
        return quests && quests->IsBeginCondition(mover, quest, checkLevel);
    }
    // Lists status 1 only, so a quest drops out once its objectives are met (status 2). The ids
    // are copies and stay usable after the quests themselves are removed.
    std::vector<QuestId> GetActivityQuests() override {
        std::vector<QuestId> ids;
        if (const CQuestManager* quests = CQuestManager::m_pInstance)
            for (const CQuest* quest : quests->GetHeldQuests())
                if (quest->IsActivity()) ids.push_back(quest->GetId());
        return ids;
    }
    std::vector<int> GetProgressLocalQuests() override {
        std::vector<int> ids;
        if (const CLocalQuest* local = CLocalQuest::m_pInstance)
            for (const LocalQuestInfo* entry : local->GetQuests())
                if (entry->IsProgress()) ids.push_back(entry->id);
        return ids;
    }
    // The numbers returned are slot positions from 0 to kSlots - 1, the same ones
    // IsRaceMissionActivity takes.
    std::vector<int> GetActiveRaceMissions() override {
        std::vector<int> slots;
        if (const CRaceMission* missions = CRaceMission::m_pInstance)
            for (int i = 0; i < CRaceMission::kSlots; ++i)
                if (missions->IsActivity(i)) slots.push_back(i);
        return slots;
    }
    bool IsRaceMissionActivity(int mission) override {
        const CRaceMission* missions = CRaceMission::m_pInstance;
        return missions && missions->IsActivity(mission);
    }
};

// Installs the link when the library loads, so that every caller (tests included) sees the quests.
struct CPlayerQuestsRegistrar {
    // Runs during static initialisation, when the quest singletons may not exist yet; that is fine
    // because the link fetches them only when it is called. The link is a function static, so the
    // pointer handed over stays valid until the program ends.
    CPlayerQuestsRegistrar() {
        static CPlayerQuestsLink link;
        SetPlayerQuests(&link);
    }
} g_playerQuestsRegistrar;

} // namespace
