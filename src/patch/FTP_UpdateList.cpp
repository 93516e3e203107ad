#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <vector>
#include <zlib.h>

#include "core/LogText.h"
#include "core/ResourcePath.h"
#include "core/Sha256.h"
#include "patch/FTP_Update.h"
#include "resource/ResFile.h"
#include "resource/Resources.h"

namespace {

constexpr size_t kReadBlock = 32 * 1024;

} // namespace

bool CFTP_Update::CRC_Read(std::string name, PatchFileList* list, ListRead* read) {
    if (!list) return false;
    const std::string path = MakePath(name);
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    CPatchListReader reader(list, name);
    std::vector<char> block(kReadBlock);
    size_t got = 0;
    while ((got = std::fread(block.data(), 1, block.size(), file)) > 0) reader.Feed(block.data(), got);
    reader.Finish();
    if (read) {
        read->refused = reader.GetRefusedCount();
        read->endedInLine = reader.EndedInsideALine();
    }
    if (std::ferror(file))
        CLogText::LogMobile(plat::core::kError, "patch list %s: read error, the rest is missing", name.c_str());
    std::fclose(file);
    return true;
}

bool CFTP_Update::CRC_Update(std::string path, strFileInfo entry, bool blankDigest) {
    if (!IsUnderResourceRoot(path)) return false;
    FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) return false;
    const std::string line = FormatPatchListLine(entry, blankDigest);
    const bool written = std::fwrite(line.data(), 1, line.size(), file) == line.size();
    return (std::fclose(file) == 0) && written;
}

int CFTP_Update::SetDownList(int outcome) {
    if (outcome == CHECK_FETCH_ALL) {
        m_mapDownload = m_mapServer;
    } else if (outcome == CHECK_FETCH_DIFFERENCE) {
        PatchFileList work = m_mapLocal;
        PatchFileList result;
        for (const auto& [key, server] : m_mapServer) {
            const auto local = work.find(key);
            if (local == work.end()) {
                result[key] = server;
                continue;
            }
            // A file that is missing never counts as present, whatever size the list gives.
            const int64_t size = GetFileSize(MakePath(key).c_str());
            if (!local->second.SameDigest(server.digest) || size < 0 || static_cast<uint64_t>(size) != server.nSize)
                result[key] = server;
            work.erase(local);
        }
        m_mapDownload = std::move(result);
        // What is left is no longer on the server: it is marked in the local list and deleted now,
        // before the player is asked whether to download.
        for (const auto& [key, entry] : work) {
            CRC_Update(MakePath("crc.txt"), entry, true);
            if (!RemoveResourceFile(key))
                CLogText::LogMobile(plat::core::kError, "patch: the withdrawn file %s cannot be deleted", key.c_str());
        }
    }
    return 0;
}

namespace {

// Whether the name is one of the packs the data load indexes: "<name>_GG_NNNN.res".
bool IsPackName(const std::string& name) {
    static constexpr const char* kShape = "_00_0000.res"; // '0' stands for any digit
    const size_t length = std::strlen(kShape);
    if (name.size() <= length) return false;
    for (size_t i = 0; i < length; ++i) {
        const char c = name[name.size() - length + i];
        if (kShape[i] == '0' ? !std::isdigit(static_cast<unsigned char>(c)) : c != kShape[i]) return false;
    }
    return true;
}

// Why the installed file at `path` is not what its list line says, or null when it is: a folder or
// anything but a plain file in its place, another size, a pack whose index does not read whole, or
// other bytes.
const char* InstallFault(const std::string& path, const strFileInfo& entry, std::string& reason) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return "it is missing";
    if (!S_ISREG(st.st_mode)) return S_ISDIR(st.st_mode) ? "a folder stands in its place" : "it is no plain file";
    if (static_cast<uint64_t>(st.st_size) != entry.nSize) return "its size is not the listed one";
    std::unique_ptr<unsigned char[]> index;
    std::vector<PackIndexEntry> entries;
    if (IsPackName(entry.strName) && !CResources::ReadPackIndex(path.c_str(), index, entries, &reason))
        return "its index does not read whole";
    unsigned char digest[SHA256::DIGEST_SIZE];
    if (!sha256ByFile(path, digest)) return "it cannot be read";
    if (!entry.SameDigest(digest)) return "its SHA-256 is not the listed one";
    return nullptr;
}

bool HasDigest(const strFileInfo& entry) {
    for (unsigned char byte : entry.digest)
        if (byte != 0) return true;
    return false;
}

} // namespace

int CFTP_Update::CheckInstall() {
    PatchFileList installed;
    if (!CRC_Read("crc.txt", &installed)) return 0;
    int damaged = 0;
    for (const auto& [key, entry] : installed) {
        // A line without a digest is being fetched already.
        if (!HasDigest(entry) || IsPatcherOwnFile(key)) continue;
        const std::string path = MakePath(key);
        if (!IsUnderResourceRoot(path)) continue;
        std::string reason;
        const char* fault = InstallFault(path, entry, reason);
        if (!fault) continue;
        ++damaged;
        CLogText::LogMobile(plat::core::kWarn, "patch: the installed %s is damaged (%s%s%s): it is fetched again",
                            key.c_str(), fault, reason.empty() ? "" : ": ", reason.c_str());
        // The line without its digest: the comparison takes the file for one still to fetch.
        CRC_Update(MakePath("crc.txt"), entry, true);
        // The fetched file takes the name by a rename, which a folder would refuse.
        std::error_code error;
        if (std::filesystem::is_directory(std::filesystem::symlink_status(path, error)) &&
            std::filesystem::remove_all(path, error) == static_cast<std::uintmax_t>(-1))
            CLogText::LogMobile(plat::core::kError, "patch: the folder in the place of %s cannot be removed: %s",
                                key.c_str(), error.message().c_str());
    }
    return damaged;
}

uint64_t CFTP_Update::GetTotalFileSize(const PatchFileList* list) {
    uint64_t total = 0;
    if (list)
        for (const auto& [key, entry] : *list) total += entry.nSize;
    return total;
}

bool CFTP_Update::CheckSameFile(std::string key, strFileInfo* entry) {
    return entry && CheckSameFileAt(MakePath(key), *entry);
}

bool CFTP_Update::CheckSameFileAt(const std::string& path, const strFileInfo& entry) {
    const int64_t size = GetFileSize(path.c_str());
    if (size < 0 || static_cast<uint64_t>(size) != entry.nSize) return false;
    unsigned char digest[SHA256::DIGEST_SIZE];
    // A digest that cannot be computed is no match, even for an entry that lists none.
    if (!sha256ByFile(path, digest)) return false;
    return entry.SameDigest(digest);
}

int64_t CFTP_Update::GetFileSize(const char* path) {
    struct stat st {};
    if (!path || ::stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

int CFTP_Update::GetFileCRC(const char* name) {
    FILE* file = std::fopen(MakePath(name ? name : "").c_str(), "rb");
    if (!file) return 0;
    if (m_vReadBuffer.size() != kReadBlock) m_vReadBuffer.resize(kReadBlock);
    uLong crc = crc32(0L, Z_NULL, 0);
    size_t got = 0;
    while ((got = std::fread(m_vReadBuffer.data(), 1, m_vReadBuffer.size(), file)) > 0)
        crc = crc32(crc, m_vReadBuffer.data(), static_cast<uInt>(got));
    std::fclose(file);
    return static_cast<int>(static_cast<uint32_t>(crc));
}

std::string CFTP_Update::GetVersion(std::string name) {
    FILE* file = std::fopen(MakePath(name).c_str(), "rb");
    if (!file) return std::string();
    char line[260] = {};
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    return read ? std::string(line) : std::string();
}

bool CFTP_Update::VersionCompare() {
    const std::string local = GetVersion("version.txt");
    const std::string server = GetVersion("versionserver.txt");
    return !local.empty() && !server.empty() && local == server;
}
