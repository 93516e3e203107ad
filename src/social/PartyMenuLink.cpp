// The field quick menu asks, on leaving a party instance, whether the player is in a party.
#include "hud/menus/WndConvenientMenu.h"
#include "social/Party.h"

namespace {
const struct CPartyMenuRegistrar {
    CPartyMenuRegistrar() {
        CWndConvenientMenu::m_pfnInParty = [] { return CParty::GetParty() != nullptr; };
    }
} s_partyMenuRegistrar;
} // namespace
