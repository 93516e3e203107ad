#pragma once
#include <map>
#include <string>
#include <string_view>

#include "core/STLTypes.h"

class CScanner;

using SlashCommandHandler = bool (*)(CSTLArray<std::string>& args, CScanner& scanner);

// One command word of the registry.
struct SlashCommandElem {
    SlashCommandHandler pfnHandler = nullptr;
    char szCommand[32] = {};
    char szScript[32] = {};   // no word of the client runs a script
    unsigned long dwType = 0; // 2: the segment also goes to the game server after the handler ran
    unsigned long dwMask = 0; // runs when it shares a bit with the caller's authorization
    char szHelp[256] = {};
};

// Every line the player sends passes ParsingCommand. A line that does not begin with "/" (after
// blanks) is chat for the chatting server. The chat views send through it; the floors above register
// their command words (the system's built-in ones at start-up). A "/" line is one or more segments split at "/": a
// segment's first word is looked up in the registry and runs on the client when its mask shares a bit with the
// caller's; a word the registry lacks goes to the game server as "/" + segment (543), where the server
// runs it. A known word with no shared bit does nothing at all.
class SlashCommand {
public:
    // Registers the handler under every word of `words` ("zv/zonevisible": at most 16 words of at most
    // 31 bytes); a word registered again keeps the later registration.
    static bool AddSlashCommand(SlashCommandHandler handler, const char* words, unsigned long type, unsigned long mask,
                                const char* help);
    // Where chat lines and the game server's commands go: the chatting and game connections unless
    // others are set (null: nothing is sent).
    static void SetSendChatFunc(void (*sendChat)(const char*), void (*sendCommand)(const char*));
    using SendFunc = void (*)(const char*);
    static SendFunc GetSendChatFunc() { return m_pfnSendChat; }
    static SendFunc GetSendCommandFunc() { return m_pfnSendCommand; }
    // Parses and runs one line; always false. The line is cut to 255 bytes at a character's start.
    static bool ParsingCommand(const char* line, unsigned long callerMask);
    // Runs one segment: a word and its arguments, without the leading "/".
    static void CallCommand(const char* segment, unsigned long callerMask);
    // The segment's pieces at single blanks, empty pieces kept ("fps  30": "fps", "", "30").
    static CSTLArray<std::string> SplitArguments(const std::string& segment);
    // "%d" and "%lf" from the start of an argument; 0 when it does not begin with a number.
    static int GetScanNumber(const std::string& text);
    static double GetScanDouble(const std::string& text);

    // The chat views' hook: the player's authorization is the caller's mask.
    static void ParseFromChat(const char* line, int permissionMask);

    static const SlashCommandElem* Find(const std::string& word);
    static size_t GetCommandCount() { return m_mapSlashCommand.size(); }
    static void ClearCommands() { m_mapSlashCommand.clear(); }

    // What ParsingCommand makes of a line before it runs it: the cut copy without its leading blanks,
    // whether that begins with "/" and whether nothing is left.
    struct ParsedLine {
        std::string strText;
        bool bToGame = false;
        bool bEmpty = true;
    };
    static ParsedLine ParseLine(const char* text);

private:
    static void RunSegment(std::string_view segment, unsigned long callerMask);

    static std::map<std::string, SlashCommandElem, std::less<>> m_mapSlashCommand;
    static void (*m_pfnSendChat)(const char*);
    static void (*m_pfnSendCommand)(const char*);
};
