/*
 * Turns file names into full paths and reads or writes whole files. A named read goes through
 * fullPathForFilename, is noted in a bounded read log, and is then served by the installed reader
 * or, without one, straight from disk. The settings and the log share m_mutex, which is held only
 * to copy or change them, never while a path maker, a reader or the disk is at work. A failed read
 * gives empty data, the same as an empty file.
 */
#include "platform/files/file_utils.h"

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>

namespace plat::files {
namespace {

FileUtils* g_instance = nullptr;
std::mutex g_instanceMutex;

// Lets callers join folder and name by plain appending. An empty folder stays empty: a slash would
// turn it into the file system's root.
std::string WithSlash(const std::string& dir) {
    if (dir.empty() || dir.back() == '/') return dir;
    return dir + "/";
}

} // namespace

FileUtils* FileUtils::getInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance) g_instance = new FileUtils;
    return g_instance;
}

// Pointers handed out by getInstance end here. The next getInstance builds a new object, without
// the settings made on this one.
void FileUtils::destroyInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    delete g_instance;
    g_instance = nullptr;
}

void FileUtils::setResourceRoot(const std::string& dir) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_resourceRoot = WithSlash(dir);
}

std::string FileUtils::getResourceRoot() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_resourceRoot;
}

void FileUtils::setAssetRoot(const std::string& dir) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_assetRoot = WithSlash(dir);
}

std::string FileUtils::getAssetRoot() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_assetRoot;
}

void FileUtils::setWritablePath(const std::string& dir) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_writablePath = WithSlash(dir);
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Until a writable path is set, the resource root stands in for it.
    return m_writablePath.empty() ? m_resourceRoot : m_writablePath;
}

void FileUtils::setDataReader(DataReader reader) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_reader = std::move(reader);
}

void FileUtils::setPathMaker(PathMaker maker) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pathMaker = std::move(maker);
}

bool FileUtils::hasDataReader() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<bool>(m_reader);
}

void FileUtils::addSearchPath(const std::string& dir) {
    if (dir.empty()) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string folder = WithSlash(dir);
    // Compared with the slash added, so "img" and "img/" count as one folder. The first position
    // is kept, and it decides the search order.
    if (std::find(m_searchPaths.begin(), m_searchPaths.end(), folder) == m_searchPaths.end())
        m_searchPaths.push_back(folder);
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_searchPaths;
}

// Works on copies taken under the lock, so the path maker may call back into this object without
// deadlocking on m_mutex.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
    PathMaker maker;
    std::string root;
    std::vector<std::string> searchPaths;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        maker = m_pathMaker;
        root = m_resourceRoot;
        searchPaths = m_searchPaths;
    }
    // A path maker decides alone: absolute names and search paths aren't looked at.
    if (maker) return maker(name);
    if (!name.empty() && name[0] == '/') return name;
    for (const std::string& folder : searchPaths) {
        // Relative folders hang off the resource root: root "/res/", folder "img/" and name
        // "a.png" give "/res/img/a.png". folder[0] is there to read because addSearchPath refuses
        // empty names.
        const std::string path = (folder[0] == '/' ? folder : root + folder) + name;
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return path;
    }
    // Not checked for existence, so a missing file still yields a path and the failure shows when
    // it is opened.
    return root + name;
}

bool FileUtils::readFileDirect(const std::string& fullPath, Data& out) {
    out.clear();
    FILE* file = std::fopen(fullPath.c_str(), "rb");
    if (!file) return false;
    // Only a regular file has a size to read: a directory opens too, and its end offset is a huge
    // number that must never become an allocation.
    struct stat st {};
    bool ok = ::fstat(fileno(file), &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        out.resize(static_cast<size_t>(st.st_size));
        // A short read counts as failure, so callers never get part of a file.
        if (!out.empty() && std::fread(out.data(), 1, out.size(), file) != out.size()) ok = false;
    }
    std::fclose(file);
    if (!ok) out.clear();
    return ok;
}

Data FileUtils::getDataFromFile(const std::string& name) const {
    // Resolved before the lock below, since fullPathForFilename takes the same non-recursive
    // mutex.
    std::string path = fullPathForFilename(name);
    DataReader reader;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        reader = m_reader;
        // Logged before the read, so failed attempts appear too.
        m_readLog.push_back(path);
        while (m_readLog.size() > kReadLogLines) m_readLog.pop_front();
    }
    Data data;
    if (reader) {
        // Whatever a failing reader left in data is thrown away.
        if (!reader(path, data)) data.clear();
    } else if (!readFileDirect(path, data)) {
        data.clear();
    }
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    Data data = getDataFromFile(name);
    return std::string(data.begin(), data.end());
}

// Reads below the asset root only, past the path maker, search paths, data reader and read log.
Data FileUtils::getAssetData(const std::string& relative) const {
    Data data;
    if (!readFileDirect(getAssetRoot() + relative, data)) data.clear();
    return data;
}

bool FileUtils::isFileExist(const std::string& name) const {
    struct stat st {};
    return ::stat(fullPathForFilename(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::writeDataToFile(const Data& data, const std::string& fullPath) const {
    FILE* file = std::fopen(fullPath.c_str(), "wb");
    if (!file) return false;
    bool ok = data.empty() || std::fwrite(data.data(), 1, data.size(), file) == data.size();
    // fclose writes out what is still buffered, so its result counts too. It stands first in the
    // expression so that the file is closed even after a failed write.
    ok = (std::fclose(file) == 0) && ok;
    return ok;
}

std::vector<std::string> FileUtils::readLog() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return {m_readLog.begin(), m_readLog.end()};
}

void FileUtils::clearReadLog() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_readLog.clear();
}

} // namespace plat::files
