#pragma once
#include <string>

namespace umbtest {

// A fresh directory under the system's temporary folder, removed with everything in it on destruction, or
// when the program exits for one a fixture keeps to the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    // path() + "/" + relative.
    std::string file(const std::string& relative) const;
    // Writes bytes to a file below the directory, creating its folders.
    void write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;

private:
    std::string m_path;
};

} // namespace umbtest
