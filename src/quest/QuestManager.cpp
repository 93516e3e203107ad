#include "quest/QuestManager.h"

#include <algorithm>
#include <new>

#include "core/DestroyInstance.h"
#include "net/messages/NetGameHooks.h"

CQuestManager* CQuestManager::m_pInstance = nullptr;

CQuestManager* CQuestManager::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CQuestManager;
        if (m_pInstance) AddDestroyInstance(&CQuestManager::DestroyInstance);
    }
    return m_pInstance;
}

void CQuestManager::DestroyInstance() {
    CQuestManager* instance = m_pInstance;
    ClearInstance();
    delete instance;
}

void CQuestManager::ClearInstance() {
    m_pInstance = nullptr;
}

void CQuestManager::SetQuestStatus(QuestId id, int status) {
    std::unique_ptr<CQuest>& quest = m_mapQuest[id];
    if (!quest) quest = std::make_unique<CQuest>(id, 0);
    quest->SetState(status);
}

int CQuestManager::GetQuestStatus(QuestId id) const {
    auto it = m_mapQuest.find(id);
    return it != m_mapQuest.end() ? it->second->GetState() : 0;
}

void CQuestManager::ClearQuests() {
    for (auto& [id, quest] : m_mapQuest) quest->SetState(0);
}

CQuest* CQuestManager::FindQuest(const QuestId& id) const {
    auto it = m_mapQuest.find(id);
    return it != m_mapQuest.end() && it->second->GetState() != 0 ? it->second.get() : nullptr;
}

std::vector<CQuest*> CQuestManager::GetHeldQuests() const {
    std::vector<CQuest*> held;
    for (const auto& [id, quest] : m_mapQuest)
        if (quest->GetState() != 0) held.push_back(quest.get());
    std::sort(held.begin(), held.end(),
              [](const CQuest* a, const CQuest* b) { return a->GetId().GetKey() < b->GetId().GetKey(); });
    return held;
}

namespace {

// The game connection's guided walk asks whether a quest is under way.
struct CQuestUnderWayRegistrar {
    CQuestUnderWayRegistrar() {
        SetQuestUnderWayHook([](int category, int index) {
            CQuestManager* quests = CQuestManager::GetInstance();
            return quests && quests->IsActivity(category, index);
        });
    }
} s_questUnderWayRegistrar;

} // namespace
