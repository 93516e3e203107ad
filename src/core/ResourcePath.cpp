/*
 * Builds file paths by putting a stored root before a checked name, and cuts that root off again
 * by its length. Two roots are kept, but one switch decides for both whether the builders prepend
 * them. The builders pass names through AcceptName first, so a refused name yields an empty path.
 * A root has to be set before paths are built from it, because the builders copy its text as it is
 * at the call.
 */
#include "core/ResourcePath.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "core/LogText.h"

namespace {

// The roots are plain strings so that a root of any length fits.
std::string& ResourceRoot() {
    // Built on the first call, so a caller that runs during static initialization still finds a
    // constructed string.
    static std::string root;
    return root;
}

std::string& IpaRoot() {
    static std::string root;
    return root;
}

std::string& NowDir() {
    static std::string dir;
    return dir;
}

bool g_bRootSet = false;

// Looks for a segment that is exactly "..", with either slash as separator: "a/../b" has one,
// "a..b" and ".../b" do not.
bool HasParentSegment(std::string_view name) {
    if (name.find("..") == std::string_view::npos) return false; // the usual name, at memchr's pace
    size_t start = 0;
    // Runs one past the last character so that the end of the name closes the final segment;
    // otherwise "a/.." would pass.
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i < name.size() && name[i] != '/' && name[i] != '\\') continue;
        if (name.substr(start, i - start) == "..") return true;
        start = i + 1;
    }
    return false;
}

// The name, when it may stand under the root; else a log line and false.
bool AcceptName(const std::string& name) {
    if (IsSafeResourceName(name)) return true;
    CLogText::LogMobile(plat::core::kWarn,
                        "resource path: the name \"%s\" leaves the resource root; it is treated as missing",
                        name.c_str());
    return false;
}

int SetRoot(std::string& root, const char* dir) {
    root = dir ? dir : "";
    root += '/';
    g_bRootSet = true;
    return static_cast<int>(root.size());
}

void WithDir(std::string& path, const std::string& root, const std::string& dir, const std::string& file) {
    // Emptied before the names are checked, so a refusal never leaves the previous path behind.
    // For the same reason `path` must not be the same string as `dir`, `file` or `root`.
    path.clear();
    if (!AcceptName(dir) || !AcceptName(file)) return;
    path.reserve((g_bRootSet ? root.size() : 0) + dir.size() + 1 + file.size());
    if (g_bRootSet) path = root;
    path += dir;
    if (!dir.empty() && dir.back() != '/') path += '/';
    // Marks where the file part begins, since only that part is converted. Root "/data/", dir "ui"
    // and file "a\b.png" give "/data/ui/a/b.png", with the mark at 9.
    const size_t at = path.size();
    path += file;
    std::replace(path.begin() + static_cast<std::ptrdiff_t>(at), path.end(), '\\', '/');
}

std::string WithDir(const std::string& root, const std::string& dir, const std::string& file) {
    std::string path;
    WithDir(path, root, dir, file);
    return path;
}

} // namespace

int SetResourcePath(const char* dir) {
    return SetRoot(ResourceRoot(), dir);
}

void SetResourcePath(bool on) {
    g_bRootSet = on;
    ResourceRoot() += '/';
}

void ClearResourcePath() {
    ResourceRoot().clear();
    IpaRoot().clear();
    g_bRootSet = false;
}

const char* GetResourcePath() {
    return ResourceRoot().c_str();
}

int GetResourcePathSize() {
    return static_cast<int>(ResourceRoot().size());
}

const char* GetFileNameWithoutResourcePath(const char* path) {
    if (!path) return path;
    size_t skip = static_cast<size_t>(GetResourcePathSize());
    // strnlen stops at the terminator, so with a root of 6 characters "/da" gives its own empty
    // tail. The result points into `path` and lives only as long as it does.
    return path + strnlen(path, skip);
}

std::string GetFileNameWithoutResourcePath(const std::string& path) {
    size_t skip = static_cast<size_t>(GetResourcePathSize());
    return skip < path.size() ? path.substr(skip) : std::string();
}

std::string GetBackSlashToSlash(const std::string& text) {
    std::string out = text;
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

bool IsSafeResourceName(const std::string& name) {
    if (!name.empty() && (name[0] == '/' || name[0] == '\\')) return false;
    return !HasParentSegment(name);
}

bool LeavesResourceRoot(const std::string& path) {
    const std::string& root = ResourceRoot();
    // An empty root would match the start of every path, so it is ruled out before the comparison.
    if (root.empty() || path.compare(0, root.size(), root) != 0) return false;
    return HasParentSegment(std::string_view(path).substr(root.size()));
}

std::string MakePath(const std::string& relative, bool) {
    if (!AcceptName(relative)) return std::string();
    std::string path = g_bRootSet ? ResourceRoot() : std::string();
    const size_t at = path.size();
    path += relative;
    std::replace(path.begin() + static_cast<std::ptrdiff_t>(at), path.end(), '\\', '/');
    return path;
}

std::string MakePathWithDir(const std::string& dir, const std::string& file, bool) {
    return WithDir(ResourceRoot(), dir, file);
}

void WritePathWithDir(std::string& path, const std::string& dir, const std::string& file) {
    WithDir(path, ResourceRoot(), dir, file);
}

int SetIpaResourcePath(const char* dir) {
    return SetRoot(IpaRoot(), dir);
}

const char* GetIpaResourcePath() {
    return IpaRoot().c_str();
}

int GetIpaResourcePathSize() {
    return static_cast<int>(IpaRoot().size());
}

std::string MakeIpaPathWithDir(const std::string& dir, const std::string& file, bool) {
    return WithDir(IpaRoot(), dir, file);
}

void SetNowDir(char* dir) {
    NowDir() = dir ? dir : "";
}

const std::string& GetNowDir() {
    return NowDir();
}
