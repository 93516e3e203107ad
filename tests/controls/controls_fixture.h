#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/create.h"
#include "platform/scene/renderer.h"
#include "ui/BaseControl.h"
#include "ui/PropWnd.h"
#include "ui/ui_node_fixture.h"

// A window for controls to live in: a 400 x 300 control at (100, 100) in the scene. Taps on touch
// areas that name it as their target reach OnListClick, which hands the sender to `onListClick`.
class CTestWindow : public CBaseControl {
public:
    static CTestWindow* create() {
        return plat::scene::createWith<CTestWindow>([](CTestWindow* window) { return window->init(); });
    }
    void OnListClick(plat::core::Ref* sender) override {
        ++m_nListClicks;
        if (onListClick) onListClick(sender);
    }

    std::function<void(plat::core::Ref*)> onListClick;
    int m_nListClicks = 0;
};

// What one node drew in the host's last frame: each text command with its colour and opacity.
struct DrawnText {
    std::string text;
    plat::core::Color3B color;
    uint8_t opacity = 255;
};

// Controls built from the layout records of a window (frame 5000) written to config_ui/guiform.dat and
// read by the layout tables, inside a test window in the host's scene, with the usual fonts.
class ControlsTest : public UiNodeTest {
protected:
    static constexpr int kFrame = 5000;

    void SetUp() override {
        UiNodeTest::SetUp();
        UseDefaultFonts();
        window = CTestWindow::create();
        window->setContentSize(plat::core::Size(400, 300));
        window->setPosition(100, 100);
        scene->addChild(window);
    }

    // Writes the controls as the records of frame 5000 and reads the layout tables back.
    void UseRecords(const std::vector<umbtest::UiControl>& controls) {
        umbtest::UiWindow form;
        form.id = kFrame;
        form.controls = controls;
        umbtest::UiFormFile file;
        file.windows = {form};
        dir.write(CUIXmlManager::kFormFile, umbtest::BuildGuiForm(file));
        ASSERT_TRUE(CUIXmlManager::GetInstance()->LoadBinary(false));
    }
    static CPropWndCtrl* Record(int id) {
        return CUIXmlManager::GetInstance()->GetAtControl(kFrame, static_cast<unsigned>(id));
    }

    // The texts `node` drew in the last frame, in draw order.
    static std::vector<DrawnText> DrawnBy(const plat::scene::Node* node) {
        std::vector<DrawnText> drawn;
        for (const auto& c : plat::scene::Director::getInstance()->getRenderer()->drawList())
            if (c.node == node && !c.text.empty()) drawn.push_back({c.text, c.color, c.opacity});
        return drawn;
    }

    CTestWindow* window = nullptr;
};

inline bool operator==(const DrawnText& a, const DrawnText& b) {
    return a.text == b.text && a.color == b.color && a.opacity == b.opacity;
}
inline std::ostream& operator<<(std::ostream& out, const DrawnText& d) {
    return out << '"' << d.text << "\" rgb(" << int(d.color.r) << ',' << int(d.color.g) << ',' << int(d.color.b)
               << ") a" << int(d.opacity);
}
