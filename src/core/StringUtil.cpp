/*
 * Converts, formats, trims, searches and rewrites text and paths, and creates or lists
 * directories. Most public functions are thin wrappers: they handle null arguments and pass the
 * work to helpers in the unnamed namespaces, several of them templates so that char and wchar_t
 * text follow the same rules. Functions that walk UTF-8 text step by CharLength, so a multi-byte
 * character is handled as a unit. The char* outputs of the file-extension and grouping functions
 * are built as a std::string first and then copied out. Nothing is remembered between calls; the
 * directory functions work on the file system and log each creation attempt.
 */
#include "core/StringUtil.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <dirent.h>
#include <sys/stat.h>

#include "core/LogText.h"
#include "core/Utf8.h"

namespace {

// Both separators are accepted on input, so paths written in either style split at the same
// places.
bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

// The blanks of the std::string trims.
template <typename Char> bool IsStringBlank(Char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\n';
}

// The blanks that end a masked run of ReplaceStringEx.
bool IsMaskStop(char c) {
    return IsStringBlank(c) || c == '\r';
}

// Works on the character code alone, so the C locale has no influence and bytes of 0x80 and above,
// the parts of multi-byte UTF-8 characters, pass through unchanged.
char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
wchar_t AsciiLower(wchar_t c) {
    return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}
wchar_t AsciiUpper(wchar_t c) {
    return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

// Length of the UTF-8 character at `pos`, cut short by the end of the text.
size_t CharLength(const std::string& text, size_t pos) {
    size_t length = static_cast<size_t>(GetNumBytesForUTF8(static_cast<unsigned char>(text[pos])));
    return std::min(length, text.size() - pos);
}

// begin must be the start of a character, because the lead byte found there decides every later
// step.
size_t CountChars(const std::string& text, size_t begin, size_t end) {
    size_t count = 0;
    for (size_t i = begin; i < end; i += CharLength(text, i)) ++count;
    return count;
}

// A match is reported as a byte offset, npos when there is none. The case-blind branch tries each
// start in turn and folds both sides, so neither argument has to be lowered beforehand.
size_t FindText(const std::string& text, const std::string& what, size_t from, bool ignoreCase) {
    if (!ignoreCase) return text.find(what, from);
    if (what.size() > text.size()) return std::string::npos;
    // Adding on the left instead of subtracting on the right keeps the unsigned comparison from
    // wrapping, also when from already lies beyond the last possible match.
    for (size_t p = from; p + what.size() <= text.size(); ++p) {
        size_t i = 0;
        while (i < what.size() && AsciiLower(text[p + i]) == AsciiLower(what[i])) ++i;
        if (i == what.size()) return p;
    }
    return std::string::npos;
}

// last points at the final character, not behind it: for "abc" it is first + 2. std::reverse wants
// a past-the-end pointer, hence the + 1. A null or inverted range changes nothing.
template <typename Char> void ReverseRange(Char* first, Char* last) {
    if (!first || !last || last < first) return;
    std::reverse(first, last + 1);
}

// When i reaches the end the text held nothing but blanks, or nothing at all, and comes back as it
// was; "  ab" gives i = 2 and returns "ab".
template <typename String> String TrimLeftOf(const String& text) {
    size_t i = 0;
    while (i < text.size() && IsStringBlank(text[i])) ++i;
    return i == text.size() ? text : text.substr(i);
}

template <typename String> String TrimRightOf(const String& text) {
    size_t end = text.size();
    while (end > 0 && IsStringBlank(text[end - 1])) --end;
    return end == 0 ? text : text.substr(0, end);
}

// With a null dst this only measures, so a caller can ask for the length first. Each character is
// read and written at the same index and the length is taken beforehand, so src and dst may be the
// same buffer.
template <typename Rewrite> int RewriteSeparators(const char* src, char* dst, Rewrite rewrite) {
    if (!src) return 0;
    size_t length = std::strlen(src);
    if (!dst) return static_cast<int>(length);
    // The bound includes index length so that the terminator is copied as well; the rewrite
    // functions leave a zero character alone.
    for (size_t i = 0; i <= length; ++i) dst[i] = rewrite(src[i]);
    return static_cast<int>(length);
}

// The terminating zero is not part of the set, and a null set contains nothing, so
// RemoveSeparateOf then copies every character.
template <typename Char> bool InSet(Char c, const Char* set) {
    if (!set) return false;
    for (; *set; ++set)
        if (*set == c) return true;
    return false;
}

// For src "1,234" and separators "," a size of 0 or of 5 and more adds "1234", while size 4 stops
// after "123". With size 0 dst must already hold a terminated text, since its end is searched for.
// With another size src must not be dst, which is emptied before src is read.
template <typename Char> void RemoveSeparateOf(Char* dst, unsigned size, const Char* src, const Char* separators) {
    if (!dst) return;
    size_t at = 0;
    // The largest size_t stands for no limit; it stays in force only when size is 0.
    size_t limit = static_cast<size_t>(-1);
    if (size != 0) {
        dst[0] = 0;
        limit = size - 1;
    } else {
        while (dst[at]) ++at;
    }
    if (src)
        for (; *src && at < limit; ++src)
            if (!InSet(*src, separators)) dst[at++] = *src;
    dst[at] = 0;
}

// Thousands grouping: a ',' before the character at i when i is past the sign and the characters from i
// to the end are a multiple of three.
std::string Group(const char* digits) {
    std::string out;
    if (!digits) return out;
    size_t n = std::strlen(digits);
    size_t s = 0;
    if (n > 0 && digits[0] == '-') {
        out += '-';
        s = 1;
    }
    for (size_t i = s; i < n; ++i) {
        // Without the i != s test a digit count divisible by three would start with a comma:
        // "-123456" would become "-,123,456".
        if (i != s && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// The cast reads the same 64 bits as signed, so the largest unsigned value is written as "-1". The
// longest result has 20 characters, and to_chars writes no terminator, which is why the string is
// built from the two pointers.
std::string SignedDecimal(unsigned long long value) {
    // As "%lld" writes it; the grid's counts format one of these for every slot of a redraw.
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof(digits), static_cast<long long>(value)).ptr;
    return std::string(digits, end);
}

// dst must have room for text.size() + 1 bytes. Since text is a finished string of its own,
// callers may pass as dst the very buffer the text was made from.
void CopyOut(const std::string& text, char* dst) {
    if (dst) std::memcpy(dst, text.c_str(), text.size() + 1);
}

} // namespace

// Formatting --------------------------------------------------------------------------------------

std::string StringFormat(const char* format, ...) {
    if (!format) return std::string();
    // Most texts are short: they are formatted on the stack and copied once at their size, so a short
    // one takes no heap at all; only a longer one is formatted a second time into its own string.
    char stack[512];
    va_list args;
    va_start(args, format);
    // vsnprintf uses up the va_list it is given, so each pass works on a copy and args stays
    // usable for the second one.
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(stack, sizeof stack, format, copy);
    va_end(copy);
    // A conversion that cannot be formatted (an unconvertible wide character) yields no text at all.
    if (needed < 0) {
        va_end(args);
        return std::string();
    }
    // needed does not count the terminator, so the comparison is strict: 511 characters still fit
    // the stack buffer, 512 take the second pass.
    if (static_cast<size_t>(needed) < sizeof stack) {
        va_end(args);
        return std::string(stack, static_cast<size_t>(needed));
    }
    std::string text(static_cast<size_t>(needed), '\0');
    va_copy(copy, args);
    // The size passed includes the terminator, which lands on the zero the string already keeps
    // behind its last character.
    const int written = std::vsnprintf(text.data(), text.size() + 1, format, copy);
    va_end(copy);
    va_end(args);
    if (written < 0) return std::string();
    text.resize(std::min(text.size(), static_cast<size_t>(written)));
    return text;
}

// Directories -------------------------------------------------------------------------------------

void CreateDir(const char* path) {
    // The null test has to come first, because FindDirectory takes a std::string and building one
    // from a null pointer is undefined.
    if (!path) return;
    if (!FindDirectory(path)) CreateDirectoryTree(path);
}

bool CreateDirectoryTree(const char* path) {
    if (!path) return false;
    std::string whole = path;
    // Parents come before children, as mkdir creates only the last component: "a/b/c" tries "a",
    // "a/b" and then "a/b/c". A leading separator yields an empty prefix whose attempt fails
    // harmlessly, as do attempts on directories that already exist.
    for (size_t i = 0; i < whole.size(); ++i)
        if (IsSeparator(whole[i])) MakeDirOneTree(whole.substr(0, i).c_str());
    MakeDirOneTree(whole.c_str());
    return true;
}

bool MakeDirOneTree(const char* path) {
    if (!path) return false;
    // The string is sized to the path because the rewrite keeps the length; the terminator it also
    // writes falls on the string's own.
    std::string dir(std::strlen(path), '\0');
    GetLSlushDirectory(path, dir.data());
    // Created under the process's own file-creation mask: the mask is process-wide, and clearing it even
    // briefly would let files of other threads be created world-writable.
    bool created = mkdir(dir.c_str(), 0777) == 0;
    CLogText::LogMobile(plat::core::kDebug, "MakeDirOneTree %s : %d", dir.c_str(), created ? 1 : 0);
    return created;
}

// The path is taken by value because it is modified here. Opening it tests more than existence: a
// plain file or a directory that may not be read gives false too.
bool FindDirectory(std::string path) {
    if (path.empty()) return false;
    if (!IsSeparator(path.back())) path += '/';
    std::replace(path.begin(), path.end(), '\\', '/');
    DIR* dir = opendir(path.c_str());
    if (!dir) return false;
    closedir(dir);
    return true;
}

void ScanDirectory(const char* path, std::vector<std::string>* names) {
    std::vector<std::string> scratch;
    FileList(path, names, &scratch);
}

bool FileList(const char* path, std::vector<std::string>* names, std::vector<std::string>*) {
    if (!path) return false;
    DIR* dir = opendir(path);
    if (!dir) return false;
    while (dirent* entry = readdir(dir)) {
        // Besides hidden names this drops "." and "..", which a recursive caller would otherwise
        // follow endlessly.
        if (entry->d_name[0] == '.') continue;
        if (names) names->push_back(entry->d_name);
    }
    closedir(dir);
    return true;
}

// The three rewriters differ only in the function they hand to RewriteSeparators, and each
// replaces one character by one, so the length never changes.
int GetLSlushDirectory(const char* src, char* dst) {
    return RewriteSeparators(src, dst, [](char c) { return c == '\\' ? '/' : c; });
}

int GetRSlushDirectory(const char* src, char* dst) {
    return RewriteSeparators(src, dst, [](char c) { return c == '/' ? '\\' : c; });
}

int GetBarSlushDirectory(const char* src, char* dst) {
    return RewriteSeparators(src, dst, [](char c) { return (c == ':' || IsSeparator(c)) ? '_' : c; });
}

// File names and extensions -----------------------------------------------------------------------

char* ChangeFileExt(char* dst, int, const char* path, const char* ext) {
    if (!dst || !path) return dst;
    // The new path is complete before dst is written, which is what allows dst and path to be the
    // same buffer.
    CopyOut(GetChangeFileExt(path, ext ? ext : ""), dst);
    return dst;
}

// ext is appended as given and must bring its own '.': "data/icon.png" with ".dds" gives
// "data/icon.dds", with "dds" it gives "data/icondds".
std::string GetChangeFileExt(const std::string& path, const std::string& ext) {
    size_t dot = path.rfind('.');
    return (dot == std::string::npos ? path : path.substr(0, dot)) + ext;
}

std::string GetChangeFileExt(const char* path, const char* ext) {
    return GetChangeFileExt(std::string(path ? path : ""), std::string(ext ? ext : ""));
}

void GetFileExt(char* dst, int, const char* path) {
    if (!dst || !path) return;
    const char* dot = std::strrchr(path, '.');
    // memmove, because dst may be the buffer that holds the path, and then source and destination
    // can overlap.
    if (dot) std::memmove(dst, dot, std::strlen(dot) + 1);
}

std::string GetFileExt(const std::string& path) {
    size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(dot);
}

// This is a plain suffix test, so ext should include its '.': "ICON.PNG" matches ".png", and an
// empty ext matches every name.
bool CompareExt(const std::string& name, const std::string& ext) {
    if (ext.size() > name.size()) return false;
    size_t start = name.size() - ext.size();
    for (size_t i = 0; i < ext.size(); ++i)
        if (AsciiLower(name[start + i]) != AsciiLower(ext[i])) return false;
    return true;
}

bool CompareExt(const char* name, const char* ext) {
    return CompareExt(std::string(name ? name : ""), std::string(ext ? ext : ""));
}

std::string GetDivideFileName(const std::string& path) {
    size_t sep = path.find_last_of("/\\");
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

// "a/b/c.txt" gives "a/b". Without a separator the whole text is returned, here and in
// GetDivideFileName, so such a path yields the same result from both.
std::string GetDividePathName(const std::string& path) {
    size_t sep = path.find_last_of("/\\");
    return sep == std::string::npos ? path : path.substr(0, sep);
}

// Numbers to text ---------------------------------------------------------------------------------

namespace {

// Digits of `magnitude` in `radix`, most significant first, written backwards from `end`.
template <typename Char> Char* DigitsBackwards(unsigned long long magnitude, int radix, Char* end) {
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    do {
        *--end = static_cast<Char>(digits[magnitude % static_cast<unsigned>(radix)]);
        magnitude /= static_cast<unsigned>(radix);
    } while (magnitude != 0);
    return end;
}

int ValidRadix(int radix) {
    return (radix < 2 || radix > 36) ? 10 : radix;
}

} // namespace

void itoa(int value, char* buffer, int radix) {
    if (!buffer) return;
    radix = ValidRadix(radix);
    // The longest text is a negative number in radix 2: 32 digits, a sign and the terminator, 34
    // characters in all.
    char text[40];
    char* end = text + sizeof(text) - 1;
    *end = 0;
    // Widened before negation because the magnitude of the smallest int does not fit in an int.
    long long wide = value;
    char* start = DigitsBackwards(static_cast<unsigned long long>(wide < 0 ? -wide : wide), radix, end);
    if (wide < 0) *--start = '-';
    std::memcpy(buffer, start, static_cast<size_t>(end - start) + 1);
}

std::string IntToStr(int value) {
    char text[40];
    itoa(value, text, 10);
    return text;
}

int _itow_s(int value, wchar_t* buffer, int size, int radix) {
    if (!buffer || size <= 0) return EINVAL;
    radix = ValidRadix(radix);
    wchar_t text[40];
    wchar_t* end = text + 39;
    *end = 0;
    wchar_t* start = nullptr;
    if (radix == 10 && value < 0) {
        start = DigitsBackwards(static_cast<unsigned long long>(-static_cast<long long>(value)), radix, end);
        *--start = L'-';
    } else {
        // The cast to unsigned comes first so that a negative value keeps 32 bits: -1 in radix 16
        // becomes "ffffffff". Widening it directly would produce 16 digits.
        start = DigitsBackwards(static_cast<unsigned long long>(static_cast<unsigned>(value)), radix, end);
    }
    size_t withTerminator = static_cast<size_t>(end - start) + 1;
    // The text is built in the local array, so its exact length is known before the caller's
    // buffer is touched; "-12" needs a size of at least 4.
    if (withTerminator > static_cast<size_t>(size)) {
        buffer[0] = 0;
        return ERANGE;
    }
    std::wmemcpy(buffer, start, withTerminator);
    return 0;
}

std::wstring IntToStrW(int value) {
    wchar_t text[40];
    _itow_s(value, text, 40, 10);
    return text;
}

void NumToComma(const char* digits, char* dst) {
    CopyOut(Group(digits), dst);
}

std::string StringToComma(const char* digits) {
    return Group(digits);
}

std::string GetNumberFormatEx(const char* digits) {
    std::string out;
    if (!digits) return out;
    size_t n = std::strlen(digits);
    size_t s = (n > 0 && digits[0] == '-') ? 1 : 0;
    // From the last character backwards, a ',' after every third one that is not the first digit.
    size_t written = 0;
    // For "-1234" the loop collects "432,1", the sign is appended after it, and the reversal turns
    // the result into "-1,234". Stopping above s keeps the sign out of the count of digits.
    for (size_t i = n; i > s; --i) {
        if (written != 0 && written % 3 == 0) out += ',';
        out += digits[i - 1];
        ++written;
    }
    if (s) out += '-';
    std::reverse(out.begin(), out.end());
    return out;
}

void NumToComma(unsigned long long value, char* dst) {
    CopyOut(Group(SignedDecimal(value).c_str()), dst);
}

std::string NumToCommaString(unsigned long long value) {
    return Group(SignedDecimal(value).c_str());
}

std::string NumberToComma(unsigned long long value) {
    return StringToComma(SignedDecimal(value).c_str());
}

// Text to numbers ---------------------------------------------------------------------------------

long long _atoi64(const char* text) {
    if (!text) return 0;
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    unsigned long long value = 0; // unsigned, so that an overlong number wraps without undefined behaviour
    for (; *text >= '0' && *text <= '9'; ++text) value = value * 10 + static_cast<unsigned>(*text - '0');
    // Subtracting from 0 in unsigned arithmetic is defined for every value, including the
    // magnitude of the smallest 64-bit number. " -12abc" gives -12, as reading stops at the first
    // non-digit.
    return static_cast<long long>(negative ? 0 - value : value);
}

bool StrToNumber(const char* text, double* out) {
    if (!text) {
        if (out) *out = 0;
        return false;
    }
    char* end = nullptr;
    double value = std::strtod(text, &end);
    if (out) *out = value;
    // strtod leaves end at text when it converts nothing. This is tested before the blanks are
    // skipped, otherwise a text of blanks would pass as a number.
    if (end == text) return false;
    while (std::isspace(static_cast<unsigned char>(*end))) ++end;
    return *end == 0;
}

// Stricter than the two-argument form's *out: for "12abc" that one stores 12 and returns false,
// while this one returns 0. A result of 0 therefore does not tell "0" from a text that is not a
// number.
double StrToNumber(const char* text) {
    double value = 0;
    return StrToNumber(text, &value) ? value : 0;
}

bool StrToNumberW(const wchar_t* text, double* out) {
    if (!text) {
        if (out) *out = 0;
        return false;
    }
    wchar_t* end = nullptr;
    double value = std::wcstod(text, &end);
    if (out) *out = value;
    if (end == text) return false;
    while (std::iswspace(static_cast<wint_t>(*end))) ++end;
    return *end == 0;
}

double StrToNumberW(const wchar_t* text) {
    double value = 0;
    return StrToNumberW(text, &value) ? value : 0;
}

namespace {
// Signs, blanks and decimal points all fail, so "-5" is not accepted; a zero character inside a
// std::string fails as well.
template <typename Char> bool AllDigits(const Char* text, size_t length) {
    if (!text || length == 0) return false;
    for (size_t i = 0; i < length; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}
} // namespace

bool IsDigit(const char* text) {
    return text && AllDigits(text, std::strlen(text));
}
bool IsDigit(const std::string& text) {
    return AllDigits(text.data(), text.size());
}
bool IsDigitW(const wchar_t* text) {
    return text && AllDigits(text, std::wcslen(text));
}
bool IsDigitW(const std::wstring& text) {
    return AllDigits(text.data(), text.size());
}

// Once no divisor up to d fits, a remaining factor pair would need both parts above d, so the
// quotient limits the search. For 25 the bound falls to 12, 8 and 6, and 5 is still below 6 and
// divides it.
bool IsPrimeNumber(unsigned int value) {
    unsigned int bound = value;
    for (unsigned int divisor = 2; divisor < bound; ++divisor) {
        if (value % divisor == 0) return false;
        bound = value / divisor;
    }
    return true;
}

// Trimming ----------------------------------------------------------------------------------------

char* TrimLeftString(char* text) {
    if (!text) return text;
    char* p = text;
    while (*p && static_cast<unsigned char>(*p) <= 32) ++p;
    // The remaining text moves down to the start of the buffer, so the pointer returned is the one
    // passed in and can still be freed by its owner.
    if (p != text) std::memmove(text, p, std::strlen(p) + 1);
    return text;
}

char* TrimRightString(char* text) {
    if (!text) return text;
    char* last = nullptr;
    for (char* p = text; *p; ++p)
        if (static_cast<unsigned char>(*p) > 32) last = p;
    // last stays null when no character above 32 was seen, so there is no place to cut.
    if (last) last[1] = 0;
    return text;
}

namespace {
bool IsWideBlank(wchar_t c) {
    return (static_cast<unsigned>(c) & 0xFFFF) <= 32;
}
} // namespace

wchar_t* TrimLeftStringW(wchar_t* text) {
    if (!text) return text;
    wchar_t* p = text;
    while (*p && IsWideBlank(*p)) ++p;
    if (p != text) std::wmemmove(text, p, std::wcslen(p) + 1);
    return text;
}

wchar_t* TrimRightStringW(wchar_t* text) {
    if (!text) return text;
    wchar_t* last = nullptr;
    for (wchar_t* p = text; *p; ++p)
        if (!IsWideBlank(*p)) last = p;
    if (last) last[1] = 0;
    return text;
}

std::string TrimLeft(const std::string& text) {
    return TrimLeftOf(text);
}
std::string TrimRight(const std::string& text) {
    return TrimRightOf(text);
}
std::string Trim(const std::string& text) {
    // Both steps return a text of blanks unchanged, so Trim("  ") is still "  "; callers cannot
    // use an empty result to detect blank input.
    return TrimLeft(TrimRight(text));
}
std::wstring TrimLeft(const std::wstring& text) {
    return TrimLeftOf(text);
}
std::wstring TrimRight(const std::wstring& text) {
    return TrimRightOf(text);
}
std::wstring Trim(const std::wstring& text) {
    return TrimLeft(TrimRight(text));
}

std::string TrimLeftUTF8(const std::string& text) {
    if (text.empty() || GetNumBytesForUTF8(static_cast<unsigned char>(text[0])) != 1) return text;
    return TrimLeft(text);
}

std::string TrimRightUTF8(const std::string& text) {
    size_t last = std::string::npos;
    // The walk goes from the front because a character's length is known from its first byte; last
    // ends as the start of the final character, or npos for an empty text.
    for (size_t i = 0; i < text.size(); i += CharLength(text, i)) last = i;
    if (last == std::string::npos || GetNumBytesForUTF8(static_cast<unsigned char>(text[last])) != 1) return text;
    return TrimRight(text);
}

std::string TrimUTF8(const std::string& text) {
    return TrimLeftUTF8(TrimRightUTF8(text));
}

std::string TrimAll(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        size_t length = CharLength(text, i);
        // The length test comes first so that only whole one-byte characters are compared with the
        // blanks.
        if (!(length == 1 && IsStringBlank(text[i]))) out.append(text, i, length);
        i += length;
    }
    return out;
}

// Case --------------------------------------------------------------------------------------------

void MakeUpper(std::string& text) {
    for (char& c : text) c = AsciiUpper(c);
}
void MakeLower(std::string& text) {
    for (char& c : text) c = AsciiLower(c);
}
void MakeUpper(std::wstring& text) {
    for (wchar_t& c : text) c = AsciiUpper(c);
}
void MakeLower(std::wstring& text) {
    for (wchar_t& c : text) c = AsciiLower(c);
}

char* strupr(char* text) {
    if (text)
        for (char* p = text; *p; ++p) *p = AsciiUpper(*p);
    return text;
}

char* strlwr(char* text) {
    if (text)
        for (char* p = text; *p; ++p) *p = AsciiLower(*p);
    return text;
}

// Replacing, masking, separators, reversing -------------------------------------------------------

void ReplaceString(std::string& text, const std::string& from, const std::string& to, bool ignoreCase) {
    // An empty search text would match at every position, and the search would never advance past
    // it.
    if (from.empty()) return;
    for (size_t p = FindText(text, from, 0, ignoreCase); p != std::string::npos;
         p = FindText(text, from, p + to.size(), ignoreCase))
        text.replace(p, from.size(), to);
}

// Masking runs on to the next blank, not just over the word: with word "bad" and mask "*", "a
// badly b" becomes "a ***** b". The mask is repeated per character, not per byte, and may itself
// be longer than one character.
void ReplaceStringEx(std::string& text, const std::string& word, const std::string& mask) {
    if (word.empty()) return;
    for (size_t p = FindText(text, word, 0, true); p != std::string::npos;) {
        size_t end = p;
        size_t chars = 0;
        while (end < text.size() && !IsMaskStop(text[end])) {
            end += CharLength(text, end);
            ++chars;
        }
        // This happens when word itself begins with a blank, so the match starts on a stop
        // character. Moving on by one byte keeps the loop from finding the same match again.
        if (chars == 0) {
            p = FindText(text, word, p + 1, true);
            continue;
        }
        std::string masks;
        for (size_t i = 0; i < chars; ++i) masks += mask;
        text.replace(p, end - p, masks);
        p = FindText(text, word, p + masks.size(), true);
    }
}

void MakeBlindText(std::string& out, const std::string& text, char mask) {
    // out is emptied before text is counted, so the two must be different strings.
    out.clear();
    out.append(CountChars(text, 0, text.size()), mask);
}

void RemoveSeparate(char* dst, unsigned size, const char* src, const char* separators) {
    RemoveSeparateOf(dst, size, src, separators);
}

void RemoveSeparateW(wchar_t* dst, unsigned size, const wchar_t* src, const wchar_t* separators) {
    RemoveSeparateOf(dst, size, src, separators);
}

void strreverse(char* first, char* last) {
    ReverseRange(first, last);
}
void strreverse64(char* first, char* last) {
    ReverseRange(first, last);
}
void strreversew(wchar_t* first, wchar_t* last) {
    ReverseRange(first, last);
}
