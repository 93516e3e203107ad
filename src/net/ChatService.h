#pragma once
#include <cstdint>
#include <string>

// What the connections and the screens below the chat tell the chat log (lines, diagnostic lines, the
// whisper target, the chat ban, the channel) and ask of it (whether a sender is blocked); the chat
// registers itself. Until one registers nothing is added and every sender counts as blocked.
struct IChatService {
    // False when the line is not added. The arguments are the chat log's own.
    virtual bool AddChat(const std::string& text, unsigned colour, int type, int value, const std::string& name,
                         unsigned, uint64_t senderId, bool, const std::string& partner, int, int race, bool, bool) = 0;
    // True when the sender is on the block list, or when there is no chat to take the line.
    virtual bool IsblockUserChat(uint64_t id, const char* name) = 0;
    virtual void AddBuffer(const std::string& line) = 0;
    // These change a chat log that exists and make none.
    virtual void ClearAllList() = 0;
    virtual void SetWhisperUserName(const std::string& name) = 0;
    virtual void SetChatLimitTimer(double seconds) = 0;
    virtual void SetChatType(int type) = 0;

protected:
    ~IChatService() = default;
};

// The chat registers itself once; null goes back to no chat.
void SetChatService(IChatService* service);
// The registered chat, or the one that takes nothing.
IChatService& GetChatService();
