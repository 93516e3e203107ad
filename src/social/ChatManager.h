#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

// The chat log and the block list. So far what the connections ask of it: lines are added (and kept,
// the last 200) while a zone is active, senders are looked up on the block list by name, diagnostic
// lines go to a bounded line buffer, the whisper target and the chat ban's timer are kept.
class CChatManager {
public:
    struct ChatLine {
        std::string strText;
        unsigned dwColor = 0; // 0xRRGGBB
        int nType = 0;        // 1 general, 6 system, 13 race
        int nValue = 0;
        std::string strName;
        uint64_t nSenderId = 0;
        int nRace = 0;
    };

    static CChatManager* GetInstance();
    static void DestroyInstance();

    // False when the line is not added: without an active zone (at the login and character screens,
    // and while the client goes back to them) there is no chat to show it in, unless the portal user
    // must log in again.
    bool AddChat(const std::string& text, unsigned colour, int type, int value, const std::string& name,
                 unsigned, uint64_t senderId, bool, const std::string& partner, int, int race, bool, bool);
    bool IsblockUserChat(uint64_t id, const char* name) const;
    void AddBlockUser(const std::string& name) { m_setBlock.insert(name); }

    const std::vector<ChatLine>& GetLines() const { return m_vecLine; }
    // Empties the chat log (a new login starts without the last account's lines).
    void ClearAllList() { m_vecLine.clear(); }
    // Appends a line to the diagnostic line buffer (the last 100 are kept).
    void AddBuffer(const std::string& line);
    const std::vector<std::string>& GetBuffer() const { return m_vecBuffer; }
    // The name a whisper goes to ("" for none).
    void SetWhisperUserName(const std::string& name) { m_strWhisperUserName = name; }
    const std::string& GetWhisperUserName() const { return m_strWhisperUserName; }
    // The player may not chat for the given seconds from now.
    void SetChatLimitTimer(double seconds);
    // Seconds the chat ban has still to run (0 when none).
    double GetChatLimitRemaining() const;

    // The current chat channel type.
    void SetChatType(int type) { m_nChatType = type; }
    int GetChatType() const { return m_nChatType; }

    static CChatManager* m_pInstance;

private:
    CChatManager() = default;

    std::vector<ChatLine> m_vecLine;
    std::set<std::string> m_setBlock;
    std::vector<std::string> m_vecBuffer;
    std::string m_strWhisperUserName;
    double m_dChatLimitEnd = 0; // application time the ban ends
    int m_nChatType = 0;
};
