#include "event/EventExchange.h"

#include "item/enhance/WndMakingInfo.h"
#include "item/use/NetMsgSynthesis.h"
#include "item/windows/ItemWindowHooks.h"

CEventExchange* CEventExchange::GetInstance() {
    static CEventExchange exchange;
    return &exchange;
}

void CEventExchange::UpdateMakeLimitInfo(int recipeId, int count) {
    m_mapMakeCount[recipeId] = count;
    if (CWndMakingInfo* making = CWndMakingInfo::GetInstance()) making->UpdateSelItemInfo();
}

int CEventExchange::GetMakeCount(int recipeId) const {
    const auto found = m_mapMakeCount.find(recipeId);
    return found == m_mapMakeCount.end() ? 0 : found->second;
}

namespace {

// The crafting connection hands the making counts to the exchange event; the making window's rows read
// them from it.
const struct CMakeLimitRegistrar {
    CMakeLimitRegistrar() {
        CNetMsgSynthesis::SetMakeLimitHook(
            [](int recipeId, int count) { CEventExchange::GetInstance()->UpdateMakeLimitInfo(recipeId, count); });
        SetMakeCountSource([](int recipeKey) { return CEventExchange::GetInstance()->GetMakeCount(recipeKey); });
    }
} g_makeLimitRegistrar;

// The tooltip's exchange-event ticket asks whether an exchange event runs.
const struct CExchangeTicketRegistrar {
    CExchangeTicketRegistrar() {
        CItemWindowHooks::Get().pfnExchangeEvent = [] {
            CEventExchange* exchange = CEventExchange::GetInstance();
            return exchange && exchange->IsEvent();
        };
    }
} g_exchangeTicketRegistrar;

} // namespace
