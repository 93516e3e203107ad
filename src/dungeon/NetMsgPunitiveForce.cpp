/*
 * Carries the punitive force's requests to the server and spreads its messages over the progress
 * state, the result popup, the minimap panel and the system notice. Bodies are checked in one of
 * two ways: the clear result measures the bytes before reading, while the short status messages
 * read first and then ask whether the read fell short. Either way nothing is shown or stored from
 * a cut body by the handlers that do their own reading. The entry status and the start signal can
 * also come through the chatting connection, which adds a condition of its own before calling the
 * same handlers.
 */
#include "dungeon/NetMsgPunitiveForce.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "dungeon/DungeonResultPopups.h"
#include "dungeon/PunitiveForce.h"
#include "effects/EnvironmentalEff.h"
#include "maps/GameNoticeMng.h"
#include "maps/WndMinimap.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "shell/SystemNotice.h"
#include "world/UserAddInfo.h"

namespace {
CNetMsgPunitiveForce s_handler;
// Five four-byte integers: 5 x 4 = 20.
constexpr unsigned kClearBytes = 20;
} // namespace

CNetMsgPunitiveForce* CNetMsgPunitiveForce::GetInstance() {
    return &s_handler;
}

void CNetMsgPunitiveForce::OnPunitiveForceClear(CAr& ar, CObj2D*) {
    if (ar.GetBytesLeft() < kClearBytes) {
        CLogText::LogMobile(plat::core::kInfo, "punitive force clear: %llu bytes, %u wanted", ar.GetBytesLeft(),
                            kClearBytes);
        ar.RefuseRest();
        return;
    }
    // Declarators in one declaration are initialised from left to right, so this order is the
    // order on the wire; moving a name changes which field it receives.
    const int zone = ar.GetInt(), amount1 = ar.GetInt(), amount2 = ar.GetInt(), item = ar.GetInt(), count = ar.GetInt();
    CWndMainDungeonResultPopup* popup = CWndMainDungeonResultPopup::GetInstance();
    // A popup already open is reused and filled again, so a second clear result does not stack
    // another one. The cast gives null if the frame could not be made as this type, and the result
    // is then not shown.
    if (!popup)
        popup = dynamic_cast<CWndMainDungeonResultPopup*>(OPEN_UIFRAME("CWndMainDungeonResultPopup", 0, true, true));
    if (popup) popup->InitPunitiveForceResult(zone, amount1, amount2, item, count);
}

void CNetMsgPunitiveForce::SendPunitiveForceGameEnter(int zone) {
    SendRequest(GetNetManager(), 3120, zone);
}

void CNetMsgPunitiveForce::SendPunitiveForceGameOut() {
    SendRequest(GetNetManager(), 3121);
}

void CNetMsgPunitiveForce::SendPunitiveForceClearReward(int zone, int slot) {
    // The argument types set the width on the wire: the zone takes four bytes and the slot one, so
    // the casts are part of the message layout.
    SendRequest(GetNetManager(), 3122, static_cast<unsigned>(zone), static_cast<unsigned char>(slot));
}

void CNetMsgPunitiveForce::AddMessage() {
    // 3120, 3121 and 3122 are requests only and have no row.
    static const CNetGameBase::HandlerRow<CNetMsgPunitiveForce> kTable[] = {
        {3123, &CNetMsgPunitiveForce::OnPunitiveForceClear},
        {3124, &CNetMsgPunitiveForce::OnPunitiveForceInfo},
        {3125, &CNetMsgPunitiveForce::OnPunitiveForceEnterStatus},
        {3126, &CNetMsgPunitiveForce::OnSlashcmdPunitiveForceStatus},
        {3127, &CNetMsgPunitiveForce::OnPunitiveForceStart},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

void CNetMsgPunitiveForce::OnPunitiveForceInfo(CAr& ar, CObj2D*) {
    if (CPunitiveForce* force = CPunitiveForce::GetInstance()) force->SerializeInfo(ar);
}

void CNetMsgPunitiveForce::OnPunitiveForceEnterStatus(CAr& ar, CObj2D*) {
    const bool open = ar.GetBool();
    // The flag is read before this test, so a missing byte must stop here or a value that never
    // arrived would replace the stored status.
    if (ar.IsShortRead()) return;
    if (CPunitiveForce* force = CPunitiveForce::GetInstance()) force->SetEnterStatus(open);
}

std::string PunitiveForceStatusText(bool success, int state) {
    std::string text = success ? "status success" : "status fali";
    text += " ";
    // States other than 1 and 2 fall through to the last text: (true, 2) gives "status success
    // START [2]", (false, 7) gives "status fali INIT [0]".
    text += state == 1 ? "ENTER [1]" : state == 2 ? "START [2]" : "INIT [0]";
    return text;
}

void CNetMsgPunitiveForce::OnSlashcmdPunitiveForceStatus(CAr& ar, CObj2D*) {
    const bool success = ar.GetBool();
    const int state = ar.GetByte();
    if (ar.IsShortRead()) return;
    ShowSystemNotice(PunitiveForceStatusText(success, state), plat::core::Color3B(255, 162, 1), 0,
                     plat::core::Color3B(0, 0, 0), true, 3.0f, false);
}

void CNetMsgPunitiveForce::OnPunitiveForceStart(CAr&, CObj2D*) {
    CWndMinimapAddinfo01* panel = CWndMinimapAddinfo01::GetInstance();
    // The panel gates both steps: without it the kick-out timer is not set either, even when
    // CUserAddInfo exists.
    if (!panel) return;
    panel->SetFirstCheckPunitiveforce();
    if (CUserAddInfo* info = CUserAddInfo::m_pInstance) info->SetContentsKickOutTimer(CUserAddInfo::kPunitiveForce);
}

// ---- Installed by the floor list.
void InstallNetMsgPunitiveForce() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgPunitiveForce>(440);
    // The announcements the chatting connection passes on to the punitive force, once the zone's
    // environment effect is up.
    SetChattingForwards({
        {3125,
         [](CAr& ar) {
             // Without the environment effect the message is dropped unread. The test applies to
             // this route only; the same code arriving on the game connection goes straight to the
             // handler.
             if (CEnvironmentalEff::GetInstance())
                 CNetMsgPunitiveForce::GetInstance()->OnPunitiveForceEnterStatus(ar, nullptr);
         }},
        {3127,
         [](CAr& ar) {
             if (CEnvironmentalEff::GetInstance())
                 CNetMsgPunitiveForce::GetInstance()->OnPunitiveForceStart(ar, nullptr);
         }},
    });
}
