#pragma once
#include <string>

// The parser the chat views send typed lines through: the slash-command parser of this floor (plain chat
// to the chatting server, commands and party, guild and whisper lines to the game server), unless
// another is set (null goes back to it).
using ChatSendParser = void (*)(const char* text, int permissionMask);
void SetChatSendParser(ChatSendParser parser);
// Hands the line to the parser; true. A command whose first word is "i" switches the log files on first.
bool ParseChatLine(const char* text, int permissionMask);

// The bible war's battle-command chat (sent on the player's current group). Set by the bible war; false,
// and nothing sent, without it.
using BattleCommandChatSender = void (*)(const std::string& text);
void SetBattleCommandChatSender(BattleCommandChatSender sender);
bool SendBattleCommandChat(const std::string& text);

// What both chat views do with a typed line once the observer test has passed, from the empty text on:
// an empty text, a chat ban (not for party and guild lines), the edition's rules, then the type's
// command prefix. False when the line may not go; `text` then holds the prefixed line.
bool PrepareChatLine(int type, std::string& text);
// Sends a prepared line by its type: guild lines only with a guild (else a toast), battle-command lines
// to the bible war, race lines to the chatting server (599), the rest through the slash-command parser;
// the edition records the send (not for battle-command lines).
void SendChatLine(int type, const std::string& text);
// The toast of the chat views' refusals: pale yellow on black, 3 s, copied to the system channel.
void ShowChatToast(const std::string& text);
