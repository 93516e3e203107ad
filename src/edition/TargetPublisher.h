#pragma once
#include <string>
#include <vector>

#include "core/Rtti.h"
#include "edition/ServerListInfo.h"
#include "platform/core/ref.h"

class CAr;

// The publisher rule object: the rules that differ from one publisher edition to the next. It opens the
// edition's intro, forwards SDK pause, resume and tracking events, checks character and guild names,
// checks and records chat sends, blanks forbidden words, supplies the account texts of the login and
// reads and keeps the account server's server list. This base class carries the rules of the edition
// without a publisher (Korean names of 2 to 8 characters, no chat limits); each edition's subclass
// overrides single operations. Made by name at start-up (CTargetManager); null before that.
//
// Every check answers true to let the caller go on; on false it has already shown the player the
// reason in the one-button message box, and the caller only stops.
class CTargetPublisher : public plat::core::Ref, public CRTTI {
    RTTI_DECLARE(CTargetPublisher)
public:
    static CRTTI* CreateObject();
    static void ClearInstance() { m_pInstance = nullptr; }
    static CTargetPublisher* GetInstance() { return m_pInstance; }
    static CTargetPublisher* SetInstance(CTargetPublisher* object) { return m_pInstance = object; }

    // ---- Intro and SDK events ----
    // Opens the edition's intro window (the class CTargetManager names) through the root layer.
    virtual void OpenIntroWindow();
    // Deletes the intro window by that class name and forgets the open intro.
    virtual void DeleteIntroWindow();
    virtual void SendTracking(const std::string& name) { (void)name; }
    virtual void OnSdkResume() {}
    virtual void OnSdkPause() {}
    // After the character select window opened: the publisher's event page once after an SDK login.
    virtual void OpenSDKIntro() {}
    // The promotional video page's address, opened in the device's browser; empty: the edition has none.
    virtual std::string GetVideoPageURL() const { return m_strVideoPageURL; }
    std::string m_strVideoPageURL;

    // ---- Server windows ----
    // Opens the all-servers window with a copy of the kept servers.
    virtual void OpenServerSelect();
    // Closes the login, title background and character select windows and opens the server select
    // window with the groups and the kept servers. The argument is not used.
    virtual void OpenServerSelect(int lastServerIndex);

    // ---- Names ----
    virtual bool CheckNameLength(const std::string& name);
    virtual bool CheckNameValid(const std::string& name);
    // Character or guild name against the forbidden name words.
    virtual bool CheckNameFiltering(const std::string& name);
    virtual bool CheckNameConsonantVowelRepeat(const std::string& name, int consonants, int vowels, int spaces);
    // The name as the edition writes it; the base leaves it unchanged.
    virtual std::string ChangeEngOnlyFirstWordHigh(const std::string& name) { return name; }

    // ---- Chat ----
    virtual bool CheckChatAntiSpam(std::string& text, int chatType);
    virtual bool CheckValidChatWord(const std::string& text);
    virtual void RecordSendChatTime(int chatType) { (void)chatType; }
    // Blanks the forbidden chat words of a text while it is typed; always with "*" (the blind character
    // is not used).
    virtual void ReplaceIlligalTextToBlind(std::string& text, char blind);
    // The same for a received chat line.
    virtual void OnReplaceIlligalTextToBlind(std::string& text);

    // ---- Guild names ----
    virtual bool CheckGuildNameLength(const std::string& name);
    virtual bool CheckGuildNameValid(const std::string& name);
    virtual std::string UpperGuildName(const std::string& name) { return name; }
    virtual bool CheckGuildNameSpace(const std::string& name);
    virtual bool CheckGuildNameSpaceMax(const std::string& name, int maxSpaces);
    virtual bool CheckChatExhibit();

    // ---- Login ----
    // The credentials the edition logs in with: for the default edition the login the account
    // connection keeps (lower-case account and password, the third login string as token).
    virtual std::string GetAccount();
    virtual std::string GetPassword();
    virtual std::string GetToken();
    // The longest name the name edit boxes take.
    virtual int GetNameMaxLength() { return 8; }
    // The character creation window's checks in its order: valid, runs, length, forbidden words.
    virtual bool NameRuleCheck(const std::string& name);

    // The edition's say on one server of the server list: true keeps it. It may change the recommended
    // flag, the load, the name and the version text, and sets the edition key text. The base sets the
    // version text to the client's and keeps every server.
    virtual bool SetServerList_Publisher(int serverIndex, bool& recommended, int& load, std::string& name,
                                         std::string& versionText, std::string& keyText);

    // ---- The server list (account server message 18974) ----
    // Reads the whole message first and applies it only when it is well formed: a message cut short
    // (a count or a text running past the body) or one that lists servers without any group is refused
    // with a log line, and the list kept before stays. Then: the play state is reset when a zone is
    // shown, the account id is replaced, the groups are stored by sort value, every server the edition
    // keeps (and whose version is the client's) is kept in message order, a server is preselected in
    // the open login window (last connected, else the last recommended, else the first) and the open
    // all-servers window gets the list. While the connection manager reconnects to the game server
    // (target 3), the first kept server instead asks for the game-server health check and nothing more
    // is kept or shown. A server's name goes on to the publisher's SDK when the player picks it: a name
    // longer than kMaxServerNameBytes or not clean text is refused with one log line, and the server is
    // kept without a name.
    bool OnServerList(CAr& ar);
    // A server's name is a word or two; the windows show a dozen characters of it.
    static constexpr size_t kMaxServerNameBytes = 128;
    // Appends one kept server; its state and open flag come from the load.
    void AddServerList(int groupId, int load, int serverIndex, const std::string& name, int byteValue, bool newFlag,
                       int bracketNumber, bool flagA, bool flagB, bool recommended, bool lastConnected,
                       const std::string& keyText, const std::string& detailText, int raceLimit);
    // 1 "ui_server_status_normal.png", 2 "ui_server_status_busy.png", anything else
    // "ui_server_status_normal1.png".
    static std::string GetStateIconFileName(int state);
    // The state of a load: 0 up to 50, 1 from 51 to 70, 2 from 71 to 254; a closed server (255 and
    // above) is 0.
    static int GetServerState(int load);
    // The first kept server with that index, or null.
    const SERVER_LIST_INFO* FindServer(int serverIndex) const;
    // The race limit of a kept server; 0 when it is not kept.
    int GetRaceLimit(int serverIndex) const;
    // Whether a kept server is open; false when it is not kept.
    bool IsActiveServer(int serverIndex) const;
    // Whether any kept server is the one the account last played on.
    bool IsLastConnect() const;
    // Reports the SDK's ping results to the account server and shows each in the all-servers window.
    virtual void OnPingResult();
    // With auto-login on: selects the first last-connected server that has a bracket number and is open;
    // otherwise (auto-login turned off) opens the all-servers window.
    void AutoLogin();

    void SetAutoLogin(bool on) { m_bAutoLogin = on; }
    bool IsAutoLogin() const { return m_bAutoLogin; }

    const std::vector<SERVER_GROUP_INFO>& GetServerGroups() const { return m_vecServerGroup; }
    const std::vector<SERVER_LIST_INFO>& GetServerList() const { return m_vecServerList; }

    // False while the opening cut scene of a newly created character is due (the creation window clears
    // it, the loading window plays the scene and sets it again).
    bool m_bCutScenePlayed = true;

    static CTargetPublisher* m_pInstance;

protected:
    CTargetPublisher() = default;
    ~CTargetPublisher() override = default;

    // Shows the refusal of a check in the one-button message box with the client text of the key, and
    // answers false.
    static bool Refuse(const char* key);
    // The configured language (CConfig::GetLanguage): 0 Korean, 1 English, 2 Japanese, ...
    static int Language();

private:
    std::vector<SERVER_GROUP_INFO> m_vecServerGroup; // by ascending sort value
    std::vector<SERVER_LIST_INFO> m_vecServerList;   // kept servers, in message order
    bool m_bAutoLogin = true;
};
