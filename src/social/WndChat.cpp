#include "social/WndChat.h"

#include "ui/RootLayer.h"
#include "net/messages/NetGameHooks.h"
#include "social/ChatManager.h"
#include "social/SocialWindows.h"

void CWndChat::SetWhisper() {
    m_bWhisper = true;
    CChatManager* chat = CChatManager::m_pInstance;
    m_strWhisperName = chat ? chat->GetWhisperUserName() : std::string();
}

namespace {

// The game connection's whisper check and slot alert reach the chat windows.
struct CChatWindowRegistrar {
    CChatWindowRegistrar() {
        SetWhisperTargetFoundHook([] {
            if (CWndChat* window = CWndChat::GetInstance()) window->SetWhisper();
            if (CWndChatWishper::GetInstance()) CRootLayer::GetInstance()->DeleteFrame("CWndChatWishper");
        });
        SetCloseChatWindowHook([] {
            if (CWndChat::GetInstance()) CRootLayer::GetInstance()->DeleteFrame("CWndChat");
        });
    }
} s_chatWindowRegistrar;

} // namespace
