/*
 * Keeps the hooks that tell who the player chats as, and the object that finds senders in view.
 */
#include "net/ChatSpeaker.h"

#include "core/Registered.h"

IMPLEMENT_REGISTERED_SLOT(ChatSpeakerHook, s_pfnSpeaker, SetChatSpeakerHook)
IMPLEMENT_REGISTERED_SLOT(ChatGuildNameHook, s_pfnGuildName, SetChatGuildNameHook)

bool GetChatSpeaker(SChatSpeaker& speaker) {
    // Without a hook the test stops early and speaker keeps its old contents.
    return s_pfnSpeaker && s_pfnSpeaker(speaker);
}

bool IsChatGuildKnown() {
    return s_pfnGuildName != nullptr;
}

std::string GetChatGuildName() {
    return s_pfnGuildName ? s_pfnGuildName() : std::string();
}

IMPLEMENT_REGISTERED_SLOT_GETTER(IChatSenders*, s_pSenders, SetChatSenders, GetChatSenders)
