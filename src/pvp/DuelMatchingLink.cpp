// Party matching is refused while a duel matching is under way.
#include "pvp/OneOnOneMatchInfo.h"
#include "social/NetMsgPartyMatch.h"

// ---- Installed by the floor list.
void InstallDuelMatchingLink() {
    CNetMsgPartyMatch::SetDuelMatchingHook([] {
        const COneOnOneMatchInfo* info = COneOnOneMatchInfo::PeekInstance();
        return info && info->m_bMatching;
    });
}
