#pragma once
#include <memory>
#include <string>
#include <string_view>

// How wide characters are and how tall lines are. Labels measure through the current metric; the
// default grid metric makes layouts exact and stable: a single-width character is half the font size
// wide, a wide one (CJK, Hangul, full-width forms) the whole size, and a line is one font size tall.
namespace plat::text {

// A font as a measure is asked for it: the file's name is viewed, not copied, so the name it is made
// from must outlive the measuring.
struct FontSpec {
    std::string_view file; // the font file as the game names it
    float size = 0;        // points
    bool bitmap = false;
};

// True for characters drawn double width (CJK ideographs, kana, Hangul, full-width forms).
bool isWide(char32_t c);

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual float advance(char32_t c, const FontSpec& font) const = 0;
    virtual float lineHeight(const FontSpec& font) const = 0;

    static const TextMetrics& current();
    // Installs another metric; null brings back the grid.
    static void setCurrent(std::shared_ptr<TextMetrics> metrics);
};

class GridTextMetrics : public TextMetrics {
public:
    float advance(char32_t c, const FontSpec& font) const override;
    float lineHeight(const FontSpec& font) const override { return font.size; }
};

} // namespace plat::text
