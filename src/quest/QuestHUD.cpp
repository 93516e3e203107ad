#include "quest/QuestHUD.h"

CQuestHUD* CQuestHUD::m_pInstance = nullptr;

CQuestHUD* CQuestHUD::create() {
    CQuestHUD* hud = plat::core::createAutoreleased<CQuestHUD>();
    if (hud) m_pInstance = hud;
    return hud;
}

CQuestHUD::~CQuestHUD() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CQuestHUD::SelectAutoMoveQuestPanel(const QuestId& quest) {
    m_autoMoveQuest = quest;
    m_nAutoMoveLocalQuest = 0;
    m_bMoveBtn = true;
}

void CQuestHUD::SelectAutoMoveLocalQuestPanel(int localQuest) {
    m_nAutoMoveLocalQuest = localQuest;
    m_autoMoveQuest = QuestId();
    m_bMoveBtn = true;
}
