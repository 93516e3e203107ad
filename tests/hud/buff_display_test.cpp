// The player's buff strip: an icon per buff, diffed against the buff list every frame, its sweep
// started at the share of the full time that has passed and hiding the icon when it ends, two lines of
// eight with a count beside them when more are held, and the buff messages' removals and new times.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PropItem.h"
#include "data/PropManager.h"
#include "menus/TargetBuffDisplay.h"
#include "menus/WndBuffDisplay.h"
#include "platform/scene/progress_timer.h"
#include "platform/scene/sprite.h"
#include "support/TableWriter.h"
#include "ui/Label.h"
#include "ui/ui_node_fixture.h"
#include "world/Buff.h"
#include "world/HudEvents.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

namespace {

// Its time kind of 0 gives it a sweep. SetUp writes an icon picture for this index and for no
// other.
constexpr int kTimed = 700;    // 60 s full time
constexpr int kTimeless = 701; // time kind 2
// The record exists but its time is 0, so no share of a full time can be worked out and the sweep
// starts from 0.
constexpr int kNoFullTime = 702;
// Left out of the item file on purpose: a buff of this index finds no record and must get no icon.
constexpr int kNoRecord = 799;
constexpr int kFirstOfMany = 710; // 710.. 729: 60 s each

// Buffs go straight into the player's list and the display is driven through its registered
// listener, so the tests see what a field frame or a buff message does to the icons.
class BuffDisplay : public UiNodeTest {
protected:
    void SetUp() override {
        UiNodeTest::SetUp();
        UseDefaultFonts();
        std::vector<umbtest::ItemRecord> items;
        // The seconds become the record's full time, against which the time left is measured; time
        // kind 2 means no time limit.
        auto add = [&items](int index, float seconds, int timeKind) {
            umbtest::ItemRecord r;
            r.prop.index = index;
            r.prop.buffType = timeKind;
            r.prop.groupId = index; // each a group of its own
            r.buffTime = seconds;
            items.push_back(r);
        };
        add(kTimed, 60, 0);
        add(kTimeless, 60, 2);
        add(kNoFullTime, 0, 0);
        for (int i = 0; i < 20; ++i) add(kFirstOfMany + i, 60, 0);
        // The file has to be on disk before Load, and the table loaded before the first frame,
        // since the icons depend on the buffs' records.
        dir.write("configure/propitem.dat", umbtest::BuildItemFile({}, items));
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(CPropItem::GetInstance()->Load());
        WriteImage("interface/icon/item/" + std::to_string(kTimed) + ".png", 64, 64);

        m_player.SetId(0x7000);
        m_player.ApplyActiveObj();
        m_pDisplay = CWndBuffDisplay::create();
        ASSERT_NE(m_pDisplay, nullptr);
        scene->addChild(m_pDisplay);
        // The zone entry hands the player to the display; the field's frames refresh it.
        CRegistered<IBuffDisplayListener>::Find()->OnJoinZone(&m_player);
    }
    void TearDown() override {
        // A failed assertion in SetUp still leads to TearDown, so the display may be null here.
        if (m_pDisplay) m_pDisplay->removeFromParentAndCleanup(true);
        CObj2D::ClearActiveObj();
        CPropManager::DestroyInstance();
        UiNodeTest::TearDown();
    }
    CBuff* Buffs() { return m_player.GetBuff(); }
    // One field frame of dt seconds: the display's refresh, then the engine's actions.
    void Frame(float dt = 0) {
        // The refresh comes first, so a sweep it creates already takes part in this frame's
        // actions. With dt 0 the sweep stays at its starting share, which lets a test read that
        // share exactly. What the actions change, such as a sweep ending, reaches the layout at
        // the next refresh.
        CRegistered<IBuffDisplayListener>::Find()->OnFrame(dt);
        Frames(1, dt);
    }
    // This is the panel's own list, not a copy: places shift when an icon goes, so a test that
    // follows one icon keeps its pointer. Hidden icons are in it too.
    const std::vector<CBuffIcon*>& Icons() const { return m_pDisplay->GetPanel()->GetIcons(); }
    // Leaves out icons that are held but hidden, either because their sweep ended or because they
    // are past the sixteenth place.
    std::vector<int> ShownKinds() const {
        std::vector<int> kinds;
        for (CBuffIcon* icon : Icons())
            if (icon->isVisible()) kinds.push_back(icon->m_nKind);
        return kinds;
    }

    CUser2D m_player;
    CWndBuffDisplay* m_pDisplay = nullptr;
};

} // namespace

TEST_F(BuffDisplay, ABuffHalfwayThroughStartsItsSweepAtHalfAndHidesWhenItEnds) {
    // 30 s are left of the record's 60, so (60 - 30) / 60 puts the start of the sweep at 50 %.
    Buffs()->Add(kTimed, 30, 0x51, 0, false, false);
    // Same 60 s record and same 30 s left as the buff above: the time kind alone takes the sweep
    // away.
    Buffs()->Add(kTimeless, 30, 0x51, 0, false, false);
    Frame();
    ASSERT_EQ(Icons().size(), 2u);
    CBuffIcon* timed = Icons()[0];
    ASSERT_NE(timed->GetSweep(), nullptr);
    EXPECT_FLOAT_EQ(timed->GetSweep()->getPercentage(), 50);
    EXPECT_EQ(timed->getPosition(), plat::core::Vec2(0, 0));
    EXPECT_EQ(Icons()[1]->GetSweep(), nullptr) << "a buff without a time limit has no sweep";
    EXPECT_EQ(Icons()[1]->getPosition(), plat::core::Vec2(CPanelBuff::kCell, 0));

    // 15 s more of the 60 s add 25 to the 50 % already passed.
    Frame(15);
    EXPECT_NEAR(timed->GetSweep()->getPercentage(), 75, 0.5);
    EXPECT_TRUE(timed->GetBuffIcon()->isVisible());
    // 15 + 15.5 = 30.5 s is just past the 30 s the buff had left, so the sweep ends within this
    // frame's actions.
    Frame(15.5f);
    // The sweep ended after that frame's refresh, so another refresh is needed before the icons
    // close up. No time passes in it.
    Frame();
    EXPECT_FALSE(timed->GetBuffIcon()->isVisible()) << "the sweep's end hides the picture";
    EXPECT_EQ(ShownKinds(), std::vector<int>{kTimeless});
    // The ended icon still holds index 0 in the list, as its buff was not removed; places on
    // screen are given to visible icons alone.
    EXPECT_EQ(Icons()[1]->getPosition(), plat::core::Vec2(0, 0)) << "the icon after it moves up one place";
    // Ten times the record's 60 s, so a time limit taken from the record by mistake would show up
    // here.
    Frame(600);
    EXPECT_TRUE(Icons()[1]->isVisible()) << "the timeless icon never hides by itself";
}

TEST_F(BuffDisplay, SixteenShowInTwoLinesOfEightAndTheCountAppearsAboveThat) {
    // Kinds 710 to 725, exactly as many as the two lines hold.
    for (int i = 0; i < 16; ++i) Buffs()->Add(kFirstOfMany + i, 60, 0, 0, false, false);
    Frame();
    EXPECT_EQ(ShownKinds().size(), 16u);
    EXPECT_FALSE(m_pDisplay->GetCountLabel()->isVisible());
    EXPECT_EQ(Icons()[7]->getPosition(), plat::core::Vec2(7 * CPanelBuff::kCell, 0));
    // Index 8 is the first past a full line: it goes back to x 0 and one cell down, which is
    // negative because y grows upwards.
    EXPECT_EQ(Icons()[8]->getPosition(), plat::core::Vec2(0, -CPanelBuff::kCell));

    Buffs()->Add(kFirstOfMany + 16, 60, 0, 0, false, false);
    Frame();
    EXPECT_EQ(ShownKinds().size(), 16u);
    // The seventeenth buff gets an icon like the others, at index 16, but it stays hidden.
    EXPECT_FALSE(Icons()[16]->isVisible());
    ASSERT_TRUE(m_pDisplay->GetCountLabel()->isVisible());
    // The label gives all the buffs held, not the one that found no room.
    EXPECT_EQ(m_pDisplay->GetCountLabel()->getString(), "17");

    Buffs()->Clear();
    Frame();
    EXPECT_TRUE(Icons().empty()) << "an empty list removes every icon";
    // The icon nodes must leave the scene as well; an empty list alone would not show that.
    EXPECT_EQ(m_pDisplay->GetPanel()->getChildren().front()->getChildrenCount(), 0u);
}

TEST_F(BuffDisplay, IconsMatchBuffsByIndexAndKeyAndNewOnesGoLast) {
    // One frame runs on the first list and one on the second, so the icons left show what the diff
    // kept, dropped or added between them.
    struct Case {
        const char* what;
        std::vector<std::pair<int, uint64_t>> first, then;
        // An icon that is kept also keeps its own key: after {kTimed, 0} then {kTimed, 5} there is
        // still one icon, and its key is 0.
        std::vector<std::pair<int, uint64_t>> icons; // kind and key of the icons after the second frame
    };
    const Case cases[] = {
        {"two keys of one index: two icons",
         {{kTimed, 1}, {kTimed, 2}},
         {{kTimed, 1}, {kTimed, 2}},
         {{kTimed, 1}, {kTimed, 2}}},
        {"an icon of key 0 takes any key of its index", {{kTimed, 0}}, {{kTimed, 5}}, {{kTimed, 0}}},
        {"a buff of key 0 takes an icon of any key", {{kTimed, 5}}, {{kTimed, 0}}, {{kTimed, 5}}},
        {"a new buff goes last whatever its place",
         {{kTimeless, 1}},
         {{kTimed, 1}, {kTimeless, 1}},
         {{kTimeless, 1}, {kTimed, 1}}},
        {"a buff without a record gets none", {{kNoRecord, 1}}, {{kNoRecord, 1}, {kTimeless, 1}}, {{kTimeless, 1}}},
        {"a buff that left takes its icon", {{kTimed, 1}, {kTimeless, 1}}, {{kTimeless, 1}}, {{kTimeless, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto* list : {&c.first, &c.then}) {
            // The vector is filled directly, without Add, so the list holds exactly the entries of
            // the case in exactly their order.
            std::vector<CBuffElem>& buffs = Buffs()->GetBuffVector();
            buffs.clear();
            for (const auto& [kind, key] : *list) buffs.emplace_back(kind, 60.0f, 0u, key);
            Frame();
        }
        std::vector<std::pair<int, uint64_t>> icons;
        for (CBuffIcon* icon : Icons()) icons.emplace_back(icon->m_nKind, icon->m_nKey);
        EXPECT_EQ(icons, c.icons);
        // Icons left over would be matched by the next case's buffs and change its order, so a
        // frame on an empty list removes them first.
        Buffs()->Clear();
        Frame();
    }
}

TEST_F(BuffDisplay, TheMessagesRemoveAnIconAndRestartASweepOnTheExactKeyOnly) {
    // Key 7 is what the messages below must name to reach this sweep.
    Buffs()->Add(kTimed, 60, 7, 0, false, false);
    Buffs()->Add(kNoFullTime, 40, 0, 0, false, false);
    Frame();
    ASSERT_EQ(Icons().size(), 2u);
    ASSERT_NE(Icons()[1]->GetSweep(), nullptr) << "a full time of 0 sweeps from 0 over the seconds left";
    EXPECT_NEAR(Icons()[1]->GetSweep()->getPercentage(), 0, 0.5);
    CBuffIcon* timed = Icons()[0];
    // 30 of 60 s bring the first sweep to 50 %. The second runs from 0 to 100 over its own 40 s,
    // so the same 30 s bring it to 75 %.
    Frame(30);
    EXPECT_NEAR(timed->GetSweep()->getPercentage(), 50, 0.5);
    EXPECT_NEAR(Icons()[1]->GetSweep()->getPercentage(), 75, 0.5);

    // A new time of 45 s: 25 % of the full time has passed.
    CRegistered<IBuffDisplayListener>::Find()->OnBuffTime(&m_player, 45, kTimed, 0);
    // A frame without time: a percentage that moves here can have moved through the message alone.
    Frame();
    EXPECT_NEAR(timed->GetSweep()->getPercentage(), 50, 0.5) << "key 0 is no wildcard for a new time";
    // Kind and key are right in the next message, so the mover is the one thing that can turn it
    // away.
    CUser2D other;
    CRegistered<IBuffDisplayListener>::Find()->OnBuffTime(&other, 45, kTimed, 7);
    Frame();
    EXPECT_NEAR(timed->GetSweep()->getPercentage(), 50, 0.5) << "another mover's buff";
    // Mover, kind and key all match now: (60 - 45) / 60 sets the sweep back from 50 % to 25 %.
    CRegistered<IBuffDisplayListener>::Find()->OnBuffTime(&m_player, 45, kTimed, 7);
    Frame();
    EXPECT_NEAR(timed->GetSweep()->getPercentage(), 25, 0.5);
    // Called on the display itself, with key 0 matching because this buff was added with key 0.
    // The sweep is read without a frame between, so the restart has to be immediate.
    m_pDisplay->UpdateBuffItem(45, kNoFullTime, 0); // a full time of 0: from 0 again
    EXPECT_NEAR(Icons()[1]->GetSweep()->getPercentage(), 0, 0.5);

    // The removal message takes the icon at once, before the list is read again.
    CRegistered<IBuffDisplayListener>::Find()->OnBuffRemoved(&m_player, kTimed, 0);
    // Key 0 removes the icon of key 7: a removal treats 0 as a wildcard, unlike a new time. No
    // frame runs before these checks, so the diff has no part in the result.
    ASSERT_EQ(Icons().size(), 1u);
    EXPECT_EQ(Icons()[0]->m_nKind, kNoFullTime);
    // The icons close up with the removal itself, not at the next refresh.
    EXPECT_EQ(Icons()[0]->getPosition(), plat::core::Vec2(0, 0));
}

TEST_F(BuffDisplay, AnItemIconHasAFaintSquareBehindIt) {
    Buffs()->Add(kTimed, 60, 1, 0, false, false);
    Frame();
    ASSERT_EQ(Icons().size(), 1u);
    CBuffIcon* icon = Icons()[0];
    // Children added earlier are drawn first, so the order decides that the square lies behind the
    // picture.
    ASSERT_EQ(icon->getChildrenCount(), 2u) << "the square, then the picture";
    EXPECT_EQ(icon->getChildren()[1], icon->GetBuffIcon());
    EXPECT_EQ(icon->getChildren()[0]->getOpacity(), 40);
    // 204 of 255 is 80 %, so a little of what lies behind shows through the picture.
    EXPECT_EQ(icon->GetBuffIcon()->getOpacity(), 204);
    // Relies on the 64 x 64 picture SetUp writes for kTimed; another kind would have no file to
    // load.
    EXPECT_GT(icon->GetBuffIcon()->getContentSize().width, 0) << "the picture is the record's";
}

namespace {

// The selected target's strip beside the player's: the selection's buffs every frame, emptied at once
// when the selection changes, and the buff messages of movers other than the player.
class TargetBuffDisplay : public BuffDisplay {
protected:
    // The player's own strip stays in the scene, so a test can check that a message changes one
    // strip and leaves the other.
    void SetUp() override {
        BuffDisplay::SetUp();
        m_monster.SetId(0x7001);
        m_rival.SetId(0x7201);
        m_pTarget = CWndTargetBuffDisplay::create();
        ASSERT_NE(m_pTarget, nullptr);
        scene->addChild(m_pTarget);
    }
    void TearDown() override {
        // The selection points at a member of this fixture, so it is cleared before those members
        // are destroyed.
        CZone2D::SetSelectObj(nullptr);
        if (m_pTarget) m_pTarget->removeFromParentAndCleanup(true);
        BuffDisplay::TearDown();
    }
    // Takes all icons the strip holds, hidden ones included, unlike ShownKinds.
    std::vector<int> TargetKinds() const {
        std::vector<int> kinds;
        for (CBuffIcon* icon : m_pTarget->GetStrip()->GetIcons()) kinds.push_back(icon->m_nKind);
        return kinds;
    }

    CMover2D m_monster;
    CUser2D m_rival;
    CWndTargetBuffDisplay* m_pTarget = nullptr;
};

} // namespace

TEST_F(TargetBuffDisplay, TheSelectionsBuffsShowAndANewSelectionStartsOver) {
    m_monster.GetBuff()->Add(kTimed, 30, 0x51, 0, false, false);
    m_monster.GetBuff()->Add(kTimeless, 30, 0x51, 0, false, false);
    m_rival.GetBuff()->Add(kFirstOfMany, 60, 0, 0, false, false);
    Frame();
    EXPECT_TRUE(TargetKinds().empty()) << "nothing selected: the strip is left alone";

    CZone2D::SetSelectObj(&m_monster);
    // Refresh only empties the strip; the frame after it reads the new selection's buffs.
    m_pTarget->Refresh();
    Frame();
    EXPECT_EQ(TargetKinds(), (std::vector<int>{kTimed, kTimeless}));
    // 6 x 3 places, against the 8 x 2 of the player's strip.
    EXPECT_EQ(m_pTarget->GetStrip()->GetShowMaxCount(), 18) << "six a line, three lines";

    CZone2D::SetSelectObj(&m_rival);
    m_pTarget->Refresh();
    // Checked before a frame runs: the monster's icons must not linger beside the new selection.
    EXPECT_TRUE(TargetKinds().empty()) << "the refresh empties the strip at once";
    Frame();
    EXPECT_EQ(TargetKinds(), std::vector<int>{kFirstOfMany});
    // No Refresh follows this time, so the frame alone meets the empty selection and must leave
    // the rival's icon in place.
    CZone2D::SetSelectObj(nullptr);
    Frame();
    EXPECT_EQ(TargetKinds(), std::vector<int>{kFirstOfMany}) << "no selection keeps the icons it had";
}

TEST_F(TargetBuffDisplay, OtherMoversBuffMessagesReachTheTargetsStripOnly) {
    // Player and monster hold the same kind under the same key, so the mover named in a message is
    // all that tells the strips apart.
    Buffs()->Add(kTimed, 30, 0x51, 0, false, false);
    m_monster.GetBuff()->Add(kTimed, 30, 0x51, 0, false, false);
    m_monster.GetBuff()->Add(kTimeless, 30, 0x51, 0, false, false);
    CZone2D::SetSelectObj(&m_monster);
    Frame();
    ASSERT_EQ(TargetKinds().size(), 2u);
    // The player's own removal goes to the player's strip, not the target's.
    CRegistered<IBuffDisplayListener>::Find()->OnBuffRemoved(&m_player, kTimed, 0x51);
    EXPECT_EQ(TargetKinds().size(), 2u);
    EXPECT_TRUE(Icons().empty());
    // A new time for a buff without an icon changes nothing; the monster's removal takes its icon.
    CRegistered<IBuffDisplayListener>::Find()->OnBuffTime(&m_monster, 10, kNoFullTime, 0);
    EXPECT_EQ(TargetKinds().size(), 2u);
    CRegistered<IBuffDisplayListener>::Find()->OnBuffTime(&m_monster, 15, kTimed, 0x51);
    // The timed buff was added first, so its icon is at index 0. 15 s left of 60 gives (60 - 15) /
    // 60, or 75 %.
    ASSERT_NE(m_pTarget->GetStrip()->GetIcons()[0]->GetSweep(), nullptr);
    EXPECT_NEAR(m_pTarget->GetStrip()->GetIcons()[0]->GetSweep()->getPercentage(), 75, 0.5);
    CRegistered<IBuffDisplayListener>::Find()->OnBuffRemoved(&m_monster, kTimed, 0);
    // Key 0 removed the icon of key 0x51, so the wildcard holds for the target's strip too.
    EXPECT_EQ(TargetKinds(), std::vector<int>{kTimeless});
}
