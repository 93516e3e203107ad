#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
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
    uint32_t index = 0; // position in the decoded text
    int line = 0;
    float x = 0, y = 0; // lower-left corner, in the label's space (origin at its lower left)
    float width = 0, height = 0;
};

// A list as a vector holds it, whose first few elements are kept in place: a layout of a short text
// allocates nothing. Only for plain values (copied as bytes, nothing to destroy).
template <class T, uint32_t InPlace> class InPlaceList {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;
    using reverse_iterator = std::reverse_iterator<T*>;
    using const_reverse_iterator = std::reverse_iterator<const T*>;

    InPlaceList() = default;
    InPlaceList(const InPlaceList& other) { assign(other.begin(), other.end()); }
    InPlaceList(InPlaceList&& other) noexcept { take(other); }
    InPlaceList& operator=(const InPlaceList& other) {
        if (this != &other) assign(other.begin(), other.end());
        return *this;
    }
    InPlaceList& operator=(InPlaceList&& other) noexcept {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }
    InPlaceList& operator=(const std::vector<T>& values) {
        assign(values.data(), values.data() + values.size());
        return *this;
    }
    ~InPlaceList() { release(); }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T* data() { return m_data; }
    const T* data() const { return m_data; }
    T* begin() { return m_data; }
    T* end() { return m_data + m_size; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_size; }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    T& operator[](size_t i) { return m_data[i]; }
    const T& operator[](size_t i) const { return m_data[i]; }
    const T& at(size_t i) const {
        if (i >= m_size) throw std::out_of_range("InPlaceList::at");
        return m_data[i];
    }
    T& back() { return m_data[m_size - 1]; }
    const T& back() const { return m_data[m_size - 1]; }
    void clear() { m_size = 0; }
    void pop_back() { --m_size; }
    void reserve(size_t capacity) {
        if (capacity > m_capacity) grow(capacity);
    }
    void push_back(const T& value) {
        const T copy = value; // the value may be one of this list's, which growing frees
        if (m_size == m_capacity) grow(static_cast<size_t>(m_capacity) * 2);
        new (m_data + m_size) T(copy);
        ++m_size;
    }
    // New elements are value-initialized.
    void resize(size_t n) {
        reserve(n);
        for (size_t i = m_size; i < n; ++i) new (m_data + i) T();
        m_size = static_cast<uint32_t>(n);
    }
    // Makes room for `n` more elements and counts them in, unwritten: the caller writes each whole.
    T* extend(size_t n) {
        reserve(m_size + n);
        T* added = m_data + m_size;
        m_size += static_cast<uint32_t>(n);
        return added;
    }
    void assign(const T* from, const T* to) {
        const size_t n = static_cast<size_t>(to - from);
        reserve(n);
        if (n > 0) std::memmove(static_cast<void*>(m_data), from, n * sizeof(T));
        m_size = static_cast<uint32_t>(n);
    }

    friend bool operator==(const InPlaceList& a, const InPlaceList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator==(const InPlaceList& a, const std::vector<T>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    T* inPlace() { return reinterpret_cast<T*>(m_inPlace); }

    void grow(size_t capacity) {
        T* bigger = static_cast<T*>(::operator new(capacity * sizeof(T)));
        if (m_size > 0) std::memcpy(static_cast<void*>(bigger), m_data, m_size * sizeof(T));
        const uint32_t size = m_size;
        release();
        m_data = bigger;
        m_size = size;
        m_capacity = static_cast<uint32_t>(capacity);
    }
    void release() {
        if (m_data != inPlace()) ::operator delete(m_data);
        m_data = inPlace();
        m_capacity = InPlace;
    }
    // Takes the other's heap list, or copies its elements kept in place; the other is left empty.
    void take(InPlaceList& other) {
        if (other.m_data != other.inPlace()) {
            m_data = other.m_data;
            m_capacity = other.m_capacity;
            other.m_data = other.inPlace();
            other.m_capacity = InPlace;
        } else if (other.m_size > 0) {
            std::memcpy(m_inPlace, other.m_inPlace, other.m_size * sizeof(T));
        }
        m_size = other.m_size;
        other.m_size = 0;
    }

    T* m_data = inPlace();
    uint32_t m_size = 0, m_capacity = InPlace;
    alignas(T) unsigned char m_inPlace[InPlace * sizeof(T)] = {};
};

// One or two lines (nearly every label) are kept in place.
using LineWidths = InPlaceList<float, 2>;
// A short name's glyphs are kept in place.
using GlyphList = InPlaceList<Glyph, 4>;

// The two lists' heads lie together, before the glyphs kept in place: freeing a layout reads one
// cache line of it.
struct TextLayout {
    LineWidths lineWidths;
    float lineHeight = 0;
    core::Size size;  // the label's content size
    GlyphList glyphs; // placed characters (no line breaks, no dropped spaces)
};

TextLayout layoutText(std::u32string_view text, const FontSpec& font, const LayoutOptions& options,
                      const TextMetrics& metrics = TextMetrics::current());
// The same into `out`, whose lists keep their room: a text laid out again allocates only to grow.
void layoutText(std::u32string_view text, const FontSpec& font, const LayoutOptions& options, TextLayout& out,
                const TextMetrics& metrics = TextMetrics::current());

} // namespace plat::text
