#include "platform/text/text_metrics.h"

namespace plat::text {
namespace {

std::shared_ptr<TextMetrics>& installed() {
    static std::shared_ptr<TextMetrics> metrics = std::make_shared<GridTextMetrics>();
    return metrics;
}

} // namespace

bool isWide(char32_t c) {
    if (c < 0x1100) return false;          // Latin, Greek, Cyrillic and the rest below Hangul Jamo: the common case
    return (c >= 0x1100 && c <= 0x115F) || // Hangul Jamo (leading consonants)
           (c >= 0x2E80 && c <= 0x303E) || // CJK radicals, symbols and punctuation
           (c >= 0x3041 && c <= 0x33FF) || // kana, Hangul compatibility Jamo, CJK compatibility
           (c >= 0x3400 && c <= 0x4DBF) || // CJK extension A
           (c >= 0x4E00 && c <= 0x9FFF) || // CJK unified ideographs
           (c >= 0xA960 && c <= 0xA97F) || // Hangul Jamo extended A
           (c >= 0xAC00 && c <= 0xD7A3) || // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) || // CJK compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) || // CJK compatibility forms
           (c >= 0xFF00 && c <= 0xFF60) || // full-width forms
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD); // CJK extensions B and later
}

float GridTextMetrics::advance(char32_t c, const FontSpec& font) const {
    if (c == U'\n') return 0;
    return isWide(c) ? font.size : font.size / 2;
}

const TextMetrics& TextMetrics::current() {
    return *installed();
}

void TextMetrics::setCurrent(std::shared_ptr<TextMetrics> metrics) {
    installed() = metrics ? std::move(metrics) : std::make_shared<GridTextMetrics>();
}

} // namespace plat::text
