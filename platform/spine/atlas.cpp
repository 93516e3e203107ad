/*
 * Turns atlas text into pages and regions in one pass, line by line, with no look-ahead. Two
 * pieces of state decide what a line means: whether the next name opens a page, and which region,
 * if one is open, takes the properties. Each value is split at commas, trimmed and, where a number
 * is wanted, checked strictly; the first bad line ends the parse with a numbered reason and no
 * atlas. Regions refer to their page by index, so the order of the pages must not change
 * afterwards.
 */
#include "platform/spine/atlas.h"

#include <charconv>

namespace plat::spine {
namespace {

constexpr int kMaxDimension = 65535;

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

// Gives at least one string, even for empty input, so callers may read values[0] unchecked. "1024,
// 512" gives "1024" and "512"; a trailing comma adds an empty last value.
std::vector<std::string> splitValues(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t comma = s.find(',', start);
        out.push_back(trim(s.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

bool toInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    // The whole string must be used up: "12px" stops early at 'p' and is refused, as is a number
    // too large for int.
    return ec == std::errc() && p == end;
}

// Reads `count` integers (count 1 or more) from the values; false when any is not a number or, for
// sizes, lies outside 0..kMaxDimension.
bool ints(const std::vector<std::string>& values, size_t count, int* out, bool sizes) {
    // Too few values fail; extra ones are ignored.
    if (values.size() < count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!toInt(values[i], out[i])) return false;
        if (sizes && (out[i] < 0 || out[i] > kMaxDimension)) return false;
        if (!sizes && (out[i] < -kMaxDimension || out[i] > kMaxDimension)) return false;
    }
    return true;
}

} // namespace

std::unique_ptr<Atlas> Atlas::parse(const std::string& text, std::string* error) {
    // Returning nullptr from the lambda converts to the empty result pointer, and the half-built
    // atlas is freed on the way out.
    auto fail = [&](const std::string& why, int line) {
        if (error) *error = "line " + std::to_string(line) + ": " + why;
        return nullptr;
    };
    auto atlas = std::make_unique<Atlas>();
    bool pageNext = true;          // the next name opens a page
    AtlasRegion* region = nullptr; // the region whose properties follow
    bool regionOrigSet = false;
    auto closeRegion = [&] {
        // The default for the original size can only be taken once the region ends, because its
        // size may follow any other property.
        if (region && !regionOrigSet) region->originalWidth = region->width, region->originalHeight = region->height;
        region = nullptr;
    };
    size_t pos = 0;
    int lineNo = 0;
    // The bound is inclusive: text that ends in a newline gives one last empty line, which is
    // counted too. When no newline is left, pos is set past the end to stop the loop.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string line = trim(text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos));
        pos = nl == std::string::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        if (line.empty()) {
            closeRegion();
            pageNext = true;
            continue;
        }
        const size_t colon = line.find(':');
        if (colon == std::string::npos) {
            closeRegion();
            if (pageNext) {
                AtlasPage page;
                page.name = line;
                atlas->m_pages.push_back(page);
                pageNext = false;
            } else {
                if (atlas->m_pages.empty()) return fail("a region before any page", lineNo);
                AtlasRegion r;
                r.name = line;
                r.page = static_cast<int>(atlas->m_pages.size()) - 1;
                atlas->m_regions.push_back(r);
                // This points into the vector, which the next push_back may move. closeRegion has
                // cleared the pointer by then, since it runs for each name before anything is
                // added.
                region = &atlas->m_regions.back();
                regionOrigSet = false;
            }
            continue;
        }
        if (atlas->m_pages.empty()) return fail("a property before any page", lineNo);
        const std::string key = trim(line.substr(0, colon));
        const std::vector<std::string> values = splitValues(line.substr(colon + 1));
        int v[4] = {};
        // With no region open, a property belongs to the latest page.
        if (!region) {
            AtlasPage& page = atlas->m_pages.back();
            if (key == "size") {
                if (!ints(values, 2, v, true)) return fail("bad page size", lineNo);
                page.width = v[0], page.height = v[1];
            } else if (key == "format") {
                page.format = values[0];
            } else if (key == "filter") {
                page.minFilter = values[0];
                // A single filter value serves for both directions.
                page.magFilter = values.size() > 1 ? values[1] : values[0];
            } else if (key == "repeat") {
                page.repeat = values[0];
            } else if (key == "pma") {
                page.premultiplied = values[0] == "true";
            }
            continue;
        }
        if (key == "rotate") {
            region->rotated = values[0] == "true" || values[0] == "90";
        } else if (key == "xy") {
            if (!ints(values, 2, v, true)) return fail("bad xy", lineNo);
            region->x = v[0], region->y = v[1];
        } else if (key == "size") {
            if (!ints(values, 2, v, true)) return fail("bad size", lineNo);
            region->width = v[0], region->height = v[1];
        } else if (key == "bounds") {
            if (!ints(values, 4, v, true)) return fail("bad bounds", lineNo);
            region->x = v[0], region->y = v[1], region->width = v[2], region->height = v[3];
        } else if (key == "orig") {
            if (!ints(values, 2, v, true)) return fail("bad orig", lineNo);
            region->originalWidth = v[0], region->originalHeight = v[1];
            regionOrigSet = true;
        } else if (key == "offset") {
            if (!ints(values, 2, v, false)) return fail("bad offset", lineNo);
            region->offsetX = v[0], region->offsetY = v[1];
        } else if (key == "offsets") {
            // The position may be negative but the original size may not, so the last two values
            // get a check of their own.
            if (!ints(values, 4, v, false) || v[2] < 0 || v[3] < 0) return fail("bad offsets", lineNo);
            region->offsetX = v[0], region->offsetY = v[1];
            region->originalWidth = v[2], region->originalHeight = v[3];
            regionOrigSet = true;
        } else if (key == "index") {
            if (!ints(values, 1, v, false)) return fail("bad index", lineNo);
            region->index = v[0];
        }
    }
    closeRegion();
    if (atlas->m_pages.empty()) return fail("no page", lineNo);
    return atlas;
}

// Searches in file order. The result points into this atlas and must not outlive it.
const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    for (const AtlasRegion& r : m_regions)
        if (r.name == name) return &r;
    return nullptr;
}

} // namespace plat::spine
