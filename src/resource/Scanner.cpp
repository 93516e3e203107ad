/*
 * Cuts an 8-bit or wide text into tokens and reads numbers, names and whole lines from them. Text
 * comes from a file through Read or from the caller through a constructor or SetProg, and m_pProg
 * marks where scanning goes on. Tokenize moves m_pProg past one token and leaves its UTF-8 text in
 * m_szToken and its kind in m_nTokenKind; GetTokenAt may then put a define's value in its place,
 * and the number readers convert what stands there. The next token overwrites that buffer, so a
 * caller that needs a token longer must copy it. The free functions at the end test and convert
 * plain strings and keep no state.
 */
#include "resource/Scanner.h"

#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "core/FileIO.h"
#include "core/LogText.h"
#include "core/StringUtil.h"
#include "core/Utf8.h"
#include "resource/Define.h"
#include "resource/ResFile.h"

namespace {

// Leaves one byte of m_szToken for the terminator that finish and SetTokenText write.
constexpr size_t kTokenLimit = CScanner::kTokenSize - 1;

// The character value used by the classes: bytes above 0x7F are negative (signed bytes), so they fall
// outside every ASCII class.
inline int Code(char c) {
    return static_cast<signed char>(c);
}
inline int Code(wchar_t c) {
    return static_cast<int>(c);
}

// Zero is left out on purpose: the loops that skip blanks would otherwise run past the terminator.
// Line feeds count as blanks, so tokens are found across lines.
inline bool IsBlank(int c) {
    return c >= 1 && c <= 32;
}

// These characters end a word. The terminator is among them, which is what stops copyWord at the
// end of the text. The dot is not, so "1.5" stays one number token, while "a-b" becomes three
// tokens.
inline bool IsDelimiter(int c) {
    switch (c) {
    case ' ':
    case '!':
    case ':':
    case ';':
    case ',':
    case '+':
    case '-':
    case '<':
    case '>':
    case '\'':
    case '/':
    case '*':
    case '%':
    case '^':
    case '=':
    case '(':
    case ')':
    case '&':
    case '|':
    case '{':
    case '}':
    case '"':
    case '\0':
    case '\t':
    case '\n':
    case '\r': return true;
    default: return false;
    }
}

// The operators that are a token of one character: + - * ^ / % = ; ( ) , ' : { } .
inline bool IsSingleDelimiter(int c) {
    switch (c) {
    case '+':
    case '-':
    case '*':
    case '^':
    case '/':
    case '%':
    case '=':
    case ';':
    case '(':
    case ')':
    case ',':
    case '\'':
    case ':':
    case '{':
    case '}':
    case '.': return true;
    default: return false;
    }
}

inline bool IsNameMark(int c) {
    return c == '#' || c == '_' || c == '@' || c == '$' || c == '?';
}

inline bool IsNameStart(char c) {
    // The test for v >= 0 comes first because std::isalpha is undefined for negative values other
    // than EOF.
    const int v = Code(c);
    return (v >= 0 && std::isalpha(v)) || GetNumBytesForUTF8(static_cast<unsigned char>(c)) >= 2 || IsNameMark(v);
}
// Wide texts: only characters up to 255 start names.
inline bool IsNameStart(wchar_t c) {
    const int v = Code(c);
    if (v < 0 || v > 255) return false;
    return std::isalpha(v) || GetNumBytesForUTF8(static_cast<unsigned char>(v)) >= 2 || IsNameMark(v);
}

// Units of the character at p: a UTF-8 sequence whole, stopping at the terminator.
inline size_t SequenceLength(const char* p) {
    if (static_cast<unsigned char>(*p) < 0x80) return 1;
    const size_t n = static_cast<size_t>(GetNumBytesForUTF8(static_cast<unsigned char>(*p)));
    // Counting from 1 means a caller moves on by at least one byte, even for a byte whose stated
    // length is 0 or 1.
    size_t k = 1;
    while (k < n && p[k] != '\0') ++k;
    return k;
}
inline size_t SequenceLength(const wchar_t*) {
    return 1;
}

// Bytes of text up to max, cut back to the last whole UTF-8 character.
size_t CutAtCharacter(const char* text, size_t length, size_t max) {
    // With max 4 and characters of 1, 2 and 3 bytes, taken goes 1, 3 and then stops, as 3 + 3
    // passes 4; the result is 3. Text that already fits is returned whole, without a look at its
    // last character.
    if (length <= max) return length;
    size_t taken = 0;
    while (taken < length) {
        const size_t n = static_cast<size_t>(GetNumBytesForUTF8(static_cast<unsigned char>(text[taken])));
        if (taken + n > max) break;
        taken += n;
    }
    return taken;
}

// Where a token's characters go while it is cut: an 8-bit text's straight into the scanner's token
// buffer (the caller keeps them within its limit), a wide text's into a wide string that becomes UTF-8
// at the end.
template <class T> class TokenChars;

// Adds neither a limit check nor a terminator. Until finish runs, m_szToken may therefore hold
// unterminated text, which must not be printed.
template <> class TokenChars<char> {
public:
    explicit TokenChars(char* buffer) : m_pOut(buffer) {}
    size_t size() const { return m_nSize; }
    void append(const char* p, size_t n) {
        std::memcpy(m_pOut + m_nSize, p, n);
        m_nSize += n;
    }

private:
    char* m_pOut;
    size_t m_nSize = 0;
};

// The buffer argument is ignored and exists so that TokenizeText can construct both kinds alike.
// Here size() counts wide characters, not bytes, so the byte limit is applied again by
// SetTokenText after the conversion.
template <> class TokenChars<wchar_t> : public std::wstring {
public:
    explicit TokenChars(char*) {}
};

std::string WideToUTF8(const std::wstring& text) {
    return UCSToUTF8(text);
}

int ClampedAtoi(const char* text) {
    // strtoll saturates on overflow, so even a very long run of digits ends at INT_MAX. Reading
    // stops at the first character that is no digit ("12ab" gives 12), and text without a leading
    // number gives 0.
    const long long v = std::strtoll(text, nullptr, 10);
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

// A UTF-16LE text (no byte-order mark) as wide characters, surrogate pairs joined.
wchar_t* DecodeUtf16(const unsigned char* bytes, size_t length, size_t& units) {
    // Two bytes yield at most one wide character, so length / 2 is enough for the text; the 2
    // extra places hold the terminators. An odd last byte is dropped.
    wchar_t* out = new (std::nothrow) wchar_t[length / 2 + 2];
    if (out == nullptr) return nullptr;
    units = 0;
    for (size_t i = 0; i + 1 < length; i += 2) {
        unsigned c = bytes[i] | (bytes[i + 1] << 8);
        // The bound on i + 3 keeps the second half of a pair inside the input. A surrogate without
        // its partner is kept as a character of its own.
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < length) {
            const unsigned low = bytes[i + 2] | (bytes[i + 3] << 8);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // For D83D DE00 this is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The result needs
                // a wchar_t wider than 16 bits.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        out[units++] = static_cast<wchar_t>(c);
    }
    out[units] = 0;
    out[units + 1] = 0;
    return out;
}

} // namespace

// ---- construction and text ---------------------------------------------------------------------

// The token buffer is read only up to its terminator: only its first byte is cleared.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): m_szToken is cleared up to its first byte
CScanner::CScanner(bool defineFlag) : m_bDefine(defineFlag) {
    m_szToken[0] = '\0';
}

// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): m_szToken is cleared up to its first byte
CScanner::CScanner(char* text, bool defineFlag) : m_pProg(text), m_pBuf(text), m_bDefine(defineFlag) {
    m_szToken[0] = '\0';
}

// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): m_szToken is cleared up to its first byte
CScanner::CScanner(wchar_t* text, bool defineFlag) : m_bWide(true), m_pProg(text), m_pBuf(text), m_bDefine(defineFlag) {
    m_szToken[0] = '\0';
}

CScanner::~CScanner() {
    Free();
}

void CScanner::Free() {
    // m_pBuf has no type, so m_bWide must still tell how the buffer was allocated when it is
    // deleted.
    if (!m_bCallerOwnsText && m_pBuf != nullptr) {
        if (m_bWide)
            delete[] static_cast<wchar_t*>(m_pBuf);
        else
            delete[] static_cast<char*>(m_pBuf);
    }
    // With ownership given up and the pointers cleared, a second Free does nothing, and the next
    // token is TOKEN_FINISHED.
    m_bCallerOwnsText = true;
    m_pBuf = m_pProg = m_pMark = m_pTokenStart = nullptr;
}

bool CScanner::Load(const char* path, bool keepBom) {
    // The file object lives only for this call; Read copies the whole text into memory, so
    // scanning does not need it afterwards.
    CResFile file;
    return Open(file, path, keepBom);
}

bool CScanner::Load_FileIO(const char* path, bool keepBom) {
    CFileIO file;
    return Open(file, path, keepBom);
}

bool CScanner::Open(CFileIO& file, const char* path, bool keepBom) {
    // A failed open leaves the previous text and file name in place, since the old text is freed
    // only in Read.
    if (!file.Open(path, "rb")) return false;
    // Set before Read so that an error reported there carries the new name.
    m_strFileName = path;
    return Read(&file, keepBom);
}

bool CScanner::Read(CFileIO* file, bool keepBom) {
    // The old text goes first, so after a failed read the scanner has no text rather than the
    // previous one.
    Free();
    size_t read = 0;
    char* buf = ReadWholeText(file, read);
    if (buf == nullptr) {
        ErrorMessage("no memory for the text");
        return false;
    }
    // This is the count of bytes read. For a UTF-16 text it still includes the byte-order mark and
    // is not the number of wide characters.
    m_nLength = static_cast<int>(read);
    m_bWide = false;

    const unsigned char* bytes = reinterpret_cast<unsigned char*>(buf);
    // FF FE marks UTF-16LE. With keepBom the bytes are left as they are and scanned as 8-bit text.
    if (read >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE && !keepBom) {
        size_t units = 0;
        wchar_t* wide = DecodeUtf16(bytes + 2, read - 2, units);
        delete[] buf;
        if (wide == nullptr) return false;
        m_bWide = true;
        m_pBuf = m_pProg = wide;
    } else {
        m_pBuf = m_pProg = buf;
    }
    // Ownership is taken only once a buffer is in place; the failing paths above return with
    // nothing to free.
    m_bCallerOwnsText = false;
    m_pMark = m_pTokenStart = nullptr;
    m_nTokenKind = TOKEN_NONE;
    return true;
}

void CScanner::SetProg(char* position) {
    m_bWide = false;
    m_pProg = position;
    // An existing start is kept, so that GetLineNum goes on counting from the beginning of the
    // text when the position moves within it.
    if (m_pBuf == nullptr) m_pBuf = position;
}

void CScanner::SetProg(wchar_t* position) {
    m_bWide = true;
    m_pProg = position;
    if (m_pBuf == nullptr) m_pBuf = position;
}

// ---- tokens ------------------------------------------------------------------------------------

char* CScanner::GetToken(bool replace) {
    return GetTokenAt(replace, 0);
}

char* CScanner::GetTokenAt(bool replace, int depth) {
    Tokenize();
    // Names alone are replaced: a quoted string that spells a define stays as written.
    if (m_bDefine && replace && m_szToken[0] != '\0' && m_nTokenKind == TOKEN_NAME) ReplaceDefine(depth);
    m_strToken.assign(m_szToken, m_nTokenBytes);
    return m_szToken;
}

void CScanner::ReplaceDefine(int depth) {
    char* value = nullptr;
    // The scanner's own table is asked first, so its value hides one of the same name in g_define.
    const bool found =
        (m_pDefine != nullptr && m_pDefine->LookupDefine(m_szToken, value)) || g_define.LookupDefine(m_szToken, value);
    if (!found) {
        if (m_bErrorReport && IsDefineString(m_szToken))
            ErrorMessage("%s looks like a define but none is defined", m_szToken);
        return;
    }
    // Each replacement inside a value runs one level deeper. If A stands for B and B for A, the
    // depth grows until this limit, and the name reached there becomes the token. A chain without
    // a loop ends here too when it is long enough.
    if (depth >= kMaxDefineDepth) {
        ErrorMessage("define %s leads back to itself; left unreplaced", m_szToken);
        return;
    }
    // Only the first token of the value is used; names in it are replaced again.
    auto sub = std::make_unique<CScanner>(value, true);
    // The nested scanner must see the same tables and report setting, or names inside a value
    // would resolve differently from names in the text. A value "10 20" gives the token 10.
    sub->m_pDefine = m_pDefine;
    sub->m_bErrorReport = m_bErrorReport;
    sub->GetTokenAt(true, depth + 1);
    if (sub->m_nTokenKind == TOKEN_FINISHED) {
        // An empty value stands for nothing; it must not end this text.
        SetTokenText("", 0);
        // The kind stays TOKEN_NAME while the token is empty, so a reading loop has to test for
        // TOKEN_FINISHED, not for empty text.
        return;
    }
    SetTokenText(sub->m_szToken, std::strlen(sub->m_szToken));
    m_nTokenKind = sub->m_nTokenKind;
}

void CScanner::SetTokenText(const char* text, size_t length) {
    // The cut comes before the copy, so the text and its terminator fit the buffer and no UTF-8
    // character is split.
    length = CutAtCharacter(text, length, kTokenLimit);
    std::memmove(m_szToken, text, length);
    m_szToken[length] = '\0';
    m_nTokenBytes = length;
}

void CScanner::Tokenize() {
    if (m_bWide)
        TokenizeText<wchar_t>();
    else
        TokenizeText<char>();
}

template <class T> void CScanner::TokenizeText() {
    // The first character picks the kind of token, and the order of the tests below matters:
    // comments come before the "/" operator, two-character operators before single ones, and "0x"
    // before plain digits.
    TokenChars<T> token(m_szToken);
    m_nTokenKind = TOKEN_NONE;
    m_szToken[0] = '\0';
    T* p = static_cast<T*>(m_pProg);
    // The exits of this function go through here. The local p runs ahead and m_pProg follows only
    // now, so a fault reported while cutting carries the line where this call started.
    auto finish = [&](int kind) {
        m_nTokenKind = kind;
        m_pProg = p;
        if constexpr (sizeof(T) == 1) {
            m_szToken[token.size()] = '\0';
            m_nTokenBytes = token.size();
        } else {
            const std::string text = WideToUTF8(token);
            SetTokenText(text.data(), text.size());
        }
    };
    // A fault met while the token is cut is reported with the token empty, as it stands until it is set.
    auto reportEmpty = [&](auto report) {
        // For 8-bit text this byte already belongs to the token, which has no terminator yet.
        // Blanking it gives ErrorMessage an empty string to print, and restoring it keeps the
        // token.
        const char first = m_szToken[0];
        m_szToken[0] = '\0';
        report();
        m_szToken[0] = first;
    };
    if (p == nullptr) {
        m_pTokenStart = nullptr;
        return finish(TOKEN_FINISHED);
    }
    // Copies characters up to the next delimiter; what passes the token limit is skipped.
    auto copyWord = [&]() {
        bool cut = false;
        while (!IsDelimiter(Code(*p))) {
            // A character is taken or skipped whole, and p moves on either way, so an overlong
            // word is consumed to its end and its tail does not come back as another token.
            const size_t n = SequenceLength(p);
            if (token.size() + n <= kTokenLimit)
                token.append(p, n);
            else
                cut = true;
            p += n;
        }
        if (cut) reportEmpty([&] { ErrorMessage("token longer than %zu bytes cut", kTokenLimit); });
    };

    // Blanks and comments can alternate, so the search starts over after each comment. A line
    // comment stops at its line feed, which the next round skips as a blank.
    for (;;) {
        while (IsBlank(Code(*p))) ++p;
        if (*p != '/') break;
        if (p[1] == '/') {
            while (*p != 0 && *p != '\n') ++p;
        } else if (p[1] == '*') {
            p += 2;
            while (*p != 0 && !(p[0] == '*' && p[1] == '/')) ++p;
            if (*p == 0) {
                m_pTokenStart = p;
                ErrorMessage("block comment not closed");
                // The result is an empty delimiter token. As p now stands on the terminator, the
                // next call returns TOKEN_FINISHED.
                return finish(TOKEN_DELIMITER);
            }
            p += 2;
        } else {
            break;
        }
    }
    // Taken after blanks and comments, so PutBack returns to the token itself.
    m_pTokenStart = p;
    const int c = Code(*p);
    // p does not move past the terminator, so further calls keep returning TOKEN_FINISHED.
    if (c == 0) return finish(TOKEN_FINISHED);

    // "a<=b" gives a, <= and b. A lone "!", "<" or ">" is returned here, while a lone "=" falls
    // through to the single delimiters.
    if (c == '!' || c == '<' || c == '>' || c == '=') {
        if (p[1] == '=') {
            token.append(p, 2);
            p += 2;
            return finish(TOKEN_DELIMITER);
        }
        if (c != '=') {
            token.append(p++, 1);
            return finish(TOKEN_DELIMITER);
        }
    }
    // A single "&" or "|" matches nothing up to the last lines of this function, where it becomes
    // a name token of one character.
    if ((c == '&' && p[1] == '&') || (c == '|' && p[1] == '|')) {
        token.append(p, 2);
        p += 2;
        return finish(TOKEN_DELIMITER);
    }
    // A sign is a token of its own: "-5" arrives as "-" and then "5", which is why the number
    // readers handle signs themselves.
    if (IsSingleDelimiter(c)) {
        token.append(p++, 1);
        return finish(TOKEN_DELIMITER);
    }
    if (c == '"') {
        ++p;
        bool cut = false;
        // A string lies on one line and knows no escapes; a backslash is an ordinary character.
        // The token holds the text without its quotes, and "" gives an empty token of kind
        // TOKEN_STRING.
        while (*p != 0 && *p != '"' && *p != '\n') {
            const size_t n = SequenceLength(p);
            if (token.size() + n <= kTokenLimit)
                token.append(p, n);
            else
                cut = true;
            p += n;
        }
        const bool closed = *p == '"';
        if (*p != 0) ++p; // past the quote or line feed that ended it
        if (cut) reportEmpty([&] { ErrorMessage("string longer than %zu bytes cut", kTokenLimit); });
        if (!closed) reportEmpty([&] { ErrorMessage("string not closed by a quote"); });
        return finish(TOKEN_STRING);
    }
    if (c == '0' && p[1] == 'x') {
        // The prefix is left out of the token: "0x1F" yields "1F", and only the kind tells it from
        // a name or a number.
        p += 2;
        copyWord();
        return finish(TOKEN_HEX);
    }
    if (c >= '0' && c <= '9') {
        // The word runs to the next delimiter and its characters are not checked, so "12ab" is a
        // single number token.
        copyWord();
        return finish(TOKEN_NUMBER);
    }
    if (IsNameStart(*p)) {
        copyWord();
        return finish(TOKEN_NAME);
    }
    // Characters with no rule of their own, such as "[", end up here. Taking one and moving on
    // keeps the scan from standing still.
    token.append(p++, 1);
    return finish(TOKEN_NAME);
}

template void CScanner::TokenizeText<char>();
template void CScanner::TokenizeText<wchar_t>();

int CScanner::GetNumber() {
    GetToken(true);
    // The kind has to be looked at before the text, because a hex token has lost its "0x" and "10"
    // could be either base.
    if (m_nTokenKind == TOKEN_HEX) return GetHexValue(m_szToken);
    if (m_szToken[0] == '\0') return 0;
    if (m_szToken[0] == '-') {
        // The digits are the token after the sign, so "-12" takes two reads and gives -12.
        GetToken(true);
        const long long v = -static_cast<long long>(ClampedAtoi(m_szToken));
        return v > INT_MAX ? INT_MAX : static_cast<int>(v);
    }
    if (m_szToken[0] == '=') return -1;
    return ClampedAtoi(m_szToken);
}

int CScanner::GetHex() {
    GetToken(true);
    // The kind is not asked, so "10" and "0x10" both give 16.
    return GetHexValue(m_szToken);
}

double CScanner::GetDouble() {
    // "-" and "+" apply to the value of the token after them; a run of signs is read in a loop.
    double sign = 1;
    for (;;) {
        GetToken(true);
        if (m_szToken[0] == '-')
            sign = -sign;
        else if (m_szToken[0] != '+')
            break;
    }
    if (m_szToken[0] == '\0') return 0;
    // A token that begins with "=" counts as -1, as in GetNumber, and the signs before it apply to
    // that.
    if (m_szToken[0] == '=') return -sign;
    return sign * std::strtod(m_szToken, nullptr);
}

float CScanner::GetFloat() {
    return static_cast<float>(GetDouble());
}

long long CScanner::GetInt64() {
    bool negative = false;
    for (;;) {
        GetToken(true);
        if (m_szToken[0] != '-') break;
        negative = !negative;
    }
    long long v = 0;
    if (m_nTokenKind == TOKEN_HEX || m_szToken[0] == '\0')
        v = 0;
    else if (m_szToken[0] == '=')
        v = 4294967295LL;
    else
        v = _atoi64(m_szToken);
    // Negating as unsigned wraps; negating the lowest long long as signed would be undefined.
    return negative ? static_cast<long long>(0ULL - static_cast<unsigned long long>(v)) : v;
}

char* CScanner::SkipToken(int n) {
    // One token is read even when n is 0 or negative, and the last one read is returned.
    do { GetToken(true); } while (--n > 0);
    return m_szToken;
}

void CScanner::PutBack() {
    if (m_pTokenStart == nullptr) return;
    // Goes back one token only. After GetNumber has read "-5" that is the 5, not the sign. The
    // contents of m_szToken stay as they are.
    m_pProg = m_pTokenStart;
}

char* CScanner::GetLastFull() {
    std::string line;
    // Takes what is left of the current line, comments included, and consumes its line feed.
    // Skipping blanks stops at that line feed, so an empty rest gives "" and not the following
    // line. m_pTokenStart is untouched: PutBack afterwards returns to the token before the line.
    auto take = [&](auto* p) {
        while (*p != 0 && *p != '\n' && IsBlank(Code(*p))) ++p;
        std::basic_string<std::remove_const_t<std::remove_pointer_t<decltype(p)>>> text;
        while (*p != 0 && *p != '\n') {
            const size_t n = SequenceLength(p);
            if (text.size() + n <= kTokenLimit) text.append(p, n);
            p += n;
        }
        if (*p == '\n') ++p;
        m_pProg = p;
        if constexpr (sizeof(*p) == 1)
            line = text;
        else
            line = WideToUTF8(text);
    };
    if (m_pProg != nullptr) {
        if (m_bWide)
            take(static_cast<wchar_t*>(m_pProg));
        else
            take(static_cast<char*>(m_pProg));
    }
    SetTokenText(line.data(), line.size());
    TrimRightString(m_szToken);
    m_strToken = m_szToken;
    return m_szToken;
}

std::string CScanner::GetRestOfLine() const {
    std::string line;
    // Only looks ahead: m_pProg stays where it is, and the text ends at a comment or the line
    // feed.
    auto take = [&](const auto* p) {
        using T = std::remove_const_t<std::remove_pointer_t<decltype(p)>>;
        std::basic_string<T> text;
        while (*p != 0 && *p != '\n' && !(p[0] == '/' && (p[1] == '/' || p[1] == '*'))) {
            const size_t n = SequenceLength(p);
            text.append(p, n);
            p += n;
            // Leaves the loop once the limit is passed; the cut below removes the surplus.
            if (text.size() > kTokenLimit) break;
        }
        if constexpr (sizeof(T) == 1)
            line = text;
        else
            line = WideToUTF8(text);
    };
    if (m_pProg != nullptr) {
        if (m_bWide)
            take(static_cast<const wchar_t*>(m_pProg));
        else
            take(static_cast<const char*>(m_pProg));
    }
    line.resize(CutAtCharacter(line.data(), line.size(), kTokenLimit));
    // TrimString edits a terminated char array in place, hence the copy. The returned string is
    // built from it before buf is destroyed.
    std::vector<char> buf(line.begin(), line.end());
    buf.push_back('\0');
    return TrimString(buf.data());
}

int CScanner::GetLineNum(const void* position) const {
    if (m_pBuf == nullptr) return 0;
    // A position must point into the text at m_pBuf; null stands for the current one. The result
    // counts the line feeds before it, so the third line gives 2, and ErrorMessage adds 1. Each
    // call walks from the start of the text.
    if (position == nullptr) position = m_pProg;
    int lines = 0;
    if (m_bWide) {
        for (const wchar_t* p = static_cast<const wchar_t*>(m_pBuf); p < static_cast<const wchar_t*>(position) && *p;
             ++p)
            lines += *p == L'\n';
    } else {
        for (const char* p = static_cast<const char*>(m_pBuf); p < static_cast<const char*>(position) && *p; ++p)
            lines += *p == '\n';
    }
    return lines;
}

void CScanner::ErrorMessage(const char* format, ...) {
    if (!m_bErrorReport) return;
    char message[512];
    va_list args;
    va_start(args, format);
    // A longer message is cut to the buffer. The token is printed from m_szToken, which must be
    // terminated by then.
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    CLogText::LogMobile(plat::core::kError, "%s(%d) : Error - %s : Token - %.80s",
                        m_strFileName.empty() ? "(text)" : m_strFileName.c_str(), GetLineNum() + 1, message, m_szToken);
}

void CScanner::IdentifierError() {
    const char c = m_szToken[0];
    // Tokens that are empty or begin with "=", "-" or "+" are passed over without a message.
    if (c == '\0' || c == '=' || c == '-' || c == '+') return;
    ErrorMessage("%s Not Found.", m_szToken);
}

// ---- character and string tests ----------------------------------------------------------------

char* ReadWholeText(CFileIO* file, size_t& read) {
    // The caller owns the returned array and releases it with delete[]. Null means a negative
    // length or no memory; a failed read gives an empty text instead.
    read = 0;
    const int length = file->GetLength();
    if (length < 0) return nullptr;
    char* buf = new (std::nothrow) char[static_cast<size_t>(length) + 2];
    if (buf == nullptr) return nullptr;
    file->Seek(0, SEEK_SET);
    const int got = length > 0 ? file->Read(buf, static_cast<unsigned>(length)) : 0;
    read = got > 0 ? static_cast<size_t>(got) : 0;
    // Written after what was really read, so a short read leaves no uninitialised bytes in the
    // text.
    buf[read] = buf[read + 1] = '\0';
    return buf;
}

int GetHexValue(const char* text) {
    const size_t n = std::strlen(text);
    uint32_t value = 0;
    // Works from the last digit back: "1F" gives 15 + (1 << 4) = 31. Only the last 8 digits count,
    // and "FFFFFFFF" comes out as -1. Characters are not checked, so the text must hold hex
    // digits.
    for (size_t i = 0; i < n && i < 8; ++i) {
        const int code = Code(static_cast<char>(std::tolower(static_cast<unsigned char>(text[n - 1 - i]))));
        const uint32_t digit = static_cast<uint32_t>(code <= 96 ? code - 48 : code - 87);
        value += digit << (4 * i);
    }
    return static_cast<int>(value);
}

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}
bool IsHex(int c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}
bool IsAlpha(int c) {
    // The range test keeps std::isalpha within its domain; bytes above 0x7F arrive as negative
    // codes and are refused.
    return c >= 0 && c <= 127 && std::isalpha(c);
}
bool IsUpper(int c) {
    return c >= 0 && c <= 127 && std::isupper(c);
}
bool IsNewLine(int c) {
    return c == '\n';
}
bool IsComment(const char* text) {
    return text[0] == '/' && (text[1] == '/' || text[1] == '*');
}
bool iswhite(wchar_t c) {
    return c >= 1 && c <= 32;
}

bool IsDigitString(const char* text) {
    for (; *text; ++text)
        if (!IsDigit(Code(*text))) return false;
    // An empty text passes.
    return true;
}

bool IsAlphaString(const char* text) {
    for (; *text; ++text)
        if (!IsAlpha(Code(*text))) return false;
    return true;
}

// Capitals and digits with at least one underscore: "MAX_ITEM" passes, "MAX" and an empty text do
// not. ReplaceDefine uses this to report only names that have the look of a define.
bool IsDefineString(const char* text) {
    bool underscore = false;
    for (; *text; ++text) {
        const int c = Code(*text);
        if (c == '_')
            underscore = true;
        else if (!IsUpper(c) && !IsDigit(c))
            return false;
    }
    return underscore;
}

bool IsNumberString(const char* text) {
    while (IsBlank(Code(*text))) ++text;
    if (text[0] == '0' && text[1] == 'x') {
        for (text += 2; *text; ++text)
            if (!IsHex(Code(*text))) return false;
        return true;
    }
    // From here the characters are checked, not the form: any number of dots passes, as do an
    // empty text and a lone sign. A blank after the number fails.
    if (*text == '-' || *text == '+') ++text;
    for (; *text; ++text)
        if (!IsDigit(Code(*text)) && *text != '.') return false;
    return true;
}

char* TrimString(char* text) {
    // Both trims work on the caller's buffer, and the same pointer is returned.
    TrimRightString(text);
    TrimLeftString(text);
    return text;
}
