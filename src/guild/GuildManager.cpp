#include "guild/GuildManager.h"

CGuildManager* CGuildManager::GetInstance() {
    static CGuildManager manager;
    return &manager;
}

GuildMember* CGuildManager::GetMember(uint64_t userId) {
    const auto found = m_mapMember.find(userId);
    return found == m_mapMember.end() ? nullptr : &found->second;
}
