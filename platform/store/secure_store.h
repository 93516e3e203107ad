#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "platform/store/key_value_file.h"

// The platform's credential store (the phone's keystore-backed storage), kept apart from the user
// defaults. Values are never written to the log, never shown by the inspector and never copied into any
// other store; only key names may be listed. Each change is written at once to "secure_store.dat" in the
// writable folder, a file only its owner may read (mode 0600); without a writable folder the store is
// memory only. Safe to call from any thread.
namespace plat::store {

class SecureStore {
public:
    static constexpr const char* kFileName = "secure_store.dat";

    static SecureStore* getInstance();
    static void destroyInstance();

    // False when the value could not be written to the file (it is kept in memory all the same).
    bool setString(const std::string& key, const std::string& value);
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    bool has(const std::string& key) const;
    void remove(const std::string& key);
    void clear();

    // Key names only, for the inspector.
    std::vector<std::string> keyNames() const;
    std::string getFilePath() const { return m_path; }

private:
    SecureStore();
    bool save();

    mutable std::mutex m_mutex;
    std::string m_path;
    Entries m_entries;
};

} // namespace plat::store
