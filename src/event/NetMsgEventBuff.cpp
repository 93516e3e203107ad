/*
 * Hands event-buff messages from both connections to CEventBuffMgr, which reads the list bodies
 * itself. If the manager does not exist the message is left unread.
 */
#include "event/NetMsgEventBuff.h"

#include "core/Ar.h"
#include "event/EventBuffMgr.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"

namespace {
CNetMsgEventBuff s_handler;
} // namespace

CNetMsgEventBuff* CNetMsgEventBuff::GetInstance() {
    return &s_handler;
}

void CNetMsgEventBuff::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgEventBuff> kTable[] = {
        {2160, &CNetMsgEventBuff::OnEventBuffAdd},
        {2161, &CNetMsgEventBuff::OnEventBuffRemove},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

void CNetMsgEventBuff::OnEventBuffAdd(CAr& ar, CObj2D*) {
    if (CEventBuffMgr* buffs = CEventBuffMgr::GetInstance()) buffs->EventBuffAdd(ar);
}

void CNetMsgEventBuff::OnEventBuffRemove(CAr& ar, CObj2D*) {
    if (CEventBuffMgr* buffs = CEventBuffMgr::GetInstance()) buffs->EventBuffRemove(ar);
}

// Has no row in the table of AddMessage; it is reached only through the chatting forward of 3224.
void CNetMsgEventBuff::OnContentOpenSupport(CAr& ar, CObj2D*) {
    const bool on = ar.GetByte() != 0;
    // An empty body must not count as "off", so the switch stays as it was after a short read.
    if (ar.IsShortRead()) return;
    if (CEventBuffMgr* buffs = CEventBuffMgr::GetInstance()) buffs->SetContentOpenSupport(on);
}

// ---- Installed by the floor list.
void InstallNetMsgEventBuff() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgEventBuff>(200);
    // The forwards pass a null object, which these readers ignore.
    SetChattingForwards({
        {2162, [](CAr& ar) { CNetMsgEventBuff::GetInstance()->OnEventBuffAdd(ar, nullptr); }},
        {3224, [](CAr& ar) { CNetMsgEventBuff::GetInstance()->OnContentOpenSupport(ar, nullptr); }},
    });
}
