/*
 * Opens the contents remote talk, or reuses the open one, and stores its texts. A static registrar
 * connects it to the game connection's hook.
 */
#include "quest/windows/WndContentsRemoteTalk.h"

#include "ui/RootLayer.h"
#include "net/messages/NetGameHooks.h"

CWndContentsRemoteTalk* CWndContentsRemoteTalk::OpenWindow(const std::string& portrait,
                                                           const std::string& name, const std::string& text) {
    CWndContentsRemoteTalk* window = GetInstance();
    if (!window) {
        CRootLayer::GetInstance()->OpenUIFrame("CWndContentsRemoteTalk", 0, false, true);
        // Read again after opening; if it is still null, the caller gets null.
        window = GetInstance();
    }
    if (!window) return nullptr;
    // A second talk overwrites the texts of the first; nothing is queued.
    window->m_strPortrait = portrait;
    window->m_strName = name;
    window->m_strText = text;
    return window;
}

namespace {

// The game connection's remote talks open this window.
struct CRemoteTalkRegistrar {
    CRemoteTalkRegistrar() {
        SetRemoteTalkHook([](const std::string& portrait, const std::string& name, const std::string& text) {
            CWndContentsRemoteTalk::OpenWindow(portrait, name, text);
        });
    }
} s_remoteTalkRegistrar;

} // namespace
