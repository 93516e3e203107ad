#include "world/PlayerQuests.h"

#include "core/Registered.h"

namespace {

// A player without quests and without a tracker: the world runs without the quest floor.
struct CNoPlayerQuests final : IPlayerQuests {
    CQuest* FindQuest(const QuestId&) override { return nullptr; }
    int GetQuestStatus(const QuestId&) override { return -1; }
    bool IsSucceed(const CQuest&) override { return false; }
    bool IsEmptyEndCondition(const CQuest&, bool) override { return false; }
    PROPQUEST* GetPropQuest(const CQuest&) override { return nullptr; }
    bool HasTracker() override { return false; }
    void SelectAutoMoveQuestPanel(const QuestId&) override {}
    void SelectAutoMoveLocalQuestPanel(int) override {}
    void DeleteMoveBtn() override {}
    void DeleteSelectEffect() override {}
    void SendRequestNPC(CCtrl2D*, bool) override {}
    void SendRequestNPCWithCharacterKey(const std::string&, bool) override {}
    bool IsSendDelayMsgTimeOver() override { return true; }
    bool IsQuestDone(const QuestId&) override { return false; }
    bool IsBeginCondition(CMover2D*, const QuestId&, bool) override { return false; }
    std::vector<QuestId> GetActivityQuests() override { return {}; }
    std::vector<int> GetProgressLocalQuests() override { return {}; }
    std::vector<int> GetActiveRaceMissions() override { return {}; }
    bool IsRaceMissionActivity(int) override { return false; }
};

} // namespace

IPlayerQuests& PlayerQuests() {
    static CNoPlayerQuests none;
    return CRegistered<IPlayerQuests>::Get(none);
}

void SetPlayerQuests(IPlayerQuests* quests) {
    CRegistered<IPlayerQuests>::Set(quests);
}
