/*
 * Carries the bible war's messages between the connections, the shared CBibleWar state and the war
 * windows that are open. An incoming message is typically read field by field in wire order,
 * dropped if it was cut short, stored in CBibleWar, and only then shown by asking the windows to
 * redraw. AddMessage binds the handlers to the game connection by number, and
 * InstallNetMsgBibleWar has the chatting connection pass seven of those numbers to the same
 * handlers with a null object. The Send methods go the other way, each building one request.
 */
#include "pvp/NetMsgBibleWar.h"

#include "pvp/BibleWarObjects.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "edition/TargetPublisher.h"
#include "menus/WndConvenientMenu.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "pvp/BibleWar.h"
#include "pvp/WndBibleHud.h"
#include "pvp/WndBibleMap.h"
#include "pvp/WndBibleWar.h"
#include "shell/SoundPlayer.h"
#include "social/ChatManager.h"
#include "ui/FrameLayer.h"
#include "ui/RootLayer.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {
// The one handler object, shared by the game connection and the chatting forwards. It declares no
// fields: what the messages change lives in CBibleWar, CUserAddInfo, the addressed towers and the
// windows.
CNetMsgBibleWar s_handler;

constexpr const char* kClearSound = "sound_biblewar_clear.mp3";
constexpr int kBibleWarChat = 12;    // the bible war's chat channel
constexpr int kBibleWarContent = 26; // the content whose idle kick-out the entry arms
constexpr const char* kLoseSound = "sound_biblewar_lose.mp3";

// A carrier id of 0 means nobody holds the bible, so a free one is neither lying dropped nor being
// carried.
bool Free(const BibleWarBibleInfo& bible) {
    return !bible.m_bDrop && bible.m_idCarrier == 0;
}

// The sound of a bible coming home to the player's race, or of one the other race took from it.
const char* ChangeSound(const BibleWarBibleInfo& old, const BibleWarBibleInfo& now, int race) {
    // After the change the bible must belong to the player's race, or there is no sound. For race
    // 1, a keep race going from 2 to 1 with no carrier plays the clear sound, while one going from
    // 1 to 2 is silent here.
    if (race != now.m_nKeepRace) return nullptr;
    if (old.m_nKeepRace != now.m_nKeepRace && Free(now)) return kClearSound;
    // The keep race did not change, but a carrier has let go and the bible is free again: it was
    // brought back before the other race could keep it.
    if (old.m_nKeepRace == now.m_nKeepRace && old.m_idCarrier != 0 && Free(now)) return kClearSound;
    // The old record must be free, so the loss sounds once, when the bible is first taken. A
    // further change while it is carried or dropped stays silent.
    if (now.m_nCarrierRace != 0 && now.m_nCarrierRace != race && Free(old)) return kLoseSound;
    return nullptr;
}

// The player's own character stands in a bible-war zone: the war's chat, towers, buffs, boss and
// positions mean something only there.
bool InBibleWarZone() {
    // Either pointer can be null while no character or zone is active, and that counts as being
    // outside the war.
    CUser2D* user = CUser2D::GetActiveUser();
    return user && user->GetZone() && user->GetZone()->IsBibleWar();
}

// The open windows that draw the regen towers.
void RedrawRegenTowers() {
    if (CWndBibleHudMap* map = CWndBibleHudMap::GetInstance()) map->UpdateRegenTower();
    if (CWndBibleWarResultInfo* page = CWndBibleWarResultInfo::GetInstance()) page->UpdateRegenTower();
    if (CWndRevivalBiblewarMap* revival = CWndRevivalBiblewarMap::GetInstance()) revival->UpdateMap();
}

// A same-race player's place, to every open map that marks it.
void ShowUserPos(uint64_t id, int x, int y, bool removed) {
    if (CWndBibleWarResultInfo* page = CWndBibleWarResultInfo::GetInstance())
        page->UpdateSameRaceUserImg(id, x, y, removed);
    if (CWndBibleHudMap* map = CWndBibleHudMap::GetInstance()) map->UpdateSameRaceUserImg(id, x, y, removed);
    if (CWndRevivalBiblewarMap* revival = CWndRevivalBiblewarMap::GetInstance())
        revival->UpdateUserPoint(id, {static_cast<float>(x), static_cast<float>(y)}, removed);
}

// After a game info was read: the list, the panel's counts, the maps and the result page.
void ShowGameInfo() {
    // Call this only after CBibleWar has accepted the record, because the windows are told to
    // redraw and are handed no data.
    if (CTabAdmaBibleHudList* list = CTabAdmaBibleHudList::GetInstance()) list->UpdateBible();
    if (CWndBibleHudInfo* hud = CWndBibleHudInfo::GetInstance()) {
        hud->UpdateBibleCount();
        hud->UpdateEnableBalanceBtn();
    }
    if (CWndBibleHudMap* map = CWndBibleHudMap::GetInstance()) {
        map->UpdateBossImg();
        // The index -1 names no single bible and is passed when the whole set may have changed.
        // OnBibleWarBIbleChange passes the one changed index instead.
        map->UpdateBibleInfo(-1);
    }
    RedrawRegenTowers();
    if (CWndBibleWarResultInfo* page = CWndBibleWarResultInfo::GetInstance()) {
        page->UpdateBossImg();
        page->UpdateInfo();
    }
}
} // namespace

CNetMsgBibleWar* CNetMsgBibleWar::GetInstance() {
    return &s_handler;
}

// Pairs each incoming number with its method. Some numbers, such as 3200, 3203, 3204, 3214 and
// 3241, are used in both directions, while 3201, 3202, 3205 and 3244 are only sent and so have no
// row.
void CNetMsgBibleWar::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgBibleWar> kTable[] = {
        {3200, &CNetMsgBibleWar::OnBibleWarGameEnter},
        {3204, &CNetMsgBibleWar::OnBibleWarGameInfo},
        {3206, &CNetMsgBibleWar::OnBibleWarState},
        {3208, &CNetMsgBibleWar::OnBibleWarBIbleChange},
        {3198, &CNetMsgBibleWar::OnBibleWarBossLive},
        {3207, &CNetMsgBibleWar::OnBibleWarChangeHandle},
        {3209, &CNetMsgBibleWar::OnBibleWarRegenTowerChange},
        {3210, &CNetMsgBibleWar::OnBibleWarRegenTowerOccupy},
        {3211, &CNetMsgBibleWar::OnBibleWarTotalRank},
        {3212, &CNetMsgBibleWar::OnBibleWarBuffInfo},
        {3197, &CNetMsgBibleWar::OnBibleWarUserKill},
        {3199, &CNetMsgBibleWar::OnBibleWarFinish},
        {3203, &CNetMsgBibleWar::OnBibleWarBeforeGameInfo},
        {3214, &CNetMsgBibleWar::OnBibleWarChat},
        {3215, &CNetMsgBibleWar::OnBibleMyInfo},
        {3240, &CNetMsgBibleWar::OnBibleWarUserPos},
        {3241, &CNetMsgBibleWar::OnBibleWarUserArrayPos},
        {3243, &CNetMsgBibleWar::OnBibleWarBibleNeutralPos},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

void CNetMsgBibleWar::OnBibleWarGameEnter(CAr& ar, CObj2D*) {
    CBibleWar* war = CBibleWar::GetInstance();
    // A record that CBibleWar does not accept ends the handler here, so neither the windows nor
    // the kick-out timer are touched.
    if (!war || !war->OnBibleWarGameInfo(ar)) return;
    ShowGameInfo();
    CUser2D* player = CUser2D::GetActiveUser();
    CZone2D* zone = player ? player->GetZone() : nullptr;
    CUserAddInfo* extra = CUserAddInfo::GetInstance();
    // SendBibleWarGameEnter has already armed the timer by content number. This sets it again from
    // the zone the player stands in, and without a zone the earlier setting stays.
    if (zone && extra) extra->SetContentsKickOutTimer(zone);
}

void CNetMsgBibleWar::OnBibleWarGameInfo(CAr& ar, CObj2D*) {
    // The group byte is not used, but it must be read so that the next read lands on the present
    // flag.
    ar.GetByte();
    const bool present = ar.GetBool();
    if (ar.IsShortRead()) return CLogText::LogMobile(plat::core::kInfo, "bible war: a game info is cut short");
    CBibleWar* war = CBibleWar::GetInstance();
    // The order of the tests matters: the record is in the stream only when the flag is set, so it
    // is not read otherwise. With no record, or one that is not accepted, only the bible list is
    // refreshed.
    if (present && war && war->OnBibleWarGameInfo(ar))
        ShowGameInfo();
    else if (CTabAdmaBibleHudList* list = CTabAdmaBibleHudList::GetInstance())
        list->UpdateBible();
}

void CNetMsgBibleWar::OnBibleWarState(CAr& ar, CObj2D*) {
    const int group = ar.GetByte();
    const int state = ar.GetByte();
    if (ar.IsShortRead()) return CLogText::LogMobile(plat::core::kInfo, "bible war: a state message is cut short");
    CBibleWar* war = CBibleWar::GetInstance();
    if (!war) return;
    // Only the two leading bytes were read above. The keep list is still waiting in the stream,
    // and SetBibleInfo reads on from there for the same group.
    war->SetBibleWarState(group, state);
    war->SetBibleInfo(group, ar);
}

void CNetMsgBibleWar::OnBibleWarBIbleChange(CAr& ar, CObj2D*) {
    BibleWarBibleInfo bible;
    if (!CBibleWar::ReadBible(ar, bible))
        return CLogText::LogMobile(plat::core::kInfo, "bible war: a bible change is cut short");
    CBibleWar* war = CBibleWar::GetInstance();
    if (!war) return;
    CUser2D* player = CUser2D::GetActiveUser();
    // The stored record is still the old one here. The sound depends on comparing old with new, so
    // it must be chosen before ChangeBibleInfo runs. Without a stored record there is no sound,
    // but the change is still applied.
    const BibleWarBibleInfo* slot = war->GetCurrentBibleInfo(war->GetIndex(bible));
    if (player && slot)
        if (const char* sound = ChangeSound(*slot, bible, player->GetRace()))
            if (CSoundPlayer* sounds = CSoundPlayer::GetInstance()) sounds->PlayWithFileName(sound, 1.0f, false);
    // The result is the index the windows redraw. A negative value means there is no entry to
    // redraw, though the carrier's mark below is still updated.
    const int changed = war->ChangeBibleInfo(bible);
    // Outside a bible-war zone the state alone changes: no mark and no window.
    CZone2D* zone = player ? player->GetZone() : nullptr;
    if (!zone || !zone->IsBibleWar()) return;
    // A bible nobody carries has no one to mark (user id 0 would name every monster).
    if (bible.m_idCarrier != 0)
        for (CObj2D* obj : zone->GetObjList(OBJTYPE_MOVER)) {
            // Only these two class types may pass, since the cast to CMover2D on the next line is
            // unchecked.
            if (!obj || (obj->GetClassType() != OBJTYPE_MOVER && obj->GetClassType() != OBJTYPE_USER)) continue;
            auto* mover = static_cast<CMover2D*>(obj);
            // Race and user id must both match, so an equal id in another race is passed over. The
            // search ends at the first match because a bible has one carrier.
            if (mover->GetRace() != bible.m_nCarrierRace || mover->GetUserId() != bible.m_idCarrier) continue;
            mover->UpdateBibleEff(&bible);
            break;
        }
    // The mark needed no index, but the calls below do, which is why this test comes so late.
    if (changed < 0) return;
    if (CTabAdmaBibleHudList* list = CTabAdmaBibleHudList::GetInstance()) list->UpdateBible(changed);
    if (CWndBibleWarResultInfo* page = CWndBibleWarResultInfo::GetInstance()) page->UpdateBibleInfo(changed);
    if (CWndBibleHudMap* map = CWndBibleHudMap::GetInstance()) map->UpdateBibleInfo(changed);
    if (CWndBibleHudInfo* hud = CWndBibleHudInfo::GetInstance()) hud->UpdateBibleCount();
    if (CWndBibleHudListInfo* popup = CWndBibleHudListInfo::GetInstance()) popup->UpdateInfo(changed);
}

void CNetMsgBibleWar::SendBibleWarGameOut(bool kickedOut) {
    SendRequest(GetNetManager(), 3201, kickedOut);
}

void CNetMsgBibleWar::OnBibleWarChat(CAr& ar, CObj2D*) {
    const std::string sender = ar.GetString();
    // The separator is put in front of the text here because the sender's name is handed to the
    // chat separately.
    std::string line = " : " + ar.GetString();
    const int race = ar.GetByte();
    const bool flag = ar.GetBool();
    // One test after the last read covers all four fields, and nothing has been shown or stored
    // before it.
    if (ar.IsShortRead()) return CLogText::LogMobile(plat::core::kInfo, "bible war: a chat line is cut short");
    // The filter changes the line in place, so it must run before AddChat receives it.
    if (CTargetPublisher* publisher = CTargetPublisher::GetInstance()) publisher->OnReplaceIlligalTextToBlind(line);
    CChatManager* chat = CChatManager::GetInstance();
    CUser2D* player = CUser2D::GetActiveUser();
    // Lines from the other race and from blocked senders are dropped without a trace, as are lines
    // that arrive before there is a player to compare with.
    if (!chat || !player || player->GetRace() != race || chat->IsblockUserChat(0, sender.c_str())) return;
    chat->AddChat(line, 0xCCCCCC, kBibleWarChat, 0, sender, 0, 0, false, "", 0, race, false, flag);
}

void CNetMsgBibleWar::OnBibleWarRegenTowerChange(CAr& ar, CObj2D*) {
    const int number = ar.GetInt();
    const int race = ar.GetByte();
    if (ar.IsShortRead()) return CLogText::LogMobile(plat::core::kInfo, "bible war: a regen tower change is cut short");
    CBibleWar* war = CBibleWar::GetInstance();
    if (!war) return;
    // The tower number is passed on as it came, counted from 1. The state is stored first because
    // RedrawRegenTowers hands the windows no values.
    war->SetRegenTowerInfo(number, race);
    RedrawRegenTowers();
}

void CNetMsgBibleWar::OnBibleWarBuffInfo(CAr& ar, CObj2D*) {
    const bool command = ar.GetBool();
    const int race = ar.GetByte();
    const int count = ar.GetByte();
    if (ar.IsShortRead()) return CLogText::LogMobile(plat::core::kInfo, "bible war: a buff count is cut short");
    if (CBibleWar* war = CBibleWar::GetInstance()) war->OnBibleWarBuffInfo(command, race, count);
    // The button is refreshed after the count is stored, so that it is judged by the new count.
    if (CWndBibleHudInfo* hud = CWndBibleHudInfo::GetInstance()) hud->UpdateEnableBalanceBtn();
}

void CNetMsgBibleWar::OnBibleWarBossLive(CAr& ar, CObj2D*) {
    const int group = ar.GetByte();
    const bool alive = ar.GetBool();
    if (ar.IsShortRead()) return CLogText::LogMobile(plat::core::kInfo, "bible war: a boss state is cut short");
    CBibleWar* war = CBibleWar::GetInstance();
    // The pointer leads to the group's stored game info, so the assignment below changes the war's
    // own state. An unknown group or a missing war gives null, and nothing is redrawn.
    BibleWarGameInfo* game = war ? war->GetbeforeGameInfo(group) : nullptr;
    if (!game) return;
    game->m_bBossLive = alive;
    if (CWndBibleHudMap* map = CWndBibleHudMap::GetInstance()) map->UpdateBossImg();
    if (CWndBibleWarResultInfo* page = CWndBibleWarResultInfo::GetInstance()) page->UpdateBossImg();
}

void CNetMsgBibleWar::OnBibleWarChangeHandle(CAr& ar, CObj2D* obj) {
    const bool handling = ar.GetBool();
    const int classType = ar.GetByte();
    if (ar.IsShortRead()) return CLogText::LogMobile(plat::core::kInfo, "bible war: a handling change is cut short");
    // The class byte must name the target's own kind.
    if (!obj || obj->GetClassType() != classType) return;
    // The test above has matched the byte to the object's real class, which is what makes these
    // casts valid. A byte of 32 addressed to an object of class 33 never gets here, and a matching
    // pair of any other class does nothing.
    if (classType == CBibleTower::kClassType)
        static_cast<CBibleTower*>(obj)->SetHandling(handling);
    else if (classType == CBibleRegenTower::kClassType)
        static_cast<CBibleRegenTower*>(obj)->SetHandling(handling);
}

void CNetMsgBibleWar::OnBibleWarRegenTowerOccupy(CAr& ar, CObj2D* obj) {
    // Races above 2 are stored as 0 below: 1 and 2 are kept, while 3 or 255 becomes 0.
    const int race = ar.GetByte();
    if (ar.IsShortRead()) return CLogText::LogMobile(plat::core::kInfo, "bible war: an occupation is cut short");
    // The effects stay until the next handling change or surrounding record.
    if (obj && obj->GetClassType() == CBibleRegenTower::kClassType)
        static_cast<CBibleRegenTower*>(obj)->m_nOwnerRace = race <= 2 ? race : 0;
}

void CNetMsgBibleWar::OnBibleWarTotalRank(CAr& ar, CObj2D*) {
    // The reads only walk through the record and their values are dropped. Nothing is stored, so a
    // short read needs no test.
    ar.GetUInt64();
    ar.GetString();
    ar.GetByte();
    ar.GetByte();
    for (int i = 0; i < 5; ++i) ar.GetInt();
}

void CNetMsgBibleWar::OnBibleWarUserPos(CAr& ar, CObj2D*) {
    const uint64_t id = ar.GetUInt64();
    const int race = ar.GetByte();
    const int x = ar.GetWord();
    const int y = ar.GetWord();
    const bool removed = ar.GetBool();
    if (ar.IsShortRead()) return CLogText::LogMobile(plat::core::kInfo, "bible war: a position is cut short");
    CUser2D* player = CUser2D::GetActiveUser();
    // The player's own place and the other race's are not shown.
    if (!player || player->GetRace() != race || player->GetUserId() == id) return;
    // Coordinates are 16-bit, at most 65535, and a float holds whole numbers of that size exactly.
    // The position is stored as well as shown, so it does not depend on a map being open.
    if (CBibleWar* war = CBibleWar::GetInstance())
        war->SetUserPos(id, static_cast<float>(x), static_cast<float>(y), removed);
    ShowUserPos(id, x, y, removed);
}

void CNetMsgBibleWar::OnBibleWarUserArrayPos(CAr& ar, CObj2D*) {
    const unsigned count = ar.GetWord();
    // Each entry takes 12 bytes: 8 for the id and 2 for each coordinate. A count of 10 therefore
    // needs 120 bytes, and a count that does not fit is refused before any entry is read.
    if (!ar.CountFits(count, 8 + 2 + 2, "bible war", "positions", true)) return;
    CBibleWar* war = CBibleWar::GetInstance();
    for (unsigned i = 0; i < count; ++i) {
        const uint64_t id = ar.GetUInt64();
        const int x = ar.GetWord();
        const int y = ar.GetWord();
        // Entries handled before a short read stay in place; only the rest is given up.
        if (ar.IsShortRead()) return;
        // Entries carry neither race nor removal flag, so unlike OnBibleWarUserPos nothing is
        // filtered here and each one counts as present.
        if (war) war->SetUserPos(id, static_cast<float>(x), static_cast<float>(y), false);
        ShowUserPos(id, x, y, false);
    }
}

void CNetMsgBibleWar::OnBibleWarBibleNeutralPos(CAr& ar, CObj2D*) {
    CBibleWar* war = CBibleWar::GetInstance();
    // AddNeutralBibleInfoArray reads the whole message itself. The map is redrawn only if it
    // succeeds, and with -1 because several bibles may have moved.
    if (!war || !war->AddNeutralBibleInfoArray(ar)) return;
    if (CWndBibleHudMap* map = CWndBibleHudMap::GetInstance()) map->UpdateBibleInfo(-1);
}

void CNetMsgBibleWar::OnBibleWarBeforeGameInfo(CAr& ar, CObj2D*) {
    CBibleWar* war = CBibleWar::GetInstance();
    if (!war || !war->OnBibleWarBeforeGameInfo(ar)) return;
    if (CWndBibleWarInfo* info = CWndBibleWarInfo::GetInstance()) {
        info->UpdateInfo();
        // The enter count is refreshed only while group 0 is in state 1. It is looked up by the
        // player's race, or by race 0 when there is no active player.
        if (war->GetBibleWarState(0) == 1) {
            CUser2D* player = CUser2D::GetActiveUser();
            info->UpdateEnterCount(war->GetEnterCount(player ? player->GetRace() : 0));
        }
    }
    if (CWndBibleWarRanking* ranking = CWndBibleWarRanking::GetInstance()) ranking->UpdateInfo();
}

void CNetMsgBibleWar::OnBibleMyInfo(CAr& ar, CObj2D*) {
    const int group = ar.GetByte();
    if (ar.IsShortRead())
        return CLogText::LogMobile(plat::core::kInfo, "bible war: the player's statistics are cut short");
    CBibleWar* war = CBibleWar::GetInstance();
    if (!war) return;
    // Only the group has been read so far. The six statistics are still in the stream for
    // SetBibleWarMyInfo, so the button must wait until that call is done.
    war->SetBibleWarMyInfo(group, ar);
    if (CWndBibleHudInfo* hud = CWndBibleHudInfo::GetInstance()) hud->UpdateEnableBalanceBtn();
}

void CNetMsgBibleWar::OnBibleWarFinish(CAr& ar, CObj2D*) {
    const int group = ar.GetByte();
    CBibleWar* war = CBibleWar::GetInstance();
    // Another group: nothing of the message is applied.
    if (ar.IsShortRead() || group != 0 || !war || !war->OnBibleWarGameInfo(ar)) return;
    // The rank rows follow the game info in the same stream, so they can be read only once that
    // record has been consumed. If they fail, the game info already applied stays, but no popup
    // opens.
    if (!war->ReadRankList(group, ar)) return;
    // The final state is stored wherever the player is; only the popup is tied to the zone.
    if (!InBibleWarZone()) return;
    // A popup left from an earlier result is removed by name first, so the one opened next starts
    // fresh. The name must be the same in both calls.
    if (CRootLayer* root = CRootLayer::GetInstance()) root->DeleteFrame("CWndBibleWarResultPopup");
    OPEN_UIFRAME("CWndBibleWarResultPopup", 0, true, true);
    if (CWndBibleWarResultInfo* page = CWndBibleWarResultInfo::GetInstance()) page->UpdateInfo();
}

void CNetMsgBibleWar::OnBibleWarUserKill(CAr& ar, CObj2D*) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    const bool killer = ar.GetBool();
    const std::string other = ar.GetString();
    const int otherClass = ar.GetByte();
    if (ar.IsShortRead()) return CLogText::LogMobile(plat::core::kInfo, "bible war: a kill line is cut short");
    CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance();
    if (!menu) return;
    const std::string me = player->GetName(true);
    // The winner's name and class go first. With the flag set that is the player; otherwise the
    // two pairs swap places and the other player is named as the winner.
    if (killer)
        menu->MakePvpResultMessage(me, player->GetClass(), other, otherClass);
    else
        menu->MakePvpResultMessage(other, otherClass, me, player->GetClass());
}

void CNetMsgBibleWar::SendBibleWarGameEnter(int group) {
    // The group is made current before the request leaves, because the answer, read by
    // OnBibleWarGameEnter, has no group byte in front of its record.
    if (CBibleWar* war = CBibleWar::GetInstance()) war->SetCurrentBibleWarGroup(group);
    // The cast decides the width on the wire: the group goes out as one byte. Without it an int
    // would be sent and the message layout would change.
    SendRequest(GetNetManager(), 3200, static_cast<unsigned char>(group));
    if (CUserAddInfo* extra = CUserAddInfo::GetInstance()) extra->SetContentsKickOutTimer(kBibleWarContent);
}

void CNetMsgBibleWar::SendBibleWarRevive(int group, int tower) {
    // The tower number stays an int on purpose, since this message has a one-byte group followed
    // by a four-byte number.
    SendRequest(GetNetManager(), 3202, static_cast<unsigned char>(group), tower);
}

void CNetMsgBibleWar::SendBibleWarBeforeGameInfo(int group) {
    SendRequest(GetNetManager(), 3203, static_cast<unsigned char>(group));
}

void CNetMsgBibleWar::SendBibleWarGameInfo(int group) {
    SendRequest(GetNetManager(), 3204, static_cast<unsigned char>(group));
}

void CNetMsgBibleWar::SendBibleWarUserArrayPos() {
    // The request has no fields. The list comes back under the same number and is read by
    // OnBibleWarUserArrayPos.
    SendRequest(GetNetManager(), 3241);
}

void CNetMsgBibleWar::SendBibleWarAddBalanceBuff() {
    CBibleWar* war = CBibleWar::GetInstance();
    // A negative group means none is current, while 0 is a valid one. Without this test, -1 would
    // be cast to a byte and sent as group 255.
    if (!war || war->GetCurrentGroup() < 0 || !war->CanUserGetBalanceBuff()) return;
    SendRequest(GetNetManager(), 3244, static_cast<unsigned char>(war->GetCurrentGroup()));
}

// 3205 out: u8 group | i32 buff id.
void CNetMsgBibleWar::SendBibleBuffDelete(int group, int buffId) {
    SendRequest(GetNetManager(), 3205, static_cast<unsigned char>(group), buffId);
}

void CNetMsgBibleWar::SendBibleWarChat(int group, const std::string& text) {
    CWorld* world = CWorld::m_pInstance;
    // This asks the world's active zone, while InBibleWarZone asks the zone of the player's
    // character.
    CZone2D* zone = world ? world->GetActZone() : nullptr;
    if (!zone || !zone->IsBibleWar()) {
        CLogText::LogMobile(plat::core::kInfo, "bible war: a battle command line outside its zone is not sent");
        return;
    }
    SendRequest(GetNetManager(), 3214, static_cast<unsigned char>(group), text);
}

// ---- Installed by the floor list.
void InstallNetMsgBibleWar() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgBibleWar>(510);
    // The announcements the chatting connection passes on to this feature.
    SetChattingForwards({
        {3206, [](CAr& ar) { CNetMsgBibleWar::GetInstance()->OnBibleWarState(ar, nullptr); }},
        {3208, [](CAr& ar) { CNetMsgBibleWar::GetInstance()->OnBibleWarBIbleChange(ar, nullptr); }},
        {3214,
         [](CAr& ar) {
             // The chatting connection can deliver this outside the war, so the zone is tested
             // before the handler runs. The forwards for 3206 and 3208 have no such test: they
             // keep the war's state current everywhere, and the bible change handler tests the
             // zone itself before it touches marks and windows.
             if (InBibleWarZone()) CNetMsgBibleWar::GetInstance()->OnBibleWarChat(ar, nullptr);
         }},
        {3209,
         [](CAr& ar) {
             if (InBibleWarZone()) CNetMsgBibleWar::GetInstance()->OnBibleWarRegenTowerChange(ar, nullptr);
         }},
        {3212,
         [](CAr& ar) {
             if (InBibleWarZone()) CNetMsgBibleWar::GetInstance()->OnBibleWarBuffInfo(ar, nullptr);
         }},
        {3198,
         [](CAr& ar) {
             if (InBibleWarZone()) CNetMsgBibleWar::GetInstance()->OnBibleWarBossLive(ar, nullptr);
         }},
        {3240,
         [](CAr& ar) {
             // The zone test belongs to the forward alone. The same message from the game
             // connection reaches OnBibleWarUserPos directly.
             if (InBibleWarZone()) CNetMsgBibleWar::GetInstance()->OnBibleWarUserPos(ar, nullptr);
         }},
    });
}
