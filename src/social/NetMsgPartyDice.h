#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "net/NetMsgHandler.h"

class CAr;
class CItem;
class CObj2D;
class CPartyMember;

// The game connection's handler of party loot dice: the server offers an item (the dice window counts
// down), each member rolls or gives up, and the results, the contest with its winner and the outcome
// become chat lines. Members who are mercenaries or not in the player's party are left out silently.
//
// Bodies in, little-endian:
//   2400 u64 user id | u8 kind (0 not included, 1-2 gave up, 3 rolled) | i16 number | u8 reason
//   2401 u8 seconds | item record
//   2402 u64 winner | bool tie re-draw | bool everyone gave up | bool ownership | item record
//   2403 item record                           2404 nothing
//   2405 u8 grade rule | bool applied          2406 u8 belonging rule | bool applied
//   2407 u64 winner | i32 item index | u8 n | n x (u64 user id, u8 number)
// Requests (encrypting frame): 2401 u8 2 give up / 3 roll; 2510 u8 value.
class CNetMsgPartyDice : public CNetMsgHandler {
public:
    static CNetMsgPartyDice* GetInstance();

    void AddMessage() override;

    void SendDiceGiveUp();
    void SendDiceSelect();
    void SendPartyDiceGrade(int grade) { SendDiceItem(grade); }
    void SendPartyDiceBelongingType(int type) { SendDiceItem(type); }
    void SendDiceItem(int value);

    void OnPartyDiceResult(CAr& ar, CObj2D* obj);
    void OnPartyDiceNewResult(CAr& ar, CObj2D* obj);
    void OnPartyDiceItem(CAr& ar, CObj2D* obj);
    void OnPartyDiceFinish(CAr& ar, CObj2D* obj);
    void OnPartyDiceNotOwnerItem(CAr& ar, CObj2D* obj);
    void OnPartyDiceMonsterSlotClose(CAr& ar, CObj2D* obj);
    void OnPartyDiceGrade(CAr& ar, CObj2D* obj);
    void OnPartyDiceBelongingType(CAr& ar, CObj2D* obj);

    // A contest is a tie when a number equals the first non-zero number before it, or when the first
    // numbers are 0 and another 0 follows.
    static bool IsTie(const std::vector<int>& numbers);
    // The name shown for an item: "미확인 아이템" unidentified, else "name(grade)".
    static std::string ItemDisplayName(const CItem& item);
};
