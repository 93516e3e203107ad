#pragma once
#include <string>

// The built-in slash commands typed into the chat line. Start-up registers them once; the commands
// themselves come with the system windows, so none is registered yet (logged).
void InitInternalSlashCommand();

namespace SlashCommand {

// Hands one typed line on. The line is cut to 255 bytes (at a character's start) and its leading blanks
// skipped. A line that does not begin with "/" is chat for the chatting server (543); a "/" line is
// looked up in the command table, and a command the table lacks goes whole to the game server (543),
// which runs the party, guild, whisper and server commands. The table is empty so far, so every "/" line
// goes to the game server. permissionMask is the player's authorization (128 for a whisper the chat
// builds itself).
void ParsingCommand(const char* text, int permissionMask);

// What ParsingCommand makes of a line: the text it sends and whether it goes to the game server.
struct ParsedLine {
    std::string strText;
    bool bToGame = false;
    bool bEmpty = true; // nothing left to send
};
ParsedLine ParseLine(const char* text);

} // namespace SlashCommand
