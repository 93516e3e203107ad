#include "ui/controls/LabelTypingEffect.h"

#include <algorithm>
#include <memory>

#include "core/Utf8.h"
#include "ui/controls/Label.h"

namespace {
const char* const kTypingKey = "LabelTypingEffect";
}

void LabelTypingEffect::typeMessage(CLabel* label, const std::string& message, float interval) {
    if (!label) return;
    // A copy: the caller may hand in the label's own text, which the next line empties.
    const std::string text = message;
    label->unschedule(kTypingKey);
    label->setString("");
    if (text.empty()) return;
    auto shown = std::make_shared<size_t>(0);
    label->schedule(
        [label, text, shown](float) {
            // One whole UTF-8 character more; a broken lead byte counts as one byte.
            const int bytes = GetNumBytesForUTF8(static_cast<unsigned char>(text[*shown]));
            *shown = std::min(text.size(), *shown + static_cast<size_t>(bytes > 0 ? bytes : 1));
            label->setString(text.substr(0, *shown));
            if (*shown >= text.size()) label->unschedule(kTypingKey);
        },
        interval, kTypingKey);
}
