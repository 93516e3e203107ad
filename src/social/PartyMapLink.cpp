#include "maps/WndMapnav.h"
#include "social/NetMsgParty.h"
#include "social/Party.h"

namespace {

// The party as the detail map follows it: the members' positions of the 888 stream and the 2800 switch.
struct CPartyOnMap final : IMapParty {
    void RequirePositions(bool on) override {
        if (CNetMsgParty* messages = CNetMsgParty::GetInstance()) messages->SendRequirePartyMemberPosition(on);
    }
    void ClearPositions() override {
        if (CParty* party = CParty::GetParty()) party->SetEmptyPosition();
    }
    std::vector<Member> Members() const override {
        std::vector<Member> members;
        CParty* party = CParty::GetParty();
        if (!party) return members;
        for (int i = 0; i < party->GetCount(); ++i)
            if (const CPartyMember* member = party->GetMember(i))
                members.push_back(
                    {member->m_objId, member->m_zoneId.m_nZone, member->m_zoneId.m_nSubId, member->m_vPos});
        return members;
    }
};

CPartyOnMap s_partyOnMap;

} // namespace

// ---- Installed by the floor list.
void InstallPartyMapLink() {
    SetMapParty(&s_partyOnMap);
}
