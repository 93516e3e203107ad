#pragma once
#include <cstdint>
#include <map>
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

    // Durations, dates, amounts and byte counts as the windows show them (ScriptTime.cpp). Unit words
    // are client texts looked up by their Korean key; one year counts 365 days.

    // Named stopwatches in milliseconds (low 32 bits of timeGetTime): TimeStart starts or restarts an
    // id; TimeStop gives the time since its start (0 for an id never started) and restarts it.
    static void TimeStart(int id);
    static uint32_t TimeStop(const char* label, int id, bool flag);
    // One unit: "0.5", "59", "3분", "2시간", "5일", or "무기한" from a year on; empty below 0.
    static std::string TimeToStringInt(float seconds);
    static std::string TimeToString(float seconds);
    // One unit with seconds: "59초", "1분", ... "364일", "무기한"; empty for 0.
    static std::string TimeToStringDWORD(uint32_t seconds);
    // Days, hours and minutes that are not 0, joined without a blank ("1일2시간"); seconds dropped.
    static std::string TimeToStringDetail(int seconds);
    // From the largest unit present down to the seconds, joined by blanks ("1시간 0분 5초").
    static std::string TimeToStringDetailEx(int seconds);
    // The two leading units of hours, minutes and seconds ("2시 5분", "3분 10초", "7초").
    static std::string TimeToLastPlayString(int seconds);
    // "hh:mm:ss" (hours not capped), "mm:ss" (minutes not capped), and the compact form that leaves out
    // leading zero fields ("02:05", "07"); with hours shown the compact form is the full one.
    static std::string TimeToDigitalString(int seconds);
    static std::string TimeToDigitalString2(int seconds);
    static std::string TimeToDigitalString(int seconds, bool full);
    // "%d년 %d월 %d일 %d시 %d분" of the game-clock calendar time of the stamp's low 32 bits.
    static std::string TimeToFullString(uint64_t time);
    // A date int is yyyymmdd; the texts of keys "%d/%2d/%2d" and "%2d/%2d/%2d" (year - 2000).
    static std::string DateToString(int date);
    static std::string DateToString2(int date);
    static int DateToInt();
    // Amounts with the Korean large units: "%s억" from 100,000,000, "%s만" from 1,000,000.
    static std::string GetUnitCostToString(uint64_t amount);
    // "1,023Byte", "2KB", "1,907MB"; a negative count keeps its sign.
    static std::string FormatSize(int64_t bytes);

    static std::map<int, uint32_t> m_mapDelayTime;

private:
    static void HtmlStringDelete(CScanner& scanner, std::string& out, int depth);
};
