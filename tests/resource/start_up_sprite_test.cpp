/*
 * Builds start-up lists in a temporary directory, loads them through the CStartUpSprite singleton
 * and checks the records that come out. The low-device setting in CConfig decides during Load
 * which of two stored sets of values a record gets, so it has to be set before the call. Load adds
 * to what the singleton already holds, and the tear-down therefore destroys both singletons so
 * that the next test starts empty.
 */
#include "resource/StartUpSprite.h"

#include <gtest/gtest.h>

#include "core/ResourcePath.h"
#include "platform/core/log.h"
#include "shell/Config.h"
#include "support/SpriteFixtures.h"
#include "support/TempDir.h"

namespace {

class StartUpSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetResourcePath(m_dir.path().c_str());
        CConfig::GetInstance()->SetLowDevice(false);
    }
    void TearDown() override {
        CStartUpSprite::DestroyInstance();
        CConfig::DestroyInstance();
    }
    std::string Write(const umbtest::StartUpSpriteSpec& spec) {
        m_dir.write("configure/startupsprite.dat", umbtest::BuildStartUpSprite(spec));
        return MakePath("configure/startupsprite.dat", true);
    }

    umbtest::TempDir m_dir;
};

umbtest::StartUpSpriteSpec Sample() {
    umbtest::StartUpSpriteSpec spec;
    // The values after the file name are reload, zone and by thread, then reload and by thread for
    // low devices. The hero record thus reads as not reloaded and by thread normally, but as
    // reloaded and not by thread on a low device.
    spec.sprites = {{0, "", false, 0, false, 0, false},
                    {11, "sprite/hero.bin", false, 0, true, 5, false},
                    {12, "sprite/boss.bin", false, 7, false, 0, false}};
    spec.uiSprites = {{21, "interface/ani/button.bin", true, 0, true, 0, true}};
    spec.objects = {{31, 5, 120, false, 3, true, 1, false}};
    spec.textures = {{41, "interface/bg.png", true, 0, false, 0, true}};
    // The last two values are the normal and the low-device switch, so records 1 and 2 swap
    // between on and off with the device.
    spec.effects = {{0, 0, false, false}, {51, 99, false, true}, {52, 98, true, false}};
    return spec;
}

TEST_F(StartUpSpriteTest, ReadsTheFiveSections) {
    CStartUpSprite* list = CStartUpSprite::GetInstance();
    ASSERT_TRUE(list->Load(Write(Sample()).c_str()));
    ASSERT_EQ(list->m_vSprite.size(), 3u);
    const StartUpFile& hero = list->m_vSprite[1];
    EXPECT_EQ(hero.id, 11u);
    EXPECT_EQ(hero.file, "sprite/hero.bin");
    EXPECT_FALSE(hero.reload);
    EXPECT_TRUE(hero.byThread);
    // IsReload also answers true for a record with a zone, though its reload flag is false; the
    // hero record has neither.
    EXPECT_FALSE(hero.IsReload());
    EXPECT_FALSE(list->m_vSprite[2].reload);
    EXPECT_TRUE(list->m_vSprite[2].IsReload()); // bound to zone 7
    ASSERT_EQ(list->m_vUISprite.size(), 1u);
    EXPECT_EQ(list->m_vUISprite[0].file, "interface/ani/button.bin");
    ASSERT_EQ(list->m_vObj.size(), 1u);
    EXPECT_EQ(list->m_vObj[0].modelType, 5u);
    EXPECT_EQ(list->m_vObj[0].modelIndex, 120u);
    EXPECT_EQ(list->m_vObj[0].zone, 3);
    EXPECT_TRUE(list->m_vObj[0].IsReload());
    ASSERT_EQ(list->m_vTexture.size(), 1u);
    EXPECT_TRUE(list->m_vTexture[0].reload);
    ASSERT_EQ(list->m_vControlEffect.size(), 3u);
    EXPECT_EQ(list->m_vControlEffect[1].value, 99u);

    // A second load appends the records again.
    ASSERT_TRUE(list->Load(MakePath("configure/startupsprite.dat", true).c_str()));
    EXPECT_EQ(list->m_vSprite.size(), 6u);
}

TEST_F(StartUpSpriteTest, LowDeviceValuesReplaceTheNormalOnes) {
    CConfig::GetInstance()->SetLowDevice(true);
    CStartUpSprite* list = CStartUpSprite::GetInstance();
    ASSERT_TRUE(list->Load(Write(Sample()).c_str()));
    const StartUpFile& hero = list->m_vSprite[1];
    EXPECT_TRUE(hero.reload);    // low-device reload 5
    EXPECT_FALSE(hero.byThread); // low-device by thread false
    EXPECT_EQ(hero.file, "sprite/hero.bin");
    EXPECT_TRUE(list->m_vObj[0].reload);
    EXPECT_FALSE(list->m_vObj[0].byThread);
    EXPECT_TRUE(list->m_vTexture[0].byThread);
    EXPECT_FALSE(list->m_vTexture[0].reload);
    EXPECT_TRUE(list->IsEnableEffect(1));
    EXPECT_FALSE(list->IsEnableEffect(2));
}

TEST_F(StartUpSpriteTest, EffectSwitchesAreOnOutsideTheList) {
    CStartUpSprite* list = CStartUpSprite::GetInstance();
    ASSERT_TRUE(list->Load(Write(Sample()).c_str()));
    struct Case {
        int index;
        bool enabled;
    };
    // Record 0 is stored as off, yet index 0 answers on, as do the negative index and those from 3
    // up, past the three records. Index 1 is off through its normal switch.
    for (const Case& c :
         {Case{-3, true}, Case{0, true}, Case{1, false}, Case{2, true}, Case{3, true}, Case{40, true}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(list->IsEnableEffect(c.index), c.enabled);
    }
}

TEST_F(StartUpSpriteTest, MissingAndShortFiles) {
    CStartUpSprite* list = CStartUpSprite::GetInstance();
    EXPECT_FALSE(list->Load(MakePath("configure/none.dat", true).c_str()));
    EXPECT_TRUE(list->m_vSprite.empty());

    // A count far beyond the bytes stops at the end of the file instead of making empty records.
    std::string bytes = umbtest::BuildStartUpSprite(Sample());
    const std::string cut = bytes.substr(0, 8 + 4 + 1 + 3); // section header, then part of the first record
    std::string huge = cut;
    // Bytes 4 to 7 hold the section's count; with all four at 0xFF it reads 4294967295, which the
    // log must name.
    huge[4] = huge[5] = huge[6] = huge[7] = '\xFF';
    plat::core::Log::clear();
    m_dir.write("configure/short.dat", huge);
    // A cut file still loads with true, unlike a missing one, so the return value does not tell
    // whether the list is complete.
    EXPECT_TRUE(list->Load(MakePath("configure/short.dat", true).c_str()));
    ASSERT_EQ(list->m_vSprite.size(), 1u); // the record begun, its missing fields zero
    EXPECT_EQ(list->m_vSprite[0].file, "");
    EXPECT_TRUE(list->m_vUISprite.empty());
    EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "the sprite section counts 4294967295 records"));
}

} // namespace
