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
    int GetQuestStatus(const QuestId& quest) override {
        const CQuestManager* quests = CQuestManager::m_pInstance;
        return quests ? quests->GetQuestStatus(quest) : -1;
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

    void SendRequestNPC(CCtrl2D* npc, bool talk) override {
        if (CNetMsgQuest* quests = CNetMsgQuest::GetInstance()) quests->SendRequestNPC(npc, talk);
    }
    void SendRequestNPCWithCharacterKey(const std::string& key, bool talk) override {
        if (CNetMsgQuest* quests = CNetMsgQuest::GetInstance()) quests->SendRequestNPCWithCharacterKey(key, talk);
    }
    bool IsSendDelayMsgTimeOver() override {
        CNetMsgQuest* quests = CNetMsgQuest::GetInstance();
        return !quests || quests->IsSendDelayMsgTimeOver();
    }
};

// Installs the link when the library loads, so that every caller (tests included) sees the quests.
struct CPlayerQuestsRegistrar {
    CPlayerQuestsRegistrar() {
        static CPlayerQuestsLink link;
        SetPlayerQuests(&link);
    }
} g_playerQuestsRegistrar;

} // namespace
