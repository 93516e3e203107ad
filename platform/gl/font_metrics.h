#pragma once
#include <memory>
#include <string>

#include "platform/text/text_metrics.h"

// The text metric of a real font: characters as wide as FreeType's advance for them at the font size,
// lines as far apart as the font says. Installed (TextMetrics::setCurrent) where text is drawn with
// that font and should be spaced as it is; the unit tests keep the grid. A character the font lacks
// is measured as the grid measures it. Main thread only.
namespace plat::gl {

class GlyphAtlas;

class FontTextMetrics : public text::TextMetrics {
public:
    // Null, with a log line, when FreeType cannot open the font.
    static std::shared_ptr<FontTextMetrics> create(const std::string& fontPath);
    ~FontTextMetrics() override;

    float advance(char32_t c, const text::FontSpec& font) const override;
    float lineHeight(const text::FontSpec& font) const override;

private:
    FontTextMetrics();
    std::unique_ptr<GlyphAtlas> m_font; // only its faces: nothing is rendered
    text::GridTextMetrics m_grid;
};

} // namespace plat::gl
