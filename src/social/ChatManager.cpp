#include "social/ChatManager.h"

#include <new>

#include "core/DestroyInstance.h"
#include "core/AppTimer.h"
#include "edition/WeftLarchLocalUser.h"
#include "net/ChatService.h"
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

namespace {

// The chat log as the floors below it see it: lines and blocks make the log on first use, as their
// callers always did; the resets change only a log that exists.
struct CChatServiceLink final : IChatService {
    bool AddChat(const std::string& text, unsigned colour, int type, int value, const std::string& name,
                 unsigned a, uint64_t senderId, bool b, const std::string& partner, int c, int race, bool d,
                 bool e) override {
        CChatManager* chat = CChatManager::GetInstance();
        return chat && chat->AddChat(text, colour, type, value, name, a, senderId, b, partner, c, race, d, e);
    }
    bool IsblockUserChat(uint64_t id, const char* name) override {
        CChatManager* chat = CChatManager::GetInstance();
        return !chat || chat->IsblockUserChat(id, name);
    }
    void AddBuffer(const std::string& line) override {
        if (CChatManager* chat = CChatManager::GetInstance()) chat->AddBuffer(line);
    }
    void ClearAllList() override {
        if (CChatManager* chat = CChatManager::m_pInstance) chat->ClearAllList();
    }
    void SetWhisperUserName(const std::string& name) override {
        if (CChatManager* chat = CChatManager::m_pInstance) chat->SetWhisperUserName(name);
    }
    void SetChatLimitTimer(double seconds) override {
        if (CChatManager* chat = CChatManager::m_pInstance) chat->SetChatLimitTimer(seconds);
    }
    void SetChatType(int type) override {
        if (CChatManager* chat = CChatManager::m_pInstance) chat->SetChatType(type);
    }
};

// Registered when the library loads, so that connections made without the start-up reach the chat.
const struct CChatServiceRegistrar {
    CChatServiceRegistrar() {
        static CChatServiceLink link;
        SetChatService(&link);
    }
} s_chatServiceRegistrar;

} // namespace
