#include "net/ChatSpeaker.h"

namespace {

ChatSpeakerHook s_pfnSpeaker = nullptr;
ChatGuildNameHook s_pfnGuildName = nullptr;

} // namespace

void SetChatSpeakerHook(ChatSpeakerHook pfnHook) {
    s_pfnSpeaker = pfnHook;
}

bool GetChatSpeaker(SChatSpeaker& speaker) {
    return s_pfnSpeaker && s_pfnSpeaker(speaker);
}

void SetChatGuildNameHook(ChatGuildNameHook pfnHook) {
    s_pfnGuildName = pfnHook;
}

bool IsChatGuildKnown() {
    return s_pfnGuildName != nullptr;
}

std::string GetChatGuildName() {
    return s_pfnGuildName ? s_pfnGuildName() : std::string();
}

namespace {

IChatSenders* s_pSenders = nullptr;

} // namespace

void SetChatSenders(IChatSenders* pSenders) {
    s_pSenders = pSenders;
}

IChatSenders* GetChatSenders() {
    return s_pSenders;
}
