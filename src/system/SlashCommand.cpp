#include "system/SlashCommand.h"

#include <cstring>

#include "core/LogText.h"
#include "core/Utf8.h"
#include "net/NetChatting.h"
#include "net/NetGame.h"
#include "social/ChatSend.h"

namespace {

constexpr size_t kLineBytes = 256;

} // namespace

void InitInternalSlashCommand() {
    CLogText::LogMobile(4, "slash commands: the built-in commands are not built yet; none registered");
}

SlashCommand::ParsedLine SlashCommand::ParseLine(const char* text) {
    ParsedLine parsed;
    if (!text) return parsed;
    // The line's buffer holds 255 bytes; a character cut there would leave a broken byte sequence.
    size_t length = std::strlen(text);
    if (length > kLineBytes - 1) {
        length = kLineBytes - 1;
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    }
    size_t start = 0;
    while (start < length && (text[start] == ' ' || text[start] == '\t')) ++start;
    parsed.strText.assign(text + start, length - start);
    parsed.bEmpty = parsed.strText.empty();
    parsed.bToGame = !parsed.bEmpty && parsed.strText[0] == '/';
    return parsed;
}

void SlashCommand::ParsingCommand(const char* text, int) {
    const ParsedLine line = ParseLine(text);
    if (line.bEmpty) return;
    if (!line.bToGame) {
        if (CNetChatting* chatting = CNetChatting::GetInstance()) chatting->SendChat(line.strText);
        return;
    }
    // No command of the client's own is registered yet: the game server gets the line as typed.
    g_NetGame.SendChat(line.strText);
}

namespace {

// The chat views hand their lines to the parser through the hook the chat declares.
const struct CSlashCommandRegistrar {
    CSlashCommandRegistrar() { SetChatSendParser(&SlashCommand::ParsingCommand); }
} s_slashCommandRegistrar;

} // namespace
