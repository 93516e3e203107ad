#include "system/WndNoticeSystem.h"

#include "app/Resolution.h"
#include "app/RootLayer.h"
#include "ui/ActionFactory.h"
#include "ui/FactoryControl.h"
#include "ui/controls/Label.h"

FRAME_INSTANCE_IMPLEMENT(CWndNoticeSystem, CFrameLayer)
static const CFrameLayerFinder s_frameFinder(1452, "CWndNoticeSystem");

namespace {
constexpr int kNoticeFont = 2;
constexpr float kRaise = 193;
} // namespace

int CWndNoticeSystem::GetFrameId() const {
    return 1452;
}

void CWndNoticeSystem::OpenWindow(const std::string& text, const plat::core::Color3B& color, int,
                                  const plat::core::Color4B& outline, bool, float seconds, bool) {
    CRootLayer* root = CRootLayer::PeekInstance();
    CFrameLayer* window = root ? root->OpenHUDFrame("CWndNoticeSystem", false) : nullptr;
    if (!window) return;
    const plat::core::Vec2 centre = g_hudResolution.GetCenter();
    window->setPosition(centre.x, centre.y + kRaise);
    CLabel* label = CFactoryControl::MakeLabel(text, plat::core::Vec2(0, 0), kNoticeFont, 0,
                                               plat::core::Vec2(0.5f, 0.5f), true, true);
    if (!label) return;
    label->setColor(color);
    label->enableOutline(outline, 1);
    window->addChild(label);
    CActionFactory::GetInstance()->DelayRemoveSelf(label, seconds);
}
