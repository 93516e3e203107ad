#pragma once
#include <cstdarg>
#include <cstddef>
#include <string>
#include <vector>

// The client's own printf-style formatter, for the texts of the text table that begin with a list of
// argument positions: "{2,1}%s: %d" shows the second converted argument first. Beyond printf it knows
// '~' (centre), 'b' (binary), 'r'/'R' (zero-padded hexadecimal with/without "0x") and 'P' ('p' without
// "0x"). It never writes through a pointer argument: there is no "%n".
//
// Every text is built within a bound: when it would pass the bound it is cut at the last whole UTF-8
// character that fits, and nothing after the cut is written.

// The buffer the text lookup formats into; the unsized forms below write at most this many bytes,
// the terminator included.
constexpr size_t kFormatTextSize = 2048;
// d2a writes at most this many bytes, the terminator included.
constexpr size_t kD2aBufferSize = 512;

// Formats into out (size bytes, terminator included) and returns the length written.
int vostrnformat(char* out, size_t size, const char* format, va_list args);
int ostrnformat(char* out, size_t size, const char* format, ...);
// The same into a buffer of kFormatTextSize bytes.
int vostrformat(char* out, const char* format, va_list args);
int ostrformat(char* out, const char* format, ...);
// The same as a string of at most kFormatTextSize - 1 bytes.
std::string VOStringFormat(const char* format, va_list args);
std::string OStringFormat(const char* format, ...);

// The text of a floating value in style 'e', 'E', 'f', 'g' or 'G' (any other letter means 'f'). A
// precision of 0 means 6, one above 39 means 39. width is not used. out holds kD2aBufferSize bytes.
char* d2a(char* out, double value, int conversion, int width, int precision);
std::string d2a(double value, int conversion, int precision);

// Alignment modes of str_fmt.
enum EFormatAlign : unsigned {
    FORMAT_ALIGN_DEFAULT = 0,
    FORMAT_ALIGN_LEFT = 1,
    FORMAT_ALIGN_ZERO = 2,
    FORMAT_ALIGN_CENTRE = 3
};
// Pads text to width bytes: blanks on the right (left), blanks on the left (default), zeros on the left
// after a leading '-' (zero), or half and half with the odd blank on the left (centre). text must hold
// width + 1 bytes when it is shorter.
void str_fmt(char* text, int width, unsigned mode);
void str_fmt(std::string& text, int width, unsigned mode);

// Shared by the formatter and the readers of server argument lists ---------------------------------

// The two bytes that stand for a converted argument between the two passes.
constexpr char kArgumentMarker[] = "@+";

// Reads the decimal digit run at p (a width or precision) and steps over it; large values saturate at
// about a million, far past any buffer.
int ReadFormatNumber(const char*& p);

// Reads a leading "{n,m,...}" list of 1-based positions into order (each minus one; an empty piece
// gives -1) and returns where the text after '}' starts. Without a leading '{', or without a '}', the
// list stays empty and the whole format is returned.
const char* ReadArgumentOrder(const char* format, std::vector<int>& order);

// One conversion of the client formatter as the format text spells it.
struct FormatConversion {
    unsigned mode = FORMAT_ALIGN_DEFAULT; // '-' left, '0' zero, '~' centre: the last one wins
    int width = 0;
    int precision = 0;
    bool wide = false;   // "ll" before an integer conversion: the argument is a long long
    char conversion = 0; // one of "bcdefgilopPrRsuxX%"; 0 when a character of no conversion ended it
};

// The one walk of a client-formatter format text, shared by the formatter and by the check that a
// text takes the arguments its caller passes: what one reads as a conversion, the other does too.
// Ordinary text goes by whole UTF-8 characters (the lead byte's length, cut at the terminator), so a
// '%' that a lead byte covers is text, not a conversion. A conversion reads, from its '%': the flags
// '-' '0' '~', a width and after '.' a precision (digits from '1' to '9' on, or '*': an int argument),
// "l" (which changes nothing) or "ll" before an integer conversion, then its conversion character. A
// character that belongs to no conversion ends it without one and is read again as text.
class CFormatScanner {
public:
    enum Piece { PIECE_END, PIECE_TEXT, PIECE_CONVERSION };

    // `text` is the format behind its position list (ReadArgumentOrder).
    explicit CFormatScanner(const char* text) : m_p(text ? text : "") {}

    // The next piece: a run of ordinary text (Text(), TextLength()) or a conversion (`conv`); PIECE_END
    // at the end of the format and at a conversion the end cuts short. Each '*' calls takeInt() for its
    // value where it stands, before the conversion is returned.
    template <class TakeInt> Piece Next(FormatConversion& conv, TakeInt&& takeInt);

    const char* Text() const { return m_pText; }
    size_t TextLength() const { return m_nText; }

private:
    static size_t CharLength(const char* p);
    static bool IsConversion(char c);
    static bool IsWideConversion(char c); // may follow "ll"
    static bool FollowsL(char c);         // may follow a lone "l"

    const char* m_p;
    const char* m_pText = nullptr;
    size_t m_nText = 0;
};

template <class TakeInt> CFormatScanner::Piece CFormatScanner::Next(FormatConversion& conv, TakeInt&& takeInt) {
    if (*m_p == '\0') return PIECE_END;
    if (*m_p != '%') {
        m_pText = m_p;
        while (*m_p != '\0' && *m_p != '%') m_p += CharLength(m_p);
        m_nText = static_cast<size_t>(m_p - m_pText);
        return PIECE_TEXT;
    }
    ++m_p;
    conv = FormatConversion();
    bool dot = false;
    while (*m_p != '\0') {
        const char c = *m_p;
        if (c == '-') {
            conv.mode = FORMAT_ALIGN_LEFT;
        } else if (c == '0') {
            conv.mode = FORMAT_ALIGN_ZERO;
        } else if (c == '~') {
            conv.mode = FORMAT_ALIGN_CENTRE;
        } else if (c == '*') {
            (dot ? conv.precision : conv.width) = takeInt();
        } else if (c >= '1' && c <= '9') {
            (dot ? conv.precision : conv.width) = ReadFormatNumber(m_p);
            continue;
        } else if (c == '.') {
            dot = true;
        } else if (c == 'l' && m_p[1] == 'l' && IsWideConversion(m_p[2])) {
            conv.wide = true;
            ++m_p;
        } else if (c == 'l' && FollowsL(m_p[1])) {
            // "l" changes nothing: the conversion after it applies.
        } else if (IsConversion(c)) {
            conv.conversion = c;
            ++m_p;
            return PIECE_CONVERSION;
        } else {
            return PIECE_CONVERSION; // no conversion: the character is read again as text
        }
        ++m_p;
    }
    return PIECE_END; // cut short by the end of the format
}

// A text that grows up to a byte limit and no further; a piece that does not fit is cut at the last
// whole UTF-8 character and the text is closed.
class CBoundedText {
public:
    explicit CBoundedText(size_t limit) : m_nLimit(limit) {}

    // False once the text is closed.
    bool Append(const char* data, size_t length);
    bool Append(const std::string& piece) { return Append(piece.data(), piece.size()); }
    bool Append(char c) { return Append(&c, 1); }
    bool IsFull() const { return m_bFull; }
    const std::string& Str() const { return m_str; }
    std::string& Str() { return m_str; }

private:
    std::string m_str;
    size_t m_nLimit;
    bool m_bFull = false;
};

// The second pass: copies text and replaces the k-th marker by args[order[k]], or by nothing when that
// entry is negative or has no argument. Past the end of the list, the k-th marker shows args[k] when
// fallBackToIndex is set, nothing otherwise.
void ExpandArgumentMarkers(const std::string& text, const std::vector<int>& order, const std::vector<std::string>& args,
                           bool fallBackToIndex, CBoundedText& out);
