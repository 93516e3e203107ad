/*
 * Gathers the guild code's install functions behind one call, which runs them in the order listed.
 * They are declared here by hand, so one that is renamed elsewhere shows up only when the program
 * is linked.
 */
#include "guild/GuildInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallGuild();
void InstallGuildInvitation();
void InstallGuildManager();
void InstallGuildPartyCandidates();
void InstallNetMsgGuild();
void InstallPropGuild();
void InstallTabGuildCreate();
void InstallTabGuildDungeon();
void InstallTabGuildInfo();
void InstallTabGuildList();
void InstallTabGuildMember();
void InstallTabGuildMission();
void InstallTabGuildSkill();
void InstallWndGuild();
void InstallWndGuildDonate();
void InstallWndGuildHistory();
void InstallWndGuildMemberOption();
void InstallWndGuildNameChange();
void InstallWndGuildRanks();
void InstallWndGuildWar();
void InstallWndNoticeModify();

// A new install function needs both a declaration above and a call here. With the declaration
// alone the code still compiles, but the windows and hooks that function sets up stay
// unregistered.
void InstallGuildFloor() {
    InstallGuild();
    InstallGuildInvitation();
    InstallGuildManager();
    InstallGuildPartyCandidates();
    InstallNetMsgGuild();
    InstallPropGuild();
    InstallTabGuildCreate();
    InstallTabGuildDungeon();
    InstallTabGuildInfo();
    InstallTabGuildList();
    InstallTabGuildMember();
    InstallTabGuildMission();
    InstallTabGuildSkill();
    InstallWndGuild();
    InstallWndGuildDonate();
    InstallWndGuildHistory();
    InstallWndGuildMemberOption();
    InstallWndGuildNameChange();
    InstallWndGuildRanks();
    InstallWndGuildWar();
    InstallWndNoticeModify();
}
