/*
 * Sends the requests to join, accept and repeat party matching and shows the server's news about
 * it. Joining is checked on this side first: dungeon type, a running duel matching, level and
 * soul. If soul is short, the match id is parked in m_nPendingMatchId and the request is sent
 * later from the answer to the soul window. The server can raise the same question itself with
 * 2645, which has its own answer path through OnInPartySoulEnter().
 */
#include "social/NetMsgPartyMatch.h"

#include <algorithm>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/Registered.h"
#include "data/LocalText.h"
#include "data/PropText.h"
#include "features/PropDestroyedSanctuary.h"
#include "net/NetGameBase.h"
#include "shell/SystemNotice.h"
#include "social/ChatManager.h"
#include "social/Party.h"
#include "ui/Event.h"
#include "ui/WndAlert.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"
#include "world/Wallet.h"

// Asks whether a duel matching is running; with no hook set, joining goes on as if none were.
IMPLEMENT_REGISTERED_SLOT_GETTER(CNetMsgPartyMatch::DuelMatchingHook, s_pfnDuelMatching,
                                 CNetMsgPartyMatch::SetDuelMatchingHook, CNetMsgPartyMatch::GetDuelMatchingHook)

namespace {

CNetMsgPartyMatch s_handler;

void YellowNotice(const std::string& text) {
    ShowSystemNotice(text, plat::core::Color3B(255, 255, 128), 6, plat::core::Color3B(0, 0, 0), true, 3.0f, false);
}

// The dungeon types a party may enter by matching.
bool IsJoinDungeon(int type) {
    return type == 0 || type == 1 || type == 2 || type == 6;
}

const PropDestroyedSanctuary* SanctuaryOfText(int zoneTextId) {
    // Null both when there is no table and when the text id names no sanctuary.
    CPropDestroyedSanctuary* table = CPropDestroyedSanctuary::GetInstance();
    return table ? table->GetDestroyedSanctuaryZoneTextId(zoneTextId) : nullptr;
}

} // namespace

CNetMsgPartyMatch* CNetMsgPartyMatch::GetInstance() {
    return &s_handler;
}

void CNetMsgPartyMatch::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgPartyMatch> kTable[] = {
        {2650, &CNetMsgPartyMatch::OnCreatePartyMatch},
        {2645, &CNetMsgPartyMatch::OnJoinPartyMatchNotEnoughSoul},
        {2646, &CNetMsgPartyMatch::OnJoinPartyMatchPayTimeOver},
        {2647, &CNetMsgPartyMatch::OnJoinPartyMatchClear},
        {2649, &CNetMsgPartyMatch::OnJoinPartyMatchSucceed},
        {2651, &CNetMsgPartyMatch::OnJoinPartyMatch},
        {2652, &CNetMsgPartyMatch::OnJoinPartyMatchAccept},
        {2653, &CNetMsgPartyMatch::OnJoinPartyMatchAcceptUpdate},
        {2655, &CNetMsgPartyMatch::OnRematch},
        {3006, &CNetMsgPartyMatch::OnPartSoulLackPopup},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

// ---- requests ------------------------------------------------------------------------------------

void CNetMsgPartyMatch::SendJoinPartyMatch(int id, bool join, int zoneTextId) {
    // Leaving needs none of the checks, so the sanctuary stays null for it and the request goes
    // straight out. A zone text without a sanctuary passes in the same way.
    const PropDestroyedSanctuary* sanctuary = join ? SanctuaryOfText(zoneTextId) : nullptr;
    if (sanctuary && !IsJoinDungeon(sanctuary->dungeonKind)) return;
    CUser2D* player = CUser2D::GetActiveUser();
    if (sanctuary && player) {
        if (s_pfnDuelMatching && s_pfnDuelMatching()) {
            YellowNotice(LocalText("결투 매칭 중이므로 이용할 수 없습니다. 결투 종료 후 이용해 주시기 바랍니다."));
            return;
        }
        if (player->GetLevel() < sanctuary->requiredLevel) {
            YellowNotice(LocalText("레벨이 되지 않아 참여 할 수 없습니다."));
            return;
        }
        CWallet* wallet = CWallet::GetInstance();
        const int cost = CPropDestroyedSanctuary::GetInstance()->GetUseSoul(sanctuary);
        if (wallet && !wallet->CheckSoul(cost)) {
            // Remembered before the window is opened, since the answer comes back through a
            // callback that carries no match id.
            m_nPendingMatchId = id;
            // The check takes a non-const pointer, hence the cast. The callback may keep this
            // object, as the handler is static and outlives any window.
            if (wallet->CheckSoulType(
                    cost, const_cast<PropDestroyedSanctuary*>(sanctuary), [this](CEvent* event) { OnSoulEnter(event); },
                    true) != 0)
                return;
        }
    }
    // The last byte is 0 for a normal entry; SendJoinPartyMatchNoSoul() puts the chosen kind
    // there.
    SendRequest(GetNetManager(), 2651, id, join, uint8_t{0});
}

void CNetMsgPartyMatch::SendJoinPartyMatchNoSoul(int kind) {
    SendRequest(GetNetManager(), 2651, m_nPendingMatchId, true, static_cast<unsigned char>(kind));
    // The parked id is used up by the request, so it has to be set again before the next call.
    m_nPendingMatchId = 0;
}

void CNetMsgPartyMatch::SendJoinPartyMatchAccept(uint64_t id, bool accept) {
    // Accepting is held to the dungeon types that may be joined, plus type 4; declining goes out
    // for every type.
    if (accept && m_nDungeonType != 4 && !IsJoinDungeon(m_nDungeonType)) return;
    SendRequest(GetNetManager(), 2652, id, accept);
}

void CNetMsgPartyMatch::SendJoinPartyMatchMercenary(const std::vector<uint64_t>& ids, const std::vector<int>& values) {
    CUser2D* player = CUser2D::GetActiveUser();
    CNetRequest packet(GetNetManager(), 2654);
    PutRequestValues(packet, player ? player->GetUserId() : 0);
    const size_t filled = std::min(ids.size(), values.size());
    // The body has room for exactly three pairs, value before id, and unused ones are zeros. With
    // two ids and one value the first pair is filled and two are empty; entries past the third are
    // not sent.
    for (size_t i = 0; i < 3; ++i) { PutRequestValues(packet, i < filled ? values[i] : 0, i < filled ? ids[i] : 0); }
    packet.Send();
}

void CNetMsgPartyMatch::SendJoinPartyMatchNotEnoughSoul(int id, bool pay, int kind) {
    SendRequest(GetNetManager(), 2645, id, pay, kind);
}

void CNetMsgPartyMatch::SendRematch() {
    SendRequest(GetNetManager(), 2655, true);
}

void CNetMsgPartyMatch::OnSoulEnter(CEvent* event) {
    // Any other answer sends nothing, as the player has not entered matching yet.
    if (event && event->GetEventValue() == CWndAlert::ANSWER_YES) SendJoinPartyMatchNoSoul(2);
}

void CNetMsgPartyMatch::OnInPartySoulEnter(CEvent* event) {
    CUser2D* player = CUser2D::GetActiveUser();
    const int party = player ? player->GetPartyId() : 0;
    // Unlike OnSoulEnter(), a refusal is reported here as well, and a missing event counts as one.
    if (event && event->GetEventValue() == CWndAlert::ANSWER_YES) {
        SendJoinPartyMatchNoSoul(2);
        SendJoinPartyMatchNotEnoughSoul(party, true, 2);
    } else {
        SendJoinPartyMatchNotEnoughSoul(party, false, 0);
    }
}

// ---- the server's news ---------------------------------------------------------------------------

void CNetMsgPartyMatch::OnCreatePartyMatch(CAr& ar, CObj2D*) {
    // The unnamed reads skip fields that are not shown, but they keep the later ones in place.
    ar.GetUInt64();
    const int matchId = ar.GetInt();
    const std::string leader = ar.GetString();
    const int zoneTextId = ar.GetInt();
    ar.GetUnsigned();
    ar.GetInt();
    const int level = ar.GetInt();
    if (ar.IsShortRead()) return;
    CPropText* texts = CPropText::GetInstance();
    const PropText* text = texts ? texts->GetPropText(zoneTextId) : nullptr;
    if (!text) return;
    const PropDestroyedSanctuary* sanctuary = SanctuaryOfText(zoneTextId);
    // The level from the message wins if it is above 0. With a required level of 30, a message
    // level of 0 shows 30 and one of 45 shows 45.
    int shown = sanctuary ? sanctuary->requiredLevel : 0;
    if (level > 0) shown = level;
    // A player whose party already has four members or more does not see the invitation line.
    if (CParty* party = CParty::GetParty(); party && party->GetCount() > 3) return;
    CChatManager* chat = CChatManager::GetInstance();
    if (!chat) return;
    CHAT_ITEM line;
    line.strText =
        LocalText("%s님이 [Lv.%d]%s 파티 매칭을 시작하였습니다.", leader.c_str(), shown, text->strText.c_str());
    line.colour = plat::core::Color3B(0, 0, 255);
    // Makes the line a link; the match id and the zone text id travel with it so that a click can
    // tell which matching is meant.
    line.bLink = true;
    line.nPartyMatch = matchId;
    line.nLinkKind = 2;
    line.bTower = CPropDestroyedSanctuary::GetInstance()->IsInfinityTowerZone(zoneTextId);
    line.nZoneTextId = zoneTextId;
    chat->AddHistory(CHAT_SYSTEM, "", line);
}

void CNetMsgPartyMatch::OnJoinPartyMatchNotEnoughSoul(CAr& ar, CObj2D*) {
    const int id = ar.GetInt();
    const int zoneId = ar.GetInt();
    if (ar.IsShortRead()) return;
    CPropDestroyedSanctuary* table = CPropDestroyedSanctuary::GetInstance();
    // Looked up by zone id, not by the zone's text id as for the requests.
    const PropDestroyedSanctuary* sanctuary =
        table ? table->GetDestroyedSanctuaryZone(static_cast<unsigned>(zoneId)) : nullptr;
    if (sanctuary && sanctuary->dungeonKind == PropDestroyedSanctuary::kInfinityTower) return;
    CWallet* wallet = CWallet::GetInstance();
    if (!wallet) return;
    const int result = wallet->CheckSoulType(
        sanctuary ? table->GetUseSoul(sanctuary) : 0, const_cast<PropDestroyedSanctuary*>(sanctuary),
        [this](CEvent* event) { OnInPartySoulEnter(event); }, true);
    // On result 3 the refusal goes out at once with the id from this message; for other results
    // nothing is sent at this point.
    if (result == 3) SendJoinPartyMatchNotEnoughSoul(id, false, 0);
}

void CNetMsgPartyMatch::OnJoinPartyMatchPayTimeOver(CAr&, CObj2D*) {
    // An alert still open is closed first, so that this news is not mixed up with an older
    // question.
    if (CWndAlert* open = CWndAlert::GetInstance()) open->Delete();
    CWndAlert::OpenWindow(LocalText("파티 매칭 시간이 지나서 파티에서 탈퇴되었습니다."), 1, nullptr);
}

void CNetMsgPartyMatch::OnJoinPartyMatchClear(CAr&, CObj2D*) {}

void CNetMsgPartyMatch::OnJoinPartyMatchSucceed(CAr&, CObj2D*) {
    // Automatic hunting is switched off once the matching has succeeded.
    if (CPlayerBot* bot = CPlayerBot::GetInstance()) bot->SetAutoHunt(false);
}

void CNetMsgPartyMatch::OnJoinPartyMatch(CAr&, CObj2D*) {}

void CNetMsgPartyMatch::OnJoinPartyMatchAccept(CAr&, CObj2D*) {}

void CNetMsgPartyMatch::OnJoinPartyMatchAcceptUpdate(CAr& ar, CObj2D*) {
    ar.GetUInt64();
    ar.GetBool();
}

void CNetMsgPartyMatch::OnRematch(CAr&, CObj2D*) {
    CPropText* texts = CPropText::GetInstance();
    // Without this text there is nothing to ask, so no window opens and no rematch is requested.
    const PropText* text = texts ? texts->GetPropText(2953) : nullptr;
    if (!text) return;
    CWndAlert::OpenWindow(text->strText, 3, [this](CEvent* event) {
        // The choice is read from the control that was pressed, not from the event's value as in
        // the soul windows; anything but yes sends nothing.
        if (event && event->GetControlId() == CWndAlert::ALERT_YES) SendRematch();
    });
}

void CNetMsgPartyMatch::OnPartSoulLackPopup(CAr& ar, CObj2D*) {
    const unsigned count = ar.GetWord();
    // Each name takes at least its one-byte length.
    if (ar.IsShortRead() || count > ar.GetBytesLeft()) return;
    // The names are read through and dropped; the loop ends early if the archive runs short.
    for (unsigned i = 0; i < count && !ar.IsShortRead(); ++i) ar.GetString();
}

// ---- Installed by the floor list.
void InstallNetMsgPartyMatch() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgPartyMatch>(150);
}
