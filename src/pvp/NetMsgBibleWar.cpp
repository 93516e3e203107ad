#include "pvp/NetMsgBibleWar.h"

#include "app/shell/SoundPlayer.h"
#include "core/Ar.h"
#include "core/LogText.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "pvp/BibleWar.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {
CNetMsgBibleWar s_handler;

constexpr const char* kClearSound = "sound_biblewar_clear.mp3";
constexpr const char* kLoseSound = "sound_biblewar_lose.mp3";

bool Free(const BibleWarBibleInfo& bible) {
    return !bible.m_bDrop && bible.m_idCarrier == 0;
}

// The sound of a bible coming home to the player's race, or of one the other race took from it.
const char* ChangeSound(const BibleWarBibleInfo& old, const BibleWarBibleInfo& now, int race) {
    if (race != now.m_nKeepRace) return nullptr;
    if (old.m_nKeepRace != now.m_nKeepRace && Free(now)) return kClearSound;
    if (old.m_nKeepRace == now.m_nKeepRace && old.m_idCarrier != 0 && Free(now)) return kClearSound;
    if (now.m_nCarrierRace != 0 && now.m_nCarrierRace != race && Free(old)) return kLoseSound;
    return nullptr;
}
} // namespace

CNetMsgBibleWar* CNetMsgBibleWar::GetInstance() {
    return &s_handler;
}

void CNetMsgBibleWar::AddMessage() {
    const std::pair<unsigned long, void (CNetMsgBibleWar::*)(CAr&, CObj2D*)> table[] = {
        {3200, &CNetMsgBibleWar::OnBibleWarGameEnter},
        {3204, &CNetMsgBibleWar::OnBibleWarGameInfo},
        {3206, &CNetMsgBibleWar::OnBibleWarState},
        {3208, &CNetMsgBibleWar::OnBibleWarBIbleChange},
    };
    for (const auto& [code, handler] : table)
        CNetGameBase::SetHandler(code, CNetGameBase::NetTargetPair::Make(this, handler));
}

void CNetMsgBibleWar::OnBibleWarGameEnter(CAr& ar, CObj2D*) {
    CBibleWar* war = CBibleWar::GetInstance();
    if (!war || !war->OnBibleWarGameInfo(ar)) return;
    CUser2D* player = CUser2D::GetActiveUser();
    CZone2D* zone = player ? player->GetZone() : nullptr;
    CUserAddInfo* extra = CUserAddInfo::GetInstance();
    if (zone && extra) extra->SetContentsKickOutTimer(zone);
}

// The bible list of the left pane is not built yet; the state is all this message changes.
void CNetMsgBibleWar::OnBibleWarGameInfo(CAr& ar, CObj2D*) {
    ar.GetByte();
    const bool present = ar.GetBool();
    if (ar.IsShortRead()) return CLogText::LogMobile(4, "bible war: a game info is cut short");
    CBibleWar* war = CBibleWar::GetInstance();
    if (present && war) war->OnBibleWarGameInfo(ar);
}

void CNetMsgBibleWar::OnBibleWarState(CAr& ar, CObj2D*) {
    const int group = ar.GetByte();
    const int state = ar.GetByte();
    if (ar.IsShortRead()) return CLogText::LogMobile(4, "bible war: a state message is cut short");
    CBibleWar* war = CBibleWar::GetInstance();
    if (!war) return;
    war->SetBibleWarState(group, state);
    war->SetBibleInfo(group, ar);
}

// The windows that redraw the bible's row (the left pane, the result page, the HUD map and its counts)
// are not built yet.
void CNetMsgBibleWar::OnBibleWarBIbleChange(CAr& ar, CObj2D*) {
    BibleWarBibleInfo bible;
    if (!CBibleWar::ReadBible(ar, bible)) return CLogText::LogMobile(4, "bible war: a bible change is cut short");
    CBibleWar* war = CBibleWar::GetInstance();
    if (!war) return;
    CUser2D* player = CUser2D::GetActiveUser();
    const BibleWarBibleInfo* slot = war->GetCurrentBibleInfo(war->GetIndex(bible));
    if (player && slot)
        if (const char* sound = ChangeSound(*slot, bible, player->GetRace()))
            if (CSoundPlayer* sounds = CSoundPlayer::GetInstance()) sounds->PlayWithFileName(sound, 1.0f, false);
    war->ChangeBibleInfo(bible);
    CZone2D* zone = player ? player->GetZone() : nullptr;
    if (!zone || !zone->IsBibleWar()) return;
    // A bible nobody carries has no one to mark (user id 0 would name every monster).
    if (bible.m_idCarrier == 0) return;
    for (CObj2D* obj : zone->GetObjList(OBJTYPE_MOVER)) {
        if (!obj || (obj->GetClassType() != OBJTYPE_MOVER && obj->GetClassType() != OBJTYPE_USER)) continue;
        auto* mover = static_cast<CMover2D*>(obj);
        if (mover->GetRace() != bible.m_nCarrierRace || mover->GetUserId() != bible.m_idCarrier) continue;
        mover->UpdateBibleEff(&bible);
        break;
    }
}

void CNetMsgBibleWar::SendBibleWarGameOut(bool kickedOut) {
    CNetRequest packet(GetNetManager(), 3201);
    packet.PutBool(kickedOut);
    packet.Send();
}

void CNetMsgBibleWar::OnBibleWarChat(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgBibleWar::OnBibleWarChat");
}

void CNetMsgBibleWar::OnBibleWarRegenTowerChange(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgBibleWar::OnBibleWarRegenTowerChange");
}

void CNetMsgBibleWar::OnBibleWarBuffInfo(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgBibleWar::OnBibleWarBuffInfo");
}

void CNetMsgBibleWar::OnBibleWarBossLive(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgBibleWar::OnBibleWarBossLive");
}

void CNetMsgBibleWar::OnBibleWarUserPos(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgBibleWar::OnBibleWarUserPos");
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgBibleWar> s_netMsgHandlerRegistrar(510);

namespace {

// The player's own character stands in a bible-war zone: the war's chat, towers, buffs, boss and
// positions mean something only there.
bool InBibleWarZone() {
    CUser2D* user = CUser2D::GetActiveUser();
    return user && user->GetZone() && user->GetZone()->IsBibleWar();
}

} // namespace

// The announcements the chatting connection passes on to this feature.
static const CChattingForwardRegistrar s_chattingForwards({
    {3206, [](CAr& ar) { CNetMsgBibleWar::GetInstance()->OnBibleWarState(ar, nullptr); }},
    {3208, [](CAr& ar) { CNetMsgBibleWar::GetInstance()->OnBibleWarBIbleChange(ar, nullptr); }},
    {3214,
     [](CAr& ar) {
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
         if (InBibleWarZone()) CNetMsgBibleWar::GetInstance()->OnBibleWarUserPos(ar, nullptr);
     }},
});

// 3205 out: u8 group | i32 buff id.
void CNetMsgBibleWar::SendBibleBuffDelete(int group, int buffId) {
    CNetRequest packet(GetNetManager(), 3205);
    packet.PutByte(static_cast<unsigned char>(group));
    packet.PutInt(buffId);
    packet.Send();
}

void CNetMsgBibleWar::SendBibleWarChat(int group, const std::string& text) {
    CWorld* world = CWorld::m_pInstance;
    CZone2D* zone = world ? world->GetActZone() : nullptr;
    if (!zone || !zone->IsBibleWar()) {
        CLogText::LogMobile(4, "bible war: a battle command line outside its zone is not sent");
        return;
    }
    CNetRequest packet(GetNetManager(), 3214);
    packet.PutByte(static_cast<unsigned char>(group));
    packet.PutString(text);
    packet.Send();
}
