#include "quest/QuestTracePanel.h"

#include "combat/ReservedTrigger.h"
#include "core/LogText.h"
#include "data/PropQuest.h"
#include "net/NetGame.h"
#include "quest/Quest.h"
#include "quest/QuestManager.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"

void CQuestTracePanel::OnTouchedPanel() {
    CRTQuestTraceMove::Reserve(this);
}

void CQuestTracePanel::OnReservedMove(const QuestId& id) {
    CQuestManager* quests = CQuestManager::m_pInstance;
    if (!IsQuestCheck() || (quests && quests->GetQuestStatus(id) != 0)) NowMove();
}

void CQuestTracePanel::NowMove() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    CQuestManager* quests = CQuestManager::m_pInstance;
    const CQuest* held = quests ? quests->FindQuest(m_questId) : nullptr;
    if (held && player->IsDeath()) return;
    CPlayerBot* bot = CPlayerBot::GetInstance();
    bot->SetAutoMove(false);
    bot->ClearNavQuest();
    bot->ClearNavNode();
    SetSelectNav(true);
}

void CQuestTracePanel::SetSelectNav(bool navigate) {
    if (!navigate) return;
    CPlayerBot* bot = CPlayerBot::GetInstance();
    CQuestManager* quests = CQuestManager::m_pInstance;
    const CQuest* held = quests ? quests->FindQuest(m_questId) : nullptr;
    CPropQuest* table = CPropQuest::GetInstance();
    const PROPQUEST* record = table ? table->GetQuest(m_questId) : nullptr;
    auto askTheWay = [&](int state) {
        bot->SetAutoMoveTraceQuest(true);
        g_NetGame.SendNavTargetWithQuest(m_questId, state);
        bot->SetAutoHunt(false);
        bot->SetAutoCollect(false);
    };
    if (!held) {
        bot->ClearNavNode();
        bot->SetNavQuest(m_questId);
        bot->SetAutoMoveTraceQuest(true);
        // A quest accepted from the tracker is accepted, not walked to; its command is the quest
        // windows' and is not part of the client yet.
        if (record && record->HasFlag(QUESTFLAG_REMOTE_BEGIN)) {
            CLogText::LogMobile(4, "quest trace: quest %u/%u is accepted from the tracker (not built)",
                                m_questId.wCategory, m_questId.wIndex);
            return;
        }
        askTheWay(0);
        return;
    }
    const int state = held->IsSucceed() || held->IsEmptyEndCondition(true) ? 2 : 1;
    if (state == 1 && bot->IsSameNavQuest(m_questId)) return;
    bot->ClearNavNode();
    bot->SetNavQuest(m_questId);
    if (state == 2 && record && record->HasFlag(QUESTFLAG_REMOTE_END)) {
        CLogText::LogMobile(4, "quest trace: quest %u/%u is completed from the tracker (not built)",
                            m_questId.wCategory, m_questId.wIndex);
        return;
    }
    askTheWay(state);
}
