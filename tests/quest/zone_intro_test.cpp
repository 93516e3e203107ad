// The zone intro layer over the field: the curtain's lines and their timing, the intro's end that brings
// the HUD back and releases the sequence queue, the arrow that is made once, and the queue
// that a join into another zone empties.
#include "guide/ZoneIntroEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "guide/SequenceEventManager.h"
#include "hud/quick_menu_stage.h"
#include "platform/scene/sprite.h"
#include "shell/SceneHooks.h"
#include "support/HudImages.h"
#include "ui/ButtonControl.h"
#include "ui/Label.h"

namespace {

// Time moves only through host.frame, so every moment in these tests is a whole number of these
// steps.
constexpr float kStep = 1.0f / 100;

// Builds on the quick menu's stage because the intro cannot finish without that menu. The sequence
// queue's waiting flag is how the tests see the finish: they set it, and the intro's end clears
// it.
class ZoneIntroTest : public QuickMenuStage {
protected:
    void SetUp() override {
        QuickMenuStage::SetUp();
        m_pIntro = CZoneIntroEffect::create();
        ASSERT_NE(m_pIntro, nullptr);
        scene->addChild(m_pIntro);
        // The queue is a singleton, so events or a wait left by another test are dropped before
        // and after each one.
        CSequenceEventManager::GetInstance()->Clear();
    }
    void TearDown() override {
        if (m_pIntro) m_pIntro->removeFromParentAndCleanup(true);
        CSequenceEventManager::GetInstance()->Clear();
        QuickMenuStage::TearDown();
    }
    // The curtain's labels, top line first.
    std::vector<CLabel*> Lines() const {
        std::vector<CLabel*> lines;
        for (plat::scene::Node* child : m_pIntro->getChildren())
            if (auto* label = dynamic_cast<CLabel*>(child);
                label && child->getLocalZOrder() == CZoneIntroEffect::kCurtainZ)
                lines.push_back(label);
        // The children's order says nothing certain about the lines' places. Y grows upwards, so
        // the larger y is the upper line.
        std::sort(lines.begin(), lines.end(),
                  [](CLabel* a, CLabel* b) { return a->getPositionY() > b->getPositionY(); });
        return lines;
    }
    // Counts the colour layers at the curtain's depth; the text lines share that depth but are
    // labels.
    int Curtains() const {
        int count = 0;
        for (plat::scene::Node* child : m_pIntro->getChildren())
            count += dynamic_cast<plat::scene::LayerColor*>(child) != nullptr &&
                     child->getLocalZOrder() == CZoneIntroEffect::kCurtainZ;
        return count;
    }
    // Steps the clock to `seconds` after the start.
    void PlayTo(float seconds) {
        // The half step absorbs the rounding that builds up in m_fNow. Without it a sum just under
        // the target, such as 0.4999 for 0.5, would run one frame too many.
        while (m_fNow + kStep / 2 < seconds) {
            host.frame(kStep);
            m_fNow += kStep;
        }
    }

    CZoneIntroEffect* m_pIntro = nullptr;
    // Time played since the curtain under test began. A test that starts another curtain has to
    // set it back to 0, or PlayTo would stop too early.
    float m_fNow = 0;
};

TEST_F(ZoneIntroTest, TwoCurtainLinesShowInTurnAndTheIntroFinishesWhenBothHaveGone) {
    ASSERT_TRUE(host.enableRendering());
    UseDefaultFonts();
    CSequenceEventManager* queue = CSequenceEventManager::GetInstance();
    // Set by hand so that the finish can be seen as the flag going false.
    queue->SetWaiting(true);
    m_pIntro->IntroSetCurtain(0, 1, 3, plat::core::Color4B(0, 0, 0, 255), "첫째 줄", "second", false, true, true);
    std::vector<CLabel*> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->getString(), "첫째 줄");
    EXPECT_EQ(lines[1]->getString(), "second");
    EXPECT_FLOAT_EQ(lines[0]->getPositionY() - lines[1]->getPositionY(), 35);
    // The centre is at y 360. With the 35 between them the second line stands at 325.
    EXPECT_FLOAT_EQ(lines[0]->getPositionY(), 360) << "the centre less 30, plus 30 for two lines";
    EXPECT_EQ(Curtains(), 1);
    // (time, first line's opacity at least / at most, second line's)
    struct Sample {
        float at;
        int firstMin, firstMax, secondMin, secondMax;
        bool waiting;
    };
    // The first line fades in from 0 to 1 s and the second from 2 to 3 s. Both hold until 5.7 s
    // and fade together for 1.3 s, to 7 s. So 2.5 s is halfway through the second's fade-in, and
    // 6.35 s halfway through the common fade-out.
    const Sample samples[] = {
        {0.5f, 100, 155, 0, 0, true},      {1.05f, 255, 255, 0, 0, true},     {2.5f, 255, 255, 100, 155, true},
        {3.05f, 255, 255, 255, 255, true}, {5.65f, 255, 255, 255, 255, true}, {6.35f, 100, 155, 100, 155, true},
        {6.95f, 0, 15, 0, 15, true},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        PlayTo(s.at);
        // `lines` keeps plain pointers from the start. They may be read only while both labels are
        // still children, so a missing one ends the test here.
        ASSERT_EQ(Lines().size(), 2u);
        EXPECT_GE(lines[0]->getOpacity(), s.firstMin);
        EXPECT_LE(lines[0]->getOpacity(), s.firstMax);
        EXPECT_GE(lines[1]->getOpacity(), s.secondMin);
        EXPECT_LE(lines[1]->getOpacity(), s.secondMax);
        EXPECT_EQ(queue->IsWaiting(), s.waiting);
        // An exact comparison works because the table holds the same literal.
        if (s.at == 3.05f) { EXPECT_TRUE(host.screenshot(::testing::TempDir() + "zone_intro_curtain.png")); }
    }
    PlayTo(7.05f);
    EXPECT_FALSE(queue->IsWaiting()) << "the intro finished at 7 s";
    EXPECT_TRUE(Lines().empty());
    // The curtain outlasts its lines: the intro finishes at 7 s and the colour still needs time to
    // fade.
    PlayTo(8.0f);
    EXPECT_EQ(Curtains(), 0) << "the curtain has faded and gone";
}

TEST_F(ZoneIntroTest, WhenTheIntroFinishes) {
    struct Case {
        const char* text1;
        const char* text2;
        float finishAt; // 0: never
    };
    // A single text takes the same time in either place, and the empty one adds neither a line nor
    // a delay.
    const Case cases[] = {
        {"only", "", 5.0f}, // 1 in, 2.7 held, 1.3 out
        {"", "only", 5.0f},
        {"", "", 0}, // the colour alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text1 << "\" \"" << c.text2 << '"');
        CSequenceEventManager::GetInstance()->SetWaiting(true);
        // All cases run on one intro, and the finish time counts from the curtain's start.
        m_fNow = 0;
        m_pIntro->IntroSetCurtain(0, 1, 3, plat::core::Color4B(20, 20, 20, 255), c.text1, c.text2, false, true, true);
        if (c.finishAt > 0) {
            EXPECT_EQ(Lines().size(), 1u);
            EXPECT_FLOAT_EQ(Lines()[0]->getPositionY(), 330) << "one line sits at the centre less 30";
            // The finish is caught between five steps before and five steps after the expected
            // time.
            PlayTo(c.finishAt - 0.05f);
            EXPECT_TRUE(CSequenceEventManager::GetInstance()->IsWaiting());
            PlayTo(c.finishAt + 0.05f);
            EXPECT_FALSE(CSequenceEventManager::GetInstance()->IsWaiting());
        } else {
            EXPECT_TRUE(Lines().empty());
            EXPECT_EQ(Curtains(), 1);
            PlayTo(20);
            EXPECT_TRUE(CSequenceEventManager::GetInstance()->IsWaiting()) << "no line: never finished";
        }
        // Lets the colour fade out even in the case that does not finish, so the next case starts
        // without a curtain.
        PlayTo(m_fNow + 10);
        EXPECT_EQ(Curtains(), 0);
    }
}

TEST_F(ZoneIntroTest, APictureCurtainFinishesWhenThePictureHasFaded) {
    // The intro is given the bare file name and finds it under interface/cutscene/, so the picture
    // has to be there before the call.
    WriteImage("interface/cutscene/gate.png", 64, 32);
    CSequenceEventManager::GetInstance()->SetWaiting(true);
    m_pIntro->IntroSetCurtainImage(0.5f, 1, 3, plat::core::Color4B(0, 0, 0, 255), "gate.png", true);
    // The intro returns no pointer to the picture, so it is found as the sprite among the
    // children.
    plat::scene::Sprite* picture = nullptr;
    for (plat::scene::Node* child : m_pIntro->getChildren())
        if (auto* sprite = dynamic_cast<plat::scene::Sprite*>(child)) picture = sprite;
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getLocalZOrder(), CZoneIntroEffect::kCurtainZ);
    EXPECT_FLOAT_EQ(picture->getPositionX(), 640);
    EXPECT_FLOAT_EQ(picture->getPositionY(), 360);
    EXPECT_EQ(picture->getOpacity(), 0);
    // 0.5 s wait, 1 s in, 2.7 s held, 1.3 s out: finished at 5.5 s.
    PlayTo(1.55f);
    EXPECT_EQ(picture->getOpacity(), 255);
    PlayTo(5.45f);
    EXPECT_TRUE(CSequenceEventManager::GetInstance()->IsWaiting());
    PlayTo(5.55f);
    EXPECT_FALSE(CSequenceEventManager::GetInstance()->IsWaiting());
    PlayTo(7);
    EXPECT_EQ(Curtains(), 0);
}

// This text needs no curtain and stands at the centre itself, not 30 below it like a single
// curtain line. It is full by 0.55 s, still full at 1.95 s and gone by 2.55 s, and leaves no child
// behind.
TEST_F(ZoneIntroTest, ATextFadesInHoldsAndGoes) {
    m_pIntro->AddText("Aurora Field");
    CLabel* text = nullptr;
    for (plat::scene::Node* child : m_pIntro->getChildren())
        if (auto* label = dynamic_cast<CLabel*>(child)) text = label;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Aurora Field");
    EXPECT_FLOAT_EQ(text->getPositionY(), 360);
    PlayTo(0.55f);
    EXPECT_EQ(text->getOpacity(), 255);
    PlayTo(1.95f);
    EXPECT_EQ(text->getOpacity(), 255);
    PlayTo(2.55f);
    EXPECT_EQ(m_pIntro->getChildrenCount(), 0u);
}

TEST_F(ZoneIntroTest, BadTimesCountAsZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Comparisons with NaN are false, so a time taken as it is might leave an action that does not
    // end. Counted as zero, these times let the lines and the curtain go within 3 s.
    m_pIntro->IntroSetCurtain(nan, -4, nan, plat::core::Color4B(0, 0, 0, 255), "a", "b", true, true, true);
    PlayTo(3);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Curtains(), 0);
}

TEST_F(ZoneIntroTest, TheIntroNeedsTheQuickMenuToFinish) {
    CSequenceEventManager::GetInstance()->SetWaiting(true);
    // The menu goes out of the scene, out of the fixture's pointer and out of its own singleton,
    // so no route to it remains.
    m_pMenu->removeFromParentAndCleanup(true);
    m_pMenu = nullptr;
    CWndConvenientMenu::ClearInstance();
    m_pIntro->FinishIntro();
    // Both ends of the intro are called directly, and neither may release the queue without the
    // menu.
    m_pIntro->FinishIntroEnd();
    EXPECT_TRUE(CSequenceEventManager::GetInstance()->IsWaiting());
}

TEST_F(ZoneIntroTest, AnArrowIsMadeOnceUntilStopped) {
    WriteImage("interface/eff_direction_arrow_03.png", 40, 40);
    WriteImage("interface/eff_direction_arrow_00.png", 40, 40);
    // The second argument is the direction. Direction 3 stands straight above the centre: 360 +
    // 150 = 510.
    m_pIntro->AddArrowEffect(0, 3);
    ASSERT_NE(m_pIntro->GetArrow(), nullptr);
    ASSERT_NE(m_pIntro->GetArrowLabel(), nullptr);
    EXPECT_EQ(m_pIntro->GetArrowLabel()->getString(), "이쪽으로 이동하세요");
    EXPECT_FALSE(m_pIntro->GetArrow()->isVisible());
    EXPECT_FLOAT_EQ(m_pIntro->GetArrow()->getPositionX(), 640);
    EXPECT_FLOAT_EQ(m_pIntro->GetArrow()->getPositionY(), 510);
    // The tag marks this very node. Comparing pointers would not do, since a replacement could be
    // given the same address.
    m_pIntro->GetArrow()->setTag(3900);
    const size_t children = m_pIntro->getChildrenCount();
    // Asks for another direction, yet the arrow on show wins and no child is added.
    m_pIntro->AddArrowEffect(0, 0);
    EXPECT_EQ(m_pIntro->GetArrow()->getTag(), 3900) << "the first arrow stays";
    EXPECT_EQ(m_pIntro->getChildrenCount(), children);
    m_pIntro->StopArrow();
    EXPECT_EQ(m_pIntro->GetArrow(), nullptr);
    // The arrow and its label leave together, which makes the two.
    EXPECT_EQ(m_pIntro->getChildrenCount(), children - 2);
    // After the stop the new direction counts: 640 + 150 = 790 and 360 + 80 = 440.
    m_pIntro->AddArrowEffect(0, 0);
    ASSERT_NE(m_pIntro->GetArrow(), nullptr);
    EXPECT_FLOAT_EQ(m_pIntro->GetArrow()->getPositionX(), 790) << "direction 0 stands right of the centre";
    EXPECT_FLOAT_EQ(m_pIntro->GetArrow()->getPositionY(), 440);
    m_pIntro->StopArrow();
}

TEST_F(ZoneIntroTest, TheFingerPointsAtTheHuntButtonThatShowsAndIsMadeOnce) {
    for (const auto& [name, bytes] : umbtest::HudImages()) dir.write(name, bytes);
    // The menu looked for the finger's pack before it was written: the cache forgets the miss.
    CSprPack::StaticDestructor();
    CButtonControl* full = m_pMenu->GetHuntButton(CWndConvenientMenu::HUNT_FULL);
    CButtonControl* half = m_pMenu->GetHuntButton(CWndConvenientMenu::HUNT_HALF);
    ASSERT_TRUE(full && half);
    struct Case {
        const char* name;
        bool fullShows, halfShows;
        int on; // 0 none, 1 the full hunt's button, 2 the half hunt's
    };
    // With both buttons on show the full hunt's wins, and the half hunt's gets the finger only
    // when it shows alone. With neither the finger is still made, but has no parent.
    const Case cases[] = {
        {"full", true, true, 1},
        {"half", false, true, 2},
        {"neither", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        full->setVisible(c.fullShows);
        half->setVisible(c.halfShows);
        plat::scene::Node* finger = m_pIntro->AddFingerSprite();
        ASSERT_NE(finger, nullptr);
        plat::scene::Node* expected = c.on == 1 ? full : c.on == 2 ? half : nullptr;
        EXPECT_EQ(finger->getParent(), expected);
        if (expected) {
            const plat::core::Size size = expected->getContentSize();
            // The finger is the button's child, so its place is measured from the button's own
            // corner and follows its size.
            EXPECT_FLOAT_EQ(finger->getPositionX(), size.width / 1.5f);
            EXPECT_FLOAT_EQ(finger->getPositionY(), size.height / 2.5f);
        }
        ASSERT_EQ(finger->getChildrenCount(), 1u);
        EXPECT_EQ(dynamic_cast<CLabel*>(finger->getChildren()[0])->getString(), "자동전투를 시작하세요");
        finger->setTag(3901);
        // The tag set just before proves that the first finger is kept and not made again.
        m_pIntro->AddFingerSprite();
        EXPECT_EQ(m_pIntro->GetFingerSprite()->getTag(), 3901) << "a second call changes nothing";
        EXPECT_EQ(m_pIntro->GetFingerSprite()->getParent(), expected);
        // Needed in each round: a finger left over would make the next AddFingerSprite do nothing,
        // and it would stay on the old button.
        m_pIntro->RemoveFingerSprite();
        EXPECT_EQ(m_pIntro->GetFingerSprite(), nullptr);
    }
}

// The queue owns its events; a join into another zone (through the hook the game connection calls)
// deletes them and stops the wait.
TEST(SequenceEventQueue, ClearDeletesEveryEventAndStopsWaiting) {
    CSequenceEventManager* queue = CSequenceEventManager::GetInstance();
    ASSERT_NE(queue, nullptr);
    // There is no fixture here, so the test empties the shared queue itself.
    queue->Clear();
    queue->SetWaiting(true);
    queue->Clear();
    EXPECT_FALSE(queue->IsWaiting()) << "an empty queue only stops waiting";
    for (int i = 0; i < 3; ++i) {
        // Ownership passes to the queue with Push, so these events are not deleted here.
        auto* event = new CSequenceEvent;
        event->m_nType = i;
        queue->Push(event);
    }
    // A null event is dropped and does not count, so the length stays 3.
    queue->Push(nullptr);
    EXPECT_EQ(queue->GetLength(), 3u);
    queue->SetWaiting(true);
    // Checked first, because calling an empty hook would crash the test instead of failing it.
    ASSERT_NE(GetSceneHooks().clearSequenceEvents, nullptr);
    GetSceneHooks().clearSequenceEvents();
    EXPECT_EQ(queue->GetLength(), 0u);
    EXPECT_FALSE(queue->IsWaiting());
    queue->SetWaiting(true);
    // The end of a delay also stops the wait, and it does not need the node it is called with.
    queue->OnDelayComplete(nullptr);
    EXPECT_FALSE(queue->IsWaiting());
}

} // namespace
