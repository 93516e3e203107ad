// Party matching is refused while a duel matching is under way.
#include "pvp/OneOnOneMatchInfo.h"
#include "social/NetMsgPartyMatch.h"

namespace {

const struct CDuelMatchingRegistrar {
    CDuelMatchingRegistrar() {
        CNetMsgPartyMatch::SetDuelMatchingHook([] {
            const COneOnOneMatchInfo* info = COneOnOneMatchInfo::PeekInstance();
            return info && info->m_bMatching;
        });
    }
} g_duelMatchingRegistrar;

} // namespace
