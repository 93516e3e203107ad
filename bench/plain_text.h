#pragma once
// How the bounds of the text rows make their labels and scan their texts, written plainly with the
// engine's label: a label of the font file and size, wrapped at a width when one is given; and the emoji
// scan of a text: every code of a plain list of codes found in the text, in order, each replaced by the
// placeholder; and a number with a comma every three digits, as counts and prices show.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/label.h"

namespace benchplain {

inline plat::scene::Label* MakeLabel(const std::string& text, const std::string& font, float size, float width = 0) {
    plat::scene::Label* label = plat::scene::Label::createWithTTF(text, font, size);
    if (label && width > 0) label->setDimensions(width, 0);
    return label;
}

inline std::string Comma(unsigned long long value) {
    const std::string digits = std::to_string(value);
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text.push_back(',');
        text.push_back(digits[i]);
    }
    return text;
}

// The codes found in the text, by place, and the text with each replaced.
struct EmojiScan {
    std::vector<std::pair<size_t, const std::string*>> found;
    std::string text;

    void Scan(const std::string& line, const std::vector<std::string>& codes, const std::string& placeholder) {
        found.clear();
        for (const std::string& code : codes)
            for (size_t at = line.find(code); at != std::string::npos; at = line.find(code, at + 1))
                found.emplace_back(at, &code);
        if (found.empty()) return;
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        text = line;
        for (const auto& [at, code] : found)
            if (const size_t place = text.find(*code); place != std::string::npos)
                text.replace(place, code->size(), placeholder);
    }
};

} // namespace benchplain
