#include "core/Format.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/StringUtil.h"
#include "core/Utf8.h"

namespace {

constexpr const char* kConversions = "bcdefgilopPrRsuxX%";
constexpr int kMaxPrecision = 39;
constexpr int kMaxIntDigits = 400; // DBL_MAX has 309

size_t CharLength(const char* p) {
    return static_cast<size_t>(GetNumBytesForUTF8(static_cast<unsigned char>(*p)));
}

// The bytes of the whole UTF-8 characters of data[0, length) that fit in `room` bytes.
size_t WholeCharacterBytes(const char* data, size_t length, size_t room) {
    if (length <= room) return length;
    size_t taken = 0;
    while (taken < length) {
        size_t n = CharLength(data + taken);
        if (n > length - taken) n = length - taken;
        if (taken + n > room) break;
        taken += n;
    }
    return taken;
}

// ---- d2a ---------------------------------------------------------------------------------------

// The digits of one conversion, without the sign; at most kD2aBufferSize - 2 bytes.
class CDigits {
public:
    void Add(char c) {
        if (m_nLen < sizeof m_sz - 1) m_sz[m_nLen++] = c;
    }
    void AddDigit(int d) { Add(static_cast<char>('0' + d)); }
    size_t Length() const { return m_nLen; }
    char& operator[](size_t i) { return m_sz[i]; }
    const char* Data() const { return m_sz; }

    // Adds one to the last digit, skipping the point and carrying through 9s; true when the carry
    // leaves the first digit (all digits are then '0').
    bool AddOne() {
        for (size_t i = m_nLen; i-- > 0;) {
            if (m_sz[i] == '.') continue;
            if (m_sz[i] < '9') {
                ++m_sz[i];
                return false;
            }
            m_sz[i] = '0';
        }
        return true;
    }
    void InsertFront(char c) {
        if (m_nLen >= sizeof m_sz - 1) --m_nLen;
        std::memmove(m_sz + 1, m_sz, m_nLen);
        m_sz[0] = c;
        ++m_nLen;
    }
    bool AllZero() const {
        for (size_t i = 0; i < m_nLen; ++i)
            if (m_sz[i] != '0' && m_sz[i] != '.') return false;
        return true;
    }
    // Trailing zeros of the decimals, then the point when no decimal is left; nothing without a point.
    void StripDecimals() {
        if (std::memchr(m_sz, '.', m_nLen) == nullptr) return;
        while (m_nLen > 0 && m_sz[m_nLen - 1] == '0') --m_nLen;
        if (m_nLen > 0 && m_sz[m_nLen - 1] == '.') --m_nLen;
    }

private:
    char m_sz[kD2aBufferSize - 1] = {};
    size_t m_nLen = 0;
};

// The digit generator of one value: its integer digits (most significant first) and its fraction,
// taken one decimal at a time.
class CDecimalSource {
public:
    explicit CDecimalSource(double magnitude) {
        double ip = 0;
        m_fFraction = std::modf(magnitude, &ip);
        char reversed[kMaxIntDigits];
        // Each division by ten leaves the digit in the quotient's fraction; 0.01 absorbs the error.
        while (ip != 0 && m_nInt < kMaxIntDigits) {
            double next = 0;
            const double fq = std::modf(ip / 10, &next);
            int digit = static_cast<int>((fq + 0.01) * 10);
            reversed[m_nInt++] = static_cast<char>('0' + (digit > 9 ? 9 : (digit < 0 ? 0 : digit)));
            ip = next;
        }
        for (int i = 0; i < m_nInt; ++i) m_szInt[i] = reversed[m_nInt - 1 - i];
    }
    int IntCount() const { return m_nInt; }
    int IntDigit(int i) const { return m_szInt[i] - '0'; }
    bool FractionLeft() const { return m_fFraction != 0; }
    int NextFraction() {
        double digit = 0;
        m_fFraction = std::modf(m_fFraction * 10, &digit);
        return static_cast<int>(digit);
    }

private:
    char m_szInt[kMaxIntDigits] = {};
    int m_nInt = 0;
    double m_fFraction = 0;
};

struct CRounding {
    bool negative;
    bool exponentStyle;
    int exponent;
};

// Rounds the written digits by the next one: 5 or more adds one to the last digit; a carry out of the
// first one puts a '1' in front, or in exponent style makes the first digit '1' and raises the
// exponent. Below 5, a negative value whose digits are all zero loses its sign.
void RoundBy(int next, CDigits& digits, CRounding& r) {
    if (next >= 5) {
        if (digits.AddOne()) {
            if (r.exponentStyle) {
                digits[0] = '1';
                ++r.exponent;
            } else {
                digits.InsertFront('1');
            }
        }
    } else if (r.negative && digits.AllZero()) {
        r.negative = false;
    }
}

// Writes up to `count` decimals from the fraction while it lasts, rounds when a fraction remains and
// pads with zeros to `count`.
void FillDecimals(CDecimalSource& src, int count, CDigits& digits, CRounding& r) {
    int k = 0;
    while (k < count && src.FractionLeft()) {
        digits.AddDigit(src.NextFraction());
        ++k;
    }
    if (src.FractionLeft()) RoundBy(src.NextFraction(), digits, r);
    for (; k < count; ++k) digits.Add('0');
}

void StyleF(CDecimalSource& src, int precision, CDigits& digits, CRounding& r) {
    for (int i = 0; i < src.IntCount(); ++i) digits.AddDigit(src.IntDigit(i));
    if (src.IntCount() == 0) digits.Add('0');
    digits.Add('.');
    FillDecimals(src, precision, digits, r);
}

// The mantissa of style e; the exponent stays in r.
void StyleE(CDecimalSource& src, double magnitude, int precision, CDigits& digits, CRounding& r) {
    r.exponentStyle = true;
    r.exponent = 0;
    if (src.IntCount() > 0) {
        digits.AddDigit(src.IntDigit(0));
        digits.Add('.');
        r.exponent = src.IntCount() - 1;
        int j = 1;
        int k = 0;
        while (k < precision && j < src.IntCount()) {
            digits.AddDigit(src.IntDigit(j++));
            ++k;
        }
        if (j < src.IntCount())
            RoundBy(src.IntDigit(j), digits, r);
        else
            FillDecimals(src, precision - k, digits, r);
        return;
    }
    if (magnitude != 0) {
        int zeros = 0;
        int first = 0;
        while (src.FractionLeft() && (first = src.NextFraction()) == 0) ++zeros;
        digits.AddDigit(first);
        r.exponent = -1 - zeros;
    } else {
        digits.Add('0');
    }
    digits.Add('.');
    FillDecimals(src, precision, digits, r);
}

void AddExponent(CDigits& digits, char letter, int exponent) {
    digits.Add(letter);
    digits.Add(exponent < 0 ? '-' : '+');
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", exponent < 0 ? -exponent : exponent);
    for (const char* p = buf; *p; ++p) digits.Add(*p);
}

void StyleG(CDecimalSource& src, double magnitude, int precision, bool upper, CDigits& digits, CRounding& r) {
    const bool tiny = src.IntCount() == 0 && magnitude != 0 && magnitude < 0.0001;
    if (src.IntCount() > precision || tiny) {
        StyleE(src, magnitude, precision - 1, digits, r);
        digits.StripDecimals();
        AddExponent(digits, upper ? 'E' : 'e', r.exponent);
        return;
    }
    int remaining = precision - src.IntCount();
    for (int i = 0; i < src.IntCount(); ++i) digits.AddDigit(src.IntDigit(i));
    if (src.IntCount() == 0) digits.Add('0');
    if (remaining > 0) {
        digits.Add('.');
        // Leading zeros of a value below one are not significant.
        if (src.IntCount() == 0) {
            while (src.FractionLeft()) {
                const int d = src.NextFraction();
                digits.AddDigit(d);
                if (d != 0) {
                    --remaining;
                    break;
                }
            }
        }
        while (remaining > 0 && src.FractionLeft()) {
            digits.AddDigit(src.NextFraction());
            --remaining;
        }
    }
    if (src.FractionLeft()) RoundBy(src.NextFraction(), digits, r);
    digits.StripDecimals();
}

} // namespace

char* d2a(char* out, double value, int conversion, int /*width*/, int precision) {
    if (std::isnan(value)) {
        std::strcpy(out, "NaN");
        return out;
    }
    if (std::isinf(value)) {
        std::strcpy(out, value < 0 ? "-Infinity" : "Infinity");
        return out;
    }
    if (precision <= 0) precision = 6;
    if (precision > kMaxPrecision) precision = kMaxPrecision;

    const double magnitude = std::fabs(value);
    CDecimalSource src(magnitude);
    CDigits digits;
    CRounding r{value < 0, false, 0};
    switch (conversion) {
    case 'e':
    case 'E':
        StyleE(src, magnitude, precision, digits, r);
        AddExponent(digits, static_cast<char>(conversion), r.exponent);
        break;
    case 'g':
    case 'G': StyleG(src, magnitude, precision, conversion == 'G', digits, r); break;
    default: StyleF(src, precision, digits, r); break;
    }
    char* p = out;
    if (r.negative) *p++ = '-';
    std::memcpy(p, digits.Data(), digits.Length());
    p[digits.Length()] = '\0';
    return out;
}

std::string d2a(double value, int conversion, int precision) {
    char buf[kD2aBufferSize];
    return d2a(buf, value, conversion, 0, precision);
}

// ---- padding -----------------------------------------------------------------------------------

void str_fmt(std::string& text, int width, unsigned mode) {
    const long p = static_cast<long>(width) - static_cast<long>(text.size());
    if (p <= 0) return;
    const size_t pad = static_cast<size_t>(p);
    switch (mode) {
    case FORMAT_ALIGN_LEFT: text.append(pad, ' '); break;
    case FORMAT_ALIGN_CENTRE:
        text.append(pad / 2, ' ');
        text.insert(0, pad - pad / 2, ' ');
        break;
    case FORMAT_ALIGN_ZERO: text.insert(!text.empty() && text[0] == '-' ? 1 : 0, pad, '0'); break;
    default: text.insert(0, pad, ' '); break;
    }
}

void str_fmt(char* text, int width, unsigned mode) {
    std::string s(text);
    str_fmt(s, width, mode);
    std::memcpy(text, s.c_str(), s.size() + 1);
}

// ---- shared passes -----------------------------------------------------------------------------

bool CBoundedText::Append(const char* data, size_t length) {
    if (m_bFull) return false;
    if (m_str.size() + length <= m_nLimit) {
        m_str.append(data, length);
        return true;
    }
    // Cut at the last whole character that fits.
    m_str.append(data, WholeCharacterBytes(data, length, m_nLimit - m_str.size()));
    m_bFull = true;
    return false;
}

int ReadFormatNumber(const char*& p) {
    int number = 0;
    while (*p >= '0' && *p <= '9') {
        if (number < 1000000) number = number * 10 + (*p - '0');
        ++p;
    }
    return number;
}

const char* ReadArgumentOrder(const char* format, std::vector<int>& order) {
    order.clear();
    if (format == nullptr || format[0] != '{') return format;
    std::string piece;
    for (const char* p = format + 1; *p; ++p) {
        if (*p == ',' || *p == '}') {
            order.push_back(std::atoi(piece.c_str()) - 1);
            piece.clear();
            if (*p == '}') return p + 1;
        } else {
            piece += *p;
        }
    }
    order.clear();
    return format;
}

size_t CFormatScanner::CharLength(const char* p) {
    const size_t n = static_cast<size_t>(GetNumBytesForUTF8(static_cast<unsigned char>(*p)));
    size_t k = 1;
    while (k < n && p[k] != '\0') ++k;
    return k;
}

bool CFormatScanner::IsConversion(char c) {
    return c != '\0' && std::strchr(kConversions, c) != nullptr;
}

bool CFormatScanner::IsWideConversion(char c) {
    return c != '\0' && std::strchr("bdiopPrRuxX", c) != nullptr;
}

bool CFormatScanner::FollowsL(char c) {
    return c != '\0' && std::strchr("bdiopPrRuxXeEfgG", c) != nullptr;
}

void ExpandArgumentMarkers(const std::string& text, const std::vector<int>& order, const std::vector<std::string>& args,
                           bool fallBackToIndex, CBoundedText& out) {
    size_t marker = 0;
    size_t i = 0;
    while (i < text.size() && !out.IsFull()) {
        if (text.compare(i, 2, kArgumentMarker) == 0) {
            long index = -1;
            if (marker < order.size())
                index = order[marker];
            else if (fallBackToIndex)
                index = static_cast<long>(marker);
            if (index >= 0 && static_cast<size_t>(index) < args.size()) out.Append(args[static_cast<size_t>(index)]);
            ++marker;
            i += 2;
            continue;
        }
        size_t n = CharLength(text.data() + i);
        if (n > text.size() - i) n = text.size() - i;
        out.Append(text.data() + i, n);
        i += n;
    }
}

// ---- the formatter -----------------------------------------------------------------------------

namespace {

bool IsNumericConversion(char c) {
    return c != 's' && c != 'c' && c != '%';
}

std::string IntegerText(long long value, bool wide, int radix) {
    char buf[72];
    if (wide) {
        // The 64-bit value in the radix, by the same rules as itoa: '-' and the magnitude.
        unsigned long long magnitude =
            value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
        char digits[72];
        int n = 0;
        do {
            const int d = static_cast<int>(magnitude % static_cast<unsigned>(radix));
            digits[n++] = static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10);
            magnitude /= static_cast<unsigned>(radix);
        } while (magnitude != 0);
        int k = 0;
        if (value < 0) buf[k++] = '-';
        while (n > 0) buf[k++] = digits[--n];
        buf[k] = '\0';
    } else {
        itoa(static_cast<int>(value), buf, radix);
    }
    return buf;
}

} // namespace

int vostrnformat(char* out, size_t size, const char* format, va_list args) {
    if (out == nullptr || size == 0) return 0;
    out[0] = '\0';
    if (format == nullptr) return 0;
    const size_t limit = size - 1;

    std::vector<int> order;
    const char* p = ReadArgumentOrder(format, order);

    // First pass: plain text is copied, each converted argument is kept and a marker written for it.
    std::string first;
    std::vector<std::string> converted;
    CFormatScanner scanner(p);
    FormatConversion conv;
    for (;;) {
        const CFormatScanner::Piece piece = scanner.Next(conv, [&args] { return va_arg(args, int); });
        if (piece == CFormatScanner::PIECE_END) break;
        if (piece == CFormatScanner::PIECE_TEXT) {
            first.append(scanner.Text(), scanner.TextLength());
            continue;
        }
        const char conversion = conv.conversion;
        const bool wide = conv.wide;
        unsigned mode = conv.mode;
        int width = conv.width;
        int precision = conv.precision;

        std::string work;
        switch (conversion) {
        case '%': work = "%"; break;
        case 's': {
            const char* s = va_arg(args, const char*);
            if (s == nullptr) s = "(null)";
            work.assign(s, strnlen(s, limit + 1));
            break;
        }
        case 'c': {
            const char c = static_cast<char>(va_arg(args, int));
            if (c != '\0') work.assign(1, c);
            break;
        }
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'o':
        case 'b':
        case 'p':
        case 'P':
        case 'r':
        case 'R': {
            const long long value = wide ? va_arg(args, long long) : va_arg(args, int);
            const int radix = (conversion == 'o')                                             ? 8
                              : (conversion == 'b')                                           ? 2
                              : (conversion == 'd' || conversion == 'i' || conversion == 'u') ? 10
                                                                                              : 16;
            work = IntegerText(value, wide, radix);
            if (conversion == 'X') strupr(work.data());
            if (conversion == 'p' || conversion == 'P') {
                width = 8;
                mode = FORMAT_ALIGN_ZERO;
            } else if (conversion == 'r' || conversion == 'R') {
                mode = FORMAT_ALIGN_ZERO;
            }
            break;
        }
        case 'e':
        case 'E':
        case 'f':
        case 'g':
        case 'G':
            work = d2a(va_arg(args, double), conversion, precision);
            precision = 0;
            break;
        default: break; // a lone 'l', or a character of no conversion: nothing
        }
        if (precision > 0 && static_cast<size_t>(precision) < work.size()) work.resize(static_cast<size_t>(precision));
        if (width > 0 && !work.empty()) {
            if (!IsNumericConversion(conversion) && mode == FORMAT_ALIGN_ZERO) mode = FORMAT_ALIGN_DEFAULT;
            str_fmt(work, width > static_cast<int>(limit) ? static_cast<int>(limit) : width, mode);
        }
        if (conversion == 'p' || conversion == 'r') work.insert(0, "0x");
        // A converted text longer than the whole buffer ends at its last whole character: cut in the
        // middle of one, it would reach the second pass as a text that fits and end the output broken.
        if (work.size() > limit) work.resize(WholeCharacterBytes(work.data(), work.size(), limit));

        if (work.empty()) continue;
        if (work == "%") {
            first += '%';
            continue;
        }
        converted.push_back(std::move(work));
        first += kArgumentMarker;
    }

    // Second pass: the markers take the converted texts in the order the list gives.
    CBoundedText text(limit);
    ExpandArgumentMarkers(first, order, converted, true, text);
    std::memcpy(out, text.Str().data(), text.Str().size());
    out[text.Str().size()] = '\0';
    return static_cast<int>(text.Str().size());
}

int ostrnformat(char* out, size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = vostrnformat(out, size, format, args);
    va_end(args);
    return n;
}

int vostrformat(char* out, const char* format, va_list args) {
    return vostrnformat(out, kFormatTextSize, format, args);
}

int ostrformat(char* out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = vostrnformat(out, kFormatTextSize, format, args);
    va_end(args);
    return n;
}

std::string VOStringFormat(const char* format, va_list args) {
    char buf[kFormatTextSize];
    const int n = vostrnformat(buf, sizeof buf, format, args);
    return std::string(buf, static_cast<size_t>(n));
}

std::string OStringFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = VOStringFormat(format, args);
    va_end(args);
    return text;
}
