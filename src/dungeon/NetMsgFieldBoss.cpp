/*
 * Turns field boss messages into changes of the field boss windows and the submenu's result alarm,
 * and sends the two matching requests. An alarm, whether from a 2159 or from the zone-join data,
 * stores the boss index in CWndFieldbossClearResult; SendFieldBossResult later reads it from
 * there, so an alarm has to come before a meaningful result request. The result answer then hides
 * the alarm and opens the clear window. Respawn, alarm and result bodies are checked for an early
 * end before their values are used.
 */
#include "dungeon/NetMsgFieldBoss.h"

#include <vector>

#include "core/Ar.h"
#include "core/LogText.h"
#include "dungeon/WndFieldBoss.h"
#include "menus/WndSubMenu.h"
#include "messages/NetGameHooks.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "ui/RootLayer.h"

namespace {
CNetMsgFieldBoss s_handler;
// A member's smallest bytes: rank, an empty name's length byte, class, contribution and the party flag.
constexpr unsigned kMemberBytes = 1 + 1 + 1 + 4 + 1;

// Single path to the submenu's alarm. Without the submenu the call does nothing, and the alarm
// isn't remembered for later.
void ShowResultAlarm(bool shown, float seconds) {
    if (CWndSubMenu* bar = CWndSubMenu::GetInstance()) bar->SetFieldBossResultAlarmVisible(shown, seconds);
}

// The zone-join data's pending result: the index kept and the alarm shown, as a 2159 does.
struct CFieldBossJoinAlarm final : INetGameFieldBoss {
    // Stores the index first, so it is already in place if the player answers the alarm with a
    // result request.
    void OnFieldBossResultAlarm(int index, float seconds) override {
        CWndFieldbossClearResult::SetFieldBossIndex(index);
        ShowResultAlarm(true, seconds);
    }
};
CFieldBossJoinAlarm s_joinAlarm;
} // namespace

CNetMsgFieldBoss* CNetMsgFieldBoss::GetInstance() {
    return &s_handler;
}

void CNetMsgFieldBoss::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgFieldBoss> kTable[] = {
        {2155, &CNetMsgFieldBoss::OnFieldBossRespawn},
        {2156, &CNetMsgFieldBoss::OnFieldBossContribution},
        {2157, &CNetMsgFieldBoss::OnFieldBossResult},
        {2159, &CNetMsgFieldBoss::OnFieldBossResultAlarm},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

void CNetMsgFieldBoss::SendFieldBossRespawn() {
    SendRequest(GetNetManager(), 2155);
}

// The index is sent as 16 bits, the same width in which a 2159 delivers it.
void CNetMsgFieldBoss::SendFieldBossResult() {
    SendRequest(GetNetManager(), 2157, static_cast<unsigned short>(CWndFieldbossClearResult::GetFieldBossIndex()));
}

// Both fields are read before the check, so a body that ends early changes neither the alarm nor
// the window. A false flag leaves the alarm as it is, and without an open window the mask is
// dropped.
void CNetMsgFieldBoss::OnFieldBossRespawn(CAr& ar, CObj2D*) {
    const unsigned mask = ar.GetUnsigned();
    const bool hideAlarm = ar.GetBool();
    if (ar.IsShortRead()) return;
    if (hideAlarm) ShowResultAlarm(false, 0);
    if (CWndFieldBoss* window = CWndFieldBoss::GetInstance()) window->UpdateFieldBossCurrentInfo(mask);
}

// An open panel is reused and just refilled. InitPosition runs only for a newly opened one, so
// later updates don't move the panel.
void CNetMsgFieldBoss::OnFieldBossContribution(CAr& ar, CObj2D*) {
    CWndFieldbossContribution* panel = CWndFieldbossContribution::GetInstance();
    if (!panel) {
        CRootLayer* root = CRootLayer::PeekInstance();
        panel = root ? dynamic_cast<CWndFieldbossContribution*>(
                           root->OpenUIFrame("CWndFieldbossContribution", 0, true, true))
                     : nullptr;
        if (panel) panel->InitPosition();
    }
    if (panel) {
        panel->UpdateData(ar);
    } else {
        // Nowhere to show it: the body is read and dropped.
        std::vector<stContributionInfo> entries;
        // One 32-bit value precedes the entries and has to be consumed first, or ReadEntries would
        // start in the wrong place.
        ar.GetUnsigned();
        CWndFieldbossContribution::ReadEntries(ar, entries);
    }
}

void CNetMsgFieldBoss::OnFieldBossResult(CAr& ar, CObj2D*) {
    // The alarm goes before anything is read, so it disappears even if the body proves too short
    // to show.
    ShowResultAlarm(false, 0);
    ar.GetWord();
    const int bonusRace = ar.GetByte();
    const int rank = ar.GetWord();
    const int contribution = ar.GetInt();
    int totals[3];
    for (int& total : totals) total = ar.GetInt();
    const unsigned count = ar.GetByte();
    // The count is tested before the vector is sized by it. A member takes at least 8 bytes, so 10
    // members need 80 bytes left; fewer end the method without allocating.
    if (ar.IsShortRead() || !ar.CountFits(count, kMemberBytes, "field boss result", "members", true)) return;
    std::vector<FieldBossMember> members(count);
    for (FieldBossMember& member : members) {
        member.rank = ar.GetByte();
        member.name = ar.GetString();
        member.charClass = ar.GetByte();
        member.contribution = ar.GetInt();
        member.isParty = ar.GetBool();
    }
    // The earlier test used the smallest member size. Names with text take more bytes, so the body
    // can still run out inside the loop, and a half-read list must not be shown.
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "field boss result: the body ends early; not shown");
        return;
    }
    auto* window = dynamic_cast<CWndFieldbossClearResult*>(OPEN_UIFRAME("CWndFieldbossClearResult", 0, true, true));
    if (window) window->SetFieldBossInfo(bonusRace, rank, contribution, totals, members);
}

// Unlike the join-time alarm, the duration arrives as whole seconds and is converted to float for
// the submenu.
void CNetMsgFieldBoss::OnFieldBossResultAlarm(CAr& ar, CObj2D*) {
    const int index = ar.GetWord();
    const int seconds = ar.GetWord();
    if (ar.IsShortRead()) return;
    CWndFieldbossClearResult::SetFieldBossIndex(index);
    ShowResultAlarm(true, static_cast<float>(seconds));
}

// ---- Installed by the floor list.
void InstallNetMsgFieldBoss() {
    // The hook keeps a pointer to a static object, so it stays valid for the rest of the program.
    SetNetGameFieldBoss(&s_joinAlarm);
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgFieldBoss>(280);
    // The alive mask the chatting connection passes on.
    SetChattingForwards({
        {2155, [](CAr& ar) { CNetMsgFieldBoss::GetInstance()->OnFieldBossRespawn(ar, nullptr); }},
    });
}
