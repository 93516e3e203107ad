/*
 * Sends the virtual dungeon's enter, leave and extension requests and applies its messages to
 * CVirtualDungeon and the open windows. Entering sets up the time state, a time message refills it
 * and then refreshes the main window, and a gains message goes straight to the time display
 * without being stored here. Windows are looked up on each use, so a closed one simply misses the
 * update.
 */
#include "dungeon/NetMsgVirtualDungeon.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "dungeon/VirtualDungeon.h"
#include "dungeon/WndVirtualDungeon.h"
#include "net/NetGameBase.h"

namespace {
CNetMsgVirtualDungeon s_handler;
// Two four-byte integers, experience and gold: 2 x 4 = 8.
constexpr unsigned kGainBytes = 8;
} // namespace

CNetMsgVirtualDungeon* CNetMsgVirtualDungeon::GetInstance() {
    return &s_handler;
}

void CNetMsgVirtualDungeon::AddMessage() {
    // 3156 is only sent, so it has no row; 3152 and 3153 serve as request and as incoming message.
    static const CNetGameBase::HandlerRow<CNetMsgVirtualDungeon> kTable[] = {
        {3152, &CNetMsgVirtualDungeon::OnVirtualDungeonEnter},
        {3153, &CNetMsgVirtualDungeon::OnVirtualDungeonOut},
        {3154, &CNetMsgVirtualDungeon::OnVirtualDungeonChangeTime},
        {3155, &CNetMsgVirtualDungeon::OnVirtualDungeonChangeInfo},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

// The request has the same empty body for true and false.
void CNetMsgVirtualDungeon::SendVirtualDungeonEnter(bool) {
    SendRequest(GetNetManager(), 3152);
}

void CNetMsgVirtualDungeon::SendVirtualDungeonOut() {
    // The display closes at once, before the request is sent, so it does not wait for the server's
    // answer.
    if (CWndMainVirtualDungeonTime* display = CWndMainVirtualDungeonTime::GetInstance()) display->Delete();
    SendRequest(GetNetManager(), 3153);
}

void CNetMsgVirtualDungeon::SendVirtualDungeonExtensionTime(int count) {
    // The count travels in one byte: 0 to 255 arrives unchanged, 256 would go out as 0.
    SendRequest(GetNetManager(), 3156, static_cast<unsigned char>(count));
}

void CNetMsgVirtualDungeon::OnVirtualDungeonEnter(CAr&, CObj2D*) {
    if (CVirtualDungeon* state = CVirtualDungeon::GetInstance()) state->InItTimeInfo();
}

void CNetMsgVirtualDungeon::OnVirtualDungeonOut(CAr&, CObj2D*) {}

void CNetMsgVirtualDungeon::OnVirtualDungeonChangeTime(CAr& ar, CObj2D*) {
    CVirtualDungeon* state = CVirtualDungeon::GetInstance();
    // When the state is absent or SerializeClient returns false, the main window keeps its text
    // and the popup stays open.
    if (!state || !state->SerializeClient(ar)) return;
    if (CWndMainVirtualDungeon* window = CWndMainVirtualDungeon::GetInstance()) window->UpdateString();
    // The popup closes only after new times have been accepted.
    if (CWndMainVirtualDungeonPopup* popup = CWndMainVirtualDungeonPopup::GetInstance()) popup->Delete();
}

void CNetMsgVirtualDungeon::OnVirtualDungeonChangeInfo(CAr& ar, CObj2D*) {
    // Measured first so that experience and gold are taken together or not at all: a body of 4
    // bytes is refused whole.
    if (ar.GetBytesLeft() < kGainBytes) {
        CLogText::LogMobile(plat::core::kInfo, "virtual dungeon gains: %llu bytes, %u wanted", ar.GetBytesLeft(),
                            kGainBytes);
        ar.RefuseRest();
        return;
    }
    // Both values are read before the display is looked up, so the body is consumed even while it
    // is closed.
    const int experience = ar.GetInt();
    const int gold = ar.GetInt();
    if (CWndMainVirtualDungeonTime* display = CWndMainVirtualDungeonTime::GetInstance())
        display->UpdateExpGoldInfo(experience, gold);
}

// ---- Installed by the floor list.
void InstallNetMsgVirtualDungeon() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgVirtualDungeon>(460);
}
