/*
 * Measures text by asking a glyph atlas for FreeType advances and line heights, using the default
 * font that create() sets before it hands the object out.
 */
#include "platform/gl/font_metrics.h"

#include <algorithm>
#include <cmath>

#include "platform/gl/glyph_atlas.h"

namespace plat::gl {

FontTextMetrics::FontTextMetrics() : m_font(std::make_unique<GlyphAtlas>()) {}

FontTextMetrics::~FontTextMetrics() = default;

std::shared_ptr<FontTextMetrics> FontTextMetrics::create(const std::string& fontPath) {
    std::shared_ptr<FontTextMetrics> made(new FontTextMetrics);
    if (!made->m_font->setDefaultFont(fontPath)) return nullptr;
    return made;
}

// Fonts are opened at whole pixel sizes; a fractional size scales the whole size's measure.
float FontTextMetrics::advance(char32_t c, const text::FontSpec& font) const {
    if (c == U'\n' || !(font.size > 0)) return 0;
    // Size 12.4 is measured at 12 pixels and scaled by 12.4 / 12; size 0.3 rounds to 0 and is
    // raised to 1, which also keeps the division below away from zero.
    const int pixels = std::max(1, static_cast<int>(std::lround(font.size)));
    const float measured = m_font->advance(0, c, pixels);
    // The grid takes the unrounded size, so its answer is not scaled.
    if (measured <= 0) return m_grid.advance(c, font);
    return measured * font.size / static_cast<float>(pixels);
}

float FontTextMetrics::lineHeight(const text::FontSpec& font) const {
    if (!(font.size > 0)) return 0;
    const int pixels = std::max(1, static_cast<int>(std::lround(font.size)));
    return m_font->lineHeight(0, pixels) * font.size / static_cast<float>(pixels);
}

} // namespace plat::gl
