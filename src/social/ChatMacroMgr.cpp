/*
 * Keeps the battle chat macros read from the login record and passes a pressed one to the
 * registered sender. The reader set at install feeds the login block to SerializeClient;
 * SendMacroChat sends only while one of the three battle channels is set and a sender is
 * registered.
 */
#include "social/ChatMacroMgr.h"

#include <new>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/Registered.h"
#include "core/Singleton.h"
#include "world/LoginRecordBlocks.h"

IMPLEMENT_REGISTERED_SLOT(CChatMacroMgr::MacroSender, s_pfnSender, CChatMacroMgr::SetMacroSender)

CChatMacroMgr::CChatMacroMgr() : m_vecMacro(kMacroCount) {}

IMPLEMENT_SINGLETON_WITH_GLOBAL(CChatMacroMgr)

void CChatMacroMgr::SerializeClient(CAr& ar) {
    m_vecMacro.assign(kMacroCount, CChatMacroInfo());
    for (CChatMacroInfo& macro : m_vecMacro) {
        // Read into a local first, so a record cut short midway leaves its entry empty instead of
        // half filled.
        CChatMacroInfo read;
        read.byNumber = ar.GetByte();
        read.bFlag = ar.GetBool();
        read.strText = ar.GetString();
        if (ar.IsShortRead()) {
            CLogText::LogMobile(plat::core::kInfo, "chat macros: the record is cut short; the rest stay empty");
            return;
        }
        macro = read;
    }
}

void CChatMacroMgr::SendMacroChat(int number, std::string text) {
    if (m_nChannel != CHANNEL_SIEGE && m_nChannel != CHANNEL_BATTLEFIELD && m_nChannel != CHANNEL_AGITWAR) return;
    // Only number 0 on the battlefield keeps its text: number 3 there, or number 0 in a siege,
    // goes out with an empty one.
    if (number != 0 || m_nChannel != CHANNEL_BATTLEFIELD) text.clear();
    if (!s_pfnSender) {
        CLogText::LogMobile(plat::core::kInfo, "chat macros: no battle to send macro %d to", number);
        return;
    }
    s_pfnSender(m_nChannel, number, text);
}

// ---- Installed by the floor list.
void InstallChatMacroMgr() {
    SetLoginBlockReader(ELoginBlock::kChatMacros, [](CAr& ar) {
        CChatMacroMgr* macros = CChatMacroMgr::GetInstance();
        if (macros) macros->SerializeClient(ar);
        return macros && !ar.IsShortRead();
    });
}
