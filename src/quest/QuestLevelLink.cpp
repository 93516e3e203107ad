#include "messages/NetGameHooks.h"
#include "quest/QuestHUD.h"
#include "quest/QuestManager.h"
#include "quest/QuestWindowLink.h"

// ---- Installed by the floor list.
void InstallQuestLevelLink() {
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
