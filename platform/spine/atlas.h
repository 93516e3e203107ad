#pragma once
#include <memory>
#include <string>
#include <vector>

// The texture atlas of a skeleton: the pages (one picture each) and the named regions cut from them.
//
// The atlas is text, one item a line; a property line is "key: value[, value...]", any other
// non-blank line is a name. The first name after a blank line (or at the start) opens a page, the
// names after it are that page's regions, each followed by its properties:
//
//   title.png                page: the picture file, beside the atlas
//   size: 1024, 512          page properties (format, filter, repeat, pma, scale are read and kept)
//   filter: Linear, Linear
//   head                     a region
//     rotate: false          true (or 90): stored turned a quarter turn in the page
//     xy: 2, 4               top-left corner in the page, pixels from the top-left
//     size: 120, 80          the region's own width and height (before any turn)
//     orig: 128, 96          the size before whitespace was trimmed (default: size)
//     offset: 3, 5           where the trimmed part lies in it, from the bottom-left (default 0, 0)
//     index: -1
//
// The newer layout writes "bounds: x, y, w, h" for xy and size and "offsets: x, y, w, h" for offset
// and orig; both are read. Unknown properties are skipped; a region before any page, a number that is
// not one, or a size outside 0..65535 makes the whole atlas unreadable.
namespace plat::spine {

struct AtlasPage {
    std::string name; // the picture file, relative to the atlas
    int width = 0, height = 0;
    std::string format, minFilter, magFilter, repeat;
    bool premultiplied = false;
};

struct AtlasRegion {
    std::string name;
    int page = 0; // index into the pages
    int x = 0, y = 0, width = 0, height = 0;
    int originalWidth = 0, originalHeight = 0;
    int offsetX = 0, offsetY = 0;
    bool rotated = false;
    int index = -1;
};

class Atlas {
public:
    // Null, with the reason in `error`, when the text is not an atlas.
    static std::unique_ptr<Atlas> parse(const std::string& text, std::string* error = nullptr);

    const std::vector<AtlasPage>& pages() const { return m_pages; }
    const std::vector<AtlasRegion>& regions() const { return m_regions; }
    // The first region of that name, or null.
    const AtlasRegion* findRegion(const std::string& name) const;

private:
    std::vector<AtlasPage> m_pages;
    std::vector<AtlasRegion> m_regions;
};

} // namespace plat::spine
