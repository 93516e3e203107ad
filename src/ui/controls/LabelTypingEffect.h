#pragma once
#include <string>

class CLabel;

// The typing effect of labels: the text appears one character after another.
class LabelTypingEffect {
public:
    // Empties the label, then shows one more character of `text` every `interval` seconds until the
    // whole text is shown. A new call on the same label starts over with its text.
    static void typeMessage(CLabel* label, const std::string& text, float interval);
};
