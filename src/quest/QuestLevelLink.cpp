#include "net/messages/NetGameHooks.h"
#include "quest/QuestHUD.h"
#include "quest/QuestManager.h"
#include "quest/QuestWindowLink.h"

namespace {

// A new level of the player: the quest HUD shows its quests again, and the categories the level reaches
// are asked for, and the promotion quest's notice is evaluated again.
struct CQuestLevelRegistrar {
    CQuestLevelRegistrar() {
        SetLevelQuestsHook([](CUser2D* player) {
            if (CQuestHUD* hud = CQuestHUD::GetInstance()) hud->UpdateStatus(nullptr, nullptr);
            if (CQuestManager* quests = CQuestManager::GetInstance()) quests->UpdateCategory(player);
            CheckQuestNotice(14, false);
        });
    }
} s_questLevelRegistrar;

} // namespace
