#include "resource/ResFile.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <sys/stat.h>

#include "core/LogText.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"

CResources CResFile::m_resources;
CResFile::UncompressFunc CResFile::Uncompress;

CResFile::CResFile() = default;

CResFile::CResFile(CResources& index) : m_pIndex(&index) {}

CResFile::CResFile(const char* path, const char* mode) {
    Open(path, mode);
}

CResFile::~CResFile() {
    Close();
}

bool CResFile::Open(const char* path, const char* mode) {
    Close();
    if (!path) return false;
    const size_t rootLength = static_cast<size_t>(GetResourcePathSize());
    const size_t length = std::strlen(path);
    // Only a path under the root can name a pack entry; its key is the rest of the path.
    if (length > rootLength && std::strncmp(path, GetResourcePath(), rootLength) == 0) {
        CResources& index = m_pIndex ? *m_pIndex : m_resources;
        RESOURCE record{};
        std::string packPath;
        uint64_t keptSerial = 0;
        // The record and the pack name are copied under the map lock: the index may be rebuilt by
        // another thread once the lock is released.
        if (index.FindResource(path + rootLength, record, &packPath, &keptSerial))
            return OpenInPack(path, record, packPath, keptSerial);
    }
    return CFileIO::Open(path, mode);
}

namespace {

// What one thread has read ahead in a pack for small compressed entries. Sprite frames, tables and
// texts lie back to back in a pack and are read in that order, so once a thread reads an entry right
// after the one before, the next kReadAheadBytes are read in one call and the entries after it are
// taken from memory without a system call each. A read elsewhere reads only its own entry, so a
// scattered read costs what it did without this. The bytes are read ahead only: an entry served
// is no longer held, so reading an entry again, or one before it, goes to the file. One per thread:
// no lock, and at most kReadAheadBytes a loading thread. The bytes are kept under the serial of the
// pack file they were read from, which a pack indexed again, a freed index or a deleted pack never
// reuses.
constexpr size_t kReadAheadBytes = 64 << 10;
constexpr size_t kReadAheadEntryBytes = 16 << 10; // stored bytes of the largest entry read so

struct PackReadAhead {
    uint64_t serial = 0; // of the CPackFile the bytes came from; 0 = none
    uint64_t base = 0;   // pack offset of bytes[0]
    uint64_t next = 0;   // end of the last entry served: the bytes from here to `end` are held
    uint64_t end = 0;
    std::unique_ptr<unsigned char[]> bytes;
};

thread_local PackReadAhead t_readAhead;

} // namespace

unsigned char* CResFile::ReadStored(CResources& index, const RESOURCE& record, const std::string& packPath,
                                    uint64_t keptSerial, std::unique_ptr<unsigned char[]>& heap) {
    const uint64_t offset = record.nOffset;
    const size_t stored = m_nStoredSize;
    PackReadAhead& ahead = t_readAhead;
    const bool small = stored <= kReadAheadEntryBytes;
    const bool inOrder = small && keptSerial != 0 && ahead.serial == keptSerial && offset >= ahead.next;
    if (inOrder && offset + stored <= ahead.end) {
        ahead.next = offset + stored;
        return ahead.bytes.get() + (offset - ahead.base);
    }
    // Bytes are read from the file only while a name on the disk still leads to it.
    std::shared_ptr<CPackFile> pack = index.GetPackFile(record.nPack, packPath, true);
    if (!pack) return nullptr;
    if (small && !ahead.bytes) ahead.bytes.reset(new (std::nothrow) unsigned char[kReadAheadBytes]);
    if (!small || !ahead.bytes) {
        heap.reset(new (std::nothrow) unsigned char[stored]);
        return heap && pack->ReadAt(heap.get(), stored, offset) ? heap.get() : nullptr;
    }
    const bool readAhead = inOrder && ahead.serial == pack->Serial() && offset - ahead.next <= kReadAheadEntryBytes;
    ahead.serial = 0;
    const size_t got = pack->ReadSome(ahead.bytes.get(), stored, readAhead ? kReadAheadBytes : stored, offset);
    if (got == 0) return nullptr;
    ahead.serial = pack->Serial();
    ahead.base = offset;
    ahead.next = offset + stored;
    ahead.end = offset + got;
    return ahead.bytes.get();
}

bool CResFile::OpenInPack(const char* path, const RESOURCE& record, const std::string& packPath, uint64_t keptSerial) {
    if (packPath.empty()) return false;
    m_nSize = static_cast<int>(record.nSize);
    m_nStoredSize = record.nStoredSize;
    m_nStart = m_nPosition = static_cast<int>(record.nOffset);
    m_nEnd = m_nStart + m_nSize;
    if (m_nStoredSize == 0) {
        // A plain entry is read from the pack file itself, through stdio's buffer.
        if (!m_packFile.Open(packPath.c_str(), "rb")) return false;
        if (m_packFile.Seek(m_nStart, 0) != 0) {
            m_packFile.Close();
            return false;
        }
    } else {
        // Inflated once, here, from the pack file the index keeps open; every later read is a copy
        // from memory.
        CResources& index = m_pIndex ? *m_pIndex : m_resources;
        bool ok = false;
        if (Uncompress && m_nStoredSize <= INT_MAX) {
            std::unique_ptr<unsigned char[]> heap;
            unsigned char* stored = ReadStored(index, record, packPath, keptSerial, heap);
            if (stored) {
                unsigned char* data = nullptr;
                int size = m_nSize;
                if (Uncompress(&data, size, stored, static_cast<int>(m_nStoredSize)) && data) {
                    m_pData = m_pCursor = data;
                    // The hook's length bounds every read, whatever the index said.
                    m_nSize = size < m_nSize ? size : m_nSize;
                    m_nEnd = m_nStart + m_nSize;
                    ok = true;
                }
            }
        }
        if (!ok) {
            CLogText::LogMobile(plat::core::kError, "CResFile::Open %s: the entry cannot be inflated", path);
            m_nSize = 0;
            m_nStoredSize = 0;
            return false;
        }
    }
    m_bInPack = true;
    m_strPath = path;
    m_strFileName = FileNameOfPath(path);
    return true;
}

int CResFile::Close() {
    if (!m_bInPack) return CFileIO::Close();
    delete[] m_pData;
    m_pData = m_pCursor = nullptr;
    m_packFile.Close();
    m_bInPack = false;
    m_nSize = 0;
    m_nStoredSize = 0;
    m_nStart = m_nPosition = m_nEnd = 0;
    return 1;
}

int CResFile::Flush() {
    if (!m_bInPack) return CFileIO::Flush();
    if (!IsInMemory()) m_packFile.Flush();
    return 0;
}

long CResFile::Tell() {
    if (!m_bInPack) return CFileIO::Tell();
    if (IsInMemory()) return static_cast<long>(m_pCursor - m_pData);
    return m_nPosition - m_nStart;
}

int CResFile::Seek(long offset, int whence) {
    if (!m_bInPack) return CFileIO::Seek(offset, whence);
    const long current = IsInMemory() ? static_cast<long>(m_pCursor - m_pData) : m_nPosition - m_nStart;
    long target = 0;
    switch (whence) {
    case 0: target = offset; break;
    case 1: target = current + offset; break;
    case 2: target = m_nSize + offset; break;
    default: return -1;
    }
    if (target < 0) target = 0;
    if (target > m_nSize) target = m_nSize;
    if (IsInMemory()) {
        m_pCursor = m_pData + target;
        return static_cast<int>(target);
    }
    m_nPosition = m_nStart + static_cast<int>(target);
    m_packFile.Seek(m_nPosition, 0);
    return m_nPosition;
}

int CResFile::GetLength() {
    if (!m_bInPack) return CFileIO::GetLength();
    return m_nSize;
}

int CResFile::GetOpenedLength() {
    if (!m_bInPack) return CFileIO::GetOpenedLength();
    return m_nSize;
}

unsigned CResFile::Remaining() const {
    if (IsInMemory()) return static_cast<unsigned>(m_nSize - (m_pCursor - m_pData));
    return static_cast<unsigned>(m_nEnd - m_nPosition);
}

bool CResFile::ReadExact(void* out, unsigned n) {
    if (Remaining() < n) return false;
    if (IsInMemory()) {
        std::memcpy(out, m_pCursor, n);
        m_pCursor += n;
        return true;
    }
    const int got = m_packFile.Read(out, n);
    if (got > 0) m_nPosition += got;
    return got == static_cast<int>(n);
}

int CResFile::Read(void* buf, unsigned n) {
    if (!m_bInPack) return CFileIO::Read(buf, n);
    const unsigned left = Remaining();
    if (n > left) n = left;
    if (n == 0) return 0;
    if (IsInMemory()) {
        std::memcpy(buf, m_pCursor, n);
        m_pCursor += n;
        return static_cast<int>(n);
    }
    const int got = m_packFile.Read(buf, n);
    if (got > 0) m_nPosition += got;
    return got;
}

char* CResFile::Read() {
    if (!m_bInPack) return CFileIO::Read();
    char* buffer = new (std::nothrow) char[m_nSize > 0 ? m_nSize : 1];
    if (!buffer) return nullptr;
    const int got = Read(buffer, static_cast<unsigned>(m_nSize));
    if (got < m_nSize) std::memset(buffer + (got > 0 ? got : 0), 0, m_nSize - (got > 0 ? got : 0));
    return buffer;
}

// A value of the entry's bytes stored as `Wire` (the file format's width), answered as T.
// `plain` reads a loose file; it names the CFileIO member directly, since a pointer to the virtual member
// would dispatch back here.
template <class Wire, class T> T CResFile::GetValue(const std::function<T()>& plain) {
    if (!m_bInPack) return plain();
    Wire value{};
    if (!ReadExact(&value, sizeof(Wire))) return T{};
    return static_cast<T>(value);
}

int CResFile::GetC() {
    if (!m_bInPack) return CFileIO::GetC();
    signed char c = 0;
    return ReadExact(&c, 1) ? c : -1;
}

unsigned short CResFile::GetW() {
    return GetValue<unsigned short, unsigned short>([this] { return CFileIO::GetW(); });
}

unsigned char CResFile::GetBool() {
    if (!m_bInPack) return CFileIO::GetBool();
    unsigned char b = 0;
    if (!ReadExact(&b, 1)) return 0;
    // An inflated entry gives a truth value, a plain one the byte as stored.
    return IsInMemory() ? (b != 0 ? 1 : 0) : b;
}

unsigned char CResFile::GetByte() {
    return GetValue<unsigned char, unsigned char>([this] { return CFileIO::GetByte(); });
}
unsigned short CResFile::GetWord() {
    return GetValue<unsigned short, unsigned short>([this] { return CFileIO::GetWord(); });
}
short CResFile::GetShort() {
    return GetValue<short, short>([this] { return CFileIO::GetShort(); });
}
char CResFile::GetChar() {
    return GetValue<char, char>([this] { return CFileIO::GetChar(); });
}
float CResFile::GetFloat() {
    return GetValue<float, float>([this] { return CFileIO::GetFloat(); });
}
double CResFile::GetDouble() {
    return GetValue<double, double>([this] { return CFileIO::GetDouble(); });
}
int CResFile::GetInt() {
    return GetValue<int, int>([this] { return CFileIO::GetInt(); });
}
unsigned CResFile::GetUnsigned() {
    return GetValue<unsigned, unsigned>([this] { return CFileIO::GetUnsigned(); });
}
unsigned long long CResFile::GetULongLong() {
    return GetValue<unsigned long long, unsigned long long>([this] { return CFileIO::GetULongLong(); });
}

// The file format's long is 32 bits, whatever the width of long on this machine.
long CResFile::GetLong() {
    return GetValue<int32_t, long>([this] { return CFileIO::GetLong(); });
}
unsigned long CResFile::GetDWord() {
    return GetValue<uint32_t, unsigned long>([this] { return CFileIO::GetDWord(); });
}

void CResFile::ScanResource(const char* name, const char* dir, int first) {
    m_resources.ScanResource(name, dir, first);
}

void CResFile::ScanDataPacks(const char* dir) {
    for (const char* name : {"data00", "data01", "data02", "data03", "data04", "data05"}) ScanResource(name, dir, 0);
}

bool CResFile::IsMapResFileExist(const char* path) {
    if (!path) return false;
    const size_t rootLength = static_cast<size_t>(GetResourcePathSize());
    if (std::strlen(path) < rootLength) return false;
    return m_resources.IsExistResource(path + rootLength);
}

void CResFile::FreeResource() {
    m_resources.FreeResource();
}

bool CResFile::IsEmpty() {
    return m_resources.IsEmpty();
}

unsigned long CResFile::GetUnCompressResSize(const char*, CResources& index) {
    unsigned long total = 0;
    for (const auto& [key, record] : index.GetResourceList())
        total += record.nStoredSize != 0 ? record.nStoredSize : record.nSize;
    return total;
}

bool CResFile::UnCompressRes(const char* packPath, CResources& index) {
    CFileIO pack;
    if (!packPath || !pack.Open(packPath, "rb")) {
        CLogText::LogMobile(plat::core::kError, "CResFile::UnCompressRes %s: the pack cannot be opened",
                            packPath ? packPath : "");
        return false;
    }
    const auto& callback = index.GetUnCompressCallBackFunc();
    bool allWritten = true;
    for (const auto& [key, record] : index.GetResourceList()) {
        // The key comes from a downloaded file and becomes a path: it must stay under the root.
        if (!IsSafeResourceKey(key)) {
            CLogText::LogMobile(plat::core::kError, "CResFile::UnCompressRes %s: refused the entry name \"%s\"",
                                packPath, key.c_str());
            allWritten = false;
            continue;
        }
        const unsigned stored = record.nStoredSize != 0 ? record.nStoredSize : record.nSize;
        std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[stored > 0 ? stored : 1]);
        if (!bytes || stored > INT_MAX || pack.Seek(static_cast<long>(record.nOffset), 0) != 0 ||
            pack.Read(bytes.get(), stored) != static_cast<int>(stored)) {
            CLogText::LogMobile(plat::core::kError, "CResFile::UnCompressRes %s: the entry %s cannot be read", packPath,
                                key.c_str());
            allWritten = false;
            continue;
        }
        unsigned char* data = bytes.get();
        int length = static_cast<int>(record.nSize);
        std::unique_ptr<unsigned char[]> inflated;
        if (record.nStoredSize != 0) {
            unsigned char* out = nullptr;
            if (!Uncompress || !Uncompress(&out, length, bytes.get(), static_cast<int>(stored)) || !out) {
                // The hook has released its buffer: nothing to write or free.
                CLogText::LogMobile(plat::core::kError, "CResFile::UnCompressRes %s: the entry %s cannot be inflated",
                                    packPath, key.c_str());
                allWritten = false;
                continue;
            }
            inflated.reset(out);
            data = out;
        }
        if (callback) callback(packPath, stored);

        const std::string target = MakePath(key, true);
        CreateDir(GetDividePathName(target).c_str());
        CFileIO file;
        const bool underRoot = IsUnderResourceRoot(target);
        const bool opened = underRoot && file.Open(target.c_str(), "wb");
        bool written = opened && (length == 0 || file.Write(data, static_cast<unsigned>(length)) == length);
        if (file.Close() != 1) written = false;
        if (!written) {
            // "unpacking failed", in the Korean code page like the client's other Korean log texts.
            CLogText::LogMobile(plat::core::kError,
                                "CResFile::UnCompressRes \xbe\xd0\xc3\xe0 \xc7\xd8\xc1\xa6 \xbd\xc7\xc6\xd0 - %s",
                                key.c_str());
            allWritten = false;
        }
        // A target that did not open has its folder made again (never one outside the root).
        if (!opened && underRoot) CreateDir(GetDividePathName(target).c_str());
    }
    return allWritten;
}

bool IsSafeResourceKey(const std::string& key) {
    if (key.empty() || key.size() > CResources::MAX_NAME_LENGTH) return false;
    size_t segmentStart = 0;
    for (size_t i = 0; i <= key.size(); ++i) {
        const unsigned char c = i < key.size() ? static_cast<unsigned char>(key[i]) : '/';
        if (i < key.size() && (c < 0x20 || c == 0x7F)) return false;
        if (c != '/' && c != '\\') continue;
        const std::string_view segment(key.data() + segmentStart, i - segmentStart);
        // An empty first segment is an absolute path; an empty later one a doubled separator.
        if (segment.empty() || segment == "." || segment == "..") return false;
        segmentStart = i + 1;
    }
    return true;
}

namespace {

// The real path of a directory, or "" when it cannot be resolved.
std::string RealDirectory(const std::string& dir) {
    char* real = ::realpath(dir.empty() ? "." : dir.c_str(), nullptr);
    if (!real) return std::string();
    std::string result(real);
    std::free(real);
    return result;
}

} // namespace

bool IsUnderResourceRoot(const std::string& path) {
    std::string root = RealDirectory(GetResourcePath());
    if (root.empty()) return false;
    if (root.back() != '/') root += '/';
    const std::string name = GetDivideFileName(path);
    if (name.empty() || name == "." || name == "..") return false;
    const size_t cut = path.find_last_of("/\\");
    std::string dir = RealDirectory(cut == std::string::npos ? std::string(".") : path.substr(0, cut));
    if (dir.empty()) return false;
    if (dir.back() != '/') dir += '/';
    if (dir.compare(0, root.size(), root) != 0) return false;
    // A link in the file's own place would send the write elsewhere.
    struct stat st {};
    return ::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode);
}
