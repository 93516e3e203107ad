#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CEvent;
class CObj2D;

// The game connection's handler of the general dungeon messages: the destroyed sanctuaries' entry and
// leaving, the reward card draw at the end of a run, the remaining-monster counter, the clear notice,
// re-entry, sweep, the soul charge and the dark dungeon's failure prompt. It keeps no state: counts go
// to the boss-dungeon HUD, clears to the player's extra state, entries and clears to the SDK's tracking.
//
// Incoming bodies: 2480 and 2627 u8 result; 2479 bool; 2491 u16 (own character only); 2492 u8, i64,
// u32, u32; 2493 u8 seconds; 2624 u16 monsters left; 2635 u32, u32, u8 n, n x (u32, u32); 2636 i32
// dungeon id; 2489, 2490, 2625 and 2501 carry nothing the client reads.
class CNetMsgDungeon : public CNetMsgHandler {
public:
    CNetMsgDungeon() = default;
    CNetMsgDungeon(CNetMobile* connection, bool addMessage) : CNetMsgHandler(connection, addMessage) {}
    static CNetMsgDungeon* GetInstance();

    void AddMessage() override;

    // An entry result as a message box: codes 1-4 and 6-19 open an OK box with their text; 0, 5 and
    // 20 and above show nothing.
    static void ResultAlert(unsigned char code);
    // The text key of an entry result, or null for a code that shows nothing.
    static const char* ResultAlertKey(unsigned char code);
    // Kinds 0, 1, 2 and 6 of the sanctuary table can be entered and joined.
    static bool IsJoinDungeon(int kind);
    // The tracking event of a sanctuary zone, or null for a zone that reports nothing.
    static const char* TrackingName(int zoneId);
    // The player's sanctuary as an SDK event, with the clear status first; nothing outside the listed
    // zones or without the player's character.
    static void SendTrackingDestroyedSanctuary(bool clear);

    // Requests. 2480 is sent only for a kind IsJoinDungeon accepts.
    void SendDestroyedSanctuaryEnter(int value, int kind, bool flag, int extra);
    void SendDestroyedSanctuaryGroup(int value);
    void SendIntegrationReward(int value);
    void SendIntegrationSuffle();
    void SendIntegrationClose();
    void SendDestroyedSanctuaryExit();
    void SendDungeonSoulCharge();
    void SendDungeonReEnter(int value, bool flag);
    void SendDungeonSweep(int first, int second, int third);

    void OnDestroyedSanctuaryEnter(CAr& ar, CObj2D* obj);
    void OnDungeonReEnter(CAr& ar, CObj2D* obj);
    void OnDestroyedSanctuaryGroup(CAr& ar, CObj2D* obj);
    void OnIntegrationOpen(CAr& ar, CObj2D* obj);
    void OnIntegrationShuffle(CAr& ar, CObj2D* obj);
    void OnIntegrationCardHide(CAr& ar, CObj2D* obj);
    void OnIntegrationReward(CAr& ar, CObj2D* obj);
    void OnIntegrationClose(CAr& ar, CObj2D* obj);
    void OnDungeonMonsterCount(CAr& ar, CObj2D* obj);
    void OnDungeonClearInfo(CAr& ar, CObj2D* obj);
    void OnDungeonSweep(CAr& ar, CObj2D* obj);
    void OnDungeonClear(CAr& ar, CObj2D* obj);
    void OnDarkDungeonFail(CAr& ar, CObj2D* obj);
    // The dark-dungeon prompt's answer: Yes leaves the dungeon.
    static void OnEventDarkDungeonFail(CEvent* event);
};

// Closes the revival window and a box keyed "WndRevivalPop": a cleared dungeon leaves no death prompt.
void CloseDungeonDeathPrompts();
