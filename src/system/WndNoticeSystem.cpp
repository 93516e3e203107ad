#include "system/WndNoticeSystem.h"

#include <new>

#include "app/shell/Resolution.h"
#include "app/shell/SystemNotice.h"
#include "core/Language.h"
#include "social/ChatManager.h"
#include "ui/FrameLayerFinder.h"
#include "ui/RootLayer.h"
#include "ui/controls/LabelControl.h"

FRAME_INSTANCE_IMPLEMENT(CWndNoticeSystem, CFrameLayer)
static const CFrameLayerFinder s_frameFinder(1452, "CWndNoticeSystem");

namespace {

constexpr unsigned kColourWhite = 0xFFFFFF;
constexpr int kChatSystem = 6;
constexpr const char* kStepKey = "notice_system_step";
constexpr float kAboveHudCentre = 193.0f;
constexpr int kToastZOrder = 100000;
constexpr int kAnchorTop = 1;

// The text without its markup tags (everything from a '<' to the next '>').
std::string WithoutTags(const std::string& text) {
    std::string plain;
    plain.reserve(text.size());
    bool inTag = false;
    for (char c : text) {
        if (c == '<') inTag = true;
        if (!inTag) plain += c;
        if (c == '>') inTag = false;
    }
    return plain;
}

void ShowNotice(const std::string& text, plat::core::Color3B colour, int kind, plat::core::Color3B outline,
                bool copyToChat, float seconds, bool now) {
    CWndNoticeSystem::OpenWindow(text, colour, kind, outline, copyToChat, seconds, now);
}

// Set when the library loads, so that notices of windows and messages made without the start-up show.
const struct CSystemNoticeRegistrar {
    CSystemNoticeRegistrar() { SetSystemNoticeHook(&ShowNotice); }
} s_systemNoticeRegistrar;

} // namespace

int CWndNoticeSystem::GetFrameId() const {
    return 1452;
}

bool CWndNoticeSystem::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    schedule([this](float dt) { OnUpdate(dt); }, kStepKey);
    FrameTouchBtnRemove();
    return built;
}

CWndNoticeSystem* CWndNoticeSystem::OpenWindow(const std::string& text, plat::core::Color3B colour, int,
                                               plat::core::Color3B outline, bool copyToChat, float seconds, bool now) {
    if (text.empty()) return nullptr;
    CRootLayer* root = CRootLayer::PeekInstance();
    CWndNoticeSystem* window = root ? dynamic_cast<CWndNoticeSystem*>(root->FindFrame("CWndNoticeSystem")) : nullptr;
    const bool opened = !window;
    if (opened) window = dynamic_cast<CWndNoticeSystem*>(OPEN_UIFRAME("CWndNoticeSystem", kAnchorTop, false, true));
    if (window) {
        if (opened)
            window->setPositionY(g_hudResolution.GetCenter().y + kAboveHudCentre);
        else
            window->setVisible(true);
        const Notice notice{text, colour, outline, seconds};
        if (now)
            window->AddNowText(notice);
        else
            window->AddText(notice);
        if (opened) window->setLocalZOrder(kToastZOrder);
    }
    if (copyToChat)
        CChatManager::GetInstance()->AddChat(WithoutTags(text), kColourWhite, kChatSystem, 0, "", 0, 0, true, "", 0,
                                             -1, false, false);
    return window;
}

void CWndNoticeSystem::AddText(Notice notice) {
    notice.strText = ChangeHangulPostPosition(notice.strText, false);
    m_queueNotice.push_back(std::move(notice));
    if (m_queueNotice.size() == 1) ShowFront();
}

void CWndNoticeSystem::AddNowText(Notice notice) {
    notice.strText = ChangeHangulPostPosition(notice.strText, false);
    m_queueNotice.assign(1, std::move(notice));
    m_bClosing = false;
    ShowFront();
}

void CWndNoticeSystem::ShowFront() {
    if (auto* label = dynamic_cast<CLabelControl*>(GetControlAt(kTextLabel))) label->SetString(m_queueNotice.front().strText);
    m_timerNotice.Set(m_queueNotice.front().fSeconds, false);
}

void CWndNoticeSystem::OnUpdate(float) {
    // A window opened without a notice waits for one.
    if (m_bClosing || m_queueNotice.empty() || !m_timerNotice.IsTimeOut()) return;
    m_queueNotice.pop_front();
    if (!m_queueNotice.empty()) return ShowFront();
    // Closed after this step returns: the window is not deleted inside its own call.
    m_bClosing = true;
    unschedule(kStepKey);
    scheduleOnce([this](float) { Delete(); }, 0, "notice_system_close");
}
