// The tutorial guides of the player's race as the guide file gives them, and the guides that keep
// auto-move at a quest's target: the game server's way to an active quest is walked only while no
// unfinished guide waits on that quest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Ar.h"
#include "core/ResourcePath.h"
#include "data/PropItem.h"
#include "guide/GuideManager.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "messages/NetGame.h"
#include "net/net_road_fixture.h"
#include "shell/Config.h"
#include "social/ChatManager.h"
#include "support/GuideSample.h"
#include "support/ItemFixtures.h"
#include "support/RoadPackets.h"
#include "support/TempDir.h"
#include "world/User2D.h"

using namespace umbtest;

namespace {

// The defaults describe a forced guide (realTime 0) for level 1 and up with no upper limit
// (maxLevel 0), one step and no quest or item test, so a test sets just the fields it is about.
struct GuideRecordOf {
    int id = 1, minLevel = 1, maxLevel = 0, realTime = 0, priority = 5;
    int questCategory = 0, questIndex = 0, questState = 0;
    int dimPercent = 50;
    int languageMin = 0, languageMax = 0; // in the configured language's slot (1)
    int steps = 1;
    int item = 0, itemKind = 0, itemKind2 = 0, itemCount = 0;
    bool weapon = false;
};

// One guide record with its steps; the language slot 1 carries the texts "notice", "title", "text".
void PutGuide(Body& b, const GuideRecordOf& g) {
    // The fields go out in the order the loader reads them. This line, the quest line and the item
    // line come to 13 + 4 + 13 = 30 bytes, the same 30 that SmallestGuide builds by hand, so a
    // change of layout has to be made in both.
    b.u16(g.id).u16(g.minLevel).u16(g.maxLevel).u8(g.realTime).u16(g.priority).u16(0).u16(0);
    b.u16(g.questCategory).u8(g.questIndex).u8(g.questState);
    b.u16(g.item).u16(g.itemKind).u16(g.itemKind2).u16(g.itemCount).b(g.weapon).u8(0).u16(0).u8(1);
    for (int n = 0; n < 9; ++n) b.u16(0);
    b.u8(g.dimPercent);
    // Slots other than the configured one carry the levels 9 and 9. A loader that read the wrong
    // slot would give a level of 9 where the tests expect 5, 1 or 0.
    for (int slot = 0; slot < 12; ++slot) b.u16(slot == 1 ? g.languageMin : 9).u16(slot == 1 ? g.languageMax : 9);
    for (int slot = 0; slot < 12; ++slot) b.str(slot == 1 ? "notice" : "other");
    b.u8(g.steps);
    for (int s = 0; s < g.steps; ++s) {
        // The frame id grows with the step, so steps cannot be mistaken for one another: step 0
        // has 1200, step 1 has 1201. The first float is 0 on purpose, to show the loader's default
        // for it.
        b.b(true).u8(2).b(false).f32(0).f32(0.25f).u8(1).u16(1200 + s).u8(3).str("npc_elder");
        // A count byte of 3 comes before the ids 5, 1 and 77. For target type 3 the first two are
        // a header, which makes 77 the first real target.
        b.u8(3).u16(5).u16(1).u16(77);
        for (int slot = 0; slot < 12; ++slot) b.str(slot == 1 ? "title" : "t").str(slot == 1 ? "text" : "x");
    }
}

// Per section: u8 guides | guides.
Bytes GuideFile(const std::vector<std::vector<GuideRecordOf>>& races) {
    // The outer list holds one entry per race in race order, so races[0] is what Load finds for
    // race 1.
    std::vector<Bytes> sections;
    for (const auto& guides : races) {
        Body section;
        // The guide count is a single byte, so a section built here can announce at most 255
        // guides.
        section.u8(static_cast<unsigned>(guides.size()));
        for (const GuideRecordOf& g : guides) PutGuide(section, g);
        sections.push_back(section);
    }
    return GuideFileOfSections(sections);
}

// Gives a test a resource directory of its own and language 1, the slot PutGuide fills with the
// texts and levels that are checked. The manager, the finished marks and the language are global
// state, so TearDown puts them back for the next test.
class GuideDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetResourcePath(m_dir.path().c_str());
        CConfig::GetInstance()->m_nLanguage = 1;
    }
    void TearDown() override {
        CGuideManager::DestroyInstance();
        CUser2D::m_guideFinish.Clear();
        CConfig::GetInstance()->m_nLanguage = 0;
    }
    // The file lands under the directory SetUp made the resource path, which is why the tests pass
    // Load the same relative name.
    void Write(const Bytes& bytes) { m_dir.write("configure/propguide.dat", std::string(bytes.begin(), bytes.end())); }

    TempDir m_dir;
};

} // namespace

// Race 2 is loaded from a file of two sections, so guide 50 in the first must not show up. The
// other three stand in the file as 4, 7, 8 with priorities 9, 2, 20 and must come out as 7, 4, 8.
TEST_F(GuideDataTest, TheRacesSectionGivesItsGuidesSortedByPriorityInTheConfiguredLanguage) {
    GuideRecordOf first;
    first.id = 4, first.priority = 9, first.dimPercent = 100, first.languageMin = 5;
    GuideRecordOf second;
    second.id = 7, second.priority = 2, second.dimPercent = 50, second.maxLevel = 30, second.steps = 2;
    GuideRecordOf empty;
    empty.id = 8, empty.priority = 20, empty.steps = 0, empty.dimPercent = 0;
    GuideRecordOf otherRace;
    otherRace.id = 50;
    Write(GuideFile({{otherRace}, {first, second, empty}}));
    CGuideManager* guides = CGuideManager::GetInstance();
    ASSERT_TRUE(guides->Load("configure/propguide.dat", 2));
    ASSERT_EQ(guides->GetGuides().size(), 3u);
    EXPECT_EQ(guides->GetGuides()[0].GetId(), 7) << "the smaller priority first";
    EXPECT_EQ(guides->GetGuides()[1].GetId(), 4);
    EXPECT_EQ(guides->FindGuideAt(50), nullptr) << "another race's guide";

    const CGuide* four = guides->FindGuideAt(4);
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->m_condition.m_nMinLevel, 5) << "the language's level replaces the record's";
    EXPECT_EQ(four->m_condition.m_nMaxLevel, 0) << "a 0 keeps it";
    // The file gives dimming in percent and the manager keeps it as alpha from 0 to 255, with the
    // fraction dropped: 100 gives 255, and 50 gives 127.5, kept as 127.
    EXPECT_EQ(four->m_condition.m_nDimAlpha, 255);
    EXPECT_EQ(four->m_condition.m_strNotice, "notice");
    EXPECT_EQ(guides->FindGuideAt(7)->m_condition.m_nDimAlpha, 127);
    EXPECT_EQ(guides->FindGuideAt(8)->m_condition.m_nDimAlpha, 0);
    EXPECT_TRUE(guides->FindGuideAt(8)->m_vecContent.empty()) << "a guide without steps loads";
    // This reference points into the manager's own guides, so it is used up before the further
    // loads below replace them.
    const std::vector<CGuideContent>& steps = guides->FindGuideAt(7)->m_vecContent;
    ASSERT_EQ(steps.size(), 2u);
    const CGuideContent& step = steps[1];
    EXPECT_EQ(step.m_nGuideId, 7);
    EXPECT_TRUE(step.m_bDisableTarget);
    EXPECT_EQ(step.m_nBoxDirection, 2);
    // The file's 0 means "not given" for the finger position. The 0.25 written for the other axis
    // is kept as it is.
    EXPECT_FLOAT_EQ(step.m_fFingerX, 0.8f) << "0 becomes 0.8";
    EXPECT_FLOAT_EQ(step.m_fFingerY, 0.25f);
    EXPECT_EQ(step.m_nKind, 1);
    EXPECT_EQ(step.m_nFrameId, 1201);
    EXPECT_EQ(step.m_nTargetType, 3);
    EXPECT_EQ(step.m_strKey, "npc_elder");
    EXPECT_EQ(step.m_vecTargetId, (std::vector<int>{5, 1, 77}));
    EXPECT_EQ(step.GetTargetIdBeginId(), 77);
    EXPECT_EQ(step.m_strTitle, "title");
    EXPECT_EQ(step.m_strText, "text");

    // A race the file has no section of gives no guides; a missing file keeps those held.
    const struct {
        const char* what;
        const char* path;
        int race;
        // How many guides the manager holds after the refused load: the 3 from before when the
        // file cannot be opened, none when the file was read but has no such race.
        size_t kept;
    } refused[] = {{"no file", "configure/none.dat", 1, 3},
                   {"race 0", "configure/propguide.dat", 0, 0},
                   {"race 3 of 2", "configure/propguide.dat", 3, 0}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        // Each row starts from a good load of three guides; otherwise a 0 left by the row before
        // could pass for a 0 caused by this one.
        ASSERT_TRUE(guides->Load("configure/propguide.dat", 2));
        EXPECT_FALSE(guides->Load(c.path, c.race));
        EXPECT_EQ(guides->GetGuides().size(), c.kept);
    }
    // A file cut inside a record reads the rest as zeros and keeps its guides.
    Bytes cut = GuideFile({{first, second}});
    // The last step ends with the texts of slots 2 to 11, ten slots of "t" and "x" at 2 bytes a
    // string, which is 40 bytes. The cut removes just those, so both guides are still announced
    // and the texts of slot 1 are intact.
    cut.resize(cut.size() - 40);
    Write(cut);
    EXPECT_TRUE(guides->Load("configure/propguide.dat", 1));
    EXPECT_EQ(guides->GetGuides().size(), 2u);
}

TEST_F(GuideDataTest, AnUnfinishedGuideOnAQuestInProgressHoldsAutoMoveAtThatQuest) {
    GuideRecordOf waits;
    // State 1 is a quest in progress, the one state that holds auto-move. Guide 11 below differs
    // by its state 2 and guide 32 only by its id and quest, so each answer of false has a single
    // cause.
    waits.id = 10, waits.questCategory = 3, waits.questIndex = 4, waits.questState = 1;
    GuideRecordOf succeeded;
    succeeded.id = 11, succeeded.questCategory = 3, succeeded.questIndex = 5, succeeded.questState = 2;
    GuideRecordOf never;
    never.id = 32, never.questCategory = 3, never.questIndex = 6, never.questState = 1;
    Write(GuideFile({{waits, succeeded, never}}));
    CGuideManager* guides = CGuideManager::GetInstance();
    // Asked before the load on purpose: with an empty guide list the answer must be false, so
    // auto-move is free to walk.
    EXPECT_FALSE(guides->IsAutomoveCancelConditionWithQuest(3, 4)) << "no guides read yet";
    ASSERT_TRUE(guides->Load("configure/propguide.dat", 1));
    const struct {
        const char* what;
        int category, index;
        bool holds;
    } cases[] = {
        {"a guide tests this quest in progress", 3, 4, true},
        {"another quest of the category", 3, 7, false},
        {"the guide tests success, not progress", 3, 5, false},
        {"guide 32 never holds", 3, 6, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(guides->IsAutomoveCancelConditionWithQuest(c.category, c.index), c.holds) << c.what;
    // Same quest and same guide as the first row, which gave true. The finished mark alone turns
    // the answer to false.
    CUser2D::SetGuide(10, true);
    EXPECT_FALSE(guides->IsAutomoveCancelConditionWithQuest(3, 4)) << "a finished guide";
}

namespace {

// Bytes written out by hand from the file's layout: "03 00" is the word 3.
Bytes Hex(const std::string& text) {
    Bytes out;
    // The loop has no step of its own because it moves on by one for a space and by two for a
    // byte. Pairs may stand together, as in "0C00"; a single digit left at the end is ignored.
    for (size_t at = 0; at + 1 < text.size();) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        out.push_back(static_cast<unsigned char>(std::stoi(text.substr(at, 2), nullptr, 16)));
        at += 2;
    }
    return out;
}

Bytes Zeros(size_t n) {
    // The round brackets matter: they mean n bytes of value 0, while braces would be taken as a
    // list of byte values.
    return Bytes(n, 0);
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// The smallest guide record: id, minimum level 1, priority, every other field 0, empty strings, then the
// step count.
Bytes SmallestGuide(unsigned id, unsigned priority, unsigned dimPercent, unsigned steps) {
    // The nine bytes are id, minimum level, maximum level, real-time flag and priority, low byte
    // first, so id and priority must stay below 256. With 21 zeros up to byte 30, then 18, 1 for
    // dimming, 48 for twelve pairs of levels, 12 empty strings and the step count, the record is
    // 110 bytes.
    return Join({Bytes{static_cast<unsigned char>(id), 0, 1, 0, 0, 0, 0, static_cast<unsigned char>(priority), 0},
                 Zeros(30 - 9), Zeros(18), Bytes{static_cast<unsigned char>(dimPercent)}, Zeros(48), Zeros(12),
                 Bytes{static_cast<unsigned char>(steps)}});
}

// A step of kind 0 on window 12 targeting a zone character: key "npc", ids [9, 1043], empty texts.
const Bytes kZoneStep = Join({Hex("00 00 00 00000000 00000000 00 0C00 07 03 6E7063 02 0900 1304"), Zeros(24)});

} // namespace

TEST_F(GuideDataTest, TheSmallestRecordsReadFromHandWrittenBytes) {
    // Guide A with its step stands before guide B, so B reads correctly only if the loader takes
    // exactly as many bytes for A as A has. B has the smaller priority and so comes first in the
    // sorted list.
    const Bytes guideA = Join({SmallestGuide(3, 2, 50, 1), kZoneStep});
    const Bytes guideB = SmallestGuide(1, 1, 33, 0);
    ASSERT_EQ(guideB.size(), 110u) << "the smallest guide record";
    // The 41 bytes are 15 of fixed fields, one length byte for the key, one count byte for the ids
    // and 24 length bytes for the empty texts. The key adds 3 and the two ids 2 each.
    ASSERT_EQ(kZoneStep.size(), 41u + 3 + 4) << "the smallest step with a three-byte key and two ids";
    // The header is one section, its offset 5 as four bytes with the low byte first, and the count
    // of 2 guides. Offset 5 is the first byte after the header's 1 + 4.
    Write(Join({Hex("01 05000000 02"), guideA, guideB}));
    CGuideManager* guides = CGuideManager::GetInstance();
    ASSERT_TRUE(guides->Load("configure/propguide.dat", 1));
    ASSERT_EQ(guides->GetGuides().size(), 2u);
    const CGuide& first = guides->GetGuides()[0];
    const CGuide& second = guides->GetGuides()[1];
    EXPECT_EQ(first.GetId(), 1);
    // 33 percent of 255 is 84.15, kept as 84.
    EXPECT_EQ(first.m_condition.m_nDimAlpha, 84);
    EXPECT_TRUE(first.m_vecContent.empty());
    EXPECT_EQ(second.GetId(), 3);
    EXPECT_EQ(second.m_condition.m_nMinLevel, 1);
    EXPECT_EQ(second.m_condition.m_nDimAlpha, 127);
    ASSERT_EQ(second.m_vecContent.size(), 1u);
    const CGuideContent& step = second.m_vecContent[0];
    EXPECT_EQ(step.m_nGuideId, 3);
    EXPECT_EQ(step.m_nFrameId, 12);
    EXPECT_EQ(step.m_nTargetType, 7);
    EXPECT_EQ(step.m_strKey, "npc");
    EXPECT_FLOAT_EQ(step.m_fFingerX, 0.8f);
    // Zeros were written for both axes, and each has its own default: 0.8 across and 0.5 here.
    EXPECT_FLOAT_EQ(step.m_fFingerY, 0.5f);
    // The words are stored low byte first, so "1304" is 0x0413, which is 1043.
    EXPECT_EQ(step.m_vecTargetId, (std::vector<int>{9, 1043}));
    EXPECT_EQ(step.GetTargetIdBeginId(), 1043);
}

// Needs no file and no manager: a step is filled by hand, and the answer depends on just its
// target type and its ids.
TEST(GuideContent, TheFirstTargetFollowsTheHeaderOfItsType) {
    struct Case {
        int type;
        std::vector<int> ids;
        int first;
    };
    // Types 0 and 6 have no header and answer the first id; 4, 7 and 8 have one id before the
    // target; 1, 2, 3 and 5 have two. For type 1 with 2, 0, 1423 the answer is therefore 1423. A
    // list that ends with its header, or an empty one, answers 0.
    const Case cases[] = {
        {0, {5, 6}, 5},     {6, {5}, 5},         {1, {2, 0, 1423}, 1423}, {2, {1, 1, 300}, 300},
        {3, {40, 1, 9}, 9}, {5, {0, 0, 17}, 17}, {4, {30, 77}, 77},       {7, {9, 1043}, 1043},
        {8, {1, 88}, 88},   {8, {1}, 0},         {1, {2, 0}, 0},          {0, {}, 0},
    };
    for (const Case& c : cases) {
        CGuideContent step;
        step.m_nTargetType = c.type;
        step.m_vecTargetId = c.ids;
        EXPECT_EQ(step.GetTargetIdBeginId(), c.first) << "type " << c.type;
    }
}

TEST_F(GuideDataTest, ABrokenFileReadsNoMoreThanItHolds) {
    // This guide is 110 + 48 = 158 bytes, so a file with the 5-byte header and the count byte is
    // 164 bytes long. That puts offset 5 on the section, offset 1 inside the offset table and
    // offset 255 past the end.
    const Bytes guide = Join({SmallestGuide(3, 2, 50, 1), kZoneStep});
    struct Case {
        const char* what;
        Bytes file;
        int race;
        bool loads;
        size_t guides;
        size_t steps; // of the first guide, when one loads
    };
    // A bad header refuses the load. A count that promises too much does not: the load succeeds
    // with what is really there. The 60 zero bytes after a whole guide are fewer than the 110 a
    // record needs, so they do not become a second guide.
    const Case cases[] = {
        {"seventeen sections", Join({Bytes{17}, Zeros(17 * 4)}), 1, false, 0, 0},
        {"a race past the sections", Join({Hex("01 05000000 01"), guide}), 2, false, 0, 0},
        {"race 0", Join({Hex("01 05000000 01"), guide}), 0, false, 0, 0},
        {"an offset inside the offsets", Join({Hex("01 01000000 01"), guide}), 1, false, 0, 0},
        {"an offset past the end", Join({Hex("01 FF000000 01"), guide}), 1, false, 0, 0},
        {"offsets cut short", Hex("02 0500"), 1, false, 0, 0},
        {"more guides announced than fit", Join({Hex("01 05000000 FF"), guide}), 1, true, 1, 1},
        {"a guide cut by the end", Join({Hex("01 05000000 02"), guide, Zeros(60)}), 1, true, 1, 1},
        {"more steps than fit", Join({Hex("01 05000000 01"), SmallestGuide(3, 2, 50, 200), kZoneStep}), 1, true, 1, 1},
        {"more target ids than fit",
         Join({Hex("01 05000000 01"), SmallestGuide(3, 2, 50, 1),
               Hex("00 00 00 00000000 00000000 00 0C00 00 00 FF 0100"), Zeros(24)}),
         1, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGuideManager* guides = CGuideManager::GetInstance();
        EXPECT_EQ(guides->LoadBytes(c.file.data(), c.file.size(), c.race, "test"), c.loads);
        EXPECT_EQ(guides->GetGuides().size(), c.guides);
        // The first guide exists only in rows that expect one, so the index is used just there.
        if (c.guides) { EXPECT_EQ(guides->GetGuides()[0].m_vecContent.size(), c.steps); }
    }
}

namespace {

// The trigger test with the player at a level and some guides finished.
class GuideTriggerTest : public GuideDataTest {
protected:
    // The base set-up runs first, then the player gets level 10 and becomes the active object,
    // whose level the trigger compares with the guides' limits.
    void SetUp() override {
        GuideDataTest::SetUp();
        m_player.SetLevel(10);
        m_player.ApplyActiveObj();
    }
    void TearDown() override {
        // The active object is m_player, a member that dies with the fixture, so it is withdrawn
        // here before that happens.
        CObj2D::ClearActiveObj();
        CUser2D::m_guideStart.Clear();
        GuideDataTest::TearDown();
    }
    CGuideManager* Loaded(const std::vector<GuideRecordOf>& guides) {
        // A fresh manager carries over no running guide, waiting flag or queued steps. The started
        // and finished marks belong to CUser2D and survive this, so tests that need them empty
        // must clear them.
        CGuideManager::DestroyInstance();
        CGuideManager* manager = CGuideManager::GetInstance();
        const Bytes file = GuideFile({guides});
        // EXPECT is used because a function that returns a value cannot use ASSERT, which leaves
        // with a plain return.
        EXPECT_TRUE(manager->LoadBytes(file.data(), file.size(), 1, "test"));
        return manager;
    }
    CUser2D m_player;
};

// The arguments after the priority are easy to mix up: Guide(3, 1, 0, 1, 9) is a forced guide for
// levels 1 to 9, and a sixth argument of 0 makes a guide without steps.
GuideRecordOf Guide(int id, int priority, int realTime = 0, int minLevel = 1, int maxLevel = 0, int steps = 1) {
    GuideRecordOf g;
    g.id = id, g.priority = priority, g.realTime = realTime, g.minLevel = minLevel, g.maxLevel = maxLevel;
    g.steps = steps;
    return g;
}

} // namespace

TEST_F(GuideTriggerTest, TheFirstGuideWhoseConditionsHoldStarts) {
    struct Case {
        const char* what;
        std::vector<GuideRecordOf> guides;
        std::vector<int> finished;
        int started;  // -1: none
        bool waiting; // a forced guide asks the server first
    };
    // The player is at level 10, so a maximum of 10 still starts and 9 does not, while a minimum
    // of 11 is too high. Real-time mode 2 respects the finished mark and mode 1 ignores it. In the
    // last row guide 7 has the better priority but no steps, so guide 8 is taken.
    const Case cases[] = {
        {"a forced guide asks the server", {Guide(3, 1)}, {}, 3, true},
        {"minimum level 0 never triggers", {Guide(3, 1, 0, 0)}, {}, -1, false},
        {"above the maximum level", {Guide(3, 1, 0, 1, 9)}, {}, -1, false},
        {"at the maximum level", {Guide(3, 1, 0, 1, 10)}, {}, 3, true},
        {"below the minimum level", {Guide(3, 1, 0, 11)}, {}, -1, false},
        {"a finished forced guide", {Guide(3, 1)}, {3}, -1, false},
        {"a real-time guide starts at once", {Guide(4, 1, 2)}, {}, 4, false},
        {"a real-time guide of mode 2 runs once", {Guide(4, 1, 2)}, {4}, -1, false},
        {"a real-time guide of mode 1 runs again", {Guide(4, 1, 1)}, {4}, 4, false},
        {"the smaller priority first", {Guide(5, 7), Guide(6, 2)}, {}, 6, true},
        {"a guide without steps is passed over", {Guide(7, 1, 0, 1, 0, 0), Guide(8, 5)}, {}, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The marks are static and outlive the manager that Loaded replaces; without this, guide 3
        // finished in one row would stay finished in the next.
        CUser2D::m_guideFinish.Clear();
        for (int id : c.finished) CUser2D::m_guideFinish.SetAt(id, true);
        CGuideManager* manager = Loaded(c.guides);
        manager->OnUpdate(0);
        EXPECT_EQ(manager->GetId(), c.started);
        EXPECT_EQ(manager->IsWaitStart(), c.waiting);
        // A forced guide has only its id set at this point, since its steps wait for the server's
        // answer. A real-time guide has its steps queued and its started mark set within the same
        // update.
        if (c.started >= 0 && !c.waiting) {
            EXPECT_TRUE(manager->IsRealTime());
            EXPECT_EQ(manager->GetStepCount(), 1) << "its steps are queued";
            EXPECT_TRUE(CUser2D::m_guideStart.GetAt(c.started));
        }
    }
}

TEST_F(GuideTriggerTest, WaitingAndRunningGuidesHoldOrYield) {
    // A forced guide waiting for its answer holds every other trigger back.
    CGuideManager* manager = Loaded({Guide(3, 5), Guide(4, 1, 1)});
    // Guide 4 is real-time and has the smaller priority, so it would win this update if the wait
    // did not hold it back.
    manager->StartForcedGuide(3);
    manager->OnUpdate(0);
    EXPECT_EQ(manager->GetId(), 3);
    // Answered, the forced guide runs its steps and no real-time guide takes its place.
    manager->SetWaitStart(false);
    // Clearing the wait and calling this does by hand what an accepting answer leads to: the steps
    // of guide 3 are queued, as the count of 1 below shows.
    EXPECT_TRUE(manager->StartGuideSetting());
    manager->OnUpdate(0);
    EXPECT_EQ(manager->GetId(), 3);
    EXPECT_EQ(manager->GetStepCount(), 1);
    // Its last step done, it is finished; the real-time guide comes next.
    manager->Pop();
    EXPECT_TRUE(CUser2D::m_guideFinish.GetAt(3));
    EXPECT_EQ(manager->GetId(), -1);
    manager->OnUpdate(0);
    EXPECT_EQ(manager->GetId(), 4);
    // A forced guide whose conditions hold ends a running real-time guide, which counts as finished.
    CUser2D::m_guideFinish.SetAt(3, false);
    // With its finished mark removed, guide 3 meets its conditions again. It displaces guide 4
    // although its priority is 5 against 1, so being forced outweighs priority once a real-time
    // guide is running.
    manager->OnUpdate(0);
    EXPECT_EQ(manager->GetId(), 3);
    EXPECT_TRUE(CUser2D::m_guideFinish.GetAt(4));
    EXPECT_TRUE(manager->IsWaitStart());
}

TEST_F(GuideTriggerTest, AGuideWithoutStepsIsToldOncePerGuide) {
    CGuideManager* manager = Loaded({Guide(7, 1, 0, 1, 0, 0)});
    // Five updates meet the same guide without steps, but the chat may get its line only once;
    // otherwise it would fill up frame after frame.
    for (int frame = 0; frame < 5; ++frame) manager->OnUpdate(0);
    int lines = 0;
    for (const std::string& line : CChatManager::GetInstance()->GetBuffer())
        if (line.find("id=7") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(manager->GetId(), -1);
}

TEST_F(GuideTriggerTest, ZoneTargetsAndTheEnabledSwitch) {
    CGuideManager* manager = Loaded({Guide(3, 1)});
    EXPECT_TRUE(manager->IsEnabled()) << "on from construction";
    // The switch stops the trigger only. The Start calls below still take effect while it is off.
    manager->SetEnabled(false);
    manager->OnUpdate(0);
    EXPECT_EQ(manager->GetId(), -1);
    const struct {
        int type;
        bool zone;
    } types[] = {{7, true}, {8, true}, {0, false}, {3, false}};
    for (const auto& t : types) {
        CGuideContent step;
        step.m_nTargetType = t.type;
        // Each Start replaces the step before it, or the zone step of the second row would still
        // answer true for types 0 and 3.
        manager->Start({step}, false, 3);
        EXPECT_EQ(manager->IsGuideTargetTypeZone(), t.zone) << t.type;
    }
    manager->Clear();
    EXPECT_FALSE(manager->IsGuideTargetTypeZone());
    EXPECT_TRUE(manager->IsNoDisturbFrame(1452));
    EXPECT_FALSE(manager->IsNoDisturbFrame(1160));
}

namespace {

using nettest::NetRoadTest;

// The trigger's forced guide as the game server sees it.
class GuideRoadTest : public NetRoadTest {
protected:
    // The guide state and the active object are cleared before the base class takes down its side
    // of the connection.
    void TearDown() override {
        CGuideManager::DestroyInstance();
        CUser2D::m_guideStart.Clear();
        CUser2D::m_guideFinish.Clear();
        CObj2D::ClearActiveObj();
        NetRoadTest::TearDown();
    }
};

} // namespace

TEST_F(GuideRoadTest, AForcedGuideIsAskedForAnsweredAndReportedFinished) {
    game.setClientPlainCodes({543});
    ConnectGame();
    CUser2D me;
    me.SetLevel(1);
    me.ApplyActiveObj();
    GuideRecordOf three;
    three.id = 3, three.priority = 1, three.steps = 2;
    GuideRecordOf four;
    four.id = 4, four.priority = 2;
    const Bytes file = GuideFile({{three, four}});
    CGuideManager* guide = CGuideManager::GetInstance();
    ASSERT_TRUE(guide->LoadBytes(file.data(), file.size(), 1, "test"));

    // Asked for once; the answer for another guide drops the wait, and the trigger asks again.
    game.expectPacket(371, Body().u8(3).b(false)).sendPacket(371, Body().u8(9).u8(1));
    // Three updates run but the script expects one request, so a guide that is already waiting
    // must not ask again.
    for (int frame = 0; frame < 3; ++frame) guide->OnUpdate(0);
    ASSERT_TRUE(Settle(game));
    ASSERT_TRUE(Until([guide] { return !guide->IsWaitStart(); }));
    EXPECT_EQ(guide->GetId(), -1) << "the answer for guide 9 does not start guide 3";

    // The same request is expected a second time, because a dropped wait leaves guide 3 unfinished
    // and its conditions still hold. This time the answer names guide 3 with a 1, which accepts
    // it.
    game.expectPacket(371, Body().u8(3).b(false)).sendPacket(371, Body().u8(3).u8(1));
    guide->OnUpdate(0);
    ASSERT_TRUE(Settle(game));
    ASSERT_TRUE(Until([guide] { return guide->GetStepCount() == 2; }));
    EXPECT_TRUE(CUser2D::m_guideStart.GetAt(3));

    // The last step done, the server hears that guide 3 is finished; a refusal marks guide 4 done.
    game.expectPacket(293, Body().u8(3).b(true))
        .expectPacket(371, Body().u8(4).b(false))
        .sendPacket(371, Body().u8(4).u8(0));
    // Guide 3 has two steps. The first Pop leaves one queued; the second empties the queue, which
    // finishes the guide and sends packet 293.
    guide->Pop();
    guide->Pop();
    // With guide 3 finished, the trigger moves on to guide 4. The answer's 0 refuses it, and the
    // finished mark it then gets keeps later updates from asking for it again.
    guide->OnUpdate(0);
    ASSERT_TRUE(Settle(game));
    ASSERT_TRUE(Until([] { return CUser2D::m_guideFinish.GetAt(4); }));
    EXPECT_TRUE(CUser2D::m_guideFinish.GetAt(3));
    EXPECT_EQ(guide->GetId(), -1);

    // A forced guide begun in the last game and never finished is closed; a real-time one is not
    // reported. The reset tells the server to forget the character's guides.
    GuideRecordOf realTime;
    realTime.id = 6, realTime.realTime = 1;
    const Bytes second = GuideFile({{realTime}});
    // The new table knows only guide 6, and as real-time. Guide 5 is not in it and is still
    // reported as finished, so a started guide need not be in the loaded table to be closed.
    ASSERT_TRUE(guide->LoadBytes(second.data(), second.size(), 1, "test"));
    CUser2D::m_guideStart.SetAt(5, true);
    CUser2D::m_guideStart.SetAt(6, true);
    game.expectPacket(293, Body().u8(5).b(true)).expectPacket(543, Body().str("/rg"));
    // This has to come before Reset, which empties the started marks it works from. The script
    // expects the same order, 293 for guide 5 and then 543.
    GetGuideService().SetStartToFinish();
    guide->Reset();
    ASSERT_TRUE(Settle(game));
    // The message after << is built only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(game.errors().empty()) << game.errors().front();
    EXPECT_TRUE(CUser2D::m_guideStart.IsEmpty());
    EXPECT_TRUE(CUser2D::m_guideFinish.IsEmpty());
}

TEST_F(GuideTriggerTest, ItemTestsCountTheBagAndTheEquipmentAsTheContainerDoes) {
    namespace items = umbtest::items;
    m_dir.write("configure/propitem.dat", items::BuildTable());
    // The item table is a singleton, so it is pointed at the test's own file here and cleared
    // again at the end of the test.
    CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
    ASSERT_TRUE(CPropItem::GetInstance()->Load());
    CContainer* container = m_player.GetContainer();
    for (int n = 0; n < CContainer::kPackCount; ++n) container->GetBag(n)->SetPackSize(CContainer::kLoginPackSizes[n]);
    CBag* bag = container->GetInventory();
    bag->SetPackCount(10); // slots 10 and on are closed: only the index count sees them
    const struct {
        int slot, index, count;
    } held[] = {
        {0, items::kPotion, 5}, {3, items::kPotion, 7}, {4, items::kDamageCrystal, 2}, {12, items::kPotion, 30}};
    unsigned id = 1;
    for (const auto& h : held) {
        CItem item(h.index);
        item.SetId(id++);
        item.SetItemNum(h.count);
        bag->SetItemAt(h.slot, &item);
    }
    CItem sword(items::kSword);
    sword.SetId(id++);
    sword.SetItemNum(1);
    container->GetEquipment()->SetItemAt(15, &sword);
    // These two sums are the yardstick for the cases below. By index the potions are 5 + 7 + 30 =
    // 42, closed slot 12 included; by kind 15 only the open slots count, 5 + 7 = 12.
    ASSERT_EQ(container->SumItemNum(items::kPotion, true, true, false), 42);
    ASSERT_EQ(container->SumItemKind(15, true, true, false, 0), 12);

    struct Case {
        const char* what;
        int item, kind, kind2, count;
        bool weapon;
        bool starts;
    };
    // Most limits are tried at the edge: 42 potions start the guide and 43 do not, 12 of kind 15
    // do and 13 do not. The ring is not held, so its count of 0 would pass if it were taken
    // literally; it counts as 1 and the guide stays out.
    const Case cases[] = {
        {"by index, every slot", items::kPotion, 0, 0, 42, false, true},
        {"by index, one more than held", items::kPotion, 0, 0, 43, false, false},
        {"by kind, open slots only", 0, 15, 0, 12, false, true},
        {"by kind, the closed slot not counted", 0, 15, 0, 13, false, false},
        {"by second kind, the equipment too", 0, 0, 5, 1, false, true},
        {"by second kind", 0, 0, 34, 2, false, true},
        {"a count of 0 asks for one", items::kRing, 0, 0, 0, false, false},
        {"the weapon slot holds the sword", 0, 0, 0, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new manager for each case, so that guide 3 started in one case does not still stand as
        // the current guide in the next.
        CGuideManager::DestroyInstance();
        CGuideManager* manager = CGuideManager::GetInstance();
        GuideRecordOf record = Guide(3, 1);
        record.item = c.item, record.itemKind = c.kind, record.itemKind2 = c.kind2;
        record.itemCount = c.count, record.weapon = c.weapon;
        const Bytes file = GuideFile({{record}});
        ASSERT_TRUE(manager->LoadBytes(file.data(), file.size(), 1, "test"));
        manager->OnUpdate(0);
        EXPECT_EQ(manager->GetId(), c.starts ? 3 : -1);
    }
    // Guides of one frame that ask in every way in turn: each way counts what it counts, whichever
    // asked before.
    CGuideManager::DestroyInstance();
    GuideRecordOf byKind2 = Guide(3, 1), byKind = Guide(4, 1), byIndex = Guide(5, 1);
    // The first two guides each ask for one more than is held, 3 of 2 and 13 of 12, and only the
    // third, 42 of 42, is met. If a sum were reused between them, 12 would stop guide 5 and 42
    // would let guide 4 start.
    byKind2.itemKind2 = 34, byKind2.itemCount = 3;
    byKind.itemKind = 15, byKind.itemCount = 13;
    byIndex.item = items::kPotion, byIndex.itemCount = 42;
    const Bytes file = GuideFile({{byKind2, byKind, byIndex}});
    ASSERT_TRUE(CGuideManager::GetInstance()->LoadBytes(file.data(), file.size(), 1, "test"));
    CGuideManager::GetInstance()->OnUpdate(0);
    EXPECT_EQ(CGuideManager::GetInstance()->GetId(), 5);
    // The sword is taken off while the item table is still loaded; the table is emptied after it.
    container->GetEquipment()->SetItemAt(15, nullptr);
    CPropItem::GetInstance()->Clear();
}
