/*
 * Exercises the loaders of CModel3D against files that the tests build themselves. A spec struct
 * is turned into bytes, written below a temporary resource root, loaded by path and compared
 * through the getters. The tests cover how the data block is found, which fields each version
 * carries, what survives truncated data, and how the shared cache owns models. The cache is static
 * state, so it is created before a test body and destroyed after it. Models from uncached loads
 * and from LoadAsset are released by the test, while those handed out by the cache are borrowed.
 */
#include "render/Model3D.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/ResourcePath.h"
#include "platform/core/log.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/texture2d.h"
#include "support/ModelFileWriter.h"
#include "support/SpriteFixtures.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"

using umbtest::ModelEntrySpec;
using umbtest::ModelEventSpec;
using umbtest::ModelFileSpec;

namespace {

class Model3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetResourcePath(m_dir.path().c_str());
        // File access goes through this singleton, so it gets the same root as the resource path;
        // TearDown destroys it and the next test starts with a new instance.
        plat::files::FileUtils::getInstance()->setResourceRoot(m_dir.path());
        CModel3D::StaticConstructor();
        // The asset test searches the log for a message, so lines left by earlier tests must not
        // be there to satisfy it.
        plat::core::Log::clear();
    }
    // Runs after a test body that may have destroyed the cache itself; such a body has to call
    // StaticConstructor again before it ends. The temporary directory is a member and outlives
    // this call.
    void TearDown() override {
        CModel3D::StaticDestructor();
        plat::files::FileUtils::destroyInstance();
    }
    // Returns the path form the loaders take, not the location on disk. Writing a name a second
    // time replaces the content, which the cache tests use to change a file between two loads.
    std::string Write(const std::string& name, const std::string& bytes) {
        m_dir.write("model/" + name, bytes);
        return MakePathWithDir("model", name);
    }
    // A model file without the block, loaded uncached; the caller releases it.
    CModel3D* LoadData(const ModelFileSpec& form, const std::string& name = "plain.bin") {
        // With both flags false the bytes are parsed from offset 0, so the bare model data need no
        // mesh or tail around them.
        return CModel3D::Load(Write(name, umbtest::BuildModelData(form)).c_str(), false, false);
    }

    umbtest::TempDir m_dir;
};

// Gives a model back through its reference count, since another holder may still own it. Use it
// only for a reference the test owns: the cache hands out its own reference without adding one,
// and releasing that would leave the cache with a dead pointer.
struct Released {
    void operator()(CModel3D* model) const {
        if (model) model->release();
    }
};
using ModelRef = std::unique_ptr<CModel3D, Released>;

// Sets the kind only; the payload fields keep the defaults of the spec until a test fills those it
// checks.
ModelEventSpec Event(int kind) {
    ModelEventSpec event;
    event.kind = kind;
    return event;
}

ModelEntrySpec Entry(uint16_t frame, std::vector<ModelEventSpec> events) {
    ModelEntrySpec entry;
    entry.frame = frame;
    entry.events = std::move(events);
    return entry;
}

TEST_F(Model3DTest, TheTailOfAC3bLocatesTheGameBlock) {
    ModelFileSpec form;
    form.animations = {{Entry(3, {Event(FrameEvent3D::TYPE_HIT)})}};
    ModelFileSpec flat;
    flat.version = 9; // read from offset 0, the mesh bytes here are a 2D model header
    // The mesh part is itself a readable version 9 model, so the reported version tells where
    // parsing began: 9 means the first byte, 107 means the block found through the tail.
    const std::string mesh = umbtest::BuildModelData(flat) + "mesh";
    const std::string data = umbtest::BuildModelData(form);

    // This model is borrowed from the cache, hence no ModelRef around it.
    CModel3D* model =
        CModel3D::LoadByThread(Write("good.c3b", umbtest::BuildC3bFile(mesh, data)).c_str(), true, true, true);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetVersion(), 107);
    EXPECT_NE(model->GetFrameEvents(0, 3), nullptr);

    const std::string wrongTag = Write("wrong.c3b", umbtest::BuildC3bFile(mesh, data, "TRB"));
    EXPECT_EQ(CModel3D::LoadByThread(wrongTag.c_str(), true, true, true), nullptr);
    // The same bytes refused above load here, because this path never looks at the tail. The
    // missing event at frame 3 confirms that the block was not read.
    ModelRef fromStart(CModel3D::Load(wrongTag.c_str(), false, false));
    ASSERT_NE(fromStart, nullptr) << "without the block flag the data start at the file's first byte";
    EXPECT_EQ(fromStart->GetVersion(), 9);
    EXPECT_EQ(fromStart->GetFrameEvents(0, 3), nullptr);
    // A refused block is not a failure to open: a good file at that path loads later.
    Write("wrong.c3b", umbtest::BuildC3bFile(mesh, data));
    EXPECT_NE(CModel3D::LoadByThread(wrongTag.c_str(), true, true, true), nullptr);
}

// The tail is the last 8 bytes of the file and leads to the block. Each case spoils the length or
// the stored offset, and the loader has to return null without reading outside the file.
TEST_F(Model3DTest, BrokenTailsGiveNoModel) {
    const std::string data = umbtest::BuildModelData(ModelFileSpec());
    const std::string good = umbtest::BuildC3bFile("mesh", data);
    const int length = static_cast<int>(good.size());
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"seven bytes", good.substr(good.size() - 7)},
        {"only the tail", good.substr(good.size() - 8)},
        {"negative offset", umbtest::BuildC3bFileWithOffset("mesh", data, -1)},
        {"offset past the end", umbtest::BuildC3bFileWithOffset("mesh", data, length + 100)},
        {"offset inside the tail", umbtest::BuildC3bFileWithOffset("mesh", data, length - 6)},
        {"offset at no \"char\"", umbtest::BuildC3bFileWithOffset("mesh", data, 1)},
        {"largest offset", umbtest::BuildC3bFileWithOffset("mesh", data, INT32_MAX)},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A numbered name gives each case its own file and path, so no result can come from an
        // earlier case.
        const std::string path = Write("broken" + std::to_string(i++) + ".c3b", c.bytes);
        EXPECT_EQ(CModel3D::LoadByThread(path.c_str(), true, false, true), nullptr);
    }
}

TEST_F(Model3DTest, TheCacheLoadsAPathOnceAndRemembersFilesThatDoNotOpen) {
    const std::string path = Write("hero.c3b", umbtest::BuildC3bFile("mesh", umbtest::BuildModelData(ModelFileSpec())));
    CModel3D* first = CModel3D::LoadByThread(path.c_str(), true, true, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "model/hero.c3b");
    EXPECT_EQ(first->getReferenceCount(), 1u) << "the cache's reference, handed out without another";
    // With the file gone, the second load can succeed only from the cache; the same pointer and a
    // map size of 1 show that nothing was loaded again.
    std::filesystem::remove(m_dir.file("model/hero.c3b"));
    EXPECT_EQ(CModel3D::LoadByThread(path.c_str(), true, true, true), first);
    EXPECT_EQ(CModel3D::m_pMapSprPack->size(), 1u);

    const std::string missing = MakePathWithDir("model", "missing.c3b");
    EXPECT_EQ(CModel3D::LoadByThread(missing.c_str(), true, true, true), nullptr);
    // The file exists from now on, yet both loaders still return null: the failed open is
    // remembered for the path, even for a load that does not use the cache. A refused block, by
    // contrast, is tried again.
    Write("missing.c3b", umbtest::BuildC3bFile("mesh", umbtest::BuildModelData(ModelFileSpec())));
    EXPECT_EQ(CModel3D::LoadByThread(missing.c_str(), true, true, true), nullptr) << "not tried again";
    EXPECT_EQ(CModel3D::Load(missing.c_str(), false, false), nullptr);
}

TEST_F(Model3DTest, AnimationFormReadsEveryEventKindPerAnimation) {
    // Both versions use the form with several animations; they differ here in nExtra, which is
    // expected only from 111 on.
    for (int version : {107, 111}) {
        SCOPED_TRACE(version);
        ModelFileSpec form;
        form.version = static_cast<uint8_t>(version);
        ModelEventSpec hit = Event(FrameEvent3D::TYPE_HIT);
        hit.hitFlag = false;
        hit.hitValue = 0.3f;
        ModelEventSpec camera = Event(FrameEvent3D::TYPE_CAMERA);
        // The indexes match the lettered members checked below: 0 is m_fA, 2 is m_fC and 6 is
        // m_fG. Distinct values expose a shifted read.
        camera.camera[0] = 1, camera.camera[1] = 2, camera.camera[2] = 3, camera.camera[6] = 7;
        camera.cameraValue = -5;
        camera.cameraFlag = true;
        ModelEventSpec sound = Event(FrameEvent3D::TYPE_SOUND);
        sound.text = "boom.mp3";
        ModelEventSpec text = Event(FrameEvent3D::TYPE_TEXT);
        text.text = "hello";
        ModelEventSpec sfx = Event(FrameEvent3D::TYPE_SFX);
        sfx.sfx = {{"fx_grade_1.psb", "hand", "third", "", 1, 2, 3, 0.5f, 1, 9},
                   {"b.psb", "", "", "", 0, 0, 0, 2, 0, 0}};
        ModelEventSpec trail = Event(FrameEvent3D::TYPE_TRAIL);
        trail.byteValue = 5;
        ModelEventSpec effect = Event(FrameEvent3D::TYPE_EFFECT);
        effect.byteValue = 6;
        // Frame 300 does not fit in one byte, so a reader that narrows the frame number would miss
        // it. Kind 9 matches no known event and sits between hit and camera; the camera values
        // come out right only if it is skipped without losing the position.
        form.animations = {
            {Entry(300, {hit, Event(9), camera, sound, text, sfx, trail, effect}), Entry(4, {Event(0)})},
            {Entry(2, {Event(FrameEvent3D::TYPE_HIT)})},
        };
        ModelRef model(LoadData(form));
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->GetAnimationCount(), 2);
        EXPECT_EQ(model->GetHitEventsCount(), 2) << "hits of animation 0 only";
        // Two animations have the indexes 0 and 1, so 2 and -1 lie just outside on either side and
        // must give null.
        EXPECT_EQ(model->GetFrameEventsMap(2), nullptr);
        EXPECT_EQ(model->GetFrameEventsMap(-1), nullptr);
        EXPECT_NE(model->GetFrameEvents(1, 2), nullptr);
        // Frame 4 exists in animation 0 only; the lookup must not fall through to another
        // animation.
        EXPECT_EQ(model->GetFrameEvents(1, 4), nullptr);

        const FrameEvent3Ds* set = model->GetFrameEvents(0, 300);
        ASSERT_NE(set, nullptr);
        EXPECT_FALSE(set->Get<FrameEvent3D_Hit>()->m_bHit);
        EXPECT_FLOAT_EQ(set->Get<FrameEvent3D_Hit>()->m_fValue, 0.3f);
        const FrameEvent3D_Camera* readCamera = set->Get<FrameEvent3D_Camera>();
        EXPECT_EQ(readCamera->m_fA, 1);
        EXPECT_EQ(readCamera->m_fC, 3);
        EXPECT_EQ(readCamera->m_fG, 7);
        EXPECT_EQ(readCamera->m_nValue, -5);
        EXPECT_TRUE(readCamera->m_bFlag);
        EXPECT_EQ(set->Get<FrameEvent3D_Sound>()->m_strSound, "boom.mp3");
        EXPECT_EQ(set->Get<FrameEvent3D_Text>()->m_strText, "hello");
        std::vector<AttachedSfx> expected = sfx.sfx;
        // Older files do not carry nExtra, so it is expected as 0 there whatever the spec held.
        if (version < 111)
            for (AttachedSfx& each : expected) each.nExtra = 0;
        EXPECT_EQ(set->Get<FrameEvent3D_SFX>()->m_vecSfx, expected);
        EXPECT_EQ(set->Get<FrameEvent3D_Trail>()->m_byValue, 5);
        EXPECT_EQ(set->Get<FrameEvent3D_Effect>()->m_byValue, 6);
    }
}

// One spec is written in six versions, and the expectations show how much of it each version
// keeps. Fields a version lacks must come back with their initial values.
TEST_F(Model3DTest, SingleAnimationFormsByVersion) {
    ModelEventSpec camera = Event(FrameEvent3D::TYPE_CAMERA);
    camera.camera[0] = 1, camera.camera[1] = 2, camera.camera[2] = 3, camera.camera[3] = 4;
    ModelEventSpec sound = Event(FrameEvent3D::TYPE_SOUND);
    sound.text = "s.mp3";
    ModelEventSpec hit = Event(FrameEvent3D::TYPE_HIT);
    hit.hitFlag = false;
    hit.hitValue = 0.5f;
    ModelEventSpec sfx = Event(FrameEvent3D::TYPE_SFX);
    sfx.sfx = {{"e.psb", "node", "", "", 1, 2, 3, 0.25f, 0, 0}};
    ModelEntrySpec full = Entry(8, {hit, camera, sound, sfx});
    full.extraFlags = 0x80; // a bit no kind has

    for (int version : {10, 102, 103, 104, 105, 106}) {
        SCOPED_TRACE(version);
        ModelFileSpec form;
        form.version = static_cast<uint8_t>(version);
        // The entry at frame 9 has no events, which separates an entry that merely exists from one
        // that holds a hit.
        form.animations = {{full, Entry(9, {})}};
        ModelRef model(LoadData(form));
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->GetAnimationCount(), 1);
        // Zero although versions up to 105 do hold hit events: this count is not filled for
        // single-animation files.
        EXPECT_EQ(model->GetHitEventsCount(), 0);
        const FrameEvent3Ds* set = model->GetFrameEvents(0, 8);
        const FrameEvent3Ds* bare = model->GetFrameEvents(0, 9);
        ASSERT_NE(set, nullptr);
        ASSERT_NE(bare, nullptr);
        const FrameEvent3D_Hit* readHit = set->Get<FrameEvent3D_Hit>();
        if (version <= 102) {
            // Each entry is one hit with its initial values.
            ASSERT_NE(readHit, nullptr);
            EXPECT_TRUE(readHit->m_bHit);
            EXPECT_TRUE(bare->IsFrameEvent3D(FrameEvent3D::TYPE_HIT));
            EXPECT_FALSE(set->IsFrameEvent3D(FrameEvent3D::TYPE_SOUND));
        } else if (version == 103) {
            ASSERT_NE(readHit, nullptr);
            EXPECT_TRUE(readHit->m_bHit) << "the flag bit adds a hit with its initial values";
            const FrameEvent3D_Camera* readCamera = set->Get<FrameEvent3D_Camera>();
            EXPECT_EQ(readCamera->m_fA, 1);
            EXPECT_EQ(readCamera->m_fC, 3);
            // Version 103 stores three camera floats, so the fourth value of the spec, 4, is lost
            // and the member stays 0.
            EXPECT_EQ(readCamera->m_fD, 0);
            EXPECT_EQ(set->Get<FrameEvent3D_Sound>()->m_strSound, "s.mp3");
            EXPECT_FALSE(set->IsFrameEvent3D(FrameEvent3D::TYPE_SFX));
            EXPECT_FALSE(bare->IsFrameEvent3D(FrameEvent3D::TYPE_HIT));
        } else if (version <= 105) {
            ASSERT_NE(readHit, nullptr);
            EXPECT_FALSE(readHit->m_bHit);
            // Version 104 has the hit flag but not its value, so 0.05 is the initial value; 105
            // reads the 0.5 from the file. The effect scale below follows the same split, 1.0
            // against 0.25.
            EXPECT_FLOAT_EQ(readHit->m_fValue, version == 105 ? 0.5f : 0.05f);
            EXPECT_EQ(set->Get<FrameEvent3D_Camera>()->m_fD, 4);
            EXPECT_EQ(set->Get<FrameEvent3D_Sound>()->m_strSound, "s.mp3");
            const AttachedSfx& effect = set->Get<FrameEvent3D_SFX>()->m_vecSfx.at(0);
            EXPECT_EQ(effect.strEffect, "e.psb");
            EXPECT_EQ(effect.strAttachNode, "node");
            EXPECT_FLOAT_EQ(effect.fScale, version == 105 ? 0.25f : 1.0f);
            EXPECT_EQ(effect.fZ, 3);
        } else {
            // In version 106 both entries are still found by frame, but the set at frame 8 holds
            // none of the kinds 0 to 6.
            for (int kind = 0; kind < 7; ++kind) EXPECT_FALSE(set->IsFrameEvent3D(kind)) << kind;
        }
    }
}

TEST_F(Model3DTest, TrailerFieldsAndPlayMethodByVersion) {
    struct Case {
        int version;
        uint8_t playByte;
        float length;
        int playMethod;
        bool pair, floatBounds, vector;
    };
    // In version 10 the byte is a yes or no: 1 gives method 5 and 0 gives method 1. From 11 on the
    // byte is the method itself. A length of 0 gives method 0 in both forms. Float bounds start at
    // 104, the pair at 109 and the vector at 110.
    const Case cases[] = {
        {10, 1, 2.0f, 5, false, false, false}, {10, 0, 2.0f, 1, false, false, false},
        {10, 1, 0.0f, 0, false, false, false}, {11, 1, 2.0f, 1, false, false, false},
        {11, 5, 0.0f, 0, false, false, false}, {103, 5, 1.0f, 5, false, false, false},
        {104, 1, 1.0f, 1, false, true, false}, {108, 1, 1.0f, 1, false, true, false},
        {109, 1, 1.0f, 1, true, true, false},  {110, 1, 1.0f, 1, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << " byte " << int(c.playByte) << " length " << c.length);
        ModelFileSpec form;
        form.version = static_cast<uint8_t>(c.version);
        form.length = c.length;
        // Both spec fields get the byte, so a case needs one value whichever field its version
        // writes.
        form.playMethod = form.playOnce = c.playByte;
        ModelRef model(LoadData(form));
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->GetPlayMethod(), c.playMethod);
        EXPECT_EQ(model->GetBounds(), (CTRect<tagRECTI, int>(-10, -20, 30, 40)));
        EXPECT_EQ(model->GetTrailerValue(), 7);
        // 0xFFFF marks a pair the file does not carry, which keeps it distinct from a stored 0.
        EXPECT_EQ(model->GetTrailerPair(0), c.pair ? 3 : 0xFFFF);
        EXPECT_EQ(model->GetFloatBounds().right, c.floatBounds ? 3.5f : 0.0f);
        EXPECT_EQ(model->GetTrailerVector().z, c.vector ? 0.75f : 0.0f);
        EXPECT_FLOAT_EQ(model->GetSecondValue(), 0.5f);
    }

    ModelFileSpec noBounds;
    noBounds.version = 110;
    noBounds.boundsPresent = false;
    ModelRef model(LoadData(noBounds));
    EXPECT_EQ(model->GetFloatBounds().left, 0.0f);
    EXPECT_EQ(model->GetTrailerVector().x, 0.25f) << "the fields after the flag stay in step";

    ModelFileSpec flat;
    // Version 9 carries neither length nor play method, so both stay 0, yet GetFramePer still
    // turns 2.0 into 32.
    flat.version = 9;
    ModelRef flatModel(LoadData(flat, "flat.bin"));
    EXPECT_EQ(flatModel->GetLength(), 0.0f);
    EXPECT_EQ(flatModel->GetPlayMethod(), 0);
    EXPECT_EQ(flatModel->GetTrailerPair(1), 0xFFFF);
    EXPECT_EQ(flatModel->GetFramePer(2.0f), 32.0f);
}

TEST_F(Model3DTest, LaterEntryOfAFrameWinsAndTruncatedDataKeepWhatWasWhole) {
    ModelFileSpec form;
    ModelEventSpec first = Event(FrameEvent3D::TYPE_TEXT);
    first.text = "first";
    ModelEventSpec second = Event(FrameEvent3D::TYPE_TEXT);
    second.text = "second";
    form.animations = {{Entry(5, {first}), Entry(5, {second}), Entry(7, {Event(FrameEvent3D::TYPE_HIT)})}};
    ModelRef model(LoadData(form));
    EXPECT_EQ(model->GetFrameEvents(0, 5)->Get<FrameEvent3D_Text>()->m_strText, "second");

    // Cut inside the last entry's events: what was read stays, the cut entry is dropped and the model
    // is returned with the rest at its defaults.
    const std::string data = umbtest::BuildModelData(form);
    // The first 6 skips the word "second" itself, the other 6 bytes reach into the entry for frame
    // 7 and stop before it is complete.
    const std::string cut = data.substr(0, data.find("second") + 6 + 6);
    ModelRef truncated(CModel3D::Load(Write("cut.bin", cut).c_str(), false, false));
    ASSERT_NE(truncated, nullptr);
    // Both entries for frame 5 share one key and frame 7 was dropped, which leaves one.
    EXPECT_EQ(truncated->GetFrameEventsMap(0)->size(), 1u);
    EXPECT_EQ(truncated->GetFrameEvents(0, 5)->Get<FrameEvent3D_Text>()->m_strText, "second");
    EXPECT_EQ(truncated->GetFrameEvents(0, 7), nullptr);
    // A half-read entry must not be stored under a default frame number of 0 either.
    EXPECT_EQ(truncated->GetFrameEvents(0, 0), nullptr);
    // The bounds come after the entries and were cut off, while the length comes before them and
    // keeps its 2.0.
    EXPECT_EQ(truncated->GetBounds(), (CTRect<tagRECTI, int>()));
    EXPECT_FLOAT_EQ(truncated->GetLength(), 2.0f);

    // A single-animation file claiming 255 entries with two behind the count.
    umbtest::TableFileWriter claim;
    claim.U32(0);
    claim.U8(102);
    claim.U32(0);
    claim.F32(1);
    claim.F32(0);
    // The count promises 255 one-byte frames but only 1 and 2 follow. Reading must stop at the end
    // of the data, so the map holds 2 entries and no made-up ones.
    claim.U8(255);
    claim.U8(1);
    claim.U8(2);
    ModelRef claimed(CModel3D::Load(Write("claim.bin", claim.bytes()).c_str(), false, false));
    ASSERT_NE(claimed, nullptr);
    EXPECT_EQ(claimed->GetFrameEventsMap(0)->size(), 2u);
}

TEST_F(Model3DTest, ReleasingTheCacheKeepsModelsHeldElsewhere) {
    std::vector<CModel3D*> models;
    for (const char* name : {"a.c3b", "b.c3b", "c.c3b"}) {
        const std::string path = Write(name, umbtest::BuildC3bFile("m", umbtest::BuildModelData(ModelFileSpec())));
        models.push_back(CModel3D::LoadByThread(path.c_str(), true, true, true));
        ASSERT_NE(models.back(), nullptr);
    }
    models[0]->retain(); // a presentation keeps it
    // Model a stays because its count is 2, b because its name is on the list. Model c has
    // neither, so its pointer in the vector must not be used after this call.
    CModel3D::ReleaseAllSprPackWithoutExcludeVector({"model/b.c3b"});
    EXPECT_EQ(CModel3D::m_pMapSprPack->count("model/a.c3b"), 1u);
    EXPECT_EQ(CModel3D::m_pMapSprPack->count("model/b.c3b"), 1u);
    EXPECT_EQ(CModel3D::m_pMapSprPack->count("model/c.c3b"), 0u);

    // The teardown drops the cache's references only: the holder still owns a live model.
    CModel3D::StaticDestructor();
    // Two references minus the one of the cache leaves the one taken by retain above.
    EXPECT_EQ(models[0]->getReferenceCount(), 1u);
    EXPECT_EQ(models[0]->GetName(), "model/a.c3b");
    models[0]->release();
    // TearDown destroys the cache once more and needs one to exist.
    CModel3D::StaticConstructor();
}

TEST_F(Model3DTest, AssetModelsCarryTheirImageAsTexture) {
    ModelFileSpec form;
    form.version = 107;
    const std::string png = umbtest::SheetPng(16, 8);
    umbtest::TableFileWriter asset;
    const std::string data = umbtest::BuildModelData(form);
    // An asset is the model data, then the image size as 32 bits, then the PNG bytes. The image is
    // found only if the parser ends exactly behind the model data.
    asset.Raw(data.data(), data.size());
    asset.U32(static_cast<uint32_t>(png.size()));
    asset.Raw(png.data(), png.size());
    m_dir.write("assets/hero.bin", asset.bytes());

    for (bool rgba4444 : {true, false}) {
        SCOPED_TRACE(rgba4444);
        ModelRef model(CModel3D::LoadAsset(m_dir.file("assets/hero.bin").c_str(), rgba4444));
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->GetVersion(), 107);
        ASSERT_NE(model->GetTexture(), nullptr);
        EXPECT_TRUE(model->IsLoadedTexture());
        EXPECT_EQ(model->GetTexture()->getPixelsWide(), 16);
        EXPECT_EQ(model->GetTexture()->getPixelFormat(),
                  rgba4444 ? plat::gfx::PixelFormat::RGBA4444 : plat::gfx::PixelFormat::RGBA8888);
    }
    // The message comes from the loads above, as SetUp emptied the log.
    EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "PVRTC is not available"));
    EXPECT_EQ(CModel3D::LoadAsset(m_dir.file("assets/none.bin").c_str(), true), nullptr);

    // The stored image size is now 10 bytes more than what follows it. The model data are whole,
    // so the model is still returned, only without a texture.
    m_dir.write("assets/cut.bin", asset.bytes().substr(0, asset.size() - 10));
    ModelRef cut(CModel3D::LoadAsset(m_dir.file("assets/cut.bin").c_str(), true));
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->GetTexture(), nullptr);
    EXPECT_FALSE(cut->IsLoadedTexture());
}

} // namespace
