// Buttons, help buttons and check boxes built from layout records, and the widget factory's buttons by
// their image conventions, pressed through the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/ListControl.h"
#include "platform/media/audio_engine.h"
#include "platform/scene/control_slider.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "shell/SoundPlayer.h"
#include "ui/ButtonControl.h"
#include "ui/CheckControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/HelpControl.h"
#include "ui/Label.h"
#include "ui/MenuEx.h"
#include "ui/Scale9SpriteEx.h"
#include "window_fixture.h"

using plat::core::Rect;
using plat::core::Size;
using plat::core::Vec2;
using plat::scene::MenuItemSprite;
using plat::scene::MenuItemToggle;
using plat::scene::Node;
using plat::scene::Sprite;

namespace {

using Log = std::vector<std::string>;

// A window-like control that notes what reaches it.
class CProbeOwner : public CListControl {
public:
    // The owner covers 800 x 600 and has the id 900, the number seen in the log when an item
    // without a control of its own is pressed. It comes back autoreleased, so the caller must add
    // it to a parent to keep it.
    static CProbeOwner* Make() {
        auto* owner = new CProbeOwner;
        owner->init();
        CPropWndCtrl record(0, 0, 800, 600, 900);
        owner->InitWithProp(&record, nullptr);
        owner->autorelease();
        return owner;
    }
    // Passing the command on to the base matters: from there it becomes the event that the handler
    // below logs. Without it the log would stop at the command line.
    void OnCommand(plat::core::Ref* sender) override {
        log.push_back("command " + std::to_string(Tag(sender)));
        CBaseControl::OnCommand(sender);
    }
    // Returning true marks the event as handled, and the base handler is not called.
    bool OnControlEventHandler(CEvent* event) override {
        log.push_back("event " + std::to_string(event->GetControlId()));
        lastSender = event->GetSender();
        return true;
    }
    // This handler and the next two only write to the log and do not call the base, so a press on
    // a list or panel item leaves no event line.
    void OnListClick(plat::core::Ref* sender) override { log.push_back("list " + std::to_string(Tag(sender))); }
    void OnPanelControl(plat::core::Ref* sender) override { log.push_back("panel " + std::to_string(Tag(sender))); }
    void OnCommandBegin(plat::core::Ref* sender) override { log.push_back("begin " + std::to_string(Tag(sender))); }

    // A null sender shows up as -1. Any other sender must be a node, as the cast is not checked.
    static int Tag(plat::core::Ref* sender) { return sender ? static_cast<Node*>(sender)->getTag() : -1; }
    Log log;
    // Not retained; it is meant only for comparing with a control that the test still has in the
    // scene.
    plat::core::Ref* lastSender = nullptr;
};

class ButtonTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        owner = CProbeOwner::Make();
        ui->addChild(owner);
        UseTextureInfo({});
    }
    // A record of a button with the 120 x 40 three-state strip at (x, y) from the owner's top.
    static CPropWndCtrl Record(int id, int x, int y, int width = 0, int height = 0) {
        // A width and height of 0 leave the size to the image: one of the three states of the 120
        // x 40 strip, thus 40 x 40.
        CPropWndCtrl record(x, y, width, height, id, "", "butt_test.png", 0);
        return record;
    }
    // The record is taken by value because InitWithProp writes the image's size back into it. The
    // parent that hears the presses and the node that holds the button are separate, so a button
    // can be on screen and still have no parent to tell.
    CButtonControl* Button(CPropWndCtrl record, CBaseControl* parent) {
        CButtonControl* button = CButtonControl::create();
        button->InitWithProp(&record, parent, nullptr);
        owner->addChild(button);
        return button;
    }
    // Puts an item of the factory into a touch menu of the owner at (x, y).
    template <class Item> Item* Placed(Item* item, float x, float y) {
        // A null item is handed through, so that the test's own ASSERT reports it instead of a
        // crash here.
        if (!item) return nullptr;
        item->setPosition(x, y);
        // The factory's bare items need a menu around them to receive touches, while a button
        // control brings its own.
        owner->addChild(CMenuEx::createWithItem(item));
        return item;
    }
    // Valid only for images that are plain sprites, since the cast is unchecked; the nine-slice
    // images below are tested by type instead.
    static Rect RectOf(Node* image) { return static_cast<Sprite*>(image)->getTextureRect(); }
    // One short frame between two taps, so that the first is finished before the next begins.
    void Settle() { host.frames(1, 0.02f); }

    CProbeOwner* owner = nullptr;
};

TEST_F(ButtonTest, AButtonTakesItsImagesSizeAndReachesItsWindowAsAnEvent) {
    CPropWndCtrl record = Record(21, 30, 40);
    CButtonControl* button = CButtonControl::create();
    // Done by hand instead of through Button(), which works on a copy: the test has to see what
    // happens to the record it passed in.
    button->InitWithProp(&record, owner, nullptr);
    owner->addChild(button);
    EXPECT_EQ(record.m_rect, (CTRect<tagRECTI, int>(0, 0, 40, 40))) << "the given record takes the image's size";
    EXPECT_EQ(button->GetPropWndCtrl()->m_rect, record.m_rect);
    EXPECT_EQ(button->getContentSize(), Size(40, 40));
    EXPECT_EQ(button->getTag(), 21);
    EXPECT_EQ(button->GetSoundIndex(), 140);
    ASSERT_NE(button->GetMenuItem(), nullptr);
    EXPECT_NE(dynamic_cast<CMenuEx*>(button->GetMenuItem()->getParent()), nullptr);

    // The sound is registered under the button's index before the tap. The file holds only four
    // letters, since the test looks at the calls made to the audio engine, not at playback.
    CSoundPlayer::GetInstance()->AddSoundFile(140, "click.wav", false);
    dir.write("sound/click.wav", "RIFF");
    // Cleared here so that the search below sees only the calls caused by the tap.
    plat::media::AudioEngine::clearCallLog();
    tap(centreOf(button->GetMenuItem()));
    // The touch's beginning is the button's own (its begin effect); the press goes on to the window.
    EXPECT_EQ(owner->log, (Log{"command 21", "event 21"}));
    EXPECT_EQ(owner->lastSender, button);
    bool clicked = false;
    for (const std::string& line : plat::media::AudioEngine::callLog())
        clicked = clicked || line.find("click.wav") != std::string::npos;
    EXPECT_TRUE(clicked) << "the click sound 140";
}

TEST_F(ButtonTest, CaptionsDisabledButtonsAndButtonsWithoutParent) {
    CPropWndCtrl blank = Record(22, 0, 0, 100, 40);
    blank.m_strText = "   ";
    CButtonControl* noCaption = Button(blank, owner);
    // A caption made of blanks creates no label at first, which would otherwise sit in the item
    // under tag 0.
    EXPECT_EQ(noCaption->GetMenuItem()->getChildByTag(0), nullptr);
    CPropWndCtrl captioned = Record(23, 0, 50, 100, 40);
    captioned.m_strText = "확인";
    CButtonControl* withCaption = Button(captioned, owner);
    ASSERT_NE(withCaption->GetLabel(), nullptr);
    EXPECT_EQ(withCaption->GetLabel()->getString(), "확인");
    EXPECT_EQ(withCaption->GetLabel()->getParent(), withCaption->GetMenuItem()) << "it moves with the item";
    // A caption of blanks has none, until asked for: then it is made from the record copy.
    CLabel* late = noCaption->GetLabel();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->getString(), "   ");

    CPropWndCtrl disabled = Record(24, 200, 0);
    // The flag is set in the record, so the button is disabled from its creation and never has an
    // enabled moment.
    disabled.m_bDisabled = true;
    CButtonControl* off = Button(disabled, owner);
    EXPECT_FALSE(off->IsEnabled());
    tap(centreOf(off->GetMenuItem()));
    EXPECT_TRUE(owner->log.empty()) << "a disabled button takes no touch";
    Settle();

    CButtonControl* orphan = Button(Record(25, 300, 0), nullptr);
    // The effect is set on purpose: the checks below can then show that it is the missing parent
    // that keeps it, and its stop timer, from appearing.
    orphan->SetTouchEffect(1, "fx.csb");
    plat::media::AudioEngine::clearCallLog();
    tap(centreOf(orphan->GetMenuItem()));
    EXPECT_TRUE(owner->log.empty());
    EXPECT_EQ(orphan->getChildByTag(CBaseControl::kTouchEffectTag), nullptr) << "no effect without a parent";
    EXPECT_EQ(root->getChildByName(CRootLayer::kTouchStopTimerName), nullptr);
}

TEST_F(ButtonTest, AButtonControlMadeInCodeTakesItsImagesSize) {
    CButtonControl* plain =
        CFactoryControl::MakeButtonControl(owner, "", "butt_test.png", Vec2(70, 80), 51, nullptr, Vec2(0, 0), 2);
    ASSERT_NE(plain, nullptr);
    owner->addChild(plain);
    EXPECT_EQ(plain->getContentSize(), Size(40, 40));
    EXPECT_EQ(plain->getPosition(), Vec2(70, 80));
    EXPECT_EQ(plain->GetPropWndCtrl()->m_strText, " ") << "an empty caption becomes one blank";
    EXPECT_EQ(plain->GetPropWndCtrl()->m_nFont, 2);
    // The blank that replaces an empty caption counts as no caption, so no child of the item may
    // be a label.
    for (Node* child : plain->GetMenuItem()->getChildren())
        EXPECT_EQ(dynamic_cast<CLabel*>(child), nullptr) << "a blank caption makes no label";
    CButtonControl* captioned =
        CFactoryControl::MakeButtonControl(owner, "닫기", "butt_test.png", Vec2(0, 0), 52, nullptr, Vec2(0, 0), 1);
    ASSERT_NE(captioned->GetLabel(), nullptr);
    EXPECT_EQ(captioned->GetLabel()->getString(), "닫기");
    owner->addChild(captioned);
    tap(centreOf(plain->GetMenuItem()));
    EXPECT_EQ(owner->log, (Log{"command 51", "event 51"}));
}

TEST_F(ButtonTest, ThreeImagesFromOneStrip) {
    WriteImage("interface/strip90.png", 90, 30);
    CButtonControl* button = Button(Record(26, 0, 0), owner);
    MenuItemSprite* item = button->GetMenuItem();
    // Three parts cut the 90 points into cells of 30, used in the order normal, pressed, disabled.
    button->SetChange3ButtonImage(Ui("strip90.png").c_str(), 3);
    EXPECT_EQ(RectOf(item->getNormalImage()), Rect(0, 0, 30, 30));
    EXPECT_EQ(RectOf(item->getSelectedImage()), Rect(30, 0, 30, 30));
    EXPECT_EQ(RectOf(item->getDisabledImage()), Rect(60, 0, 30, 30));

    Sprite* part =
        Sprite::createWithTexture(static_cast<Sprite*>(item->getNormalImage())->getTexture(), Rect(64, 128, 20, 10));
    // With a sprite and one part, all three states show the sprite's own rectangle. Its origin
    // (64, 128) must be kept, as a cut starting from the texture's corner would show a different
    // picture. Only the origin is compared, so it does not matter that it lies outside the 90 x 30
    // image.
    button->SetChange3ButtonImage(part, 1);
    for (Node* image : {item->getNormalImage(), item->getSelectedImage(), item->getDisabledImage()})
        EXPECT_EQ(RectOf(image).origin, Vec2(64, 128));
    Node* before = item->getNormalImage();
    button->SetChange3ButtonImage(Ui("strip90.png").c_str(), 2);
    button->SetChange3ButtonImage(Ui("missing.png").c_str(), 3);
    // Comparing the pointer proves that the image node was not even replaced by an equal one. Both
    // calls are checked together: two parts with a good image, three parts with a missing one.
    EXPECT_EQ(item->getNormalImage(), before) << "other part counts and missing images change nothing";
}

TEST_F(ButtonTest, AHelpButtonSendsItsEventThenOpensItsPage) {
    Log opened;
    // Replaces the page opener for the whole class, so the page lands in a local list and nothing
    // is opened.
    CHelpControl::SetFuncOpenURL([&](const std::string& page) { opened.push_back("open " + page); });
    CPropWndCtrl record = Record(27, 0, 0, 100, 40);
    // For a help button the caption is the page to open. The label is still created from it, but
    // hidden.
    record.m_strText = "123";
    CHelpControl* help = CHelpControl::create();
    help->InitWithProp(&record, owner, nullptr);
    owner->addChild(help);
    ASSERT_NE(help->GetLabel(), nullptr);
    EXPECT_FALSE(help->GetLabel()->isVisible()) << "the page number is not shown";
    tap(centreOf(help->GetMenuItem()));
    // Only the last entry is compared, as the press also logs what comes before the event.
    EXPECT_EQ(owner->log.back(), "event 27");
    EXPECT_EQ(opened, Log{"open 123"});
}

TEST_F(ButtonTest, ACheckBoxFlipsAndTellsItsWindowUnlessDisabled) {
    WriteImage("interface/check.png", 180, 30);
    // The strip is 180 wide and the record 30, so it holds six cells of the box's size.
    CPropWndCtrl record(0, 0, 30, 30, 28, "다시 보지 않기", "check.png", 0);
    CCheckControl* check = CCheckControl::create();
    check->InitWithProp(&record, owner, nullptr);
    owner->addChild(check);
    ASSERT_NE(check->GetToggle(), nullptr);
    EXPECT_FALSE(check->GetCheck());
    tap(centreOf(check->GetToggle()));
    EXPECT_TRUE(check->GetCheck());
    // The toggle's index carries the state: 0 is unchecked, 1 is checked and 2 is disabled.
    // GetCheck and the index must agree after every tap.
    EXPECT_EQ(check->GetToggle()->getSelectedIndex(), 1u);
    EXPECT_EQ(owner->lastSender, check);
    Settle();
    tap(centreOf(check->GetToggle()));
    EXPECT_FALSE(check->GetCheck());
    EXPECT_EQ(check->GetToggle()->getSelectedIndex(), 0u);
    Settle();
    check->SetEnabled(false);
    EXPECT_EQ(check->GetToggle()->getSelectedIndex(), 2u);
    // Emptied so that the check below speaks only of the tap on the disabled box, not of the two
    // before it.
    owner->log.clear();
    tap(centreOf(check->GetToggle()));
    EXPECT_FALSE(check->GetCheck());
    EXPECT_TRUE(owner->log.empty());
}

// One image cut into cells across its width: 3 cells are normal, pressed and disabled; 1 cell the whole
// image three times; any other count no image at all.
TEST_F(ButtonTest, ThreeStateButtonsCutTheirImage) {
    WriteImage("interface/b300.png", 300, 40);
    struct Case {
        int cells;
        std::vector<Rect> states; // normal, pressed, disabled; empty: no image
    };
    const Case cases[] = {
        {3, {Rect(0, 0, 100, 40), Rect(100, 0, 100, 40), Rect(200, 0, 100, 40)}},
        {1, {Rect(0, 0, 300, 40), Rect(0, 0, 300, 40), Rect(0, 0, 300, 40)}},
        {2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells);
        // An unsupported number of cells still gives an item with its tag and position, but
        // without images. Callers cannot take a non-null result as proof that something is drawn.
        MenuItemSprite* item =
            CFactoryControl::MakeButton3Image(owner, Ui("b300.png"), Vec2(5, 6), 31, c.cells, Vec2(0, 0));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getTag(), 31);
        EXPECT_EQ(item->getPosition(), Vec2(5, 6));
        if (c.states.empty()) {
            EXPECT_EQ(item->getNormalImage(), nullptr);
            EXPECT_EQ(item->getSelectedImage(), nullptr);
            // The rectangles below are read through the image pointers, which are null in this
            // case.
            continue;
        }
        EXPECT_EQ(RectOf(item->getNormalImage()), c.states[0]);
        EXPECT_EQ(RectOf(item->getSelectedImage()), c.states[1]);
        EXPECT_EQ(RectOf(item->getDisabledImage()), c.states[2]);
    }
    MenuItemSprite* stretched = CFactoryControl::MakeButtonStretching3Image(owner, Ui("b300.png"), Vec2(0, 0),
                                                                            Size(150, 60), 32, 3, Vec2(0, 0));
    ASSERT_NE(stretched, nullptr);
    // Stretching changes the size at which the cell is drawn to 150 x 60, while the cut in the
    // texture stays 100 x 40, as the next check shows.
    EXPECT_EQ(stretched->getNormalImage()->getContentSize(), Size(150, 60));
    EXPECT_EQ(RectOf(stretched->getSelectedImage()), Rect(100, 0, 100, 40));
}

TEST_F(ButtonTest, ACaptionButtonShowsCellsZeroTwoAndThree) {
    WriteImage("interface/b400.png", 400, 50);
    MenuItemSprite* item =
        Placed(CFactoryControl::MakeButton(owner, "확인", Ui("b400.png"), Vec2(0, 0), 33, Vec2(0, 0)), 100, 300);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(RectOf(item->getNormalImage()), Rect(0, 0, 100, 50));
    EXPECT_EQ(RectOf(item->getSelectedImage()), Rect(200, 0, 100, 50));
    EXPECT_EQ(RectOf(item->getDisabledImage()), Rect(300, 0, 100, 50));
    CLabel* caption = nullptr;
    // The caption is looked up by type, because the item's children also include its state images.
    for (Node* child : item->getChildren())
        if (auto* label = dynamic_cast<CLabel*>(child)) caption = label;
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "확인");
    // The middle of the 100 x 50 item, which together with the centre anchor keeps the text
    // centred whatever its length.
    EXPECT_EQ(caption->getPosition(), Vec2(50, 25));
    EXPECT_EQ(caption->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(caption->getFontSize(), 15);
    tap(centreOf(item));
    // The item has no control of its own, so its command carries tag 33 but the event that follows
    // has the owner's id 900. A button control, as tested above, sends its own id in both.
    EXPECT_EQ(owner->log, (Log{"begin 33", "command 33", "event 900"}));
}

TEST_F(ButtonTest, TogglesStepThroughTheirStatesAndBackToTheFirst) {
    WriteImage("interface/t600.png", 600, 30);
    MenuItemToggle* toggle = Placed(
        CFactoryControl::MakeToggleButtton(owner, Ui("t600.png"), 34, Vec2(0, 0), Vec2(0, 0), Size(0, 0)), 100, 200);
    ASSERT_NE(toggle, nullptr);
    ASSERT_EQ(toggle->getSubItems().size(), 3u);
    for (unsigned state = 0; state < 3; ++state) {
        SCOPED_TRACE(state);
        auto* sub = static_cast<MenuItemSprite*>(toggle->getSubItems()[state]);
        // The cells step by a hair more than 100. For state 2 that gives 400.0004 and 500.0005,
        // and the tolerance of 0.001 would accept the round numbers as well.
        EXPECT_NEAR(RectOf(sub->getNormalImage()).origin.x, 2 * state * 100.0001f, 0.001f);
        EXPECT_NEAR(RectOf(sub->getSelectedImage()).origin.x, (2 * state + 1) * 100.0001f, 0.001f);
        EXPECT_EQ(sub->getDisabledImage(), nullptr);
    }
    std::vector<unsigned> shown;
    for (int click = 0; click < 3; ++click) {
        tap(centreOf(toggle));
        shown.push_back(toggle->getSelectedIndex());
        Settle();
    }
    // The toggle starts at index 0, so the first tap shows 1, and the third wraps back to 0.
    EXPECT_EQ(shown, (std::vector<unsigned>{1, 2, 0}));
    // Commands are counted rather than the whole log compared, as the presses may write other
    // lines between them.
    EXPECT_EQ(std::count(owner->log.begin(), owner->log.end(), "command 34"), 3);

    WriteImage("interface/n0.png", 40, 20);
    WriteImage("interface/p0.png", 40, 20);
    WriteImage("interface/n1.png", 40, 20);
    WriteImage("interface/p1.png", 40, 20);
    // The second form takes one file for each picture: a normal and pressed pair for the first
    // state, then a pair for the second. The 40 x 20 images are stretched to the given 50 x 25.
    MenuItemToggle* pair = CFactoryControl::MakeToggleButtton(owner, Ui("n0.png"), Ui("p0.png"), Ui("n1.png"),
                                                              Ui("p1.png"), 35, Vec2(0, 0), Vec2(0, 0), Size(50, 25));
    ASSERT_NE(pair, nullptr);
    ASSERT_EQ(pair->getSubItems().size(), 2u);
    EXPECT_EQ(pair->getSubItems()[1]->getContentSize(), Size(50, 25));
}

TEST_F(ButtonTest, TabAndNineSliceButtonsUseTheCellsOfAStrip) {
    WriteImage("interface/tab.png", 90, 30);
    MenuItemToggle* tab =
        CFactoryControl::MakeTabButtton(owner, Ui("tab.png"), Vec2(1, 2), 36, Vec2(0, 0), 0, Size(120, 40));
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->getSubItems().size(), 3u);
    // The type check comes before the size: each cell is 30 wide in the strip and must be a
    // nine-slice sprite to fill 120 x 40 without distorting its borders.
    for (int state = 0; state < 3; ++state) {
        auto* cell =
            dynamic_cast<CScale9SpriteEx*>(static_cast<MenuItemSprite*>(tab->getSubItems()[state])->getNormalImage());
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->getContentSize(), Size(120, 40));
    }
    struct Case {
        int style;
        bool nineSlice;
        bool made;
    };
    // Styles 0 and 1 draw plain sprites, and 2, 3 and 5 nine-slice ones. 6 is no style: the result
    // is null and a log line names the number.
    const Case cases[] = {{0, false, true}, {1, false, true}, {2, true, true},
                          {3, true, true},  {5, true, true},  {6, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        MenuItemSprite* item = CFactoryControl::MakeStyleButton(owner, Ui("tab.png"), Vec2(0, 0), Size(120, 40),
                                                                c.style, 3, 37, Vec2(0, 0));
        ASSERT_EQ(item != nullptr, c.made);
        // Nothing was made for style 6, so there is no image to look at.
        if (!item) continue;
        EXPECT_EQ(dynamic_cast<CScale9SpriteEx*>(item->getNormalImage()) != nullptr, c.nineSlice);
    }
    EXPECT_TRUE(Logged("no button style 6"));
}

TEST_F(ButtonTest, TouchButtonsPanelsShortcutsItemImagesAndSliders) {
    plat::scene::MenuItemImage* touch =
        Placed(CFactoryControl::MakeTouchButton(owner, 41, Size(80, 30), Vec2(0, 0), Vec2(0, 0)), 10, 400);
    plat::scene::MenuItemImage* panel =
        Placed(CFactoryControl::MakePanel(owner, 42, Size(80, 30), Vec2(0, 0), Vec2(0, 0)), 200, 400);
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->getNormalImage(), nullptr) << "an invisible touch area";
    tap(centreOf(touch));
    Settle();
    tap(centreOf(panel));
    // Both kinds log a begin first, then each goes to its own handler, the touch button to the
    // list and the panel to the panel handler. No command or event line appears, unlike for a
    // caption button.
    EXPECT_EQ(owner->log, (Log{"begin 41", "list 41", "begin 42", "panel 42"}));

    WriteImage("interface/slot_n.png", 40, 40);
    WriteImage("interface/slot_d.png", 40, 40);
    MenuItemSprite* shortcut =
        CFactoryControl::MakeShortcut(owner, Ui("slot_n.png"), "", Ui("slot_d.png"), Vec2(0, 0), 43, Vec2(0, 0));
    ASSERT_NE(shortcut, nullptr);
    EXPECT_NE(shortcut->getNormalImage(), nullptr);
    EXPECT_NE(shortcut->getDisabledImage(), nullptr);

    WriteImage("interface/icon.png", 64, 64);
    // The picture is a child of the item, and both take the requested 48 x 48 although the file is
    // 64 x 64. Without a callback the item only shows something and does not react to a press.
    plat::scene::MenuItemImage* icon = CFactoryControl::MakeItemImage("icon.png", Size(48, 48), 1);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getContentSize(), Size(48, 48));
    ASSERT_EQ(icon->getChildrenCount(), 1u);
    EXPECT_EQ(icon->getChildren()[0]->getContentSize(), Size(48, 48));
    EXPECT_FALSE(icon->hasCallback());

    WriteImage("interface/bar_bg.png", 100, 10);
    WriteImage("interface/bar.png", 100, 10);
    WriteImage("interface/knob.png", 12, 12);
    plat::scene::ControlSlider* slider =
        CFactoryControl::MakeSlider(Ui("bar_bg.png"), Ui("bar.png"), Ui("knob.png"), Vec2(3, 4), 250, 44, Vec2(0, 0));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getTag(), 44);
    EXPECT_EQ(slider->getPosition(), Vec2(3, 4));
    // The background is widened from the image's 100 points to the requested 250.
    EXPECT_EQ(slider->getBackgroundSprite()->getContentSize().width, 250);
}

TEST_F(ButtonTest, ABlockingLayerSwallowsEveryTouchOverItsSize) {
    // A touch area over the whole owner, under the blocking layer.
    Placed(CFactoryControl::MakeTouchButton(owner, 46, Size(800, 600), Vec2(0, 0), Vec2(0, 0)), 0, 0);
    // With no control given, the layer has nobody to tell about a touch but must still swallow it.
    // It covers x 0 to 400 and y 0 to 300 from the bottom left. The tap positions count y from the
    // top of a screen 720 high, so 600 becomes 120.
    CMenuEx* block = CFactoryControl::MakeBlockTouchLayer(Size(400, 300), nullptr, -1);
    ASSERT_NE(block, nullptr);
    // Added after the touch area, which puts it on top; the other way round the touch area would
    // be reached first.
    owner->addChild(block);
    EXPECT_EQ(block->getPosition(), Vec2(0, 0));
    ASSERT_EQ(block->getChildrenCount(), 1u);
    EXPECT_EQ(block->getChildren()[0]->getTag(), -1);
    tap(Vec2(100, 600)); // inside: (100, 120) of the layer
    EXPECT_TRUE(owner->log.empty()) << "swallowed, though the layer has no control to tell";
    tap(Vec2(700, 300)); // outside
    // The second tap is beyond the layer's 400 points but within the owner's 800, so the area
    // underneath gets it as usual.
    EXPECT_EQ(owner->log, (Log{"begin 46", "list 46"}));
}

TEST_F(ButtonTest, CuttersWithoutTheirImageGiveNullWithALogLine) {
    const std::string missing = Ui("none.png");
    // Every cutter needs the image's size to work out its cells, so without the image it returns
    // null instead of an empty item, and callers have to check for that.
    EXPECT_EQ(CFactoryControl::MakeButton3Image(owner, missing, Vec2(0, 0), 1, 3, Vec2(0, 0)), nullptr);
    EXPECT_EQ(CFactoryControl::MakeButtonStretching3Image(owner, missing, Vec2(0, 0), Size(9, 9), 1, 3, Vec2(0, 0)),
              nullptr);
    EXPECT_EQ(CFactoryControl::MakeButton(owner, "x", missing, Vec2(0, 0), 1, Vec2(0, 0)), nullptr);
    EXPECT_EQ(CFactoryControl::MakeToggleButtton(owner, missing, 1, Vec2(0, 0), Vec2(0, 0), Size(0, 0)), nullptr);
    EXPECT_EQ(CFactoryControl::MakeTabButtton(owner, missing, Vec2(0, 0), 1, Vec2(0, 0), 0, Size(9, 9)), nullptr);
    EXPECT_EQ(CFactoryControl::MakeSlider(missing, missing, missing, Vec2(0, 0), 0, 1, Vec2(0, 0)), nullptr);
    // One matching line is enough here; it does not show which of the calls above wrote it.
    EXPECT_TRUE(Logged("no image " + missing));
    // Three named images, each optional: a missing one only leaves its state empty.
    MenuItemSprite* partial = CFactoryControl::MakeButton(owner, missing, "", "", Vec2(0, 0), 1, Vec2(0, 0));
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(partial->getNormalImage(), nullptr);
    // A button record whose image is missing gets neither item nor menu.
    CPropWndCtrl record(0, 0, 100, 40, 45, "", "none.png", 0);
    CButtonControl* button = Button(record, owner);
    // The control itself still exists and sits in the owner, but has no menu item. Code that
    // reaches through GetMenuItem has to expect null for such a record.
    EXPECT_EQ(button->GetMenuItem(), nullptr);
    EXPECT_EQ(button->getChildrenCount(), 0u);
    // Asking for the haptic scale must work without an item too, and gives 0.
    EXPECT_EQ(button->GetHapticEffectScale(), 0);
}

} // namespace
