/*
 * Writes quest files with the umbtest writers, loads them into the CPropQuest singleton and checks
 * what its lookups return. Load reads only the index; a category is read from the file on disk
 * when a lookup first needs it, so the file has to stay in place until then. The fixture always
 * runs Clear, SetFileName and Load in that order, and ReadOne puts a second quest behind the
 * tested one to prove that the whole record was consumed. The tests use a quest pointer before the
 * next reload, which empties the table it came from. The last test checks the markup stripper on
 * its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/PropQuest.h"
#include "data_fixture.h"
#include "support/QuestTableWriter.h"
#include "support/SampleQuestFile.h"
#include "world/User2D.h"

namespace {

using umbtest::QuestCategorySpec;
using umbtest::QuestFileSpec;
using umbtest::QuestRecordSpec;

constexpr const char* kQuestFile = "configure/quest.dat";

// Uses one number both as the slot in the index and as the number stored in the category record. A
// test that needs the two to differ changes the field afterwards.
QuestCategorySpec Category(int number, int kind, std::vector<QuestRecordSpec> quests) {
    QuestCategorySpec c;
    c.slot = c.number = static_cast<uint16_t>(number);
    c.kind = static_cast<uint8_t>(kind);
    c.quests = std::move(quests);
    return c;
}

// The index is narrowed to one byte, so a test cannot use this to write an index above 255.
QuestRecordSpec Quest(int index, const std::string& title = "title") {
    QuestRecordSpec q;
    q.index = static_cast<uint8_t>(index);
    q.title = title;
    return q;
}

class QuestTableTest : public DataTest {
protected:
    // Destroying the singleton gives each test a new table without cached categories. A user made
    // active in a test is a local that no longer exists here, so the active object is cleared as
    // well before the base class tears down.
    void TearDown() override {
        CPropQuest::DestroyInstance();
        CObj2D::ClearActiveObj();
        DataTest::TearDown();
    }
    // Writes the file and runs what the zone layer runs on entering a field scene.
    CPropQuest* Open(const QuestFileSpec& spec) {
        Write(kQuestFile, umbtest::BuildQuestFile(spec));
        return Reload();
    }
    // Used directly by tests that write their own bytes. Clear comes first so that no category
    // read from an earlier file can answer for the new one. Load is expected to succeed even for
    // the cut files below, because damage in a category shows only when that category is looked
    // up.
    CPropQuest* Reload() {
        CPropQuest* table = CPropQuest::GetInstance();
        table->Clear();
        table->SetFileName(kQuestFile);
        EXPECT_TRUE(table->Load());
        return table;
    }
    // Reads one quest written alone into category 1 (kind given).
    PROPQUEST* ReadOne(const QuestRecordSpec& quest, int kind = 0) {
        QuestFileSpec spec;
        // The second quest takes the next index, so it never collides with the one under test.
        spec.categories = {Category(1, kind, {quest, Quest(quest.index + 1, "after")})};
        CPropQuest* table = Open(spec);
        // The record after it is where it belongs only when every field was read to its end.
        PROPQUEST* after = table->GetQuest(1, quest.index + 1);
        // EXPECT is used because the ASSERT macros need a function that returns void. The null
        // test comes first, so a missing record is reported as a failure and not dereferenced.
        EXPECT_TRUE(after && after->strTitle == "after");
        return table->GetQuest(1, quest.index);
    }
};

// Ties the reader's constant to the writer's smallest record. If a field is added to the record,
// the constant has to grow with it or this test fails.
TEST_F(QuestTableTest, SmallestRecordIsTheReadersLowerBound) {
    QuestRecordSpec smallest = Quest(1, "");
    smallest.bare = true;
    EXPECT_EQ(umbtest::BuildQuestRecord(smallest).size(), CPropQuest::kMinQuestRecordBytes);
}

// Follows the file through its life: present for Load, moved away during a lookup, put back, and
// finally removed once a category has been read.
TEST_F(QuestTableTest, LoadReadsTheIndexAndEachCategoryOnceOnFirstLookup) {
    QuestFileSpec spec;
    spec.startQuests = {{{1, 1}, {2, 3}, {0, 0}, {0, 0}}};
    spec.levels[1] = {5, 40};
    spec.categories = {Category(1, 0, {Quest(1, "first"), Quest(2, "second")}), Category(2, 1, {Quest(3)})};
    CPropQuest* table = Open(spec);

    // The highest category number is 2, so there are three slots, with slot 0 unused.
    ASSERT_EQ(table->GetCategorySize(), 3);
    for (const auto& category : table->GetCategoryVector()) EXPECT_EQ(category, nullptr);
    EXPECT_EQ(table->GetMinLevelTable(1), 5);
    EXPECT_EQ(table->GetMaxLevelTable(1), 40);
    EXPECT_EQ(table->GetStartQuestId(1), QuestId(2, 3));
    // The reverse search gives the position in the start list, here 1, and -1 for a quest that is
    // not in it.
    EXPECT_EQ(table->GetStartQuestIndex(QuestId(2, 3)), 1);
    EXPECT_EQ(table->GetStartQuestIndex(QuestId(9, 9)), -1);

    // The file is closed after Load: without it the index still answers, categories do not load, and
    // a later lookup tries again.
    const std::string path = m_dir.file(kQuestFile);
    // Moving the file away makes the first read fail. The failure must not be remembered, or the
    // lookup after the file returns would still give null.
    std::filesystem::rename(path, path + ".away");
    EXPECT_EQ(table->GetQuest(1, 1), nullptr);
    EXPECT_EQ(table->GetCategoryVector()[1], nullptr);
    std::filesystem::rename(path + ".away", path);

    PROPQUEST* first = table->GetQuest(1, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->strTitle, "first");
    EXPECT_EQ(first->id, QuestId(1, 1));
    PROPQUESTCATEGORY* category = table->GetQuestCategory(1);
    // The range comes from the index entry for category 1 and is copied into the category when it
    // is read.
    EXPECT_EQ(category->nMinLevel, 5);
    EXPECT_EQ(category->nMaxLevel, 40);
    EXPECT_EQ(table->GetCategoryVector()[2], nullptr); // untouched categories stay unread

    // Read once: a changed file is not read again until the next Load.
    std::filesystem::remove(path);
    // Quest 2 had not been asked for before the file was removed. It answers because the lookup of
    // quest 1 read the whole category.
    EXPECT_EQ(table->GetQuest(1, 2)->strTitle, "second");
    // The start quest leads to the very same record as the direct lookup, not to a second copy.
    EXPECT_EQ(table->GetStartQuest(0), first);
}

// Checks each way a lookup can miss, first on a loaded table and then on a cleared one.
TEST_F(QuestTableTest, LookupsOutsideTheTableAndAfterClearGiveNull) {
    QuestFileSpec spec;
    spec.categoryCount = 4; // category 3 has offset 0
    spec.chapterSlots = 2;
    spec.chapters = {umbtest::QuestChapterSpec{}};
    spec.categories = {Category(1, 0, {Quest(1)})};
    CPropQuest* table = Open(spec);

    // The pairs cover the unused category 0, quest index 0, negative values, the category with
    // offset 0, the first category past the end, the first index past the last quest, and an index
    // that does not fit in a byte.
    const std::pair<int, int> missing[] = {{0, 1}, {1, 0}, {-1, 1}, {1, -1}, {3, 1}, {4, 1}, {1, 2}, {1, 300}};
    for (auto [category, index] : missing) {
        SCOPED_TRACE(testing::Message() << category << "/" << index);
        EXPECT_EQ(table->GetQuest(category, index), nullptr);
    }
    EXPECT_EQ(table->GetQuestCategory(3), nullptr);
    EXPECT_EQ(table->GetQuestCategory(-5), nullptr);
    EXPECT_EQ(table->GetCategoryVector()[3], nullptr); // not stored: tried again next time
    EXPECT_NE(table->GetChapter(0), nullptr);
    EXPECT_EQ(table->GetChapter(2), nullptr);
    EXPECT_EQ(table->GetChapter(-1), nullptr);

    ASSERT_NE(table->GetQuest(1, 1), nullptr);
    // Only the fact that the count changes is checked, not by how much. Code that remembers the
    // count can tell from it that the table was emptied.
    const unsigned before = table->GetLoadCount();
    table->Clear();
    EXPECT_NE(table->GetLoadCount(), before);
    // The file is still on disk at this point. Clear also drops the index, so no lookup can find
    // its way back to the category.
    EXPECT_EQ(table->GetQuest(1, 1), nullptr);
    EXPECT_EQ(table->GetQuestCategory(1), nullptr);
    EXPECT_EQ(table->GetChapter(0), nullptr);
    EXPECT_EQ(table->GetStartQuestId(0), QuestId());
    EXPECT_EQ(table->GetMinLevelTable(1), 0);
    EXPECT_EQ(table->GetCategorySize(), 0);
    EXPECT_EQ(table->MakeTitle(QuestId(1, 1)), "");
}

// Fills nearly every field with a number or text of its own, so that a field read from the wrong
// position shows up as a wrong value. The file has no field names, and one read of the wrong
// length would shift all that follows.
TEST_F(QuestTableTest, RecordFieldsIncludingConditionalOnesAreReadInFileOrder) {
    QuestRecordSpec q = Quest(4, "The <b>bridge</b>");
    q.links = {{7, 2}, {8, 3}};
    q.sortOrder = 12;
    q.extraValue1 = 13;
    q.extraText1 = "x1";
    q.extraValue2 = 14;
    q.frameLink = 15;
    q.promotion = 0xFFFE;
    q.summaryLink = 16;
    q.extraByte = 17;
    q.description = "Cross it.";
    q.beginNpc = "npc_begin";
    q.beginZone = 18;
    q.beginConds = {{true, 1, 2}, {false, 3, 4}};
    q.minLevel = 20;
    q.maxLevel = 30;
    q.race = 2;
    q.job = 3;
    q.noBeginItems = false;
    q.beginItems[0] = {{101, 1}};
    q.beginItems[3] = {{102, 2}, {103, 3}};
    // These entries take up room in the file but have no member to be checked below. The quest
    // that ReadOne places after this one is found only if they are skipped at their full length.
    q.skippedClassEntries[2] = 2;
    q.extraText2 = "x2";
    // Tags are removed from the target text, the extra texts 3 and 4, and the names and texts of
    // the dialogue lines. "x<4>" becomes "x", and "Hurry <up>" keeps its trailing space.
    q.targetText = "go <i>now</i>";
    q.extraText3 = "x3";
    q.extraText4 = "x<4>";
    q.progressLines = {{"p_pic", "<c>Guard</c>", "Hurry <up>", "pe", 0, 0, 0}};
    q.linkedCategory = 5;
    q.linkedIndex = 6;
    q.extraText5 = "x5";
    q.endLines = {{"e_pic", "Elder", "Well done", "ee", 0, 0, 0}};
    q.endNpc = "npc_end";
    q.endZone = 21;
    q.endPhase = "phase_end";
    q.targetZone = 22;
    q.targetPhase = "phase_target";
    q.endConds = {{true, 9, 9}};
    q.endMinLevel = 23;
    q.endMaxLevel = 24;
    q.endCount = 25;
    // Each entry holds a source, an item and a count. The source goes to anGatherSources, and the
    // item and count go to the pack at the same position.
    q.gather[0] = {{300, 201, 4}};
    q.gather[3] = {{0, 202, 5}};
    q.endTargetName = "the elder";
    q.killTargets = {{401, 6}};
    q.eventTargets = {{501, 7}};
    q.endValue = 26;
    q.targetsAreObjects = true;
    q.subMission = 1;
    q.subMissionValue = 27;
    q.subMissionTarget = 28;
    q.rewards[0] = {{601, 1}};
    q.rewards[8] = {{602, 2}};
    q.valueA = 31;
    q.valueB = 32;
    q.expMin = 100;
    q.expMax = 200;
    q.goldMin = 50;
    q.goldMax = 60;
    q.pointMin = 7;
    q.pointMax = 8;
    q.guildMin = 70;
    q.guildMax = 80;
    q.valueC = 33;
    q.valueD = 34;
    q.extraPack = {{701, 9}};
    // Like the skipped class entries, these are written only to prove that the reader steps over
    // them.
    q.skipped72 = 2;
    q.skipped73 = 3;
    // Loaded as a guild category because the guild reward, 70 to 80, would be set to 0 for another
    // kind.
    PROPQUEST* p = ReadOne(q, QUEST_KIND_GUILD);
    ASSERT_NE(p, nullptr);

    EXPECT_EQ(p->id, QuestId(1, 4));
    ASSERT_EQ(p->vecLinkQuests.size(), 2u);
    EXPECT_EQ(p->vecLinkQuests[1], QuestId(8, 3));
    EXPECT_EQ(p->nSortOrder, 12);
    EXPECT_EQ(p->nExtraValue1, 13);
    EXPECT_EQ(p->strExtraText1, "x1");
    EXPECT_EQ(p->sExtraValue2, 14);
    EXPECT_EQ(p->sFrameLink, 15);
    EXPECT_EQ(p->nPromotion, 0xFFFE); // read unsigned
    EXPECT_EQ(p->bySummaryLink, 16);
    EXPECT_EQ(p->byExtraByte, 17);
    EXPECT_EQ(p->strTitle, "The <b>bridge</b>"); // the title keeps its markup
    EXPECT_EQ(p->strDescription, "Cross it.");
    EXPECT_EQ(p->strBeginNpc, "npc_begin");
    EXPECT_EQ(p->sBeginZone, 18);
    ASSERT_EQ(p->chBeginQuestCount, 2);
    EXPECT_TRUE(p->aBeginQuests[0].bProgress);
    EXPECT_EQ(p->aBeginQuests[1].nCategory, 3);
    EXPECT_EQ(p->aBeginQuests[1].nIndex, 4);
    EXPECT_EQ(p->sMinLevel, 20);
    EXPECT_EQ(p->sMaxLevel, 30);
    EXPECT_EQ(p->chRace, 2);
    EXPECT_EQ(p->byJob, 3);
    EXPECT_FALSE(p->bNoBeginItems);
    EXPECT_EQ(p->aBeginItems[0].wCount, 1);
    ASSERT_EQ(p->aBeginItems[3].wCount, 2);
    // Entry 1 is the second item of the pack, so this also checks that several entries are read
    // one after another.
    EXPECT_EQ(p->aBeginItems[3].aEntry[1].wIndex, 103);
    EXPECT_EQ(p->aBeginItems[3].aEntry[1].wCount, 3);
    EXPECT_EQ(p->strExtraText2, "x2");
    EXPECT_EQ(p->strTargetText, "go now");
    EXPECT_EQ(p->strExtraText3, "x3");
    EXPECT_EQ(p->strExtraText4, "x");
    ASSERT_EQ(p->vecProgressDialogues.size(), 1u);
    EXPECT_EQ(p->vecProgressDialogues[0].strPortrait, "p_pic");
    EXPECT_EQ(p->vecProgressDialogues[0].strName, "Guard");
    EXPECT_EQ(p->vecProgressDialogues[0].strText, "Hurry ");
    EXPECT_EQ(p->vecProgressDialogues[0].strExtra, "pe");
    EXPECT_EQ(p->linkedQuest, QuestId(5, 6));
    EXPECT_EQ(p->strExtraText5, "x5");
    ASSERT_EQ(p->vecEndDialogues.size(), 1u);
    EXPECT_EQ(p->vecEndDialogues[0].strName, "Elder");
    EXPECT_EQ(p->strEndNpc, "npc_end");
    EXPECT_EQ(p->nEndZone, 21);
    EXPECT_EQ(p->strEndPhase, "phase_end");
    EXPECT_EQ(p->nTargetZone, 22);
    EXPECT_EQ(p->strTargetPhase, "phase_target");
    EXPECT_EQ(p->chEndQuestCount, 1);
    EXPECT_EQ(p->sEndMinLevel, 23);
    EXPECT_EQ(p->sEndMaxLevel, 24);
    EXPECT_EQ(p->sEndCount, 25);
    EXPECT_EQ(p->anGatherSources[0][0], 300);
    EXPECT_EQ(p->aGatherItems[0].aEntry[0].wIndex, 201);
    EXPECT_EQ(p->aGatherItems[3].aEntry[0].wCount, 5);
    EXPECT_EQ(p->strEndTargetName, "the elder");
    EXPECT_EQ(p->packKillTargets.aEntry[0].wIndex, 401);
    EXPECT_EQ(p->packEventTargets.aEntry[0].wCount, 7);
    EXPECT_EQ(p->nEndValue, 26);
    EXPECT_TRUE(p->bTargetsAreObjects);
    EXPECT_EQ(p->nSubMission, 1);
    EXPECT_EQ(p->nSubMissionValue, 27);
    EXPECT_EQ(p->nSubMissionTarget, 28);
    EXPECT_EQ(p->abyRewardCounts[0], 1);
    // Pack 8 has an entry while most packs before it are empty, so an empty pack must still be
    // read as one with count 0.
    EXPECT_EQ(p->aRewardItems[8][0].wIndex, 602);
    EXPECT_EQ(p->aRewardItems[8][0].wCount, 2);
    EXPECT_EQ(p->nRewardValueA, 31);
    EXPECT_EQ(p->nRewardValueB, 32);
    EXPECT_EQ(p->GetQuestRewardExpMin(), 100);
    EXPECT_EQ(p->GetQuestRewardExpMax(), 200);
    EXPECT_EQ(p->nGoldMax, 60);
    EXPECT_EQ(p->nPointMax, 8);
    EXPECT_EQ(p->nGuildValueMin, 70); // a guild category keeps its guild reward
    EXPECT_EQ(p->nRewardValueD, 34);
    EXPECT_EQ(p->packExtra.aEntry[0].wIndex, 701);
    // Selects a zone by step: 0 is the begin zone 18, 1 the target zone 22 and 2 the end zone 21.
    // Another step gives 0.
    EXPECT_EQ(p->GetMoveZoneId(0), 18);
    EXPECT_EQ(p->GetMoveZoneId(1), 22);
    EXPECT_EQ(p->GetMoveZoneId(2), 21);
    EXPECT_EQ(p->GetMoveZoneId(3), 0);
}

// The flags are not a plain copy of the file's bits. They are built from chosen bits, then from
// the triggers of the dialogue lines, and some of them take others away again.
TEST_F(QuestTableTest, FlagBitsAndRemoteTalk) {
    struct Case {
        const char* name;
        // The bits as the file stores them. Their positions differ from those of the QUESTFLAG
        // values.
        uint32_t bits;
        uint8_t beginTrigger, endTrigger;
        // Flags that must all be present and flags that must all be absent. A flag in neither mask
        // is not checked by that row.
        uint16_t set, clear;
    };
    // Remote begin comes from bit 6 or a begin trigger, remote end from bit 7 or an end trigger.
    // Delivery and the lack of an end condition win over both: in the delivery row bit 7 and
    // trigger 5 each ask for remote end, and it is still cleared. The last row sets only bits that
    // have no meaning to the reader and expects none of the fifteen flags.
    const Case cases[] = {
        {"no bits: remote begin and end cleared by the file", 0, 0, 0, 0,
         QUESTFLAG_REMOTE_BEGIN | QUESTFLAG_REMOTE_END | QUESTFLAG_BEGIN_REMOTE_TALK},
        {"bits 6 and 7", 0xC0, 0, 0, QUESTFLAG_REMOTE_BEGIN | QUESTFLAG_REMOTE_END, 0},
        {"begin trigger sets remote begin", 0, 4, 0, QUESTFLAG_BEGIN_REMOTE_TALK | QUESTFLAG_REMOTE_BEGIN,
         QUESTFLAG_REMOTE_END},
        {"end trigger sets remote end", 0, 0, 5, QUESTFLAG_END_REMOTE_TALK | QUESTFLAG_REMOTE_END, 0},
        {"delivery clears remote end", (1u << 16) | 0x80, 0, 5, QUESTFLAG_DELIVER_ITEMS, QUESTFLAG_REMOTE_END},
        {"no end condition clears remote end", (1u << 4) | 0x80, 0, 0, QUESTFLAG_NO_END_CONDITION,
         QUESTFLAG_REMOTE_END},
        {"test and the others",
         (1u << 0) | (1u << 1) | (1u << 2) | (1u << 5) | (1u << 8) | (1u << 11) | (1u << 14) | (1u << 15) | (1u << 19),
         0, 0,
         QUESTFLAG_E | QUESTFLAG_F | QUESTFLAG_A | QUESTFLAG_B | QUESTFLAG_D | QUESTFLAG_TEST | QUESTFLAG_G |
             QUESTFLAG_H | QUESTFLAG_C,
         QUESTFLAG_NO_END_CONDITION | QUESTFLAG_DELIVER_ITEMS},
        {"ignored bits",
         (1u << 3) | (1u << 9) | (1u << 10) | (1u << 12) | (1u << 13) | (1u << 17) | (1u << 18) | (0xFu << 20), 0, 0, 0,
         0x7FFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuestRecordSpec q = Quest(1);
        q.flagBits = c.bits;
        // The trigger is on the second line, so a reader that looked only at the first would miss
        // it. The texts are joined without a separator, and the space between the sentences comes
        // from the first text.
        q.beginLines = {{"", "", "Hello. ", "", 0, -1, 3}, {"", "", "Bye.", "", c.beginTrigger, -1, 3}};
        q.endLines = {{"", "", "End", "", c.endTrigger, 0, 0}};
        PROPQUEST* p = ReadOne(q);
        ASSERT_NE(p, nullptr);
        // Compared with the whole mask, since a plain truth test would pass with only one of the
        // flags present.
        EXPECT_EQ(p->wFlags & c.set, c.set);
        EXPECT_EQ(p->wFlags & c.clear, 0);
        EXPECT_EQ(p->strBeginTalkText, "Hello. Bye.");
        EXPECT_EQ(p->vecBeginDialogues[1].strTextCopy, "Bye.");
        EXPECT_EQ(p->vecBeginDialogues[1].sTriggerSlot, -1); // the slot byte is signed
        EXPECT_EQ(p->vecBeginDialogues[1].sTriggerValue, 3);
    }
}

// Each list in a quest keeps at most four entries. The surplus must still be read and thrown away,
// because otherwise the rest of the record and the quest after it would be read from the wrong
// place.
TEST_F(QuestTableTest, CountsPastTheirCapacityAreDroppedAndTheNextRecordStaysInPlace) {
    QuestRecordSpec q = Quest(1);
    q.beginConds.assign(6, {true, 1, 1});
    q.endConds.assign(5, {false, 2, 2});
    q.noBeginItems = false;
    q.beginItems[1].assign(7, {101, 1});
    // Six entries for a pack of four. The sources are kept beside the pack and need the same
    // limit.
    q.gather[2].assign(6, {5, 201, 1});
    q.killTargets.assign(9, {401, 1});
    q.eventTargets.assign(5, {501, 1});
    q.rewards[4].assign(6, {601, 1});
    q.extraPack.assign(5, {701, 1});
    PROPQUEST* p = ReadOne(q);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->chBeginQuestCount, 4);
    EXPECT_EQ(p->chEndQuestCount, 4);
    EXPECT_EQ(p->aBeginItems[1].wCount, 4);
    EXPECT_EQ(p->aGatherItems[2].wCount, 4);
    // Position 3 is the last one that is kept, and it still has its source.
    EXPECT_EQ(p->anGatherSources[2][3], 5);
    EXPECT_EQ(p->packKillTargets.wCount, 4);
    EXPECT_EQ(p->packEventTargets.wCount, 4);
    EXPECT_EQ(p->abyRewardCounts[4], 4);
    EXPECT_EQ(p->packExtra.wCount, 4);
}

// Uses a chapter, a quest and a category number that each lie outside their table, and checks that
// the neighbours are unharmed.
TEST_F(QuestTableTest, IndexEntriesOutsideTheirTablesAreDropped) {
    QuestFileSpec spec;
    spec.chapterSlots = 2;
    umbtest::QuestChapterSpec kept;
    kept.slot = 1;
    kept.lastQuests = {{{1, 1}, {1, 2}, {1, 3}}};
    kept.raceValues[2] = {4, 5};
    kept.rewards.assign(6, {901, 2});
    umbtest::QuestChapterSpec outside;
    // Equal to the slot count, so it is the first invalid slot.
    outside.slot = 2;
    spec.chapters = {kept, outside};
    QuestCategorySpec strayNumber = Category(1, 0, {Quest(1), Quest(9)});
    strayNumber.questSlots = 5; // quest 9 lies outside: dropped
    strayNumber.number = 40;    // outside the 3 categories: no level range
    strayNumber.chapter = 1;
    spec.levels[1] = {3, 4};
    spec.categories = {strayNumber, Category(2, 0, {Quest(1)})};
    CPropQuest* table = Open(spec);

    ASSERT_EQ(table->GetChapterCount(), 2);
    EXPECT_EQ(table->GetChapter(0), nullptr);
    QUESTCHAPTER* chapter = table->GetChapter(1);
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(chapter->nRewardCount, 4);
    EXPECT_EQ(chapter->aRewards[3].wIndex, 901);
    EXPECT_EQ(chapter->aLastQuests[2], QuestId(1, 3));
    EXPECT_EQ(chapter->avecRaceValues[2], (std::vector<int>{4, 5}));
    EXPECT_EQ(chapter->strTitle, "chapter");

    PROPQUESTCATEGORY* category = table->GetQuestCategory(1);
    ASSERT_NE(category, nullptr);
    // Counts the records that were read, so quest 9 is included although no lookup can return it.
    EXPECT_EQ(category->nQuestCount, 2);
    // The range 3 to 4 is stored for number 1, but the category calls itself 40 and does not
    // receive it.
    EXPECT_EQ(category->nMinLevel, 0);
    EXPECT_EQ(table->GetQuest(1, 9), nullptr);
    // Quest ids take the number the record gives.
    EXPECT_EQ(table->GetQuest(1, 1)->id, QuestId(40, 1));
    // The category is found by its slot here, and its chapter value 1 then leads to the chapter.
    EXPECT_EQ(table->FindChapter(QuestId(1, 1)), chapter);
    EXPECT_EQ(table->FindChapter(QuestId(2, 1)), nullptr); // chapter 0 is an empty slot
    ASSERT_NE(table->GetQuest(2, 1), nullptr);             // the category after is intact
}

// A damaged category gives up only the quests from the cut onwards, while the index and the
// earlier quests stay usable.
TEST_F(QuestTableTest, AFileCutShortKeepsWhatCameBeforeTheCut) {
    QuestFileSpec spec;
    spec.categories = {Category(1, 0, {Quest(1, "whole"), Quest(2, "cut")})};
    std::string bytes = umbtest::BuildQuestFile(spec);
    // Takes 20 bytes off the end, which falls inside the second quest, as that one is written
    // last.
    bytes.resize(bytes.size() - 20);
    Write(kQuestFile, bytes);
    CPropQuest* table = Reload();
    ASSERT_NE(table->GetQuest(1, 1), nullptr);
    EXPECT_EQ(table->GetQuest(1, 2), nullptr);
    // The count follows what was actually read, 1, and not the two quests that were written.
    EXPECT_EQ(table->GetQuestCategory(1)->nQuestCount, 1);

    // An index that claims more categories than its bytes hold is cut to what they hold.
    Write(kQuestFile, std::string("\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\xFF\xFF\0\0", 22));
    table = Reload();
    // No category data follows the claimed count, so no slot remains.
    EXPECT_EQ(table->GetCategorySize(), 0);
    EXPECT_EQ(table->GetQuest(1, 1), nullptr);
}

// A maximum equal to the minimum means a single value and is stored as 0: 100 to 100 gives a
// maximum of 0, while 100 to 150 keeps 150. Guild values survive only in the rows with kind 3.
TEST_F(QuestTableTest, RewardRangesAndGuildValues) {
    struct Case {
        int kind, expMin, expMax, goldMin, goldMax, guildMin, guildMax;
        int wantExpMax, wantGoldMax, wantGuildMin, wantGuildMax;
    };
    const Case cases[] = {
        {0, 100, 100, 5, 5, 7, 8, 0, 0, 0, 0},
        {0, 100, 150, 5, 9, 7, 8, 150, 9, 0, 0},
        {3, 100, 100, 5, 6, 7, 8, 0, 6, 7, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " exp " << c.expMin << "-" << c.expMax);
        QuestRecordSpec q = Quest(1);
        q.expMin = c.expMin;
        q.expMax = c.expMax;
        q.goldMin = c.goldMin;
        q.goldMax = c.goldMax;
        q.guildMin = c.guildMin;
        q.guildMax = c.guildMax;
        PROPQUEST* p = ReadOne(q, c.kind);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->nExpMin, c.expMin);
        EXPECT_EQ(p->nExpMax, c.wantExpMax);
        EXPECT_EQ(p->nGoldMax, c.wantGoldMax);
        EXPECT_EQ(p->nGuildValueMin, c.wantGuildMin);
        EXPECT_EQ(p->nGuildValueMax, c.wantGuildMax);
    }
}

// Asks whether a quest can be ended without meeting any condition. Each row changes one default
// quest, and the default itself has nothing to do.
TEST_F(QuestTableTest, EndConditionPredicate) {
    using Edit = void (*)(QuestRecordSpec&);
    struct Case {
        const char* name;
        Edit edit;
        // The first value is the argument passed to the predicate. It matters for quests that
        // deliver items: with true their gather items do not count as a condition, with false they
        // do.
        bool deliverCounts, want;
    };
    // A minimum level alone is no condition, but a minimum with a maximum is. An end value, an end
    // count, either end tag or a summary link is enough on its own.
    const Case cases[] = {
        {"nothing to do", [](QuestRecordSpec&) {}, false, true},
        {"no end condition beats kill targets",
         [](QuestRecordSpec& q) {
             // Bit 4 says that the quest has no end condition. It is checked before the targets,
             // so the kill target no longer matters.
             q.flagBits = 1u << 4, q.killTargets = {{1, 1}};
         },
         false, true},
        {"delivery, counted",
         [](QuestRecordSpec& q) {
             q.flagBits = 1u << 16, q.gather[0] = {{0, 5, 1}};
         },
         true, true},
        {"delivery, not counted",
         [](QuestRecordSpec& q) {
             // The same quest as in the row before. Only the argument differs, and it turns the
             // answer around.
             q.flagBits = 1u << 16, q.gather[0] = {{0, 5, 1}};
         },
         false, false},
        {"end quests",
         [](QuestRecordSpec& q) {
             q.endConds = {{true, 1, 1}};
         },
         false, false},
        {"end level range", [](QuestRecordSpec& q) { q.endMinLevel = 1, q.endMaxLevel = 9; }, false, false},
        {"end minimum only", [](QuestRecordSpec& q) { q.endMinLevel = 1; }, false, true},
        {"gather in a class pack",
         [](QuestRecordSpec& q) {
             // Gather packs belong to classes. No user is active here, so the answer does not
             // depend on whose pack it is.
             q.gather[7] = {{0, 5, 1}};
         },
         false, false},
        {"kill targets",
         [](QuestRecordSpec& q) {
             // The target has index 0 and count 0 and still counts as a condition, because the
             // number of entries decides and not their content.
             q.killTargets = {{0, 0}};
         },
         false, false},
        {"event targets",
         [](QuestRecordSpec& q) {
             q.eventTargets = {{3, 1}};
         },
         false, false},
        {"end value", [](QuestRecordSpec& q) { q.endValue = 1; }, false, false},
        {"end tag 2", [](QuestRecordSpec& q) { q.endTag2 = "tag"; }, false, false},
        {"end count", [](QuestRecordSpec& q) { q.endCount = 1; }, false, false},
        {"end tag", [](QuestRecordSpec& q) { q.endTag = "tag"; }, false, false},
        {"summary link", [](QuestRecordSpec& q) { q.summaryLink = 2; }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuestRecordSpec q = Quest(1);
        c.edit(q);
        PROPQUEST* p = ReadOne(q);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->IsEmptyEndCondition(c.deliverCounts), c.want);
        // The overload that takes an id has to agree with the method of the quest. ReadOne stores
        // the quest in category 1 with the index it was given, so its id is 1/1.
        EXPECT_EQ(CPropQuest::GetInstance()->IsEmptyEndCondition(QuestId(1, 1), c.deliverCounts), c.want);
    }
}

// Sorts a quest by what the player has to do. Kill and event targets come before the talk kind,
// the talk kind comes before gathering, and a gather item counts as a drop only if it has a source
// and a count and its pack applies to the user.
TEST_F(QuestTableTest, ObjectiveKind) {
    using Edit = void (*)(QuestRecordSpec&);
    struct Case {
        const char* name;
        int userClass; // -1: no active user
        Edit edit;
        int want;
    };
    const Case cases[] = {
        {"gather from the field", -1,
         [](QuestRecordSpec& q) {
             // Source 0 means that nothing drops the item, so it is gathered.
             q.gather[0] = {{0, 5, 1}};
         },
         QUEST_IKIND_GATHER},
        {"talk only", -1,
         [](QuestRecordSpec& q) {
             // With bit 4 set the gather item is ignored and only talking remains.
             q.flagBits = 1u << 4, q.gather[0] = {{0, 5, 1}};
         },
         QUEST_IKIND_TALK},
        {"drop in class pack 0", -1,
         [](QuestRecordSpec& q) {
             // Source 7 makes this a drop. Pack 0 applies even when no user is active.
             q.gather[0] = {{7, 5, 1}};
         },
         QUEST_IKIND_HUNT_DROP},
        {"drop in the user's class", 3,
         [](QuestRecordSpec& q) {
             // Pack 3 applies because the active user has class 3. The next row gives the same
             // quest to a user of class 2, and the drop is no longer seen.
             q.gather[3] = {{7, 5, 1}};
         },
         QUEST_IKIND_HUNT_DROP},
        {"drop in another class", 2,
         [](QuestRecordSpec& q) {
             q.gather[3] = {{7, 5, 1}};
         },
         QUEST_IKIND_GATHER},
        {"drop with count 0", -1,
         [](QuestRecordSpec& q) {
             // A drop with nothing to collect does not make the quest a hunt.
             q.gather[0] = {{7, 5, 0}};
         },
         QUEST_IKIND_GATHER},
        {"kill target beats talk only", -1,
         [](QuestRecordSpec& q) {
             q.flagBits = 1u << 4, q.killTargets = {{9, 1}};
         },
         QUEST_IKIND_HUNT},
        {"kill target of index 0", -1,
         [](QuestRecordSpec& q) {
             // Index 0 names no target, so the quest falls back to gathering. For the end
             // condition, by contrast, such an entry still counts.
             q.killTargets = {{0, 1}};
         },
         QUEST_IKIND_GATHER},
        {"event", -1,
         [](QuestRecordSpec& q) {
             q.flagBits = 1u << 4, q.eventTargets = {{3, 1}};
         },
         QUEST_IKIND_EVENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUser2D user;
        if (c.userClass >= 0) {
            user.SetClass(c.userClass);
            user.ApplyActiveObj();
        }
        QuestRecordSpec q = Quest(1);
        c.edit(q);
        PROPQUEST* p = ReadOne(q);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetQuestIKind(), c.want);
    }
    // The last file holds only quests 1 and 2, so quest 9 is missing and gives -1.
    EXPECT_EQ(CPropQuest::GetInstance()->GetQuestIKind(QuestId(1, 9)), -1);
}

// Puts one category of each kind into a file and checks the kind tests, the title heads and the
// level rule for free moves.
TEST_F(QuestTableTest, CategoryKindsTitlesAndFreeMoves) {
    QuestFileSpec spec;
    std::vector<QuestRecordSpec> levels;
    // The values lie on both sides of the limits. Free moves are allowed from level 1 to 25, so 0
    // and 26 are refused.
    const int minLevels[] = {0, 1, 25, 26};
    for (int i = 0; i < 4; ++i) {
        levels.push_back(Quest(i + 1, "level"));
        levels.back().minLevel = static_cast<uint16_t>(minLevels[i]);
    }
    levels.push_back(Quest(5));
    // Read as signed, this would still be refused, but as a value below the range and not as one
    // above it.
    levels.back().minLevel = 0xFFFF; // read unsigned: 65535, not -1
    // Category 6 has a kind that no head belongs to, which is used further down.
    spec.categories = {Category(1, QUEST_KIND_MAIN, levels),          Category(2, QUEST_KIND_GENERAL, {Quest(1)}),
                       Category(3, QUEST_KIND_DAILY, {Quest(1)}),     Category(4, QUEST_KIND_GUILD, {Quest(1)}),
                       Category(5, QUEST_KIND_PROMOTION, {Quest(1)}), Category(6, 9, {Quest(1, "odd")})};
    CPropQuest* table = Open(spec);

    EXPECT_TRUE(table->IsMainQuest(1));
    EXPECT_TRUE(table->IsGeneralQuest(2));
    EXPECT_TRUE(table->IsDailyQuest(3));
    EXPECT_TRUE(table->IsGuildQuest(4));
    EXPECT_TRUE(table->IsPromotionQuest(5));
    EXPECT_FALSE(table->IsMainQuest(2));
    // Category 7 does not exist, and the kind tests answer false for it.
    EXPECT_FALSE(table->IsMainQuest(7));

    const bool free[] = {false, true, true, false, false};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table->IsFreeMove(1, i + 1), free[i]);
    }
    EXPECT_FALSE(table->IsFreeMove(1, 9));

    // No client texts are loaded: a key shows itself.
    EXPECT_EQ(table->MakeTitle(QuestId(1, 2)), "[메인] level");
    EXPECT_EQ(table->MakeTitle(table->GetQuest(5, 1)), "[승직] title");
    EXPECT_EQ(table->GetTitleHeadWithCategory(3), "[일일]");
    EXPECT_EQ(table->GetTitleHeadWithCategory(6), ""); // a kind without a head
    EXPECT_EQ(table->GetTitleHead(-1), "");
    EXPECT_EQ(table->MakeTitle(QuestId(1, 9)), "");
    // The cast selects the overload that takes a quest pointer, which must accept null and give an
    // empty title.
    EXPECT_EQ(table->MakeTitle(static_cast<PROPQUEST*>(nullptr)), "");
}

TEST_F(QuestTableTest, PromotionListIsCachedUntilClear) {
    QuestFileSpec spec;
    std::vector<QuestRecordSpec> quests;
    // Pairs of promotion and race. Quests 1 and 3 share the pair 0 and 1, so the first query finds
    // both, in file order.
    const int promotions[][2] = {{0, 1}, {1, 2}, {0, 1}, {0, 2}};
    for (int i = 0; i < 4; ++i) {
        quests.push_back(Quest(i + 1));
        quests.back().promotion = static_cast<uint16_t>(promotions[i][0]);
        quests.back().race = static_cast<uint8_t>(promotions[i][1]);
    }
    spec.categories = {Category(10, QUEST_KIND_PROMOTION, quests)};
    CPropQuest* table = Open(spec);

    std::vector<PROPQUEST*> first = table->GetPromoQuestList(0, 1);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->id, QuestId(10, 1));
    EXPECT_EQ(first[1]->id, QuestId(10, 3));
    // The arguments count only for the first call after a Clear. This call asks for another pair
    // and still gets the cached list.
    EXPECT_EQ(table->GetPromoQuestList(1, 2), first);

    // The reload clears the cache, so the same arguments now find quest 2.
    table = Reload();
    ASSERT_EQ(table->GetPromoQuestList(1, 2).size(), 1u);
    EXPECT_EQ(table->GetPromoQuestList(1, 2)[0]->id, QuestId(10, 2));
}

// The search goes by the active user's race and looks only at categories that are already in
// memory. It does not read any itself.
TEST_F(QuestTableTest, SubQuestIsFoundOnlyAmongLoadedCategories) {
    QuestFileSpec spec;
    QuestCategorySpec vampires = Category(2, QUEST_KIND_GENERAL, {Quest(1)});
    vampires.race = 2;
    QuestCategorySpec slayers = Category(3, QUEST_KIND_GENERAL, {Quest(1)});
    slayers.race = 1;
    spec.categories = {vampires, slayers};
    CPropQuest* table = Open(spec);
    EXPECT_EQ(table->GetSubQuest(), nullptr); // no active user

    CUser2D user;
    user.SetRace(1);
    user.ApplyActiveObj();
    EXPECT_EQ(table->GetSubQuest(), nullptr); // nothing loaded yet
    // Called only to load the category. Its race is 2 and the user's is 1, so the search still
    // finds nothing.
    table->GetQuestCategory(2);
    EXPECT_EQ(table->GetSubQuest(), nullptr);
    PROPQUESTCATEGORY* loaded = table->GetQuestCategory(3);
    // Category 3 has the user's race and is loaded now, so the search returns that very object.
    EXPECT_EQ(table->GetSubQuest(), loaded);
}

// The sample file is written byte by byte from the layout, not by the test writer: every field of its
// three categories reads where the layout puts it.
TEST_F(QuestTableTest, TheHandWrittenSampleFileReadsAsItsLayoutSays) {
    Write(kQuestFile, umbtest::BuildSampleQuestFile());
    CPropQuest* table = Reload();
    // Three categories, numbered from 1, and the unused slot 0.
    EXPECT_EQ(table->GetCategorySize(), 4);
    EXPECT_EQ(table->GetStartQuestId(0), QuestId(1, 1));
    EXPECT_TRUE(table->GetStartQuestId(1).IsEmpty());
    // Indexed by the category number, so the leading 0 only fills the place of slot 0.
    const int kMin[] = {0, 1, 5, 10}, kMax[] = {0, 30, 40, 50};
    for (int n : {1, 2, 3}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(table->GetMinLevelTable(n), kMin[n]);
        EXPECT_EQ(table->GetMaxLevelTable(n), kMax[n]);
    }
    EXPECT_EQ(table->GetQuestCategory(0), nullptr) << "offset 0: no category";

    ASSERT_EQ(table->GetChapterCount(), 2);
    EXPECT_EQ(table->GetChapter(0), nullptr);
    QUESTCHAPTER* chapter = table->GetChapter(1);
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(chapter->strTitle, "The first chapter");
    EXPECT_EQ(chapter->aLastQuests[2], QuestId(1, 3));
    ASSERT_EQ(chapter->nRewardCount, 1);
    EXPECT_EQ(chapter->aRewards[0].wIndex, 300);
    EXPECT_EQ(chapter->aRewards[0].wCount, 2);

    struct CategoryCase {
        // Slots and quests differ because indexes may be skipped. Category 1 has 4 slots but only
        // the quests 1 and 3.
        int number, kind, chapter, slots, quests;
        const char* name;
    } categories[] = {{1, QUEST_KIND_MAIN, 1, 4, 2, "Main story"},
                      {2, QUEST_KIND_GENERAL, 0, 2, 1, "Errands"},
                      {3, QUEST_KIND_DAILY, 0, 2, 1, "Daily"}};
    for (const CategoryCase& c : categories) {
        SCOPED_TRACE(c.name);
        PROPQUESTCATEGORY* category = table->GetQuestCategory(c.number);
        ASSERT_NE(category, nullptr);
        EXPECT_EQ(category->sNumber, c.number);
        EXPECT_EQ(category->nKind, c.kind);
        EXPECT_EQ(category->sChapter, c.chapter);
        EXPECT_EQ(category->GetSlotCount(), c.slots);
        EXPECT_EQ(category->nQuestCount, c.quests);
        EXPECT_EQ(category->strName, c.name);
    }

    PROPQUEST* first = table->GetQuest(1, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->strTitle, "First steps");
    EXPECT_EQ(first->strDescription, "Talk to the elder.");
    EXPECT_EQ(first->nSortOrder, 10);
    EXPECT_TRUE(first->HasFlag(QUESTFLAG_NO_END_CONDITION));
    EXPECT_FALSE(first->HasFlag(QUESTFLAG_REMOTE_BEGIN));
    // Follows from the flag checked above, whatever the argument is, since this quest delivers
    // nothing.
    EXPECT_TRUE(first->IsEmptyEndCondition(false));
    EXPECT_EQ(first->strBeginNpc, "elder");
    EXPECT_EQ(first->strEndNpc, "elder");
    EXPECT_EQ(first->strEndTargetName, "Elder");
    EXPECT_EQ(first->sMinLevel, 1);
    EXPECT_EQ(first->sMaxLevel, 30);
    // Index 2 is a slot inside the category that no record fills.
    EXPECT_EQ(table->GetQuest(1, 2), nullptr);

    // The second record of a category is in place only when the first was read to its end.
    PROPQUEST* slimes = table->GetQuest(1, 3);
    ASSERT_NE(slimes, nullptr);
    EXPECT_EQ(slimes->strTitle, "Slimes");
    EXPECT_EQ(slimes->strTargetText, "Near the well");
    EXPECT_TRUE(slimes->HasFlag(QUESTFLAG_REMOTE_BEGIN));
    EXPECT_TRUE(slimes->HasFlag(QUESTFLAG_REMOTE_END));
    // The five kills of target 20 checked below are the condition that keeps this from being
    // empty.
    EXPECT_FALSE(slimes->IsEmptyEndCondition(false));
    ASSERT_EQ(slimes->packKillTargets.wCount, 1);
    EXPECT_EQ(slimes->packKillTargets.aEntry[0].wIndex, 20);
    EXPECT_EQ(slimes->packKillTargets.aEntry[0].wCount, 5);
    EXPECT_FALSE(slimes->bTargetsAreObjects);
    ASSERT_EQ(slimes->abyRewardCounts[0], 1);
    EXPECT_EQ(slimes->aRewardItems[0][0].wIndex, 300);
    EXPECT_EQ(slimes->aRewardItems[0][0].wCount, 2);
    // Reward pack 2 is filled while pack 1 is not checked, so the packs have to be read by
    // position and not closed up.
    ASSERT_EQ(slimes->abyRewardCounts[2], 1);
    EXPECT_EQ(slimes->aRewardItems[2][0].wIndex, 200);
    EXPECT_EQ(slimes->GetQuestRewardExpMin(), 120);
    EXPECT_EQ(slimes->nExpMax, 0) << "a single value, not a range";
    EXPECT_EQ(slimes->nGoldMin, 50);
    EXPECT_EQ(slimes->nGuildValueMin, 0) << "kept for guild categories only";

    PROPQUEST* herbs = table->GetQuest(2, 1);
    ASSERT_NE(herbs, nullptr);
    EXPECT_EQ(herbs->strTitle, "Herbs");
    EXPECT_TRUE(herbs->HasFlag(QUESTFLAG_DELIVER_ITEMS));
    EXPECT_FALSE(herbs->HasFlag(QUESTFLAG_REMOTE_END)) << "delivered items are handed over in person";
    ASSERT_EQ(herbs->aGatherItems[0].wCount, 1);
    EXPECT_EQ(herbs->aGatherItems[0].aEntry[0].wIndex, 300);
    EXPECT_EQ(herbs->aGatherItems[0].aEntry[0].wCount, 4);
    // The source is kept apart from the item and count, at the same pack and entry position.
    EXPECT_EQ(herbs->anGatherSources[0][0], 20);
    EXPECT_EQ(herbs->strEndNpc, "smith");
    EXPECT_EQ(herbs->strEndTargetName, "Smith");

    PROPQUEST* patrol = table->GetQuest(3, 1);
    ASSERT_NE(patrol, nullptr);
    EXPECT_EQ(patrol->strTitle, "Patrol");
    EXPECT_TRUE(patrol->HasFlag(QUESTFLAG_A));
    ASSERT_EQ(patrol->chBeginQuestCount, 1);
    // The condition names quest 3 of category 1 and asks for a state other than in progress.
    EXPECT_FALSE(patrol->aBeginQuests[0].bProgress);
    EXPECT_EQ(patrol->aBeginQuests[0].nCategory, 1);
    EXPECT_EQ(patrol->aBeginQuests[0].nIndex, 3);
    EXPECT_EQ(patrol->nExpMin, 10);
    // The two values differ, so the maximum is kept, unlike the single value of the quest above.
    EXPECT_EQ(patrol->nExpMax, 20);
    EXPECT_EQ(patrol->strEndTargetName, "Guard");
}

// Everything from a '<' up to the next '>' is removed. An opening bracket without a closing one
// removes the rest of the text, so "a<b" gives "a", while a '>' outside a tag is kept. A second
// '<' inside a tag does not start another, so one '>' ends "<<b>".
TEST(QuestMarkup, DeleteHTMLTag) {
    const std::pair<const char*, const char*> cases[] = {
        {"a<b>c", "ac"}, {"a<b", "a"}, {"a>b", "a>b"}, {"<x><y>z</y>", "z"}, {"", ""}, {"<>", ""}, {"a<<b>c", "ac"},
    };
    for (auto [in, want] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(DeleteHTMLTag(in), want);
    }
}

} // namespace
