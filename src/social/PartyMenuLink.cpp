// The field quick menu asks, on leaving a party instance, whether the player is in a party.
#include "menus/WndConvenientMenu.h"
#include "social/Party.h"

// ---- Installed by the floor list.
void InstallPartyMenuLink() {
    CWndConvenientMenu::SetInPartyHook([] { return CParty::GetParty() != nullptr; });
}
