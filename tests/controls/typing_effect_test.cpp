/*
 * Checks an effect that puts a whole text on a label with its letters transparent and then makes
 * one more letter opaque at every step. The steps run as a schedule on the label, so the label
 * sits in the window and the tests move time on with host frames. Progress is read from the
 * letters drawn opaque in the last frame, not from the label's string, which is complete from the
 * start. The callback belongs to the last step, and the tests follow it through restarts, early
 * finishing, empty text and chained lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/LabelTypingEffect.h"
#include "controls_fixture.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"

using plat::core::Color3B;
using plat::core::Vec2;

class TypingTest : public ControlsTest {
protected:
    // The label starts empty and is held by the window. With markup on, colour tags are parsed
    // instead of shown as text.
    CLabel* Make(bool markup = false) {
        CLabel* label = CFactoryControl::MakeLabel("", Vec2(10, 10), 1, 0, Vec2(0, 0), true, markup);
        EXPECT_NE(label, nullptr);
        if (label) window->addChild(label);
        return label;
    }
    // The letters drawn opaque in the last frame, in order.
    static std::string Shown(const CLabel* label) {
        std::string shown;
        for (const DrawnText& d : DrawnBy(label))
            if (d.opacity == 255) shown += d.text;
        return shown;
    }
    // The effect uses one fixed key on the label, so a key still scheduled means there are steps
    // to come.
    bool Scheduled(const CLabel* label) const { return label->isScheduled(LabelTypingEffect::kScheduleKey); }
};

TEST_F(TypingTest, OneLetterEveryStepAndTheCallbackInTheLastStep) {
    CLabel* label = Make();
    int calls = 0;
    int calledAt = 0;
    // Declared outside the loop because the callback reads it by reference: it holds the step
    // being run, which is how calledAt learns when the call came.
    int step = 0;
    // 10 letters with a blank among them, at the default interval of 0.02 s.
    LabelTypingEffect::typeMessage(label, "abcde fghi", LabelTypingEffect::kDefaultInterval, [&] {
        ++calls;
        calledAt = step;
    });
    host.frame(0);
    EXPECT_EQ(label->getString(), "abcde fghi") << "the whole text is set at once";
    EXPECT_EQ(Shown(label), "");
    EXPECT_EQ(DrawnBy(label).size(), 9u) << "every letter drawn, transparent";
    // The blank uses up a step although it draws nothing, so "abcde" stands for steps 5 and 6 and
    // the last letter comes in step 10.
    const std::vector<std::string> expected = {"a",     "ab",     "abc",     "abcd",     "abcde",
                                               "abcde", "abcdef", "abcdefg", "abcdefgh", "abcdefghi"};
    for (step = 1; step <= 10; ++step) {
        host.frame(0.02f);
        EXPECT_EQ(Shown(label), expected[static_cast<size_t>(step - 1)]) << "step " << step;
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledAt, 10);
    EXPECT_FALSE(Scheduled(label));
    Frames(5, 0.02f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TypingTest, TypingAgainRestartsAndFinishShowsEverythingWhileTheStepsRunOn) {
    CLabel* label = Make();
    int calls = 0;
    LabelTypingEffect::typeMessage(label, "abcd", 0.05f, [&] { ++calls; });
    Frames(2, 0.05f);
    host.frame(0);
    EXPECT_EQ(Shown(label), "ab");
    EXPECT_FALSE(LabelTypingEffect::IsFinish(label));

    // Adding 10 instead of 1 lets the total tell which callback ran: 1 would be the replaced
    // effect, 10 the new one.
    LabelTypingEffect::typeMessage(label, "wxyz", 0.05f, [&] { calls += 10; });
    host.frame(0);
    EXPECT_EQ(Shown(label), "") << "the new text starts from its first letter";
    host.frame(0.05f);
    EXPECT_EQ(Shown(label), "w");

    // Finishing reveals the rest but leaves the schedule alone. One of four steps is done, so two
    // more pass silently and the last one calls back; IsFinish being true does not mean the
    // callback has run.
    LabelTypingEffect::SetFinish(label);
    EXPECT_TRUE(LabelTypingEffect::IsFinish(label));
    host.frame(0);
    EXPECT_EQ(Shown(label), "wxyz");
    Frames(2, 0.05f);
    EXPECT_EQ(calls, 0) << "the first effect never calls back; the second only after its last step";
    host.frame(0.05f);
    EXPECT_EQ(calls, 10);
}

TEST_F(TypingTest, AnEmptyTextCallsBackAtOnce) {
    CLabel* label = Make();
    label->setString("old");
    int calls = 0;
    LabelTypingEffect::typeMessage(label, "", 0.02f, [&] { ++calls; });
    // The call comes from inside typeMessage, before it returns, so whatever the callback uses
    // must be ready by then.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(label->getString(), "");
    EXPECT_FALSE(Scheduled(label));
    EXPECT_TRUE(LabelTypingEffect::IsFinish(label));
    LabelTypingEffect::typeMessage(nullptr, "x"); // no label: nothing
}

TEST_F(TypingTest, RevealedLettersTakeTheRevealColour) {
    const std::string text = "<font color='#ff0000'>ab</font><font color='#0000ff'>c</font>";
    const Color3B white(255, 255, 255);
    const Color3B gold(0xff, 0xc2, 0x00);
    CLabel* label = Make(true);
    // Tags take no steps: three letters at the default 0.02 s are all revealed after three frames.
    LabelTypingEffect::typeMessage(label, text);
    Frames(3, 0.02f);
    EXPECT_EQ(DrawnBy(label), (std::vector<DrawnText>{{"a", white}, {"b", white}, {"c", white}}))
        << "shown without tags; each letter's run colour replaced";

    CLabel* golden = Make(true);
    LabelTypingEffect::typeMessage(golden, text, gold);
    // After one step the first letter alone is gold. The other two keep their run colours at
    // opacity 0, so the colour changes when a letter is revealed, not when typing starts.
    host.frame(0.02f);
    EXPECT_EQ(DrawnBy(golden),
              (std::vector<DrawnText>{{"a", gold}, {"b", Color3B(255, 0, 0), 0}, {"c", Color3B(0, 0, 255), 0}}));
}

TEST_F(TypingTest, ACallbackMayTypeTheNextLine) {
    CLabel* label = Make();
    std::vector<std::string> finished;
    // The callback starts a new effect on the label whose last step is still running. The new
    // schedule has to survive the end of the old one, or "bye" would never be typed.
    LabelTypingEffect::typeMessage(label, "hi", 0.1f, [&] {
        finished.push_back(label->getString());
        LabelTypingEffect::typeMessage(label, "bye", 0.1f, [&] { finished.push_back(label->getString()); });
    });
    Frames(2, 0.1f);
    EXPECT_EQ(finished, std::vector<std::string>{"hi"});
    host.frame(0);
    EXPECT_EQ(Shown(label), "");
    Frames(3, 0.1f);
    EXPECT_EQ(finished, (std::vector<std::string>{"hi", "bye"}));
    EXPECT_EQ(Shown(label), "bye");
}

TEST_F(TypingTest, TheFactoryTypesTheLabelsOwnTextAgain) {
    CLabel* label = CFactoryControl::MakeLabel("가나d", Vec2(), 1, 0, Vec2(), true, false);
    ASSERT_NE(label, nullptr);
    window->addChild(label);
    CFactoryControl::LabelTypingEffect(label, 0.1f);
    std::vector<std::string> shown;
    // One frame more than the three letters need, to see the text stay complete. Each syllable
    // takes one step, whatever its length in bytes.
    for (int i = 0; i < 4; ++i) {
        host.frame(0.1f);
        shown.push_back(Shown(label));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"가", "가나", "가나d", "가나d"}));
    EXPECT_FALSE(Scheduled(label)) << "the effect stops once the text is shown";
}
