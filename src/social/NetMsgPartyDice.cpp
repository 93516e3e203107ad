/*
 * Turns the server's messages about party loot dice into chat lines, notices and the dice window,
 * and sends the player's choice back. A message is read and checked for a short read before
 * anything is shown; most go on only if they are aimed at the local player's object, but the
 * contest result 2407 does not look at its target. Names come from the party model through
 * DiceMember(), so a user id without a suitable member gives no line of its own. The local
 * player's mover keeps the last dice number and state: results set them and a won outcome resets
 * them.
 */
#include "social/NetMsgPartyDice.h"

#include <memory>

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/Script.h"
#include "item/Item.h"
#include "net/NetGameBase.h"
#include "shell/SystemNotice.h"
#include "social/ChatManager.h"
#include "social/Party.h"
#include "social/WndDice.h"
#include "ui/ColorDefs.h"
#include "world/Mover2D.h"
#include "world/User2D.h"

namespace {

CNetMsgPartyDice s_handler;

// Colours are packed as red, green, blue; 0xFFA200 is 255, 162, 0.
constexpr unsigned kResultColour = 0xFFA200;
constexpr unsigned kContestColour = 0x54B5FF;
constexpr unsigned kWhite = 0xFFFFFF;

bool IsLocalTarget(CObj2D* obj) {
    CUser2D* player = CUser2D::GetActiveUser();
    // The test for a player comes first, so that a message without a target does not match a
    // missing player as null equal to null.
    return player && obj == player;
}

bool IsMe(uint64_t userId) {
    CUser2D* player = CUser2D::GetActiveUser();
    return player && player->GetUserId() == userId;
}

// The party member of that user id who takes part in dice texts (no mercenary), or null.
const CPartyMember* DiceMember(uint64_t userId) {
    CParty* party = CParty::GetParty();
    const CPartyMember* member = party ? party->GetMemberWithUserId(userId) : nullptr;
    // A mercenary is treated as if it were not in the party, which makes the callers skip it
    // without a test of their own.
    return member && !member->m_bMercenary ? member : nullptr;
}

void Line(const std::string& text, unsigned colour, int type) {
    // Callers rely on this: a text left empty, as for an unknown result kind, writes no line.
    if (text.empty()) return;
    if (CChatManager* chat = CChatManager::GetInstance())
        chat->AddChat(text, colour, type, 0, "", 0, 0, true, "", 0, -1, false, false);
}

void Toast(const std::string& text) {
    ShowSystemNotice(text, plat::core::Color3B(255, 162, 1), 6, plat::core::Color3B(0, 0, 0), true, 3.0f, false);
}

// Reads an item record; null (logged) when it is cut short.
std::unique_ptr<CItem> ReadItem(CAr& ar, const char* what) {
    auto item = std::make_unique<CItem>();
    // Two signs of failure are tested, the item's own verdict and the archive's. The caller
    // receives a complete item that it owns, or null.
    if (!item->Serialize(ar) || ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "dice: the item of %s was cut short", what);
        return nullptr;
    }
    return item;
}

} // namespace

CNetMsgPartyDice* CNetMsgPartyDice::GetInstance() {
    return &s_handler;
}

void CNetMsgPartyDice::AddMessage() {
    // Numbers of incoming messages only: 2401 is here the offer from the server, while the request
    // of the same number carries the player's answer.
    static const CNetGameBase::HandlerRow<CNetMsgPartyDice> kTable[] = {
        {2400, &CNetMsgPartyDice::OnPartyDiceResult},       {2407, &CNetMsgPartyDice::OnPartyDiceNewResult},
        {2401, &CNetMsgPartyDice::OnPartyDiceItem},         {2402, &CNetMsgPartyDice::OnPartyDiceFinish},
        {2403, &CNetMsgPartyDice::OnPartyDiceNotOwnerItem}, {2404, &CNetMsgPartyDice::OnPartyDiceMonsterSlotClose},
        {2405, &CNetMsgPartyDice::OnPartyDiceGrade},        {2406, &CNetMsgPartyDice::OnPartyDiceBelongingType},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

void CNetMsgPartyDice::SendDiceGiveUp() {
    // The value must be one byte wide on the wire, which the explicit type ensures. Giving up is 2
    // and rolling is 3, the same values that 2400 reports back as its kind.
    SendRequest(GetNetManager(), 2401, uint8_t{2});
}

void CNetMsgPartyDice::SendDiceSelect() {
    SendRequest(GetNetManager(), 2401, uint8_t{3});
}

void CNetMsgPartyDice::SendDiceItem(int value) {
    // One byte is sent, so a value outside 0 to 255 keeps its lowest eight bits: 259 would go out
    // as 3. Both rule setters in the class end in this request.
    SendRequest(GetNetManager(), 2510, static_cast<unsigned char>(value));
}

bool CNetMsgPartyDice::IsTie(const std::vector<int>& numbers) {
    // Holds the number the others are compared with, 0 meaning not chosen yet. For 70, 40, 70 it
    // becomes 70, the 40 is passed over and the last 70 makes the tie. Numbers after it are
    // compared with it and not with each other.
    int reference = 0;
    bool tie = false;
    for (int number : numbers) {
        if (number == reference)
            tie = true;
        else if (reference == 0)
            reference = number;
    }
    return tie;
}

std::string CNetMsgPartyDice::ItemDisplayName(const CItem& item) {
    // Comes before the lookup of the properties, so the name and grade of an unidentified item are
    // not given away.
    if (item.IsUnidentified()) return LocalText("미확인 아이템");
    const PropItem* prop = item.GetProp();
    // An item without properties has an empty name; OnPartyDiceFinish() rules this out beforehand.
    if (!prop) return std::string();
    return prop->GetNameString() + "(" + CScript::GetItemGrade(prop->grade) + ")";
}

void CNetMsgPartyDice::OnPartyDiceResult(CAr& ar, CObj2D* obj) {
    const uint64_t userId = ar.GetUInt64();
    const int kind = ar.GetByte();
    const int number = ar.GetShort();
    const int reason = ar.GetByte();
    if (ar.IsShortRead() || !IsLocalTarget(obj)) return;
    // Someone who is not a suitable party member ends the handler here, so neither the line nor
    // the stored dice state changes.
    const CPartyMember* member = DiceMember(userId);
    if (!member) return;
    const bool me = IsMe(userId);
    const char* name = member->m_strName.c_str();
    std::string text;
    switch (kind) {
    case 0:
        // The reason matters only for the player's own exclusion: 1 means the relic is already
        // owned, and other values are shown as too great a level difference. About others just the
        // name is told.
        text = !me           ? LocalText("주사위 굴림 미포함 대상자 : %s", name)
               : reason == 1 ? LocalText("이미 유물을 소지하고 있어 주사위 굴림에 포함되지 않았습니다.")
                             : LocalText("몬스터와 레벨 차이가 커서 주사위 굴림에 포함되지 않았습니다.");
        break;
    case 1:
    case 2: text = me ? LocalText("주사위 굴림을 포기했습니다.") : LocalText("주사위 굴림 포기자 : %s", name); break;
    case 3:
        text = me ? LocalText("주사위를 굴려 숫자 %d이(가) 나왔습니다. (1~100)", number)
                  : LocalText("%s님의 주사위 굴림 숫자 : %d (1~100)", name, number);
        break;
    // An unknown kind leaves the text empty and writes no line, yet the player's state below still
    // takes the kind over.
    default: break;
    }
    // Only the player's own result is stored; those of other members are just shown.
    if (me)
        if (CMover2D* player = CMover2D::GetActiveMover()) {
            player->m_nDiceNumber = number;
            player->m_nDiceState = kind;
        }
    Line(text, kResultColour, 6);
}

void CNetMsgPartyDice::OnPartyDiceNewResult(CAr& ar, CObj2D*) {
    const uint64_t winner = ar.GetUInt64();
    const int itemIndex = ar.GetInt();
    const unsigned count = ar.GetByte();
    if (ar.IsShortRead()) return;
    // An entry is 9 bytes, 8 for the user id and 1 for the number: 5 results need 45 bytes. The
    // check comes before the loop so that a false count cannot fill the lists with entries that
    // were not sent.
    if (static_cast<unsigned long long>(count) * 9 > ar.GetBytesLeft()) {
        CLogText::LogMobile(plat::core::kInfo, "dice: %u results cannot fit the %llu bytes left", count,
                            ar.GetBytesLeft());
        return;
    }
    std::vector<std::pair<uint64_t, int>> entries;
    std::vector<int> numbers;
    for (unsigned i = 0; i < count; ++i) {
        const uint64_t id = ar.GetUInt64();
        const int number = ar.GetByte();
        entries.emplace_back(id, number);
        // The numbers are also kept by themselves, in the order received, because IsTie() depends
        // on order.
        numbers.push_back(number);
    }
    // Judged over all entries, including those of members the loop below leaves out.
    const bool tie = IsTie(numbers);
    std::string winnerName;
    for (const auto& [id, number] : entries) {
        const CPartyMember* member = DiceMember(id);
        if (!member) continue;
        // Stays empty if the winner is not found among the party members that DiceMember()
        // accepts.
        if (id == winner) winnerName = member->m_strName;
        const bool me = IsMe(id);
        const char* name = member->m_strName.c_str();
        // The number 0 is not a roll: it stands for giving up automatically because the bag was
        // full.
        const std::string text = number != 0
                                     ? (me ? LocalText("주사위를 굴려 숫자 %d이(가) 나왔습니다. (1~100)", number)
                                           : LocalText("%s님의 주사위 굴림 숫자 : %d (1~100)", name, number))
                                     : (me ? LocalText("가방이 가득차 자동 포기되었습니다.")
                                           : LocalText("%s님이 가방이 가득 차 자동 포기되었습니다.", name));
        Line(text, kContestColour, 3);
    }
    // The player's own win stops here with the state set to rolled; the line about who won is
    // written for other winners.
    if (IsMe(winner)) {
        if (CMover2D* player = CMover2D::GetActiveMover()) player->m_nDiceState = 3;
        return;
    }
    CPropItem* items = CPropItem::GetInstance();
    const PropItem* prop = items ? items->GetPropItem(itemIndex) : nullptr;
    // An index missing from the item table names no item: the line says who won what is unknown.
    const std::string itemName = prop ? prop->GetNameString() : std::string();
    const std::string gradeColour = CColorDefs::GetTextColorString(prop ? prop->grade : 0);
    // Both formats take the same five strings in the same order: colour, winner, grade colour,
    // item, colour. They share one argument list, so a placeholder added to one must be added to
    // the other.
    const char* format =
        tie ? "<font color ='#%s' >주사위 동점으로 %s님이 < /font >< font color = '#%s'>%s</font>< font color ='#%s'>를(을) 획득했습니다.< /font > "
            : "<font color ='#%s' >%s님이 주사위가 가장 높아 < /font > < font color = '#%s'>%s</font>< font color ='#%s'>를(을) 획득했습니다.< /font > ";
    // The text colours itself, with 54b5ff being kContestColour written as text; white is the
    // colour passed for the line as a whole.
    Line(LocalText(format, "54b5ff", winnerName.c_str(), gradeColour.c_str(), itemName.c_str(), "54b5ff"), kWhite, 3);
}

void CNetMsgPartyDice::OnPartyDiceItem(CAr& ar, CObj2D* obj) {
    const int seconds = ar.GetByte();
    std::unique_ptr<CItem> item = ReadItem(ar, "an offer");
    if (!item || !IsLocalTarget(obj)) return;
    auto* window = dynamic_cast<CWndDice*>(OPEN_UIFRAME("CWndDice", 0, true, true));
    // If opening yields no dice window, one that already exists is used.
    if (!window) window = CWndDice::GetInstance();
    // The item is destroyed when this handler returns, so the pointer is valid only for the
    // duration of the call.
    if (window) window->SetInfo(item.get(), seconds);
}

void CNetMsgPartyDice::OnPartyDiceFinish(CAr& ar, CObj2D* obj) {
    const uint64_t winner = ar.GetUInt64();
    const bool redraw = ar.GetBool();
    const bool allGaveUp = ar.GetBool();
    const bool ownership = ar.GetBool();
    if (ar.IsShortRead()) return;
    std::unique_ptr<CItem> item = ReadItem(ar, "an outcome");
    // Without properties there would be no name to show, so such an outcome is dropped, even for
    // an unidentified item.
    if (!item || !IsLocalTarget(obj) || !item->GetProp()) return;
    const CPartyMember* member = DiceMember(winner);
    if (!member) return;
    const bool me = IsMe(winner);
    const std::string shown = ItemDisplayName(*item);
    const char* it = shown.c_str();
    const char* name = member->m_strName.c_str();
    std::string text;
    // The flags have a rank: a re-draw after a tie goes before everyone giving up, and with
    // neither set the highest number won. If both are set, the re-draw text is used. Ownership
    // then only selects the wording within a case.
    if (redraw)
        text = me ? (ownership ? LocalText("동점자간 재선정에 %s의 소유권을 획득했습니다.", it)
                               : LocalText("동점자간 재선정에 %s를(을) 획득했습니다.", it))
                  : (ownership ? LocalText("동점자간 재선정에 %s님이 %s의 소유권을 획득했습니다.", name, it)
                               : LocalText("동점자간 재선정에 %s님이 %s를(을) 획득했습니다.", name, it));
    else if (allGaveUp)
        text = me ? (ownership ? LocalText("모두 주사위 굴림을 포기하여 %s의 소유권을 획득했습니다.", it)
                               : LocalText("모두 주사위 굴림을 포기하여 %s를(을) 획득했습니다.", it))
                  : (ownership ? LocalText("모두 주사위 굴리기를 포기하여 %s님이 %s의 소유권을 획득했습니다.", name, it)
                               : LocalText("모두 주사위 굴리기를 포기하여 %s님이 %s를(을) 획득했습니다.", name, it));
    else
        text = me ? (ownership ? LocalText("주사위 숫자가 가장 높아 %s의 소유권을 획득했습니다.", it)
                               : LocalText("주사위 숫자가 가장 높아 %s를(을) 획득했습니다.", it))
                  : (ownership ? LocalText("주사위가 가장 높은 %s님이 %s에 대한 소유권을 획득했습니다.", name, it)
                               : LocalText("주사위가 가장 높은 %s님이 %s를(을) 획득했습니다.", name, it));
    Line(text, kResultColour, 6);
    // The contest is over for the player who won, so the number and state left by the earlier
    // results go back to 0.
    if (me)
        if (CMover2D* player = CMover2D::GetActiveMover()) {
            player->m_nDiceNumber = 0;
            player->m_nDiceState = 0;
        }
}

void CNetMsgPartyDice::OnPartyDiceNotOwnerItem(CAr& ar, CObj2D* obj) {
    std::unique_ptr<CItem> item = ReadItem(ar, "a refused ownership");
    if (item && IsLocalTarget(obj)) Toast(LocalText("%s의 소유권이 없습니다.", ItemDisplayName(*item).c_str()));
}

void CNetMsgPartyDice::OnPartyDiceMonsterSlotClose(CAr&, CObj2D*) {}

namespace {

// Common part of 2405 and 2406, which have the same body. The caller gives the format and a
// function that turns the rule into a text key, or into null for a rule it does not know.
void RuleChanged(CAr& ar, CObj2D* obj, const char* format, const char* (*ruleName)(int)) {
    const int rule = ar.GetByte();
    const bool applied = ar.GetBool();
    if (ar.IsShortRead() || !IsLocalTarget(obj)) return;
    // Not applied means that the change was refused for maintenance, so the rule that came with it
    // is not named.
    if (!applied) {
        Toast(LocalText("주사위 분배 방식은 긴급 점검 중입니다."));
        return;
    }
    // The rule's name is translated by itself before it goes into the translated format; that
    // temporary string lives until the whole statement ends, so its pointer holds while the notice
    // is built. An unknown rule shows nothing.
    if (const char* name = ruleName(rule)) Toast(LocalText(format, LocalText(name).c_str()));
}

} // namespace

void CNetMsgPartyDice::OnPartyDiceGrade(CAr& ar, CObj2D* obj) {
    // The function is passed as a plain pointer, so it must stay free of captures. Only 3 and 5
    // have a name; a 4, for example, gives no notice.
    RuleChanged(ar, obj, "아이템 획득 기준 변경 : %s", [](int rule) -> const char* {
        return rule == 3 ? "고급 이상" : rule == 5 ? "영웅 이상" : nullptr;
    });
}

void CNetMsgPartyDice::OnPartyDiceBelongingType(CAr& ar, CObj2D* obj) {
    // Here 0 is a real rule with a name of its own, so unknown rules have to be told by null and
    // not by their number.
    RuleChanged(ar, obj, "귀속 여부 기준 변경 : %s", [](int rule) -> const char* {
        return rule == 0 ? "상관없음" : rule == 1 ? "획득시 귀속 아이템" : nullptr;
    });
}

// ---- Installed by the floor list.
void InstallNetMsgPartyDice() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgPartyDice>(50);
}
