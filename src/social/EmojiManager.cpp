#include "social/EmojiManager.h"

#include <new>

#include "app/DestroyInstance.h"

CEmojiManager* CEmojiManager::m_pInstance = nullptr;

CEmojiManager* CEmojiManager::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CEmojiManager;
        if (m_pInstance) AddDestroyInstance(&CEmojiManager::DestroyInstance);
    }
    return m_pInstance;
}

void CEmojiManager::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}
