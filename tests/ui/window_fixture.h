#pragma once
#include <string>
#include <vector>

#include "hud/UILayer.h"
#include "platform/scene/menu_item.h"
#include "shell/Resolution.h"
#include "support/UiTableWriter.h"
#include "ui/ButtonControl.h"
#include "ui/FrameLayer.h"
#include "ui/RootLayer.h"
#include "ui_node_fixture.h"

// Windows opened through the root layer as the game opens them, on the UI layer of a running root scene,
// over layout tables and images the test writes, and pressed through the host as a player presses them.
// Windows stand at the screen's lower-left corner: a point (x, y) of a window of height h is the pixel
// (x, 720 - y). Tear-down deletes the windows still open and puts the window system's state back.
class WindowTest : public UiNodeTest {
protected:
    void SetUp() override {
        UiNodeTest::SetUp();
        m_savedDevice = RES_DEVICE;
        RES_DEVICE = {1280, 720};
        g_uiResolution.SetResolution(1280, 720, true);
        root = CRootLayer::create();
        ASSERT_NE(root, nullptr);
        scene->addChild(root);
        CRootLayer::m_pInstance = root;
        CRootLayerInstance = root;
        ui = CUILayer::CreateInstance();
        root->addChild(ui, CUILayer::kRootZOrder);
        UseDefaultFonts();
        WriteImage("interface/frame_basic3.png", 30, 30);
        WriteImage("interface/butt_test.png", 120, 40); // three 40 x 40 states
        WriteImage("interface/butt_close_00.png", 90, 30);
        WriteImage("interface/icon_test.png", 32, 32);
        WriteImage("interface/combo_arrow.png", 48, 16); // three 16 x 16 states
    }

    void TearDown() override {
        std::vector<std::string> open;
        for (const auto& [name, window] : root->GetFrameMap()) open.push_back(name);
        for (const std::string& name : open) root->DeleteFrame(name.c_str());
        CUILayer::DestroyInstance();
        CRootLayer::ClearInstance();
        CRootLayerInstance = nullptr;
        CFrameLayer::ResetFrame();
        RES_DEVICE = m_savedDevice;
        UiNodeTest::TearDown();
    }

    // The layout tables: these windows, the close button's image as fixed texture 3, the combo arrow's
    // as fixed texture 7, and nine-slice insets of 10 for the window frame.
    void WriteLayouts(const std::vector<umbtest::UiWindow>& windows) {
        umbtest::UiFormFile form;
        form.windows = windows;
        umbtest::UiInitFile init;
        init.textures.assign(18, "");
        init.textures[3] = "butt_close_00.png";
        init.textures[7] = "combo_arrow.png";
        dir.write(CUIXmlManager::kFormFile, umbtest::BuildGuiForm(form));
        dir.write(CUIXmlManager::kInitFile, umbtest::BuildGuiInit(init));
        dir.write(CUIXmlManager::kTextureInfoFile,
                  umbtest::BuildTextureInfoCsv({{"frame_basic3.png", 10, 10, 10, 10}}));
        CUIXmlManager* tables = CUIXmlManager::GetInstance();
        ASSERT_TRUE(tables->LoadBinary(false));
        ASSERT_TRUE(tables->LoadInitBinary(false));
        ASSERT_TRUE(tables->LoadTextureInfo(false));
    }

    static umbtest::UiWindow Window(int16_t id, int16_t width, int16_t height, uint32_t style,
                                    const std::string& caption = "") {
        umbtest::UiWindow window;
        window.id = id;
        window.width = width;
        window.height = height;
        window.style = style;
        window.text = caption;
        window.margin[1] = 20;
        return window;
    }
    // A button of the three-state test strip at (left, top), 100 x 40; its item is 40 x 40.
    static umbtest::UiControl Button(int16_t id, int16_t left, int16_t top, const std::string& toolTip = "") {
        umbtest::UiControl control;
        control.id = id;
        control.kind = 7;
        control.image = "butt_test.png";
        control.imageStyle = 0;
        control.text = "";
        control.toolTip = toolTip;
        control.left = left;
        control.top = top;
        control.right = static_cast<int16_t>(left + 100);
        control.bottom = static_cast<int16_t>(top + 40);
        return control;
    }

    // Opened with a position kind that leaves the window at the UI layer's origin, so that its controls
    // lie where their records put them.
    CFrameLayer* Open(const char* name) {
        CFrameLayer* window = root->OpenUIFrame(name, kKeepPlace, false, false);
        host.frame(1.0f / 30);
        return window;
    }
    static constexpr int kKeepPlace = -1;
    // Where a node's centre shows on the frame (pixels, top-left origin).
    static plat::core::Vec2 centreOf(const plat::scene::Node* node) {
        if (!node) return {-1, -1};
        const plat::core::Size& size = node->getContentSize();
        const plat::core::Vec2 world = node->convertToWorldSpace({size.width / 2, size.height / 2});
        return {world.x, 720 - world.y};
    }
    void tap(const plat::core::Vec2& pixel) { host.tap(pixel.x, pixel.y); }
    // A tap, then the frames that let the root layer's touch blocker run out.
    void Press(const plat::core::Vec2& pixel) {
        tap(pixel);
        host.frames(2, 1.0f / 30);
    }
    void PressNode(const plat::scene::Node* node) { Press(centreOf(node)); }
    // The menu item of a window's button control.
    static plat::scene::MenuItemSprite* ItemOf(CFrameLayer* window, int id) {
        auto* button = dynamic_cast<CButtonControl*>(window ? window->GetNodeAt(static_cast<unsigned>(id)) : nullptr);
        return button ? button->GetMenuItem() : nullptr;
    }
    bool Shown(const std::string& text) const {
        for (const std::string& shown : host.inspector().visibleTexts())
            if (shown == text) return true;
        return false;
    }

    CRootLayer* root = nullptr;
    CUILayer* ui = nullptr;

private:
    ResolutionSize m_savedDevice{};
};

// A window class of a test layout: its single instance and its frame id in the finder's table.
#define TEST_WINDOW(cls, id)                                                                                           \
    class cls : public CFrameLayer {                                                                                   \
        FRAME_INSTANCE_DECLARE(cls)                                                                                    \
    public:                                                                                                            \
        int GetFrameId() const override { return id; }                                                                 \
    };                                                                                                                 \
    FRAME_INSTANCE_IMPLEMENT(cls, CFrameLayer)                                                                         \
    const CFrameLayerFinder s_finder##cls(id, #cls);
