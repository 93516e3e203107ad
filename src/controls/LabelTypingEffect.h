#pragma once
#include <functional>
#include <string>

#include "platform/core/geometry.h"

namespace plat::scene {
class Label;
}

// Shows a label's text one letter after another, as if typed: the whole text is set at once with every
// letter transparent, and each step makes the next letter opaque in the reveal colour (white unless
// given), one step every interval (0.02 s unless given). Blanks and line breaks have no letter and still
// take a step each. The callback runs in the last step; for an empty text it runs at once. Typing again
// on a label whose effect still runs starts over with the new text. Main thread only.
class LabelTypingEffect {
public:
    using Callback = std::function<void()>;

    static void typeMessage(plat::scene::Label* label, const std::string& text);
    static void typeMessage(plat::scene::Label* label, const std::string& text, const plat::core::Color3B& color);
    static void typeMessage(plat::scene::Label* label, const std::string& text, float interval);
    static void typeMessage(plat::scene::Label* label, const std::string& text, float interval,
                            const plat::core::Color3B& color);
    static void typeMessage(plat::scene::Label* label, const std::string& text, float interval,
                            const Callback& callback);
    static void typeMessage(plat::scene::Label* label, const std::string& text, float interval,
                            const plat::core::Color3B& color, const Callback& callback);

    // Shows every letter at once; the steps run on to the last one, which still calls back.
    static void SetFinish(plat::scene::Label* label);
    // False while any letter is still hidden.
    static bool IsFinish(plat::scene::Label* label);

    // The key the steps are scheduled under on the label.
    static constexpr const char* kScheduleKey = "typeMessage";
    static constexpr float kDefaultInterval = 0.02f;
};
