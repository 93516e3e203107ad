/*
 * Passes the labyrinth's server messages on to CLabyrinth and to whichever of its windows are
 * open, and sends the enter, leave and time-extension requests. A time message updates the shared
 * state first and then has the windows refresh, so they follow the new times. Lookups of the
 * state, the windows and the player bot may give null, and that step is then skipped. War
 * information reaches the same handler from both the game connection and the chatting connection.
 */
#include "dungeon/NetMsgLabyrinth.h"

#include "maps/WndMinimap.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "dungeon/Labyrinth.h"
#include "dungeon/WndLabyrinth.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "world/PlayerBot.h"

namespace {
CNetMsgLabyrinth s_handler;
// One byte and two four-byte integers: 1 + 4 + 4 = 9.
constexpr unsigned kStatueHpBytes = 9;
} // namespace

CNetMsgLabyrinth* CNetMsgLabyrinth::GetInstance() {
    return &s_handler;
}

void CNetMsgLabyrinth::AddMessage() {
    // Codes 3168 and 3169 are used both ways, as request and as incoming message; 3170 is only
    // sent, so it has no row.
    static const CNetGameBase::HandlerRow<CNetMsgLabyrinth> kTable[] = {
        {3168, &CNetMsgLabyrinth::OnLabyrinthEnter},      {3169, &CNetMsgLabyrinth::OnLabyrinthOut},
        {3171, &CNetMsgLabyrinth::OnLabyrinthChangeTime}, {3172, &CNetMsgLabyrinth::OnHellgardenStatueHp},
        {3173, &CNetMsgLabyrinth::OnHellgardenWarInfo},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

void CNetMsgLabyrinth::SendLabyrinthEnter(int id) {
    // The id travels in 16 bits, so 0 to 65535 arrives unchanged; 65537 would go out as 1.
    SendRequest(GetNetManager(), 3168, static_cast<unsigned short>(id));
    if (CPlayerBot* bot = CPlayerBot::GetInstance()) bot->SetAutoMove(false);
}

void CNetMsgLabyrinth::SendLabyrinthOut() {
    SendRequest(GetNetManager(), 3169);
}

void CNetMsgLabyrinth::SendLabyrinthExtensionTime(int contentType, int count) {
    // Both values are cut to one byte: a count of 255 survives, 256 would go out as 0.
    SendRequest(GetNetManager(), 3170, static_cast<unsigned char>(contentType), static_cast<unsigned char>(count));
}

void CNetMsgLabyrinth::OnLabyrinthEnter(CAr&, CObj2D*) {
    if (CLabyrinth* state = CLabyrinth::GetInstance()) state->InItTimeInfo();
}

void CNetMsgLabyrinth::OnLabyrinthOut(CAr&, CObj2D*) {}

void CNetMsgLabyrinth::OnLabyrinthChangeTime(CAr& ar, CObj2D*) {
    CLabyrinth* state = CLabyrinth::GetInstance();
    // A false result from SerializeClient ends the handler here, so the windows are not refreshed
    // for a message that was not taken in.
    if (!state || !state->SerializeClient(ar, false)) return;
    if (CWndLabyrinthMenegrosTime* charging = CWndLabyrinthMenegrosTime::GetInstance()) charging->UpdateInfo();
    if (CWndLabyrinthMenegros* window = CWndLabyrinthMenegros::GetInstance()) window->UpdateInfo();
}

// The statues' hit points go to the minimap's add-info panel when it is open; else they are dropped.
void CNetMsgLabyrinth::OnHellgardenStatueHp(CAr& ar, CObj2D*) {
    // Tested before the branch, so neither the panel nor the plain reads below start on a cut
    // body: 8 bytes are refused, 9 pass.
    if (ar.GetBytesLeft() < kStatueHpBytes) {
        CLogText::LogMobile(plat::core::kInfo, "hell-garden statue: %llu bytes, %u wanted", ar.GetBytesLeft(),
                            kStatueHpBytes);
        ar.RefuseRest();
        return;
    }
    if (CWndMinimapAddinfo01* panel = CWndMinimapAddinfo01::GetInstance()) {
        panel->OnHellgardenStatueHp(ar);
        return;
    }
    // With no panel to read them, the nine bytes are still consumed field by field, which leaves
    // the reader past the record.
    ar.GetByte();
    ar.GetInt();
    ar.GetInt();
}

void CNetMsgLabyrinth::OnHellgardenWarInfo(CAr& ar, CObj2D*) {
    if (CLabyrinth* state = CLabyrinth::GetInstance()) state->SetHellgardenWarInfo(ar);
}

// ---- Installed by the floor list.
void InstallNetMsgLabyrinth() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgLabyrinth>(490);
    // The announcements the chatting connection passes on to this feature.
    SetChattingForwards({
        {3173, [](CAr& ar) { CNetMsgLabyrinth::GetInstance()->OnHellgardenWarInfo(ar, nullptr); }},
    });
}
