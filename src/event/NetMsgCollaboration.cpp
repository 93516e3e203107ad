/*
 * Sends the collaboration event's registration and claims, and turns the server's refusal of a
 * claim into a message box. Requests go out under three codes, but 3005 alone has a reader here.
 * The handler keeps no state between a claim and its answer.
 */
#include "event/NetMsgCollaboration.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/LocalText.h"
#include "net/NetGameBase.h"
#include "ui/WndAlert.h"

namespace {
CNetMsgCollaboration s_handler;

constexpr unsigned kValueBytes = 4;

// The default text answers for every result outside 1 to 3; the caller never asks for 0.
const char* ResultText(int result) {
    switch (result) {
    case 1: return "이미 받은 보상입니다.";
    case 2: return "페어ID가 등록되어 있지 않습니다.";
    case 3: return "보상이 없습니다.";
    default: return "알 수 없는 문제로 요청에 실패했습니다.";
    }
}
} // namespace

CNetMsgCollaboration* CNetMsgCollaboration::GetInstance() {
    return &s_handler;
}

void CNetMsgCollaboration::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgCollaboration> kTable[] = {
        {3005, &CNetMsgCollaboration::OnCollaborationReward},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

void CNetMsgCollaboration::OnCollaborationReward(CAr& ar, CObj2D*) {
    const int result = ar.GetWord();
    ar.GetInt();
    const unsigned count = ar.GetWord();
    // The count is weighed against the remaining bytes before the loop, so 10 values need 40
    // bytes.
    if (!ar.CountFits(count, kValueBytes, "collaboration reward", "values", true)) return;
    for (unsigned n = 0; n < count; ++n) ar.GetInt();
    // Tested before the box opens, so a truncated answer shows nothing.
    if (ar.IsShortRead()) return;
    if (result != 0) CWndAlert::OpenWindow(LocalText(ResultText(result)), 1, {}, 300, 144);
}

void CNetMsgCollaboration::SendPairUserid(const std::string& userId) {
    SendRequest(GetNetManager(), 3007, userId);
}

void CNetMsgCollaboration::SendCollaborationReward(int value) {
    SendRequest(GetNetManager(), 3005, value);
}

void CNetMsgCollaboration::SendCollaborationReward(int first, int second) {
    SendRequest(GetNetManager(), 3008, first, second);
}

// ---- Installed by the floor list.
void InstallNetMsgCollaboration() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgCollaboration>(340);
}
