#include "core/Registered.h"
#include "messages/NetGameHooks.h"
#include "quest/QuestHUD.h"
#include "quest/QuestManager.h"
#include "quest/QuestWindowLink.h"

namespace {

// A zone entered: the count of quests that can be taken, and the open dialogue's lines go. The player's
// own record: the categories the level reaches are asked for.
struct CQuestEntryLink final : INetGameQuests {
    void OnJoinZone() override {
        if (CQuestManager* quests = CQuestManager::GetInstance()) quests->UpdateAcceptableCount();
        QuestWindows().ClearDialog();
    }
    void OnOwnRecord(CUser2D* player) override {
        if (CQuestManager* quests = CQuestManager::GetInstance()) quests->UpdateCategory(player);
    }
};

} // namespace

// ---- Installed by the floor list.
void InstallQuestLevelLink() {
    static CQuestEntryLink entries;
    CRegistered<INetGameQuests>::Set(&entries);
    // A new level of the player: the quest HUD shows its quests again, and the categories the level reaches
    // are asked for, and the notices of the promotion quest, the level rewards and the new skills are evaluated again.
    SetLevelQuestsHook([](CUser2D* player) {
        if (CQuestHUD* hud = CQuestHUD::GetInstance()) hud->UpdateStatus(nullptr, nullptr);
        if (CQuestManager* quests = CQuestManager::GetInstance()) quests->UpdateCategory(player);
        CheckQuestNotice(14, false);
        CheckQuestNotice(5, false);
        CheckQuestNotice(17, false);
    });
}
