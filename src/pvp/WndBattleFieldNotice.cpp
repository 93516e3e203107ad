/*
 * Drives the battle banner in three ways: a passing text that closes after a delay, a side arrow
 * that blinks until something replaces it, and a countdown redrawn each frame. Both the passing
 * text and the countdown end in DeleteLater, which leads through Destroy to Delete. The window's
 * own action queue holds only the pending close of a passing text, so stopping all actions cancels
 * that close. The countdown runs from a schedule under kUpdateKey, with m_bCounting telling
 * whether it is registered.
 */
#include "pvp/WndBattleFieldNotice.h"

#include "controls/LabelControl.h"
#include "platform/scene/actions.h"
#include "ui/RootLayer.h"

FRAME_INSTANCE_IMPLEMENT(CWndBattleFieldNotice, CFrameLayer)
int CWndBattleFieldNotice::GetFrameId() const {
    return 1130;
}

namespace {
constexpr const char* kUpdateKey = "CWndBattleFieldNotice::OnUpdate";
}

CWndBattleFieldNotice::~CWndBattleFieldNotice() {
    unschedule(kUpdateKey);
    unschedule("CWndBattleFieldNotice::Destroy");
    ClearInstance();
}

bool CWndBattleFieldNotice::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    SetText("");
    for (int id : {kArrowRed, kArrowBlue})
        if (plat::scene::Node* arrow = GetNodeAt(static_cast<unsigned>(id))) arrow->setVisible(false);
    FrameTouchBtnRemove();
    setPositionY(getPositionY() + 300.0f);
    return true;
}

void CWndBattleFieldNotice::SetText(const std::string& text) {
    if (auto* label = Control<CLabelControl>(kLabelText)) label->SetString(text);
}

void CWndBattleFieldNotice::SetNotice(const std::string& text) {
    SetText(text);
    stopAllActions();
    runAction(plat::scene::Sequence::create(plat::scene::DelayTime::create(2.0f),
                                            plat::scene::CallFunc::create([this] { DeleteLater(); }), nullptr));
}

// A side other than 1 or 2 still sets the text but leaves both arrows hidden.
void CWndBattleFieldNotice::SetArrow(int side, const std::string& text) {
    SetText(text);
    for (int id : {kArrowRed, kArrowBlue})
        if (plat::scene::Node* arrow = GetNodeAt(static_cast<unsigned>(id))) arrow->setVisible(false);
    if (side != 1 && side != 2) return;
    plat::scene::Node* arrow = GetNodeAt(side == 1 ? kArrowRed : kArrowBlue);
    if (!arrow) return;
    // Stops the blink of an earlier call first; otherwise two endless fades would run on the same
    // arrow.
    arrow->stopAllActions();
    arrow->runAction(plat::scene::RepeatForever::create(plat::scene::Sequence::create(
        plat::scene::FadeTo::create(0.5f, 255), plat::scene::FadeTo::create(0.5f, 100), nullptr)));
    arrow->setVisible(true);
}

void CWndBattleFieldNotice::SetEndCount(double seconds, const std::string& format) {
    for (int id : {kArrowRed, kArrowBlue})
        if (plat::scene::Node* arrow = GetNodeAt(static_cast<unsigned>(id))) arrow->setVisible(false);
    m_strFormat = format;
    m_fSeconds = static_cast<float>(seconds);
    stopAllActions();
    // While a count already runs, the new seconds and format are enough: the registered update
    // reads them on its next frame.
    if (m_bCounting) return;
    m_bCounting = true;
    schedule([this](float dt) { OnUpdate(dt); }, kUpdateKey);
}

void CWndBattleFieldNotice::OnUpdate(float dt) {
    if (m_fSeconds >= 0) {
        m_fSeconds -= dt;
        // The cast drops the fraction, so a count of 3 shows 2 from its first frame, and 0 stays
        // up for the whole last second.
        SetText(FormatCount(m_strFormat, static_cast<int>(m_fSeconds)));
        if (m_fSeconds >= 0) return;
    }
    stopAllActions();
    unschedule(kUpdateKey);
    m_bCounting = false;
    DeleteLater();
}

// Deleted from a schedule of its own, never inside its running update or action.
void CWndBattleFieldNotice::DeleteLater() {
    scheduleOnce([this](float) { Destroy(); }, 0, "CWndBattleFieldNotice::Destroy");
}

void CWndBattleFieldNotice::Destroy() {
    stopAllActions();
    Delete();
}

std::string CWndBattleFieldNotice::FormatCount(const std::string& format, int seconds) {
    std::string out;
    bool placed = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // With 7 seconds, "%s left, 100%%" gives "7 left, 100%". A second "%s", or a lone '%' at
        // the very end, falls through and is copied as it stands.
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (format[i + 1] == 's' && !placed) {
                out += std::to_string(seconds);
                placed = true;
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    if (out.size() > kLongestText) out.resize(kLongestText);
    return out;
}

// ---- Installed by the floor list.
void InstallWndBattleFieldNotice() {
    INSTALL_FRAME_WINDOW(CWndBattleFieldNotice, 1130);
}
