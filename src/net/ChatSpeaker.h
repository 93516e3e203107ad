#pragma once
#include <string>

// Who the player chats as, for the chatting connection's own lines and its race filter. The world's
// active user fills it (false while nobody is played); the guild gives its name.
struct SChatSpeaker {
    unsigned nId = 0;
    int nLevel = 0;
    int nRace = 0;
    std::string strName;
};
using ChatSpeakerHook = bool (*)(SChatSpeaker& speaker);
void SetChatSpeakerHook(ChatSpeakerHook pfnHook);
// Fills speaker through the registered hook; false without a hook or a character.
bool GetChatSpeaker(SChatSpeaker& speaker);

// The name of the player's guild in the chat lines; empty outside a guild. Set by the guild.
using ChatGuildNameHook = std::string (*)();
void SetChatGuildNameHook(ChatGuildNameHook pfnHook);
std::string GetChatGuildName();
// Whether the guild has set the hook, so that an empty name means "no guild".
bool IsChatGuildKnown();

// The chat lines' senders in view, by object id. Set by the world.
struct IChatSenders {
    // False when the sender is not in view; else true, with whether it is the player's own object.
    virtual bool FindSender(unsigned nId, bool& bOwn) = 0;
    // Shows the line in a balloon over the sender, when it is in view.
    virtual void ShowBalloon(unsigned nId, const std::string& text) = 0;

protected:
    ~IChatSenders() = default;
};
void SetChatSenders(IChatSenders* pSenders);
IChatSenders* GetChatSenders();
