// The game connection's chat, speech and remote-talk messages. Chat lines go to the chat manager, which
// keeps and shows them; speech goes to a balloon over the speaker.
#include "core/Ar.h"
#include "core/Registered.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropText.h"
#include "edition/TargetPublisher.h"
#include "messages/NetGame.h"
#include "messages/NetGameHooks.h"
#include "net/ChatService.h"
#include "net/NetGameNotice.h"
#include "world/IdMgr.h"
#include "world/User2D.h"

IMPLEMENT_REGISTERED_SLOT(JoinZoneHook, s_pfnJoinZone, SetJoinZoneHook)
IMPLEMENT_REGISTERED_SLOT(RemoteTalkHook, s_pfnRemoteTalk, SetRemoteTalkHook)

namespace {

// Chat line colours, 0xRRGGBB.
constexpr unsigned kColourWhisper = 0xEEE84A; // also the command line
constexpr unsigned kColourRefused = 0xFFA201; // the whisper target refuses or is not found
constexpr unsigned kColourParty = 0x54B5FF;
constexpr unsigned kColourGuild = 0xEABEFF;
constexpr unsigned kColourGeneral = 0xFFFFFF;

// Chat types of the chat manager.
constexpr int kTypeGeneral = 1;
constexpr int kTypeWhisper = 2;
constexpr int kTypeParty = 3;
constexpr int kTypeGuild = 4;
constexpr int kTypeCommand = 8;

bool AddChat(const std::string& text, unsigned colour, int type, const std::string& name, uint64_t id,
             const std::string& partner, int race) {
    return GetChatService().AddChat(text, colour, type, 0, name, 0, id, true, partner, 0, race, false, false);
}

// The other race of two (1 and 2); -1 for any other.
int OtherRace(int race) {
    return race == 1 ? 2 : race == 2 ? 1 : -1;
}

} // namespace

namespace {
void (*s_pfnJoinZoneChat)() = nullptr;
} // namespace

void SetJoinZoneChatHook(void (*pfnHook)()) {
    s_pfnJoinZoneChat = pfnHook;
}

namespace {
void (*s_pfnJoinZoneSiege)() = nullptr;
} // namespace

void SetJoinZoneSiegeHook(void (*pfnHook)()) {
    s_pfnJoinZoneSiege = pfnHook;
}

IMPLEMENT_REGISTERED_SLOT_GETTER(IDuelZoneListener*, s_pDuelZone, SetDuelZoneListener, GetDuelZoneListener)

// 298 in: string sender name | u32 sender id | string text | u8 kind (0 whisper, 1 party, 2 guild,
//         3 nothing, 4 command line) | string partner | bool same race | count n | n x string names the
//         whisper did not reach (read only when the sender is not blocked)
void CNetGame::OnChatTarget(CAr& ar, CObj2D*) {
    const std::string name = ar.GetString();
    const unsigned id = static_cast<unsigned>(ar.GetInt());
    std::string text = ar.GetString();
    const int kind = ar.GetByte();
    const std::string partner = ar.GetString();
    const bool sameRace = ar.GetBool();
    const unsigned count = ar.ReadCount();
    if (netgame::ShortRead(ar, "targeted chat")) return;
    if (CTargetPublisher* publisher = CTargetPublisher::GetInstance()) publisher->OnReplaceIlligalTextToBlind(text);
    if (GetChatService().IsblockUserChat(id, name.c_str())) return;
    std::vector<std::string> names;
    for (unsigned i = 0; i < count && !ar.IsShortRead(); ++i) names.push_back(ar.GetString());
    if (netgame::ShortRead(ar, "targeted chat's names")) return;

    CUser2D* player = CUser2D::GetActiveUser();
    const int playerRace = player ? player->GetRace() : -1;
    const int senderRace = sameRace ? playerRace : OtherRace(playerRace);
    switch (kind) {
    case 0:
        if (names.empty())
            AddChat(text, kColourWhisper, kTypeWhisper, name, id, partner, senderRace);
        else if (text.empty())
            AddChat(LocalText("%s님은 현재 귓속말 거부상태입니다.", names.front().c_str()), kColourRefused,
                    kTypeWhisper, "", 0, "", -1);
        else
            AddChat(LocalText("%s님을 찾을 수 없습니다.", names.front().c_str()), kColourRefused, kTypeWhisper, "", 0,
                    "", -1);
        break;
    case 1: AddChat(" : " + text, kColourParty, kTypeParty, name, id, "", playerRace); break;
    case 2: AddChat(" : " + text, kColourGuild, kTypeGuild, name, id, "", playerRace); break;
    case 4: AddChat(" : " + text, kColourWhisper, kTypeCommand, name, id, partner, senderRace); break;
    default: break;
    }
}

// 543 in (never scrambled): string text | string sender name | u32 sender id. Shown only for a sender in
// view.
void CNetGame::OnChatNormal(CAr& ar, CObj2D*) {
    const std::string text = ar.GetString();
    const std::string name = ar.GetString();
    const unsigned id = static_cast<unsigned>(ar.GetInt());
    if (netgame::ShortRead(ar, "general chat")) return;
    CCtrl2D* sender = CIdMgr::GetInstance()->GetMover(id);
    if (!sender) return;
    if (GetChatService().IsblockUserChat(id, name.c_str())) return;
    if (AddChat(name + " : " + text, kColourGeneral, kTypeGeneral, name, id, "", -1))
        sender->SpeechBallon(text.c_str());
}

// 808 record: string text, in a balloon over the record's object.
void CNetGame::OnSay(CAr& ar, CObj2D* obj) {
    const std::string text = ar.GetString();
    if (netgame::ShortRead(ar, "speech")) return;
    if (obj) obj->SpeechBallon(text.c_str());
}

void netgame::JoinedZone(int zone, const std::string& phasing) {
    // The zone before this entry, kept from the last one.
    static int s_previousZone = 0;
    static std::string s_previousPhasing;
    if (s_pfnJoinZone) s_pfnJoinZone(s_previousZone, s_previousPhasing);
    if (s_pfnJoinZoneChat) s_pfnJoinZoneChat();
    if (s_pfnJoinZoneSiege && CUser2D::GetActiveUser()) s_pfnJoinZoneSiege();
    if (s_pDuelZone) s_pDuelZone->OnZoneJoined();
    s_previousZone = zone;
    s_previousPhasing = phasing;
}

// 3148 in: string text | i32 text id of the portrait | i32 text id of the speaker's name. The remote
// talk slides in with the portrait and the name looked up in the text table ("No Text" for an id it
// lacks). A body shorter than its fields is logged and shows nothing.
void CNetGame::OnSayRemote(CAr& ar, CObj2D*) {
    const std::string text = ar.GetString();
    const int portrait = ar.GetInt();
    const int name = ar.GetInt();
    if (netgame::ShortRead(ar, "remote talk")) return;
    CPropText* texts = CPropText::GetInstance();
    auto lookup = [texts](int id) { return texts ? texts->GetText(id) : std::string("No Text"); };
    if (s_pfnRemoteTalk) s_pfnRemoteTalk(lookup(portrait), lookup(name), text);
}

// 3149 in: as 3148.
void CNetGame::OnSystemRemoteMessage(CAr& ar, CObj2D* obj) {
    OnSayRemote(ar, obj);
}
