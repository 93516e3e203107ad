#pragma once
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/store/key_value_file.h"

// The engine's user-default store: small settings by key, kept as text and read back with the type the
// caller asks for (a value that does not read as that type gives the default). The entries live in
// memory; flush() writes them to "UserDefault.txt" in FileUtils' writable folder, and destroyInstance()
// flushes what is still unwritten. A file that cannot be read back is logged and the store starts empty.
// Without a writable folder the store stays in memory. Safe to call from any thread.
namespace plat::store {

class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.txt";
    // The file's first line.
    static constexpr const char* kFileHeader = "umbrafel-userdefault 1";

    static UserDefault* getInstance();
    static void destroyInstance();

    bool getBoolForKey(const char* key, bool defaultValue = false);
    int getIntegerForKey(const char* key, int defaultValue = 0);
    float getFloatForKey(const char* key, float defaultValue = 0.f);
    double getDoubleForKey(const char* key, double defaultValue = 0.0);
    std::string getStringForKey(const char* key, const std::string& defaultValue = "");

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);
    void deleteValueForKey(const char* key);
    bool hasKey(const char* key) const;

    // Writes the entries to the file; false when it cannot be written (logged).
    bool flush();
    // The file's full path ("" without a writable folder).
    std::string getFilePath() const { return m_path; }

    // For the inspector: every get, set, delete and flush as one line ("set m_frame=true",
    // "get LastServerIndex -> 3 (default)"), the most recent kLogLines kept; and the current entries.
    static constexpr size_t kLogLines = 1000;
    std::vector<std::string> operationLog() const;
    void clearOperationLog();
    std::vector<std::string> keys() const;
    std::string dump() const;

private:
    UserDefault();
    ~UserDefault();
    void set(const char* key, std::string text);
    // The stored text of the key; false when missing.
    bool lookup(const char* key, std::string& text);
    void note(std::string line);
    bool flushLocked();

    mutable std::mutex m_mutex;
    std::string m_path;
    Entries m_entries;
    bool m_dirty = false;
    std::deque<std::string> m_log;
};

} // namespace plat::store
