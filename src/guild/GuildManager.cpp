#include "guild/GuildManager.h"

#include "data/features/FeatureHooks.h"
#include "login/WndBlockedAccount.h"
#include "world/User2D.h"
CGuildManager* CGuildManager::GetInstance() {
    static CGuildManager manager;
    return &manager;
}

namespace {

// The week-event table counts the guild's siege-dungeon entries of the day.
const bool s_bEnterCountHook = [] {
    CFeatureHooks::SetGuildEnterCountHook(
        [] { return CGuildManager::GetInstance()->m_nSiegeDungeonEnterCount; });
    return true;
}();

} // namespace

GuildMember* CGuildManager::GetMember(uint64_t userId) {
    const auto found = m_mapMember.find(userId);
    return found == m_mapMember.end() ? nullptr : &found->second;
}

namespace {
// The withdrawal popup refuses a guild leader.
const struct CGuildLeaderRegistrar {
    CGuildLeaderRegistrar() {
        CWndSecessionPopup::SetGuildLeaderQuery([] {
            CUser2D* user = CUser2D::GetActiveUser();
            CGuildManager* guild = CGuildManager::GetInstance();
            const GuildMember* member = user && guild ? guild->GetMember(user->GetUserId()) : nullptr;
            return member && member->m_byRank == GuildMember::kRankLeader;
        });
    }
} s_guildLeaderRegistrar;
} // namespace
