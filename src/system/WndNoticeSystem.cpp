#include "system/WndNoticeSystem.h"

#include <new>

#include "controls/LabelControl.h"
#include "core/Language.h"
#include "core/LogText.h"
#include "data/Script.h"
#include "platform/core/log.h"
#include "resource/Scanner.h"
#include "shell/Resolution.h"
#include "shell/SystemNotice.h"
#include "social/ChatManager.h"
#include "ui/FrameLayerFinder.h"
#include "ui/RootLayer.h"

FRAME_INSTANCE_IMPLEMENT(CWndNoticeSystem, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndNoticeSystemGM, CFrameLayer)

namespace {

constexpr unsigned kColourWhite = 0xFFFFFF;
constexpr unsigned kColourPaleYellow = 0xFFFF80;
constexpr int kChatSystem = 6;
constexpr const char* kStepKey = "notice_system_step";
constexpr const char* kStepKeyGM = "notice_system_gm_step";
constexpr float kAboveHudCentre = 193.0f;
constexpr float kAboveHudCentreGM = 248.0f;
constexpr int kToastZOrder = 100000;
constexpr int kToastZOrderGM = 100001;
constexpr int kAnchorTop = 1;

// The text without its markup tags (font colours, bold, line breaks); the words stay. Each call of the
// stripper takes one nesting level, so it runs until the scanner has finished (bounded: a call that
// makes no progress cannot hold the frame).
std::string WithoutTags(const std::string& text) {
    std::string copy = text;
    CScanner scanner(copy.data(), false);
    scanner.SetErrorReport(false);
    std::string plain;
    for (size_t guard = 0; guard <= copy.size() && !scanner.IsFinished(); ++guard)
        CScript::HtmlStringDelete(scanner, plain);
    return plain;
}

void CopyToChat(const std::string& text, unsigned colour, int chatType) {
    CChatManager::GetInstance()->AddChat(WithoutTags(text), colour, chatType, 0, "", 0, 0, true, "", 0, -1, false,
                                         false);
}

// Finds the open toast of that class, or opens it at the top anchor (no guide, no opening animation)
// with its height above the HUD's centre and its z order; null when the root layer refuses it.
template <class T> T* FindOrOpen(const char* className, float aboveCentre, int zOrder) {
    CRootLayer* root = CRootLayer::PeekInstance();
    T* window = root ? dynamic_cast<T*>(root->FindFrame(className)) : nullptr;
    if (window) {
        window->setVisible(true);
        return window;
    }
    window = dynamic_cast<T*>(OPEN_UIFRAME(className, kAnchorTop, false, true));
    if (window) {
        window->setPositionY(g_hudResolution.GetCenter().y + aboveCentre);
        window->setLocalZOrder(zOrder);
    }
    return window;
}

void ShowNotice(const std::string& text, plat::core::Color3B colour, int kind, plat::core::Color3B outline,
                bool copyToChat, float seconds, bool now) {
    CWndNoticeSystem::OpenWindow(text, colour, kind, outline, copyToChat, seconds, now);
}

} // namespace

// ---- the queue -----------------------------------------------------------------------------------------

void CNoticeQueue::Add(CFrameLayer& window, NoticeSystemElem notice) {
    KeepOpen(window);
    notice.strText = ChangeHangulPostPosition(notice.strText, false);
    if (m_queue.size() > kMaxWaiting) {
        if (!m_bDropping)
            CLogText::LogMobile(plat::core::kWarn,
                                "toast: %zu toasts wait already: the oldest waiting ones are dropped", kMaxWaiting);
        m_bDropping = true;
        m_queue.erase(m_queue.begin() + 1); // the front one is on screen
    }
    m_queue.push_back(std::move(notice));
    if (m_queue.size() == 1) ShowFront(window);
}

void CNoticeQueue::AddNow(CFrameLayer& window, NoticeSystemElem notice) {
    KeepOpen(window);
    notice.strText = ChangeHangulPostPosition(notice.strText, false);
    m_queue.assign(1, std::move(notice));
    ShowFront(window);
}

void CNoticeQueue::KeepOpen(CFrameLayer& window) {
    if (!m_bClosing) return;
    window.unschedule(m_strCloseKey);
    m_bClosing = false;
}

void CNoticeQueue::ShowFront(CFrameLayer& window) {
    if (m_queue.size() <= kMaxWaiting) m_bDropping = false;
    if (auto* label = dynamic_cast<CLabelControl*>(window.GetControlAt(static_cast<unsigned>(m_nLabelId))))
        label->SetString(m_queue.front().strText);
    m_timer.Set(m_queue.front().fSeconds, false);
}

void CNoticeQueue::Step(CFrameLayer& window, const char* stepKey) {
    // A window opened without a notice waits for one.
    if (m_bClosing || m_queue.empty() || !m_timer.IsTimeOut()) return;
    m_queue.pop_front();
    if (!m_queue.empty()) return ShowFront(window);
    // Closed after this step returns: the window is not deleted inside its own call. Until the close
    // runs, a new notice calls it off (KeepOpen) and the step goes on.
    m_bClosing = true;
    m_strCloseKey = std::string(stepKey) + "_close";
    const std::string step = stepKey;
    window.scheduleOnce(
        [&window, step](float) {
            window.unschedule(step);
            window.Delete();
        },
        0, m_strCloseKey);
}

// ---- the system toast ----------------------------------------------------------------------------------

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
    CWndNoticeSystem* window = FindOrOpen<CWndNoticeSystem>("CWndNoticeSystem", kAboveHudCentre, kToastZOrder);
    if (window) {
        const Notice notice{text, colour, outline, seconds};
        if (now)
            window->AddNowText(notice);
        else
            window->AddText(notice);
    }
    if (copyToChat) CopyToChat(text, kColourWhite, kChatSystem);
    return window;
}

void CWndNoticeSystem::AddText(Notice notice) {
    m_queue.Add(*this, std::move(notice));
}

void CWndNoticeSystem::AddNowText(Notice notice) {
    m_queue.AddNow(*this, std::move(notice));
}

void CWndNoticeSystem::OnUpdate(float) {
    m_queue.Step(*this, kStepKey);
}

// ---- the operator's toast ------------------------------------------------------------------------------

int CWndNoticeSystemGM::GetFrameId() const {
    return 1310;
}

bool CWndNoticeSystemGM::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    schedule([this](float dt) { OnUpdate(dt); }, kStepKeyGM);
    FrameTouchBtnRemove();
    return built;
}

CWndNoticeSystemGM* CWndNoticeSystemGM::OpenWindow(const std::string& text, plat::core::Color3B colour, int chatType,
                                                   plat::core::Color3B outline, bool copyToChat, float seconds,
                                                   bool show) {
    if (text.empty()) return nullptr;
    CWndNoticeSystemGM* window = nullptr;
    if (show) {
        window = FindOrOpen<CWndNoticeSystemGM>("CWndNoticeSystemGM", kAboveHudCentreGM, kToastZOrderGM);
        if (window) window->AddText({text, colour, outline, seconds});
    }
    if (copyToChat) CopyToChat(text, kColourPaleYellow, chatType);
    return window;
}

void CWndNoticeSystemGM::AddText(NoticeSystemElem notice) {
    m_queue.AddNow(*this, std::move(notice));
}

void CWndNoticeSystemGM::OnUpdate(float) {
    m_queue.Step(*this, kStepKeyGM);
}

// ---- Installed by the floor list.
void InstallWndNoticeSystem() {
    // Set when its floor is installed, so that notices of windows and messages made without the start-up show.
    SetSystemNoticeHook(&ShowNotice);
    INSTALL_FRAME_WINDOW(CWndNoticeSystem, 1452);
    INSTALL_FRAME_WINDOW(CWndNoticeSystemGM, 1310);
}
