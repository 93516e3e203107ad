#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// Where one indexed resource lies: the pack it is in, its offset there, its inflated size, and its
// stored size (0 = stored plain, `size` bytes at `offset`).
#pragma pack(push, 1)
struct RESOURCE {
    unsigned short nPack;
    unsigned int nOffset;
    unsigned int nSize;
    unsigned int nStoredSize;
};
#pragma pack(pop)

// A pack file opened once for reads at given offsets, shared by the index and the files reading
// from it; closed when the last holder lets go, so freeing the index never closes it under a reader.
class CPackFile {
public:
    static std::shared_ptr<CPackFile> Open(const std::string& path);
    ~CPackFile();
    CPackFile(const CPackFile&) = delete;
    CPackFile& operator=(const CPackFile&) = delete;

    // Names this opening of the file for the whole run: no other CPackFile ever has the same serial,
    // so bytes kept under it can never be taken for those of a later file at the same path.
    uint64_t Serial() const { return m_nSerial; }
    // Reads exactly n bytes at the offset; false when fewer can be read. Safe from several threads.
    bool ReadAt(void* out, size_t n, uint64_t offset) const;
    // Reads at least `least` and at most `most` bytes at the offset (fewer than `most` only at the end
    // of the file): the count read, or 0 when fewer than `least` could be. Safe from several threads.
    size_t ReadSome(void* out, size_t least, size_t most, uint64_t offset) const;
    // Whether the file has been deleted (or replaced by another) since it was opened: no name on the
    // disk leads to it any more.
    bool IsUnlinked() const;

private:
    explicit CPackFile(int fd);
    int m_fd;
    uint64_t m_nSerial;
};

// One entry as the index file states it; `name` points into the index bytes it was parsed from.
struct PackIndexEntry {
    std::string_view name;
    uint32_t size = 0;
    uint32_t storedSize = 0; // 0 for a plain entry (always for version 0)
    uint32_t offset = 0;     // 0 = withdrawn from the index
};

// The index of one or more resource packs: resource name -> where its bytes lie. The global instance
// (CResFile::m_resources) is filled by the data-loading thread while the main and sprite threads
// already open resources through it, so every lookup copies what it needs under the map lock; records
// and pack names are never handed out by pointer.
//
// Pack file, "RES" kind (all numbers little-endian):
//   0   3   "RES"
//   3   1   not read
//   4   2   index version
//   6   1   unpack flag: nonzero marks a pack the patcher unpacks into loose files
//   7   65  not read
//   72  4   index size in bytes
//   76  ..  the index
// Old kind (the first three bytes are not "RES"): 2 unused bytes, u32 index size at 2, the index at
// 6; its version counts as 0 and it is never unpacked.
// Index: version 0 only, 7 skipped bytes; u16 entry count; then per entry:
//   u16 name length (at most 255), the name (no terminator), u32 inflated size,
//   version != 0 only: u32 stored size (0 = stored plain) and 32 reserved bytes,
//   8 reserved bytes, u32 absolute offset of the entry's bytes (0 = not indexed).
// A compressed entry is a zlib stream that inflates to `size` bytes.
class CResources {
public:
    static constexpr unsigned HEADER_SIZE = 76;
    static constexpr unsigned OLD_HEADER_SIZE = 6;
    static constexpr unsigned MAX_NAME_LENGTH = 255;

    CResources();
    ~CResources();
    CResources(const CResources&) = delete;
    CResources& operator=(const CResources&) = delete;

    // Indexes one pack file. False when the file cannot be opened or its header or index is malformed
    // (then nothing of it is indexed); true otherwise, also when no entry was added.
    bool AddResource(const char* path);
    // Indexes name_GG_NNNN.res under `dir` for the groups 0.. and the parts `first`..: a group ends at
    // its first missing pack, the scan at the first group without any. A damaged pack is refused
    // (logged) and the scan goes on with the pack after it.
    void ScanResource(const char* name, const char* dir, int first);
    // Indexes every ".res" file of a directory, in ascending order of the lower-cased names.
    void ScanResourceByDirectory(const char* dir);

    void AddFolderFilter(const char* dir);
    void AddFolderFilter(const std::string& dir);
    void ClearFolderFilter();

    // The pack path of a pack number, "" when the number is unknown.
    std::string GetResFileName(int pack) const;
    bool IsExistResource(const char* key) const;
    // A copy of the record of `key` and, when asked, its pack's path and the serial of the pack file
    // kept for it (0 when none is kept yet). False when the key is unknown.
    bool FindResource(const std::string& key, RESOURCE& record, std::string* packPath = nullptr,
                      uint64_t* keptSerial = nullptr) const;
    // A copy of every key and record, in ascending order of offset (for unpacking a pack in one pass).
    std::vector<std::pair<std::string, RESOURCE>> GetResourceList() const;
    // The open pack file of a pack number, opened on first use (outside the lock) and kept until the
    // pack is indexed again or FreeResource; null when it cannot be opened. With `checkLinked`, a kept
    // file that was deleted since is dropped and the path opened again, so a pack deleted from the disk
    // fails as if never kept; that costs a system call, which a reader spends only before it reads
    // from the file (bytes it already holds of a kept file were read while the pack was there).
    std::shared_ptr<CPackFile> GetPackFile(int pack, const std::string& packPath, bool checkLinked);
    size_t GetResourceCount() const;
    bool IsEmpty() const { return GetResourceCount() == 0; }

    // Whether the file is a "RES" pack whose unpack flag is set; false for the old kind and when the
    // file cannot be read.
    static bool IsUncompression(const char* path);

    // Called once per unpacked entry with the pack path and the entry's stored byte count.
    void SetUnCompressCallBackFunc(std::function<void(std::string, unsigned long)> callback);
    const std::function<void(std::string, unsigned long)>& GetUnCompressCallBackFunc() const {
        return m_fnUnCompressCallBack;
    }

    void FreeResource();

    // Reads the header and the index of a pack file without indexing it: the index bytes into `index`
    // (the entries' names point into them). False when the file cannot be opened (`reason` left empty)
    // or its header or index is malformed (`reason` says how).
    static bool ReadPackIndex(const char* path, std::unique_ptr<unsigned char[]>& index,
                              std::vector<PackIndexEntry>& entries, std::string* reason = nullptr);

    // Parses an index of the given version read from a file of `fileLength` bytes. False, with a
    // reason, when the index is malformed: it ends inside an entry, a name is longer than 255 bytes,
    // an entry's bytes lie past the end of the file, or a compressed entry states an inflated size its
    // stored bytes cannot hold. Nothing past `length` bytes is read.
    static bool ParseIndex(const unsigned char* index, size_t length, int version, uint64_t fileLength,
                           std::vector<PackIndexEntry>& entries, std::string* reason = nullptr);

private:
    // Under m_mapLock: the number of the pack path, a new one for a path not seen before.
    int PackNumberLocked(const std::string& path);
    bool PassesFolderFilter(std::string_view name) const;

    int m_nNextPack = 0;
    std::unordered_map<int, std::string> m_packNames;
    std::unordered_map<std::string, RESOURCE*> m_resourceMap;
    std::unordered_map<int, std::shared_ptr<CPackFile>> m_packFiles;
    // Raised whenever kept pack files are dropped: a file opened before that is not kept.
    unsigned long long m_nPackFilesGeneration = 0;
    std::vector<std::unique_ptr<RESOURCE[]>> m_recordBlocks;
    std::vector<std::string> m_folderFilters;
    std::function<void(std::string, unsigned long)> m_fnUnCompressCallBack;
    // Guards the resource map, the pack-name table, the open pack files, the record blocks and the
    // next pack number.
    mutable std::mutex m_mapLock;
};
