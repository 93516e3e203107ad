// The readers of server argument lists: the server sends a text id and the arguments of the format the
// client holds for it, and the client builds the text in its own language.
//
// Argument list in the archive:
//   u8    count of the arguments that follow (modulo 256)
//   then, per conversion of the format in format order:
//     %s                        a narrow string (length prefix and bytes)
//     %c                        1 byte, signed
//     %b %d %i %o %p %P %r %R %x %X %u (with or without l / ll)   4 bytes, signed
//     %e %E %f %g %G            4 bytes, IEEE 754 single
//   "%%" carries nothing. Conversions past the count read nothing.
//
// The text is built within a 2,048-byte buffer whatever the server sends: a longer text is cut at the last
// whole UTF-8 character, one argument holds at most 2,047 bytes (1,023 in the ordered form), and every
// argument of the format is still read so the rest of the packet stays in step.
#include <cstring>
#include <vector>

#include "core/Ar.h"
#include "core/Format.h"
#include "core/StringUtil.h"
#include "core/Utf8.h"

namespace {

constexpr const char* kConversions = "bcdefgilopPrRsuxX%";
constexpr const char* kIntegers = "bdiopPrRxXu";
constexpr const char* kFloats = "eEfgG";
constexpr size_t kTextLimit = kFormatTextSize - 1;
constexpr size_t kOrderedArgumentLimit = 1023;

size_t CharLength(const char* p) {
    size_t n = static_cast<size_t>(GetNumBytesForUTF8(static_cast<unsigned char>(*p)));
    size_t k = 1;
    while (k < n && p[k] != '\0') ++k;
    return k;
}

// Reads one argument of the conversion and gives its text; nothing is read when no argument is left.
std::string ReadArgument(CAr& ar, char conversion, int width, int precision, int& left) {
    if (conversion == '\0') return std::string();
    const bool isString = conversion == 's';
    const bool isChar = conversion == 'c';
    const bool isInt = std::strchr(kIntegers, conversion) != nullptr;
    const bool isFloat = std::strchr(kFloats, conversion) != nullptr;
    if (!(isString || isChar || isInt || isFloat) || left <= 0) return std::string();
    --left;
    char buf[kD2aBufferSize];
    if (isString) return ar.GetString();
    if (isChar) {
        itoa(static_cast<int8_t>(ar.GetChar()), buf, 10);
        return buf;
    }
    if (isInt) {
        itoa(ar.GetInt(), buf, 10);
        return buf;
    }
    return d2a(buf, ar.GetFloat(), conversion, width, precision);
}

// Cuts a piece to at most limit bytes at a character boundary.
std::string Bounded(const std::string& piece, size_t limit) {
    CBoundedText text(limit);
    text.Append(piece);
    return std::move(text.Str());
}

std::string Finish(const std::string& built) {
    std::string result;
    FixIlligalUTF8(built.c_str(), result);
    return result;
}

} // namespace

std::string CAr::GetStringFormat(const char* format) {
    if (format == nullptr) return std::string();
    if (format[0] == '{') return GetOrderStringFormat(format);

    int left = GetByte();
    CBoundedText out(kTextLimit);
    const char* p = format;
    while (*p) {
        if (*p != '%') {
            const size_t n = CharLength(p);
            out.Append(p, n);
            p += n;
            continue;
        }
        ++p;
        int width = 0;
        int precision = 0;
        bool dot = false;
        while (*p && std::strchr(kConversions, *p) == nullptr) {
            if (*p >= '1' && *p <= '9') {
                (dot ? precision : width) = ReadFormatNumber(p);
                continue;
            }
            if (*p == '.') dot = true;
            ++p;
        }
        if (*p == '\0') break;
        char conversion = *p++;
        if (conversion == '%') {
            out.Append('%');
            continue;
        }
        if (conversion == 'l') {
            while (*p == 'l') ++p;
            if (*p == '\0') break;
            conversion = *p++;
        }
        out.Append(ReadArgument(*this, conversion, width, precision, left));
    }
    return Finish(out.Str());
}

std::string CAr::GetOrderStringFormat(const char* format) {
    if (format == nullptr) return std::string();
    int left = GetByte();
    std::vector<int> order;
    const char* p = ReadArgumentOrder(format, order);

    // First pass: each conversion keeps its text as the next entry and leaves a marker.
    std::string first;
    std::vector<std::string> args;
    while (*p) {
        if (*p != '%') {
            const size_t n = CharLength(p);
            first.append(p, n);
            p += n;
            continue;
        }
        ++p;
        int width = 0;
        int precision = 0;
        bool dot = false;
        // Only digit runs and '.' belong to the conversion here; any other character ends it.
        while (*p) {
            if (*p >= '1' && *p <= '9') {
                (dot ? precision : width) = ReadFormatNumber(p);
            } else if (*p == '.') {
                dot = true;
                ++p;
            } else {
                break;
            }
        }
        if (*p == '\0') break;
        if (*p == '%') {
            first += '%';
            ++p;
            continue;
        }
        if (std::strchr(kConversions, *p) == nullptr)
            continue; // no conversion: the character and what follows are plain text
        char conversion = *p++;
        if (conversion == 'l') {
            while (*p == 'l') ++p;
            conversion = *p;
            if (*p) ++p;
        }
        args.push_back(Bounded(ReadArgument(*this, conversion, width, precision, left), kOrderedArgumentLimit));
        first += kArgumentMarker;
    }

    // Second pass: the k-th marker shows the argument the k-th list entry names, or nothing.
    CBoundedText out(kTextLimit);
    ExpandArgumentMarkers(first, order, args, false, out);
    return Finish(out.Str());
}
