#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Language.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/files/file_utils.h"
#include "platform/host/host.h"
#include "platform/scene/director.h"
#include "platform/scene/scene.h"
#include "resource/ResFile.h"
#include "resource/SprPack.h"
#include "shell/Config.h"
#include "shell/FileHooks.h"
#include "shell/FrkISDK.h"
#include "shell/Resolution.h"
#include "shell/Uncompress.h"
#include "support/ImageFixtures.h"
#include "support/TempDir.h"
#include "support/UiTableWriter.h"
#include "ui/LangManager.h"
#include "ui/TextureManager.h"
#include "ui/UIXmlManager.h"

// A scene run by the host over a resource root of its own, with the engine's file hooks reading through
// the resource packs, as the launch sets them up. Tests write the images, fonts and tables they need;
// tear-down empties the texture and sprite-pack caches, deletes the layout and font tables, puts back
// the language, the UI folder name, the configuration's font flags and the UI resolution, shuts the host
// down, gives the engine's file utility back its root without the hooks, and checks that no engine
// object outlived the test.
class UiNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_nLanguage = GetLanguage();
        m_strGui = PrefixPath::gui;
        m_savedResolution = g_uiResolution;
        m_bHadConfig = CConfig::m_pInstance != nullptr;
        if (m_bHadConfig) {
            m_bBitmapFont = CConfig::m_pInstance->m_bBitmapFont;
            m_bLowDevice = CConfig::m_pInstance->m_bLowDevice;
        }
        m_strEngineRoot = plat::files::FileUtils::getInstance()->getResourceRoot();
        m_liveAtStart = plat::core::Ref::liveCount();
        ASSERT_TRUE(host.launch(nullptr, {dir.path(), "", ""}));
        SetResourcePath(dir.path().c_str());
        CResFile::Uncompress = Uncompress_Local;
        CResFile::FreeResource();
        InstallResourceFileHooks();
        FrkISDK::GetInstance()->Reset(); // as the root layer starts the particle kit
        scene = plat::scene::Scene::create();
        plat::scene::Director::getInstance()->runWithScene(scene);
        host.frame(0);
        plat::core::Log::clear();
    }

    void TearDown() override {
        CTextureManager::GetInstance()->ReleaseTexture();
        CSprPack::StaticDestructor();
        CUIXmlManager::DestroyInstance();
        CLangManager::DestroyInstance();
        CResFile::FreeResource();
        SetLanguage(m_nLanguage);
        PrefixPath::gui = m_strGui;
        g_uiResolution = m_savedResolution;
        if (m_bHadConfig) {
            CConfig::m_pInstance->m_bBitmapFont = m_bBitmapFont;
            CConfig::m_pInstance->m_bLowDevice = m_bLowDevice;
        } else {
            CConfig::DestroyInstance();
        }
        host.shutdown();
        FrkISDK::DestroyInstance();
        // The engine's file utility outlives the host: its hooks and root go back as they were.
        plat::files::FileUtils* files = plat::files::FileUtils::getInstance();
        files->setDataReader(nullptr);
        files->setPathMaker(nullptr);
        files->setResourceRoot(m_strEngineRoot);
        plat::core::PoolManager::drain();
        EXPECT_EQ(plat::core::Ref::liveCount(), m_liveAtStart) << "objects outlived the test";
    }

    // The full path of a name under the resource root, and of an image under the UI folder.
    std::string Root(const std::string& relative) const { return std::string(GetResourcePath()) + relative; }
    static std::string Ui(const std::string& name) { return MakePathWithDir(PrefixPath::gui, name); }

    // An opaque RGBA PNG of the size, as a loose file under the root.
    void WriteImage(const std::string& relative, int width, int height) const {
        dir.write(relative, PngBytes(width, height));
    }
    static std::string PngBytes(int width, int height) {
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
        return umbtest::encodePng(pixels, width, height, true);
    }

    // Installs the current language's font table with the fonts given (slots enough for the largest
    // number); bitmap fonts get a readable description at their path.
    void UseFonts(const std::vector<umbtest::LangFont>& fonts) {
        umbtest::LangEntry entry;
        entry.code = static_cast<int16_t>(GetLanguage());
        entry.name = "test";
        for (const auto& font : fonts)
            entry.slots = std::max<int16_t>(entry.slots, static_cast<int16_t>(font.number + 1));
        entry.fonts = fonts;
        dir.write("config_ui/lang.dat", umbtest::BuildLangDat({entry}));
        for (const auto& font : fonts)
            if (font.file.find(".fnt") != std::string::npos)
                dir.write("font/" + font.file, "info face=\"bm\" size=" + std::to_string(font.size) +
                                                   "\ncommon lineHeight=" + std::to_string(font.size + 4) + "\n");
        ASSERT_TRUE(CLangManager::GetInstance()->LoadBinary("config_ui/lang.dat", false));
    }
    // The usual fonts: TrueType fonts 1 to 6 of sizes 11 to 16.
    void UseDefaultFonts() {
        std::vector<umbtest::LangFont> fonts;
        for (int16_t n = 1; n <= 6; ++n)
            fonts.push_back({n, "font" + std::to_string(n) + ".ttf", static_cast<int16_t>(10 + n)});
        UseFonts(fonts);
    }
    // Bitmap-font mode through the configuration's flag.
    static void SetBitmapFontFlag(bool on) { CConfig::GetInstance()->m_bBitmapFont = on; }

    // The nine-slice insets table with the rows given, installed as the layout tables.
    void UseTextureInfo(const std::vector<umbtest::UiInset>& rows) {
        dir.write(CUIXmlManager::kTextureInfoFile, umbtest::BuildTextureInfoCsv(rows));
        CUIXmlManager::DestroyInstance();
        ASSERT_TRUE(CUIXmlManager::GetInstance()->LoadTextureInfo(false));
    }

    static bool Logged(const std::string& text) { return plat::core::Log::contains("QUORINHALLS", text); }

    // Frames of the host's stepped clock.
    void Frames(int count, float dt) { host.frames(count, dt); }

    umbtest::TempDir dir;
    plat::host::Host host;
    plat::scene::Scene* scene = nullptr;

private:
    int64_t m_liveAtStart = 0;
    std::string m_strEngineRoot;
    int m_nLanguage = 0;
    std::string m_strGui;
    CResolution m_savedResolution;
    bool m_bHadConfig = false;
    bool m_bBitmapFont = false;
    bool m_bLowDevice = false;
};
