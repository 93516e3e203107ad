// The game connection's remaining state messages: another character's information, friends, titles,
// coin items, the chat ban, the whisper-name check, knock-backs, music and sounds, the party question
// before a dungeon, two look flags, the server time and the guild rename request.
#include "combat/AIAutoHunt.h"
#include "core/Ar.h"
#include "core/Registered.h"
#include "core/ServerClock.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "messages/NetGame.h"
#include "messages/NetGameHooks.h"
#include "net/ChatService.h"
#include "net/NetGameNotice.h"
#include "shell/SoundPlayer.h"
#include "ui/ColorDefs.h"
#include "ui/Event.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/HudEvents.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"
#include "world/MoverCommand.h"
#include "world/NetMsgUserAddInfo.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

#include <algorithm>
#include <ctime>
#include <memory>

IMPLEMENT_REGISTERED_SLOT(IFriendNewsListener*, s_pFriendNews, SetFriendNewsListener)
IMPLEMENT_REGISTERED_SLOT(CoinItemHook, s_pfnCoinItem, SetCoinItemHook)
IMPLEMENT_REGISTERED_SLOT(ChatWindowHook, s_pfnWhisperTargetFound, SetWhisperTargetFoundHook)
IMPLEMENT_REGISTERED_SLOT(ChatWindowHook, s_pfnOwnRecordChat, SetOwnRecordChatHook)
IMPLEMENT_REGISTERED_SLOT(ChatWindowHook, s_pfnCloseChatWindow, SetCloseChatWindowHook)

namespace {

using netgame::AsUser;

// The titles whose gain the publisher's SDK tracks.
const char* TitleEvent(int title) {
    switch (title) {
    case 1: return "Earn Warlord Title";
    case 2: return "Earn Battlemaster Title";
    case 3: return "Earn General Title";
    case 4: return "Earn Commander Title";
    case 13: return "Earn Marquis Title";
    case 16: return "Earn Tyrant Title";
    case 17: return "Earn Hellraiser Title";
    case 18: return "Earn Predator Title";
    case 20: return "Earn Overlord Title";
    case 21: return "Earn Paragon Title";
    case 24: return "Earn Crackerjack Title";
    case 29: return "Earn Raider Title";
    case 30: return "Earn Tycoon Title";
    case 31: return "Earn Headhunter Title";
    default: return nullptr;
    }
}

} // namespace

void CallOwnRecordChatHook() {
    if (s_pfnOwnRecordChat) s_pfnOwnRecordChat();
}

bool UserFilter(CObj2D* obj) {
    return obj && obj->GetClassType() > 0 && static_cast<CCtrl2D*>(obj)->IsPlayer();
}

// ---- Another character's information ------------------------------------------------------------------

// 1120 in: bool found | bool (not used) | u64 (not used) | when found: 11 x i32 values (the first the
//          total attack power) | the character's information record (CUser2D::SerializeInfo)
void CNetGame::OnCharacterInfo(CAr& ar, CObj2D*) {
    const bool found = ar.GetBool();
    ar.GetBool();
    ar.GetUInt64();
    if (netgame::ShortRead(ar, "character information")) {
        m_bCharacterInfo = false;
        return;
    }
    if (!found) {
        m_bCharacterInfo = false;
        netgame::ShowNotice(LocalText("대상이 접속을 종료했습니다."));
        return;
    }
    int values[11];
    for (int& value : values) value = ar.GetInt();
    auto user = std::make_unique<CUser2D>();
    user->SerializeInfo(ar);
    if (netgame::ShortRead(ar, "character information record")) {
        m_bCharacterInfo = false;
        return;
    }
    if (CZone2D* zone = CZone2D::GetInstance()) {
        const CObjArray& movers = zone->GetObjList(5);
        for (int i = 0; i < movers.GetSize(); ++i) {
            CUser2D* other = AsUser(movers.GetAt(i));
            if (other && other->GetUserId() != 0 && other->GetName(true) == user->GetName(true)) {
                user->SetUserGuildName(other->GetUserGuildName());
                break;
            }
        }
    }
    // Without the window nothing would ever clear the flag: further requests must still go out.
    if (!NetGameMenus().ShowTargetPlayerInfo(values, user)) m_bCharacterInfo = false;
}

// ---- Friends ------------------------------------------------------------------------------------------

// 586 in: u64 friend id | string name | i32 level.
void CNetGame::OnLevelUpFriend(CAr& ar, CObj2D*) {
    const uint64_t id = ar.GetUInt64();
    const std::string name = ar.GetString();
    const int level = ar.GetInt();
    if (netgame::ShortRead(ar, "friend level")) return;
    const int entries = s_pFriendNews ? s_pFriendNews->OnFriendLevel(id, level) : 0;
    for (int i = 0; i < entries; ++i) netgame::ShowNotice(LocalText("%s님이 레벨업을 하였습니다.", name.c_str()));
}

// 1145 in: u64 friend id | u32 zone id.
void CNetGame::OnFriendZone(CAr& ar, CObj2D*) {
    const uint64_t id = ar.GetUInt64();
    const unsigned zone = ar.GetUnsigned();
    if (netgame::ShortRead(ar, "friend zone")) return;
    if (s_pFriendNews) s_pFriendNews->OnFriendZone(id, zone);
}

// 2885 in: i32 n | n x (u64 friend id, i32 battle value).
void CNetGame::OnFriendsBattleAttrUpdate(CAr& ar, CObj2D*) {
    if (!CUser2D::GetActiveUser()) return;
    const int count = ar.GetInt();
    for (int i = 0; i < count && !ar.IsShortRead(); ++i) {
        const uint64_t id = ar.GetUInt64();
        const int value = ar.GetInt();
        if (ar.IsShortRead()) break;
        if (s_pFriendNews) s_pFriendNews->OnFriendBattleValue(id, value);
    }
    netgame::ShortRead(ar, "friends' battle values");
}

// 1153 in: string the killer's name; nothing is shown.
void CNetGame::OnKillYou(CAr& ar, CObj2D*) {
    ar.GetString();
    netgame::ShortRead(ar, "killer");
}

// ---- Coin items ----------------------------------------------------------------------------------------

// 360 record: u16 kind | u16 value | i64 duration seconds. The coin item lasts from now.
void CNetGame::OnUseCoinItem(CAr& ar, CObj2D* obj) {
    const int kind = ar.GetWord();
    const int value = ar.GetWord();
    const int64_t duration = ar.GetInt64();
    if (netgame::ShortRead(ar, "coin item") || !AsUser(obj)) return;
    const double end = static_cast<double>(std::time(nullptr)) + static_cast<double>(duration);
    if (s_pfnCoinItem) s_pfnCoinItem(kind, value, end);
}

// 787 in: u32 item table index | u16 count used up.
void CNetGame::OnRemoveCoinItem(CAr& ar, CObj2D*) {
    const unsigned index = ar.GetUnsigned();
    const int count = ar.GetWord();
    if (netgame::ShortRead(ar, "coin item used up")) return;
    CPropItem* items = CPropItem::GetInstance();
    const PropItem* item = items ? items->GetPropItem(static_cast<int>(index)) : nullptr;
    if (!item) return;
    netgame::ShowNotice(LocalText("<font color = '#%s'>%s< /font >이(가) %d개 소모되었습니다.",
                                  CColorDefs::GetTextColorString(item->grade).c_str(), item->GetNameString().c_str(),
                                  count));
}

// ---- Chat ban and whispers ---------------------------------------------------------------------------

// 21002 in: u64 (not used) | f64 ban seconds.
void CNetGame::OnGmTool_Chat_BlockTime(CAr& ar, CObj2D*) {
    ar.GetUInt64();
    const double seconds = ar.GetDouble();
    if (netgame::ShortRead(ar, "chat ban")) return;
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    player->SetChatLimitTime(seconds);
    GetChatService().SetChatLimitTimer(seconds);
}

// 2782 in: bool exists | string name.
void CNetGame::OnCheckUserSubsist(CAr& ar, CObj2D*) {
    const bool exists = ar.GetBool();
    const std::string name = ar.GetString();
    if (netgame::ShortRead(ar, "whisper name check")) return;
    IChatService& chat = GetChatService();
    if (exists) {
        chat.SetWhisperUserName(name);
        if (s_pfnWhisperTargetFound) s_pfnWhisperTargetFound();
        return;
    }
    chat.SetWhisperUserName("");
    netgame::ShowOkBox(LocalText("존재하지 않거나 접속 중인 유저가 아닙니다."));
}

// ---- Titles --------------------------------------------------------------------------------------------

// 1600 record: u8 slot | u16 title id (read only for slots 0 to 2).
void CNetGame::OnUseTitle(CAr& ar, CObj2D* obj) {
    const int slot = ar.GetByte();
    if (slot >= 3) return;
    const int title = ar.GetWord();
    CUser2D* user = AsUser(obj);
    if (netgame::ShortRead(ar, "title used") || !user) return;
    user->SetUseTitle(slot, title);
    if (user->IsActiveObj()) user->SetNewTitleCount(0);
    user->UpdateTitle();
}

// 1601 record: u8 slot | u16 title id (read only for slots 0 to 2).
void CNetGame::OnCancelTitle(CAr& ar, CObj2D* obj) {
    const int slot = ar.GetByte();
    CUser2D* user = AsUser(obj);
    if (slot < 3) {
        const int title = ar.GetWord();
        if (netgame::ShortRead(ar, "title cancelled")) return;
        if (user) user->SetUseTitle(slot, title);
    }
    if (user) user->UpdateTitle();
}

// 1602 record: u16 n | n x u16 owned title id | 3 x u16 equipped title ids.
void CNetGame::OnChangeTitle(CAr& ar, CObj2D* obj) {
    CUser2D* user = AsUser(obj);
    const bool own = user && user->IsActiveObj();
    const unsigned count = ar.GetWord();
    std::vector<int> titles;
    for (unsigned i = 0; i < count && !ar.IsShortRead(); ++i) titles.push_back(ar.GetWord());
    int equipped[3];
    for (int& title : equipped) title = ar.GetWord();
    if (netgame::ShortRead(ar, "title list") || !user) return;
    const size_t before = user->GetTitles().size();
    user->GetTitles().clear();
    if (own) {
        for (int title : titles) {
            user->GetTitles().push_back(title);
            user->GetNewTitles().push_back(title);
            if (const char* event = TitleEvent(title)) netgame::Track(event, 0);
        }
        if (user->GetTitles().size() > before)
            user->SetNewTitleCount(user->GetNewTitleCount() + static_cast<int>(user->GetTitles().size() - before));
    }
    for (int slot = 0; slot < 3; ++slot) user->SetUseTitle(slot, equipped[slot]);
    user->UpdateTitle();
}

// 1604 record: u16 title id, gained by the player.
void CNetGame::OnTitleGet(CAr& ar, CObj2D* obj) {
    const int title = ar.GetWord();
    CUser2D* user = AsUser(obj);
    if (netgame::ShortRead(ar, "title gained") || !user || !user->IsActiveObj()) return;
    std::vector<int>& owned = user->GetTitles();
    if (std::find(owned.begin(), owned.end(), title) != owned.end()) return;
    owned.push_back(title);
    user->GetNewTitles().push_back(title);
    user->SetNewTitleCount(user->GetNewTitleCount() + 1);
}

// 1603 record: u32 colour.
void CNetGame::OnChangeTitleColor(CAr& ar, CObj2D* obj) {
    const unsigned colour = ar.GetUnsigned();
    CUser2D* user = AsUser(obj);
    if (netgame::ShortRead(ar, "title colour") || !user) return;
    user->SetTitleColor(colour);
    user->UpdateTitle();
}

// ---- Auto-hunt settings --------------------------------------------------------------------------------

// ---- Knock-backs, music and sounds -----------------------------------------------------------------

// 515 in: bool by id | u16 music id, or string file name.
void CNetGame::OnMusic(CAr& ar, CObj2D*) {
    const bool byId = ar.GetBool();
    const int id = byId ? ar.GetWord() : 0;
    const std::string file = byId ? std::string() : ar.GetString();
    if (netgame::ShortRead(ar, "music")) return;
    CSoundPlayer* sound = CSoundPlayer::GetInstance();
    if (!sound) return;
    if (byId)
        sound->PlayMusic(id, 1.0f, false);
    else
        sound->PlayMusicWithFileName(file, 1.0f, false);
}

// 514 in: u16 x | u16 y | u16 z (not used) | bool by id | u16 sound id, or string file name.
void CNetGame::OnSound(CAr& ar, CObj2D*) {
    ar.GetWord();
    ar.GetWord();
    ar.GetWord();
    const bool byId = ar.GetBool();
    const int id = byId ? ar.GetWord() : 0;
    const std::string file = byId ? std::string() : ar.GetString();
    if (netgame::ShortRead(ar, "sound")) return;
    CSoundPlayer* sound = CSoundPlayer::GetInstance();
    if (!sound) return;
    const CVector3 origin(0, 0, 0);
    if (byId)
        sound->Play3d(id, origin, 1.0f, false);
    else
        sound->Play3dWithFileName(file, origin, 1.0f, false);
}

// ---- The party question before a dungeon ---------------------------------------------------------------

// 2773 in: nothing. A party cannot enter: leave the party? Yes sends the party-leave command.
void CNetGame::OnTryInZoneWithParty(CAr&, CObj2D*) {
    CWndAlert::OpenWindow(
        LocalText("해당 던전은 파티 상태로는 이용할 수 없습니다.\n파티를 탈퇴하시겠습니까?"), 3,
        [this](CEvent* event) { OnTryInZoneWithPartyAlram(event); }, 300, 144, false, true, false, 0);
    if (CZoneLayer2D* layer = CZoneLayer2D::GetInstance()) layer->setTouchEnabled(true);
    if (IJoystickListener* pad = CRegistered<IJoystickListener>::Find()) pad->EnableTouch();
}

void CNetGame::OnTryInZoneWithPartyAlram(CEvent* event) {
    if (event && event->GetControlId() == 1715) SendChat("/파티탈퇴");
}

// ---- Look flags ----------------------------------------------------------------------------------------

// 2448 record: bool show.
void CNetGame::OnAroundShowAvatarUpdate(CAr& ar, CObj2D* obj) {
    const bool show = ar.GetBool();
    if (netgame::ShortRead(ar, "avatar flag")) return;
    if (CUser2D* user = AsUser(obj)) user->SetShowAvatar(show);
}

// 2449 record: bool hide.
void CNetGame::OnAroundHideLegacyUpdate(CAr& ar, CObj2D* obj) {
    const bool hide = ar.GetBool();
    if (netgame::ShortRead(ar, "legacy flag")) return;
    if (CUser2D* user = AsUser(obj)) user->SetHideLegacy(hide);
}

// ---- Server time -----------------------------------------------------------------------------------

// 2907 in: i64 the server's time in seconds. The offset is real time minus server time.
void CNetGame::OnServerTimeUpdate(CAr& ar, CObj2D*) {
    const int64_t serverTime = ar.GetInt64();
    if (netgame::ShortRead(ar, "server time") || !CUser2D::GetActiveUser()) return;
    ApplyServerClock(serverTime, nullptr, "the server time update (2907)", true);
}

// ---- Guild rename -----------------------------------------------------------------------------------

// ---- Items in bags and the bag-full box --------------------------------------------------------------

int CNetGame::GetItemFrom(CItem* item, CMover2D* mover) {
    if (!item || !mover || !item->GetParent()) return -1;
    CContainer* container = mover->GetContainer();
    for (int bag = 0; bag < 7; ++bag)
        if (container->GetBag(bag) == item->GetParent()) return bag;
    return -1;
}

void CNetGame::ShowAlertNotSlot() {
    // The player is looking at the bag already.
    if (NetGameCharacter().IsEquipmentTabShown()) return;
    CUserAddInfo* info = CUserAddInfo::m_pInstance;
    if (!info || info->GetDataClientReAlert(9)) return;
    CWndAlert* box = CWndAlert::OpenWindow(
        LocalText("가방공간이 부족하여 아이템을 획득할 수 없습니다.\n아이템을 정리하시겠습니까?"), 1,
        [this](CEvent* event) { OnShowAlertNotSlot(event); }, 300, 144, true, true, false, 0);
    if (!box) return;
    box->SetCheckBtnString(LocalText("오늘 하루 다시 보지 않기"));
    box->SetCheckBtnPos(70, 60);
}

void CNetGame::OnShowAlertNotSlot(CEvent* event) {
    NetGameCharacter().SetInventoryClosesMainMenu(false);
    if (!event || event->GetEventValue() != 0) return;
    CRootLayer* root = CRootLayer::GetInstance();
    if (!NetGameHud().HasMainMenu()) root->OpenUIFrame("CWndMainMenu", 2, false, true);
    root->DeleteAllMainSummaryPages("");
    root->OpenUIFrame("CWndCharacterInven", 2, true, true);
    // Opened for the bag: closing it closes the main menu it brought.
    NetGameCharacter().SetInventoryClosesMainMenu(true);
    if (s_pfnCloseChatWindow) s_pfnCloseChatWindow();
    CWndAlert* box = CWndAlert::GetInstance();
    if (box && box->GetCheck()) {
        CUserAddInfo::GetInstance()->SetDataClientReAlert(9, true);
        CNetMsgUserAddInfo::GetInstance()->SendAddInfoClientReAlert(9);
    }
}

// 268 in: f32 duration seconds | f32 ease rate | bool flag | u8 n | n x (u32 object id, u16 x, u16 y,
//         u16 z). Each named object is knocked back to its point with the addressed object as attacker (a
//         duration of 0 lets it derive its own, a rate of 0 means the default); a mover is also stopped and
//         frozen for the duration.
void CNetGame::OnKnockback(CAr& ar, CObj2D* obj) {
    const float duration = ar.GetFloat();
    const float rate = ar.GetFloat();
    const bool flag = ar.GetBool();
    const unsigned count = ar.GetByte();
    CCtrl2D* attacker = obj && obj->GetClassType() > 0 ? static_cast<CCtrl2D*>(obj) : nullptr;
    for (unsigned i = 0; i < count && !ar.IsShortRead(); ++i) {
        const unsigned id = ar.GetUnsigned();
        const float x = ar.GetWord();
        const float y = ar.GetWord();
        const float z = ar.GetWord();
        if (ar.IsShortRead()) break;
        CCtrl2D* ctrl = CIdMgr::GetInstance()->GetObj(id);
        if (!ctrl) continue;
        ctrl->Knockback(attacker, CVector3(x, y, z), duration, rate, flag);
        if (ctrl->GetClassType() == OBJTYPE_MOVER || ctrl->GetClassType() == OBJTYPE_USER) {
            CMover2D* mover = static_cast<CMover2D*>(ctrl);
            mover->GetAttr()->SetFreezingTime(duration);
            mover->GetCommand()->DoStop(true);
        }
    }
    netgame::ShortRead(ar, "knock-back");
}
