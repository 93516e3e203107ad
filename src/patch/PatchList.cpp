/*
 * Reads a patch list, tab-separated text with one file per line, into a map of entries, and
 * formats an entry back into such a line. Bytes may arrive in blocks cut anywhere, because the
 * reader keeps its column and partial text between Feed calls; Finish has to follow the last block
 * so that a last line without a newline is taken too. A line that breaks a rule is counted and
 * skipped, and reading goes on with the next one.
 */
#include "patch/PatchList.h"

#include <cinttypes>
#include <cstring>

#include "core/LogText.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "resource/ResFile.h"

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A pair of characters read as one hexadecimal number: the leading hexadecimal digits count, the first
// other character ends it (so "7z" is 7 and "zz" is 0).
unsigned char HexPair(const char* text, size_t length) {
    unsigned value = 0;
    for (size_t i = 0; i < length; ++i) {
        const int digit = HexValue(text[i]);
        if (digit < 0) break;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return static_cast<unsigned char>(value);
}

// A short column leaves the remaining bytes zero, so the "0" of a blanked line reads as an
// all-zero digest. An odd last character stands alone: "abc" gives the bytes 0xab and 0x0c.
void ReadDigest(const std::string& column, unsigned char* digest) {
    std::memset(digest, 0, strFileInfo::DIGEST_SIZE);
    for (size_t i = 0, at = 0; at < column.size() && i < strFileInfo::DIGEST_SIZE; ++i, at += 2)
        digest[i] = HexPair(column.data() + at, column.size() - at < 2 ? 1 : 2);
}

// The leading decimal digits of a column (0 when there are none); false when they do not fit `limit`.
bool ReadNumber(const std::string& column, uint64_t limit, uint64_t& value) {
    value = 0;
    for (char c : column) {
        if (c < '0' || c > '9') break;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tested before multiplying, so the value cannot wrap. With the limit 4294967295 and
        // 429496729 read so far, a digit 5 gives (limit - 5) / 10 = 429496729 and passes; a digit
        // 6 gives 429496728 and fails.
        if (value > (limit - digit) / 10) return false;
        value = value * 10 + digit;
    }
    return true;
}

// The key as a log line may show it: at most 80 bytes, control characters as '?'.
std::string Printable(const std::string& text) {
    std::string out = text.substr(0, 80);
    for (char& c : out) {
        // Compared as unsigned, or bytes from 0x80 up, as in Korean UTF-8 text, could count as
        // negative and turn into '?'.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) c = '?';
    }
    return out;
}

bool EqualNoCase(const std::string& a, const char* b) {
    const size_t length = std::strlen(b);
    if (a.size() != length) return false;
    for (size_t i = 0; i < length; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

} // namespace

bool strFileInfo::SameDigest(const unsigned char* other) const {
    return std::memcmp(digest, other, DIGEST_SIZE) == 0;
}

// Case is ignored throughout. The three list names must be the whole key, the error log name only
// its beginning and the part suffix only its end.
bool IsPatcherOwnFile(const std::string& key) {
    const std::string path = GetBackSlashToSlash(key);
    if (EqualNoCase(path, "crc.txt") || EqualNoCase(path, "crc_server.txt") || EqualNoCase(path, "crc_resume.txt"))
        return true;
    static const char kErrorLog[] = "httperrorlog__";
    if (path.size() >= sizeof(kErrorLog) - 1 && EqualNoCase(path.substr(0, sizeof(kErrorLog) - 1), kErrorLog))
        return true;
    const size_t suffix = std::strlen(kPatchPartSuffix);
    return path.size() >= suffix && EqualNoCase(path.substr(path.size() - suffix), kPatchPartSuffix);
}

const char* RefusePatchEntry(const strFileInfo& entry) {
    if (entry.strName.empty()) return "no file name";
    const std::string key = entry.GetKey();
    if (!IsSafeResourceKey(key)) return "not a safe relative path";
    if (!entry.strDir.empty()) {
        std::string dir = entry.strDir;
        // One trailing separator is accepted, so "data/" is judged as "data".
        if (dir.back() == '/' || dir.back() == '\\') dir.pop_back();
        if (!IsSafeResourceKey(dir)) return "not a safe directory";
    }
    if (IsPatcherOwnFile(key)) return "names a file of the patcher";
    return nullptr;
}

std::string DigestToHex(const unsigned char* digest) {
    std::string text;
    text.reserve(2 * strFileInfo::DIGEST_SIZE);
    for (unsigned i = 0; i < strFileInfo::DIGEST_SIZE; ++i) text += StringFormat("%02x", digest[i]);
    return text;
}

// Writes four columns without date and time, which read back as 0.
std::string FormatPatchListLine(const strFileInfo& entry, bool blankDigest) {
    return entry.strDir + "\t" + entry.strName + "\t" + (blankDigest ? std::string("0") : DigestToHex(entry.digest)) +
           "\t" + StringFormat("%" PRIu64, entry.nSize) + "\n";
}

// The list stays the caller's: it must not be null and must outlive the reader's use.
CPatchListReader::CPatchListReader(PatchFileList* list, std::string source)
    : m_pList(list), m_strSource(std::move(source)) {}

void CPatchListReader::Feed(const char* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        const char c = data[i];
        if (c == '\n') {
            EndLine();
            continue;
        }
        m_bLineStarted = true;
        if (c == '\t') {
            // Characters of a seventh or later column are dropped.
            if (m_nColumn < kColumns) ++m_nColumn;
            continue;
        }
        if (m_nColumn >= kColumns) continue;
        std::string& column = m_columns[m_nColumn];
        // Excess bytes are dropped but the line is marked, so EndLine refuses it instead of
        // accepting a shortened name.
        if (column.size() < kMaxColumnBytes)
            column.push_back(c);
        else
            m_bOverlong = true;
    }
}

void CPatchListReader::Finish() {
    // Taken before EndLine clears the flag. The unfinished line is still parsed, and a size cut
    // from 1234 to 12 would look valid, so this flag is the caller's only hint.
    m_bEndedInsideALine = m_bLineStarted;
    if (m_bLineStarted) EndLine();
    if (m_nRefused > kMaxLoggedRefusals)
        CLogText::LogMobile(plat::core::kWarn, "patch list %s: %d lines refused in all, the first %d of them logged",
                            m_strSource.c_str(), m_nRefused, kMaxLoggedRefusals);
}

void CPatchListReader::Refuse(const char* reason) {
    if (++m_nRefused > kMaxLoggedRefusals) return;
    CLogText::LogMobile(plat::core::kWarn, "patch list %s: line %d refused (%s): \"%s\" \"%s\"", m_strSource.c_str(),
                        m_nLine, reason, Printable(m_columns[0]).c_str(), Printable(m_columns[1]).c_str());
}

void CPatchListReader::EndLine() {
    // Blank lines count too, so logged numbers match the file.
    ++m_nLine;
    // A line ended by "\r\n" counts as ended by "\n".
    if (m_nColumn < kColumns) {
        std::string& last = m_columns[m_nColumn];
        if (!last.empty() && last.back() == '\r') last.pop_back();
    }

    // Checked after the '\r' is gone, so an empty "\r\n" line is blank; a line of tabs alone is
    // not, and is refused for having no name.
    const bool blank = m_nColumn == 0 && m_columns[0].empty();
    if (!blank) {
        strFileInfo entry;
        entry.strDir = m_columns[0];
        entry.strName = m_columns[1];
        ReadDigest(m_columns[2], entry.digest);
        uint64_t size = 0, date = 0, time = 0;
        const bool numbers = ReadNumber(m_columns[3], UINT64_MAX, size) && ReadNumber(m_columns[4], UINT32_MAX, date) &&
                             ReadNumber(m_columns[5], UINT32_MAX, time);
        entry.nSize = size;
        entry.nDate = static_cast<uint32_t>(date);
        entry.nTime = static_cast<uint32_t>(time);
        if (m_bOverlong) {
            Refuse("a column is too long");
        } else if (!numbers) {
            Refuse("a number is out of range");
        } else if (const char* reason = RefusePatchEntry(entry)) {
            Refuse(reason);
        } else {
            ++m_nEntries;
            // The key is built before the entry is moved from. A later line with the same key
            // replaces the earlier one, which is how a line appended by CRC_Update takes effect,
            // though m_nEntries counts both.
            const std::string key = entry.GetKey();
            (*m_pList)[key] = std::move(entry);
        }
    }
    for (std::string& column : m_columns) column.clear();
    m_nColumn = 0;
    m_bOverlong = false;
    m_bLineStarted = false;
}
