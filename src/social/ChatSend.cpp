#include "social/ChatSend.h"

#include "core/LogText.h"

namespace {
ChatSendParser s_pfnParser = nullptr;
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
