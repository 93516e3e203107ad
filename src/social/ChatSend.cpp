#include "social/ChatSend.h"

#include "core/LogText.h"

namespace {
ChatSendParser s_pfnParser = nullptr;
BattleCommandChatSender s_pfnBattleCommand = nullptr;
} // namespace

void SetChatSendParser(ChatSendParser parser) {
    s_pfnParser = parser;
}

bool ParseChatLine(const char* text, int permissionMask) {
    if (!s_pfnParser) {
        CLogText::LogMobile(4, "chat: no slash-command parser; the line is not sent");
        return false;
    }
    s_pfnParser(text, permissionMask);
    return true;
}

void SetBattleCommandChatSender(BattleCommandChatSender sender) {
    s_pfnBattleCommand = sender;
}

bool SendBattleCommandChat(const std::string& text) {
    if (!s_pfnBattleCommand) return false;
    s_pfnBattleCommand(text);
    return true;
}
