#pragma once
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/text/text_metrics.h"

// Lays text out in lines: hard breaks at '\n', word wrap at spaces within a maximum width (a word
// wider than the width is cut between characters), and a break allowed before and after every wide
// character (CJK and Hangul need no spaces). Spaces where a line wraps are dropped.
namespace plat::text {

enum class HAlign { LEFT, CENTER, RIGHT };
enum class VAlign { TOP, CENTER, BOTTOM };

struct LayoutOptions {
    float maxWidth = 0;   // 0: lines are never wrapped
    float lineHeight = 0; // 0: the metric's line height
    HAlign hAlign = HAlign::LEFT;
    VAlign vAlign = VAlign::TOP;
    core::Size box;                 // a dimension of 0 fits the text
    bool breakWithoutSpace = false; // every character is a break opportunity
};

struct Glyph {
    char32_t ch = 0;
    size_t index = 0; // position in the decoded text
    int line = 0;
    float x = 0, y = 0; // lower-left corner, in the label's space (origin at its lower left)
    float width = 0, height = 0;
};

struct TextLayout {
    std::vector<Glyph> glyphs; // placed characters (no line breaks, no dropped spaces)
    std::vector<float> lineWidths;
    float lineHeight = 0;
    core::Size size; // the label's content size
};

TextLayout layoutText(const std::u32string& text, const FontSpec& font, const LayoutOptions& options,
                      const TextMetrics& metrics = TextMetrics::current());
// The same into `out`, whose lists keep their room: a text laid out again allocates only to grow.
void layoutText(const std::u32string& text, const FontSpec& font, const LayoutOptions& options, TextLayout& out,
                const TextMetrics& metrics = TextMetrics::current());

} // namespace plat::text
