/*
 * Cuts, wraps, strips, splits and converts text. StringCut and GetLineBreak advance by whole UTF-8
 * sequences, taking the length from the lead byte, whereas CutLastFileName counts plain bytes.
 * Markup removal and key lookup both read through a CScanner, and the splitting and path helpers
 * are overloads that share one implementation.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "core/StringUtil.h"
#include "core/Utf8.h"
#include "data/Script.h"
#include "resource/MarkupReader.h"
#include "resource/Scanner.h"

namespace {

size_t CharLength(const std::string& text, size_t i) {
    return static_cast<size_t>(GetNumBytesForUTF8(static_cast<unsigned char>(text[i])));
}

} // namespace

std::string CScript::StringCut(std::string text, unsigned n) {
    std::string result;
    size_t pos = 0;
    unsigned count = 0;
    // The loop copies up to n + 1 characters, and reaching that count adds the dots: "abcdef" with
    // n 3 gives "abcd..", while "abc" comes back unchanged.
    while (pos < text.size() && count <= n) {
        const size_t length = CharLength(text, pos);
        // Only one-byte and three-byte sequences are accepted, which covers ASCII and Hangul
        // syllables. Any other length discards the whole result, not just that character.
        if (length == 2 || length > 3) return std::string();
        result.append(text, pos, length); // a sequence cut short is copied as far as the text goes
        pos += length;
        ++count;
    }
    if (count > n) result += "..";
    return result;
}

std::string CScript::GetLineBreak(std::string text, unsigned n) {
    std::string result;
    unsigned count = 0;
    for (size_t pos = 0; pos < text.size();) {
        // The break goes in before the next character, so text that ends exactly at the limit gets
        // no trailing newline: "abcdef" with n 3 becomes "abc\ndef".
        if (count >= n) {
            result += '\n';
            count = 0;
        }
        const size_t length = CharLength(text, pos);
        result.append(text, pos, length);
        // Only one-byte characters count towards the limit, and a space restarts the count, so the
        // breaks fall inside long unspaced ASCII runs. Hangul passes through without being
        // counted.
        if (length == 1) ++count;
        if (text[pos] == ' ') count = 0;
        pos += length;
    }
    return result;
}

// Reports any byte other than ASCII letters, digits and control codes, so a space or a hyphen
// gives true just as Hangul does. Empty text gives false, and the pointer must not be null.
bool CScript::CheckUsingHangul(const char* text) {
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        const unsigned c = *p;
        const bool plain =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c <= 31 || c == 127;
        if (!plain) return true;
    }
    return false;
}

namespace {

// Markup taken away: the runs and any "<=" kept in order.
class CPlainTextSink : public CMarkupSink {
public:
    // Keeps a reference to the caller's string, which must outlive the sink. Text is appended, so
    // whatever the string held before stays in front.
    explicit CPlainTextSink(std::string& out) : m_out(out) {}
    void OnRun(const char* text, size_t length, unsigned) override { m_out.append(text, length); }
    void OnLessEqual() override { m_out += "<="; }

private:
    std::string& m_out;
};

} // namespace

void CScript::HtmlStringDelete(CScanner& scanner, std::string& out) {
    CPlainTextSink sink(out);
    ReadMarkupLevel(scanner, 0, sink);
}

std::string CScript::GetJsonParse(std::string text, std::string key) {
    CScanner scanner(text.data(), false);
    scanner.SetErrorReport(false);
    for (;;) {
        const char* token = scanner.GetToken(true);
        if (scanner.IsFinished()) return std::string();
        // The first token equal to the key wins, at any nesting depth and even if it is itself a
        // value. The token after the separator is then returned as text.
        if (key == token) break;
    }
    scanner.GetToken(true); // the separator
    return scanner.GetToken(true);
}

// Adds to parts without clearing it. Empty pieces in the middle are kept but not one after a final
// delimiter: "a,,b" gives three parts, "a,b," gives two.
void CScript::StrSplit(const std::string& text, char delimiter, std::vector<std::string>& parts) {
    std::istringstream stream(text);
    std::string part;
    while (std::getline(stream, part, delimiter)) parts.push_back(part);
}

std::vector<std::string> CScript::StrSplit(const std::string& text, char delimiter) {
    std::vector<std::string> parts;
    StrSplit(text, delimiter, parts);
    return parts;
}

// Removes the last n bytes without looking for a separator: "map.png" with 4 gives "map". A
// negative n changes nothing, and an n at or above the size leaves nothing.
std::string CScript::CutLastFileName(std::string text, int n) {
    if (n < 0) return text;
    if (text.size() <= static_cast<size_t>(n)) return std::string();
    return text.substr(0, text.size() - static_cast<size_t>(n));
}

int CScript::GetRSlushDirectory(const char* src, char* dst) {
    // The leading :: selects the free function; without it the name would resolve to this member,
    // which would call itself endlessly.
    return ::GetRSlushDirectory(src, dst);
}

int CScript::GetLSlushDirectory(const char* src, char* dst) {
    return ::GetLSlushDirectory(src, dst);
}

std::string CScript::GetDirectoryFileName(const char* path) {
    return GetDirectoryFileName(std::string(path));
}

std::string CScript::GetDirectoryFileName(const std::string& path) {
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

void CScript::StringConvert(const char*, char*, const char*, const char*, int) {}

void CScript::MultiToUTF8(const char*, std::string&) {}

// The conversions print what they were given and what they made to standard output, a trace of the
// text handling. Every line goes through the byte stream: wide output on a stream already used for bytes
// would print nothing.
void CScript::UTF8ToMulti(const char* src, std::string& out) {
    std::printf("UTF8ToMulti src : %s\n", src ? src : "");
    char buffer[1024] = {};
    StringConvert(src, buffer, "UTF-8", "EUC-KR", sizeof buffer);
    out = buffer;
    std::printf("UTF8ToMulti des : %s\n", out.c_str());
}

void CScript::UTF8ToWide(const std::string& src, std::wstring& out) {
    std::printf("utf8ToWide src: %s\n", src.c_str());
    std::string multi;
    UTF8ToMulti(src.c_str(), multi);
    std::wstring wide(multi.size() * 2 + 1, L'\0');
    const size_t n = std::mbstowcs(wide.data(), multi.c_str(), wide.size());
    // mbstowcs returns -1 for a sequence it cannot convert, and the wide text is then made empty
    // instead of being resized to a huge length.
    wide.resize(n == static_cast<size_t>(-1) ? 0 : n);
    std::printf("utf8ToWide des len: %d\n", static_cast<int>(multi.size()));
    for (int line = 0; line < 2; ++line) std::printf("utf8ToWide srcW len: %d\n", static_cast<int>(wide.size()));
    out = wide;
}

void CScript::WideToUTF8(const wchar_t* src, std::string& out) {
    char buffer[256] = {};
    std::wcstombs(buffer, src, sizeof buffer - 1);
    MultiToUTF8(buffer, out);
}

std::string CScript::StringToUTF8(const std::string& text) {
    std::string out;
    MultiToUTF8(text.c_str(), out);
    return out;
}

// Up to 512 bytes are written, so dst must have that much room. A character that cannot be
// converted gives -1.
int CScript::WCharToChar(const wchar_t* src, char* dst) {
    return static_cast<int>(std::wcstombs(dst, src, 512));
}
