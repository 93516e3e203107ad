/*
 * Runs the client's side of special dungeons: it sends the invitation, room list, enter and leave
 * requests, and turns the replies into popups, notices, a room list and a chat line. A room can be
 * joined from its id, which an invitation popup receives directly and a party call carries inside
 * its chat link. Results of entering and of joining share one path, from code to text to notice.
 * Counters, stage data and the invitation list go to CSpecialDungeon, while the list and result
 * windows read the rest of their message themselves, so the reader must stand exactly after the
 * fields taken here.
 */
#include "dungeon/NetMsgSpecialDungeon.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/LocalText.h"
#include "dungeon/DungeonResultPopups.h"
#include "dungeon/SpecialDungeon.h"
#include "dungeon/WndSpecialDungeon.h"
#include "features/PropSpecialDungeon.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "shell/SystemNotice.h"
#include "social/ChatManager.h"
#include "social/WndChat.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {
CNetMsgSpecialDungeon s_handler;

constexpr float kResultSeconds = 1.5f;
// Stored in the chat line's nLinkKind, next to the room id that the link is about.
constexpr int kPartyCallLinkKind = 4;
} // namespace

CNetMsgSpecialDungeon* CNetMsgSpecialDungeon::GetInstance() {
    return &s_handler;
}

void CNetMsgSpecialDungeon::AddMessage() {
    // 3140 is only sent, so it has no row; 3143, 3144 and the others that only arrive have no
    // matching request.
    static const CNetGameBase::HandlerRow<CNetMsgSpecialDungeon> kTable[] = {
        {3136, &CNetMsgSpecialDungeon::OnSpecialDungeonInviteList},
        {3137, &CNetMsgSpecialDungeon::OnSpecialDungeonEnter},
        {3138, &CNetMsgSpecialDungeon::OnSpecialDungeonPublicList},
        {3139, &CNetMsgSpecialDungeon::OnSpecialDungeonClear},
        {3141, &CNetMsgSpecialDungeon::OnSpecialDungeonChangeEnterCnt},
        {3142, &CNetMsgSpecialDungeon::OnSpecialDungeonInviteEnter},
        {3143, &CNetMsgSpecialDungeon::OnSpecialDungeonInviteZone},
        {3144, &CNetMsgSpecialDungeon::OnSpecialDungeonStageInfo},
        {3145, &CNetMsgSpecialDungeon::OnSpecialDungeonCreate},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

void CNetMsgSpecialDungeon::SendSpecialDungeonInviteList(const std::map<uint64_t, uint64_t>& ids) {
    CNetRequest packet(GetNetManager(), 3136);
    // The count goes out before the ids and in 16 bits, so it matches what follows for up to 65535
    // entries.
    PutRequestValues(packet, static_cast<unsigned short>(ids.size()));
    // Only the keys are sent. A std::map is walked in key order, which is what makes the ids
    // ascending.
    for (const auto& [id, value] : ids) PutRequestValues(packet, id);
    packet.Send();
}

bool CNetMsgSpecialDungeon::SendSpecialDungeonEnter(int zoneId, bool publicRoom,
                                                    const std::map<uint64_t, bool>& invitees) {
    // Tested before the packet is built, because the count below is cast to one byte: 255 invitees
    // fit, while 256 would be announced as 0 with 256 ids behind it.
    if (invitees.size() > kMaxInvitees) {
        CLogText::LogMobile(plat::core::kInfo, "special dungeon enter: %zu invitees, at most %zu; nothing sent",
                            invitees.size(), kMaxInvitees);
        return false;
    }
    CNetRequest packet(GetNetManager(), 3137);
    PutRequestValues(packet, zoneId, publicRoom, static_cast<unsigned char>(invitees.size()));
    // The count above covers the whole map, so each key has to follow it whatever its flag says;
    // skipping an entry here would make the count and the list disagree.
    for (const auto& [id, ticked] : invitees) PutRequestValues(packet, id);
    // The result is that of the send itself, so false can mean too many invitees or a packet that
    // did not go out.
    return packet.Send();
}

void CNetMsgSpecialDungeon::SendSpecialDungeonPublicList(int zoneId) {
    SendRequest(GetNetManager(), 3138, zoneId);
}

void CNetMsgSpecialDungeon::SendSpecialDungeonOut() {
    CloseIngameHud();
    SendRequest(GetNetManager(), 3140);
}

void CNetMsgSpecialDungeon::SendSpecialDungeonInviteEnter(int roomId) {
    SendRequest(GetNetManager(), 3142, roomId);
}

void CNetMsgSpecialDungeon::CloseIngameHud() {
    // Asks for the HUD afresh on each call, so calling this with none open does nothing. Both
    // leaving and a dungeon result rely on that.
    if (CWndMainSpecialDungeonIngameHud* hud = CWndMainSpecialDungeonIngameHud::GetInstance()) hud->Delete();
}

void CNetMsgSpecialDungeon::OnSpecialDungeonPublicList(CAr& ar, CObj2D*) {
    CWndMainSpecialDungeonInfo* info = CWndMainSpecialDungeonInfo::GetInstance();
    if (!info) {
        // The room list hangs from the info page: without it there is nowhere to show it.
        CLogText::LogMobile(plat::core::kInfo, "special dungeon rooms: no info page open, the list is dropped");
        ar.RefuseRest();
        return;
    }
    // The old list is removed before the new one is created under the same info page, so repeated
    // replies do not pile up lists.
    if (CWndMainSpecialDungeonList* open = CWndMainSpecialDungeonList::GetInstance()) info->DeleteSubFrame(open);
    // The new list takes the reader untouched and parses the whole body itself. The cast gives
    // null when the frame was not created as this type, and no list is then filled.
    if (auto* list = dynamic_cast<CWndMainSpecialDungeonList*>(
            CFrameLayer::CreateSubFrame("CWndMainSpecialDungeonList", info, true)))
        list->AddList(ar);
}

void CNetMsgSpecialDungeon::OnSpecialDungeonClear(CAr& ar, CObj2D*) {
    // Only the fixed head is measured, four bytes of zone and one of outcome; the amounts and
    // items behind it are left to the popup.
    if (ar.GetBytesLeft() < 5) {
        CLogText::LogMobile(plat::core::kInfo, "special dungeon result: %llu bytes, 5 wanted", ar.GetBytesLeft());
        ar.RefuseRest();
        return;
    }
    // A result popup still open from an earlier run goes first, so the new result gets a fresh
    // frame. This happens after the length test, so a cut message leaves the old popup standing.
    if (CWndMainDungeonResultPopup* open = CWndMainDungeonResultPopup::GetInstance()) open->Delete();
    const int zoneId = ar.GetInt();
    const bool cleared = ar.GetBool();
    // The outcome picks the window class: true opens CWndMainDungeonResultPopup, false
    // CWndMainDungeonResultPopup2. Both receive the zone and the reader, which now stands on the
    // first amount.
    if (cleared) {
        if (auto* popup =
                dynamic_cast<CWndMainDungeonResultPopup*>(OPEN_UIFRAME("CWndMainDungeonResultPopup", 0, true, true)))
            popup->InitSpecialResult(zoneId, ar);
    } else if (auto* popup = dynamic_cast<CWndMainDungeonResultPopup2*>(
                   OPEN_UIFRAME("CWndMainDungeonResultPopup2", 0, true, true))) {
        popup->InitSpecialResult(zoneId, ar);
    }
    // Reached for a cleared and a failed run alike, and also when the popup could not be created.
    CloseIngameHud();
}

void CNetMsgSpecialDungeon::OnSpecialDungeonInviteZone(CAr& ar, CObj2D*) {
    const int zoneId = ar.GetInt();
    const int roomId = ar.GetInt();
    const std::string name = ar.GetString();
    // The name has no fixed length, so the body cannot be measured beforehand; the three fields
    // are read first and judged together.
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "special dungeon invitation: the body is cut");
        return;
    }
    // The newest invitation replaces the one on screen, and only after it has been read whole.
    if (CWndMainSpecialDungeonPopup* open = CWndMainSpecialDungeonPopup::GetInstance()) open->Delete();
    if (auto* popup =
            dynamic_cast<CWndMainSpecialDungeonPopup*>(OPEN_UIFRAME("CWndMainSpecialDungeonPopup", 0, true, true)))
        popup->CreatePopup(zoneId, roomId, name);
}

void CNetMsgSpecialDungeon::OnSpecialDungeonInviteList(CAr& ar, CObj2D*) {
    if (CSpecialDungeon* state = CSpecialDungeon::GetInstance()) state->OnSpecialDungeonInviteList(ar);
}

void CNetMsgSpecialDungeon::OnSpecialDungeonEnter(CAr& ar, CObj2D*) {
    if (ar.GetBytesLeft() < 1) {
        ar.RefuseRest();
        return;
    }
    // The whole reply is this one code; those without a text end silently in ResultMsg.
    ResultMsg(ar.GetByte());
}

void CNetMsgSpecialDungeon::OnSpecialDungeonChangeEnterCnt(CAr& ar, CObj2D*) {
    if (ar.GetBytesLeft() < 1) {
        ar.RefuseRest();
        return;
    }
    // The byte is read as part of the call, so with no state object it stays in the reader.
    if (CSpecialDungeon* state = CSpecialDungeon::GetInstance()) state->SetEnterCnt(ar.GetByte());
}

void CNetMsgSpecialDungeon::OnSpecialDungeonInviteEnter(CAr& ar, CObj2D*) {
    if (ar.GetBytesLeft() < 1) {
        ar.RefuseRest();
        return;
    }
    const int result = ar.GetByte();
    // Read only to move past it. The length test covers just the result byte, so the notice
    // depends on the result alone.
    ar.GetInt();
    ResultMsg(result);
}

void CNetMsgSpecialDungeon::OnSpecialDungeonStageInfo(CAr& ar, CObj2D*) {
    // One byte of stage and four of limit: 1 + 4 = 5.
    if (ar.GetBytesLeft() < 5) {
        CLogText::LogMobile(plat::core::kInfo, "special dungeon stage: %llu bytes, 5 wanted", ar.GetBytesLeft());
        ar.RefuseRest();
        return;
    }
    const int stage = ar.GetByte();
    const int limit = ar.GetInt();
    if (CSpecialDungeon* state = CSpecialDungeon::GetInstance()) state->SetSpecialDungeonStageInfo(stage, limit);
}

void CNetMsgSpecialDungeon::OnSpecialDungeonCreate(CAr& ar, CObj2D*) {
    CUser2D* player = CUser2D::GetActiveUser();
    CWorld* world = CWorld::GetInstance();
    const CZone2D* zone = world ? world->GetActZone() : nullptr;
    // Decided before anything is read: without a player, or outside a normal zone, the call is
    // dropped with its body unread.
    if (!player || !zone || !zone->IsNormalZoneInstance()) return;
    // The first field is not used but has to be consumed, or the leader's name would be read from
    // the wrong place.
    ar.GetUInt64();
    const std::string leader = ar.GetString();
    const int zoneId = ar.GetInt();
    const int roomId = ar.GetInt();
    const int race = ar.GetInt();
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "special dungeon party call: the body is cut");
        return;
    }
    const CPropSpecialDungeon* table = CPropSpecialDungeon::GetInstance();
    // The call is shown only to a player of the named race whose level the table accepts for that
    // zone. A missing table counts as not eligible, so no line appears.
    if (race != player->GetRace() || !table || !table->IsEnterLevel(zoneId, player->GetLevel())) return;
    CHAT_ITEM line;
    // The first placeholder takes the leader, the second the zone's name; both strings live until
    // the end of this statement, which covers the call.
    line.strText = LocalText("[%s]님이 %s 파티원을 모집합니다.", leader.c_str(),
                             world->GetZoneNameString(static_cast<unsigned>(zoneId)).c_str());
    line.colour = plat::core::Color3B(30, 144, 255);
    line.bLink = true;
    // The room id is widened with its sign: 7 stays 7, and -1 becomes the 64-bit value with all
    // bits set. Whoever follows the link can cast back to int and get the same id.
    line.idObj = static_cast<uint64_t>(static_cast<int64_t>(roomId));
    line.nLinkKind = kPartyCallLinkKind;
    line.nZoneTextId = zoneId;
    line.nPartyMatch = 0;
    if (CChatManager* chat = CChatManager::GetInstance()) chat->AddHistory(CHAT_SYSTEM, "", line);
}

std::string CNetMsgSpecialDungeon::ResultText(int code) {
    // Codes without a case, such as 0 and 3, give the empty string, which ResultMsg takes as
    // nothing to show.
    switch (code) {
    case 1: return LocalText("해당 던전이 존재하지 않으므로 입장할 수 없습니다.");
    case 2: return LocalText("초대 던전 참여 횟수를 모두 소비해서 입장할 수 없습니다.");
    case 4: return LocalText("던전 입장 시간을 초과해서 입장할 수 없습니다.");
    case 5: return LocalText("던전 입장 인원이 초과되어 입장할 수 없습니다.");
    case 6: return LocalText("던전 입장 레벨이 맞지 않아 입장할 수 없습니다.");
    case 7: return LocalText("특수던전 생성권이 부족해서 던전을 생성할 수 없습니다.");
    case 8: return LocalText("이미 생성된 던전이 존재하므로 던전을 생성할 수 없습니다.");
    case 9: return LocalText("이미 종료된 던전입니다.");
    default: return "";
    }
}

void CNetMsgSpecialDungeon::ResultMsg(int code) {
    const std::string text = ResultText(code);
    if (text.empty()) return;
    ShowSystemNotice(text, plat::core::Color3B(255, 255, 128), 0, plat::core::Color3B(0, 0, 0), true, kResultSeconds,
                     false);
}

// A party call's link in the chat joins its room.
// ---- Installed by the floor list.
void InstallNetMsgSpecialDungeon() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgSpecialDungeon>(450);
    // Hands the chat and popup side a way to join by room id without knowing this class. The
    // lambda captures nothing and looks the handler up when called.
    SetDungeonInviteSender(
        [](int roomId) { CNetMsgSpecialDungeon::GetInstance()->SendSpecialDungeonInviteEnter(roomId); });
    // The announcements the chatting connection passes on to this feature.
    SetChattingForwards({
        {3145, [](CAr& ar) { CNetMsgSpecialDungeon::GetInstance()->OnSpecialDungeonCreate(ar, nullptr); }},
    });
}
