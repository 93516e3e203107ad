#pragma once
#include <string>
#include <vector>

class CScanner;

// Static helpers of the game: no object of it is made.
class CScript {
public:
    // Records why the client dropped its connection, for the report at the next zone entry. Writes
    // "disconnect_log.txt" under the resource root, replacing an earlier record:
    //   disconnect_id <reason>\n
    //   disconnect_time <YYYYMMDDhhmmss of the game clock>
    // (no line feed after the second line). Nothing is written when the file cannot be opened.
    // Reasons: 1 chatting connect failed, 2 chatting connection closed, 3 the connection manager
    // dropped the game connection, 6 the waiting popup timed out, 7 no pong within the ping time-out.
    static void SaveDisconnectLog(int reason);

    // Text utilities for labels, login names and notice texts (ScriptText.cpp). Texts are UTF-8.

    // Keeps the first n + 1 characters and appends ".." when the text has more than n; a text that
    // holds a two-byte or a four-to-six-byte character gives an empty result.
    static std::string StringCut(std::string text, unsigned n);
    // Inserts a line feed before each character that would make a run of one-byte characters without a
    // blank longer than n (long words, numbers, links).
    static std::string GetLineBreak(std::string text, unsigned n);
    // True when the text holds a byte other than A-Z, a-z, 0-9 and control bytes: blanks, punctuation and
    // every byte of a non-ASCII character.
    static bool CheckUsingHangul(const char* text);
    // Appends the notice text at the scanner's position without its markup (<font color='#..'>, </font>,
    // <b>, <br>); one call handles one nesting level, so callers repeat it until the scanner finishes.
    static void HtmlStringDelete(CScanner& scanner, std::string& out);
    // The second token after the first token equal to key ({"code":200} and "code" give "200"); empty
    // when the key is missing.
    static std::string GetJsonParse(std::string text, std::string key);
    // The pieces between delimiters, as reading lines with the delimiter as line end gives them.
    static void StrSplit(const std::string& text, char delimiter, std::vector<std::string>& parts);
    static std::vector<std::string> StrSplit(const std::string& text, char delimiter);
    // The text without its last n bytes; empty when it is not longer than n.
    static std::string CutLastFileName(std::string text, int n);
    // Copy with '/' turned into '\' (R) or '\' into '/' (L); dst holds strlen(src) + 1. Returns the length.
    static int GetRSlushDirectory(const char* src, char* dst);
    static int GetLSlushDirectory(const char* src, char* dst);
    // The characters after the last '/' or '\'.
    static std::string GetDirectoryFileName(const char* path);
    static std::string GetDirectoryFileName(const std::string& path);

    // Code-set conversions: nothing converts between code sets on this platform.
    static void StringConvert(const char* src, char* dst, const char* fromSet, const char* toSet, int size);
    static void MultiToUTF8(const char* src, std::string& out);
    static void UTF8ToMulti(const char* src, std::string& out);
    static void UTF8ToWide(const std::string& src, std::wstring& out);
    static void WideToUTF8(const wchar_t* src, std::string& out);
    static std::string StringToUTF8(const std::string& text);
    static int WCharToChar(const wchar_t* src, char* dst);

private:
    static void HtmlStringDelete(CScanner& scanner, std::string& out, int depth);
};
