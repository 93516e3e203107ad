// The party and loot dice readers over arbitrary bytes, read through an armed archive as the game
// connection's dispatch reads them: the first byte picks the reader (the party record, a member
// record, 882, 888, the 2801 answer, 2400 to 2407), the rest is the body. The player "Aria" is in a
// party of two before each message; afterwards the party holds no more members than the bytes could
// carry.
#include <cstddef>
#include <cstdint>
#include <map>

#include "FuzzSupport.h"
#include "core/Ar.h"
#include "platform/core/ref.h"
#include "social/NetMsgParty.h"
#include "social/NetMsgPartyDice.h"
#include "social/Party.h"
#include "ui/RootLayer.h"
#include "world/User2D.h"

namespace {

using Reader = void (*)(CAr& ar);
CUser2D* s_player = nullptr;

constexpr Reader kReaders[] = {
    [](CAr& ar) { CParty::GetInstance()->Serialize(ar); },
    [](CAr& ar) {
        CPartyMember member;
        member.Serialize(ar);
    },
    [](CAr& ar) { CNetMsgParty::GetInstance()->OnPartyAccept(ar, s_player); },
    [](CAr& ar) { CNetMsgParty::GetInstance()->OnPartyPosition(ar, nullptr); },
    [](CAr& ar) { CNetMsgParty::GetInstance()->OnPartyInviteAttackPower(ar, nullptr); },
    [](CAr& ar) { CNetMsgPartyDice::GetInstance()->OnPartyDiceResult(ar, s_player); },
    [](CAr& ar) { CNetMsgPartyDice::GetInstance()->OnPartyDiceItem(ar, s_player); },
    [](CAr& ar) { CNetMsgPartyDice::GetInstance()->OnPartyDiceFinish(ar, s_player); },
    [](CAr& ar) { CNetMsgPartyDice::GetInstance()->OnPartyDiceNotOwnerItem(ar, s_player); },
    [](CAr& ar) { CNetMsgPartyDice::GetInstance()->OnPartyDiceMonsterSlotClose(ar, s_player); },
    [](CAr& ar) { CNetMsgPartyDice::GetInstance()->OnPartyDiceGrade(ar, s_player); },
    [](CAr& ar) { CNetMsgPartyDice::GetInstance()->OnPartyDiceBelongingType(ar, s_player); },
    [](CAr& ar) { CNetMsgPartyDice::GetInstance()->OnPartyDiceNewResult(ar, s_player); },
};

std::map<uint64_t, int> s_answer;
void Heard(bool, const std::map<uint64_t, int>& powers) {
    s_answer = powers;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static CUser2D player;
    if (!s_player) {
        s_player = &player;
        player.SetUserId(1);
        player.SetName("Aria");
        player.SetClassType(OBJTYPE_USER);
        player.ApplyActiveObj();
        CNetMsgParty::SetInviteAnswerHook(&Heard);
    }
    CParty* party = CParty::GetInstance();
    party->CreateParty(0, 9, "Aria", 1, 30, 1, 0, ZoneId{}, 0);
    if (CPartyMember* bo = party->AcceptChar("Bo")) bo->m_idPlayer = 2;
    s_answer.clear();
    fuzzsupport::ReadPickedBody(data, size, kReaders);
    // A member record takes at least 34 bytes; the answer's entries 8 each.
    if (static_cast<size_t>(party->GetCount()) > 2 + size / 34 + 1) __builtin_trap();
    if (s_answer.size() > size / 8) __builtin_trap();
    for (int i = 0; i < party->GetCount(); ++i)
        if (!party->GetMember(i)) __builtin_trap();
    // The dice window an offer opened goes with the input, with the actions it runs, as the player's
    // answer or the end of the roll would take it.
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->DeleteFrame("CWndDice");
    plat::core::PoolManager::drain();
    return 0;
}
