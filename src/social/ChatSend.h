#pragma once
#include <string>

// The slash-command parser the chat views send typed lines through (plain chat to the chatting server,
// commands and party, guild and whisper lines to the game server). The system's commands register it;
// until then a line is logged and nothing is sent.
using ChatSendParser = void (*)(const char* text, int permissionMask);
void SetChatSendParser(ChatSendParser parser);
// False, with a log line, when no parser is registered.
bool ParseChatLine(const char* text, int permissionMask);

// The bible war's battle-command chat (sent on the player's current group). Set by the bible war; false,
// and nothing sent, without it.
using BattleCommandChatSender = void (*)(const std::string& text);
void SetBattleCommandChatSender(BattleCommandChatSender sender);
bool SendBattleCommandChat(const std::string& text);
