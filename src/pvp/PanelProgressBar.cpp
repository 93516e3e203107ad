#include "pvp/PanelProgressBar.h"

#include <algorithm>
#include <new>

#include "data/LocalText.h"
#include "platform/scene/draw_node.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"

namespace {
constexpr const char* kUpdateKey = "CPanelProgressBar::OnUpdate";
constexpr const char* kCompleteKey = "CPanelProgressBar::Complete";
} // namespace

CPanelProgressBar* CPanelProgressBar::create() {
    auto* bar = new (std::nothrow) CPanelProgressBar;
    if (!bar || !bar->init()) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

CPanelProgressBar::~CPanelProgressBar() {
    unschedule(kUpdateKey);
    unschedule(kCompleteKey);
}

bool CPanelProgressBar::init() {
    if (!Node::init()) return false;
    setContentSize(plat::core::Size(kWidth, kHeight));
    setTag(kFrameId);
    m_pDraw = plat::scene::DrawNode::create();
    if (m_pDraw) addChild(m_pDraw);
    m_pLabel = CFactoryControl::MakeLabel("", {kWidth / 2, kHeight / 2}, 5, 0.0f, {0.5f, 0.5f}, false, false);
    if (m_pLabel) addChild(m_pLabel, 1);
    Redraw();
    return true;
}

void CPanelProgressBar::InitBattleFieldProgressBar(int side) {
    m_nSide = side;
    Redraw();
}

void CPanelProgressBar::SetProgressBar(float seconds, bool first, bool second) {
    m_fSeconds = std::max(0.0f, seconds);
    m_timer.Set(m_fSeconds, false);
    m_bFirst = first;
    m_bSecond = second;
    m_bDone = false;
    m_fProgress = 0;
    if (m_pLabel) m_pLabel->setString(SecondsText(m_fSeconds));
    Redraw();
    schedule([this](float dt) { OnUpdate(dt); }, kUpdateKey);
}

std::string CPanelProgressBar::SecondsText(double left) {
    return LocalText("%0.1f 초", std::max(0.0, left));
}

std::string CPanelProgressBar::GetText() const {
    return m_pLabel ? m_pLabel->getString() : std::string();
}

void CPanelProgressBar::OnUpdate(float) {
    if (m_bDone) return;
    const double left = std::max(0.0, m_timer.GetRemainingTime());
    m_fProgress = m_fSeconds > 0 ? static_cast<float>((m_fSeconds - left) / m_fSeconds * 100.0) : 100.0f;
    if (m_pLabel) m_pLabel->setString(SecondsText(left));
    Redraw();
    if (!m_timer.IsTimeOut()) return;
    // Told from a schedule of its own: the target may remove the bar, which must not happen inside
    // the running update.
    unschedule(kUpdateKey);
    scheduleOnce([this](float) { Complete(); }, 0, kCompleteKey);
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
    const plat::core::Color4F fill = m_nSide == 2   ? plat::core::Color4F(0.35f, 0.45f, 1.0f, 1.0f)
                                     : m_nSide == 1 ? plat::core::Color4F(1.0f, 0.3f, 0.3f, 1.0f)
                                                    : plat::core::Color4F(0.3f, 0.85f, 0.3f, 1.0f);
    m_pDraw->drawSolidRect({0, 0}, {kWidth, kHeight}, plat::core::Color4F(0.1f, 0.1f, 0.1f, 0.85f));
    m_pDraw->drawSolidRect({2, 2}, {2 + (kWidth - 4) * m_fProgress / 100.0f, kHeight - 2}, fill);
}
