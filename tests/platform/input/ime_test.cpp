/*
 * Exercises the dispatcher that sits between the on-screen keyboard and the delegates that want
 * its input. Delegates become known to it when they are constructed and leave when they are
 * destroyed; at most one of them is attached and gets the keys, while the keyboard's show and hide
 * notices go to the others as well. Delegates in a test write to one shared list, so the list
 * shows the order across them and not just within one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "input_fixture.h"
#include "platform/input/ime.h"

using plat::input::ImeDelegate;
using plat::input::ImeDispatcher;
using plat::input::KeyboardInfo;

namespace {

// Writes what it hears into a shared list, under its own name; may refuse to let go.
struct Recorder : ImeDelegate {
    // The list is held by reference and must outlive the recorder, so the tests declare it before
    // their delegates.
    Recorder(std::string n, std::vector<std::string>& l) : name(std::move(n)), log(l) {}
    std::string name;
    std::vector<std::string>& log;
    bool refuseDetach = false;
    std::string text;

    bool canDetachWithIME() override { return !refuseDetach; }
    void didAttachWithIME() override { log.push_back(name + " attached"); }
    void didDetachWithIME() override { log.push_back(name + " detached"); }
    void insertText(const char* t, size_t n) override {
        // The length decides how much is read; the text is not assumed to end in a zero.
        text.append(t, n);
        log.push_back(name + " insert " + std::string(t, n));
    }
    // Only logs and leaves text as it was, so a delete does not shorten what getContentText()
    // returns.
    void deleteBackward() override { log.push_back(name + " delete"); }
    const std::string& getContentText() override { return text; }
    void keyboardWillShow(KeyboardInfo& i) override { log.push_back(name + " will show " + where(i)); }
    void keyboardDidShow(KeyboardInfo& i) override { log.push_back(name + " did show " + where(i)); }
    void keyboardWillHide(KeyboardInfo& i) override { log.push_back(name + " will hide " + where(i)); }
    void keyboardDidHide(KeyboardInfo& i) override { log.push_back(name + " did hide " + where(i)); }
    // Gives the keyboard's top-to-bottom movement as "from->to" in whole units: "-288->0" is the
    // slide in, "0->-288" the slide out.
    static std::string where(const KeyboardInfo& i) {
        return std::to_string(int(i.begin.origin.y)) + "->" + std::to_string(int(i.end.origin.y));
    }
};

} // namespace

using ImeTest = InputTest;

// Attaching is a handover: the delegate in place is asked first, is detached if it agrees, and
// only then does the new one attach. If it refuses, nothing changes and nobody is told.
TEST_F(ImeTest, OneDelegateTypesAtATimeAndTheOneBeforeLetsGoFirst) {
    std::vector<std::string> log;
    Recorder a("a", log), b("b", log);
    ImeDispatcher* ime = ImeDispatcher::getInstance();

    EXPECT_FALSE(b.detachWithIME()) << "b is not attached";
    ASSERT_TRUE(a.attachWithIME());
    ASSERT_TRUE(b.attachWithIME());
    EXPECT_EQ(log, (std::vector<std::string>{"a attached", "a detached", "b attached"}));
    EXPECT_EQ(ime->attachedDelegate(), &b);

    // A delegate that will not let go keeps the keyboard.
    b.refuseDetach = true;
    log.clear();
    // Both ways of moving b out fail here, a taking over and b detaching itself, and the empty
    // list shows that neither got as far as a callback.
    EXPECT_FALSE(a.attachWithIME());
    EXPECT_FALSE(b.detachWithIME());
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(b.isAttachedWithIME());
    b.refuseDetach = false;
    EXPECT_TRUE(b.detachWithIME());
    EXPECT_FALSE(ime->isAnyDelegateAttached());

    // An attached delegate that is destroyed leaves no target behind.
    {
        // The inner scope destroys the delegate while it is attached; the dispatcher must forget
        // it, or its pointer would dangle.
        Recorder gone("gone", log);
        ASSERT_TRUE(gone.attachWithIME());
    }
    EXPECT_EQ(ime->attachedDelegate(), nullptr);
}

TEST_F(ImeTest, KeysReachOnlyTheAttachedDelegateWhileTheKeyboardIsUp) {
    std::vector<std::string> log;
    Recorder a("a", log), b("b", log);
    ImeDispatcher* ime = ImeDispatcher::getInstance();
    ASSERT_TRUE(a.attachWithIME());

    // Being attached is not enough: a is attached here, but keys are turned away until the
    // keyboard is shown.
    EXPECT_FALSE(ime->dispatchInsertText("x", 1)) << "the keyboard is down";
    EXPECT_FALSE(host.typeText("x"));
    // The keyboard is opened through the view, so both delegates hear of it, though b is not
    // attached.
    plat::scene::Director::getInstance()->getOpenGLView()->setIMEKeyboardState(true);
    EXPECT_TRUE(host.typeText("한글"));
    EXPECT_TRUE(host.deleteBackward());
    EXPECT_TRUE(host.pressReturn()) << "the return key types a line break by default";
    // The delete reached a but its recorder does not edit its text, so both syllables are still
    // there before the line break.
    EXPECT_EQ(ime->getContentText(), "한글\n");
    // Each notice goes round the delegates before the next one starts: both hear "will show", then
    // both hear "did show".
    EXPECT_EQ(
        log, (std::vector<std::string>{"a attached", "a will show -288->0", "b will show -288->0", "a did show -288->0",
                                       "b did show -288->0", "a insert 한글", "a delete", "a insert \n"}));

    // Nobody attached: the keys go nowhere and say so.
    ASSERT_TRUE(a.detachWithIME());
    EXPECT_FALSE(host.typeText("y"));
    EXPECT_FALSE(host.pressReturn());
    EXPECT_FALSE(host.deleteBackward());

    // Asking for the state the keyboard is in tells nobody; taking it down slides it out.
    log.clear();
    plat::scene::Director::getInstance()->getOpenGLView()->setIMEKeyboardState(true);
    EXPECT_TRUE(log.empty());
    plat::scene::Director::getInstance()->getOpenGLView()->setIMEKeyboardState(false);
    EXPECT_EQ(log, (std::vector<std::string>{"a will hide 0->-288", "b will hide 0->-288", "a did hide 0->-288",
                                             "b did hide 0->-288"}));
    // This is the dispatcher's own log, separate from the list the recorders write to.
    EXPECT_EQ(keyboardLog().front(), "attach delegate");
    EXPECT_EQ(keyboardLog().back(), "keyboard hidden");
}

// A delegate that goes while the keyboard comes up is not called after it went.
TEST_F(ImeTest, ADelegateDestroyedWhileHearingTheKeyboardIsSkipped) {
    // Destroys another delegate from inside a notice, while the dispatcher is still going through
    // its delegates.
    struct Killer : Recorder {
        using Recorder::Recorder;
        std::unique_ptr<Recorder>* victim = nullptr;
        void keyboardWillShow(KeyboardInfo& i) override {
            Recorder::keyboardWillShow(i);
            // Frees the victim before its turn has come, so a dispatcher that walked a stale list
            // would call a dead object.
            victim->reset();
        }
    };
    std::vector<std::string> log;
    Killer killer("killer", log); // registered first, so it hears first
    auto victim = std::make_unique<Recorder>("victim", log);
    killer.victim = &victim;
    plat::scene::Director::getInstance()->getOpenGLView()->setIMEKeyboardState(true);
    // The victim appears in neither notice: it is gone before its "will show" and stays out of
    // "did show".
    EXPECT_EQ(log, (std::vector<std::string>{"killer will show -288->0", "killer did show -288->0"}));
}
