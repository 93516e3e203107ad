/*
 * Turns a map of strings into a text file of a header line and one escaped, tab-separated line per
 * entry, and back. Both fields are escaped on writing, so a raw tab or line feed can serve as a
 * separator; that lets reading split the lines first and unescape afterwards. A write goes to a
 * temporary file that is then renamed over the real one, so opening first removes temporaries
 * whose rename never came and then reads. Nothing here takes a lock: callers must keep operations
 * on one path apart.
 */
#include "platform/store/key_value_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/core/log.h"
#include "platform/files/file_utils.h"

namespace plat::store {

std::string escapeField(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

namespace {

// `out` is cleared first, so it must not be the same string as `text`. After false it holds what
// was decoded before the bad escape.
bool UnescapeRange(const std::string& text, size_t begin, size_t end, std::string& out) {
    out.clear();
    for (size_t i = begin; i < end; ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i >= end) return false;
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return false;
        }
    }
    return true;
}

} // namespace

bool unescapeField(const std::string& text, std::string& out) {
    return UnescapeRange(text, 0, text.size(), out);
}

ReadResult readKeyValueFile(const std::string& path, const std::string& header, Entries& entries, std::string& error) {
    entries.clear();
    files::Data data;
    if (!files::FileUtils::readFileDirect(path, data)) return ReadResult::Missing;
    std::string text(data.begin(), data.end());
    size_t lineEnd = text.find('\n');
    if (lineEnd == std::string::npos || text.compare(0, lineEnd, header) != 0) {
        error = "header is not \"" + header + "\"";
        return ReadResult::Corrupt;
    }
    // Lines gather here and reach `entries` only by a swap, so a malformed line halfway leaves the
    // caller's map empty, not half filled. A key found on two lines keeps the later value.
    Entries read;
    size_t lineNumber = 1;
    for (size_t at = lineEnd + 1; at < text.size(); at = lineEnd + 1) {
        ++lineNumber;
        lineEnd = text.find('\n', at);
        if (lineEnd == std::string::npos) {
            // The end of a write the device lost: the whole lines before it stand.
            error = "line " + std::to_string(lineNumber) + ", the last, is cut short: dropped";
            entries.swap(read);
            return ReadResult::CutShort;
        }
        // The search can run past this line, and a tab beyond `lineEnd` belongs to a later one: in
        // "ab\nc\td\n" the line "ab" ends at 2 but finds the tab at 4, so it is malformed.
        size_t tab = text.find('\t', at);
        std::string key, value;
        if (tab == std::string::npos || tab > lineEnd || !UnescapeRange(text, at, tab, key) ||
            !UnescapeRange(text, tab + 1, lineEnd, value) || key.empty()) {
            error = "line " + std::to_string(lineNumber) + " is malformed";
            return ReadResult::Corrupt;
        }
        read[key] = value;
    }
    entries.swap(read);
    return ReadResult::Ok;
}

bool writeKeyValueFile(const std::string& path, const std::string& header, const Entries& entries, mode_t mode) {
    std::string text = header + "\n";
    for (const auto& [key, value] : entries) text += escapeField(key) + "\t" + escapeField(value) + "\n";
    // A fresh name beside the file, created exclusively: a file or a link planted under a fixed name
    // would otherwise be opened, and written through, in its place.
    std::string temporary = path + ".XXXXXX";
    // The call writes the chosen characters over the X's, hence the mutable `data()`; the rename
    // and unlink below then use the real name.
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, mode) == 0; // mkostemp makes it 0600
    size_t written = 0;
    // A write may take fewer bytes than asked: with 10 to go and 4 taken, the next turn sends the
    // remaining 6.
    while (ok && written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false;
        else
            written += static_cast<size_t>(n);
    }
    // On the device before its name: a power loss after the rename must not leave an empty file.
    while (ok && ::fsync(fd) != 0)
        if (errno != EINTR) ok = false;
    // The close stands first in the expression so that the descriptor is released even after an
    // earlier step failed.
    ok = (::close(fd) == 0) && ok;
    // The rename replaces the name itself: a link standing there is replaced, its target untouched.
    if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

void openKeyValueFile(const std::string& path, const std::string& header, Entries& entries, const char* tag,
                      const std::string& shownName) {
    if (const size_t removed = removeLeftTemporaries(path))
        core::Log::write(core::kWarn, tag,
                         "removed " + std::to_string(removed) + " temporary file(s) an unfinished write left beside " +
                             shownName);
    std::string error;
    const ReadResult read = readKeyValueFile(path, header, entries, error);
    if (read == ReadResult::Corrupt)
        core::Log::write(core::kError, tag, shownName + " is unreadable (" + error + "); starting empty");
    else if (read == ReadResult::CutShort)
        core::Log::write(core::kWarn, tag, shownName + ": " + error + "; the whole lines are kept");
}

// Must not run while a write to the same path is under way: its live temporary fits the very name
// pattern removed here.
size_t removeLeftTemporaries(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    // Names are gathered first and removed after the scan, since POSIX leaves open whether readdir
    // returns entries removed meanwhile.
    std::vector<std::string> left;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // mkostemp's six letters and digits after the file's own name.
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(),
                        [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
            left.push_back(folder + name);
    }
    ::closedir(dir);
    size_t removed = 0;
    for (const std::string& file : left) {
        // lstat looks at a link itself, so even one that points to a folder is unlinked, while a
        // real folder is left.
        struct stat st {};
        if (::lstat(file.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && ::unlink(file.c_str()) == 0) ++removed;
    }
    return removed;
}

} // namespace plat::store
