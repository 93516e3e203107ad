#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// Stand-in for the engine's file-utility singleton: the resource root and the packaged-assets root,
// whole-file reads, existence tests, and the two hooks the game installs at launch (a data reader that
// serves files from the resource packs, and a path maker that turns a relative name into a full path).
namespace plat::files {

using Data = std::vector<uint8_t>;

class FileUtils {
public:
    // Reads the file at the full path into `out`; false when it cannot be read.
    using DataReader = std::function<bool(const std::string& fullPath, Data& out)>;
    // Turns a name as the engine was given it into the full path to read.
    using PathMaker = std::function<std::string(const std::string& name)>;

    static FileUtils* getInstance();
    static void destroyInstance();

    void setResourceRoot(const std::string& dir); // stored with a trailing "/"
    std::string getResourceRoot() const;
    void setAssetRoot(const std::string& dir); // the app's packaged copy (read-only)
    std::string getAssetRoot() const;
    void setWritablePath(const std::string& dir);
    std::string getWritablePath() const; // defaults to the resource root

    void setDataReader(DataReader reader);
    void setPathMaker(PathMaker maker);
    bool hasDataReader() const;

    // Folders a relative name is looked for in, in the order added (a folder is kept once; a relative
    // folder is under the resource root).
    void addSearchPath(const std::string& dir);
    std::vector<std::string> getSearchPaths() const;

    // The full path the engine opens for a name: the path maker's answer when one is installed,
    // else an absolute name as it is, else the first search path that holds the file, else the
    // resource root then the name.
    std::string fullPathForFilename(const std::string& name) const;

    // Whole-file read through the data reader hook when installed, else from the file system.
    Data getDataFromFile(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const;
    // Reads straight from the file system, bypassing the hook.
    static bool readFileDirect(const std::string& fullPath, Data& out);
    // Reads a file of the packaged assets (relative to the asset root).
    Data getAssetData(const std::string& relative) const;

    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& path) const;
    bool writeDataToFile(const Data& data, const std::string& fullPath) const;

    // The names of the files read through getDataFromFile, in order (the inspector shows them), the
    // most recent kReadLogLines kept: a session reads files without end.
    static constexpr size_t kReadLogLines = 1000;
    std::vector<std::string> readLog() const;
    void clearReadLog();

private:
    FileUtils() = default;

    mutable std::mutex m_mutex;
    std::string m_resourceRoot;
    std::string m_assetRoot;
    std::string m_writablePath;
    std::vector<std::string> m_searchPaths;
    DataReader m_reader;
    PathMaker m_pathMaker;
    mutable std::deque<std::string> m_readLog;
};

} // namespace plat::files
