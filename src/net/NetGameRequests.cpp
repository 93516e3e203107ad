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
    CNetRequest packet(GetNetManager(), 4103);
    packet.PutString(publisher ? publisher->GetAccount() : std::string());
    packet.Send();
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
    packet.PutString(ClientVersion());
    packet.PutString(account);
    packet.PutString(password);
    packet.PutWord(static_cast<unsigned short>(server));
    packet.PutWord(static_cast<unsigned short>(LanguageCode()));
    packet.PutBool(store.nMarketId == 2);
    if (token) packet.PutString(*token);
    packet.Send();
}

// 4096 out: empty
void CNetGameRequests::SendCharList() {
    SendEmptyRequest(GetNetManager(), 4096);
}

// 4102 out: u8 slot
void CNetGameRequests::SendSelectCharLoadEquipment(int slot) {
    CNetRequest packet(GetNetManager(), 4102);
    packet.PutByte(static_cast<unsigned char>(slot));
    packet.Send();
}

// 4100 out: u8 slot | u8 language
void CNetGameRequests::SendJoinGame(int slot) {
    g_NetAccount.SetJoinSlot(slot);
    CNetRequest packet(GetNetManager(), 4100);
    packet.PutByte(static_cast<unsigned char>(slot));
    packet.PutByte(static_cast<unsigned char>(LanguageCode()));
    packet.Send();
    CLogText::LogMobile(plat::core::kInfo, "game: join request for slot %d", slot);
}

// 276 out, plain (the name is what the player typed): string name | bool rename
void CNetGameRequests::SendCheckSameName(std::string name, bool rename) {
    CNetPlainRequest packet(GetNetManager(), 276);
    packet.PutString(name);
    packet.PutBool(rename);
    packet.Send();
}

// 274 out: u8 slot | string name | u8 sex | u8 class | 5 x u8 appearance
void CNetGameRequests::SendCreateChar(int slot, std::string name, int sex, int cls, int a1, int a2, int a3, int a4,
                                      int a5) {
    CNetRequest packet(GetNetManager(), 274);
    packet.PutByte(static_cast<unsigned char>(slot));
    packet.PutString(name);
    packet.PutByte(static_cast<unsigned char>(sex));
    packet.PutByte(static_cast<unsigned char>(cls));
    for (int value : {a1, a2, a3, a4, a5}) packet.PutByte(static_cast<unsigned char>(value));
    packet.Send();
}

// 369 out, plain: u8 server slot | string new name
void CNetGameRequests::SendRenameChar(int slot, std::string name) {
    CNetPlainRequest packet(GetNetManager(), 369);
    packet.PutByte(static_cast<unsigned char>(slot));
    packet.PutString(name);
    packet.Send();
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
    packet.PutByte(static_cast<unsigned char>(count));
    for (size_t i = 0; i < count; ++i) packet.PutUInt64(ids[i]);
    packet.Send();
}

// 281 out: u8 slot | string name
void CNetGameRequests::SendDeleteChar(int slot, std::string name) {
    CNetRequest packet(GetNetManager(), 281);
    packet.PutByte(static_cast<unsigned char>(slot));
    packet.PutString(name);
    packet.Send();
    GetAccountSdk().SendTracking("Delete Character", 0);
}

// 286 out: u8 the last joined slot (user default "LastJoinSlotInt") | string name
void CNetGameRequests::SendDeleteCharEx(int, std::string name) {
    const int slot = plat::store::UserDefault::getInstance()->getIntegerForKey("LastJoinSlotInt", 0);
    CNetRequest packet(GetNetManager(), 286);
    packet.PutByte(static_cast<unsigned char>(slot));
    packet.PutString(name);
    packet.Send();
    GetAccountSdk().SendTracking("Delete Character", 0);
}

// 287 out: string name
void CNetGameRequests::SendDeleteCharWait(std::string name) {
    CNetRequest packet(GetNetManager(), 287);
    packet.PutString(name);
    packet.Send();
}

// 288 out: string name
void CNetGameRequests::SendDeleteCharWaitCancel(std::string name) {
    CNetRequest packet(GetNetManager(), 288);
    packet.PutString(name);
    packet.Send();
}

// 21843 out: empty
void CNetGameRequests::SendDisconnect() {
    CNetMobile* connection = GetNetManager();
    if (!connection || !connection->IsConnected()) return;
    SendEmptyRequest(connection, 21843);
}

void CNetGameRequests::SendServerTimeUpdate() {
    CNetMobile* connection = GetNetManager();
    if (!connection || !connection->IsConnected()) return;
    SendEmptyRequest(connection, 2907);
}

// 543 out, plain: string text. The game server runs the slash and party commands it carries.
void CNetGameRequests::SendChat(const std::string& text) {
    CNetPlainRequest packet(GetNetManager(), 543);
    packet.PutString(text);
    packet.Send();
}

// 344 out: u16 quest category | u16 quest index | u8 value.
void CNetGameRequests::SendNavTargetWithQuest(const QuestId& quest, int value) {
    CNetRequest packet(GetNetManager(), 344);
    packet.PutWord(quest.wCategory);
    packet.PutWord(quest.wIndex);
    packet.PutByte(static_cast<unsigned char>(value));
    packet.Send();
}

// 266 out: u16 a | u16 b (the local quest's spawn NPC).
void CNetGameRequests::SendNavTargetWithSpawnNPC(int a, int b) {
    CNetRequest packet(GetNetManager(), 266);
    packet.PutWord(static_cast<unsigned short>(a));
    packet.PutWord(static_cast<unsigned short>(b));
    packet.Send();
}

// 347 out: u32 item object id | bool enabled.
void CNetGameRequests::SendDamageCrystalEnable(unsigned id, bool on) {
    CNetRequest packet(GetNetManager(), 347);
    packet.PutUnsigned(id);
    packet.PutBool(on);
    packet.Send();
}

// 358 out: u64 the mercenary's object id.
void CNetGameRequests::SendMercenaryDismiss(unsigned long long id) {
    CNetRequest packet(GetNetManager(), 358);
    packet.PutUInt64(id);
    packet.Send();
}

// 949 out: u32 zone id | u16 a | u8 b (every caller sends 0 and 0).
void CNetGameRequests::SendRequireZoneInfo(int zone, int a, int b) {
    CNetRequest packet(GetNetManager(), 949);
    packet.PutUnsigned(static_cast<unsigned>(zone));
    packet.PutWord(static_cast<unsigned short>(a));
    packet.PutByte(static_cast<unsigned char>(b));
    packet.Send();
}

// 1120 out: u64 character object id. One request at a time: nothing while an answer is awaited.
void CNetGameRequests::SendCharacterInfo(unsigned long long id) {
    if (m_bCharacterInfo) return;
    m_bCharacterInfo = true;
    CNetRequest packet(GetNetManager(), 1120);
    packet.PutUInt64(id);
    packet.Send();
}

// 1122 out: string name.
void CNetGameRequests::SendCharacterInfo(const std::string& name) {
    if (m_bCharacterInfo) return;
    m_bCharacterInfo = true;
    CNetRequest packet(GetNetManager(), 1122);
    packet.PutString(name);
    packet.Send();
}

// 360 out: u16 kind | u16 value.
void CNetGameRequests::SendUseCoinItem(int kind, int value) {
    CNetRequest packet(GetNetManager(), 360);
    packet.PutWord(static_cast<unsigned short>(kind));
    packet.PutWord(static_cast<unsigned short>(value));
    packet.Send();
}

// 2782 out: string name (asked before whispering to it).
void CNetGameRequests::SendCheckUserSubsist(const std::string& name) {
    CNetRequest packet(GetNetManager(), 2782);
    packet.PutString(name);
    packet.Send();
}

// 1600 out: u16 title id.
void CNetGameRequests::SendUseTitle(int title) {
    CNetRequest packet(GetNetManager(), 1600);
    packet.PutWord(static_cast<unsigned short>(title));
    packet.Send();
}

// 1601 out: nothing.
void CNetGameRequests::SendCancelTitle() {
    SendEmptyRequest(GetNetManager(), 1601);
}

// 953 out: the auto-hunt settings record.
void CNetGameRequests::SendAutoHuntSaveFlag(INetRecord& settings) {
    CNetRequest packet(GetNetManager(), 953);
    settings.Serialize(packet);
    packet.Send();
}

// 2448 out: bool show the persona look.
void CNetGameRequests::SendAroundShowAvatarUpdate(bool show) {
    CNetRequest packet(GetNetManager(), 2448);
    packet.PutBool(show);
    packet.Send();
}

// 2449 out: bool hide the legacy effect.
void CNetGameRequests::SendAroundHideLegacyUpdate(bool hide) {
    CNetRequest packet(GetNetManager(), 2449);
    packet.PutBool(hide);
    packet.Send();
}

// 370 out, plain: u32 rename item id | string the new guild name.
void CNetGameRequests::SendGuildNameChange(int item, const std::string& name) {
    CNetPlainRequest packet(GetNetManager(), 370);
    packet.PutUnsigned(static_cast<unsigned>(item));
    packet.PutString(name);
    packet.Send();
}

// 2922 out: u32 item id.
void CNetGameRequests::SendUseItemNameChange(int itemId) {
    CNetRequest packet(GetNetManager(), 2922);
    packet.PutUnsigned(static_cast<unsigned>(itemId));
    packet.Send();
}

// 2908 out: nothing.
void CNetGameRequests::SendCheckVornIp() {
    SendEmptyRequest(GetNetManager(), 2908);
}

// 2942 out: nothing.
void CNetGameRequests::SendLogSyncTime() {
    SendEmptyRequest(GetNetManager(), 2942);
}

// Sent on joining a zone, on a main-parameter update and on the push-alarm entry; it carries nothing.
void CNetGameRequests::SendEnterUserInfoLog(int) {}

// 20998 out: nothing.
void CNetGameRequests::SendCombinationServerInfo() {
    SendEmptyRequest(GetNetManager(), 20998);
}

// 20999 out: nothing.
void CNetGameRequests::SendMoveGameServer() {
    SendEmptyRequest(GetNetManager(), 20999);
}

// 3130 out, plain (the player typed it): string device | string OS version | string app version |
//   i32 category | string title | string content | bool check
void CNetGameRequests::SendQuestionInsert(const char* device, const char* os, const char* app, int category,
                                          const char* title, const char* content, bool check) {
    CNetPlainRequest packet(GetNetManager(), 3130);
    packet.PutString(device ? device : "");
    packet.PutString(os ? os : "");
    packet.PutString(app ? app : "");
    packet.PutInt(category);
    packet.PutString(title ? title : "");
    packet.PutString(content ? content : "");
    packet.PutBool(check);
    packet.Send();
}

// 3131 out: i32 page.
void CNetGameRequests::SendQuestionSelectList(int page) {
    CNetRequest packet(GetNetManager(), 3131);
    packet.PutInt(page);
    packet.Send();
}

// 3132 out: i32 inquiry id.
void CNetGameRequests::SendQuestionSelect(int id) {
    CNetRequest packet(GetNetManager(), 3132);
    packet.PutInt(id);
    packet.Send();
}

// 521 out: bool on.
void CNetGameRequests::SendCombatMode(bool on) {
    CNetRequest packet(GetNetManager(), 521);
    packet.PutBool(on);
    packet.Send();
}

// 277 out: u8 kind.
void CNetGameRequests::SendReviveOk(int kind) {
    CNetRequest packet(GetNetManager(), 277);
    packet.PutByte(static_cast<unsigned char>(kind));
    packet.Send();
}

void CNetGameRequests::SendIncActiveSkillLevel(int index) {
    CNetRequest packet(GetNetManager(), 526);
    packet.PutByte(static_cast<unsigned char>(index));
    packet.Send();
}

void CNetGameRequests::SendIncPassiveSkillLevel(int index) {
    CNetRequest packet(GetNetManager(), 326);
    packet.PutByte(static_cast<unsigned char>(index));
    packet.Send();
}

void CNetGameRequests::SendIncPolymorphSkillLevel(int index) {
    CNetRequest packet(GetNetManager(), 289);
    packet.PutByte(static_cast<unsigned char>(index));
    packet.Send();
}

void CNetGameRequests::SendPVPMode(bool on) {
    CNetRequest packet(GetNetManager(), 282);
    packet.PutBool(on);
    packet.Send();
}

void CNetGameRequests::SendCancelProgressBar() {
    SendEmptyRequest(GetNetManager(), 342);
}

// 530 out, encrypted: the command record.
void CNetGameRequests::SendCommand(INetRecord& command) {
    CNetRequest packet(GetNetManager(), 530);
    command.Serialize(packet);
    packet.Send();
}

// 533 out: nothing.
void CNetGameRequests::SendClearNavQuest() {
    SendEmptyRequest(GetNetManager(), 533);
}
