/*
 * Keeps string entries in memory behind one mutex and rewrites the whole file on a change, so
 * nothing waits for a flush and destroying the instance has nothing left to save. The single
 * instance is built under a separate mutex, and its constructor loads the file. Methods that
 * change entries lock first and then call `save`, which relies on that lock.
 */
#include "platform/store/secure_store.h"

#include "platform/core/log.h"
#include "platform/files/file_utils.h"

namespace plat::store {
namespace {

SecureStore* g_instance = nullptr;
std::mutex g_instanceMutex;
const char* const kTag = "plat.securestore";
const char* const kHeader = "umbrafel-securestore 1";

} // namespace

SecureStore* SecureStore::getInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance) g_instance = new SecureStore;
    return g_instance;
}

void SecureStore::destroyInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    delete g_instance;
    g_instance = nullptr;
}

SecureStore::SecureStore() {
    std::string folder = files::FileUtils::getInstance()->getWritablePath();
    if (folder.empty()) return;
    m_path = folder + kFileName;
    // The log names the file and a line number at most, never content.
    openKeyValueFile(m_path, kHeader, m_entries, kTag, "the secure store file");
}

// Call with `m_mutex` held; locking it again here would deadlock. An empty path means memory only
// and counts as success.
bool SecureStore::save() {
    if (m_path.empty()) return true;
    if (writeKeyValueFile(m_path, kHeader, m_entries, 0600)) return true;
    core::Log::write(core::kError, kTag, "cannot write the secure store file");
    return false;
}

bool SecureStore::setString(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The reader refuses a file with an empty key as malformed, so letting one in would lose every
    // entry at the next start.
    if (key.empty()) return false;
    m_entries[key] = value;
    return save();
}

std::string SecureStore::getString(const std::string& key, const std::string& defaultValue) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find(key);
    return it == m_entries.end() ? defaultValue : it->second;
}

bool SecureStore::has(const std::string& key) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries.count(key) != 0;
}

void SecureStore::remove(const std::string& key) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Removing an absent key costs no write. A failed write shows only in the log.
    if (m_entries.erase(key)) save();
}

void SecureStore::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.clear();
    save();
}

std::vector<std::string> SecureStore::keyNames() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> out;
    for (const auto& entry : m_entries) out.push_back(entry.first);
    return out;
}

} // namespace plat::store
