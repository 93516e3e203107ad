#include "event/NetMsgEventBuff.h"

#include "core/Ar.h"
#include "event/EventBuffMgr.h"
#include "net/NetChatting.h"

namespace {
CNetMsgEventBuff s_handler;
} // namespace

CNetMsgEventBuff* CNetMsgEventBuff::GetInstance() {
    return &s_handler;
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgEventBuff> s_netMsgHandlerRegistrar(200);

// The announcements the chatting connection passes on to the event buffs: a reset of the buff list,
// and 3224 (u8 flag) turning the content-open support on or off.
static const CChattingForwardRegistrar s_chattingForwards({
    {2162,
     [](CAr& ar) {
         if (CEventBuffMgr* buffs = CEventBuffMgr::GetInstance()) buffs->SerializeClient(ar);
     }},
    {3224,
     [](CAr& ar) {
         const bool on = ar.GetByte() != 0;
         if (CEventBuffMgr* buffs = CEventBuffMgr::GetInstance()) buffs->SetContentOpenSupport(on);
     }},
});
