#include "render/ModelManager2D.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/ResourcePath.h"
#include "data/Project.h"
#include "shell/ModelId.h"
#include "shell/SoundPlayer.h"
#include "support/SpriteDatWriter.h"
#include "support/TempDir.h"

using umbtest::SpriteDatModel;
using umbtest::SpriteDatMotion;
using umbtest::SpriteDatSpec;
using umbtest::SpriteDatType;

namespace {

class ModelCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetResourcePath(m_dir.path().c_str());
        m_models = CModelManager2D::GetInstance();
    }
    void TearDown() override {
        CModelManager2D::DestroyInstance();
        CSoundPlayer::GetInstance()->Reset();
    }
    // Loaded, or refused (bytes that do not read whole) when `whole` is false.
    CModelManager2D& LoadBytes(const std::string& bytes, bool whole = true) {
        m_dir.write("configure/sprite.dat", bytes);
        m_models->SetFileName("configure/sprite.dat");
        EXPECT_EQ(m_models->Load(), whole);
        return *m_models;
    }
    CModelManager2D& Load(const SpriteDatSpec& catalogue) { return LoadBytes(umbtest::BuildSpriteDat(catalogue)); }

    umbtest::TempDir m_dir;
    CModelManager2D* m_models = nullptr;
};

// Type 5 "mon" and type 3 with a full-name model whose text the table lacks.
SpriteDatSpec NamingCatalogue() {
    SpriteDatSpec catalogue;
    catalogue.typeSlots = 8;
    SpriteDatType mon = catalogue.Type(5, "mon", 10);
    SpriteDatModel goblin = catalogue.Model(2, "goblin_00", false, 5);
    goblin.motions = {catalogue.Motion(0, "stand"), catalogue.Motion(3, "attack"),
                      catalogue.Motion(4, "fx/fly_a,fx/fly_b", true)};
    mon.models.push_back(goblin);
    mon.models.push_back(catalogue.Model(3, "boss.csb,aura.json", true));
    mon.models.push_back(catalogue.Model(4, "abcd"));
    mon.models.push_back(catalogue.Model(7, "orc_00_00"));
    SpriteDatModel nameless;
    nameless.nameId = 999; // not in the text table
    nameless.index = 6;
    mon.models.push_back(nameless);
    catalogue.types.push_back(mon);

    SpriteDatType fx;
    fx.nameId = catalogue.Text("fx");
    fx.index = 3;
    fx.modelSlots = 1;
    SpriteDatModel missing;
    missing.nameId = 998;
    missing.fullName = true;
    fx.models.push_back(missing);
    catalogue.types.push_back(fx);
    return catalogue;
}

TEST_F(ModelCatalogueTest, FullNamesAndPackNamesFollowTheNameRules) {
    CModelManager2D& models = Load(NamingCatalogue());
    struct Case {
        int type, index, motion, parts, tag;
        const char* fullName;
    };
    const Case cases[] = {
        {5, 2, 3, -1, -1, "mon_goblin_00_attack"},
        {5, 2, 3, 1, -1, "mon_goblin_01_attack"},
        {5, 2, 0, -1, -1, "mon_goblin_00"}, // motion 0 names the model, though a label sits there
        {5, 2, -4, -1, -1, "mon_goblin_00"},
        {5, 2, 5, 1, -1, "mon_goblin_01"}, // past the motion slots: the model
        {5, 2, 2, -1, -1, ""},             // an empty motion slot
        {5, 2, 4, 1, -1, "fx/fly_a"},      // a full-name motion: first file, no prefix
        {5, 3, 0, -1, -1, "boss.csb"},
        {5, 3, 7, -1, -1, "mon_boss.csb"}, // past the slots the type prefix comes back
        {5, 4, 0, 3, 2, "mon_abcd03_02"},  // too short to lose five characters
        {5, 7, 0, 1, 2, "mon_orc_01_02"},
        {5, 6, 0, -1, -1, "mon_"}, // a text id the table lacks is an empty name
        {3, 0, 0, -1, -1, ""},     // full name, empty: no name at all
        {5, 9, 0, -1, -1, ""},
        {6, 0, 0, -1, -1, ""},
        {-1, 0, 0, -1, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.index << "/" << c.motion << " " << c.parts << ","
                                        << c.tag);
        EXPECT_EQ(models.GetFullName(c.type, c.index, c.motion, c.parts, c.tag), c.fullName);
        const std::string pack = models.MakeString(c.type, c.index, c.motion, c.parts, c.tag);
        EXPECT_EQ(pack, *c.fullName ? std::string(c.fullName) + ".bin" : std::string());
    }

    // The source names keep every file and the model's own name.
    EXPECT_EQ(models.GetSourceName(5, 3, 0), "boss.csb,aura.json");
    EXPECT_EQ(models.GetSourceName(5, 2, 4), "fx/fly_a,fx/fly_b");
    EXPECT_EQ(models.GetSourceName(5, 2, 3), "mon_goblin_00_attack");
    EXPECT_EQ(models.GetSourceName(5, 2, 9), "mon_goblin_00");
    EXPECT_EQ(models.GetSourceName(5, 2, 2), "");
}

TEST(ModelNameByTag, ReplacesTheTrailingNumberFields) {
    struct Case {
        const char* name;
        int parts, tag;
        const char* result;
    };
    const Case cases[] = {
        {"goblin_00", 1, -1, "goblin_01"},
        {"orc_00_00", 12, 3, "orc_12_03"},
        {"orc_00_00", -1, 3, "orc_00_00"},
        {"abcd", 3, 2, "abcd03_02"},
        {"a", 7, -1, "a07"},
        {"x_00", 123, -1, "x_123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CModelManager2D::ModifyNameByTag(c.name, c.parts, c.tag), c.result);
    }
}

TEST_F(ModelCatalogueTest, FirstModelOfAnIndexAndLastMotionOfAnIndexStay) {
    SpriteDatSpec catalogue;
    catalogue.typeSlots = 6;
    SpriteDatType replaced;
    replaced.nameId = catalogue.Text("old");
    replaced.index = 2;
    catalogue.types.push_back(replaced);

    SpriteDatType mon = catalogue.Type(5, "mon", 4);
    SpriteDatModel first = catalogue.Model(1, "first", false, 2);
    first.motions = {catalogue.Motion(1, "a")};
    SpriteDatModel second = catalogue.Model(1, "second", false, 3);
    second.motions = {catalogue.Motion(1, "b"), catalogue.Motion(2, "c")};
    SpriteDatModel third = catalogue.Model(2, "third", false, 2);
    third.motions = {catalogue.Motion(1, "x"), catalogue.Motion(1, "y"), catalogue.Motion(2, "outside")};
    SpriteDatModel outside = catalogue.Model(4, "outside", false, 1);
    outside.motions = {catalogue.Motion(0, "z")};
    SpriteDatModel last = catalogue.Model(3, "last");
    mon.models = {first, second, third, outside, last};
    catalogue.types.push_back(mon);

    // A type outside the slots is read with its models, and the type after it stays in step.
    SpriteDatType far = mon;
    far.nameId = catalogue.Text("far");
    far.index = 6;
    catalogue.types.push_back(far);
    SpriteDatType renewed;
    renewed.nameId = catalogue.Text("new");
    renewed.index = 2;
    renewed.modelSlots = 1;
    renewed.models = {catalogue.Model(0, "kept")};
    catalogue.types.push_back(renewed);

    CModelManager2D& models = Load(catalogue);
    EXPECT_EQ(models.GetLabelName(5, 1), "first");
    EXPECT_EQ(models.GetLabelName(5, 1, 1), "a");
    EXPECT_EQ(models.GetLabel(5, 1)->GetSlotCount(), 2);
    EXPECT_EQ(models.GetLabelName(5, 1, 2), "");
    EXPECT_EQ(models.GetLabelName(5, 2, 1), "y");
    EXPECT_EQ(models.GetLabel(5, 2)->GetChildren().size(), 1u);
    EXPECT_EQ(models.GetLabel(5, 4), nullptr);
    EXPECT_EQ(models.GetLabelName(5, 3), "last");
    EXPECT_EQ(models.GetTypeLabel(6), nullptr);
    EXPECT_EQ(models.GetTypeLabel(2)->GetName(), "new");
    EXPECT_EQ(models.GetLabelName(2, 0), "kept");
}

TEST_F(ModelCatalogueTest, LabelsCarryTheirFieldsAndMotionSoundsAreRegistered) {
    SpriteDatSpec catalogue;
    catalogue.typeSlots = 6;
    SpriteDatType items;
    items.nameId = catalogue.Text("item");
    items.index = 4;
    items.objType = 9;
    items.modelSlots = 3;
    SpriteDatModel sword = catalogue.Model(1, "sword_00", false, 3);
    sword.objType = 4;
    sword.unused = true;
    sword.heightPercent = true;
    sword.heightOffset = -12;
    sword.colour = 0x123456;
    sword.scale = 2.5f;
    sword.soundId = catalogue.Text("catalogue_model.mp3");
    SpriteDatMotion swing = catalogue.Motion(1, "fx/swing", true);
    swing.heightOffset = -3;
    swing.colour = 0xABCDEF;
    swing.scale = 0.5f;
    swing.soundId = catalogue.Text("Catalogue_Swing.MP3");
    swing.envEffect = true;
    sword.motions = {swing};
    items.models = {sword};
    catalogue.types.push_back(items);

    CModelManager2D& models = Load(catalogue);
    const CSpriteLabel* model = models.GetLabel(4, 1);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->m_bHeightPercent);
    EXPECT_FALSE(model->m_bFullName);
    EXPECT_EQ(model->m_nHeightOffset, -12);
    EXPECT_EQ(model->m_wSoundId, prj.FileNameToSoundId("catalogue_model.mp3"));
    const CSpriteLabel* motion = models.GetLabelWithMotion(4, 1, 1);
    ASSERT_NE(motion, nullptr);
    EXPECT_TRUE(motion->m_bFullName);
    EXPECT_TRUE(motion->m_bEnvEffect);
    EXPECT_FALSE(motion->m_bHeightPercent);
    EXPECT_EQ(motion->m_nHeightOffset, -3);
    EXPECT_EQ(motion->m_wObjType, 4) << "a motion carries its model's object type";
    const int swingSound = prj.FileNameToSoundId("Catalogue_Swing.MP3");
    EXPECT_EQ(motion->m_wSoundId, swingSound);
    EXPECT_EQ(CSoundPlayer::GetInstance()->GetSoundFile(swingSound), "catalogue_swing.mp3");
    EXPECT_EQ(CSoundPlayer::GetInstance()->GetSoundFile(model->m_wSoundId), "") << "a model's sound is not registered";

    struct Lookup {
        int motion;
        unsigned colour;
        float scale;
        bool spritePack;
    };
    for (const Lookup& l : {Lookup{0, 0x123456, 2.5f, true}, Lookup{-1, 0x123456, 2.5f, false},
                            Lookup{1, 0xABCDEF, 0.5f, true}, Lookup{2, 0, 0.0f, false}, Lookup{7, 0, 0.0f, false}}) {
        SCOPED_TRACE(l.motion);
        EXPECT_EQ(models.GetColor(4, 1, l.motion), l.colour);
        EXPECT_EQ(models.GetScale(4, 1, l.motion), l.scale);
        EXPECT_EQ(models.IsSpritePack(4, 1, l.motion), l.spritePack);
    }
    EXPECT_EQ(models.GetLabelWithMotion(4, 1, 0), model);
    EXPECT_EQ(models.GetLabelWithMotion(4, 1, 3), nullptr);
    EXPECT_EQ(models.GetTypeAt(4), 9);
    EXPECT_EQ(models.GetTypeAt(4, 1), 4);
    EXPECT_EQ(models.GetTypeAt(4, 2), 0);
    EXPECT_EQ(models.GetTypeCheckAt(4, 2), -1);
    EXPECT_EQ(models.GetTypeCheckAt(3), -1);
    EXPECT_EQ(models.GetObjectSize(4), 3);
    EXPECT_EQ(models.GetObjectSize(3), 0);
}

TEST_F(ModelCatalogueTest, TextTableKeepsTheFirstTextOfAnId) {
    SpriteDatSpec catalogue;
    catalogue.texts = {{7, "first"}, {3, "three"}, {7, "second"}};
    catalogue.typeSlots = 1;
    SpriteDatType type;
    type.nameId = 7;
    catalogue.types.push_back(type);
    CModelManager2D& models = Load(catalogue);
    EXPECT_EQ(models.GetTextAt(7), "first");
    EXPECT_EQ(models.GetTextAt(3), "three");
    EXPECT_EQ(models.GetTextAt(4), "");
    EXPECT_EQ(models.GetTypeLabel(0)->GetName(), "first");
}

// The smallest catalogue with a record of each kind, written byte by byte from the file's layout
// (little-endian): every field lands where the layout puts it; one byte short, the catalogue is refused.
TEST_F(ModelCatalogueTest, HandWrittenCatalogueOfOneTypeModelAndMotion) {
    const std::string bytes("\x03\x00\x00\x00"                 // u32 texts
                            "\x01\x00\x03mon"                  // u16 id, text
                            "\x02\x00\x03gob"                  //
                            "\x03\x00\x03hit"                  //
                            "\x06\x00"                         // u16 type slots
                            "\x01\x00"                         // u16 types
                            "\x01\x00\x05\x00\x07"             // type: u16 name 1, u16 index 5, u8 object type 7
                            "\x04\x00\x00\x00\x01\x00\x00\x00" //       u32 model slots 4, u32 models 1
                            "\x02\x00\x00\x01"                 // model: u16 name 2, u8 full name 0, u8 unused
                            "\x02\x00\x00\x00\x04\x01" //        u32 index 2, u8 object type 4, u8 height percent 1
                            "\xF4\xFF\x56\x34\x12\x00" //        i16 height -12, u32 colour 0x123456
                            "\x00\x00\x20\x40\x00\x00" //        f32 scale 2.5, u16 sound text 0
                            "\x03\x00\x01\x00"         //        u16 motion slots 3, u16 motions 1
                            "\x03\x00\x01\x01\x00\x00" // motion: u16 name 3, u8 full name 1, u16 index 1, u8 percent 0
                            "\xFD\xFF\xEF\xCD\xAB\x00" //         i16 height -3, u32 colour 0xABCDEF
                            "\x00\x00\x00\x3F\x00\x00\x01", //         f32 scale 0.5, u16 sound text 0, u8 env effect 1
                            4 + 3 * 6 + 2 + 2 + 13 + 26 + 19);

    CModelManager2D& models = LoadBytes(bytes);
    EXPECT_EQ(models.GetTypeAt(5), 7);
    EXPECT_EQ(models.GetObjectSize(5), 4);
    const CSpriteLabel* model = models.GetLabel(5, 2);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetName(), "gob");
    EXPECT_FALSE(model->m_bFullName);
    EXPECT_EQ(model->m_wObjType, 4);
    EXPECT_TRUE(model->m_bHeightPercent);
    EXPECT_EQ(model->m_nHeightOffset, -12);
    EXPECT_EQ(model->m_dwColor, 0x123456u);
    EXPECT_EQ(model->m_fScale, 2.5f);
    EXPECT_EQ(model->GetSlotCount(), 3);
    const CSpriteLabel* motion = models.GetLabelWithMotion(5, 2, 1);
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(motion->GetName(), "hit");
    EXPECT_TRUE(motion->m_bFullName);
    EXPECT_FALSE(motion->m_bHeightPercent);
    EXPECT_EQ(motion->m_nHeightOffset, -3);
    EXPECT_EQ(motion->m_dwColor, 0xABCDEFu);
    EXPECT_EQ(motion->m_fScale, 0.5f);
    EXPECT_TRUE(motion->m_bEnvEffect);
    EXPECT_EQ(motion->m_wObjType, 4);

    CModelManager2D& cut = LoadBytes(bytes.substr(0, bytes.size() - 1), false);
    EXPECT_EQ(cut.GetLabel(5, 2), nullptr) << "not even the whole model before the cut";
}

TEST_F(ModelCatalogueTest, ATruncatedFileIsRefusedWhole) {
    SpriteDatSpec catalogue;
    catalogue.typeSlots = 6;
    SpriteDatType mon = catalogue.Type(5, "mon", 3);
    for (uint32_t i = 0; i < 3; ++i) {
        SpriteDatModel model = catalogue.Model(i, "m" + std::to_string(i), false, 3);
        model.motions = {catalogue.Motion(1, "one"), catalogue.Motion(2, "two")};
        mon.models.push_back(model);
    }
    catalogue.types.push_back(mon);
    const umbtest::SpriteDatLayout layout = umbtest::BuildSpriteDatLayout(catalogue);

    struct Case {
        const char* where;
        size_t cut;
        int models;        // models 0 .. models - 1 are there
        int motionsOfLast; // motions the last of them kept
    };
    const Case cases[] = {
        {"whole file", layout.bytes.size(), 3, 2},
        {"inside model 1's record", layout.modelAt[1] + 5, 0, 0},
        {"inside model 1's second motion", layout.motionAt[3] + 2, 0, 0},
        {"right after model 2's record", layout.motionAt[4], 3, 0}, // between two records: whole
        {"inside the texts", 6, 0, 0},
        {"empty file", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const bool between = c.cut == layout.bytes.size() || c.cut == layout.motionAt[4];
        CModelManager2D& models = LoadBytes(layout.bytes.substr(0, c.cut), between);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(models.GetLabel(5, i) != nullptr, i < c.models) << "model " << i;
        if (c.models > 0) {
            const CSpriteLabel* last = models.GetLabel(5, c.models - 1);
            EXPECT_EQ(static_cast<int>(last->GetChildren().size()), c.motionsOfLast);
        }
    }
}

// A record cut at any byte of its fixed part is missing whole and the records before it stay, with
// every field; the sound text of a model cut after its sound field has still been asked of the project.
TEST_F(ModelCatalogueTest, AFileCutAtEachByteOfARecordIsRefusedAndOneCutBetweenRecordsKeepsThem) {
    // The last model's sound text differs from cut to cut (in a name of one length, so the records
    // stay where they are): whether a load asked for it shows as a new sound id.
    auto build = [](const std::string& modelSound) {
        SpriteDatSpec catalogue;
        catalogue.typeSlots = 6;
        SpriteDatType mon = catalogue.Type(5, "mon", 3);
        SpriteDatModel first = catalogue.Model(0, "m0", false, 4);
        first.colour = 0x102030;
        SpriteDatMotion two = catalogue.Motion(2, "two");
        two.heightPercent = true;
        two.heightOffset = -7;
        two.colour = 0xC0FFEE;
        two.scale = 0.75f;
        two.envEffect = true;
        two.soundId = catalogue.Text("cut_motion.mp3");
        first.motions = {catalogue.Motion(1, "one", true), two};
        SpriteDatModel last = catalogue.Model(2, "m2");
        last.objType = 3;
        last.heightOffset = 9;
        last.colour = 0x0A0B0C;
        last.scale = 1.5f;
        last.soundId = catalogue.Text(modelSound);
        mon.models = {first, last};
        catalogue.types.push_back(mon);
        return umbtest::BuildSpriteDatLayout(catalogue);
    };
    auto soundOfCut = [](size_t cut) {
        char name[32];
        std::snprintf(name, sizeof name, "cut_model_%04zu.mp3", cut);
        return std::string(name);
    };
    const umbtest::SpriteDatLayout layout = build(soundOfCut(0));
    ASSERT_EQ(layout.modelAt.size(), 2u);
    ASSERT_EQ(layout.motionAt.size(), 2u);
    prj.FileNameToSoundId("cut_motion.mp3"); // known before any load: only the model's sound is new

    enum Kind { kType, kMotion, kModel };
    constexpr size_t kModelSoundEnd = 22; // the model's sound field ends here
    struct Record {
        Kind kind;
        size_t at;
        size_t size;
    };
    const Record records[] = {
        {kType, layout.typesAt + 4, 13},
        {kMotion, layout.motionAt[1], 19},
        {kModel, layout.modelAt[1], 26},
    };
    ASSERT_EQ(layout.modelAt[0], records[0].at + records[0].size);
    ASSERT_EQ(layout.modelAt[1], layout.motionAt[1] + records[1].size);
    ASSERT_EQ(layout.bytes.size(), layout.modelAt[1] + records[2].size);
    for (const Record& record : records)
        for (size_t cut = record.at; cut <= record.at + record.size; ++cut) {
            SCOPED_TRACE("record " + std::to_string(record.kind) + " cut after byte " +
                         std::to_string(cut - record.at));
            const bool whole = cut == record.at + record.size;
            // A file that ends between two records reads whole; one that ends inside a record is
            // refused, every record of it.
            const bool between = whole || cut == record.at;
            const std::string modelSound = soundOfCut(cut);
            const umbtest::SpriteDatLayout bytes = build(modelSound);
            ASSERT_EQ(bytes.bytes.size(), layout.bytes.size());
            const int before = prj.FileNameToSoundId("cut_probe_a_" + std::to_string(cut) + ".mp3");
            CModelManager2D& models = LoadBytes(bytes.bytes.substr(0, cut), between);
            const int after = prj.FileNameToSoundId("cut_probe_b_" + std::to_string(cut) + ".mp3");
            EXPECT_EQ(after - before == 2, record.kind == kModel && cut >= record.at + kModelSoundEnd)
                << "the model's sound text asked of the project";
            if (!between) {
                EXPECT_EQ(models.GetTypeLabel(5), nullptr) << "refused whole";
                continue;
            }

            ASSERT_EQ(models.GetTypeLabel(5) != nullptr, record.kind != kType || whole);
            if (!models.GetTypeLabel(5)) continue;
            EXPECT_EQ(models.GetTypeLabel(5)->GetName(), "mon");
            EXPECT_EQ(models.GetObjectSize(5), 3);

            const CSpriteLabel* model = models.GetLabel(5, 0);
            ASSERT_EQ(model != nullptr, record.kind != kType);
            if (!model) continue;
            EXPECT_EQ(model->GetName(), "m0");
            EXPECT_EQ(model->m_dwColor, 0x102030u);
            EXPECT_NE(models.GetLabelWithMotion(5, 0, 1), nullptr);
            const CSpriteLabel* motion = models.GetLabelWithMotion(5, 0, 2);
            ASSERT_EQ(motion != nullptr, record.kind != kMotion || whole);
            if (motion) {
                EXPECT_EQ(motion->GetName(), "two");
                EXPECT_FALSE(motion->m_bFullName);
                EXPECT_TRUE(motion->m_bHeightPercent);
                EXPECT_EQ(motion->m_nHeightOffset, -7);
                EXPECT_EQ(motion->m_dwColor, 0xC0FFEEu);
                EXPECT_EQ(motion->m_fScale, 0.75f);
                EXPECT_TRUE(motion->m_bEnvEffect);
                EXPECT_EQ(motion->m_wSoundId, prj.FileNameToSoundId("cut_motion.mp3"));
            }

            const CSpriteLabel* last = models.GetLabel(5, 2);
            ASSERT_EQ(last != nullptr, record.kind == kModel && whole);
            if (last) {
                EXPECT_EQ(last->GetName(), "m2");
                EXPECT_EQ(last->m_wObjType, 3);
                EXPECT_EQ(last->m_nHeightOffset, 9);
                EXPECT_EQ(last->m_dwColor, 0x0A0B0Cu);
                EXPECT_EQ(last->m_fScale, 1.5f);
                EXPECT_EQ(last->m_wSoundId, prj.FileNameToSoundId(modelSound));
            }
        }
}

TEST_F(ModelCatalogueTest, CountsNeverOutrunTheBytes) {
    SpriteDatSpec catalogue;
    catalogue.typeSlots = 0xFFFF;
    SpriteDatType type;
    type.nameId = catalogue.Text("mon");
    type.index = 5;
    type.modelSlots = 0xFFFFFFFF; // capped at 65,536 slots, none allocated
    type.claimedModels = 0xFFFFFFFF;
    SpriteDatModel top = catalogue.Model(65535, "top", false, 0xFFFF);
    top.claimedMotions = 0xFFFF;
    top.motions = {catalogue.Motion(65534, "edge")};
    type.models = {catalogue.Model(65536, "past"), catalogue.Model(4000000000u, "far"), top};
    catalogue.types.push_back(type);

    CModelManager2D& models = Load(catalogue);
    EXPECT_EQ(models.GetObjectSize(5), CSpriteLabel::kMaxSlots);
    EXPECT_EQ(models.GetTypeLabel(5)->GetChildren().size(), 1u);
    EXPECT_EQ(models.GetLabelName(5, 65535), "top");
    EXPECT_EQ(models.GetLabelName(5, 65535, 65534), "edge");

    // A text count that the bytes cannot hold: the file ends inside the text it claims next, refused.
    SpriteDatSpec texts;
    texts.claimedTexts = 0xFFFFFFFF;
    texts.texts = {{1, "only"}};
    EXPECT_EQ(LoadBytes(umbtest::BuildSpriteDat(texts), false).GetTextAt(1), "");
}

// Labels the catalogue read and labels made by hand in one tree: a hand-made motion under a read model,
// a hand-made type beside the read ones, a read replaced by another read and the catalogue cleared. Each
// label is let go once (the sanitizers watch), and what is looked up is the latest read's.
TEST_F(ModelCatalogueTest, ReadAndHandMadeLabelsAreLetGoOnce) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        CModelManager2D& models = Load(NamingCatalogue());
        CSpriteLabel* goblin = models.GetLabel(5, 2);
        ASSERT_NE(goblin, nullptr);
        EXPECT_TRUE(goblin->SetChild(1, std::make_unique<CSpriteLabel>("walk", 5)));
        EXPECT_EQ(models.GetLabelName(5, 2, 1), "walk");
        EXPECT_TRUE(goblin->SetChild(3, std::make_unique<CSpriteLabel>("hit", 5))); // replaces a read motion
        EXPECT_EQ(models.GetLabelName(5, 2, 3), "hit");
        auto hand = std::make_unique<CSpriteLabel>("hand", 4);
        hand->SetSlotCount(2);
        hand->SetChild(1, std::make_unique<CSpriteLabel>("made", 4));
        models.SetTypeLabel(7, std::move(hand));
        EXPECT_EQ(models.GetLabelName(7, 1), "made");
        EXPECT_TRUE(models.GetTypeLabel(5)->SetChild(4, nullptr)); // a read model taken out
        EXPECT_EQ(models.GetLabel(5, 4), nullptr);
        if (round == 1) models.Clear();
    }
    CModelManager2D& models = Load(NamingCatalogue());
    EXPECT_EQ(models.GetLabelName(5, 2, 3), "attack");
    EXPECT_EQ(models.GetLabel(5, 2)->GetChild(1), nullptr);
    EXPECT_EQ(models.GetTypeLabel(7), nullptr);
}

// A catalogue of many models fills the models' motion lists over several runs of room; a read model
// that grows past its read motions, a reload of a smaller catalogue and a clear leave every list the
// latest read's (the sanitizers watch the room let go with the labels).
TEST_F(ModelCatalogueTest, ManyModelsKeepTheirMotionsOverReloads) {
    struct Round {
        int models, motions;
    };
    for (const Round round : {Round{2000, 4}, Round{300, 2}, Round{2000, 4}}) {
        SCOPED_TRACE(round.models);
        CModelManager2D& models = Load(umbtest::ManyModelsSpriteDat(round.models, round.motions));
        CSpriteLabel* first = models.GetLabel(5, 0);
        ASSERT_NE(first, nullptr);
        first->SetSlotCount(round.motions + 3);
        EXPECT_TRUE(first->SetChild(round.motions + 2, std::make_unique<CSpriteLabel>("extra", 5)));
        for (int i = 0; i < round.models; ++i) {
            const CSpriteLabel* model = models.GetLabel(5, i);
            ASSERT_NE(model, nullptr) << i;
            ASSERT_EQ(model->GetName(), "m" + std::to_string(i) + "_00");
            ASSERT_EQ(model->GetChildren().size(), static_cast<size_t>(round.motions + (i == 0 ? 1 : 0))) << i;
            for (int k = 0; k < round.motions; ++k)
                ASSERT_EQ(models.GetLabelName(5, i, k + 1), "act" + std::to_string(k)) << i;
        }
        EXPECT_EQ(models.GetLabel(5, round.models), nullptr);
        EXPECT_EQ(models.GetLabelName(5, 0, round.motions + 2), "extra");
    }
    m_models->Clear();
    EXPECT_EQ(m_models->GetLabel(5, 0), nullptr);
}

TEST(ModelIds, PackAndUnpackFourSixteenBitFields) {
    struct Case {
        int type{}, index{}, parts{}, tag{};
        uint64_t id{};
        ModelIdStruct back;
    };
    const Case cases[] = {
        {5, 12, 1, 2, 0x0005000C00010002ull, {5, 12, 1, 2}},
        {5, 12, -1, -1, 0x0005000CFFFFFFFFull, {5, 12, -1, -1}},
        {0xFFFF, 0xFFFF, 0x7FFF, 0, 0xFFFFFFFF7FFF0000ull, {0xFFFF, 0xFFFF, 0x7FFF, 0}},
        // Fields past 16 bits are cut to them and never spill into the field above.
        {0x10003, 0x12345, 0x10002, -2, 0x000323450002FFFEull, {3, 0x2345, 2, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        EXPECT_EQ(MakeModelId(c.type, c.index, c.parts, c.tag), c.id);
        const ModelIdStruct parts = CModelManager2D::MakeModelIdStruct(c.id);
        EXPECT_EQ(parts.nType, c.back.nType);
        EXPECT_EQ(parts.nIndex, c.back.nIndex);
        EXPECT_EQ(parts.nParts, c.back.nParts);
        EXPECT_EQ(parts.nTag, c.back.nTag);
    }
}

TEST(ModelClocloakNames, FollowSexAndVariant) {
    EXPECT_EQ(CModelManager2D::GetClocloakLabelName(true, "equip", 1), "parts/pf_clocloak00a_equip");
    EXPECT_EQ(CModelManager2D::GetClocloakLabelName(false, "stop", 0), "parts/pm_clocloak00_stop");
    EXPECT_EQ(CModelManager2D::GetClocloakLabelName(false, "stop", 2), "parts/pm_clocloak00_stop");
}

} // namespace
