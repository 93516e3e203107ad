/*
 * Keeps settings as text in a map, converts them to and from typed values at each call, and
 * records operations in a bounded log. Setters change memory and mark it dirty; the file is
 * written by `flush` or, when changes are pending, by the destructor. One mutex guards the
 * entries, the dirty flag and the log, and the helpers `note`, `lookup` and `flushLocked` expect
 * it to be held already. A typed getter whose stored text does not parse returns the default.
 */
#include "platform/store/user_default.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/files/file_utils.h"

namespace plat::store {
namespace {

UserDefault* g_instance = nullptr;
std::mutex g_instanceMutex;
const char* const kTag = "plat.userdefault";
const char* const kHeader = UserDefault::kFileHeader;

std::string Safe(const char* key) {
    return key ? key : "";
}

// Takes the whole text or nothing: "12x" stops at the x and fails, and "2147483648" fits long long
// but not int, so it fails too. Empty text needs its own test, as strtoll would return 0 with
// `end` at the terminator.
bool ParseInteger(const std::string& text, int& out) {
    if (text.empty()) return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (*end || errno || value < -2147483648LL || value > 2147483647LL) return false;
    out = static_cast<int>(value);
    return true;
}

// strtod also reads "inf" and "nan", so such values written by the double setter are found again.
bool ParseReal(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (*end) return false;
    out = value;
    return true;
}

// The longest text from the formats used here is 24 characters, as in -1.7976931348623157e+308, so
// the buffer does not cut it.
std::string Format(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

} // namespace

UserDefault* UserDefault::getInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance) g_instance = new UserDefault;
    return g_instance;
}

void UserDefault::destroyInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    // Deleting may write the file. A concurrent `getInstance` waits on the mutex and only then
    // loads it, so it sees the finished write.
    delete g_instance;
    g_instance = nullptr;
}

UserDefault::UserDefault() {
    std::string folder = files::FileUtils::getInstance()->getWritablePath();
    if (folder.empty()) return;
    m_path = folder + kFileName;
    openKeyValueFile(m_path, kHeader, m_entries, kTag, m_path);
}

UserDefault::~UserDefault() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_dirty) flushLocked();
}

void UserDefault::note(std::string line) {
    m_log.push_back(std::move(line));
    while (m_log.size() > kLogLines) m_log.pop_front();
}

void UserDefault::set(const char* key, std::string text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!key || !*key) return;
    // The log line copies `text`, so it must come before the move below.
    note("set " + Safe(key) + "=" + text);
    m_entries[key] = std::move(text);
    m_dirty = true;
}

// Leaves `text` alone when the key is null or has no entry.
bool UserDefault::lookup(const char* key, std::string& text) {
    auto it = key ? m_entries.find(key) : m_entries.end();
    if (it == m_entries.end()) return false;
    text = it->second;
    return true;
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string text;
    // Only the two words `setBoolForKey` writes count: a stored "1" gives the default and is
    // logged as such.
    bool value = defaultValue, found = lookup(key, text) && (text == "true" || text == "false");
    if (found) value = text == "true";
    note("get " + Safe(key) + " -> " + (value ? "true" : "false") + (found ? "" : " (default)"));
    return value;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string text;
    int value = defaultValue;
    // The type is not stored with the text: 3.0 set as a double is written "3" and reads back here
    // as 3, while 2.5 fails to parse and gives the default.
    bool found = lookup(key, text) && ParseInteger(text, value);
    if (!found) value = defaultValue;
    note("get " + Safe(key) + " -> " + std::to_string(value) + (found ? "" : " (default)"));
    return value;
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string text;
    double value = defaultValue;
    bool found = lookup(key, text) && ParseReal(text, value);
    if (!found) value = defaultValue;
    note("get " + Safe(key) + " -> " + Format("%.17g", value) + (found ? "" : " (default)"));
    return value;
}

// Widening the default to double and back loses nothing. The lock is taken inside
// `getDoubleForKey`; holding it here too would deadlock.
float UserDefault::getFloatForKey(const char* key, float defaultValue) {
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string text;
    bool found = lookup(key, text);
    if (!found) text = defaultValue;
    note("get " + Safe(key) + " -> " + text + (found ? "" : " (default)"));
    return text;
}

void UserDefault::setBoolForKey(const char* key, bool value) {
    set(key, value ? "true" : "false");
}
void UserDefault::setIntegerForKey(const char* key, int value) {
    set(key, std::to_string(value));
}
// Nine and seventeen significant digits read back to the very same float and double.
void UserDefault::setFloatForKey(const char* key, float value) {
    set(key, Format("%.9g", value));
}
void UserDefault::setDoubleForKey(const char* key, double value) {
    set(key, Format("%.17g", value));
}
void UserDefault::setStringForKey(const char* key, const std::string& value) {
    set(key, value);
}

void UserDefault::deleteValueForKey(const char* key) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The null test must come first, since erase would build a string from the pointer. Deleting
    // an absent key leaves both the flag and the log as they were.
    if (!key || !m_entries.erase(key)) return;
    note("delete " + Safe(key));
    m_dirty = true;
}

bool UserDefault::hasKey(const char* key) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return key && m_entries.count(key);
}

bool UserDefault::flush() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return flushLocked();
}

bool UserDefault::flushLocked() {
    note("flush");
    if (m_path.empty()) return true; // memory only
    if (!writeKeyValueFile(m_path, kHeader, m_entries, 0644)) {
        core::Log::write(core::kError, kTag, "cannot write " + m_path);
        return false;
    }
    // Cleared only after a successful write: after a failure, pending changes stay marked and the
    // destructor tries again.
    m_dirty = false;
    return true;
}

std::vector<std::string> UserDefault::operationLog() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Copied under the lock, so later calls do not alter the list the caller holds.
    return {m_log.begin(), m_log.end()};
}

void UserDefault::clearOperationLog() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_log.clear();
}

std::vector<std::string> UserDefault::keys() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> out;
    for (const auto& entry : m_entries) out.push_back(entry.first);
    return out;
}

std::string UserDefault::dump() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string out;
    // Fields are not escaped here, so a value with a line feed spans several lines; the result is
    // not in the form the file reader takes.
    for (const auto& [key, value] : m_entries) out += key + "=" + value + "\n";
    return out;
}

} // namespace plat::store
