/*
 * Carries trait messages between the game connection and CCharacteristic. An answer is read in
 * full, checked for a short read, applied to the model and only then announced through the window
 * hook, so the window finds the new state when it redraws. Requests change nothing locally; the
 * model moves when the server's answer arrives. A request and its answer share one code.
 */
#include "growth/NetMsgCharacteristic.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/Registered.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "growth/Characteristic.h"
#include "growth/GrowthHooks.h"
#include "itemwindows/CharacterInven.h"
#include "itemwindows/CharacterWindow.h"
#include "net/NetGameBase.h"
#include "ui/WndAlert.h"

namespace {
// The single instance has static storage, so GetInstance never returns null and nobody frees it.
CNetMsgCharacteristic s_handler;

} // namespace

CNetMsgCharacteristic* CNetMsgCharacteristic::GetInstance() {
    return &s_handler;
}

// Ties each code to the method that reads its payload; a new message needs a row here to be
// delivered.
void CNetMsgCharacteristic::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgCharacteristic> kTable[] = {
        {3104, &CNetMsgCharacteristic::OnCharacteristicInfo},
        {3105, &CNetMsgCharacteristic::OnCharacteristicPageClear},
        {3106, &CNetMsgCharacteristic::OnCharacteristicPageOpen},
        {3107, &CNetMsgCharacteristic::OnCharacteristicPageApply},
        {3108, &CNetMsgCharacteristic::OnCharacteristicChangeTotalPoint},
        {3109, &CNetMsgCharacteristic::OnCharacteristicActivationOpen},
        {3110, &CNetMsgCharacteristic::OnCharacteristicLevelup},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

IMPLEMENT_REGISTERED_SLOT(CNetMsgCharacteristic::WindowHook, s_pfnWindow, CNetMsgCharacteristic::SetWindowHook)

void CNetMsgCharacteristic::OnCharacteristicInfo(CAr& ar, CObj2D*) {
    // What was read before a cut stays (the page, its points and the traits read).
    CCharacteristic::GetInstance()->OnCharacteristicInfo(ar);
    // The result is ignored on purpose of the steps below: even after a cut record the wait layer
    // must come off and the window must show what was kept.
    IsCutShort(ar, "traits", "a trait page");
    CScript::DeleteWaitLayer(kWaitLayer);
    if (s_pfnWindow) s_pfnWindow(kPageBuilt);
    // The equipment window may not be open. The label takes the open page from the model, so it
    // follows the read above.
    if (CWndCharacterEquipSlot* slots = CWndCharacterEquipSlot::GetInstance())
        slots->SetPageLabel(CCharacteristic::GetInstance()->GetOpenPage());
}

void CNetMsgCharacteristic::OnCharacteristicPageClear(CAr& ar, CObj2D*) {
    const int page = ar.GetByte();
    // Without this return, a page number from a failed read would clear a page in the model.
    if (IsCutShort(ar, "traits", "a page clear")) return;
    CCharacteristic::GetInstance()->OnCharacteristicPageClear(page);
    if (s_pfnWindow) s_pfnWindow(kPageBuilt);
    // The refund shows on the character window's currencies.
    if (CWndCharacterWindow* window = CWndCharacterWindow::GetInstance()) window->UpdateWallet();
}

void CNetMsgCharacteristic::OnCharacteristicPageOpen(CAr& ar, CObj2D*) {
    const int count = ar.GetByte();
    if (IsCutShort(ar, "traits", "the opened pages")) return;
    // The window hook is not called for this answer; only the model learns the new count.
    CCharacteristic::GetInstance()->OnCharacteristicPageOpen(count);
}

void CNetMsgCharacteristic::OnCharacteristicPageApply(CAr& ar, CObj2D*) {
    const int page = ar.GetByte();
    if (IsCutShort(ar, "traits", "the applied page")) return;
    CCharacteristic::GetInstance()->OnCharacteristicPageApply(page);
    CWndAlert::OpenWindow(LocalText("특성이 적용되었습니다"), 1, nullptr, 300, 144, false, true, false, 0);
    if (s_pfnWindow) s_pfnWindow(kPageApplied);
}

void CNetMsgCharacteristic::OnCharacteristicChangeTotalPoint(CAr& ar, CObj2D*) {
    const int total = ar.GetInt();
    const bool show = ar.GetBool();
    if (IsCutShort(ar, "traits", "the trait points")) return;
    CCharacteristic* traits = CCharacteristic::GetInstance();
    // Taken before the model is overwritten, since afterwards the difference would be 0. Going
    // from 40 to 45 gives 5, and a falling total gives a negative gain that opens no popup. The
    // subtraction is done in long long so that it cannot overflow int.
    const long long gain = static_cast<long long>(total) - traits->GetTotalLevelUpPoint();
    traits->OnCharacteristicChangeTotalPoint(total);
    if (s_pfnWindow) s_pfnWindow(kStatusChanged);
    // The gain goes in as stat points, with gold 0.
    if (show && gain > 0) ShowGrowthReward(0, static_cast<int>(gain));
}

void CNetMsgCharacteristic::OnCharacteristicActivationOpen(CAr& ar, CObj2D*) {
    const int page = ar.GetByte();
    const int key = ar.GetByte();
    const int used = ar.GetInt();
    if (IsCutShort(ar, "traits", "an activation")) return;
    CCharacteristic::GetInstance()->OnCharacteristicActivationOpen(page, key, used);
    if (s_pfnWindow) s_pfnWindow(kStatusChanged);
}

void CNetMsgCharacteristic::OnCharacteristicLevelup(CAr& ar, CObj2D*) {
    const int page = ar.GetByte();
    const int key = ar.GetByte();
    const int level = ar.GetByte();
    const int used = ar.GetInt();
    if (IsCutShort(ar, "traits", "a level-up")) return;
    // Level and used points are passed on as the server's new values, not as steps to add.
    CCharacteristic::GetInstance()->OnCharacteristicLevelup(page, key, level, used);
    if (s_pfnWindow) s_pfnWindow(kLevelRaised);
}

// The page travels as one byte, so only its low eight bits are sent: 256 would go out as 0.
void CNetMsgCharacteristic::SendPage(unsigned short code, int page) {
    SendRequest(GetNetManager(), code, static_cast<unsigned char>(page));
}

// The byte order, page then key, is the order in which the activation and level-up answers are
// read.
void CNetMsgCharacteristic::SendPageKey(unsigned short code, int page, int key) {
    SendRequest(GetNetManager(), code, static_cast<unsigned char>(page), static_cast<unsigned char>(key));
}

void CNetMsgCharacteristic::SendCharacteristicInfo(int page) {
    SendPage(3104, page);
}
void CNetMsgCharacteristic::SendCharacteristicPageClear(int page) {
    SendPage(3105, page);
}
void CNetMsgCharacteristic::SendCharacteristicPageApply(int page) {
    SendPage(3107, page);
}
void CNetMsgCharacteristic::SendCharacteristicActivationOpen(int page, int key) {
    SendPageKey(3109, page, key);
}
void CNetMsgCharacteristic::SendCharacteristicLevelup(int page, int key) {
    SendPageKey(3110, page, key);
}

// ---- Installed by the floor list.
void InstallNetMsgCharacteristic() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgCharacteristic>(430);
}
