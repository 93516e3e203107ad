#pragma once
#include <cstdarg>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "core/TemplateBitArray.h"
#include "core/Timer.h"
#include "platform/core/geometry.h"

// One chat line, copied by value wherever it travels.
struct CHAT_ITEM {
    std::string strPrefix; // channel and race tags before the name ("[파티]")
    std::string strName;   // the speaker; the target on a whisper the player sent; empty on system lines
    std::string strText;   // what follows the name, usually led by " : "
    plat::core::Color3B colour{0, 0, 0};
    bool bLink = false;   // carries a tappable link
    uint64_t idObj = 0;   // sender object; item owner on an item link; invitation number
    int nPartyMatch = 0;  // party-match number
    int nItemId = 0;      // linked item's id
    int nItemIndex = 0;   // linked item's table index
    int nLinkKind = 0;    // 1 item, 2 party match, 3 chat line (name opens the popup), 4 dungeon invitation
    int nChatType = -1;   // the type the line was filed under; -1 until filed
    bool bTower = false;  // the party match is in an infinite-tower zone
    bool bAllList = true; // filed in the world list too
    int nZoneTextId = 0;  // zone text id of a party match; zone id of an invitation
    int nLanguage = 0;    // the sender's language-filter value
    bool bMarkup = false; // the text carries label markup
    int nRace = 0;        // the sender's race; -1 without a sending player
};

// Chat types every subsystem uses.
enum EChatType {
    CHAT_WORLD = 0,
    CHAT_GENERAL = 1,
    CHAT_WHISPER = 2,
    CHAT_PARTY = 3,
    CHAT_GUILD = 4,
    CHAT_SIEGE = 5,
    CHAT_SYSTEM = 6,
    CHAT_DROPPED = 8,
    CHAT_TERRITORY = 10,
    CHAT_CUSTOM = 11,
    CHAT_COMMAND = 12,
    CHAT_RACE = 13,
};

using ChatList = std::deque<CHAT_ITEM>;

// The lines of each chat type that has a list (0-6, 9, 10, 12, 13), newest first, at most 100 each.
class CChatGruop {
public:
    static constexpr size_t kMaxLines = 100;

    static CChatGruop* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();

    // Null for a type without a list.
    ChatList* GetList(int type);
    // Puts the line at the front, dropping the oldest of a full list.
    void AddList(int type, const CHAT_ITEM& line);
    void AddList(int type, CHAT_ITEM&& line);
    void ClearList(int type);
    void ClearListAll();

    static CChatGruop* m_pInstance;

private:
    CChatGruop();

    static constexpr int kTypeSlots = 14;

    ChatList m_list[11];
    std::map<int, ChatList*> m_mapList;
    ChatList* m_byType[kTypeSlots] = {};
};
extern CChatGruop* CChatGruopInstance;

// A chat view the model tells about each new line (the HUD chat box, the chat window). Views register
// while they exist.
struct IChatView {
    virtual void AddChatItem(const CHAT_ITEM& line, int type) = 0;

protected:
    ~IChatView() = default;
};

// The chat model: files every line per type and hands new ones to the views, and keeps the chat state
// the views and popups share (channel, whisper target, custom filter, chat ban, invitation limits,
// trace lines).
class CChatManager {
public:
    static constexpr size_t kTraceLimit = 50;
    static constexpr size_t kTraceBytes = 1024;

    static CChatManager* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();

    // Builds, tags and files one line. True when it was filed under its type; false when dropped (no
    // active zone, type 8) or turned into a link line. colour is 0xRRGGBB.
    bool AddChat(const std::string& text, unsigned colour, int type, int language, const std::string& name,
                 unsigned itemId, uint64_t objectId, bool toWorld, const std::string& whisperTarget, int siegeSide,
                 int race, bool markup, bool command);
    // Files a line the caller built. The name is not used.
    void AddHistory(int type, const std::string& name, CHAT_ITEM line);
    // Mode 0 files lines (from construction), mode 1 empties the list a line would go to.
    void SetChatSelectorFunc(int mode);

    // Trace lines, the last 50, oldest first. The formatted form is cut at 1,023 bytes.
    void AddBuffer(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void AddBuffer(const std::string& line);
    void FlushBuffer();
    const std::vector<std::string>& GetBuffer() const { return m_vecBuffer; }

    ChatList* GetChatList(int type);
    void SendChatList(int type);
    void ClearAllList();
    void AddView(IChatView* view);
    void RemoveView(IChatView* view);

    void SetChatType(int type) { m_nChatType = type; }
    int GetChatType() const { return m_nChatType; }
    void SetWhisperUserName(const std::string& name) { m_strWhisperUserName = name; }
    const std::string& GetWhisperUserName() const { return m_strWhisperUserName; }
    // "/w " + whisper target + " " + text.
    std::string GetWhisperChatContent(const std::string& text) const;
    // The send type's command prefix + text ("/w ", "/p ", "/g ", "/a ", "/aw ").
    static std::string SetMsgFromType(int type, const std::string& text);
    // A chat command whose first word is "i" ("/i") switches the client's log files on, named from the
    // time it was typed; true when it did. The line then goes its way like any other.
    static bool CheckLogCommand(const char* line);

    // Reloads the custom filter's flags from the user defaults.
    void SetCustomOption();
    // True for a view other than 11; for view 11 only for a type below 8 whose flag is set.
    bool IsChatCustomFilter(int view, int type) const;
    const CTemplateBitArray<unsigned char>& GetCustomFilter() const { return m_customFilter; }

    void SetChatLimitTimer(double seconds);
    // The ban's remaining seconds, cut to an integer.
    int GetChatLimitTime() const;
    double GetChatLimitRemaining() const;
    // True when the player may not chat now, after a toast saying why.
    bool IsChatLimitTime() const;

    // True when the sender's name is on the block list.
    bool IsblockUserChat(uint64_t id, const char* name) const;

    // Party invitations sent from chat: at most one to a name every 5 s and three within 45 s.
    void RecordSendChatTime(const std::string& target);
    bool IsLimitTime(const std::string& target) const;
    bool IsLimitTimeTotal(const std::string& target) const;

    static CChatManager* m_pInstance;

private:
    CChatManager();

    void AddList(int type, const CHAT_ITEM& line);
    void ClearList(int type, const CHAT_ITEM& line);
    void ChatFilterHub(CHAT_ITEM&& line);
    // Files an item or party link found in a text as a system line; false when there is none.
    bool CheckExibitionItem(const std::string& text, const std::string& senderName);

    std::vector<std::string> m_vecBuffer;
    void (CChatManager::*m_pfnSelector)(int, const CHAT_ITEM&) = nullptr;
    CTimer<double> m_chatLimitTimer;
    size_t m_nBufferLimit = kTraceLimit;
    int m_nChatType = 0;
    std::string m_strWhisperUserName;
    CTemplateBitArray<unsigned char> m_customFilter;
    std::map<std::string, std::deque<float>> m_mapInviteTimes;
    std::map<std::string, CTimer<double>> m_mapInviteGap;
    std::vector<IChatView*> m_vecView;
};
extern CChatManager* CChatManagerInstance;
