#include "platform/store/key_value_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    Entries read;
    size_t lineNumber = 1;
    for (size_t at = lineEnd + 1; at < text.size(); at = lineEnd + 1) {
        ++lineNumber;
        lineEnd = text.find('\n', at);
        if (lineEnd == std::string::npos) {
            error = "line " + std::to_string(lineNumber) + " is cut short";
            return ReadResult::Corrupt;
        }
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
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, mode) == 0; // mkostemp makes it 0600
    size_t written = 0;
    while (ok && written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false;
        else
            written += static_cast<size_t>(n);
    }
    ok = (::close(fd) == 0) && ok;
    // The rename replaces the name itself: a link standing there is replaced, its target untouched.
    if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

} // namespace plat::store
