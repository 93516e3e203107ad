// The party invitation window lists the guild's online members through this.
#include "guild/Guild.h"
#include "guild/GuildManager.h"
#include "social/WndPartyInvitationWindow.h"

namespace {

std::vector<PartyInviteMember> OnlineMembers() {
    std::vector<PartyInviteMember> members;
    CGuildManager* guild = CGuildManager::GetInstance();
    if (!guild || !guild->IsHaveGuild()) return members;
    for (const CGuildMember* member : guild->GetMembers())
        if (member && member->m_bOnline)
            members.push_back(
                {member->m_idUser, member->m_nClass, member->m_strName, member->m_nLevel, member->m_nAttackPower});
    return members;
}

} // namespace

// ---- Installed by the floor list.
void InstallGuildPartyCandidates() {
    CWndPartyInvitationWindow::SetGuildCandidatesHook(&OnlineMembers);
}
