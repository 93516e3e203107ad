#include "social/ChatManager.h"

#include <new>

#include "core/DestroyInstance.h"
#include "core/AppTimer.h"
#include "edition/WeftLarchLocalUser.h"
#include "world/World.h"

namespace {
constexpr size_t kMaxLines = 200;
constexpr size_t kMaxBufferLines = 100;
}

CChatManager* CChatManager::m_pInstance = nullptr;

CChatManager* CChatManager::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CChatManager;
        AddDestroyInstance(&CChatManager::DestroyInstance);
    }
    return m_pInstance;
}

void CChatManager::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}

bool CChatManager::AddChat(const std::string& text, unsigned colour, int type, int value,
                           const std::string& name, unsigned, uint64_t senderId, bool, const std::string&,
                           int, int race, bool, bool) {
    // Outside a zone only while the portal user must log in again (the lines wait for the re-login).
    CWorld* world = CWorld::m_pInstance;
    if ((!world || !world->GetActZone()) && !g_pWeftLarchLocalUser.IsReLogin()) return false;
    if (m_vecLine.size() >= kMaxLines) m_vecLine.erase(m_vecLine.begin());
    m_vecLine.push_back({text, colour, type, value, name, senderId, race});
    return true;
}

bool CChatManager::IsblockUserChat(uint64_t, const char* name) const {
    return name && m_setBlock.count(name) > 0;
}

void CChatManager::AddBuffer(const std::string& line) {
    if (m_vecBuffer.size() >= kMaxBufferLines) m_vecBuffer.erase(m_vecBuffer.begin());
    m_vecBuffer.push_back(line);
}

void CChatManager::SetChatLimitTimer(double seconds) {
    m_dChatLimitEnd = AppTimer::GetAppTime() + (seconds > 0 ? seconds : 0);
}

double CChatManager::GetChatLimitRemaining() const {
    const double left = m_dChatLimitEnd - AppTimer::GetAppTime();
    return left > 0 ? left : 0;
}
