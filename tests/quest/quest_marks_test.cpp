// The quest marks over the movers and the quest-target outlines, from the player's quests: the marks a
// mover's quest list gives, which movers and controls the quests in progress hunt, and the zone's
// outlines following the quest messages.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "core/ResourcePath.h"
#include "data/PropLocalQuest.h"
#include "data/PropManager.h"
#include "data/PropQuest.h"
#include "features/PropRaceMission.h"
#include "guild/Guild.h"
#include "net/NetGameBase.h"
#include "quest/LocalQuest.h"
#include "quest/NetMsgQuest.h"
#include "quest/QuestManager.h"
#include "render/ModelManager2D.h"
#include "support/FeatureTableWriter.h"
#include "support/QuestTableWriter.h"
#include "support/SpriteDatWriter.h"
#include "support/TempDir.h"
#include "support/ZoneFixture.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

using namespace umbtest;

namespace {

// Runs the quest objects against small tables written to a temporary directory and checks the
// marks, outlines and visibility they give to movers and structures. The fixture loads the quest
// table and makes a player the active object. A test then puts statuses into the singletons,
// directly or through message bytes, and reads back what an update left on the object. Movers get
// their quest data through SerializeQuestInfo from hand-built bytes, as from an around record. The
// singletons outlive a single case, so the case loops clear them first, and TearDown destroys them
// between tests.
constexpr int kElder = 40, kWolf = 77, kBoar = 88, kBear = 99, kRat = 55, kStatue = 66;
constexpr int kGeneral = 3, kDaily = 4, kGuildQuests = 5, kMissing = 9;

// A mover whose quest list is read from its around record's bytes.
struct QuestMover : CMover2D {
    // Only the index and the content kind vary between the tests: the index is what kill, gather
    // and hunt targets are compared with, and the content kind singles out monsters, servants and
    // pets.
    QuestMover(int index, int content) : CMover2D(CVector3(100, 0, 100), OBJTYPE_MOVER, 5, index, content, "mover") {}
    // The count goes out as one byte followed by a zero byte, then one byte each for category and
    // index, so ids above 255 cannot be written here. Quest 3/1 alone gives 01 00 03 01 and then
    // the closing 00.
    void ReadQuests(std::vector<QuestId> ids) {
        std::vector<uint8_t> bytes{static_cast<uint8_t>(ids.size()), 0x00};
        for (const QuestId& id : ids) {
            bytes.push_back(static_cast<uint8_t>(id.GetCategory()));
            bytes.push_back(static_cast<uint8_t>(id.GetIndex()));
        }
        bytes.push_back(0x00); // no visibility entries
        // The pointer is taken only once the vector is complete, because a later push_back could
        // move its storage.
        CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
        SerializeQuestInfo(ar);
    }
    // No quest ids; the default visibility, then entries of (category, index, minimum status, visible).
    void ReadVisibility(bool visibleDefault, std::vector<std::array<uint8_t, 4>> entries) {
        // The first two bytes are an empty quest list. The default stands between the entry count
        // and the entries: a visible default with the entry {3, 1, 0, 0} gives 00 00 01 01 03 01
        // 00 00.
        std::vector<uint8_t> bytes{0x00, 0x00, static_cast<uint8_t>(entries.size()),
                                   visibleDefault ? uint8_t(1) : uint8_t(0)};
        for (const auto& entry : entries) bytes.insert(bytes.end(), entry.begin(), entry.end());
        CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
        SerializeQuestInfo(ar);
    }
};

// Builds a quest that hunts three wolves from level 1; callers change the returned record where a
// case needs another target or level. An empty end name makes a quest that can be handed in at any
// NPC.
QuestRecordSpec Quest(uint8_t index, const std::string& begin, const std::string& end) {
    QuestRecordSpec quest;
    quest.index = index;
    quest.beginNpc = begin;
    quest.endNpc = end;
    quest.minLevel = 1; // a start condition that holds: a quest without any never begins
    quest.killTargets = {{kWolf, 3}};
    return quest;
}

QuestCategorySpec Category(uint16_t number, uint8_t kind, std::vector<QuestRecordSpec> quests) {
    QuestCategorySpec category;
    // Slot and number are kept equal, so a category is found under the same value whether it is
    // looked up by place or by number.
    category.slot = category.number = number;
    category.kind = kind;
    category.quests = std::move(quests);
    return category;
}

class QuestMarksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The table names used below are relative, so the resource path has to point at the
        // temporary directory before anything is loaded.
        SetResourcePath(m_dir.path().c_str());
        // General 3: 1 begins and ends at the elder, 2 ends anywhere, 3 begins at the smith, 4 asks level
        // 50, 5 collects from boars (every class) and bears (class 4), 6 hunts statues (field objects).
        // Daily 4: 1 at the elder. Guild 5: 1 at the elder.
        QuestRecordSpec anywhere = Quest(2, "elder", "");
        QuestRecordSpec high = Quest(4, "elder", "elder");
        // The player is made level 20 further down, so this quest fails on its level alone; its
        // NPC names are those of quest 1.
        high.minLevel = 50;
        QuestRecordSpec collect = Quest(5, "elder", "elder");
        // Without this the wolf hunt from the helper would stay in the quest, and the collecting
        // case would outline the wolf beside the boar and the bear.
        collect.killTargets.clear();
        collect.gather[0] = {{kBoar, 900, 2}};
        collect.gather[4] = {{kBear, 901, 2}};
        QuestRecordSpec statues = Quest(6, "elder", "elder");
        statues.killTargets = {{kStatue, 1}};
        // The target list has the same form as for movers; this flag makes index 66 mean a field
        // object, which is why the statue is tested as a structure.
        statues.targetsAreObjects = true;
        QuestFileSpec file;
        file.categories = {
            Category(kGeneral, QUEST_KIND_GENERAL,
                     {Quest(1, "elder", "elder"), anywhere, Quest(3, "smith", "smith"), high, collect, statues}),
            Category(kDaily, QUEST_KIND_DAILY, {Quest(1, "elder", "elder")}),
            Category(kGuildQuests, QUEST_KIND_GUILD, {Quest(1, "elder", "elder")})};
        m_dir.write("configure/quest.dat", BuildQuestFile(file));
        CPropQuest* table = CPropQuest::GetInstance();
        table->SetFileName("configure/quest.dat");
        ASSERT_TRUE(table->Load());

        // These values decide cases further down: level 20 lies between the quests' 1 and 50, race
        // 1 picks the entry of the race mission's hunt list, and class 4 picks the bears of quest
        // 5.
        m_player.SetLevel(20);
        m_player.SetRace(1);
        m_player.SetClass(4);
        m_player.ApplyActiveObj();
        *CGuild::GetInstance() = CGuild();
    }
    void TearDown() override {
        // The player is a member of the fixture and is destroyed after this method, so it must
        // stop being the active object before that.
        CObj2D::ClearActiveObj();
        *CGuild::GetInstance() = CGuild();
        // The next GetInstance call starts from an empty object; otherwise statuses and loaded
        // tables would carry over into the next test.
        CQuestManager::DestroyInstance();
        CLocalQuest::DestroyInstance();
        CRaceMission::DestroyInstance();
        CPropQuest::DestroyInstance();
        CPropLocalQuest::DestroyInstance();
        CPropRaceMission::DestroyInstance();
        CIdMgr::DestroyInstance();
        CModelManager2D::DestroyInstance();
        CPropManager::DestroyInstance();
    }

    TempDir m_dir;
    CUser2D m_player;
};

} // namespace

// The expected values spell out the marks: 1 for a quest to begin, 2 for a daily one, 4 for a
// hand-in, 5 for a hand-in shown as daily, 6 for one in progress and 0 for none. A hand-in is
// preferred to a begin, and a servant shows the hand-in but not the progress.
TEST_F(QuestMarksTest, TheMarkFollowsWhatThePlayerMayBeginHandInOrPursueAtTheMover) {
    CQuestManager* quests = CQuestManager::GetInstance();
    struct Case {
        const char* name;
        std::vector<QuestId> ids;
        // Puts the player into the state of the case; it runs after the loop has cleared the
        // quests and the guild.
        std::function<void()> state;
        int mark;
        const char* key = "Elder"; // read lower-cased
        int content = CONTENT_PEACEFUL;
    };
    const auto none = [] {};
    // The inner lambda copies the id and the status because it runs long after this call has
    // returned; capturing them by reference would leave it with dead parameters.
    const auto hold = [&](QuestId id, int status) { return [=] { quests->SetQuestStatus(id, status); }; };
    // A guild id other than the default one counts as membership; the loop's reset of CGuild takes
    // it away again.
    const auto inGuild = [] { CGuild::GetInstance()->m_nGuildId = 12; };
    const Case cases[] = {
        {"a quest to begin here", {{kGeneral, 1}}, none, 1},
        {"a daily quest to begin here", {{kDaily, 1}}, none, 2},
        {"one begun at another NPC", {{kGeneral, 3}}, none, 0},
        {"one whose level is not reached", {{kGeneral, 4}}, none, 0},
        {"one in progress", {{kGeneral, 1}}, hold({kGeneral, 1}, 1), 6},
        {"one whose objectives are met", {{kGeneral, 1}}, hold({kGeneral, 1}, 2), 4},
        {"one done", {{kGeneral, 1}}, hold({kGeneral, 1}, 3), 0},
        {"one that ends anywhere, at another NPC", {{kGeneral, 2}}, hold({kGeneral, 2}, 2), 4, "smith"},
        {"one that ends here, asked at another NPC", {{kGeneral, 1}}, hold({kGeneral, 1}, 2), 0, "smith"},
        // The daily mark comes from the table category of the last entry, not of the quest handed in.
        {"handed in, the last entry daily", {{kGeneral, 1}, {kDaily, 1}}, hold({kGeneral, 1}, 2), 5},
        {"handed in, the last entry of no table category", {{kGeneral, 1}, {kMissing, 1}}, hold({kGeneral, 1}, 2), 4},
        {"a hand-in wins over a begin", {{kDaily, 1}, {kGeneral, 1}}, hold({kGeneral, 1}, 2), 4},
        {"a guild quest without a guild", {{kGuildQuests, 1}}, hold({kGuildQuests, 1}, 2), 0},
        {"a guild quest handed in, in a guild",
         {{kGuildQuests, 1}},
         [&] {
             // Both halves matter: the same status without the guild gives mark 0 in the case
             // before.
             inGuild(), quests->SetQuestStatus({kGuildQuests, 1}, 2);
         },
         4},
        {"a guild quest is never offered", {{kGuildQuests, 1}}, inGuild, 0},
        {"a servant's quest in progress", {{kGeneral, 1}}, hold({kGeneral, 1}, 1), 0, "Elder", CONTENT_SERVANT_A},
        {"a servant's quest handed in", {{kGeneral, 1}}, hold({kGeneral, 1}, 2), 4, "Elder", CONTENT_SERVANT_A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quests->RemoveAll();
        *CGuild::GetInstance() = CGuild();
        c.state();
        QuestMover npc(kElder, c.content);
        npc.SetCharacterKey(c.key);
        npc.ReadQuests(c.ids);
        // No case expects 3, so a case that ends at 0 also proves that the update wrote the mark
        // and did not merely leave it alone.
        npc.SetQuestMark(3); // what an earlier computation left
        npc.UpdateQuestMark();
        EXPECT_EQ(npc.GetQuestMark(), c.mark);
    }
    QuestMover plain(kElder, CONTENT_PEACEFUL);
    plain.SetQuestMark(4);
    plain.UpdateQuestMark();
    EXPECT_EQ(plain.GetQuestMark(), 4) << "a mover without quests keeps its mark";
}

// An outline can come from the quest manager, the local quests or a race mission. The test loads a
// table for the last two and then lets one source at a time name its targets.
TEST_F(QuestMarksTest, QuestsInProgressMarkTheMoversAndControlsTheyHunt) {
    LocalQuestSpec local;
    local.id = 7, local.target = kRat, local.goal = 5;
    m_dir.write("configure/proplocalquest.dat", BuildLocalQuestFile(3, 10, {local}));
    CPropLocalQuest::GetInstance()->SetFileName("configure/proplocalquest.dat");
    ASSERT_TRUE(CPropLocalQuest::GetInstance()->Load());
    PropRaceMission mission;
    mission.id = 2;
    // The list is indexed by race. The player is of race 1, so index 2 is there to show that the
    // rat is not picked by this mission.
    mission.huntMonsters[1] = kElder; // race 1 hunts the elder's kind, race 2 the rat's
    mission.huntMonsters[2] = kRat;
    m_dir.write("configure/propracemission.dat", BuildRaceMissionFile({mission}, 5));
    CPropRaceMission::GetInstance()->SetFileName("configure/propracemission.dat");
    ASSERT_TRUE(CPropRaceMission::GetInstance()->Load());

    CQuestManager* quests = CQuestManager::GetInstance();
    struct Case {
        const char* name;
        std::function<void()> state;
        // Compared in order, so the indexes must be listed in the order in which the loop below
        // tries the movers.
        std::vector<int> targets; // of wolf, boar, bear, rat, elder
        bool statue;
    };
    const Case cases[] = {
        {"no quests", [] {}, {}, false},
        {"the hunt in progress",
         [&] {
             quests->SetQuestStatus({kGeneral, 1}, 1);
         },
         {kWolf},
         false},
        {"the hunt succeeded",
         [&] {
             quests->SetQuestStatus({kGeneral, 1}, 2);
         },
         {},
         false},
        {"collecting: every class's source and the player's class's",
         [&] {
             quests->SetQuestStatus({kGeneral, 5}, 1);
         },
         {kBoar, kBear},
         false},
        {"the field-object hunt names the statue, no mover",
         [&] {
             quests->SetQuestStatus({kGeneral, 6}, 1);
         },
         {},
         true},
        {"a local quest in progress",
         [] {
             // Id 7 in state 1 with a count of 0. The next case has state 2 with count 5, which is
             // the goal in the table, and the rat loses its outline.
             CLocalQuest::GetInstance()->UpdateLocalQuest({7, 1, 0, 1});
         },
         {kRat},
         false},
        {"a local quest at its goal",
         [] {
             CLocalQuest::GetInstance()->UpdateLocalQuest({7, 2, 5, 1});
         },
         {},
         false},
        {"a race mission, for the player's race",
         [] { CRaceMission::GetInstance()->ChangeInfo(2, 0, 1); },
         {kElder},
         false},
        {"a race mission done", [] { CRaceMission::GetInstance()->ChangeInfo(2, 9, 2); }, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three sources have to be emptied, since a leftover in any one of them would still
        // outline a mover in the next case.
        quests->RemoveAll();
        CLocalQuest::GetInstance()->Clear();
        CRaceMission::GetInstance()->Init();
        c.state();
        std::vector<int> targets;
        for (int index : {kWolf, kBoar, kBear, kRat, kElder}) {
            QuestMover mover(index, CONTENT_MONSTER);
            // Starting from an outlined mover shows that the update also takes the outline away
            // from what is no longer hunted.
            mover.SetQuestTarget(true);
            mover.UpdateQuestTarget();
            if (mover.IsQuestTarget()) targets.push_back(index);
        }
        EXPECT_EQ(targets, c.targets);
        // Quest 6 is the one whose targets are objects, so its case alone expects this structure
        // to be outlined.
        CStructure2D statue(CVector3(), 2, kStatue, 0);
        statue.UpdateQuestTarget();
        EXPECT_EQ(statue.IsQuestTarget(), c.statue);
    }
}

// The quest messages refresh the outlines of the zone's movers: accepting the wolf hunt outlines the
// wolf, handing it in clears it.
TEST_F(QuestMarksTest, TheZonesOutlinesFollowTheQuestMessages) {
    SpriteDatSpec catalogue;
    // Seven slots hold the indexes 0 to 6, which makes room for the two types added below.
    catalogue.typeSlots = 7;
    for (int index : {5, 6}) {
        SpriteDatType type;
        type.nameId = catalogue.Text(index == 5 ? "mon" : "pc");
        type.index = static_cast<uint16_t>(index);
        type.objType = 5;
        catalogue.types.push_back(type);
    }
    m_dir.write("configure/sprite.dat", BuildSpriteDat(catalogue));
    CModelManager2D::GetInstance()->SetFileName("configure/sprite.dat");
    ASSERT_TRUE(CModelManager2D::GetInstance()->Load());
    CZone2D zone;
    ASSERT_TRUE(LoadPlainZone(zone));
    // Nothing here deletes the wolf, as it is handed to the zone by AddObj; the raw pointer serves
    // to look at it while the zone lives.
    auto* wolf = new QuestMover(kWolf, CONTENT_MONSTER);
    wolf->SetId(0x2001);
    ASSERT_TRUE(zone.AddObj(wolf));
    // Registers the quest handlers; the lookups by message code in the lambda below depend on it.
    CNetMsgQuest::GetInstance()->AddMessage();
    const auto deliver = [&](unsigned code, std::vector<uint8_t> body) {
        CAr ar(body.data(), static_cast<unsigned>(body.size()), 1);
        CNetGameBase::GetHandler(code).Call(ar, &m_player);
        EXPECT_EQ(ar.GetBytesLeft(), 0u) << code;
    };
    // Command 1 accepts, followed by the category in two bytes, low byte first, and the quest
    // index: quest 3/1.
    deliver(566, {0x01, kGeneral, 0x00, 0x01});
    EXPECT_TRUE(wolf->IsQuestTarget()) << "accepted";
    // Removing the outline by hand makes the next message restore it; otherwise the check after it
    // would pass on the old value.
    wolf->SetQuestTarget(false);
    // Category 3, quest 1, status 1, then eight counter bytes and a closing byte. One wolf of
    // three is killed, so the hunt goes on.
    deliver(829, {kGeneral, 0x00, 0x01, 0x01, 0x01, 0x00, 0, 0, 0, 0, 0, 0, 0x00});
    EXPECT_TRUE(wolf->IsQuestTarget()) << "a status update of the hunt in progress";
    deliver(566, {0x03, kGeneral, 0x00, 0x01});
    EXPECT_FALSE(wolf->IsQuestTarget()) << "handed in";
}

// A mover's quest-visibility entries apply once the player holds or completed the entry's quest at its
// minimum status or past it; a quest the player has nothing of matches no entry, not even one of
// minimum status 0. The last matching entry decides, and with none the default holds.
TEST_F(QuestMarksTest, QuestVisibilityEntriesFollowTheStatusOfQuestsThePlayerHasOnly) {
    CQuestManager* quests = CQuestManager::GetInstance();
    struct Case {
        const char* name;
        bool visibleDefault;
        std::vector<std::array<uint8_t, 4>> entries;
        std::vector<std::pair<QuestId, int>> held;
        bool visible;
    };
    // In the case of two matching entries quest 3/1 stands at status 2: the entry with minimum 1
    // would hide the NPC, the one with minimum 2 matches as well and comes later, so the NPC is
    // visible.
    const Case cases[] = {
        {"not held, minimum status 0", true, {{kGeneral, 1, 0, 0}}, {}, true},
        {"not held, hidden by default", false, {{kGeneral, 1, 0, 1}}, {}, false},
        {"another quest of the category held", true, {{kGeneral, 1, 0, 0}}, {{{kGeneral, 2}, 1}}, true},
        {"in progress, minimum status 0", true, {{kGeneral, 1, 0, 0}}, {{{kGeneral, 1}, 1}}, false},
        {"in progress, minimum status 2", true, {{kGeneral, 1, 2, 0}}, {{{kGeneral, 1}, 1}}, true},
        {"succeeded, minimum status 2", false, {{kGeneral, 1, 2, 1}}, {{{kGeneral, 1}, 2}}, true},
        {"completed, past minimum status 2", true, {{kGeneral, 1, 2, 0}}, {{{kGeneral, 1}, 3}}, false},
        {"the later of two matching entries",
         true,
         {{kGeneral, 1, 1, 0}, {kGeneral, 1, 2, 1}},
         {{{kGeneral, 1}, 2}},
         true},
        {"a later entry that does not match",
         true,
         {{kGeneral, 1, 1, 0}, {kGeneral, 2, 0, 1}},
         {{{kGeneral, 1}, 1}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quests->RemoveAll();
        for (const auto& [id, status] : c.held) quests->SetQuestStatus(id, status);
        QuestMover npc(kElder, CONTENT_PEACEFUL);
        npc.ReadVisibility(c.visibleDefault, c.entries);
        // Makes sure the entries were really read; with an empty list the cases that end at the
        // default would pass for the wrong reason.
        ASSERT_EQ(npc.GetQuestVisible().size(), c.entries.size());
        // Starting from the opposite of the expected value forces the update to write the result.
        npc.setVisible(!c.visible);
        npc.UpdateQuestVisible();
        EXPECT_EQ(npc.isVisible(), c.visible);
    }
    // A pet's visibility is not the quests' to decide.
    quests->RemoveAll();
    // A default of hidden with no quest held would hide an ordinary mover, as the second case
    // above shows; the pet keeps the visibility it was given.
    QuestMover pet(kElder, CONTENT_PET);
    pet.ReadVisibility(false, {{kGeneral, 1, 0, 0}});
    pet.setVisible(true);
    pet.UpdateQuestVisible();
    EXPECT_TRUE(pet.isVisible());
}
