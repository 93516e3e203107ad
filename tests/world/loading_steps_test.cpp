// The loading steps' bitmap fonts: the first load of the process preloads the language's ".fnt" fonts
// into the engine's atlas cache, each font of the language counted; later loads count none. A low device
// or a GPU whose renderer draws every label in bitmap fonts (an old Adreno) counts them and loads none.
#include <gtest/gtest.h>

#include <string>

#include "core/ResourcePath.h"
#include "edition/TargetPlatform.h"
#include "platform/host/host.h"
#include "platform/scene/director.h"
#include "platform/scene/scene.h"
#include "platform/text/font_atlas_cache.h"
#include "shell/Config.h"
#include "support/TempDir.h"
#include "support/UiTableWriter.h"
#include "ui/LangManager.h"
#include "world/LoadManager.h"

namespace {

using plat::text::FontAtlasCache;

// A device whose GL renderer has a name.
struct CNamedGpu : CTargetPlatform {
    explicit CNamedGpu(std::string name) : renderer(std::move(name)) {}
    void GetGlRendererName(char* buffer, size_t size) override { std::snprintf(buffer, size, "%s", renderer.c_str()); }
    std::string renderer;
};

class LoadingStepsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_host.launch(nullptr, {m_dir.path(), "", ""}));
        plat::scene::Director::getInstance()->runWithScene(plat::scene::Scene::create());
        SetResourcePath(m_dir.path().c_str());
        // Three fonts: a TrueType one and two bitmap fonts in the text form of their description.
        umbtest::LangEntry language;
        language.slots = 4;
        language.fonts = {{1, "NanumGothic.ttf", 16}, {2, "digits.fnt", 20}, {3, "title.fnt", 24}};
        m_dir.write("config_ui/lang.dat", umbtest::BuildLangDat({language}));
        m_dir.write("font/digits.fnt", "info face=\"digits\" size=20\ncommon lineHeight=22\n");
        m_dir.write("font/title.fnt", "info face=\"title\" size=24\ncommon lineHeight=26\n");
        CLangManager::DestroyInstance();
        ASSERT_TRUE(CLangManager::GetInstance()->LoadBinary("config_ui/lang.dat", false));
        m_keptPlatform = CTargetPlatform::GetInstance();
        m_config = CConfig::GetInstance();
        m_wasLow = m_config->IsLowDevice();
        m_wasBitmap = m_config->m_bBitmapFont;
    }
    void TearDown() override {
        CTargetPlatform::SetInstance(m_keptPlatform);
        m_config->SetLowDevice(m_wasLow);
        m_config->m_bBitmapFont = m_wasBitmap;
        CLoadManager::DestroyInstance();
        CLangManager::DestroyInstance();
    }
    // A load with nothing queued, run to its end.
    CLoadManager* Load() {
        CLoadManager* loads = CLoadManager::GetInstance();
        loads->ResetCount();
        loads->StartLoad();
        for (int frame = 0; frame < 10 && loads->GetLoadStatus() != 2; ++frame) m_host.frame(1.0f / 30);
        return loads;
    }

    umbtest::TempDir m_dir;
    plat::host::Host m_host;
    CTargetPlatform* m_keptPlatform = nullptr;
    CConfig* m_config = nullptr;
    bool m_wasLow = false, m_wasBitmap = false;
};

} // namespace

TEST_F(LoadingStepsTest, TheFirstLoadPreloadsTheLanguagesBitmapFontsOnce) {
    m_config->SetLowDevice(false);
    m_config->m_bBitmapFont = false;
    CLoadManager* loads = Load();
    EXPECT_EQ(loads->GetLoadStatus(), 2);
    // The language's list holds four places (number 0 without a font among them): each counts.
    EXPECT_EQ(loads->GetTotal(), 4) << "every font of the language counts";
    EXPECT_EQ(loads->GetCount(), 4);
    EXPECT_TRUE(FontAtlasCache::isCached("font/digits.fnt"));
    EXPECT_TRUE(FontAtlasCache::isCached("font/title.fnt"));
    EXPECT_EQ(FontAtlasCache::size(), 2u) << "the TrueType font has no atlas";
    EXPECT_TRUE(loads->IsFontsDone());
    Load();
    EXPECT_EQ(loads->GetTotal(), 0) << "a later load counts no fonts";
    EXPECT_EQ(loads->GetLoadStatus(), 2);
}

TEST_F(LoadingStepsTest, LabelsDrawnInBitmapFontsAnywayLoadNoneAndAnOldAdrenoSaysSo) {
    struct Case {
        const char* label;
        bool low;
        const char* renderer;
        bool bitmapAfter;
    };
    const Case cases[] = {
        {"a low device", true, "", false},
        {"an old Adreno", false, "Adreno (TM) 205", true},
        {"another Adreno spelling", false, "Adreno(TM) 130", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FontAtlasCache::purgeCachedData();
        CLoadManager::DestroyInstance();
        m_config->SetLowDevice(c.low);
        m_config->m_bBitmapFont = false;
        CNamedGpu gpu(c.renderer);
        CTargetPlatform::SetInstance(&gpu);
        CLoadManager* loads = Load();
        EXPECT_EQ(m_config->m_bBitmapFont, c.bitmapAfter);
        EXPECT_EQ(loads->GetLoadStatus(), 2);
        EXPECT_EQ(loads->GetTotal(), 4) << "the fonts count";
        EXPECT_EQ(loads->GetCount(), 0) << "and none is loaded";
        EXPECT_EQ(FontAtlasCache::size(), 0u);
        CTargetPlatform::SetInstance(m_keptPlatform);
    }
    // A newer GPU leaves the flag as it is.
    m_config->SetLowDevice(false);
    m_config->m_bBitmapFont = false;
    CLoadManager::DestroyInstance();
    CNamedGpu newer("Adreno (TM) 640");
    CTargetPlatform::SetInstance(&newer);
    Load();
    EXPECT_FALSE(m_config->m_bBitmapFont);
    EXPECT_EQ(FontAtlasCache::size(), 2u);
}
