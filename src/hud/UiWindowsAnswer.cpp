#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/UiWindows.h"
#include "data/Script.h"
#include "hud/UILayer.h"
#include "platform/scene/layer.h"
#include "render/AniSpritePack.h"
#include "shell/Resolution.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayer.h"
#include "ui/FrameLayerFinder.h"
#include "ui/MenuEx.h"
#include "ui/WndAlert.h"

namespace {

constexpr int kWaitLayerZOrder = 900;

// The windows answering what the floors under them ask.
class CUiWindowsAnswer : public IUiWindows {
public:
    CFrameLayer* OpenByFrameId(int frameId) override {
        const std::string name = CFrameLayerFinder::FindClass(frameId);
        return name.empty() ? nullptr : OPEN_UIFRAME(name, 0, true, true);
    }

    CFrameLayer* OpenByName(const std::string& className) override { return OPEN_UIFRAME(className, 0, true, true); }

    void PressTab(CFrameLayer* window, int tab) override {
        window->OnButtonClickFunc(tab);
        window->SelectTab(tab);
    }

    void ShowAlert(const std::string& text) override {
        CWndAlert::OpenWindow(text, 1, {}, 300, 144, false, true, false, 0);
    }

    void ShowAlert(const std::string& text, std::function<void(CEvent*)> onPress) override {
        CWndAlert::OpenWindow(text, 1, std::move(onPress), 300, 144, false, true, false, 0);
    }

    void AskYesNo(const std::string& text, std::function<void(bool yes)> answer) override {
        CWndAlert::OpenWindow(
            text, 3,
            [answer = std::move(answer)](CEvent* event) {
                if (answer) answer(event && event->GetEventValue() == CWndAlert::ANSWER_YES);
            },
            300, 144, false, true, false, 0);
    }

    // The named full-screen waiting layer on the UI layer: a colour layer that swallows touches (they go
    // to the owner's command handler) with the waiting animation in its centre. A layer of that name
    // already there is replaced, so there is only ever one.
    void MakeWaitLayer(CBaseControl* owner, const std::string& name, const plat::core::Color4B& color) override {
        CUILayer* ui = CUILayer::GetInstance();
        if (!ui) return;
        if (ui->getChildByName(name)) ui->removeChildByName(name, true);

        const plat::core::Size size(static_cast<float>(g_uiResolution.GetWidth()),
                                    static_cast<float>(g_uiResolution.GetHeight()));
        plat::scene::LayerColor* layer = plat::scene::LayerColor::create(color, size.width, size.height);
        if (!layer) return;
        layer->setPosition(0, 0);
        layer->setAnchorPoint(plat::core::Vec2(0, 0));

        if (plat::scene::Layer* block = CFactoryControl::MakeBlockTouchLayer(size, owner, -1)) {
            block->setPosition(0, 0);
            block->setAnchorPoint(plat::core::Vec2(0, 0));
            layer->addChild(block);
        }
        // Without its sprite pack the layer still goes up and blocks touches, only without the animation.
        const std::string pack = MakePathWithDir(PrefixPath::gui, "anisprite/waiting_01.bin");
        if (plat::scene::Node* animation = CFactoryControl::MakeAniSpritePack(pack, 0, true, true, true)) {
            animation->setPosition(g_uiResolution.GetCenter());
            animation->setAnchorPoint(plat::core::Vec2(0.5f, 0.5f));
            layer->addChild(animation);
        }
        ui->addChild(layer, kWaitLayerZOrder, name);
    }

    void DeleteWaitLayer(const std::string& name) override {
        CUILayer* ui = CUILayer::GetInstance();
        if (ui && ui->getChildByName(name)) ui->removeChildByName(name, true);
    }

    CFrameLayer* GetTopFrameLayer(const std::map<std::string, CFrameLayer*>& windows) override {
        CFrameLayer* top = nullptr;
        for (const auto& [name, window] : windows) {
            if (!window || !window->isVisible()) continue;
            if (!top || CScript::NodeZOrderCompare(top, window) == -1) top = window;
        }
        return top;
    }
};

CUiWindowsAnswer s_answer;

} // namespace

// ---- Installed by the floor list.
void InstallUiWindowsAnswer() {
    SetUiWindows(&s_answer);
}
