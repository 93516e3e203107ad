/*
 * Sends the request to make an item and passes the two answers on to whoever registered a hook for
 * them. One static handler object serves the connection, and AddMessage ties each incoming number
 * to its method. An answer is read completely and tested for missing bytes before any hook runs,
 * so a truncated message changes nothing on screen.
 */
#include "itemuse/NetMsgSynthesis.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/Registered.h"
#include "data/LocalText.h"
#include "item/Item.h"
#include "net/NetGameBase.h"
#include "net/NetGameNotice.h"
#include "world/User2D.h"

namespace {
CNetMsgSynthesis s_handler;
} // namespace

CNetMsgSynthesis* CNetMsgSynthesis::GetInstance() {
    return &s_handler;
}

void CNetMsgSynthesis::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgSynthesis> kTable[] = {
        {2433, &CNetMsgSynthesis::OnSynthesisResult},
        {2437, &CNetMsgSynthesis::OnSynthesisLimitCnt},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

// The arguments are narrowed to the widths of the message: a count of 65537 would go out as 1. A
// material choice of -1 passes through signed char and travels as the byte 255.
void CNetMsgSynthesis::SendSynthesisStart(int recipeId, int count, int materialChoice) {
    SendRequest(GetNetManager(), 2432, static_cast<unsigned>(recipeId), static_cast<unsigned short>(count),
                static_cast<unsigned char>(static_cast<signed char>(materialChoice)));
}

IMPLEMENT_REGISTERED_SLOT_GETTER(CNetMsgSynthesis::ResultHook, s_pfnResult, CNetMsgSynthesis::SetResultHook,
                                 CNetMsgSynthesis::GetResultHook)

IMPLEMENT_REGISTERED_SLOT(CNetMsgSynthesis::MadeItemHook, s_pfnMadeItem, CNetMsgSynthesis::SetMadeItemHook)

void CNetMsgSynthesis::OnSynthesisResult(CAr& ar, CObj2D* obj) {
    CUser2D* user = netgame::AsUser(obj);
    if (!user || static_cast<CMover2D*>(user) != CMover2D::GetActMover()) return;
    const int result = ar.GetByte();
    // Tested after the read, so `result` means nothing until this has passed.
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "making result: an empty 2433 is dropped");
        return;
    }
    bool mailed = false;
    CItem made;
    // The mail flag and the item record follow for result 1 alone; with other codes `mailed` stays
    // false and `made` stays unused.
    if (result == 1) {
        mailed = ar.GetBool();
        // The item record is read within the bytes the message has left.
        if (ar.IsShortRead() || !made.Serialize(ar) || ar.IsShortRead()) {
            CLogText::LogMobile(plat::core::kInfo,
                                "making result: a 2433 whose item does not fit its bytes is dropped");
            return;
        }
    }
    if (ResultHook tell = s_pfnResult) tell(result);
    // The item is a local of this handler and is gone when it returns, so the hook must copy
    // whatever it wants to keep.
    if (result == 1)
        if (MadeItemHook show = s_pfnMadeItem) show(&made);
    if (mailed) netgame::ShowOkBox(LocalText("가방 공간이 부족하여 제작품이 우편으로 발송되었습니다"));
}

IMPLEMENT_REGISTERED_SLOT(CNetMsgSynthesis::MakeLimitHook, s_pfnMakeLimit, CNetMsgSynthesis::SetMakeLimitHook)

void CNetMsgSynthesis::OnSynthesisLimitCnt(CAr& ar, CObj2D*) {
    const unsigned recipe = ar.GetUnsigned();
    const int count = ar.GetWord();
    // One test after both reads covers either field being cut off.
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "making limit: a short 2437 is dropped");
        return;
    }
    if (s_pfnMakeLimit) s_pfnMakeLimit(static_cast<int>(recipe), count);
}

// Codes 3 to 5, and any other without a case, give an empty string, so a caller has to be ready
// for no text.
std::string CNetMsgSynthesis::ResultText(int result) {
    switch (result) {
    case 0: return LocalText("합성에 실패하였습니다.");
    case 1: return LocalText("합성에 성공하였습니다.");
    case 2: return LocalText("합성에 실패하여 파괴되었습니다.");
    case 6: return LocalText("합성에 실패하여 메인아이템만 돌려받았습니다.");
    case 7: return LocalText("합성에 실패했으나 아이탬을 모두 돌려받았습니다.");
    case 8: return LocalText("합성에 실패하여 아이탬이 모두 파괴되었습니다.");
    default: return "";
    }
}

// ---- Installed by the floor list.
void InstallNetMsgSynthesis() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgSynthesis>(60);
}
