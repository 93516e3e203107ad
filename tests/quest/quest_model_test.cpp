// The player's quest model: ids, held quests with their status records, categories with their done
// flags, and the manager's player quest record, all read from bytes written here by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "combat/AIAutoCollect.h"
#include "core/Ar.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "data/PropManager.h"
#include "data/PropQuest.h"
#include "messages/NetGameHooks.h"
#include "quest/DailyMission.h"
#include "quest/Quest.h"
#include "quest/QuestCategory.h"
#include "quest/QuestManager.h"
#include "support/QuestTableWriter.h"
#include "support/TempDir.h"
#include "world/User2D.h"

using Bytes = std::vector<uint8_t>;

namespace {

// A loading archive over the bytes; the caller keeps the bytes alive.
struct Reader {
    // The archive gets bytes.data() only after the moved vector is in place, because members are
    // built in declaration order. With ar declared before bytes, it would be given the buffer of a
    // vector not yet constructed.
    explicit Reader(Bytes b) : bytes(std::move(b)), ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1) {}
    Bytes bytes;
    CAr ar;
};

// Runs write against an archive made without a buffer, so Serialize stores instead of loading,
// then copies the bytes out before the local archive and its buffer go away.
Bytes Stored(const std::function<void(CAr&)>& write) {
    CAr ar;
    write(ar);
    int length = 0;
    unsigned char* data = ar.GetBuffer(&length);
    return Bytes(data, data + length);
}

// The managers are process-wide singletons, so a test here starts clean only because the one
// before it destroyed them. The temporary directory is made anew for each test and is the resource
// path the table file is loaded from.
class QuestModelTest : public ::testing::Test {
protected:
    void SetUp() override { SetResourcePath(m_dir.path().c_str()); }
    void TearDown() override {
        CQuestManager::DestroyInstance();
        CDailyMission::DestroyInstance();
        CPropQuest::DestroyInstance();
        CPropManager::DestroyInstance();
        // The players that tests make active are locals of the test body and are already destroyed
        // at this point, so the active object must not stay set for the next test.
        CObj2D::ClearActiveObj();
    }
    // Category 3 with quests 1 to 6 (quest 6 repeatable) in the quest table.
    CPropQuest* OpenTable(std::vector<umbtest::QuestRecordSpec> quests = {}) {
        umbtest::QuestFileSpec spec;
        umbtest::QuestCategorySpec category;
        category.slot = category.number = 3;
        // An empty list means the default six quests, so a category with no quests at all cannot
        // be asked for through this helper.
        if (quests.empty())
            for (int i = 1; i <= 6; ++i) {
                umbtest::QuestRecordSpec q;
                q.index = static_cast<uint8_t>(i);
                quests.push_back(q);
            }
        category.quests = std::move(quests);
        spec.categories = {category};
        m_dir.write("configure/quest.dat", umbtest::BuildQuestFile(spec));
        CPropQuest* table = CPropQuest::GetInstance();
        // The table is a shared instance. Clearing it first keeps records of an earlier load from
        // mixing with the new file.
        table->Clear();
        table->SetFileName("configure/quest.dat");
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
        // function returns a pointer.
        EXPECT_TRUE(table->Load());
        return table;
    }

    umbtest::TempDir m_dir;
};

} // namespace

TEST(QuestIdTest, NumberFieldsAndRecord) {
    // The number is category times 100 plus index: 3 * 100 + 7 = 307, and 307 splits back into 3
    // and 7.
    EXPECT_EQ(QuestId(3, 7).GetId(), 307);
    EXPECT_EQ(QuestId(307u).GetCategory(), 3);
    EXPECT_EQ(QuestId(307u).GetIndex(), 7);
    EXPECT_TRUE(QuestId(0, 0).IsEmpty());
    EXPECT_FALSE(QuestId(0, 1).IsEmpty());
    QuestId id(5, 9);
    id.Clear();
    EXPECT_TRUE(id.IsEmpty());
    // The fields are signed: a negative index stays negative and keeps its own key.
    EXPECT_EQ(QuestId(2, -1).GetIndex(), -1);
    EXPECT_NE(QuestId(2, -1).GetKey(), QuestId(3, 0).GetKey());

    // An id is stored as one byte for the category and one for the index. Both are read unsigned,
    // so 0xFE comes back as 254 and not as -2.
    Reader in({0x0C, 0xFE});
    QuestId read;
    read.Serialize(in.ar);
    EXPECT_EQ(read, QuestId(12, 254));
    // 0x1FF is 511. Only its low byte 0xFF is stored, so a category above 255 does not survive
    // being written and read back.
    EXPECT_EQ(Stored([](CAr& ar) { QuestId(0x1FF, 7).Serialize(ar); }), (Bytes{0xFF, 0x07}))
        << "written cut to the low 8 bits";
}

TEST(QuestTest, StatusRecordsReadTheirOwnLengthAndWriteTheSameBytes) {
    struct Case {
        const char* name;
        Bytes bytes;
        unsigned length;
        unsigned status;
        int kills;
    };
    // A record is one status byte, and unless the status is 3 it goes on with four 16-bit
    // little-endian counters and one trailing byte: 1 + 4 * 2 + 1 = 10. The 0xAA after two of the
    // records belongs to whatever follows and must stay unread. The third row adds up to 1 + 2 + 3
    // + 65535 = 65541, which holds only if the counters are read unsigned and summed in something
    // wider than 16 bits.
    const Case cases[] = {
        {"done: one byte", {0x03, 0xAA}, 1, 3, 0},
        {"succeeded with 5 kills", {0x02, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xAA}, 10, 2, 5},
        {"in progress, counters in every slot",
         {0x01, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0xFF, 0xFF, 0x07},
         10,
         1,
         1 + 2 + 3 + 0xFFFF},
        {"failed", {0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 10, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reader takes its own copy, so c.bytes is still there to compare the written bytes
        // with.
        Reader in(c.bytes);
        CQuest quest(3, 1);
        quest.SerializeStatus(in.ar);
        EXPECT_EQ(in.ar.GetOffset(), c.length);
        EXPECT_EQ(quest.GetStatus(), c.status);
        EXPECT_EQ(quest.GetKillCount(), c.kills);
        // Writing must give back just the bytes that were read, so the comparison stops at
        // c.length and leaves out the 0xAA.
        EXPECT_EQ(Stored([&](CAr& ar) { quest.SerializeStatus(ar); }),
                  Bytes(c.bytes.begin(), c.bytes.begin() + c.length));
    }
    // A done record leaves the counters and the trailing byte as they were.
    CQuest quest(3, 1);
    // Fills the first counter with 4 and the trailing byte with 9, so that there is something the
    // one-byte record below could wrongly reset.
    Reader first({0x01, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x09});
    quest.SerializeStatus(first.ar);
    Reader done({0x03});
    quest.SerializeStatus(done.ar);
    EXPECT_EQ(quest.GetKillCount(0), 4);
    EXPECT_TRUE(quest.IsComplete());
    // State 4 counts as complete and as failed at once, so IsComplete alone does not tell a
    // success from a failure.
    quest.SetState(4);
    EXPECT_TRUE(quest.IsComplete());
    EXPECT_TRUE(quest.IsFailure());
}

TEST(QuestTest, SubObjectiveStates) {
    // The sign of one number carries the state: zero and up is progress under way, -1 is complete
    // and -2 is failed. Exactly one of the three answers is true in each row.
    const struct {
        int16_t progress;
        bool activity, complete, failure;
    } cases[] = {{0, true, false, false}, {7, true, false, false}, {-1, false, true, false}, {-2, false, false, true}};
    for (const auto& c : cases) {
        CQuest quest(1, 1);
        quest.SetSubProgress(c.progress);
        EXPECT_EQ(quest.IsSubActivity(), c.activity) << c.progress;
        EXPECT_EQ(quest.IsSubComplete(), c.complete) << c.progress;
        EXPECT_EQ(quest.IsSubFailure(), c.failure) << c.progress;
    }
}

TEST(QuestCategoryTest, DoneFlagsCoverIndexesOneToSixtyFourOnly) {
    CQuestCategory category(3);
    // Index n uses bit n - 1 of a 64-bit word. Shifting by 64 for index 65, or by -1 for index 0,
    // would be undefined in C++, so such indexes have to be turned away before the shift.
    category.SetCompleteFlag(65, true);
    category.SetCompleteFlag(0, true);
    category.SetCompleteFlag(-1, true);
    EXPECT_EQ(category.GetCompleteFlags(), 0u) << "an index outside 1-64 never shifts the flags";
    EXPECT_TRUE(category.IsEmpty());
    // -1 means neither held nor flagged done, which keeps it apart from the real states 1 to 4.
    EXPECT_EQ(category.GetStatus(5), -1);
    EXPECT_FALSE(category.IsComplete(5));
    category.SetCompleteFlag(64, true);
    // Index 64 lands on bit 63, the top one, so the shifted value must be 64 bits wide.
    EXPECT_EQ(category.GetCompleteFlags(), uint64_t{1} << 63);
    EXPECT_TRUE(category.IsCompleteFlag(64));
    EXPECT_FALSE(category.IsCompleteFlag(65));
    category.SetCompleteFlag(1, true);
    EXPECT_EQ(category.GetCompleteFlagCount(), 2);
    // Quest 1 is not held here. Its status 3 comes from the done flag alone.
    EXPECT_EQ(category.GetStatus(1), 3);

    // DeleteQuest of an index not held clears its flag.
    category.DeleteQuest(1);
    EXPECT_FALSE(category.IsCompleteFlag(1));
    ASSERT_NE(category.AddQuest(5), nullptr);
    EXPECT_EQ(category.AddQuest(5), nullptr) << "an index held already is not added again";
    EXPECT_EQ(category.GetQuestCount(), 1);
    // A newly added quest starts in progress, status 1.
    EXPECT_EQ(category.GetStatus(5), 1);
    EXPECT_TRUE(category.IsActivity(5));
    EXPECT_FALSE(category.IsSucceed(5));

    // One byte for the number, then the flags as eight little-endian bytes: 0x01 in the first is
    // bit 0, index 1, and 0x80 in the last is bit 63, index 64.
    Reader in({0x07, 0x01, 0, 0, 0, 0, 0, 0, 0x80});
    CQuestCategory read;
    read.Serialize(in.ar);
    EXPECT_EQ(read.GetNumber(), 7);
    EXPECT_TRUE(read.IsCompleteFlag(1));
    EXPECT_TRUE(read.IsCompleteFlag(64));
    EXPECT_EQ(Stored([&](CAr& ar) { read.Serialize(ar); }), in.bytes);
}

TEST_F(QuestModelTest, SetCompletedFlagsOnlyQuestsThatAreNotRepeatable) {
    CPropQuest* table = OpenTable();
    // QUESTFLAG_A is what makes a quest repeatable for SetCompleted.
    table->GetQuest(3, 6)->SetFlag(QUESTFLAG_A, true);
    struct Case {
        const char* name;
        int held;
        int index;
        bool result;
        bool flag;
    };
    // The result says whether the quest was held; the flag also needs it not to be repeatable. In
    // the second row quest 1 is held but 2 is completed, so nothing happens. Quest 9 has no table
    // record and counts as not repeatable, so its flag is set.
    const Case cases[] = {
        {"nothing held", 0, 2, false, false},        {"not repeatable, not held", 1, 2, false, false},
        {"not repeatable, held", 2, 2, true, true},  {"repeatable, held", 6, 6, true, false},
        {"no table record, held", 9, 9, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQuestCategory category(3);
        if (c.held) category.AddQuest(c.held);
        EXPECT_EQ(category.SetCompleted(c.index), c.result);
        EXPECT_EQ(category.IsCompleteFlag(c.index), c.flag);
        // Completing takes the quest out of the held ones even when it is repeatable and leaves no
        // flag behind.
        if (c.result) { EXPECT_EQ(category.FindQuest(c.index), nullptr); }
    }
}

TEST_F(QuestModelTest, PlayerQuestRecordFromBytes) {
    // Two categories (3 with index 2 done, 5 with none), three quests: 3/4 in progress with 2 kills,
    // 5/1 done (its one status byte), 8/1 whose category is not listed.
    Reader in({0x02,                                              //
               0x03, 0x02, 0,    0,    0, 0, 0, 0, 0,             // category 3, flags
               0x05, 0,    0,    0,    0, 0, 0, 0, 0,             // category 5
               0x03,                                              // quests
               0x03, 0x04, 0x01, 0x02, 0, 0, 0, 0, 0, 0, 0, 0x00, //
               0x05, 0x01, 0x03,                                  //
               0x08, 0x01, 0x01, 0,    0, 0, 0, 0, 0, 0, 0, 0x00, //
               0xEE});
    CQuestManager* quests = CQuestManager::GetInstance();
    // Quest 9/9 and the test mode are set beforehand to show that reading a record drops both.
    quests->AddQuest(9, 9);
    quests->SetTestEnabled(true);
    quests->Serialize(in.ar);
    // Only 0xEE is left, so quest 8/1 had all its bytes read although it is dropped. Skipping it
    // without reading them would shift whatever comes after.
    EXPECT_EQ(in.ar.GetBytesLeft(), 1u) << "the record ends where its bytes end";
    EXPECT_FALSE(quests->IsTestEnabled());
    EXPECT_EQ(quests->GetCategoryCount(), 2);
    EXPECT_EQ(quests->FindQuest(9, 9), nullptr) << "the record replaces what was held";
    // From the flag byte 0x02, which is bit 1 and so index 2. No quest 3/2 is held.
    EXPECT_EQ(quests->GetStatus(3, 2), 3);
    EXPECT_EQ(quests->GetStatus(3, 4), 1);
    EXPECT_EQ(quests->FindQuest(3, 4)->GetKillCount(), 2);
    // Here the status comes from the held quest, since the flags of category 5 are all zero.
    EXPECT_EQ(quests->GetStatus(5, 1), 3);
    EXPECT_EQ(quests->GetStatus(8, 1), -1) << "a quest outside the listed categories is dropped";
    EXPECT_EQ(quests->GetStatus(4, 1), -1);
    EXPECT_FALSE(quests->IsComplete(4, 1));
    std::vector<CQuest*> held;
    quests->GetQuestVector(held);
    // Stops the test here if the count is wrong, because the next lines index the vector.
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0]->GetId(), QuestId(3, 4));
    EXPECT_EQ(held[1]->GetId(), QuestId(5, 1));
}

TEST_F(QuestModelTest, CountsTheBytesCannotHoldAreRefused) {
    struct Case {
        const char* name;
        Bytes bytes;
        int categories;
    };
    // A category takes 9 bytes, so 200 of them need 1800 where 9 are left. A quest takes at least
    // 3, two for the id and one for the status, so 100 need 300 where 3 are left. Those 3 bytes
    // would make one valid quest, yet it is not taken either; the category read before the bad
    // count stays.
    const Case cases[] = {
        {"smallest record", {0x00, 0x00}, 0},
        {"200 categories in 9 bytes", {0xC8, 0x03, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"one category, 100 quests in 3 bytes", {0x01, 0x03, 0, 0, 0, 0, 0, 0, 0, 0x64, 0x03, 0x01, 0x03}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reader in(c.bytes);
        CQuestManager* quests = CQuestManager::GetInstance();
        quests->Serialize(in.ar);
        EXPECT_EQ(quests->GetCategoryCount(), c.categories);
        // After a refused count the rest of the archive is used up, so nothing later reads the
        // leftover bytes as something else.
        EXPECT_EQ(in.ar.GetBytesLeft(), 0u);
        std::vector<CQuest*> held;
        quests->GetQuestVector(held);
        EXPECT_TRUE(held.empty());
    }
}

TEST_F(QuestModelTest, ManagerChanges) {
    CQuestManager* quests = CQuestManager::GetInstance();
    ASSERT_NE(quests->AddQuest(7, 1), nullptr);
    EXPECT_EQ(quests->AddQuest(7, 1), nullptr);
    // Status 3 is kept for a quest that was never added, as the check after the two refused
    // deletions shows.
    quests->SetQuestStatus(QuestId(7, 2), 3);
    EXPECT_FALSE(quests->DeleteQuest(0, 4));
    EXPECT_FALSE(quests->DeleteQuest(8, 1));
    EXPECT_EQ(quests->GetStatus(7, 2), 3);
    EXPECT_TRUE(quests->IsGetQuest(7, 1));
    EXPECT_TRUE(quests->DeleteQuest(7, 0));
    EXPECT_EQ(quests->FindCategory(7), nullptr) << "index 0 removes the category with its done flags";
    EXPECT_EQ(quests->GetStatus(7, 2), -1);
}

TEST_F(QuestModelTest, HoldersForgetAQuestThatGoes) {
    // The auto-collector works for a held quest; every way the quest can go clears its pointer.
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything and get
        // the manager as an argument.
        void (*remove)(CQuestManager*);
    };
    const Case cases[] = {
        {"given up", [](CQuestManager* q) { q->DeleteQuest(3, 1); }},
        {"completed", [](CQuestManager* q) { q->SetCompleted(3, 1); }},
        {"category removed", [](CQuestManager* q) { q->DeleteQuest(3, 0); }},
        {"all removed", [](CQuestManager* q) { q->RemoveAll(); }},
        {"record read again",
         [](CQuestManager* q) {
             // The record holds 3/1 in progress again: one category with empty flags, then one
             // quest with a 10-byte status record. The same id coming back does not count as the
             // same quest, so the holder must still let go.
             Bytes bytes{0x01, 0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x03, 0x01, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0};
             CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
             q->Serialize(ar);
         }},
        {"manager reset", [](CQuestManager*) { CQuestManager::DestroyInstance(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fetched anew in each round, because the last case destroys the manager.
        CQuestManager* quests = CQuestManager::GetInstance();
        // The case that reads a record leaves 3/1 held, and AddQuest would then return null in the
        // next round.
        quests->RemoveAll();
        // Categories added after the quest must not move it.
        CQuest* quest = quests->AddQuest(3, 1);
        // Thirty more categories make the manager's storage grow while the quest pointer is in
        // use.
        for (int n = 10; n < 40; ++n) quests->AddQuest(n, 1);
        ASSERT_EQ(quests->FindQuest(3, 1), quest);
        CAIAutoCollect::GetInstance()->SetQuest(quest);
        c.remove(quests);
        EXPECT_EQ(CAIAutoCollect::GetInstance()->GetQuest(), nullptr);
    }
    // TearDown does not destroy the collector, so the test that created it does.
    CAIAutoCollect::DestroyInstance();
}

TEST_F(QuestModelTest, DailyMissionListFromBytes) {
    struct Case {
        const char* name;
        Bytes bytes;
        size_t missions;
        unsigned left;
    };
    // A 16-bit count, then 5 bytes a mission: id and progress of 16 bits each and one byte of
    // state. The last row claims 65535 missions with bytes for one, so the list ends up empty and
    // the archive used up. It runs after the row with two missions, so it also shows that the old
    // list does not stay.
    const Case cases[] = {
        {"smallest list", {0x00, 0x00, 0xEE}, 0, 1},
        {"two missions", {0x02, 0x00, 0x07, 0x00, 0x03, 0x00, 0x00, 0x09, 0x00, 0x0A, 0x00, 0x01, 0xEE}, 2, 1},
        {"a count the bytes cannot hold", {0xFF, 0xFF, 0x07, 0x00, 0x03, 0x00, 0x00}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reader in(c.bytes);
        CDailyMission* missions = CDailyMission::GetInstance();
        missions->SerializeClient(in.ar);
        EXPECT_EQ(missions->GetDailyMissions()->size(), c.missions);
        EXPECT_EQ(in.ar.GetBytesLeft(), c.left);
    }
    Reader in({0x02, 0x00, 0x07, 0x00, 0x03, 0x00, 0x00, 0x09, 0x00, 0x0A, 0x00, 0x01});
    CDailyMission* missions = CDailyMission::GetInstance();
    missions->SerializeClient(in.ar);
    ASSERT_NE(missions->GetDailyMissionAt(9), nullptr);
    EXPECT_EQ(missions->GetDailyMissionAt(9)->progress, 10);
    EXPECT_EQ(missions->GetDailyMissionAt(9)->state, 1);
    // An update changes only a mission already listed: 7 is changed, while 8 is not added.
    missions->UpdateDailyMissionAt({7, 5, 2});
    missions->UpdateDailyMissionAt({8, 5, 2});
    EXPECT_EQ(missions->GetDailyMissionAt(7)->state, 2);
    EXPECT_EQ(missions->GetDailyMissionAt(8), nullptr);
    // The day's reset zeroes progress and state but keeps the mission in the list.
    missions->ResetDay();
    EXPECT_EQ(missions->GetDailyMissionAt(7)->progress, 0);
    EXPECT_EQ(missions->GetDailyMissionAt(7)->state, 0);
}

TEST_F(QuestModelTest, BeginConditionsCountWhatAppliesAndAllMustHold) {
    // Category 3: 1 no condition, 2 levels 10-20, 3 level 10 and up, 4 needs 3/1 in progress, 5 needs
    // 3/1 done, 6 race 2 and class 4, 7 test-only with level 1 and up.
    std::vector<umbtest::QuestRecordSpec> quests(7);
    for (int i = 0; i < 7; ++i) quests[static_cast<size_t>(i)].index = static_cast<uint8_t>(i + 1);
    quests[1].minLevel = 10, quests[1].maxLevel = 20;
    quests[2].minLevel = 10;
    // The first field picks the state wanted of the other quest: true for in progress, false for
    // done.
    quests[3].beginConds = {{true, 3, 1}};
    quests[4].beginConds = {{false, 3, 1}};
    quests[5].race = 2, quests[5].job = 4;
    quests[6].minLevel = 1;
    CPropQuest* table = OpenTable(quests);
    table->GetQuest(3, 7)->SetFlag(QUESTFLAG_TEST, true);
    CUser2D player;
    // GetBeginPossibleQuests is given no player, so the one to judge has to be the active object.
    player.ApplyActiveObj();
    player.SetRace(2);
    player.SetClass(4);
    CQuestManager* manager = CQuestManager::GetInstance();
    struct Case {
        const char* name;
        int level;
        int status31; // 0 none, 1 in progress, 3 done
        bool test;
        std::vector<int> possible; // indexes of category 3, in table order
    };
    // Quest 1 never shows up, since a quest without any condition is not offered. At level 15 both
    // 2 (10 to 20) and 3 (10 and up) fit, at 25 only 3 does. Quest 6 looks at race and class alone
    // and is there in all rows, and 7 waits for the test mode.
    const Case cases[] = {
        {"level 9", 9, 0, false, {6}},
        {"level 15", 15, 0, false, {2, 3, 6}},
        {"level 25: above the maximum", 25, 0, false, {3, 6}},
        {"3/1 in progress", 25, 1, false, {3, 4, 6}},
        {"3/1 done", 25, 3, false, {3, 5, 6}},
        {"test mode", 25, 0, true, {3, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->RemoveAll();
        player.SetLevel(c.level);
        if (c.status31) manager->SetQuestStatus(QuestId(3, 1), c.status31);
        manager->SetTestEnabled(c.test);
        std::vector<int> got;
        std::vector<QuestId> possible;
        manager->GetBeginPossibleQuests(&possible);
        for (const QuestId& id : possible) got.push_back(id.GetIndex());
        EXPECT_EQ(got, c.possible);
        EXPECT_FALSE(manager->IsBeginCondition(&player, QuestId(3, 1), true)) << "no condition at all";
        EXPECT_FALSE(manager->IsBeginCondition(&player, QuestId(9, 9), true)) << "no record";
    }
    player.SetLevel(5);
    // With false the level is left out of the check. Quest 3/3 has no other condition, so none is
    // left that applies and the answer is no.
    EXPECT_FALSE(manager->IsBeginCondition(&player, QuestId(3, 3), false)) << "nothing needed without the level";
    player.SetRace(1);
    // The class still matches; the wrong race alone is enough to refuse.
    EXPECT_FALSE(manager->IsBeginCondition(&player, QuestId(3, 6), true));
    manager->RemoveAll();
    // The last case left the test mode on.
    manager->SetTestEnabled(false);
    std::vector<QuestId> next;
    manager->GetNextLevelQuests(&next);
    EXPECT_TRUE(next.empty()) << "a quest whose only condition is a level range is never a coming one";
}

// A quest's begin quest may belong to a category the table does not hold (here 40, past the table's
// last category): the player's held category of that number answers; and a quest held in progress is
// not offered again.
TEST_F(QuestModelTest, BeginQuestsOfCategoriesOutsideTheTableAndHeldQuestsAreRead) {
    std::vector<umbtest::QuestRecordSpec> quests(3);
    for (int i = 0; i < 3; ++i) quests[static_cast<size_t>(i)].index = static_cast<uint8_t>(i + 1);
    quests[0].beginConds = {{false, 40, 1}};
    quests[1].beginConds = {{true, 40, 2}};
    quests[2].minLevel = 1;
    OpenTable(quests)->GetQuestCategory(3); // the walk reads the categories loaded
    CUser2D player;
    player.ApplyActiveObj();
    player.SetLevel(5);
    CQuestManager* manager = CQuestManager::GetInstance();
    struct Case {
        const char* name;
        QuestId held;
        int status;                // 1 in progress, 3 done
        std::vector<int> possible; // indexes of category 3, in table order
    };
    // Quest 3 needs only level 1 and is offered until it is held itself. Quest 1 wants 40/1 done
    // and quest 2 wants 40/2 in progress, so 40/2 already done does not open quest 2.
    const Case cases[] = {
        {"nothing held", QuestId(), 0, {3}},
        {"40/1 done", QuestId(40, 1), 3, {1, 3}},
        {"40/2 in progress", QuestId(40, 2), 1, {2, 3}},
        {"40/2 done: not in progress", QuestId(40, 2), 3, {3}},
        {"3/3 held in progress", QuestId(3, 3), 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->RemoveAll();
        if (c.status) manager->SetQuestStatus(c.held, c.status);
        std::vector<int> got;
        std::vector<QuestId> possible;
        manager->GetBeginPossibleQuests(&possible);
        for (const QuestId& id : possible) got.push_back(id.GetIndex());
        EXPECT_EQ(got, c.possible);
    }
    manager->RemoveAll();
}

// The game connection's entries reach the quests: the player's own record asks the table for the
// categories its level reaches (level 5: category 3 of levels 1-10, not 4 of 30-40), and a zone entry
// counts the quests that can be taken.
TEST_F(QuestModelTest, TheOwnRecordAsksForTheLevelsCategoriesAndAZoneEntryCountsWhatCanBeTaken) {
    umbtest::QuestFileSpec spec;
    for (uint16_t number : {uint16_t(3), uint16_t(4)}) {
        umbtest::QuestCategorySpec category;
        category.slot = category.number = number;
        umbtest::QuestRecordSpec quest;
        // Both quests ask for level 1, so at level 5 only the level range of their category can
        // tell them apart.
        quest.index = 1, quest.minLevel = 1;
        category.quests = {quest};
        spec.categories.push_back(category);
    }
    spec.levels = {{3, {1, 10}}, {4, {30, 40}}};
    m_dir.write("configure/quest.dat", umbtest::BuildQuestFile(spec));
    CPropQuest* table = CPropQuest::GetInstance();
    table->Clear();
    table->SetFileName("configure/quest.dat");
    ASSERT_TRUE(table->Load());
    CUser2D player;
    player.SetLevel(5);
    player.ApplyActiveObj();
    INetGameQuests* entries = CRegistered<INetGameQuests>::Find();
    ASSERT_NE(entries, nullptr);
    // Load by itself leaves the category slot null; the category is read when it is first asked
    // for.
    ASSERT_EQ(table->GetCategoryVector()[3], nullptr) << "nothing read before the record";
    entries->OnOwnRecord(&player);
    EXPECT_NE(table->GetCategoryVector()[3], nullptr);
    EXPECT_EQ(table->GetCategoryVector()[4], nullptr) << "beyond the level";
    CQuestManager* manager = CQuestManager::GetInstance();
    // Reading the record does not count the quests yet; that happens on entering the zone.
    EXPECT_EQ(manager->GetAcceptableCount(), 0);
    entries->OnJoinZone();
    // Quest 4/1 would suit the player's level as well, but its category was not read, so the count
    // is 1 and not 2.
    EXPECT_EQ(manager->GetAcceptableCount(), 1) << "3/1 can be taken";
}
