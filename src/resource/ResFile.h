#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/FileIO.h"
#include "resource/Resources.h"

// The file through which the client opens every resource. A path under the resource root whose rest
// is a key of the pack index is served from inside its pack: a compressed entry is inflated into
// memory at open time and read from there, a plain entry is read from the pack file at its offset.
// Any other path is a plain CFileIO (loose files: unpacked packs, downloads).
//
// Reads and seeks stay inside the entry: a read returns at most the bytes left, a typed read with
// too few bytes left gives 0 (GetC gives -1) and does not move, a seek lands between 0 and the size.
class CResFile : public CFileIO {
public:
    // Inflates `srcSize` stored bytes into a new[] buffer of `size` bytes (in: expected, out: inflated
    // length); on failure leaves no buffer and answers false. Installed by the launch (Uncompress_Local).
    using UncompressFunc = std::function<bool(unsigned char** out, int& size, unsigned char* src, int srcSize)>;

    static CResources m_resources; // the global pack index
    static UncompressFunc Uncompress;

    CResFile();
    explicit CResFile(CResources& index);
    CResFile(const char* path, const char* mode);
    ~CResFile() override;

    // False when the path is indexed but its pack cannot be opened or the entry cannot be read or
    // inflated (no fallback to a loose file then), or when a plain path cannot be opened.
    bool Open(const char* path, const char* mode) override;
    int Close() override;
    int Flush() override;
    long Tell() override;
    // In memory: the new position within the entry; in pack: the new absolute position in the pack
    // file; plain: CFileIO::Seek. -1 for a whence other than 0, 1 and 2.
    int Seek(long offset, int whence) override;
    int GetLength() override;
    int GetOpenedLength() override;
    int GetC() override;
    unsigned short GetW() override;
    int Read(void* buf, unsigned n) override;
    // The rest of the resource from the current position in a new[] buffer of GetLength() bytes
    // (zero-filled past what was left); null when out of memory.
    char* Read() override;
    unsigned char GetBool() override;
    unsigned char GetByte() override;
    unsigned short GetWord() override;
    long GetLong() override;
    unsigned long GetDWord() override;
    float GetFloat() override;
    double GetDouble() override;
    int GetInt() override;
    short GetShort() override;
    char GetChar() override;
    unsigned GetUnsigned() override;
    unsigned long long GetULongLong() override;

    bool IsInPack() const { return m_bInPack; }
    bool IsInMemory() const { return m_bInPack && m_nStoredSize != 0; }

    static void ScanResource(const char* name, const char* dir, int first);
    // The scan after patching: "data00" to "data05" under `dir`, each from part 0, in that order, so a
    // name several packs hold is served from the last of them.
    static void ScanDataPacks(const char* dir);
    // Whether the path minus the resource root is a key of the global index (loose files do not count).
    static bool IsMapResFileExist(const char* path);
    static void FreeResource();
    static bool IsEmpty();

    // Writes every entry of `index` (built for the one pack at `packPath`) as a loose file at the
    // resource root + its key. Keys that would leave the root are refused. True only when every entry
    // was written; a failed entry is logged and the others are still written.
    static bool UnCompressRes(const char* packPath, CResources& index);
    // The bytes the unpacking reads: the stored size of each entry (its size when stored plain).
    static unsigned long GetUnCompressResSize(const char* packPath, CResources& index);

private:
    bool OpenInPack(const char* path, const RESOURCE& record, const std::string& packPath, uint64_t keptSerial);
    // The entry's stored bytes: from what this thread read ahead in the pack file kept as
    // `keptSerial` when they lie there, else read from the pack (with more ahead when the entry
    // follows the one read before), or for a large entry into `heap`. Null when the pack cannot be read.
    unsigned char* ReadStored(CResources& index, const RESOURCE& record, const std::string& packPath,
                              uint64_t keptSerial, std::unique_ptr<unsigned char[]>& heap);
    unsigned Remaining() const;
    // Reads exactly n bytes of the entry, or nothing when fewer are left.
    bool ReadExact(void* out, unsigned n);
    template <class Wire, class T> T GetValue(const std::function<T()>& plain);

    CFileIO m_packFile;
    bool m_bInPack = false;
    int m_nSize = 0;            // the entry's inflated size
    unsigned m_nStoredSize = 0; // nonzero: inflated into m_pData
    int m_nStart = 0;           // the entry's offset in the pack file
    int m_nPosition = 0;        // absolute read position in the pack file (plain entries)
    int m_nEnd = 0;             // m_nStart + m_nSize
    unsigned char* m_pCursor = nullptr;
    unsigned char* m_pData = nullptr;
    CResources* m_pIndex = nullptr; // null: the global index
};

// Whether a key from a pack may name a loose file under the resource root: not empty, at most 255
// bytes, not absolute, no NUL or control character, and no empty, "." or ".." segment once "\" is
// read as "/".
bool IsSafeResourceKey(const std::string& key);
// Whether the path, with its folders' links followed, lies inside the resource root.
bool IsUnderResourceRoot(const std::string& path);
