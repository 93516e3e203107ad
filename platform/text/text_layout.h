#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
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

// The widths of a layout's lines, as a vector holds them: one or two lines (nearly every label) are kept
// in place, more on the heap, so that laying out a one-line label allocates nothing for its lines.
class LineWidths {
public:
    using value_type = float;
    using iterator = float*;
    using const_iterator = const float*;

    LineWidths() = default;
    LineWidths(const LineWidths& other) { assign(other.begin(), other.end()); }
    LineWidths(LineWidths&& other) noexcept { take(other); }
    LineWidths& operator=(const LineWidths& other) {
        if (this != &other) assign(other.begin(), other.end());
        return *this;
    }
    LineWidths& operator=(LineWidths&& other) noexcept {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }
    LineWidths& operator=(const std::vector<float>& widths) {
        assign(widths.data(), widths.data() + widths.size());
        return *this;
    }
    ~LineWidths() { release(); }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    float* begin() { return m_data; }
    float* end() { return m_data + m_size; }
    const float* begin() const { return m_data; }
    const float* end() const { return m_data + m_size; }
    float& operator[](size_t i) { return m_data[i]; }
    float operator[](size_t i) const { return m_data[i]; }
    float& back() { return m_data[m_size - 1]; }
    float back() const { return m_data[m_size - 1]; }
    void clear() { m_size = 0; }
    void push_back(float width) {
        if (m_size == m_capacity) grow(m_capacity * 2);
        m_data[m_size++] = width;
    }
    void assign(const float* from, const float* to) {
        const size_t n = static_cast<size_t>(to - from);
        if (n > m_capacity) grow(n);
        std::copy(from, to, m_data);
        m_size = static_cast<uint32_t>(n);
    }

    friend bool operator==(const LineWidths& a, const LineWidths& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator==(const LineWidths& a, const std::vector<float>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    static constexpr uint32_t kInPlace = 2;

    void grow(size_t capacity) {
        auto* bigger = new float[capacity];
        std::copy(begin(), end(), bigger);
        release();
        m_data = bigger;
        m_capacity = static_cast<uint32_t>(capacity);
    }
    void release() {
        if (m_data != m_inPlace) delete[] m_data;
        m_data = m_inPlace;
        m_capacity = kInPlace;
    }
    // Takes the other's heap list, or copies its lines kept in place; the other is left empty.
    void take(LineWidths& other) {
        if (other.m_data != other.m_inPlace) {
            m_data = other.m_data;
            m_capacity = other.m_capacity;
            other.m_data = other.m_inPlace;
            other.m_capacity = kInPlace;
        } else {
            std::copy(other.begin(), other.end(), m_inPlace);
        }
        m_size = other.m_size;
        other.m_size = 0;
    }

    float* m_data = m_inPlace;
    uint32_t m_size = 0, m_capacity = kInPlace;
    float m_inPlace[kInPlace] = {};
};

struct TextLayout {
    std::vector<Glyph> glyphs; // placed characters (no line breaks, no dropped spaces)
    LineWidths lineWidths;
    float lineHeight = 0;
    core::Size size; // the label's content size
};

TextLayout layoutText(std::u32string_view text, const FontSpec& font, const LayoutOptions& options,
                      const TextMetrics& metrics = TextMetrics::current());
// The same into `out`, whose lists keep their room: a text laid out again allocates only to grow.
void layoutText(std::u32string_view text, const FontSpec& font, const LayoutOptions& options, TextLayout& out,
                const TextMetrics& metrics = TextMetrics::current());

} // namespace plat::text
