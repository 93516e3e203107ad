#include "guild/Guild.h"

#include "item/use/ItemExecuter.h"
#include "net/ChatSpeaker.h"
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

namespace {

// The chatting connection's lines carry the player's guild name.
struct CChatGuildNameRegistrar {
    CChatGuildNameRegistrar() {
        SetChatGuildNameHook([] {
            CGuild* guild = CGuild::GetInstance();
            return guild->m_nGuildId != 0 ? guild->m_strName : std::string();
        });
    }
} s_chatGuildNameRegistrar;

} // namespace

namespace {

// The guild's rename item asks whether the player is in a guild.
const struct CInGuildRegistrar {
    CInGuildRegistrar() {
        CItemExecuter::SetInGuildHook([] {
            const CGuild* guild = CGuild::GetInstance();
            return guild && guild->m_nGuildId != 0;
        });
    }
} g_inGuildRegistrar;

} // namespace
