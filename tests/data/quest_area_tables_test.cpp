/*
 * Builds small table files in memory with the umbtest writers, loads each one through LoadTable
 * and checks what the table's lookups return. Most cases sit on an edge: an id at or past the slot
 * count, a slot without a record, two records with one key, or a value wider than its field. The
 * answers also depend on shared state, namely the language, the world's active zone and the active
 * user, so a test sets that state before it loads or asks. The last test cuts a file short and
 * expects an empty table.
 */
#include <gtest/gtest.h>

#include "data/ContentsOpenMgr.h"
#include "data/PropBlockWnd.h"
#include "data/PropDailyMission.h"
#include "data/PropDailyQuest.h"
#include "data/PropLocalQuest.h"
#include "data/PropMainSummaryPage.h"
#include "data/PropQuestDailyMenuLink.h"
#include "data/PropQuickSetting.h"
#include "data/PropSubQuestSummary.h"
#include "data/PropText.h"
#include "data/PropWorldMap.h"
#include "data_fixture.h"
#include "platform/core/log.h"
#include "support/QuestTableWriter.h"
#include "support/TableWriter.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

class QuestAreaTableTest : public DataTest {
protected:
    // The zones handed to the world are locals of the test bodies and are already destroyed when
    // this runs, so the pointer is dropped before the base class tears down.
    void TearDown() override {
        CWorld::GetInstance()->SetActZone(nullptr);
        // The tests below leave other languages set, the first one ends with 3, and a later test
        // expects the general columns of language 0.
        SetLanguage(0);
        DataTest::TearDown();
    }
};

// Reads the same bytes under three languages. Language 0 gives the general values, language 2
// overrides only the item, and language 3 overrides the level and all three reward values.
TEST_F(QuestAreaTableTest, DailyMissionsBySlotWithLanguageOverrides) {
    umbtest::DailyMissionSpec mission;
    mission.id = 2;
    mission.type = 6;
    mission.goal = 5;
    mission.minLevel = 10;
    mission.cash = 1;
    mission.rewardItem = 2;
    mission.rewardCount = 3;
    mission.languageLevels[2] = 0; // keeps the general level
    mission.languageLevels[3] = 40;
    // Cash, item and count, where -1 keeps the general value. Language 2 therefore ends with cash
    // 1, item 30 and count 3.
    mission.languageRewards[2] = {-1, 30, -1};
    mission.languageRewards[3] = {7, 8, 9};
    mission.name = "Hunt";
    umbtest::DailyMissionSpec other;
    other.id = 0;
    other.type = 5;
    umbtest::DailyMissionSpec outside;
    outside.id = 4; // not below the 4 slots: dropped
    const std::string bytes = umbtest::BuildDailyMissionFile(4, {mission, other, outside});

    struct Case {
        int language, minLevel, cash, item, count;
    };
    // Each pass sets the language first and then loads again. Asking a table that was loaded under
    // the previous language would not test the choice of columns.
    for (const Case& c : {Case{0, 10, 1, 2, 3}, Case{2, 10, 1, 30, 3}, Case{3, 40, 7, 8, 9}}) {
        SCOPED_TRACE(c.language);
        SetLanguage(c.language);
        CPropDailyMission* table = LoadTable<CPropDailyMission>("configure/propdailymission.dat", bytes);
        const PropDailyMission* m = table->GetPropDailyMission(2);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->sMinLevel, c.minLevel);
        EXPECT_EQ(m->nCash, c.cash);
        EXPECT_EQ(m->nRewardItem, c.item);
        EXPECT_EQ(m->wRewardCount, c.count);
        EXPECT_EQ(m->wGoal, 5);
        // The spec's name fills the column of language 0. The other columns hold "column N", so a
        // name read from the wrong column shows its number.
        EXPECT_EQ(m->strName, c.language == 0 ? "Hunt" : "column " + std::to_string(c.language));
    }
    // The instance still holds what the last pass loaded, under language 3. The checks below do
    // not touch a value that differs by language.
    CPropDailyMission* table = CPropDailyMission::GetInstance();
    ASSERT_NE(table->GetPropDailyMission(1), nullptr); // a slot the file skipped: a default record
    EXPECT_EQ(table->GetPropDailyMission(1)->wGoal, 0);
    EXPECT_EQ(table->GetPropDailyMission(4), nullptr);
    // An id outside the slots, on either side, gives -1, which cannot be mistaken for the valid
    // type 0 checked below.
    EXPECT_EQ(table->GetPropDailyMissionType(-1), -1);
    EXPECT_EQ(table->GetPropDailyMissionType(4), -1);
    // The type returned is not the number in the file: type 6 comes back as 1, and type 5 of
    // mission 0 comes back as 0.
    EXPECT_EQ(table->GetPropDailyMissionType(2), 1);
    EXPECT_EQ(table->GetPropDailyMissionType(0), 0);
    EXPECT_EQ(table->GetPropBtn(2), "");
}

// The claimed count is only a bound that ids are checked against. A table that set aside one
// record per claimed slot would need over four billion of them here, so storage has to follow the
// records that are present.
TEST_F(QuestAreaTableTest, HugeSlotCountsCostNothing) {
    umbtest::DailyMissionSpec mission;
    mission.id = 0x7FFFFFF0;
    CPropDailyMission* missions = LoadTable<CPropDailyMission>("configure/propdailymission.dat",
                                                               umbtest::BuildDailyMissionFile(0xFFFFFFFF, {mission}));
    EXPECT_NE(missions->GetPropDailyMission(0x7FFFFFF0), nullptr);
    // The lookup uses the full id, while the sId field holds 16 bits. 0x7FFFFFF0 is cut to 0xFFF0,
    // which reads as -16.
    EXPECT_EQ(missions->GetPropDailyMission(0x7FFFFFF0)->sId, static_cast<int16_t>(0x7FFFFFF0));

    umbtest::BlockSectionSpec windows;
    windows.listSize = 0xFFFFFFFF;
    // The number 0x7FFFFFFE is just inside the claimed size and is kept. The window is asked for
    // by the second value, 55, and is blocked in zones of type 8.
    windows.entries = {{0x7FFFFFFE, 55, {8}}};
    CPropBlockWnd* block =
        LoadTable<CPropBlockWnd>("configure/propblockwnd.dat", umbtest::BuildBlockWndFile({}, {}, windows));
    CZone2D zone;
    zone.SetInstanceType(8);
    CWorld::GetInstance()->SetActZone(&zone);
    EXPECT_TRUE(block->IsBlockWnd(55));
}

// Covers the renewal prices, quests looked up by id, and the completion rewards, which are kept as
// a list in file order.
TEST_F(QuestAreaTableTest, DailyQuestsRenewalsAndCompletionRewards) {
    umbtest::DailyQuestFileSpec spec;
    spec.renewFreeNum = 2;
    spec.renewGold = {100, 200, 400};
    spec.dailyMaxNum = 6;
    spec.slots = 3;
    // Quest 1 is a normal record. Quest 3 equals the slot count, so it lies one past the last
    // valid id, 2.
    spec.quests = {{1, 0, 0, 1.5f, 10, 100, 501, 2, "Boars", "Hunt boars."}, {3, 0, 0, 0, 0, 0, 0, 0, "", ""}};
    spec.rewards = {{7, 3, 601, 1, 50, 5}, {8, 6, 0, 0, 90, 9}};
    CPropDailyQuest* table =
        LoadTable<CPropDailyQuest>("configure/propdailyquest.dat", umbtest::BuildDailyQuestFile(spec));

    EXPECT_EQ(table->GetRenewFreeNum(), 2);
    EXPECT_EQ(table->GetDailyMaxNum(), 6);
    // The price index is clamped at both ends: -3 pays the first price, 100, and 9 pays the last
    // one, 400.
    for (auto [n, want] : {std::pair{-3, 100}, {0, 100}, {1, 200}, {2, 400}, {9, 400}}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(table->GetRenewGold(n), want);
    }
    const PropDailyQuest* quest = table->GetDailyQuest(1);
    ASSERT_NE(quest, nullptr);
    EXPECT_FLOAT_EQ(quest->fExpRate, 1.5f);
    EXPECT_EQ(quest->nGoal, 10);
    EXPECT_EQ(quest->nRewardItem, 501);
    EXPECT_EQ(quest->strDescription, "Hunt boars.");
    // Slots 0 and 2 are valid but have no record, and they give null. The daily mission table
    // differs here, since it answers a skipped slot with a default record.
    for (int id : {-1, 0, 2, 3}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(table->GetDailyQuest(id), nullptr); // 3 is not below the 3 slots
    }
    ASSERT_EQ(table->GetCompleteReward().size(), 2u);
    EXPECT_EQ(table->GetCompleteReward()[1].nId, 8);
    EXPECT_EQ(table->GetCompleteReward()[1].nRequiredCount, 6);
    EXPECT_EQ(table->GetCompleteReward()[1].nTierPoints, 9);

    // Loads a file without any renewal prices. Clamping has no first or last entry to fall back on
    // then, so the answer has to be 0.
    spec = {};
    table = LoadTable<CPropDailyQuest>("configure/propdailyquest.dat", umbtest::BuildDailyQuestFile(spec));
    EXPECT_EQ(table->GetRenewGold(0), 0);
}

// Each group takes its name from the first quest that carries its number. Groups 0, 0, 1, 1, 1, 2
// give the names of the quests at positions 0, 2 and 5.
TEST_F(QuestAreaTableTest, LocalQuestsAndGroupNames) {
    std::vector<umbtest::LocalQuestSpec> quests;
    const int groups[] = {0, 0, 1, 1, 1, 2};
    for (int i = 0; i < 6; ++i) {
        umbtest::LocalQuestSpec q;
        q.id = static_cast<uint16_t>(i + 1);
        q.group = static_cast<uint8_t>(groups[i]);
        q.groupName = "region " + std::to_string(i);
        q.goal = static_cast<uint16_t>(10 + i);
        quests.push_back(q);
    }
    quests[5].id = 9; // outside the 8 slots: dropped, its heading still read
    CPropLocalQuest* table =
        LoadTable<CPropLocalQuest>("configure/proplocalquest.dat", umbtest::BuildLocalQuestFile(3, 8, quests));

    EXPECT_EQ(table->GetLocalMaxNum(), 3);
    ASSERT_EQ(table->GetGroupCount(), 3);
    EXPECT_EQ(table->GetGroupName(0), "region 0");
    EXPECT_EQ(table->GetGroupName(1), "region 2");
    // The only quest of group 2 was dropped for its id, yet its group still exists and is named.
    EXPECT_EQ(table->GetGroupName(2), "region 5");
    EXPECT_EQ(table->GetGroupName(3), "");
    // The list has one entry per slot, so its size is 8 although only quests 1 to 5 are kept.
    EXPECT_EQ(table->GetLocalQuestList().size(), 8u);
    EXPECT_EQ(table->GetLocalQuest(-1), nullptr);
    EXPECT_EQ(table->GetLocalQuest(9), nullptr);
    ASSERT_NE(table->GetLocalQuest(5), nullptr);
    // Quest 5 was built at i = 4, so its goal is 10 + 4 = 14.
    EXPECT_EQ(table->GetLocalQuest(5)->nGoal, 14);
}

TEST_F(QuestAreaTableTest, MenuLinksAndSubQuestSummaries) {
    umbtest::MenuLinkSpec link;
    link.id = 2;
    link.windowClass = "CWndChallenge";
    link.viaMainMenu = 1;
    link.openMode = 3;
    link.buttonId = 4;
    link.frameId = 5;
    link.listControlId = 6;
    link.listEntry = 7;
    CPropQuestDailyMenuLink* links = LoadTable<CPropQuestDailyMenuLink>("configure/propquestdailymenulink.dat",
                                                                        umbtest::BuildMenuLinkFile(3, {link}));
    const PropQuestDailyMenuLink* found = links->GetPropQuestDailyMenuLink(2);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->strWindowClass, "CWndChallenge");
    EXPECT_EQ(found->nViaMainMenu, 1);
    EXPECT_EQ(found->nListEntry, 7);
    EXPECT_EQ(links->GetPropQuestDailyMenuLink(-1), nullptr);
    // Slot 1 lies inside the 3 slots but has no record, and it gives null just like the negative
    // id.
    EXPECT_EQ(links->GetPropQuestDailyMenuLink(1), nullptr);

    // Both records have the key 4. The frame id is kept in 16 bits, so 0x10065 reads back as 0x65.
    CPropSubQuestSummary* summaries = LoadTable<CPropSubQuestSummary>(
        "configure/propsubquestsummary.dat", umbtest::BuildSubQuestSummaryFile({{0, 4, 100, 1}, {0, 4, 0x10065, 2}}));
    const PropSubQuestSummary* summary = summaries->GetPropSubQuestSummary(4);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->nTabId, 2); // the later record wins
    EXPECT_EQ(summary->wFrameId, 0x65);
    EXPECT_EQ(summaries->GetPropSubQuestSummary(5), nullptr);
}

// Rows whose first value is 0 are left out. Rows that share an id are all kept in the vector, and
// lookups answer with the first of them.
TEST_F(QuestAreaTableTest, WorldMapZonesAndNames) {
    CPropWorldMap* table = LoadTable<CPropWorldMap>(
        "configure/propworldmap.dat", umbtest::BuildWorldMapFile({{0, 7, 999, 0, 0, 0, false},
                                                                  {1, 3, 500, 2, 4, 0, true},
                                                                  {1, 3, 600, 0, 4, 1, false},
                                                                  {1, 5, 700, 0, 4, 1, false}},
                                                                 4, {{1, "Meadow", "Green."}, {4, "Outside", ""}}));

    // Three of the four rows remain, including both rows for id 3.
    EXPECT_EQ(table->GetWorldMapVec().size(), 3u);
    EXPECT_EQ(table->GetWorldMapInfo(7), nullptr); // value0 0: dropped
    EXPECT_EQ(table->GetQuestReplaceGold(7), 0);
    ASSERT_NE(table->GetWorldMapInfo(3), nullptr);
    EXPECT_EQ(table->GetWorldMapInfo(3)->nReplaceGold, 500); // the first in file order
    EXPECT_TRUE(table->GetWorldMapInfoByIndex(3)->bListMark);
    EXPECT_EQ(table->GetQuestReplaceGold(5), 700);
    EXPECT_EQ(table->GetWorldMapInfo(-5), nullptr);
    ASSERT_NE(table->GetWorldMapInfoGroup(4), nullptr);
    // All three kept rows carry the group value 4, and the first of them, id 3, answers.
    EXPECT_EQ(table->GetWorldMapInfoGroup(4)->nId, 3);
    EXPECT_EQ(table->GetWorldMapInfoGroup(-1), nullptr);

    EXPECT_TRUE(table->IsWorldMapName(1));
    EXPECT_EQ(table->GetWorldMapName(1)->strDescription, "Green.");
    EXPECT_EQ(table->GetWorldMapString(1), "Meadow");
    EXPECT_FALSE(table->IsWorldMapName(2));
    // An unused slot inside the table gives the placeholder name, while an id outside the slots
    // gives an empty string, so a caller can tell the two apart.
    EXPECT_EQ(table->GetWorldMapString(2), CPropWorldMap::kMissingName);
    EXPECT_EQ(table->GetWorldMapString(4), ""); // the slot count itself lies outside
    EXPECT_EQ(table->GetWorldMapString(-1), "");
}

TEST_F(QuestAreaTableTest, SummaryPagesPerLanguageAndQuickSettings) {
    umbtest::SummaryPageSpec hidden;
    hidden.buttonId = 1;
    // This page is left out when the table is loaded under language 2 and is present under the
    // other language loaded below.
    hidden.languages[2] = false;
    umbtest::SummaryPageSpec first;
    first.buttonId = 2;
    first.picture = "first";
    // Copies the button id too, so both pages claim button 2 and the later one has to replace the
    // earlier.
    umbtest::SummaryPageSpec later = first;
    later.picture = "later";
    later.frameId = 0x10050;
    const std::string bytes = umbtest::BuildMainSummaryPageFile({hidden, first, later});

    SetLanguage(2);
    CPropMainSummaryPage* pages = LoadTable<CPropMainSummaryPage>("configure/propmainsummarypage.dat", bytes);
    EXPECT_EQ(pages->GetPropMainSummaryPage(1), nullptr);
    ASSERT_NE(pages->GetPropMainSummaryPage(2), nullptr);
    EXPECT_EQ(pages->GetPropMainSummaryPage(2)->strPicture, "later");
    EXPECT_EQ(pages->GetPropMainSummaryPage(2)->wFrameId, 0x50);
    SetLanguage(0);
    pages = LoadTable<CPropMainSummaryPage>("configure/propmainsummarypage.dat", bytes);
    // Three records give two pages: button 1 is visible under language 0, and the two records for
    // button 2 count once.
    EXPECT_EQ(pages->GetData().size(), 2u);

    CPropQuickSetting* quick = LoadTable<CPropQuickSetting>(
        "configure/propquicksetting.dat", umbtest::BuildQuickSettingFile({{1, 15, true, 1}, {2, 15, false, 2}}));
    ASSERT_NE(quick->GetInfoKind2(15), nullptr);
    // Both records have kind 15 and the first in the file answers. The summary pages above do the
    // opposite and let the last one win.
    EXPECT_EQ(quick->GetInfoKind2(15)->nIndex, 1);
    EXPECT_EQ(quick->GetInfoKind2(16), nullptr);
    EXPECT_EQ(quick->GetInfoIndex(1)->nUseMode, 1);
    EXPECT_EQ(quick->GetInfoIndex(2)->nUseMode, 2);
    // Positions start at 1, so with two records 0 and 3 are the nearest invalid ones.
    for (int position : {0, 3, -1}) {
        SCOPED_TRACE(position);
        EXPECT_EQ(quick->GetInfoIndex(position), nullptr);
    }
}

// A button is closed only if its page names a content index that has an unlock record whose level
// the active user has not reached.
TEST_F(QuestAreaTableTest, SummaryPageButtonsAskTheContentUnlockTable) {
    umbtest::SummaryPageSpec locked;
    locked.buttonId = 1;
    locked.contentIndex = 4;
    umbtest::SummaryPageSpec free = locked;
    free.buttonId = 2;
    free.contentIndex = 9; // no unlock record
    CPropMainSummaryPage* pages = LoadTable<CPropMainSummaryPage>("configure/propmainsummarypage.dat",
                                                                  umbtest::BuildMainSummaryPageFile({locked, free}));
    CUser2D user;
    // Level 10 is below the level 20 that the record asks for, which is what closes button 1.
    user.SetLevel(10);
    user.ApplyActiveObj();

    // Before the unlock table exists every button opens and none has a text.
    ASSERT_EQ(CContentsOpenMgr::m_pInstance, nullptr);
    EXPECT_TRUE(pages->IsOpen(1, false));
    EXPECT_EQ(pages->GetContentsOpenInfoText(1), nullptr);

    LoadTable<CPropText>("configure/text.dat", umbtest::BuildTextFile({{5, 0, {}, "Reach level 20", 0}}));
    umbtest::ContentsOpenRecord record;
    record.index = 4;
    record.openLevel = 20;
    record.textId = 5;
    LoadTable<CContentsOpenMgr>("configure/propcontentsopen.dat", umbtest::BuildContentsOpenFile({record}, 12));

    struct Case {
        int buttonId;
        bool open;
        const char* text; // null: no text
    };
    // Button 3 has no page at all and is treated like button 2, whose content has no record: open,
    // without a text.
    for (const Case& c : {Case{1, false, "Reach level 20"}, Case{2, true, nullptr}, Case{3, true, nullptr}}) {
        SCOPED_TRACE(c.buttonId);
        EXPECT_EQ(pages->IsOpen(c.buttonId, false), c.open);
        const PropText* text = pages->GetContentsOpenInfoText(c.buttonId);
        if (c.text) {
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->strText, c.text);
        } else {
            EXPECT_EQ(text, nullptr);
        }
    }
    // The user is a local of this test, so it stops being the active object before it is
    // destroyed.
    CObj2D::ClearActiveObj();
}

// An entry blocks its item while the active zone's type is in the entry's list. Huds are asked for
// by number, windows by application id, and contents by either.
TEST_F(QuestAreaTableTest, BlockingByTheActiveZonesInstanceType) {
    umbtest::BlockSectionSpec huds;
    // Lists 0 and -3 on purpose. The cases expect no blocking for these types although they are
    // listed, while the listed type 8 does block.
    huds.entries = {{3, 0, {0, -3, 8}}};
    umbtest::BlockSectionSpec contents;
    contents.entries = {{1, 70, {26}}};
    umbtest::BlockSectionSpec windows;
    // Application 90 has two entries, one for type 8 and one for type 12, and either is enough to
    // block it.
    windows.entries = {{0, 90, {8}}, {1, 90, {12}}, {5, 91, {8}}};
    windows.listSize = 3; // number 5 lies outside: dropped
    CPropBlockWnd* table =
        LoadTable<CPropBlockWnd>("configure/propblockwnd.dat", umbtest::BuildBlockWndFile(huds, contents, windows));
    EXPECT_TRUE(table->m_bMyPetVisible);
    EXPECT_TRUE(table->m_bOtherPetsVisible);
    EXPECT_TRUE(table->m_bHudNoticeVisible);

    struct Case {
        int zoneType; // -2: no active zone
        bool hud3, content1, contentApp70, wnd90, wnd91;
    };
    // The wnd91 column is false in every row because its only entry was dropped, even for type 8,
    // which that entry listed.
    const Case cases[] = {
        {-2, false, false, false, false, false}, {0, false, false, false, false, false},
        {-1, false, false, false, false, false}, {-3, false, false, false, false, false},
        {8, true, false, false, true, false},    {12, false, false, false, true, false},
        {26, false, true, true, false, false},
    };
    CZone2D zone;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoneType);
        zone.SetInstanceType(c.zoneType);
        // Without an active zone GetZoneType gives -1, the same value as a zone whose own type is
        // -1, and nothing is blocked in either case.
        CWorld::GetInstance()->SetActZone(c.zoneType == -2 ? nullptr : &zone);
        EXPECT_EQ(CPropBlockWnd::GetZoneType(), c.zoneType == -2 ? -1 : c.zoneType);
        EXPECT_EQ(table->IsBlockHud(3), c.hud3);
        EXPECT_FALSE(table->IsBlockHud(4));
        EXPECT_FALSE(table->IsBlockHud(-1));
        EXPECT_EQ(table->IsBlockContentsUseIndex(1), c.content1);
        EXPECT_EQ(table->IsBlockContentsUseAppId(70), c.contentApp70);
        EXPECT_EQ(table->IsBlockWnd(90), c.wnd90);
        EXPECT_EQ(table->IsBlockWnd(91), c.wnd91);
    }
}

// A failed load must leave nothing behind, so the complete first record is dropped together with
// the damaged second one.
TEST_F(QuestAreaTableTest, ATableCutShortIsRefusedWhole) {
    std::string bytes = umbtest::BuildQuickSettingFile({{1, 15, true, 1}, {2, 16, true, 2}});
    bytes.resize(bytes.size() - 3); // inside the second record's last field
    CPropQuickSetting* quick = LoadTable<CPropQuickSetting>("configure/propquicksetting.dat", bytes, false);
    EXPECT_TRUE(quick->GetInfo().empty()) << "not even the whole first record";
    EXPECT_EQ(quick->GetInfoIndex(1), nullptr);
}

} // namespace
