#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

// One file of a patch file list. A list in memory maps the key (directory followed by name, plain
// concatenation, byte order) to its entry; the key is both the remote name under the patch server's
// base address and, under the resource root, the local path.
struct strFileInfo {
    static constexpr unsigned DIGEST_SIZE = 32;

    unsigned char digest[DIGEST_SIZE] = {}; // SHA-256 of the file; all zero for "no valid digest"
    std::string strDir;                     // relative to the resource root; may be empty
    std::string strName;
    uint64_t nSize = 0;
    uint32_t nDate = 0; // YYYYMMDD the list gives, 0 when the line has none
    uint32_t nTime = 0; // HHMMSS the list gives, 0 when the line has none

    std::string GetKey() const { return strDir + strName; }
    bool SameDigest(const unsigned char* other) const;
};

using PatchFileList = std::map<std::string, strFileInfo>;

// A patch file list, one entry a line, columns separated by one tab, the line ended by "\n" (a "\r"
// before it is dropped):
//   1 directory    relative to the resource root, may be empty
//   2 name
//   3 digest       64 hexadecimal digits, or "0" for an entry without a valid digest; read two
//                  digits at a time into at most 32 bytes (an odd last digit alone)
//   4 size         decimal bytes
//   5 date         YYYYMMDD, decimal (server lists only)
//   6 time         HHMMSS, decimal (server lists only)
// Missing columns read as empty or 0, a seventh and later column is ignored, and a later line of a key
// replaces an earlier one (that is how the client changes an entry: it appends a line).
//
// The lists come from the patch server and their keys become local paths and remote names, so every
// line is checked before it is taken: directory and name together must be a safe relative path under
// the resource root (no empty, "." or ".." segment, not absolute, no control character), the name not
// empty, the numbers in range, and the key none of the patcher's own list or log files. A refused line
// is counted and skipped; the first kMaxLoggedRefusals are logged with their line number, the rest only
// in one line at the end (a list of a million bad lines writes a dozen log lines). Lines are read whole
// whatever their length, but only the first kMaxColumnBytes bytes of a column are kept: a longer column
// refuses its line.
class CPatchListReader {
public:
    static constexpr size_t kMaxColumnBytes = 1024;
    static constexpr int kColumns = 6;
    static constexpr int kMaxLoggedRefusals = 10;

    // `source` names the list in log lines.
    CPatchListReader(PatchFileList* list, std::string source);

    void Feed(const char* data, size_t size);
    // Takes a last line that has no newline, and logs how many lines were refused past those logged.
    void Finish();

    int GetEntryCount() const { return m_nEntries; }
    int GetRefusedCount() const { return m_nRefused; }
    // Whether the text ended inside a line (its last line had no newline): a list cut short.
    bool EndedInsideALine() const { return m_bEndedInsideALine; }

private:
    void EndLine();
    void Refuse(const char* reason);

    PatchFileList* m_pList;
    std::string m_strSource;
    std::string m_columns[kColumns];
    int m_nColumn = 0;
    bool m_bOverlong = false;
    bool m_bLineStarted = false;
    int m_nLine = 0;
    int m_nEntries = 0;
    int m_nRefused = 0;
    bool m_bEndedInsideALine = false;
};

// The suffix of the temporary file beside a listed file, which a transfer writes until the file is
// verified and renamed over its own name. No list entry may end in it.
constexpr const char* kPatchPartSuffix = ".patchpart";

// Why an entry may not be used, or null when it may.
const char* RefusePatchEntry(const strFileInfo& entry);
// Whether the key is one of the files the patcher keeps under the resource root for itself (its lists,
// error logs and temporary files).
bool IsPatcherOwnFile(const std::string& key);

// One list line for the entry, as the client appends it: four columns, the digest as "%02x" bytes or,
// with `blankDigest`, "0".
std::string FormatPatchListLine(const strFileInfo& entry, bool blankDigest);
// The 64 lower-case hexadecimal digits of a digest.
std::string DigestToHex(const unsigned char* digest);
