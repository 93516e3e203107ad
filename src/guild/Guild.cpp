#include "guild/Guild.h"

#include "net/messages/NetGameHooks.h"

CGuild* CGuild::GetInstance() {
    static CGuild guild;
    return &guild;
}

namespace {

// A rename of the player's own guild reaches its record.
bool RenameOwnGuild(uint64_t guildId, const std::string& name) {
    CGuild* guild = CGuild::GetInstance();
    if (!guild || guild->m_nGuildId == 0 || guildId != guild->m_nGuildId) return false;
    guild->m_strName = name;
    guild->m_bNameChange = false;
    return true;
}

struct CGuildRenameRegistrar {
    CGuildRenameRegistrar() { SetOwnGuildRenameHook(&RenameOwnGuild); }
} s_guildRenameRegistrar;

} // namespace
