#include "data/LocalText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "core/Format.h"
#include "core/KoreanCodePage.h"
#include "core/LogText.h"
#include "core/Utf8.h"
#include "data/PropText.h"
#include "platform/text/utf8.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The arguments the client formatter takes, read by the same walk the formatter makes.
bool ClientArguments(const char* format, std::string& arguments) {
    std::vector<int> order;
    CFormatScanner scanner(ReadArgumentOrder(format, order));
    FormatConversion conv;
    for (;;) {
        const CFormatScanner::Piece piece = scanner.Next(conv, [&arguments] {
            arguments += 'i';
            return 0;
        });
        if (piece == CFormatScanner::PIECE_END) break;
        if (piece != CFormatScanner::PIECE_CONVERSION) continue;
        const char c = conv.conversion;
        if (c == 's')
            arguments += 's';
        else if (c != '\0' && std::strchr("cdiuxXobpPrR", c))
            arguments += conv.wide ? 'L' : 'i';
        else if (c != '\0' && std::strchr("eEfgG", c))
            arguments += 'd';
    }
    return true; // the client formatter has no %n and no positional arguments
}

bool PrintfArguments(const char* format, std::string& arguments) {
    const char* p = format;
    while (*p) {
        if (*p++ != '%') continue;
        if (*p == '%') {
            ++p;
            continue;
        }
        while (*p && std::strchr("-+ #0'I", *p)) ++p;
        if (*p == '*') {
            arguments += 'i';
            ++p;
        } else {
            const char* digits = p;
            while (IsDigit(*p)) ++p;
            if (*p == '$' && p != digits) return false; // positional arguments
        }
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                arguments += 'i';
                ++p;
            } else {
                while (IsDigit(*p)) ++p;
            }
        }
        char size = 0; // 0, 'l', 'L' (ll, q), 'j', 'z', 't', 'D' (long double)
        if (p[0] == 'h') {
            p += (p[1] == 'h') ? 2 : 1;
        } else if (p[0] == 'l' && p[1] == 'l') {
            size = 'L';
            p += 2;
        } else if (p[0] == 'l') {
            size = 'l';
            ++p;
        } else if (p[0] == 'q') {
            size = 'L';
            ++p;
        } else if (p[0] == 'L') {
            size = 'D';
            ++p;
        } else if (p[0] == 'j' || p[0] == 'z' || p[0] == 't') {
            size = p[0];
            ++p;
        } else if (p[0] == 'Z') {
            size = 'z';
            ++p;
        }
        const char c = *p++;
        if (c && std::strchr("diouxX", c)) {
            if (size == 'D') return false;
            arguments += size ? size : 'i';
        } else if (c == 'c' || c == 's') {
            if (size) return false; // wide characters and strings
            arguments += (c == 'c') ? 'i' : 's';
        } else if (c == 'p') {
            if (size) return false;
            arguments += 'p';
        } else if (c && std::strchr("eEfFgGaA", c)) {
            if (size == 'D') return false;
            arguments += 'd';
        } else {
            return false; // %n, %m, an unknown conversion, or a format cut short
        }
    }
    return true;
}

// A printf text that filled the buffer may end inside a character: cut it at the last whole UTF-8
// character.
// Shorter texts stay as they are (a few built-in texts are in the Korean code page, not UTF-8).
std::string WholeCharacters(const char* text, size_t length) {
    if (length < kFormatTextSize - 1) return std::string(text, length);
    size_t end = 0;
    while (end < length) {
        const size_t n = static_cast<size_t>(GetNumBytesForUTF8(static_cast<unsigned char>(text[end])));
        if (end + n > length) break;
        end += n;
    }
    return std::string(text, end);
}

// printf-style formatting into the text buffer, cut at a whole UTF-8 character when it does not fit.
std::string FormatPrintf(const char* format, va_list args) {
    char out[kFormatTextSize];
    const int length = std::vsnprintf(out, sizeof out, format, args); // NOLINT: arguments checked
    if (length < 0) return {};
    return WholeCharacters(out, std::min(static_cast<size_t>(length), sizeof out - 1));
}

// The client formatter cuts at a whole character itself.
std::string FormatClient(const char* format, va_list args) {
    char out[kFormatTextSize];
    const int length = vostrnformat(out, sizeof out, format, args);
    return std::string(out, length > 0 ? static_cast<size_t>(length) : 0);
}

// The keys whose missing text was logged: one line each, up to a bound (keys built from what a server
// sent could otherwise grow the set without end).
constexpr size_t kLoggedMissingKeys = 512;

void LogMissingText(const std::string& key) {
    static std::mutex lock;
    static std::unordered_set<std::string> logged;
    const std::lock_guard<std::mutex> hold(lock);
    if (logged.size() >= kLoggedMissingKeys || !logged.insert(key).second) return;
    CLogText::LogMobile(plat::core::kWarn, "client text: no text for \"%s\"; the key is shown", key.c_str());
    if (logged.size() == kLoggedMissingKeys)
        CLogText::LogMobile(plat::core::kWarn, "client text: %zu missing texts logged; further ones are not",
                            kLoggedMissingKeys);
}

} // namespace

EFormatRules FormatRulesOf(const char* format) {
    return (format && format[0] == '{') ? EFormatRules::Client : EFormatRules::Printf;
}

bool GetFormatArguments(const char* format, EFormatRules rules, std::string& arguments) {
    arguments.clear();
    if (!format) return true;
    return rules == EFormatRules::Client ? ClientArguments(format, arguments) : PrintfArguments(format, arguments);
}

bool FormatTakesArguments(const char* format, EFormatRules rules, const std::string& arguments) {
    std::string taken;
    if (!GetFormatArguments(format, rules, taken)) return false;
    return taken.size() <= arguments.size() && arguments.compare(0, taken.size(), taken) == 0;
}

std::string VLocalText(const char* key, va_list args) {
    if (!key) return {};
    std::string keyArguments;
    const bool keySafe = GetFormatArguments(key, FormatRulesOf(key), keyArguments);

    // A key shown in place of its text is drawn as UTF-8: the few keys stored in the Korean code page
    // are read from it (a key's conversions are ASCII and stay as they are).
    const std::string shownKey = plat::text::isValidUtf8(key) ? std::string(key) : KoreanCodePageToUTF8(key);
    // The read may move a conversion: a lead byte that hid a '%' from the check above is a character of
    // its own in the code page. A key whose shown form takes other arguments is shown unformatted.
    const bool shownSafe =
        keySafe &&
        (shownKey == key || FormatTakesArguments(shownKey.c_str(), FormatRulesOf(shownKey.c_str()), keyArguments));
    std::string text;
    const char* format = shownKey.c_str();
    CPropClientText* table = CPropClientText::GetInstance();
    if (table && table->FindClientText(key, text)) {
        if (keySafe && FormatTakesArguments(text.c_str(), FormatRulesOf(text.c_str()), keyArguments))
            format = text.c_str();
        else
            CLogText::LogMobile(plat::core::kWarn,
                                "client text of \"%s\" does not take its arguments; the key is shown",
                                shownKey.c_str());
    } else {
        LogMissingText(shownKey);
    }
    if (format == shownKey.c_str() && !shownSafe) return AnsiToUTF8(shownKey);
    return AnsiToUTF8(FormatRulesOf(format) == EFormatRules::Client ? FormatClient(format, args)
                                                                    : FormatPrintf(format, args));
}

std::string LocalText(const char* key, ...) {
    va_list args;
    va_start(args, key);
    std::string text = VLocalText(key, args);
    va_end(args);
    return text;
}
