#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <stdexcept>

namespace umbtest {

namespace {

// The folders made and not yet removed. A fixture a program keeps to its end (a benchmark's, made once
// and never deleted) has its folder removed when the program exits, so that runs leave nothing behind.
struct LiveFolders {
    std::mutex guard;
    std::set<std::string> paths;
};

LiveFolders& Live() {
    static LiveFolders* live = [] {
        auto* made = new LiveFolders;
        std::atexit([] {
            std::lock_guard<std::mutex> lock(Live().guard);
            for (const std::string& path : Live().paths) {
                std::error_code ec;
                std::filesystem::remove_all(path, ec);
            }
            Live().paths.clear();
        });
        return made;
    }();
    return *live;
}

} // namespace

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "umbtest-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
    std::lock_guard<std::mutex> lock(Live().guard);
    Live().paths.insert(m_path);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
    std::lock_guard<std::mutex> lock(Live().guard);
    Live().paths.erase(m_path);
}

std::string TempDir::file(const std::string& relative) const {
    return m_path + "/" + relative;
}

void TempDir::write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path target(file(relative));
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDir::read(const std::string& relative) const {
    std::ifstream in(file(relative), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace umbtest
