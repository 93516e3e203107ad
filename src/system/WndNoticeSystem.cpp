#include "system/WndNoticeSystem.h"

#include <new>

#include "app/shell/SystemNotice.h"
#include "social/ChatManager.h"
#include "ui/FrameLayerFinder.h"

FRAME_INSTANCE_IMPLEMENT(CWndNoticeSystem, CFrameLayer)
static const CFrameLayerFinder s_frameFinder(1452, "CWndNoticeSystem");

namespace {

constexpr unsigned kColourWhite = 0xFFFFFF;
constexpr int kChatSystem = 6;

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

CWndNoticeSystem* CWndNoticeSystem::OpenWindow(const std::string& text, plat::core::Color3B colour, int,
                                               plat::core::Color3B outline, bool copyToChat, float seconds, bool now) {
    if (text.empty()) return nullptr;
    if (!m_pInstance) OPEN_UIFRAME("CWndNoticeSystem", 0, false, false);
    CWndNoticeSystem* window = m_pInstance;
    if (window) {
        const Notice notice{text, colour, outline, seconds};
        if (now)
            window->AddNowText(notice);
        else
            window->AddText(notice);
    }
    if (copyToChat)
        CChatManager::GetInstance()->AddChat(WithoutTags(text), kColourWhite, kChatSystem, 0, "", 0, 0, false, "", 0,
                                             0, false, false);
    return window;
}
