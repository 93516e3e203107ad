#include "net/NetGameRequests.h"

#include "core/LogText.h"
#include "core/Registered.h"
#include "data/QuestId.h"
#include "net/AccountSdk.h"
#include "net/NetAccount.h"
#include "net/NetConfig.h"
#include "net/NetLoginWindows.h"
#include "net/NetMobile.h"
#include "net/NetPublisher.h"
#include "net/NetRecord.h"
#include "net/StoreKind.h"
#include "platform/store/user_default.h"

namespace {

std::string ClientVersion() {
    INetConfig* config = GetNetConfig();
    return config ? config->GetClientVersion() : std::string("00.00.00.00");
}

int LanguageCode() {
    INetConfig* config = GetNetConfig();
    return config ? config->GetLanguage() : 0;
}

} // namespace

void SetNetGame(CNetGameRequests* requests) {
    CRegistered<CNetGameRequests>::Set(requests);
}

CNetGameRequests& NetGame() {
    static CNetGameRequests unbound;
    return CRegistered<CNetGameRequests>::Get(unbound);
}

void CNetGameRequests::Clear() {
    m_bCharacterReset = false;
    m_bCharacterInfo = false;
    m_nWaitingOrder = -1;
}

// 4103 out: string the publisher's account
void CNetGameRequests::SendConnectionGame() {
    INetPublisher* publisher = GetNetPublisher();
    SendRequest(GetNetManager(), 4103, publisher ? publisher->GetAccount() : std::string());
}

// 16388 out: string version | string account | string password | u16 server | u16 language |
//            bool market id is 2 | string token
void CNetGameRequests::SendCertifyUser(const std::string& account, const std::string& password, int server,
                                       const std::string& token) {
    INetLoginWindows* windows = GetNetLoginWindows();
    if (m_nWaitingOrder != 0) {
        if (windows) windows->ShowWaitingOrder();
        return;
    }
    if (windows) windows->CloseWaitingOrder();
    SendCertify(16388, account, password, server, &token);
}

// 16390 out: as 16388 without the token
void CNetGameRequests::SendCertifyUserDebug(const std::string& account, const std::string& password, int server) {
    SendCertify(16390, account, password, server, nullptr);
}

void CNetGameRequests::SendCertify(unsigned short code, const std::string& account, const std::string& password,
                                   int server, const std::string* token) {
    const SStoreKind store = GetStoreKind();
    CNetRequest packet(GetNetManager(), code);
    PutRequestValues(packet, ClientVersion(), account, password, static_cast<unsigned short>(server),
                     static_cast<unsigned short>(LanguageCode()), store.nMarketId == 2);
    if (token) PutRequestValues(packet, *token);
    packet.Send();
}

// 4096 out: empty
void CNetGameRequests::SendCharList() {
    SendRequest(GetNetManager(), 4096);
}

// 4102 out: u8 slot
void CNetGameRequests::SendSelectCharLoadEquipment(int slot) {
    SendRequest(GetNetManager(), 4102, static_cast<unsigned char>(slot));
}

// 4100 out: u8 slot | u8 language
void CNetGameRequests::SendJoinGame(int slot) {
    g_NetAccount.SetJoinSlot(slot);
    SendRequest(GetNetManager(), 4100, static_cast<unsigned char>(slot), static_cast<unsigned char>(LanguageCode()));
    CLogText::LogMobile(plat::core::kInfo, "game: join request for slot %d", slot);
}

// 276 out, plain (the name is what the player typed): string name | bool rename
void CNetGameRequests::SendCheckSameName(std::string name, bool rename) {
    SendPlainRequest(GetNetManager(), 276, name, rename);
}

// 274 out: u8 slot | string name | u8 sex | u8 class | 5 x u8 appearance
void CNetGameRequests::SendCreateChar(int slot, std::string name, int sex, int cls, int a1, int a2, int a3, int a4,
                                      int a5) {
    SendRequest(GetNetManager(), 274, static_cast<unsigned char>(slot), name, static_cast<unsigned char>(sex),
                static_cast<unsigned char>(cls), static_cast<unsigned char>(a1), static_cast<unsigned char>(a2),
                static_cast<unsigned char>(a3), static_cast<unsigned char>(a4), static_cast<unsigned char>(a5));
}

// 369 out, plain: u8 server slot | string new name
void CNetGameRequests::SendRenameChar(int slot, std::string name) {
    SendPlainRequest(GetNetManager(), 369, static_cast<unsigned char>(slot), name);
}

// 376 out: u8 N | N x u64 character id
void CNetGameRequests::SendUpdateMergeFlag(const std::vector<unsigned long long>& ids) {
    if (ids.empty()) return;
    size_t count = ids.size();
    if (count > 255) {
        CLogText::LogMobile(plat::core::kInfo, "merged server: %zu characters chosen, only the first 255 are sent",
                            count);
        count = 255;
    }
    CNetRequest packet(GetNetManager(), 376);
    PutRequestValues(packet, static_cast<unsigned char>(count));
    for (size_t i = 0; i < count; ++i) PutRequestValues(packet, ids[i]);
    packet.Send();
}

// 281 out: u8 slot | string name
void CNetGameRequests::SendDeleteChar(int slot, std::string name) {
    SendRequest(GetNetManager(), 281, static_cast<unsigned char>(slot), name);
    GetAccountSdk().SendTracking("Delete Character", 0);
}

// 286 out: u8 the last joined slot (user default "LastJoinSlotInt") | string name
void CNetGameRequests::SendDeleteCharEx(int, std::string name) {
    const int slot = plat::store::UserDefault::getInstance()->getIntegerForKey("LastJoinSlotInt", 0);
    SendRequest(GetNetManager(), 286, static_cast<unsigned char>(slot), name);
    GetAccountSdk().SendTracking("Delete Character", 0);
}

// 287 out: string name
void CNetGameRequests::SendDeleteCharWait(std::string name) {
    SendRequest(GetNetManager(), 287, name);
}

// 288 out: string name
void CNetGameRequests::SendDeleteCharWaitCancel(std::string name) {
    SendRequest(GetNetManager(), 288, name);
}

// 21843 out: empty
void CNetGameRequests::SendDisconnect() {
    CNetMobile* connection = GetNetManager();
    if (!connection || !connection->IsConnected()) return;
    SendRequest(connection, 21843);
}

void CNetGameRequests::SendServerTimeUpdate() {
    CNetMobile* connection = GetNetManager();
    if (!connection || !connection->IsConnected()) return;
    SendRequest(connection, 2907);
}

// 543 out, plain: string text. The game server runs the slash and party commands it carries.
void CNetGameRequests::SendChat(const std::string& text) {
    SendPlainRequest(GetNetManager(), 543, text);
}

// 344 out: u16 quest category | u16 quest index | u8 value.
void CNetGameRequests::SendNavTargetWithQuest(const QuestId& quest, int value) {
    SendRequest(GetNetManager(), 344, static_cast<uint16_t>(quest.wCategory), static_cast<uint16_t>(quest.wIndex),
                static_cast<unsigned char>(value));
}

// 266 out: u16 a | u16 b (the local quest's spawn NPC).
void CNetGameRequests::SendNavTargetWithSpawnNPC(int a, int b) {
    SendRequest(GetNetManager(), 266, static_cast<unsigned short>(a), static_cast<unsigned short>(b));
}

// 347 out: u32 item object id | bool enabled.
void CNetGameRequests::SendDamageCrystalEnable(unsigned id, bool on) {
    SendRequest(GetNetManager(), 347, id, on);
}

// 358 out: u64 the mercenary's object id.
void CNetGameRequests::SendMercenaryDismiss(unsigned long long id) {
    SendRequest(GetNetManager(), 358, id);
}

// 949 out: u32 zone id | u16 a | u8 b (every caller sends 0 and 0).
void CNetGameRequests::SendRequireZoneInfo(int zone, int a, int b) {
    SendRequest(GetNetManager(), 949, static_cast<unsigned>(zone), static_cast<unsigned short>(a),
                static_cast<unsigned char>(b));
}

// 1120 out: u64 character object id. One request at a time: nothing while an answer is awaited.
void CNetGameRequests::SendCharacterInfo(unsigned long long id) {
    if (m_bCharacterInfo) return;
    m_bCharacterInfo = true;
    SendRequest(GetNetManager(), 1120, id);
}

// 1122 out: string name.
void CNetGameRequests::SendCharacterInfo(const std::string& name) {
    if (m_bCharacterInfo) return;
    m_bCharacterInfo = true;
    SendRequest(GetNetManager(), 1122, name);
}

// 360 out: u16 kind | u16 value.
void CNetGameRequests::SendUseCoinItem(int kind, int value) {
    SendRequest(GetNetManager(), 360, static_cast<unsigned short>(kind), static_cast<unsigned short>(value));
}

// 2782 out: string name (asked before whispering to it).
void CNetGameRequests::SendCheckUserSubsist(const std::string& name) {
    SendRequest(GetNetManager(), 2782, name);
}

// 1600 out: u16 title id.
void CNetGameRequests::SendUseTitle(int title) {
    SendRequest(GetNetManager(), 1600, static_cast<unsigned short>(title));
}

// 1601 out: nothing.
void CNetGameRequests::SendCancelTitle() {
    SendRequest(GetNetManager(), 1601);
}

// 953 out: the auto-hunt settings record.
void CNetGameRequests::SendAutoHuntSaveFlag(INetRecord& settings) {
    CNetRequest packet(GetNetManager(), 953);
    settings.Serialize(packet);
    packet.Send();
}

// 2448 out: bool show the persona look.
void CNetGameRequests::SendAroundShowAvatarUpdate(bool show) {
    SendRequest(GetNetManager(), 2448, show);
}

// 2449 out: bool hide the legacy effect.
void CNetGameRequests::SendAroundHideLegacyUpdate(bool hide) {
    SendRequest(GetNetManager(), 2449, hide);
}

// 370 out, plain: u32 rename item id | string the new guild name.
void CNetGameRequests::SendGuildNameChange(int item, const std::string& name) {
    SendPlainRequest(GetNetManager(), 370, static_cast<unsigned>(item), name);
}

// 2922 out: u32 item id.
void CNetGameRequests::SendUseItemNameChange(int itemId) {
    SendRequest(GetNetManager(), 2922, static_cast<unsigned>(itemId));
}

// 2908 out: nothing.
void CNetGameRequests::SendCheckVornIp() {
    SendRequest(GetNetManager(), 2908);
}

// 2942 out: nothing.
void CNetGameRequests::SendLogSyncTime() {
    SendRequest(GetNetManager(), 2942);
}

// Sent on joining a zone, on a main-parameter update and on the push-alarm entry; it carries nothing.
void CNetGameRequests::SendEnterUserInfoLog(int) {}

// 20998 out: nothing.
void CNetGameRequests::SendCombinationServerInfo() {
    SendRequest(GetNetManager(), 20998);
}

// 20999 out: nothing.
void CNetGameRequests::SendMoveGameServer() {
    SendRequest(GetNetManager(), 20999);
}

// 3130 out, plain (the player typed it): string device | string OS version | string app version |
//   i32 category | string title | string content | bool check
void CNetGameRequests::SendQuestionInsert(const char* device, const char* os, const char* app, int category,
                                          const char* title, const char* content, bool check) {
    SendPlainRequest(GetNetManager(), 3130, device ? device : "", os ? os : "", app ? app : "", category,
                     title ? title : "", content ? content : "", check);
}

// 3131 out: i32 page.
void CNetGameRequests::SendQuestionSelectList(int page) {
    SendRequest(GetNetManager(), 3131, page);
}

// 3132 out: i32 inquiry id.
void CNetGameRequests::SendQuestionSelect(int id) {
    SendRequest(GetNetManager(), 3132, id);
}

// 521 out: bool on.
void CNetGameRequests::SendCombatMode(bool on) {
    SendRequest(GetNetManager(), 521, on);
}

// 277 out: u8 kind.
void CNetGameRequests::SendReviveOk(int kind) {
    SendRequest(GetNetManager(), 277, static_cast<unsigned char>(kind));
}

void CNetGameRequests::SendIncActiveSkillLevel(int index) {
    SendRequest(GetNetManager(), 526, static_cast<unsigned char>(index));
}

void CNetGameRequests::SendIncPassiveSkillLevel(int index) {
    SendRequest(GetNetManager(), 326, static_cast<unsigned char>(index));
}

void CNetGameRequests::SendIncPolymorphSkillLevel(int index) {
    SendRequest(GetNetManager(), 289, static_cast<unsigned char>(index));
}

void CNetGameRequests::SendPVPMode(bool on) {
    SendRequest(GetNetManager(), 282, on);
}

void CNetGameRequests::SendCancelProgressBar() {
    SendRequest(GetNetManager(), 342);
}

// 530 out, encrypted: the command record.
void CNetGameRequests::SendCommand(INetRecord& command) {
    CNetRequest packet(GetNetManager(), 530);
    command.Serialize(packet);
    packet.Send();
}

// 533 out: nothing.
void CNetGameRequests::SendClearNavQuest() {
    SendRequest(GetNetManager(), 533);
}
