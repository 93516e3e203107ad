#include "core/KoreanCodePage.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "core/LogText.h"

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD"; // U+FFFD in UTF-8
constexpr size_t kReplacementSize = sizeof kReplacement - 1;

// How many bytes a sequence the code page does not hold spans at `at`: a lead byte takes the byte after
// it along unless that one is ASCII, which stays a character of its own (a '%' is never swallowed).
size_t BadSequence(const char* at, size_t left) {
    const auto lead = static_cast<uint8_t>(at[0]);
    const bool isLead = lead >= 0x81 && lead <= 0xFE;
    return isLead && left > 1 && static_cast<uint8_t>(at[1]) >= 0x80 ? 2 : 1;
}

// Without the C library's converter the ASCII characters are kept and every other byte is U+FFFD.
std::string AsciiOnly(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (static_cast<uint8_t>(c) < 0x80)
            out += c;
        else
            out += kReplacement;
    }
    return out;
}

} // namespace

std::string KoreanCodePageToUTF8(const std::string& text) {
    // A converter keeps a state between calls: one for each text, as these texts are few and short.
    const iconv_t converter = iconv_open("UTF-8", "CP949");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        static std::atomic<bool> s_bSaid{false};
        if (!s_bSaid.exchange(true))
            CLogText::LogMobile(plat::core::kWarn,
                                "the C library cannot read code page 949: its texts keep ASCII alone");
        return AsciiOnly(text);
    }
    // No byte becomes more than three of UTF-8: a two-byte character becomes at most three, and a
    // replacement is three for the one or two bytes it stands for.
    std::string out(text.size() * kReplacementSize, '\0');
    char* to = out.data();
    size_t toLeft = out.size();
    std::string input = text; // the converter takes its input as not const, though it only reads it
    char* from = input.data();
    size_t fromLeft = input.size();
    while (fromLeft > 0 && iconv(converter, &from, &fromLeft, &to, &toLeft) == static_cast<size_t>(-1)) {
        if (errno != EILSEQ && errno != EINVAL) {
            CLogText::LogMobile(plat::core::kWarn, "code page 949: the read stopped %zu bytes before the end",
                                fromLeft);
            break;
        }
        // A sequence the code page does not hold (EILSEQ), or a lead byte cut off at the end (EINVAL).
        const size_t span = BadSequence(from, fromLeft);
        std::memcpy(to, kReplacement, kReplacementSize);
        to += kReplacementSize;
        toLeft -= kReplacementSize;
        from += span;
        fromLeft -= span;
    }
    iconv_close(converter);
    out.resize(out.size() - toLeft);
    return out;
}
