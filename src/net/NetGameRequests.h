#pragma once
#include <string>
#include <vector>

#include "net/NetMsgHandler.h"

class INetRecord;
struct QuestId;

// The game connection's requests and the session values they read: the base of the game message
// handler (CNetGame, whose handler table sits on a floor above). Every floor reaches the requests through
// NetGame(); the handler's floor installs its handler as the one object, so that the requests and the
// handlers share their values.
class CNetGameRequests : public CNetMsgHandler {
public:
    CNetGameRequests() = default;
    ~CNetGameRequests() override = default;

    // The session values back to a fresh connection's (the first character's level stays).
    void Clear() override;

    void SetCharacterInfoFlag(bool on) { m_bCharacterInfo = on; }
    void SetCharacterResetFromZone() { m_bCharacterReset = true; }

    // ---- Certification and characters ---------------------------------------------------------------
    // 4103 out: string the publisher's account.
    void SendConnectionGame();
    // Sends nothing while the client waits in the server's queue (the login windows show the waiting
    // order instead).
    void SendCertifyUser(const std::string& account, const std::string& password, int server, const std::string& token);
    void SendCertifyUserDebug(const std::string& account, const std::string& password, int server);
    void SendCharList();
    void SendSelectCharLoadEquipment(int slot);
    void SendJoinGame(int slot);
    void SendCheckSameName(std::string name, bool rename);
    void SendCreateChar(int slot, std::string name, int sex, int cls, int a1, int a2, int a3, int a4, int a5);
    void SendDeleteChar(int slot, std::string name);
    void SendDeleteCharEx(int unused, std::string name);
    void SendDeleteCharWait(std::string name);
    void SendDeleteCharWaitCancel(std::string name);
    void SendRenameChar(int slot, std::string name);
    // 376: the waiting characters placed on the merged server. At most 255 ids go out (the count is one
    // byte; the rest are logged and left); nothing for none.
    void SendUpdateMergeFlag(const std::vector<unsigned long long>& ids);
    void SendDisconnect();
    // 2907 with no body: asks the game server for its time (on the return to the foreground). Nothing
    // is sent without a game connection.
    void SendServerTimeUpdate();
    // 2943: the disconnect record the client left itself ("disconnect_log.txt"), sent once on joining a
    // zone and then deleted; nothing is sent without a readable record.
    void SendDisconnectLog();

    // ---- The player's state and commands ----------------------------------------------------------
    // 521: u8 combat mode on.
    void SendCombatMode(bool on);
    // 277: u8 revive kind (0 at the revival point, 1 at once); the player bot keeps the kind.
    void SendReviveOk(int kind);
    // 526, 326, 289: u8 position in the active, passive or polymorph skill list.
    void SendIncActiveSkillLevel(int index);
    void SendIncPassiveSkillLevel(int index);
    void SendIncPolymorphSkillLevel(int index);
    // 282: u8 PvP mode on.
    void SendPVPMode(bool on);
    // 342: nothing.
    void SendCancelProgressBar();
    // 530, encrypted: the player's primary action, as the world's command record writes it.
    void SendCommand(INetRecord& command);
    // 533: no body; clears the server's navigation quest.
    void SendClearNavQuest();
    // 953: the auto-hunt settings record.
    void SendAutoHuntSaveFlag(INetRecord& settings);

    // ---- Chat, navigation, information, titles and services ---------------------------------------
    // 543, plain: a chat line or slash command for the game server.
    void SendChat(const std::string& text);
    void SendNavTargetWithQuest(const QuestId& quest, int value);
    void SendNavTargetWithSpawnNPC(int a, int b);
    void SendDamageCrystalEnable(unsigned id, bool on);
    void SendRequireZoneInfo(int zone, int a, int b);
    void SendMercenaryDismiss(unsigned long long id);
    // 1120 by object id, 1122 by name; one request at a time (nothing while an answer is awaited).
    void SendCharacterInfo(unsigned long long id);
    void SendCharacterInfo(const std::string& name);
    void SendUseCoinItem(int kind, int value);
    void SendUseTitle(int title);
    void SendCancelTitle();
    void SendCheckUserSubsist(const std::string& name);
    void SendAroundShowAvatarUpdate(bool show);
    void SendAroundHideLegacyUpdate(bool hide);
    void SendGuildNameChange(int item, const std::string& name);
    void SendUseItemNameChange(int itemId);
    void SendCheckVornIp();
    void SendLogSyncTime();
    void SendEnterUserInfoLog(int unused);
    void SendCombinationServerInfo();
    void SendMoveGameServer();
    void SendQuestionInsert(const char* device, const char* os, const char* app, int category, const char* title,
                            const char* content, bool check);
    void SendQuestionSelectList(int page);
    void SendQuestionSelect(int id);

    // The server's waiting order (4101): -1 none yet on this connection, 0 admitted, n > 0 the place in
    // the queue.
    int m_nWaitingOrder = -1;
    // The level of the character list's first character (and of the player once it grows): the loading
    // window's tips for beginners.
    int m_nFirstCharLevel = 0;
    // Another character's information was asked for and not answered yet.
    bool m_bCharacterInfo = false;
    // The next character list ends the session (back to the title) instead of showing the characters.
    bool m_bCharacterReset = false;

private:
    // 16388 (with the token) or 16390 (without).
    void SendCertify(unsigned short code, const std::string& account, const std::string& password, int server,
                     const std::string* token);
};

// The game connection's request object: the handler its floor installs, else one bound to no connection
// (nothing is sent).
void SetNetGame(CNetGameRequests* requests);
CNetGameRequests& NetGame();
