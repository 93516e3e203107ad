/*
 * Runs queued broadcast texts across a HUD strip one label at a time. PushText fills a waiting
 * queue; OnUpdate, called through the strip interface that InstallWndHudNotice registers, takes
 * the next text only when no label is left on the strip, then moves, holds and removes that label.
 * The label's position together with the held time tells which phase it is in; no separate state
 * is stored. Two switches hide the strip: one from the block table, which also stops all progress,
 * and SetVisible, which hides it while the queue runs on.
 */
#include "system/WndHudNotice.h"

#include <new>

#include "controls/ScrollControl.h"
#include "core/Language.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/PropBlockWnd.h"
#include "hud/HudInstance.h"
#include "platform/scene/sprite.h"
#include "shell/SystemNotice.h"
#include "social/ChatManager.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayerFinder.h"
#include "ui/Label.h"
#include "ui/ScrollViewEx.h"

FRAME_INSTANCE_IMPLEMENT(CWndHudNotice, CFrameLayer)

namespace {

using plat::core::Size;
using plat::core::Vec2;

constexpr unsigned kColourWhite = 0xFFFFFF;
constexpr int kChatSystem = 6;
constexpr int kBroadcastFont = 32;
constexpr float kEntrySpeed = 700.f;
constexpr float kAcceleration = 300.f;
constexpr float kGoneMargin = 20.f;
// The strip without its background picture: a readable single line.
const Size kFallbackSize(600, 40);

// The field menu and the zone layer reach the strip through this.
struct CHudNoticeStrip final : IHudNoticeStrip {
    plat::scene::Node* Create() override { return CWndHudNotice::create(); }
    void OnUpdate(float dt) override {
        if (CWndHudNotice* strip = CWndHudNotice::GetInstance()) strip->OnUpdate(dt);
    }
    void SetVisible(bool visible) override {
        if (CWndHudNotice* strip = CWndHudNotice::GetInstance()) strip->SetVisible(visible);
    }
};
// Holds no strip pointer: each call looks the instance up again, so a step or a visibility change
// without a strip does nothing.
CHudNoticeStrip s_strip;

} // namespace

CWndHudNotice* CWndHudNotice::create() {
    return CreateHudInstance<CWndHudNotice>();
}

CWndHudNotice::~CWndHudNotice() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndHudNotice::init() {
    if (!CFrameLayer::init()) return false;
    SetFrameId(kFrameId);
    Size size = kFallbackSize;
    if (plat::scene::Sprite* back = CFactoryControl::MakeSprite(
            MakePathWithDir(PrefixPath::gui, "ui_broad_casting_back.png"), Vec2(0, 0), Vec2(0, 0))) {
        addChild(back);
        size = back->getContentSize();
    } else {
        CLogText::LogMobile(plat::core::kInfo, "hud notice: no strip background; a plain strip of %.0f x %.0f",
                            size.width, size.height);
    }
    setContentSize(size);
    setAnchorPoint(Vec2(0, 0));
    m_pClip =
        CFactoryControl::MakeScrollControl(Vec2(0, 0), size, size, 1, false, false, plat::core::Color4B(0, 0, 0, 0));
    if (m_pClip) {
        addChild(m_pClip);
        // Touch is off because the scroll view serves only to clip the label; a drag would shift
        // the layer under the animation.
        if (m_pClip->GetScrollView()) m_pClip->GetScrollView()->setTouchEnabled(false);
    }
    return true;
}

void CWndHudNotice::PushText(const std::string& text, plat::core::Color3B colour) {
    // A full queue refuses the newcomer and keeps the older broadcasts in order.
    if (m_queueWaiting.size() >= kMaxWaiting) return;
    m_queueWaiting.push_back({ChangeHangulPostPosition(text, false), colour});
}

// The front broadcast's label just beyond the right edge, vertically centred; its chat line now.
void CWndHudNotice::Enter() {
    // Taken out before pop_front, which destroys the queue's entry.
    const HudNoticeItems item = std::move(m_queueWaiting.front());
    m_queueWaiting.pop_front();
    const Size size = getContentSize();
    CLabel* label = CFactoryControl::MakeLabel(item.strText, Vec2(size.width, size.height / 2), kBroadcastFont, 0,
                                               Vec2(0, 0.5f), false, false);
    // Written before the label is checked, so a broadcast whose label fails still reaches the
    // chat.
    if (CChatManager* chat = CChatManager::GetInstance())
        chat->AddChat(item.strText, kColourWhite, kChatSystem, 0, "", 0, 0, true, "", 0, -1, true, false);
    if (!label || !m_pClip || !m_pClip->GetLayer()) {
        CLogText::LogMobile(plat::core::kInfo, "hud notice: the broadcast's label could not be made; skipped");
        return;
    }
    label->setColor(item.colour);
    m_pClip->GetLayer()->addChild(label);
    m_queueLabels.push_back(label);
    m_fSpeed = kEntrySpeed;
    m_fAcceleration = kAcceleration;
    m_fHeld = 0;
}

void CWndHudNotice::OnUpdate(float dt) {
    CPropBlockWnd* blocks = CPropBlockWnd::GetInstance();
    // Returning here freezes the label, the hold time and the queue; they go on from the same
    // point once the block lifts.
    if (blocks && !blocks->m_bHudNoticeVisible) {
        setVisible(false);
        return;
    }
    if (!m_queueWaiting.empty() && m_queueLabels.empty()) Enter();
    setVisible(!m_queueLabels.empty());
    if (!m_queueLabels.empty()) {
        CLabel* label = m_queueLabels.front();
        const float width = getContentSize().width, w = label->getContentSize().width;
        const float centred = (width - w) / 2;
        float x = label->getPositionX();
        // Pins the label at the centre until the hold time is used up. Speed and acceleration are
        // reset on each held step, so the way out starts like the way in.
        if (x <= centred && m_fHeld < kHoldSeconds) {
            m_fHeld += dt;
            m_fSpeed = kEntrySpeed;
            m_fAcceleration = kAcceleration;
            label->setPositionX(centred);
            if (!m_bVisible) setVisible(false);
            return;
        }
        // Added once per call, not scaled by dt: the first moving step already runs at 1000 points
        // a second.
        m_fSpeed += m_fAcceleration;
        x -= m_fSpeed * dt;
        // On reaching the centre before the hold, the label is put 10 points past it, so the next
        // step surely meets the hold test and pins it. With a 600 wide strip and a 200 wide label:
        // centre 200, placed at 190, then held at 200.
        label->setPositionX(m_fHeld < kHoldSeconds && x <= centred ? centred - 10 : x);
        if (label->getPositionX() + w + kGoneMargin < 0) {
            // Leaves the queue before its parent lets go of it, since that may free the label.
            m_queueLabels.pop_front();
            label->removeFromParent();
        }
    }
    // Comes last because the line that shows a strip with a label would otherwise undo
    // SetVisible(false).
    if (!m_bVisible) setVisible(false);
}

// ---- Installed by the floor list.
void InstallWndHudNotice() {
    SetHudNoticeStrip(&s_strip);
    INSTALL_FRAME_WINDOW(CWndHudNotice, CWndHudNotice::kFrameId);
}
