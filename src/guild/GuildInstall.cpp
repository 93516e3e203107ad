#include "guild/GuildInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallGuild();
void InstallGuildInvitation();
void InstallGuildManager();
void InstallGuildPartyCandidates();
void InstallNetMsgGuild();
void InstallPropGuild();
void InstallWndGuildNameChange();

void InstallGuildFloor() {
    InstallGuild();
    InstallGuildInvitation();
    InstallGuildManager();
    InstallGuildPartyCandidates();
    InstallNetMsgGuild();
    InstallPropGuild();
    InstallWndGuildNameChange();
}
