#include "platform/text/text_layout.h"

#include <algorithm>

namespace plat::text {
namespace {

struct Placed {
    char32_t ch;
    size_t index;
    float x, width;
};

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

} // namespace

TextLayout layoutText(const std::u32string& text, const FontSpec& font, const LayoutOptions& options,
                      const TextMetrics& metrics) {
    TextLayout out;
    out.lineHeight = options.lineHeight > 0 ? options.lineHeight : metrics.lineHeight(font);
    std::vector<std::vector<Placed>> lines;
    std::vector<float> widths;
    if (!text.empty()) lines.emplace_back(), widths.push_back(0);
    const float limit = options.maxWidth > 0 ? options.maxWidth : options.box.width;

    std::vector<bool> wrapped; // the line ended by wrapping, not by a '\n'
    if (!text.empty()) wrapped.push_back(false);
    auto newLine = [&](bool byWrap) {
        wrapped.back() = byWrap;
        lines.emplace_back();
        widths.push_back(0);
        wrapped.push_back(false);
    };
    auto place = [&](char32_t c, size_t index, float w) {
        lines.back().push_back({c, index, widths.back(), w});
        widths.back() += w;
    };

    size_t i = 0;
    while (i < text.size()) {
        char32_t c = text[i];
        if (c == U'\n') {
            newLine(false);
            ++i;
            continue;
        }
        // The next unit that may not be split: a word, a run of spaces, or one wide character.
        size_t end = i + 1;
        if (!options.breakWithoutSpace && !isWide(c)) {
            bool spaces = isSpace(c);
            while (end < text.size() && text[end] != U'\n' && !isWide(text[end]) &&
                   isSpace(text[end]) == spaces)
                ++end;
        }
        float unitWidth = 0;
        for (size_t k = i; k < end; ++k) unitWidth += metrics.advance(text[k], font);
        const bool spaceRun = isSpace(c);
        if (limit > 0 && widths.back() + unitWidth > limit && !lines.back().empty()) {
            // Wrap here; the spaces at the wrap are dropped.
            newLine(true);
            if (spaceRun) {
                i = end;
                continue;
            }
        }
        for (size_t k = i; k < end; ++k) {
            float w = metrics.advance(text[k], font);
            // A unit wider than a whole line is cut between characters.
            if (limit > 0 && widths.back() + w > limit && !lines.back().empty()) {
                if (spaceRun) break;
                newLine(true);
            }
            place(text[k], k, w);
        }
        i = end;
    }

    // Spaces where a line wraps are dropped; other trailing spaces do not count for alignment.
    for (size_t l = 0; l < lines.size(); ++l) {
        if (wrapped[l])
            while (!lines[l].empty() && isSpace(lines[l].back().ch)) {
                widths[l] -= lines[l].back().width;
                lines[l].pop_back();
            }
        float w = widths[l];
        for (auto it = lines[l].rbegin(); it != lines[l].rend() && isSpace(it->ch); ++it) w -= it->width;
        widths[l] = std::max(0.0f, w);
    }
    float widest = 0;
    for (float w : widths) widest = std::max(widest, w);
    const float textHeight = out.lineHeight * static_cast<float>(lines.size());
    out.size.width = options.box.width > 0 ? options.box.width : widest;
    out.size.height = options.box.height > 0 ? options.box.height : textHeight;

    float top = out.size.height;
    if (options.box.height > 0) {
        if (options.vAlign == VAlign::CENTER) top = out.size.height - (out.size.height - textHeight) / 2;
        if (options.vAlign == VAlign::BOTTOM) top = textHeight;
    }
    for (size_t l = 0; l < lines.size(); ++l) {
        float offset = 0;
        if (options.hAlign == HAlign::CENTER) offset = (out.size.width - widths[l]) / 2;
        if (options.hAlign == HAlign::RIGHT) offset = out.size.width - widths[l];
        float y = top - out.lineHeight * static_cast<float>(l + 1);
        for (const Placed& p : lines[l])
            out.glyphs.push_back(
                {p.ch, p.index, static_cast<int>(l), offset + p.x, y, p.width, out.lineHeight});
    }
    out.lineWidths = std::move(widths);
    return out;
}

} // namespace plat::text
