#include "guild/Guild.h"

#include "item/ItemExecuter.h"

CGuild* CGuild::GetInstance() {
    static CGuild guild;
    return &guild;
}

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
