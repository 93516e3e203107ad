/*
 * Feeds the integration-event messages into CIntegrationEventChar, which parses the lists from the
 * archive and keeps the result. The handler only skips leading fields, chooses which of the
 * model's readers run and in what order, and sends the matching requests. Requests and answers
 * share their codes, and the chatting connection's 3057 joins the same path as the game
 * connection's.
 */
#include "event/NetMsgIntegrationEvent.h"

#include "core/Ar.h"
#include "event/IntegrationEventChar.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"

namespace {
CNetMsgIntegrationEvent s_handler;

// Asked anew on each use and tested for null, so a message that arrives without the model is
// ignored.
CIntegrationEventChar* Events() {
    return CIntegrationEventChar::GetInstance();
}
} // namespace

CNetMsgIntegrationEvent* CNetMsgIntegrationEvent::GetInstance() {
    return &s_handler;
}

void CNetMsgIntegrationEvent::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgIntegrationEvent> kTable[] = {
        {3056, &CNetMsgIntegrationEvent::OnIntegrationEventGetReward},
        {3057, &CNetMsgIntegrationEvent::OnIntegrationEventUpdateEvent},
        {3058, &CNetMsgIntegrationEvent::OnIntegrationEventUpdateCharInfo},
        {3059, &CNetMsgIntegrationEvent::OnIntegrationEventUpdateCharListInfo},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

void CNetMsgIntegrationEvent::OnIntegrationEventGetReward(CAr& ar, CObj2D*) {
    // These 13 bytes are read only to move the archive on to the lists behind them.
    ar.GetBool();
    for (int n = 0; n < 3; ++n) ar.GetUnsigned();
    if (ar.IsShortRead() || !Events()) return;
    // The progress list starts where the event list ends. If the first reader fails, that position
    // is unknown, so the second must not run.
    if (Events()->SerializeClientEvent(ar)) Events()->SerializeClientInfo(ar, false);
}

void CNetMsgIntegrationEvent::OnIntegrationEventUpdateEvent(CAr& ar, CObj2D*) {
    if (Events()) Events()->SerializeClientEvent(ar);
}

void CNetMsgIntegrationEvent::OnIntegrationEventUpdateCharInfo(CAr& ar, CObj2D*) {
    if (Events()) Events()->SerializeClientInfo(ar, false);
}

void CNetMsgIntegrationEvent::OnIntegrationEventUpdateCharListInfo(CAr& ar, CObj2D*) {
    if (Events()) Events()->SerializeClientRankList(ar);
}

void CNetMsgIntegrationEvent::SendIntegrationEventGetReward(int first, int second, int third) {
    SendRequest(GetNetManager(), 3056, first, second, third);
}

void CNetMsgIntegrationEvent::SendIntegrationEventUpdateEvent() {
    SendRequest(GetNetManager(), 3057);
}

void CNetMsgIntegrationEvent::SendIntegrationEventUpdateCharInfo() {
    SendRequest(GetNetManager(), 3058);
}

void CNetMsgIntegrationEvent::SendIntegrationEventUpdateCharListInfo(int first, int second, int third) {
    // A zero first argument is dropped here, so callers need not test for it; the other two
    // arguments may be 0.
    if (first == 0) return;
    SendRequest(GetNetManager(), 3059, static_cast<unsigned>(first), static_cast<unsigned>(second),
                static_cast<unsigned>(third));
}

// ---- Installed by the floor list.
void InstallNetMsgIntegrationEvent() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgIntegrationEvent>(360);
    SetChattingForwards({
        {3057, [](CAr& ar) { CNetMsgIntegrationEvent::GetInstance()->OnIntegrationEventUpdateEvent(ar, nullptr); }},
    });
}
