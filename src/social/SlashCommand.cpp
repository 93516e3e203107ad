#include "social/SlashCommand.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/LogText.h"
#include "core/Utf8.h"
#include "net/NetChatting.h"
#include "net/NetGameRequests.h"
#include "resource/Scanner.h"

namespace {

// Chat goes to the chatting server, a command word the client lacks to the game server (543).
void SendToChatting(const char* text) {
    if (CNetChatting* chatting = CNetChatting::GetInstance()) chatting->SendChat(text);
}

void SendToGame(const char* text) {
    NetGame().SendChat(text);
}

} // namespace

std::map<std::string, SlashCommandElem, std::less<>> SlashCommand::m_mapSlashCommand;
void (*SlashCommand::m_pfnSendChat)(const char*) = &SendToChatting;
void (*SlashCommand::m_pfnSendCommand)(const char*) = &SendToGame;

namespace {

constexpr size_t kLineBytes = 256;
constexpr size_t kWordBytes = 32;
constexpr int kMaxWords = 16;

// Bytes of the character at text[at], never past the end: a lead byte claiming more bytes than are
// left (0xFF claims six) ends the text.
size_t CharBytes(std::string_view text, size_t at) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return 1;
    const size_t bytes = static_cast<size_t>(GetNumBytesForUTF8(lead));
    return std::min(bytes, text.size() - at);
}

// Whether every byte is below 0x80: in such a text every byte is a character of its own.
bool IsAscii(std::string_view text) {
    unsigned char any = 0;
    for (const char c : text) any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

// Calls take(piece) for the pieces of the text at every single-byte separator, walking whole
// characters; empty pieces kept.
template <typename Take> void ForEachPiece(std::string_view text, char separator, Take&& take) {
    // A text of one-byte characters is cut at each separator it holds, found a run at a time.
    if (IsAscii(text)) {
        size_t start = 0;
        for (size_t at = 0; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1)
            take(text.substr(start, at - start));
        take(text.substr(start));
        return;
    }
    size_t start = 0;
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == separator) {
            take(text.substr(start, at - start));
            start = ++at;
            continue;
        }
        at += CharBytes(text, at);
    }
    take(text.substr(start));
}

// The pieces as strings; the first `skip` pieces go to `skipped` (the command word) instead. A piece
// per separator byte at most: the array is sized once.
void SplitInto(std::string_view text, char separator, CSTLArray<std::string>& pieces, size_t skip = 0,
               std::string_view* skipped = nullptr) {
    const size_t most = static_cast<size_t>(std::count(text.begin(), text.end(), separator)) + 1;
    pieces.reserve(pieces.size() + (most > skip ? most - skip : 0));
    size_t index = 0;
    ForEachPiece(text, separator, [&](std::string_view piece) {
        if (index++ < skip) {
            if (skipped) *skipped = piece;
        } else {
            pieces.emplace_back(piece);
        }
    });
}

CSTLArray<std::string> SplitAt(std::string_view text, char separator) {
    CSTLArray<std::string> pieces;
    SplitInto(text, separator, pieces);
    return pieces;
}

// Bytes of the line's first 255, cut before a character that would not fit whole.
size_t CutLength(const char* text, size_t length) {
    // A line whose first 255 bytes are one-byte characters is cut at 255.
    if (const size_t head = std::min(length, kLineBytes - 1); IsAscii(std::string_view(text, head))) return head;
    size_t end = 0;
    while (end < length) {
        const unsigned char lead = static_cast<unsigned char>(text[end]);
        const size_t bytes = lead < 0x80 ? 1 : static_cast<size_t>(GetNumBytesForUTF8(lead));
        if (end + bytes > kLineBytes - 1) break;
        end += bytes;
    }
    return std::min(end, length);
}

std::string CutLine(const char* text) {
    return std::string(text, CutLength(text, std::strlen(text)));
}

// The line as it is taken: its first 255 bytes cut whole ([start, cut) of the text), without the
// blanks that lead it.
struct TakenLine {
    size_t start = 0;
    size_t cut = 0;
};

TakenLine TakeLine(const char* text) {
    TakenLine line;
    line.cut = CutLength(text, std::strlen(text));
    while (line.start < line.cut && (text[line.start] == ' ' || text[line.start] == '\t')) ++line.start;
    return line;
}

void CopyBounded(char* out, size_t size, const std::string& text) {
    const size_t bytes = std::min(text.size(), size - 1);
    std::memcpy(out, text.data(), bytes);
    out[bytes] = '\0';
}

} // namespace

bool SlashCommand::AddSlashCommand(SlashCommandHandler handler, const char* words, unsigned long type,
                                   unsigned long mask, const char* help) {
    CSTLArray<std::string> pieces = SplitAt(CutLine(words ? words : ""), '/');
    if (pieces.size() > static_cast<size_t>(kMaxWords)) pieces.resize(kMaxWords);
    for (const std::string& piece : pieces) {
        SlashCommandElem elem;
        elem.pfnHandler = handler;
        CopyBounded(elem.szCommand, kWordBytes, piece);
        elem.dwType = type;
        elem.dwMask = mask;
        CopyBounded(elem.szHelp, sizeof elem.szHelp, help ? help : "");
        m_mapSlashCommand.erase(elem.szCommand);
        m_mapSlashCommand.emplace(elem.szCommand, elem);
    }
    return true;
}

void SlashCommand::SetSendChatFunc(void (*sendChat)(const char*), void (*sendCommand)(const char*)) {
    m_pfnSendChat = sendChat;
    m_pfnSendCommand = sendCommand;
}

SlashCommand::ParsedLine SlashCommand::ParseLine(const char* text) {
    ParsedLine parsed;
    if (!text) return parsed;
    const TakenLine taken = TakeLine(text);
    parsed.strText.assign(text + taken.start, taken.cut - taken.start);
    parsed.bEmpty = parsed.strText.empty();
    parsed.bToGame = !parsed.bEmpty && parsed.strText[0] == '/';
    return parsed;
}

bool SlashCommand::ParsingCommand(const char* text, unsigned long callerMask) {
    if (!text) return false;
    const auto [start, cut] = TakeLine(text);
    // Any line without its "/" (an empty one too) is chat, sent with its leading blanks.
    if (start == cut || text[start] != '/') {
        if (m_pfnSendChat) m_pfnSendChat(std::string(text, cut).c_str());
        return false;
    }
    if (cut - start == 1) return false;
    // The segments are read from a copy: a handler may change the text the caller gave.
    char line[kLineBytes];
    const size_t bytes = cut - start;
    std::memcpy(line, text + start, bytes);
    line[bytes] = '\0';
    bool first = true;
    ForEachPiece(std::string_view(line, bytes), '/', [&](std::string_view segment) {
        if (!first) RunSegment(segment, callerMask);
        first = false;
    });
    return false;
}

CSTLArray<std::string> SlashCommand::SplitArguments(const std::string& segment) {
    return SplitAt(segment, ' ');
}

void SlashCommand::CallCommand(const char* segment, unsigned long callerMask) {
    RunSegment(CutLine(segment ? segment : ""), callerMask);
}

void SlashCommand::RunSegment(std::string_view text, unsigned long callerMask) {
    std::string_view word;
    CSTLArray<std::string> args;
    SplitInto(text, ' ', args, 1, &word);
    const auto found = m_mapSlashCommand.find(word);
    if (found == m_mapSlashCommand.end()) {
        if (m_pfnSendCommand) m_pfnSendCommand(("/" + std::string(text)).c_str());
        return;
    }
    // Copied: a handler may register or clear words.
    const SlashCommandHandler handler = found->second.pfnHandler;
    const unsigned long mask = found->second.dwMask;
    const unsigned long type = found->second.dwType;
    if ((mask & callerMask) == 0) return;
    if (handler) {
        CScanner scanner;
        handler(args, scanner);
    }
    if (m_pfnSendCommand && type == 2) m_pfnSendCommand(std::string(text).c_str());
}

int SlashCommand::GetScanNumber(const std::string& text) {
    int value = 0;
    return std::sscanf(text.c_str(), "%d", &value) == 1 ? value : 0;
}

double SlashCommand::GetScanDouble(const std::string& text) {
    double value = 0;
    return std::sscanf(text.c_str(), "%lf", &value) == 1 ? value : 0.0;
}

const SlashCommandElem* SlashCommand::Find(const std::string& word) {
    const auto found = m_mapSlashCommand.find(word);
    return found == m_mapSlashCommand.end() ? nullptr : &found->second;
}

void SlashCommand::ParseFromChat(const char* text, int permissionMask) {
    ParsingCommand(text, static_cast<unsigned long>(static_cast<unsigned>(permissionMask)));
}
