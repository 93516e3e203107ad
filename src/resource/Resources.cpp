#include "resource/Resources.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/FileIO.h"
#include "core/LogText.h"
#include "core/StringUtil.h"

namespace {

// deflate cannot expand a byte of its output to more than 1032 bytes of input: an entry that says
// otherwise is damaged, and allocating its stated size would only waste memory.
constexpr uint64_t kMaxInflateRatio = 1032;

inline uint16_t LE16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint32_t LE32(const unsigned char* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

bool Fail(std::string* reason, const char* text) {
    if (reason) *reason = text;
    return false;
}

} // namespace

std::shared_ptr<CPackFile> CPackFile::Open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    return std::shared_ptr<CPackFile>(new CPackFile(fd));
}

CPackFile::CPackFile(int fd) : m_fd(fd) {
    static std::atomic<uint64_t> next{1};
    m_nSerial = next.fetch_add(1, std::memory_order_relaxed);
}

CPackFile::~CPackFile() {
    ::close(m_fd);
}

bool CPackFile::ReadAt(void* out, size_t n, uint64_t offset) const {
    auto* bytes = static_cast<unsigned char*>(out);
    while (n > 0) {
        const ssize_t got = ::pread(m_fd, bytes, n, static_cast<off_t>(offset));
        if (got <= 0) return false;
        bytes += got;
        n -= static_cast<size_t>(got);
        offset += static_cast<uint64_t>(got);
    }
    return true;
}

size_t CPackFile::ReadSome(void* out, size_t least, size_t most, uint64_t offset) const {
    auto* bytes = static_cast<unsigned char*>(out);
    size_t done = 0;
    while (done < least) {
        const ssize_t got = ::pread(m_fd, bytes + done, most - done, static_cast<off_t>(offset + done));
        if (got <= 0) return 0;
        done += static_cast<size_t>(got);
    }
    return done;
}

bool CPackFile::IsUnlinked() const {
    struct stat info {};
    return ::fstat(m_fd, &info) != 0 || info.st_nlink == 0;
}

CResources::CResources() = default;

CResources::~CResources() {
    FreeResource();
}

bool CResources::ParseIndex(const unsigned char* index, size_t length, int version, uint64_t fileLength,
                            std::vector<PackIndexEntry>& entries, std::string* reason) {
    entries.clear();
    size_t p = 0;
    auto has = [&](size_t n) { return length - p >= n; };
    if (version == 0) {
        if (!has(7)) return Fail(reason, "index shorter than its 7 leading bytes");
        p += 7;
    }
    if (!has(2)) return Fail(reason, "index without an entry count");
    const unsigned count = LE16(index + p);
    p += 2;
    const size_t fixed = 4 + (version != 0 ? 4 + 32 : 0) + 8 + 4;
    // Every entry takes at least two bytes of name length and its fixed fields.
    if (count > (length - p) / (2 + fixed)) return Fail(reason, "entry count runs past the index");
    entries.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        if (!has(2)) return Fail(reason, "entry runs past the index");
        const unsigned nameLength = LE16(index + p);
        p += 2;
        if (nameLength > MAX_NAME_LENGTH) return Fail(reason, "name longer than 255 bytes");
        if (!has(nameLength + fixed)) return Fail(reason, "entry runs past the index");
        PackIndexEntry entry;
        entry.name = std::string_view(reinterpret_cast<const char*>(index + p), nameLength);
        p += nameLength;
        entry.size = LE32(index + p);
        p += 4;
        entry.storedSize = 0;
        if (version != 0) {
            entry.storedSize = LE32(index + p);
            p += 4 + 32;
        }
        p += 8;
        entry.offset = LE32(index + p);
        p += 4;
        if (entry.offset != 0) {
            const uint64_t stored = entry.storedSize != 0 ? entry.storedSize : entry.size;
            if (uint64_t(entry.offset) + stored > fileLength)
                return Fail(reason, "entry lies past the end of the file");
            if (entry.size > INT_MAX) return Fail(reason, "entry larger than 2 GiB");
            if (entry.storedSize != 0 && entry.size > uint64_t(entry.storedSize) * kMaxInflateRatio)
                return Fail(reason, "entry inflates beyond what its stored bytes can hold");
        }
        entries.push_back(entry);
    }
    return true;
}

bool CResources::ReadPackIndex(const char* path, std::unique_ptr<unsigned char[]>& index,
                               std::vector<PackIndexEntry>& entries, std::string* reason) {
    entries.clear();
    CFileIO file;
    if (reason) reason->clear();
    if (!path || !file.Open(path, "rb")) return false;
    const long fileLength = file.GetLength(); // rewinds
    if (fileLength < 0) return Fail(reason, "the file's length cannot be read");

    unsigned char header[HEADER_SIZE];
    const int got = file.Read(header, HEADER_SIZE);
    int version = 0;
    uint32_t indexSize = 0;
    unsigned indexAt = 0;
    if (got >= 3 && std::memcmp(header, "RES", 3) == 0) {
        if (got < static_cast<int>(HEADER_SIZE)) return Fail(reason, "header cut short");
        version = LE16(header + 4);
        indexSize = LE32(header + 72);
        indexAt = HEADER_SIZE;
    } else {
        if (got < static_cast<int>(OLD_HEADER_SIZE)) return Fail(reason, "header cut short");
        version = 0;
        indexSize = LE32(header + 2);
        indexAt = OLD_HEADER_SIZE;
    }
    if (indexSize > static_cast<uint64_t>(fileLength) - indexAt)
        return Fail(reason, "the index runs past the end of the file");
    index.reset(new (std::nothrow) unsigned char[indexSize > 0 ? indexSize : 1]);
    if (!index || file.Seek(indexAt, 0) != 0 || file.Read(index.get(), indexSize) != static_cast<int>(indexSize))
        return Fail(reason, "the index cannot be read");
    file.Close();
    std::string malformed;
    if (!ParseIndex(index.get(), indexSize, version, static_cast<uint64_t>(fileLength), entries, &malformed)) {
        entries.clear();
        if (reason) *reason = "malformed index, " + malformed;
        return false;
    }
    return true;
}

bool CResources::AddResource(const char* path) {
    std::unique_ptr<unsigned char[]> index; // the entries' names point into it
    std::vector<PackIndexEntry> entries;
    std::string reason;
    if (!ReadPackIndex(path, index, entries, &reason)) {
        // A pack that is not there is no news; one that is there but does not read is.
        if (!reason.empty())
            CLogText::LogMobile(plat::core::kError, "CResources::AddResource %s: %s", path, reason.c_str());
        return false;
    }

    size_t count = 0;
    for (auto& entry : entries) {
        if (entry.offset != 0 && !PassesFolderFilter(entry.name)) entry.offset = 0;
        if (entry.offset != 0) ++count;
    }

    int pack = 0;
    {
        std::lock_guard<std::mutex> lock(m_mapLock);
        pack = PackNumberLocked(path);
        // The file may have been replaced since it was last read: later reads open it afresh.
        m_packFiles.erase(pack);
        ++m_nPackFilesGeneration;
    }
    if (count == 0) return true;

    std::unique_ptr<RESOURCE[]> records(new (std::nothrow) RESOURCE[count]);
    if (!records) {
        CLogText::LogMobile(plat::core::kError, "CResources::AddResource %s: no memory for %zu records", path, count);
        return false;
    }
    RESOURCE* record = records.get();
    {
        std::lock_guard<std::mutex> lock(m_mapLock);
        m_recordBlocks.push_back(std::move(records));
    }
    for (const auto& entry : entries) {
        if (entry.offset == 0) continue;
        record->nPack = static_cast<unsigned short>(pack);
        record->nOffset = entry.offset;
        record->nSize = entry.size;
        record->nStoredSize = entry.storedSize;
        // Entries of the iOS build answer the same key as the others: a_ios/b.png is a/b.png.
        std::string key(entry.name);
        ReplaceString(key, "_ios", "", true);
        std::lock_guard<std::mutex> lock(m_mapLock);
        m_resourceMap[std::move(key)] = record;
        ++record;
    }
    return true;
}

int CResources::PackNumberLocked(const std::string& path) {
    for (const auto& [number, name] : m_packNames)
        if (name == path) return number;
    const int number = m_nNextPack++;
    m_packNames[number] = path;
    return number;
}

bool CResources::PassesFolderFilter(std::string_view name) const {
    if (m_folderFilters.empty()) return true;
    std::string dir = GetDividePathName(std::string(name));
    MakeLower(dir);
    return std::find(m_folderFilters.begin(), m_folderFilters.end(), dir) != m_folderFilters.end();
}

namespace {

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

void CResources::ScanResource(const char* name, const char* dir, int first) {
    for (int group = 0; group <= 98; ++group) {
        int part = first;
        for (; part <= 9998; ++part) {
            const std::string path = StringFormat("%s%s_%02d_%04d.res", dir, name, group, part);
            if (AddResource(path.c_str())) continue;
            if (!IsRegularFile(path)) break;
            // There but damaged (AddResource said why): the packs after it are still indexed.
            CLogText::LogMobile(plat::core::kError, "CResources::ScanResource %s refused; the scan goes on",
                                path.c_str());
        }
        if (part == first) return;
    }
}

void CResources::ScanResourceByDirectory(const char* dir) {
    std::vector<std::string> names;
    if (!FileList(dir, &names, nullptr)) return;
    // Sorted by the lower-cased name, opened by the name the directory has.
    std::vector<std::pair<std::string, std::string>> packs;
    for (const auto& name : names) {
        if (!CompareExt(name, ".res")) continue;
        std::string lower = name;
        MakeLower(lower);
        packs.emplace_back(std::move(lower), name);
    }
    std::sort(packs.begin(), packs.end());
    for (const auto& pack : packs) AddResource((std::string(dir) + pack.second).c_str());
}

void CResources::AddFolderFilter(const char* dir) {
    AddFolderFilter(std::string(dir ? dir : ""));
}

void CResources::AddFolderFilter(const std::string& dir) {
    std::string lower = dir;
    MakeLower(lower);
    m_folderFilters.push_back(std::move(lower));
}

void CResources::ClearFolderFilter() {
    m_folderFilters.clear();
}

std::string CResources::GetResFileName(int pack) const {
    std::lock_guard<std::mutex> lock(m_mapLock);
    auto it = m_packNames.find(pack);
    return it == m_packNames.end() ? std::string() : it->second;
}

bool CResources::IsExistResource(const char* key) const {
    if (!key) return false;
    std::lock_guard<std::mutex> lock(m_mapLock);
    return m_resourceMap.count(key) != 0;
}

bool CResources::FindResource(const std::string& key, RESOURCE& record, std::string* packPath,
                              uint64_t* keptSerial) const {
    std::lock_guard<std::mutex> lock(m_mapLock);
    auto it = m_resourceMap.find(key);
    if (it == m_resourceMap.end()) return false;
    record = *it->second;
    if (packPath) {
        auto name = m_packNames.find(record.nPack);
        *packPath = name == m_packNames.end() ? std::string() : name->second;
    }
    if (keptSerial) {
        auto kept = m_packFiles.find(record.nPack);
        *keptSerial = kept == m_packFiles.end() ? 0 : kept->second->Serial();
    }
    return true;
}

std::vector<std::pair<std::string, RESOURCE>> CResources::GetResourceList() const {
    std::vector<std::pair<std::string, RESOURCE>> list;
    {
        std::lock_guard<std::mutex> lock(m_mapLock);
        list.reserve(m_resourceMap.size());
        for (const auto& [key, record] : m_resourceMap) list.emplace_back(key, *record);
    }
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return a.second.nOffset != b.second.nOffset ? a.second.nOffset < b.second.nOffset : a.first < b.first;
    });
    return list;
}

std::shared_ptr<CPackFile> CResources::GetPackFile(int pack, const std::string& packPath, bool checkLinked) {
    unsigned long long generation = 0;
    {
        std::lock_guard<std::mutex> lock(m_mapLock);
        auto it = m_packFiles.find(pack);
        if (it != m_packFiles.end()) {
            if (!checkLinked || !it->second->IsUnlinked()) return it->second;
            // Deleted since it was kept: only what the path holds now may be read.
            m_packFiles.erase(it);
            ++m_nPackFilesGeneration;
        }
        generation = m_nPackFilesGeneration;
    }
    std::shared_ptr<CPackFile> file = CPackFile::Open(packPath);
    if (!file) return nullptr;
    std::lock_guard<std::mutex> lock(m_mapLock);
    // The index may have been freed or rebuilt while the file was opened: then the file may be an old
    // one, good for this read only.
    auto name = m_packNames.find(pack);
    if (generation != m_nPackFilesGeneration || name == m_packNames.end() || name->second != packPath) return file;
    return m_packFiles.emplace(pack, file).first->second;
}

size_t CResources::GetResourceCount() const {
    std::lock_guard<std::mutex> lock(m_mapLock);
    return m_resourceMap.size();
}

bool CResources::IsUncompression(const char* path) {
    CFileIO file;
    if (!path || !file.Open(path, "rb")) return false;
    unsigned char header[HEADER_SIZE];
    const int got = file.Read(header, HEADER_SIZE);
    return got >= 7 && std::memcmp(header, "RES", 3) == 0 && header[6] != 0;
}

void CResources::SetUnCompressCallBackFunc(std::function<void(std::string, unsigned long)> callback) {
    m_fnUnCompressCallBack = std::move(callback);
}

void CResources::FreeResource() {
    std::lock_guard<std::mutex> lock(m_mapLock);
    m_resourceMap.clear();
    m_folderFilters.clear();
    m_packNames.clear();
    m_packFiles.clear();
    ++m_nPackFilesGeneration;
    m_recordBlocks.clear();
    m_nNextPack = 0;
}
