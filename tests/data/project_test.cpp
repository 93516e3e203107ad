/*
 * Drives a project open end to end against small configure files written to a test folder, then
 * checks what the open left in the shared singletons: the table registry, the control and text
 * tables, the world and the battle match manager. A probe table registered ahead of the open
 * reports which steps had finished when loading began. The remaining tests call single lookups
 * directly: sound ids, mantle colours, model types and names, gift boxes and icon paths. Most go
 * through the global prj, so state carries over between calls; the sound and colour tests build
 * their own CProject to start from fresh counters and lists.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/ResourcePath.h"
#include "data/Project.h"
#include "data/PropCtrl.h"
#include "data/PropManager.h"
#include "data/PropText.h"
#include "data_fixture.h"
#include "edition/TargetManager.h"
#include "edition/TargetPlatform.h"
#include "platform/core/log.h"
#include "pvp/BattleMatchMgr.h"
#include "render/ModelManager2D.h"
#include "support/TableWriter.h"
#include "world/World.h"

namespace {

// The registration order the open must keep.
const char* const kOrder[] = {
    "gameconfig",
    "sprite",
    "propctrl",
    "propitem",
    "propmover",
    "propcoinitem",
    "propleveltable",
    "propfiltering",
    "propsetitem",
    "propitemattribute",
    "propgem",
    "propdailymission",
    "propquestdailymenulink",
    "propguild",
    "propintegrationreward",
    "propsynthesis",
    "propsynthesismenulink",
    "text",
    "propcharactertitle",
    "propconstellation",
    "propachievement",
    "proprelics",
    "propinfinitytower",
    "propcontentsopen",
    "propblockwnd",
    "propmisc",
    "propmainsummarypage",
    "propsubquestsummary",
    "propbattlefield",
    "propbattlefieldshop",
    "propcashshopview",
    "propweekevent",
    "proponeononematch",
    "propcollection",
    "propsiege",
    "prophookconnectreward",
    "propfieldboss",
    "propclienttext",
    "questtellertext",
    "proptreasuremap",
    "propauction",
    "propagitwar",
    "propdevildungeon",
    "propemoji",
    "proplevelreward",
    "proplevelpackage",
    "proptier",
    "propdailyquest",
    "proplocalquest",
    "propworldmap",
    "propcharacteristic",
    "proppunitiveforce",
    "propspecialdungeon",
    "propaccesstimeevent",
    "propvirtualdungeon",
    "proppet",
    "propgamenotice",
    "propselectbox",
    "propracemission",
    "proplabyrinth",
    "proptransform",
    "propquicksetting",
    "propeventpopup",
    "propitemblock",
    "propbiblewar",
    "proptooltipuseitem",
    "propguilddungeon",
    "propscripttext",
    "propfivebattlematch",
};

// Registered ahead of the open: sees what the open has done when the first table loads.
class ProbeTable : public CPropBase {
public:
    // Runs in the middle of prj.OpenProject, when the registry loads its entries, so it records
    // the project's state at that moment. Returning false only marks the probe's own entry as not
    // loaded; the tables after it still load.
    bool Load() override {
        openWhenLoaded = prj.IsOpen();
        mantleColoursWhenLoaded = prj.GetMantleColorCount();
        return false;
    }
    bool openWhenLoaded = false;
    // Starts at -1 so that a Load that never ran can be told from one that saw no colours.
    int mantleColoursWhenLoaded = -1;
};

// Each open starts from an empty registry and leaves none behind: a table registered by a test (the
// probe lives on its stack) must not outlive it.
class OpenProject : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // Clearing at the start matters as well as at the end: the SoundIds test opens a project
        // without this fixture, and the registry refuses names already taken, so leftovers would
        // spoil the order and the counts checked here.
        CPropManager::DestroyInstance();
    }
    void TearDown() override { CPropManager::DestroyInstance(); }
};

TEST_F(OpenProject, RegistersEveryTableInOrderAndLoadsThemAll) {
    umbtest::DataSetSize size;
    // The two counts differ, so a table that read the other one's file would show up in the record
    // counts below.
    size.ctrlRecords = 3;
    size.texts = 2;
    ASSERT_TRUE(umbtest::WriteConfigureFolder(m_dir.path(), umbtest::BuildConfigureFiles(size)));
    ProbeTable probe;
    // Added before the open, so the probe is entry 0 and is loaded first. Each name of kOrder is
    // therefore found at entries[i + 1].
    CPropManager::GetInstance()->Add("configure/probe.dat", &probe);

    EXPECT_FALSE(prj.IsOpen());
    EXPECT_EQ(prj.OpenProject("vellox.prj"), 1);
    EXPECT_TRUE(prj.IsOpen());
    EXPECT_TRUE(probe.openWhenLoaded);
    EXPECT_EQ(probe.mantleColoursWhenLoaded, 30); // the colours come before any table loads

    const auto& entries = CPropManager::GetInstance()->GetEntries();
    ASSERT_EQ(entries.size(), 1 + std::size(kOrder));
    for (size_t i = 0; i < std::size(kOrder); ++i) {
        SCOPED_TRACE(kOrder[i]);
        EXPECT_EQ(entries[i + 1].name, std::string("configure/") + kOrder[i] + ".dat");
        EXPECT_TRUE(entries[i + 1].loaded);
        // The table must have been given its name on registration, since that is the file its own
        // Load reads.
        EXPECT_EQ(entries[i + 1].table->GetFileName(), entries[i + 1].name);
    }
    EXPECT_EQ(CPropCtrl::GetInstance()->GetRecordCount(), 3);
    EXPECT_EQ(CPropText::GetInstance()->GetRecordCount(), 2);
    EXPECT_EQ(CWorld::GetInstance()->GetConfigPath(), m_dir.path() + "/configure/world.dat");

    // A second open registers nothing twice.
    prj.OpenProject("vellox.prj");
    // The registry refuses a name it already holds, so the count stays at the probe plus the
    // listed tables.
    EXPECT_EQ(CPropManager::GetInstance()->GetCount(), 1 + static_cast<int>(std::size(kOrder)));
}

TEST_F(OpenProject, MissingOrShortFilesChangeOnlyTheirOwnTables) {
    umbtest::DataSetSize size;
    size.ctrlRecords = 4;
    size.texts = 3;
    size.clientTexts = 2;
    auto files = umbtest::BuildConfigureFiles(size);
    // Cutting 7 bytes leaves the first three of the four records whole, yet the count below is 0:
    // a short file empties the table instead of keeping the records before the cut.
    files["configure/propctrl.dat"].resize(files["configure/propctrl.dat"].size() - 7);
    files.erase("configure/propclienttext.dat");
    ASSERT_TRUE(umbtest::WriteConfigureFolder(m_dir.path(), files));

    prj.OpenProject("vellox.prj");
    // The last control record lost the end of its description column group: the table is refused.
    EXPECT_EQ(CPropCtrl::GetInstance()->GetRecordCount(), 0);
    EXPECT_EQ(CPropCtrl::GetInstance()->GetProp(1), nullptr);
    EXPECT_EQ(CPropText::GetInstance()->GetRecordCount(), 3);
    std::vector<std::string> notLoaded;
    for (const auto& entry : CPropManager::GetInstance()->GetEntries())
        if (!entry.loaded) notLoaded.push_back(entry.name);
    // Entries are walked in registration order, so the comparison also fixes the order of the two
    // names. The text table, registered between them, still loads its 3 records.
    EXPECT_EQ(notLoaded, (std::vector<std::string>{"configure/propctrl.dat", "configure/propclienttext.dat"}));
}

TEST_F(OpenProject, BattleMatchRowsAreReadDuringTheOpen) {
    umbtest::TableFileWriter battle;
    // Thirteen settings of four bytes fill bytes 0 to 51, and setting i holds i + 1, which is why
    // GetSetting(2) is 3. The two 16-bit values follow at 52 and 54, the second being the row
    // count.
    for (int i = 0; i < 13; ++i) battle.I32(i + 1);
    battle.U16(0);
    battle.U16(500); // far more rows than the file holds
    battle.I32(1);
    battle.I32(1);
    battle.I32(10);
    battle.I32(7);
    battle.Str("Gold");
    battle.I32(2); // a row cut short
    // Dropping the last four bytes removes the unfinished second row, leaving one complete row.
    const std::string whole = battle.bytes().substr(0, battle.size() - 4);
    // Overwrites the count at bytes 54 and 55, turning 500 into 1 in little-endian order. The
    // explicit length 2 is needed because the string would otherwise end at its zero byte.
    Write("configure/propbattlematch.dat", whole.substr(0, 52 + 2) + std::string("\x01\x00", 2) + whole.substr(56));
    prj.OpenProject("vellox.prj");
    EXPECT_EQ(g_BattleMatchMgr.GetSetting(2), 3);
    ASSERT_EQ(g_BattleMatchMgr.GetRewards().size(), 1u);
    EXPECT_EQ(g_BattleMatchMgr.GetRewards()[0]->m_strName, "Gold");

    // Claims 500 rows: cut to the two the bytes reach into, the second cut short (its name empty).
    Write("configure/propbattlematch.dat", battle.bytes());
    EXPECT_TRUE(g_BattleMatchMgr.LoadPropBattleMatch());
    EXPECT_EQ(g_BattleMatchMgr.GetSetting(2), 3);
    // Two rows and not three: the reload replaces the row kept from the open instead of adding to
    // it.
    ASSERT_EQ(g_BattleMatchMgr.GetRewards().size(), 2u);
    EXPECT_EQ(g_BattleMatchMgr.GetRewards()[0]->m_strName, "Gold");
    EXPECT_EQ(g_BattleMatchMgr.GetRewards()[1]->m_nType, 2);
    // Only the type of the second row is in the file; fields read past the end come out as zero or
    // empty.
    EXPECT_EQ(g_BattleMatchMgr.GetRewards()[1]->m_nLow, 0);
    EXPECT_EQ(g_BattleMatchMgr.GetRewards()[1]->m_strName, "");
}

// An empty name gives 0 and uses up no number, so the first real name still gets 1001. The open
// forgets the names but not the counter: a.wav comes back as 1003, and an id handed out earlier is
// not given to another sound.
TEST(SoundIds, NamesKeepTheirIdDuringTheOpenAndGetNewOnesAfter) {
    CProject project;
    EXPECT_EQ(project.FileNameToSoundId(""), 0);
    EXPECT_EQ(project.FileNameToSoundId("a.wav"), 1001);
    EXPECT_EQ(project.FileNameToSoundId("b.wav"), 1002);
    EXPECT_EQ(project.FileNameToSoundId("a.wav"), 1001);
    project.OpenProject("vellox.prj");
    EXPECT_EQ(project.FileNameToSoundId("a.wav"), 1003);
}

TEST(MantleColours, IndexesOutsideTheListGiveZero) {
    CProject project;
    EXPECT_EQ(project.GetPropMantleColor(0), 0u);
    project.LoadPropMantleColor();
    // Thirty colours are loaded, so 29 is the last valid index, and -1 and 30 are the nearest ones
    // outside.
    const std::pair<int, unsigned> cases[] = {{-1, 0}, {0, 0xFFAF213E}, {29, 0xFF683D24}, {30, 0}};
    for (const auto& [index, colour] : cases) EXPECT_EQ(project.GetPropMantleColor(index), colour) << index;
}

using ModelLookups = DataTest;

// Ties the lookups together: a model number leads to a label's type, and a type with a record
// index leads to a property record, whose name id is resolved through the text sheet. Here record
// 1 has name id 5, which the sheet maps to "Well".
TEST_F(ModelLookups, TypeRecordAndNameByModel) {
    umbtest::CtrlRecord well;
    well.prop.index = 1;
    well.ids.name = 5;
    Write("configure/propctrl.dat", umbtest::BuildCtrlFile({{0, 5, "Well"}}, {well}));
    CPropCtrl::GetInstance()->SetFileName("configure/propctrl.dat");
    ASSERT_TRUE(CPropCtrl::GetInstance()->Load());

    CModelManager2D* models = CModelManager2D::GetInstance();
    for (unsigned short type : {1, 2, 3}) {
        auto label = std::make_unique<CSpriteLabel>("", type);
        label->SetSlotCount(1);
        label->SetChild(0, std::make_unique<CSpriteLabel>("", 4));
        models->SetTypeLabel(type, std::move(label));
    }
    // A sub index of -1 asks for the model's own type, 2 here, while 0 asks for the child in its
    // first slot, which was given type 4.
    EXPECT_EQ(prj.GetObjType(2, -1), 2);
    EXPECT_EQ(prj.GetObjType(2, 0), 4);
    // In turn: a negative model, model 0, one without a label, a slot past the single one, a
    // negative sub index other than -1, and a model number far out of range.
    for (const auto& [model, sub] : {std::pair{-1, -1}, {0, -1}, {9, -1}, {1, 1}, {1, -2}, {100000, 0}})
        EXPECT_EQ(prj.GetObjType(model, sub), 0) << model << "," << sub;

    EXPECT_NE(prj.GetProp(1, 1), nullptr);
    EXPECT_STREQ(prj.GetLangName(0, 1, 1), "Well");
    // A missing record or a type with no loaded table gives an empty string, not null: the string
    // comparison would fail on a null pointer.
    EXPECT_STREQ(prj.GetLangName(0, 1, 2), "");
    EXPECT_STREQ(prj.GetLangName(0, 2, 1), "");
    EXPECT_STREQ(prj.GetLangName(0, 3, 1), "");
    EXPECT_EQ(prj.GetProp(9, 1), nullptr);
}

using GiftBoxes = DataTest;

// A dropped record must still be read to its end. Each takes 50 bytes (4 + 1 + 40 + 4 + 1), and if
// the second were not consumed, the next section would start in the middle of it and key 77 would
// not be found.
TEST_F(GiftBoxes, SectionsAreReadAndRecordsBeyondTheListAreDropped) {
    EXPECT_FALSE(prj.LoadPropLevelUpBox());
    EXPECT_EQ(prj.GetLevelUpBoxCount(), 0);

    umbtest::TableFileWriter out;
    out.U32(1); // list size 1, two records: the second is dropped
    out.U32(2);
    for (int key : {10, 20}) {
        out.I32(key);
        out.U8(3);
        for (int i = 0; i < 10; ++i) out.I32(i);
        out.I32(99);
        out.U8(1);
    }
    out.U32(4);
    out.U32(1);
    out.I32(77);
    for (int i = 0; i < 10; ++i) out.I32(i * 2);
    Write("configure/propgiftbox.dat", out.bytes());
    ASSERT_TRUE(prj.LoadPropLevelUpBox());
    ASSERT_NE(prj.GetPropLevelUpBox(10, 3), nullptr);
    EXPECT_EQ(prj.GetPropLevelUpBox(10, 3)->nThirdValue, 99);
    EXPECT_EQ(prj.GetPropLevelUpBox(20, 3), nullptr);
    // Both parts of the key must match: 10 exists, but only together with 3.
    EXPECT_EQ(prj.GetPropLevelUpBox(10, 4), nullptr);
    ASSERT_NE(prj.GetPropGiftBox(77), nullptr);
    EXPECT_EQ(prj.GetPropGiftBox(77)->anValue[9], 18);
    EXPECT_EQ(prj.GetPropGiftBox(78), nullptr);
}

} // namespace

namespace {

// A platform that moves icons of one tag into a folder of its own.
class CIconPlatform : public CTargetPlatform {
public:
    CIconPlatform() = default;
    ~CIconPlatform() override = default;
    // Changes the caller's path in place and also returns it, so both ways of taking the result
    // agree.
    std::string ReplacePathName(const std::string& tag, std::string& path) override {
        if (tag == "icon") path += ".hd";
        return path;
    }
};

TEST_F(DataTest, IconPathsGoThroughThePlatformObject) {
    // The expected paths come from the plain path helpers, so the cases check only what the
    // platform adds to a full path.
    const std::string full = MakePath("interface/item_01.png");
    const std::string fullWithDir = MakePathWithDir("interface", "item_01.png");
    CIconPlatform icons;
    CTargetManager* editions = CTargetManager::GetInstance();
    editions->CreateTargetInstances(3, 0); // this program's own platform
    CTargetPlatform* android = CTargetPlatform::GetInstance();
    ASSERT_NE(android, nullptr);

    struct Case {
        CTargetPlatform* platform;
        const char* tag;
        std::string path, pathWithDir;
    };
    const Case cases[] = {
        {nullptr, "icon", full, fullWithDir}, // before the edition is made
        {android, "icon", full, fullWithDir},
        {&icons, "icon", full + ".hd", fullWithDir + ".hd"},
        {&icons, "portrait", full, fullWithDir},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        CTargetPlatform::SetInstance(c.platform);
        EXPECT_EQ(prj.MakeReplacePath("interface/item_01.png", c.tag), c.path);
        EXPECT_EQ(prj.MakeReplacePathWithDir("interface", "item_01.png", c.tag), c.pathWithDir);
    }
    // The last case left the instance pointing at icons, a local of this test. The created
    // platform is put back before the manager is destroyed, so that no pointer to the local
    // outlives it.
    CTargetPlatform::SetInstance(android);
    CTargetManager::DestroyInstance();
}

} // namespace
