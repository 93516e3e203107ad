#include "social/WndChat.h"

#include "social/ChatManager.h"

void CWndChat::SetWhisper() {
    m_bWhisper = true;
    CChatManager* chat = CChatManager::m_pInstance;
    m_strWhisperName = chat ? chat->GetWhisperUserName() : std::string();
}
