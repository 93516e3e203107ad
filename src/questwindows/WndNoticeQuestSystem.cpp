/*
 * Shows quest notices one at a time from a queue whose front entry is the one on screen.
 * OpenWindow finds the open toast or opens one, then hands it the text through AddNowText, which
 * replaces the queue, while AddText appends behind the current entry. ShowFront writes the front
 * entry to the label and starts its timer. OnUpdate, scheduled in Initialize, removes the front
 * when that timer runs out and either shows the next entry or closes the window.
 */
#include "questwindows/WndNoticeQuestSystem.h"

#include "controls/LabelControl.h"
#include "core/Language.h"
#include "core/LogText.h"
#include "net/ChatService.h"
#include "shell/Resolution.h"
#include "ui/RootLayer.h"

FRAME_INSTANCE_IMPLEMENT(CWndNoticeQuestSystem, CFrameLayer)

namespace {
constexpr const char* kStepKey = "notice_quest_step";
constexpr int kChatSystemType = 6;
constexpr unsigned kChatOrange = 0xFFA200; // (255, 162, 0)
} // namespace

bool CWndNoticeQuestSystem::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    schedule([this](float dt) { OnUpdate(dt); }, kStepKey);
    FrameTouchBtnRemove();
    return built;
}

void CWndNoticeQuestSystem::OpenWindow(const std::string& text, plat::core::Color3B firstColour, int,
                                       plat::core::Color3B secondColour, bool toChat, float seconds) {
    if (text.empty()) return;
    CRootLayer* root = CRootLayer::PeekInstance();
    if (CFrameLayer* open = root ? root->FindFrame("CWndNoticeQuestSystem") : nullptr) {
        open->setVisible(true);
        if (auto* toast = dynamic_cast<CWndNoticeQuestSystem*>(open))
            toast->AddNowText(text, firstColour, secondColour, seconds);
    } else if (auto* toast =
                   dynamic_cast<CWndNoticeQuestSystem*>(OPEN_UIFRAME("CWndNoticeQuestSystem", 1, true, true))) {
        toast->setPositionY(static_cast<float>(g_uiResolution.GetBottom()) + 155.0f);
        toast->AddNowText(text, firstColour, secondColour, seconds);
        toast->setLocalZOrder(0);
    }
    // Runs whether or not a toast could be opened, and sends the text as given, without the
    // ChangeHangulPostPosition pass that the queued copy gets.
    if (toChat)
        GetChatService().AddChat(text, kChatOrange, kChatSystemType, 0, "", 0, 0, true, "", 0, -1, false, false);
}

void CWndNoticeQuestSystem::AddNowText(const std::string& text, plat::core::Color3B first, plat::core::Color3B second,
                                       float seconds) {
    m_queueNotice.clear();
    m_queueNotice.push_back({ChangeHangulPostPosition(text, false), first, second, seconds});
    m_bClosing = false;
    ShowFront();
}

void CWndNoticeQuestSystem::AddText(const std::string& text, plat::core::Color3B first, plat::core::Color3B second,
                                    float seconds) {
    // Taken before the push: only an entry that lands in an empty queue may call ShowFront, since
    // otherwise the timer of the notice on screen would restart.
    const bool empty = m_queueNotice.empty();
    // The size includes the entry on screen, so 11 means one shown and ten waiting. A twelfth
    // notice then erases index 1, leaving 10, and the push brings the queue back to 11.
    if (m_queueNotice.size() > kMaxWaiting) {
        if (!m_bDropping)
            CLogText::LogMobile(plat::core::kWarn, "quest toast: %zu wait already: the oldest waiting ones are dropped",
                                kMaxWaiting);
        m_bDropping = true;
        m_queueNotice.erase(m_queueNotice.begin() + 1); // the front one is on screen
    }
    m_queueNotice.push_back({ChangeHangulPostPosition(text, false), first, second, seconds});
    if (empty) ShowFront();
}

// Leaves the entry in the queue; OnUpdate pops it once its time is over. The drop flag clears when
// at most 10 entries remain, so the next overflow logs again.
void CWndNoticeQuestSystem::ShowFront() {
    if (m_queueNotice.empty()) return;
    if (m_queueNotice.size() <= kMaxWaiting) m_bDropping = false;
    SetControlText<CLabelControl>(kTextLabel, m_queueNotice.front().strText);
    m_timerNotice.Set(m_queueNotice.front().fSeconds, false);
}

void CWndNoticeQuestSystem::OnUpdate(float) {
    if (m_bClosing || !m_timerNotice.IsTimeOut()) return;
    if (!m_queueNotice.empty()) m_queueNotice.pop_front();
    if (m_queueNotice.empty()) {
        // Closed after this step returns: the window is not deleted inside its own call.
        m_bClosing = true;
        // Uses the key given in Initialize, so no further step runs while the deletion is pending.
        unschedule(kStepKey);
        scheduleOnce([this](float) { Delete(); }, 0, "notice_quest_close");
        return;
    }
    ShowFront();
}

// ---- Installed by the floor list.
void InstallWndNoticeQuestSystem() {
    INSTALL_FRAME_WINDOW(CWndNoticeQuestSystem, CWndNoticeQuestSystem::kFrameId);
}
