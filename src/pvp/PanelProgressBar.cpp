#include "pvp/PanelProgressBar.h"

#include <algorithm>
#include <new>

#include "platform/scene/draw_node.h"

CPanelProgressBar* CPanelProgressBar::create() {
    auto* bar = new (std::nothrow) CPanelProgressBar;
    if (!bar || !bar->init()) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

bool CPanelProgressBar::init() {
    if (!Node::init()) return false;
    setContentSize(plat::core::Size(kWidth, kHeight));
    m_pDraw = plat::scene::DrawNode::create();
    if (m_pDraw) addChild(m_pDraw);
    Redraw();
    return true;
}

void CPanelProgressBar::InitBattleFieldProgressBar(int side) {
    m_nSide = side;
    Redraw();
}

void CPanelProgressBar::SetProgressBar(float progress, bool first, bool second) {
    m_fProgress = std::clamp(progress, 0.0f, 100.0f);
    m_bFirst = first;
    m_bSecond = second;
    m_bDone = false;
    Redraw();
}

void CPanelProgressBar::Complete() {
    if (m_bDone) return;
    m_bDone = true;
    m_fProgress = 100.0f;
    Redraw();
    // The target may remove the bar: nothing of it is touched after the call.
    EventTarget target = m_target;
    if (target) target();
}

void CPanelProgressBar::Redraw() {
    if (!m_pDraw) return;
    m_pDraw->clear();
    const plat::core::Color4F fill = m_nSide == 2 ? plat::core::Color4F(0.35f, 0.45f, 1.0f, 1.0f)
                                                  : plat::core::Color4F(1.0f, 0.3f, 0.3f, 1.0f);
    m_pDraw->drawSolidRect({0, 0}, {kWidth, kHeight}, plat::core::Color4F(0.1f, 0.1f, 0.1f, 0.85f));
    m_pDraw->drawSolidRect({2, 2}, {2 + (kWidth - 4) * m_fProgress / 100.0f, kHeight - 2}, fill);
}
