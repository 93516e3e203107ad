/*
 * Reveals a label's text by raising the opacity of its letter sprites from a timer that is
 * scheduled on the label itself. The short overloads fill in defaults and end in the one full
 * typeMessage, which holds the logic. The class keeps no state: progress lives in a counter owned
 * by the scheduled step, while SetFinish and IsFinish work from the letters' opacity alone.
 */
#include "controls/LabelTypingEffect.h"

#include <memory>

#include "platform/scene/label.h"
#include "platform/scene/sprite.h"

using plat::core::Color3B;
using plat::scene::Label;
using plat::scene::Sprite;

namespace {

const Color3B kWhite(255, 255, 255);

void SetLetterOpacity(Label* label, int count, uint8_t opacity) {
    for (int i = 0; i < count; ++i)
        if (Sprite* letter = label->getLetter(i)) letter->setOpacity(opacity);
}

} // namespace

void LabelTypingEffect::typeMessage(Label* label, const std::string& text) {
    typeMessage(label, text, kDefaultInterval, kWhite, nullptr);
}

void LabelTypingEffect::typeMessage(Label* label, const std::string& text, const Color3B& color) {
    typeMessage(label, text, kDefaultInterval, color, nullptr);
}

void LabelTypingEffect::typeMessage(Label* label, const std::string& text, float interval) {
    typeMessage(label, text, interval, kWhite, nullptr);
}

void LabelTypingEffect::typeMessage(Label* label, const std::string& text, float interval, const Color3B& color) {
    typeMessage(label, text, interval, color, nullptr);
}

void LabelTypingEffect::typeMessage(Label* label, const std::string& text, float interval, const Callback& callback) {
    typeMessage(label, text, interval, kWhite, callback);
}

void LabelTypingEffect::typeMessage(Label* label, const std::string& message, float interval, const Color3B& color,
                                    const Callback& callback) {
    if (!label) return;
    // A copy: the caller may hand in the label's own text.
    const std::string text = message;
    label->setVisible(false);
    // Ends the steps of an earlier effect, which hold the old text's letter count, before the text
    // changes under them.
    label->unschedule(kScheduleKey);
    label->setString(text);
    const int letters = label->getStringLength();
    SetLetterOpacity(label, letters, 0);
    label->setVisible(true);
    // Without this exit, letters - 1 below would be -1 and become a huge unsigned repeat count.
    if (letters == 0) {
        if (callback) callback();
        return;
    }
    // The letter counter of this effect; a new effect on the label has its own, from 0.
    auto counter = std::make_shared<int>(0);
    // Five letters give a repeat count of 4: the first run and four repeats reach the fifth
    // letter, where the step unschedules itself.
    label->schedule(
        [label, letters, color, callback, counter](float) {
            if (Sprite* letter = label->getLetter(*counter)) {
                letter->setOpacity(255);
                letter->setColor(color);
            }
            if (++*counter < letters) return;
            const Callback done = callback; // the step goes with its schedule
            label->unschedule(kScheduleKey);
            if (done) done();
        },
        interval, static_cast<unsigned>(letters - 1), 0.0f, kScheduleKey);
}

void LabelTypingEffect::SetFinish(Label* label) {
    if (label) SetLetterOpacity(label, label->getStringLength(), 255);
}

// Places without a letter sprite are passed over, so a null label, an empty text and a text of
// blanks all count as finished.
bool LabelTypingEffect::IsFinish(Label* label) {
    if (!label) return true;
    for (int i = 0; i < label->getStringLength(); ++i)
        if (Sprite* letter = label->getLetter(i); letter && letter->getOpacity() == 0) return false;
    return true;
}
