// The tutorial guides of the player's race as the guide file gives them, and the guides that keep
// auto-move at a quest's target: the game server's way to an active quest is walked only while no
// unfinished guide waits on that quest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/Config.h"
#include "core/Ar.h"
#include "net/NetGame.h"
#include "quest/guide/GuideManager.h"
#include "core/ResourcePath.h"
#include "support/RoadPackets.h"
#include "support/TempDir.h"
#include "world/User2D.h"

using namespace umbtest;

namespace {

struct GuideSpec {
    int id = 1, minLevel = 1, maxLevel = 0, realTime = 0, priority = 5;
    int questCategory = 0, questIndex = 0, questState = 0;
    int dimPercent = 50;
    int languageMin = 0, languageMax = 0; // in the configured language's slot (1)
    int steps = 1;
};

// One guide record with its steps; the language slot 1 carries the texts "notice", "title", "text".
void PutGuide(Body& b, const GuideSpec& g) {
    b.u16(g.id).u16(g.minLevel).u16(g.maxLevel).u8(g.realTime).u16(g.priority).u16(0).u16(0);
    b.u16(g.questCategory).u8(g.questIndex).u8(g.questState);
    b.u16(0).u16(0).u16(0).u16(0).b(false).u8(0).u16(0).u8(1);
    for (int n = 0; n < 9; ++n) b.u16(0);
    b.u8(g.dimPercent);
    for (int slot = 0; slot < 12; ++slot) b.u16(slot == 1 ? g.languageMin : 9).u16(slot == 1 ? g.languageMax : 9);
    for (int slot = 0; slot < 12; ++slot) b.str(slot == 1 ? "notice" : "other");
    b.u8(g.steps);
    for (int s = 0; s < g.steps; ++s) {
        b.b(true).u8(2).b(false).f32(0).f32(0.25f).u8(1).u16(1200 + s).u8(3).str("npc_elder");
        b.u8(3).u16(5).u16(1).u16(77);
        for (int slot = 0; slot < 12; ++slot) b.str(slot == 1 ? "title" : "t").str(slot == 1 ? "text" : "x");
    }
}

// u8 sections | u32 offsets | per section: u8 guides | guides
Bytes GuideFile(const std::vector<std::vector<GuideSpec>>& races) {
    std::vector<Bytes> sections;
    for (const auto& guides : races) {
        Body section;
        section.u8(static_cast<unsigned>(guides.size()));
        for (const GuideSpec& g : guides) PutGuide(section, g);
        sections.push_back(section);
    }
    Body head;
    head.u8(static_cast<unsigned>(races.size()));
    unsigned offset = 1 + 4 * static_cast<unsigned>(races.size());
    for (const Bytes& section : sections) {
        head.u32(offset);
        offset += static_cast<unsigned>(section.size());
    }
    Bytes file = head;
    for (const Bytes& section : sections) file.insert(file.end(), section.begin(), section.end());
    return file;
}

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
    void Write(const Bytes& bytes) { m_dir.write("configure/propguide.dat", std::string(bytes.begin(), bytes.end())); }

    TempDir m_dir;
};

} // namespace

TEST_F(GuideDataTest, TheRacesSectionGivesItsGuidesSortedByPriorityInTheConfiguredLanguage) {
    GuideSpec first;
    first.id = 4, first.priority = 9, first.dimPercent = 100, first.languageMin = 5;
    GuideSpec second;
    second.id = 7, second.priority = 2, second.dimPercent = 50, second.maxLevel = 30, second.steps = 2;
    GuideSpec empty;
    empty.id = 8, empty.priority = 20, empty.steps = 0, empty.dimPercent = 0;
    GuideSpec otherRace;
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
    EXPECT_EQ(four->m_condition.m_nDimAlpha, 255);
    EXPECT_EQ(four->m_condition.m_strNotice, "notice");
    EXPECT_EQ(guides->FindGuideAt(7)->m_condition.m_nDimAlpha, 127);
    EXPECT_EQ(guides->FindGuideAt(8)->m_condition.m_nDimAlpha, 0);
    EXPECT_TRUE(guides->FindGuideAt(8)->m_vecContent.empty()) << "a guide without steps loads";
    const std::vector<CGuideContent>& steps = guides->FindGuideAt(7)->m_vecContent;
    ASSERT_EQ(steps.size(), 2u);
    const CGuideContent& step = steps[1];
    EXPECT_EQ(step.m_nGuideId, 7);
    EXPECT_TRUE(step.m_bDisableTarget);
    EXPECT_EQ(step.m_nBoxDirection, 2);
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
        size_t kept;
    } refused[] = {{"no file", "configure/none.dat", 1, 3}, {"race 0", "configure/propguide.dat", 0, 0},
                   {"race 3 of 2", "configure/propguide.dat", 3, 0}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(guides->Load("configure/propguide.dat", 2));
        EXPECT_FALSE(guides->Load(c.path, c.race));
        EXPECT_EQ(guides->GetGuides().size(), c.kept);
    }
    // A file cut inside a record reads the rest as zeros and keeps its guides.
    Bytes cut = GuideFile({{first, second}});
    cut.resize(cut.size() - 40);
    Write(cut);
    EXPECT_TRUE(guides->Load("configure/propguide.dat", 1));
    EXPECT_EQ(guides->GetGuides().size(), 2u);
}

TEST_F(GuideDataTest, AnUnfinishedGuideOnAQuestInProgressHoldsAutoMoveAtThatQuest) {
    GuideSpec waits;
    waits.id = 10, waits.questCategory = 3, waits.questIndex = 4, waits.questState = 1;
    GuideSpec succeeded;
    succeeded.id = 11, succeeded.questCategory = 3, succeeded.questIndex = 5, succeeded.questState = 2;
    GuideSpec never;
    never.id = 32, never.questCategory = 3, never.questIndex = 6, never.questState = 1;
    Write(GuideFile({{waits, succeeded, never}}));
    CGuideManager* guides = CGuideManager::GetInstance();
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
    CUser2D::SetGuide(10, true);
    EXPECT_FALSE(guides->IsAutomoveCancelConditionWithQuest(3, 4)) << "a finished guide";
}
