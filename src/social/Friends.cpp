#include "social/Friends.h"

#include <new>

#include "app/DestroyInstance.h"

CFriends* CFriends::m_pInstance = nullptr;

CFriends* CFriends::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CFriends;
        if (m_pInstance) AddDestroyInstance(&CFriends::DestroyInstance);
    }
    return m_pInstance;
}

void CFriends::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}

CFriends::Friend* CFriends::FindFriend(uint64_t id) {
    for (Friend& entry : m_vecFriends)
        if (entry.nId == id) return &entry;
    return nullptr;
}

void CFriends::SetZoneId(uint64_t id, unsigned zone) {
    if (Friend* entry = FindFriend(id)) entry->nZoneId = zone;
}
