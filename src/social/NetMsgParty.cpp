/*
 * Applies the server's party messages to the party model and to the party id that player objects
 * carry, and sends the player's own party requests. AddMessage() binds the message numbers to the
 * handlers. As a rule a handler reads its fields first and then asks the archive whether it ran
 * short, so a message cut short changes nothing; 301 and 882 differ, as they read records straight
 * into the model. Code that goes through CParty::GetParty() tests the result for null, while
 * CParty::GetInstance() is used directly. Exile and leave share MemberGone() and Dissolved(), so a
 * change to either helper reaches both messages.
 */
#include "social/NetMsgParty.h"

#include <algorithm>
#include <memory>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/Registered.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "maps/WndMapnav.h"
#include "net/NetGameBase.h"
#include "shell/SystemNotice.h"
#include "social/ChatManager.h"
#include "social/MessengerParty.h"
#include "social/Party.h"
#include "social/WndDice.h"
#include "world/IdMgr.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

// The slot holds the listener for the answer to 2801; OnPartyInviteAttackPower() tests it before
// the call, since nobody has to be listening.
IMPLEMENT_REGISTERED_SLOT_GETTER(CNetMsgParty::InviteAnswerHook, s_pfnInviteAnswer, CNetMsgParty::SetInviteAnswerHook,
                                 CNetMsgParty::GetInviteAnswerHook)

namespace {

// The one handler object, of static lifetime: GetInstance() hands out its address, so the result
// is not null and must not be deleted.
CNetMsgParty s_handler;

// The same orange that OrangeNotice() spells as 255, 162, 1 (0xFF, 0xA2, 0x01), here packed for
// AddChat(); change both together.
constexpr unsigned kColourOrange = 0xFFA201;

// The player object of an object id in sight, or null.
CUser2D* UserInSight(unsigned id) {
    // Null comes back in three cases: there is no id manager, the id is unknown to it, or the
    // object found is not a CUser2D. Callers treat them alike and skip the object.
    CIdMgr* ids = CIdMgr::m_pInstance;
    return ids ? dynamic_cast<CUser2D*>(ids->GetUser(id)) : nullptr;
}

void OrangeNotice(const std::string& text) {
    if (text.empty()) return;
    ShowSystemNotice(text, plat::core::Color3B(255, 162, 1), 3, plat::core::Color3B(0, 0, 0), true, 3.0f, false);
}

// An open dice window goes without a word to the server.
void CloseDice() {
    if (CWndDice* dice = CWndDice::GetInstance()) dice->Delete();
}

// The party is over: the party chat says so and the model empties.
void Dissolved(bool notice) {
    if (notice) OrangeNotice(LocalText("파티가 해체되었습니다."));
    CParty::GetInstance()->DestroyParty();
}

// A member's going (exiled or left): its object and name; the member in sight belongs to no party
// any more. Null, and nothing changed, when the message is short or there is no party.
CParty* MemberGone(CAr& ar, std::string& name) {
    // The leading number is not used, but it must be read to bring the archive to the object id.
    ar.GetUnsigned();
    const unsigned objId = ar.GetUnsigned();
    name = ar.GetString();
    CParty* party = CParty::GetParty();
    // This test stands before the first change, which is what lets the callers simply return on
    // null. The name has already been written by then.
    if (ar.IsShortRead() || !party) return nullptr;
    // A member out of sight has no object here to update; the model is still changed by the
    // caller.
    if (CUser2D* user = UserInSight(objId)) user->SetPartyId(0);
    return party;
}

} // namespace

CNetMsgParty* CNetMsgParty::GetInstance() {
    return &s_handler;
}

void CNetMsgParty::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgParty> kTable[] = {
        {301, &CNetMsgParty::OnParty},
        {4099, &CNetMsgParty::OnPartyInOut},
        {889, &CNetMsgParty::OnPartyShareMethod},
        {879, &CNetMsgParty::OnPartyCreate},
        {880, &CNetMsgParty::OnPartyDestroy},
        {882, &CNetMsgParty::OnPartyAccept},
        {881, &CNetMsgParty::OnPartyExile},
        {883, &CNetMsgParty::OnPartyLeave},
        {884, &CNetMsgParty::OnPartyLeader},
        {886, &CNetMsgParty::OnPartyLevel},
        {887, &CNetMsgParty::OnPartyHitPoint},
        {894, &CNetMsgParty::OnPartyMaxHitPoint},
        {888, &CNetMsgParty::OnPartyPosition},
        {1144, &CNetMsgParty::OnPartyZone},
        {2894, &CNetMsgParty::OnPartyRevivalCount},
        {885, &CNetMsgParty::OnPartyInvite},
        {2134, &CNetMsgParty::OnPartyReject},
        {2762, &CNetMsgParty::OnRecommendFriendList},
        {2763, &CNetMsgParty::OnRecommendFriendEquipInfo},
        {2801, &CNetMsgParty::OnPartyInviteAttackPower},
        {2803, &CNetMsgParty::OnPartyInviteInfo},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

void CNetMsgParty::OnParty(CAr& ar, CObj2D*) {
    // The model reads the record itself. GetInstance() is used because the message may arrive
    // while the player has no party yet.
    CParty::GetInstance()->Serialize(ar);
}

void CNetMsgParty::OnPartyInOut(CAr& ar, CObj2D*) {
    const unsigned objId = ar.GetUnsigned();
    const uint64_t userId = ar.GetUInt64();
    const bool online = ar.GetBool();
    if (ar.IsShortRead() || !CUser2D::GetActiveUser()) return;
    CParty::GetInstance()->LogInOut(userId, objId, online);
}

void CNetMsgParty::OnPartyShareMethod(CAr& ar, CObj2D* obj) {
    const int method = ar.GetByte();
    // Read to consume the body, so that a message without this flag counts as short and leaves the
    // share method alone.
    ar.GetBool();
    if (ar.IsShortRead()) return;
    if (CParty* party = CParty::GetParty(); party && obj && obj->GetClassType() == 6) party->m_nShareMethod = method;
}

void CNetMsgParty::OnPartyCreate(CAr& ar, CObj2D*) {
    const int kind = ar.GetInt();
    const unsigned id = ar.GetUnsigned();
    CUser2D* player = CUser2D::GetActiveUser();
    if (ar.IsShortRead() || !player) return;
    // Keeps its default value when the player stands in no zone.
    ZoneId zone;
    if (CZone2D* at = player->GetZone()) zone.m_nZone = at->GetZoneId();
    // The message brings only the kind and the id of the new party, so what the model needs about
    // its first member is taken from the local player's object.
    CParty::GetInstance()->CreateParty(kind, id, player->GetName(true), player->GetUserId(), player->GetLevel(),
                                       player->GetClass(), player->GetSex(), zone, player->GetId());
    player->SetPartyId(static_cast<int>(id));
}

void CNetMsgParty::OnPartyDestroy(CAr& ar, CObj2D*) {
    ar.GetUnsigned();
    CUser2D* player = CUser2D::GetActiveUser();
    if (ar.IsShortRead() || !player) return;
    // The id on the player object and the model are separate state; both have to be reset or they
    // would disagree about the party.
    player->SetPartyId(0);
    if (CChatManager* chat = CChatManager::GetInstance())
        chat->AddChat(LocalText("파티가 해체되었습니다."), kColourOrange, 3, 0, "", 0, 0, true, "", 0, -1, false,
                      false);
    CloseDice();
    CParty::GetInstance()->DestroyParty();
}

// Two forms share this number. With the flag false, one named member joins the party the player is
// in; with it true, the player has joined and receives the whole party, provided the message is
// aimed at the player's own object.
void CNetMsgParty::OnPartyAccept(CAr& ar, CObj2D* obj) {
    const bool whole = ar.GetBool();
    CParty* party = CParty::GetInstance();
    CUser2D* player = CUser2D::GetActiveUser();
    // Stays empty when AcceptChar() gives no member or the message is for another object; the
    // notice at the end is then left out.
    std::string text;
    if (!whole) {
        const std::string name = ar.GetString();
        if (ar.IsShortRead()) return;
        // The member has to exist in the model before its record can be read into it, which is why
        // a failed read must take it out again.
        if (CPartyMember* member = party->AcceptChar(name)) {
            // A record cut short drops the member it would have been.
            member->Serialize(ar);
            if (ar.IsShortRead()) {
                CLogText::LogMobile(plat::core::kInfo, "party: the record of %s joining was cut short", name.c_str());
                party->DropChar(member);
                return;
            }
            // Done after the record is read, because the object id used for the lookup comes from
            // it.
            if (CUser2D* user = UserInSight(member->m_objId)) user->SetPartyId(static_cast<int>(party->m_idParty));
            text = LocalText("%s님이 파티에 합류합니다.", name.c_str());
        }
    } else if (player && obj == player) {
        // The zeros are placeholders: CreateParty() sets up a party around the player and
        // Serialize() then fills it from the record. The party id may be copied to the player only
        // after that, since until then it is the 0 given here.
        party->CreateParty(0, 0, player->GetName(true), player->GetUserId(), 0, 0, 0, ZoneId{}, 0);
        party->Serialize(ar);
        player->SetPartyId(static_cast<int>(party->m_idParty));
        text = LocalText("파티에 합류합니다.");
    }
    // While the detail map exists the server is asked to send member positions (888), and the
    // request is repeated at each accept that gets this far.
    if (CTabMapnavDetailmap::GetInstance()) SendRequirePartyMemberPosition(true);
    if (!text.empty())
        ShowSystemNotice(text, plat::core::Color3B(255, 255, 128), 6, plat::core::Color3B(0, 0, 0), true, 2.5f, false);
}

void CNetMsgParty::OnPartyExile(CAr& ar, CObj2D*) {
    std::string name;
    CParty* party = MemberGone(ar, name);
    if (!party) return;
    CUser2D* player = CUser2D::GetActiveUser();
    // The name tells whose exile this is: another member's, or the player's own. Having no active
    // player takes the second way too.
    if (player && player->GetName(true) != name) {
        party->ExileChar(name);
        OrangeNotice(LocalText("%s님을 파티에서 추방합니다.", name.c_str()));
        // Counted after ExileChar(): in a party of two, exiling one leaves 1, the player alone,
        // and that ends the party.
        if (party->GetCount() == 1) {
            // MemberGone() cleared the id of the exiled member; the player's own id is cleared
            // here because the party ends for the player as well.
            player->SetPartyId(0);
            Dissolved(true);
            CloseDice();
        }
    } else {
        // The player was the one exiled: the model is emptied without the notice that the party
        // was dissolved.
        Dissolved(false);
    }
}

void CNetMsgParty::OnPartyLeave(CAr& ar, CObj2D*) {
    std::string name;
    CParty* party = MemberGone(ar, name);
    if (!party) return;
    CUser2D* player = CUser2D::GetActiveUser();
    if (player && player->GetName(true) != name) {
        party->ExileChar(name);
        // Only a party of type 0 ends when one member is left; one of another type stays in the
        // model with that single member.
        if (party->GetCount() == 1 && party->m_nPartyType == 0) {
            Dissolved(true);
            CloseDice();
        }
    } else {
        Dissolved(false);
        CloseDice();
    }
}

void CNetMsgParty::OnPartyLeader(CAr& ar, CObj2D*) {
    ar.GetUnsigned();
    const std::string name = ar.GetString();
    CParty* party = CParty::GetParty();
    CUser2D* player = CUser2D::GetActiveUser();
    if (ar.IsShortRead() || !party || !player) return;
    // The new leader is taken over only if the model and the player object agree on the party id.
    if (static_cast<int>(party->m_idParty) == player->GetPartyId()) party->SetLeader(name);
}

void CNetMsgParty::OnPartyLevel(CAr& ar, CObj2D*) {
    const int i = ar.GetByte();
    const int level = ar.GetByte();
    if (CParty* party = CParty::GetParty(); party && !ar.IsShortRead()) party->SetLevel(i, level);
}

void CNetMsgParty::OnPartyHitPoint(CAr& ar, CObj2D*) {
    const int i = ar.GetByte();
    // Unsigned in the message but signed in the model, so the value is converted on reading.
    const int hp = static_cast<int>(ar.GetUnsigned());
    if (CParty* party = CParty::GetParty(); party && !ar.IsShortRead()) party->SetHitPoint(i, hp);
}

void CNetMsgParty::OnPartyMaxHitPoint(CAr& ar, CObj2D*) {
    const int i = ar.GetByte();
    const int max = static_cast<int>(ar.GetUnsigned());
    const int baseMax = static_cast<int>(ar.GetUnsigned());
    if (CParty* party = CParty::GetParty(); party && !ar.IsShortRead()) party->SetMaxHitPoint(i, max, baseMax);
}

void CNetMsgParty::OnPartyPosition(CAr& ar, CObj2D*) {
    const int i = ar.GetByte();
    // Positions come as whole numbers from 0 to 65535 and lie on the ground plane: x 1200 and z
    // 640 become the vector (1200, 0, 640).
    const float x = ar.GetWord();
    const float z = ar.GetWord();
    if (CParty* party = CParty::GetParty(); party && !ar.IsShortRead()) party->SetPosition(i, CVector3(x, 0, z));
}

void CNetMsgParty::OnPartyZone(CAr& ar, CObj2D*) {
    const int i = ar.GetByte();
    ZoneId zone;
    zone.m_nZone = ar.GetWord();
    zone.m_nSubId = ar.GetWord();
    const float x = ar.GetWord();
    const float z = ar.GetWord();
    if (!ar.IsShortRead()) CParty::GetInstance()->SetZoneId(i, zone, CVector3(x, 0, z));
}

void CNetMsgParty::OnPartyRevivalCount(CAr& ar, CObj2D*) {
    const int count = static_cast<int>(ar.GetUnsigned());
    if (CParty* party = CParty::GetParty(); party && !ar.IsShortRead()) party->m_nRevivalCount = count;
}

void CNetMsgParty::OnPartyInvite(CAr& ar, CObj2D*) {
    // This number, the second string and the last number are read only to move through the body
    // and to notice a short one; the window needs just the inviter's name.
    ar.GetUInt64();
    const std::string inviter = ar.GetString();
    ar.GetString();
    ar.GetUnsigned();
    // An empty inviter confirms an invitation the player sent.
    if (ar.IsShortRead() || inviter.empty()) return;
    CMessengerParty* messenger = CMessengerParty::GetInstance();
    messenger->SetType(1);
    messenger->SetMessege(nullptr, inviter);
}

void CNetMsgParty::OnPartyReject(CAr& ar, CObj2D*) {
    const std::string name = ar.GetString();
    if (!ar.IsShortRead()) OrangeNotice(LocalText("%s가(이) 파티 초대를 거절하였습니다.", name.c_str()));
}

// Bound so that 2762 has a handler; it changes nothing.
void CNetMsgParty::OnRecommendFriendList(CAr&, CObj2D*) {}

void CNetMsgParty::OnRecommendFriendEquipInfo(CAr& ar, CObj2D*) {
    ar.GetInt();
    if (ar.IsShortRead()) return;
    // Read into a player object of its own and dropped: nothing shows it.
    auto user = std::make_unique<CUser2D>();
    // The object is freed on return, so nothing read here reaches the players in sight.
    user->SerializeInfo(ar);
}

void CNetMsgParty::OnPartyInviteAttackPower(CAr& ar, CObj2D*) {
    const bool withPower = ar.GetBool();
    const unsigned count = ar.GetWord();
    // A user id takes 8 bytes and an attack power 4 more, hence 12 or 8.
    const unsigned entryBytes = withPower ? 12 : 8;
    if (ar.IsShortRead()) return;
    // Checks the announced count against the bytes present before the loop trusts it: 100 players
    // with power need 1200 bytes, so with 800 left the answer is dropped whole and the listener is
    // not called.
    if (static_cast<unsigned long long>(count) * entryBytes > ar.GetBytesLeft()) {
        CLogText::LogMobile(plat::core::kInfo, "party: %u invitable players cannot fit the %llu bytes left", count,
                            ar.GetBytesLeft());
        // The waiting layer is taken down on this way out too, otherwise it would stay up after a
        // refused answer.
        CScript::DeleteWaitLayer("SendPossibleParty");
        return;
    }
    std::map<uint64_t, int> powers;
    for (unsigned i = 0; i < count; ++i) {
        const uint64_t id = ar.GetUInt64();
        // Keyed by user id, so a repeated id keeps its last power. Without the flag the 0 is a
        // filler, not a measured power.
        powers[id] = withPower ? ar.GetInt() : 0;
    }
    if (s_pfnInviteAnswer) s_pfnInviteAnswer(withPower, powers);
    CScript::DeleteWaitLayer("SendPossibleParty");
}

void CNetMsgParty::OnPartyInviteInfo(CAr& ar, CObj2D* obj) {
    // The state belongs to the object the message is aimed at, which need not be the local player.
    const int state = ar.GetByte();
    if (ar.IsShortRead()) return;
    // Objects of the player class type are player objects.
    if (obj && obj->GetClassType() == OBJTYPE_USER) static_cast<CUser2D*>(obj)->SetPartyInviteState(state);
}

void CNetMsgParty::SendRequirePartyMemberPosition(bool on) {
    SendRequest(GetNetManager(), 2800, on);
}

void CNetMsgParty::SendPartyInvitePossible(const std::vector<PartyInviteMember>& list, bool withPower) {
    CNetRequest packet(GetNetManager(), 2801);
    PutRequestValues(packet, withPower);
    // The count travels in 16 bits, so at most 65535 players are sent and the rest are left out.
    // Without the limit a list of 70000 would announce 4464 (70000 - 65536) yet write 70000 ids.
    const size_t count = std::min<size_t>(list.size(), 0xFFFF);
    PutRequestValues(packet, static_cast<unsigned short>(count));
    // Only the ids go out; class, name and level in the list are for this side's use.
    for (size_t i = 0; i < count; ++i) PutRequestValues(packet, list[i].m_idPlayer);
    packet.Send();
}

void CNetMsgParty::SendPartyInviteArray(const std::vector<uint64_t>& ids) {
    CNetRequest packet(GetNetManager(), 2802);
    // The same 16-bit limit as in SendPartyInvitePossible(): count and loop must use the same
    // limited number.
    const size_t count = std::min<size_t>(ids.size(), 0xFFFF);
    PutRequestValues(packet, static_cast<unsigned short>(count));
    for (size_t i = 0; i < count; ++i) PutRequestValues(packet, ids[i]);
    packet.Send();
}

// ---- Installed by the floor list.
void InstallNetMsgParty() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgParty>(40);
}
