#pragma once
#include <string>

#include "support/TempDir.h"

namespace umbtest {

// The resource folder of a UI benchmark run: a temporary folder the benchmark writes its images and
// tables into, then Use() makes it the resource root with the resource-file hooks and reads the layout,
// texture-info and font tables found there. The destructor empties the texture caches and the tables
// and takes down the engine objects the run made.
class UiBenchFolder {
public:
    ~UiBenchFolder();
    void Write(const std::string& relative, const std::string& bytes) const { m_dir.write(relative, bytes); }
    void Use() const;
    // An opaque grey PNG of the size.
    static std::string Png(int width, int height);
    // The font table of the current language with fonts 1 .. count ("fontN.ttf", size 14).
    static std::string Fonts(int count);

private:
    TempDir m_dir;
};

} // namespace umbtest
