/*
 * Builds a small set of window layouts with their fonts and button images, and starts a root scene
 * over them on a host so that tests can press real buttons. The constructor writes the files,
 * reloads the table singletons from them and runs the scene; after that, Settle, AlertControl and
 * Tap work together in PressAlert. The resolutions, table managers and director are process-wide,
 * so a new stage replaces the settings and tables of an earlier one.
 */
#include "support/WindowStage.h"

#include <utility>

#include "core/ResourcePath.h"
#include "hud/UILayer.h"
#include "platform/host/host.h"
#include "platform/scene/director.h"
#include "platform/scene/scene.h"
#include "shell/Resolution.h"
#include "support/ImageFixtures.h"
#include "support/LoginLayouts.h"
#include "support/TableWriter.h"
#include "ui/LangManager.h"
#include "ui/RootLayer.h"
#include "ui/UIXmlManager.h"
#include "ui/WndAlert.h"

namespace umbtest {
UiControl Control(int16_t id, int16_t kind, int16_t left, int16_t top, int16_t width, int16_t height,
                  const std::string& image, const std::string& text) {
    UiControl control;
    control.id = id;
    control.kind = kind;
    control.left = left;
    control.top = top;
    // A record stores edges, not a size: left 150 and width 100 give right 250. The sum must stay
    // within 16 bits.
    control.right = static_cast<int16_t>(left + width);
    control.bottom = static_cast<int16_t>(top + height);
    control.image = image;
    // Style 0 and the given image replace the struct's defaults of style 5 and a button picture,
    // so an empty image really means none.
    control.imageStyle = 0;
    control.text = text;
    return control;
}

namespace {

std::string Png(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
    return encodePng(pixels, width, height, true);
}

} // namespace

UiControl RowToggle(int16_t id, int16_t width, int16_t height) {
    return Control(id, 35, 0, 0, width, height, "check_alert.png", "");
}

UiWindow MessageBoxLayout() {
    UiWindow box;
    box.id = 1005;
    box.width = 400;
    box.height = 200;
    box.image = "";
    UiControl text = Control(1702, 4, 20, 20, 360, 90, "", "");
    text.image = "";
    box.controls.push_back(text);
    // OK, Cancel, Yes and No, each with its caption.
    const std::pair<int16_t, const char*> buttons[] = {{1484, "확인"}, {1078, "취소"}, {1715, "예"}, {1449, "아니요"}};
    // All four buttons are laid at the same place, and none is hidden in the layout, unlike the
    // check box and block button below.
    for (const auto& [id, caption] : buttons)
        box.controls.push_back(Control(id, 7, 150, 150, 100, 40, "butt_alert.png", caption));
    UiControl check = Control(1143, 8, 20, 115, 30, 30, "check_alert.png", "다시 보지 않기");
    check.visible = false;
    box.controls.push_back(check);
    UiControl block = Control(1183, 7, 280, 110, 100, 40, "butt_alert.png", "");
    block.visible = false;
    box.controls.push_back(block);
    return box;
}

UiWindow WaitingLayout() {
    return Window(1109, 300, 100, {Control(1, 4, 0, 30, 300, 40, "", "잠시만 기다려 주세요.")});
}

UiWindow LowDeviceLayout() {
    UiWindow offer;
    offer.id = 1190;
    offer.width = 500;
    offer.height = 300;
    offer.image = "";
    int16_t top = 20;
    // The three labels stand 50 apart, at tops 20, 70 and 120, clear of the button at 240.
    for (int16_t id : {1371, 1382, 1393}) {
        offer.controls.push_back(Control(id, 4, 20, top, 460, 40, "", "저사양 모드"));
        offer.controls.back().image = "";
        top = static_cast<int16_t>(top + 50);
    }
    offer.controls.push_back(Control(1016, 7, 200, 240, 100, 40, "butt_alert.png", ""));
    return offer;
}

std::map<std::string, std::string> BuildWindowFiles(const std::vector<UiWindow>& more) {
    UiFormFile form;
    form.windows = {MessageBoxLayout(), WaitingLayout(), LowDeviceLayout(), DisconnectLayout(), QueueLayout()};
    // Further windows are appended with no check on their ids, so a caller should choose ids the
    // five built-in layouts do not use.
    form.windows.insert(form.windows.end(), more.begin(), more.end());
    std::vector<LangEntry> languages;
    // Language codes 0 to 11 all get the same fonts, so text can be laid out whichever of them is
    // current. Seven slots cover fonts 1 to 6 and the unused number 0.
    for (int16_t code = 0; code < 12; ++code) {
        LangEntry entry;
        entry.code = code;
        entry.name = "lang" + std::to_string(code);
        entry.slots = 7;
        for (int16_t n = 1; n <= 6; ++n)
            entry.fonts.push_back({n, "font" + std::to_string(n) + ".ttf", static_cast<int16_t>(10 + n)});
        languages.push_back(entry);
    }
    return {
        {CUIXmlManager::kFormFile, BuildGuiForm(form)},
        {"config_ui/lang.dat", BuildLangDat(languages)},
        {"interface/butt_alert.png", Png(300, 40)},
        {"interface/check_alert.png", Png(180, 30)},
    };
}

WindowStage::WindowStage(plat::host::Host& host, const std::string& root, const std::vector<UiWindow>& more,
                         const std::map<std::string, std::string>& files)
    : m_host(host) {
    SetResourcePath(root.c_str());
    std::map<std::string, std::string> all = BuildWindowFiles(more);
    // Inserting keeps entries that are already there: a caller's file named like one of the window
    // files does not replace it. To change a layout, pass a window in `more`.
    all.insert(files.begin(), files.end());
    WriteConfigureFolder(root, all);
    RES_DEVICE = {1280, 720};
    g_uiResolution.SetResolution(1280, 720, true);
    g_hudResolution.SetResolution(1280, 720, true);
    // Both managers are dropped before loading, so that tables read from an earlier root cannot
    // linger. This has to follow the writing of the folder, since the loads read from it.
    CUIXmlManager::DestroyInstance();
    CUIXmlManager::GetInstance()->LoadBinary(false);
    CLangManager::DestroyInstance();
    CLangManager::GetInstance()->LoadBinary("config_ui/lang.dat", false);
    plat::scene::Scene* scene = CRootLayer::scene();
    CUILayer* ui = CUILayer::CreateInstance();
    // The root layer is looked up without a null check, which relies on CRootLayer::scene() having
    // been called first.
    CRootLayer::PeekInstance()->addChild(ui, CUILayer::kRootZOrder);
    plat::scene::Director::getInstance()->runWithScene(scene);
    // One frame of zero time runs the new scene before a test uses it, without moving the clock
    // on.
    m_host.frame(0);
}

void WindowStage::Settle() {
    m_host.frames(21, 1.0f / 30);
}

plat::core::Vec2 WindowStage::PixelOf(const plat::scene::Node* node, const plat::core::Vec2& local) {
    const plat::core::Vec2 world = node->convertToWorldSpace(local);
    // World y grows upwards and frame y downwards, so world y 700 becomes pixel 20. The 720 is the
    // frame height the constructor sets; the two must change together.
    return {world.x, 720 - world.y};
}

void WindowStage::Tap(const plat::scene::Node* node) {
    const plat::core::Size& size = node->getContentSize();
    // The centre is in the node's own coordinates: a 100 x 40 button is tapped at (50, 20),
    // wherever its anchor lies.
    const plat::core::Vec2 at = PixelOf(node, {size.width / 2, size.height / 2});
    m_host.tap(at.x, at.y);
}

plat::scene::Node* WindowStage::AlertControl(int id) const {
    CWndAlert* box = CWndAlert::GetInstance();
    if (!box) return nullptr;
    // The control carries its id as tag, and so does its menu item: the control is the box's child.
    for (plat::scene::Node* node : m_host.inspector().findByTag(id))
        if (node->getParent() == box) return node;
    return nullptr;
}

bool WindowStage::PressAlert(int id) {
    // Settling comes before the lookup because the frames it runs may change the node tree, and a
    // pointer taken earlier could be stale. True means that the tap was sent, not that the box
    // reacted to it.
    Settle();
    plat::scene::Node* control = AlertControl(id);
    if (!control) return false;
    Tap(control);
    return true;
}

} // namespace umbtest
