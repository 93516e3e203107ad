/*
 * Sends the infinite tower's requests and adapts the screen to its answers. A successful entry
 * hides the quest HUD and closes the chat window, and the later 2662 answer shows the HUD again; a
 * refused entry opens a box instead. The remaining count goes to the active player, and the other
 * answers are ignored or read and dropped.
 */
#include "dungeon/NetMsgInfiniteTower.h"

#include "core/Ar.h"
#include "data/LocalText.h"
#include "menus/WndConvenientMenu.h"
#include "net/NetGameBase.h"
#include "quest/QuestHUD.h"
#include "social/WndChat.h"
#include "ui/WndAlert.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"

namespace {
CNetMsgInfiniteTower s_handler;

// Indexed by result code. Both ends are null: 0 is the successful entry and 8 shows no box.
const char* const kEnterKeys[] = {
    nullptr,
    "레벨 제한으로 무한의 탑에 입장하실 수 없습니다.",
    "무한의 탑 일일 입장 횟수 및 무료 입장권을 모두 소비하여 입장할 수 없습니다.",
    "무한의 탑이 없습니다.",
    "소울이 부족합니다.",
    "무한의 탑 무료입장을 하셨습니다.",
    "무한의 탑에 입장한 상태입니다.",
    "무한의 탑은 개인 던전입니다.",
    nullptr,
};
} // namespace

CNetMsgInfiniteTower* CNetMsgInfiniteTower::GetInstance() {
    return &s_handler;
}

void CNetMsgInfiniteTower::AddMessage() {
    // Several codes share a handler: four are ignored with their bodies unread, and 2658 and 2663
    // each give up a single byte.
    static const CNetGameBase::HandlerRow<CNetMsgInfiniteTower> kTable[] = {
        {2656, &CNetMsgInfiniteTower::OnInfiniteTowerEnter},
        {2657, &CNetMsgInfiniteTower::OnInfiniteTowerIgnored},
        {2659, &CNetMsgInfiniteTower::OnInfiniteTowerIgnored},
        {2660, &CNetMsgInfiniteTower::OnInfiniteTowerIgnored},
        {2664, &CNetMsgInfiniteTower::OnInfiniteTowerIgnored},
        {2658, &CNetMsgInfiniteTower::OnInfiniteTowerByte},
        {2663, &CNetMsgInfiniteTower::OnInfiniteTowerByte},
        {2661, &CNetMsgInfiniteTower::OnInfiniteTowerRemainCount},
        {2662, &CNetMsgInfiniteTower::OnInfiniteTowerOutSide},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

// Codes past the table get a general refusal text instead of null, so 9 opens a box while 8
// doesn't. Negative values give null, though a result read from a byte is never negative.
const char* CNetMsgInfiniteTower::EnterResultKey(int result) {
    if (result < 0) return nullptr;
    if (result < static_cast<int>(sizeof(kEnterKeys) / sizeof(kEnterKeys[0]))) return kEnterKeys[result];
    return "무한의 탑에 입장하실 수 없습니다.";
}

// The request goes out first; automatic hunting is then stopped unless the second flag is set.
// Only the low byte of the value is sent, so 256 would arrive as 0.
void CNetMsgInfiniteTower::SendInfiniteTowerEnter(bool first, bool second, int value) {
    SendRequest(GetNetManager(), 2656, first, second, static_cast<unsigned char>(value));
    if (!second)
        if (CPlayerBot* bot = CPlayerBot::GetInstance()) bot->SetAutoHunt(false);
}

void CNetMsgInfiniteTower::SendInfiniteTowerUseSkill(int first, int second) {
    SendRequest(GetNetManager(), 2658, static_cast<unsigned char>(first), static_cast<unsigned>(second));
}

void CNetMsgInfiniteTower::SendInfiniteTowerEnd(bool flag) {
    SendRequest(GetNetManager(), 2659, flag);
}

void CNetMsgInfiniteTower::SendInfiniteTowerOutSide() {
    SendRequest(GetNetManager(), 2662);
}

// Only 0 changes the screen. Other codes leave the HUD and chat alone, even 5, whose text reports
// a free entry.
void CNetMsgInfiniteTower::OnInfiniteTowerEnter(CAr& ar, CObj2D*) {
    const int result = ar.GetByte();
    if (result == 0) {
        if (CQuestHUDInstance) CQuestHUDInstance->setVisible(false);
        if (CWndChat* chat = CWndChat::GetInstance()) chat->Delete();
        return;
    }
    if (const char* key = EnterResultKey(result))
        CWndAlert::OpenWindow(LocalText(key), 1, nullptr, 300, 144, false, true, false, 0);
}

void CNetMsgInfiniteTower::OnInfiniteTowerIgnored(CAr&, CObj2D*) {}

void CNetMsgInfiniteTower::OnInfiniteTowerByte(CAr& ar, CObj2D*) {
    (void)ar.GetByte();
}

// The count is read first, so it is consumed even when there is no active player to store it.
void CNetMsgInfiniteTower::OnInfiniteTowerRemainCount(CAr& ar, CObj2D*) {
    const int count = ar.GetByte();
    if (CUser2D* player = CUser2D::GetActiveUser()) player->SetInfiniteTowerRemainCount(count);
}

// Undoes the hiding done on entry, but only while the convenient menu exists. The chat window
// closed on entry isn't reopened here.
void CNetMsgInfiniteTower::OnInfiniteTowerOutSide(CAr&, CObj2D*) {
    if (CWndConvenientMenu::GetInstance() && CQuestHUDInstance) CQuestHUDInstance->setVisible(true);
}

// ---- Installed by the floor list.
void InstallNetMsgInfiniteTower() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgInfiniteTower>(130);
}
