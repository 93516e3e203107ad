#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "messages/NetGameRecords.h"

class CRootLayer;
class CUser2D;
class CZone2D;

// What the game connection's messages tell the features above them. Each feature sets its own hook (a
// static object in its .cpp); a hook not set does nothing.

// The weekly reset (3174, from the game or the chatting connection) has arrived. Set by the labyrinth.
using WeekResetHook = void (*)();
void SetWeekResetHook(WeekResetHook pfnHook);

// A guild was renamed (370) while the player stands addressed: the player's own guild record takes the
// name when guildId is that guild, and says so. Set by the guild.
using OwnGuildRenameHook = bool (*)(uint64_t guildId, const std::string& name);
void SetOwnGuildRenameHook(OwnGuildRenameHook pfnHook);
// The player's own guild took its new name and the player shows it: the guild's open pages follow. Set by
// the guild.
using OwnGuildRenamedHook = void (*)();
void SetOwnGuildRenamedHook(OwnGuildRenamedHook pfnHook);

// An NPC talks from afar (3148, 3149): its portrait key, its name and the line, as texts. Set by the
// remote-talk window.
using RemoteTalkHook = void (*)(const std::string& portrait, const std::string& name, const std::string& text);
void SetRemoteTalkHook(RemoteTalkHook pfnHook);

// The ruby balance (767) fell by `spent`. Set by the charge events, whose spending kind counts it.
using CashSpentHook = void (*)(uint64_t spent);
void SetCashSpentHook(CashSpentHook pfnHook);

// The player entered a zone (265): the zone id and phasing name of the zone entered before this one (0
// and empty for the first). Set by the quest remote talk.
using JoinZoneHook = void (*)(int previousZone, const std::string& previousPhasing);
void SetJoinZoneHook(JoinZoneHook pfnHook);
// The same entry for the HUD chat box, which rebuilds its channel combo for the zone. Set by the box.
void SetJoinZoneChatHook(void (*pfnHook)());
// The same entry, with a player, for the siege, which asks for its reward mail. Set by the siege.
void SetJoinZoneSiegeHook(void (*pfnHook)());
// The duel's share of a zone entry: the entry (265) ends the last duel's finished state, and the zone
// data (799) of a duel's zone gives the duel's join value. Set by the duel state.
struct IDuelZoneListener {
    virtual void OnZoneJoined() = 0;
    virtual void OnDuelJoinValue(uint32_t value) = 0;

protected:
    ~IDuelZoneListener() = default;
};
void SetDuelZoneListener(IDuelZoneListener* pListener);
IDuelZoneListener* GetDuelZoneListener();
namespace netgame {
// Runs the join-zone hook, then keeps this zone as the one before the next entry.
void JoinedZone(int zone, const std::string& phasing);
} // namespace netgame

// The quests' share of the game connection's entries: a zone entered (265), after its objects and the
// quick menu; the player's own character record read (770). Set by the quests
// (`CRegistered<INetGameQuests>::Set`); nothing happens without it.
struct INetGameQuests {
    virtual void OnJoinZone() = 0;
    virtual void OnOwnRecord(CUser2D* player) = 0;

protected:
    ~INetGameQuests() = default;
};

// Whether the player's quest (category, index) is under way, for the guided walk to its next node. Set
// by the quest manager.
using QuestUnderWayHook = bool (*)(int category, int index);
void SetQuestUnderWayHook(QuestUnderWayHook pfnHook);

// The friends' news (586 level, 1145 zone, 2885 battle values). Set by the friend list.
struct IFriendNewsListener {
    // Sets the level of each entry of friend id; how many there were (each gets a notice).
    virtual int OnFriendLevel(uint64_t id, int level) = 0;
    virtual void OnFriendZone(uint64_t id, unsigned zone) = 0;
    virtual void OnFriendBattleValue(uint64_t id, int value) = 0;

protected:
    ~IFriendNewsListener() = default;
};
void SetFriendNewsListener(IFriendNewsListener* pListener);

// Another player came into view (771, 848): a party member of that name takes its object id. Set by
// the party.
using PartyMemberSeenHook = void (*)(const std::string& name, unsigned objId);
void SetPartyMemberSeenHook(PartyMemberSeenHook pfnHook);

// A coin item (360) lasts until endTime (seconds of the wall clock). Set by the coin-item list.
using CoinItemHook = void (*)(int kind, int value, double endTime);
void SetCoinItemHook(CoinItemHook pfnHook);

// What the game connection's messages do to the chat window: the whisper target was found (2782), and
// the chat window closes for the inventory the slot alert opens. Set by the chat window.
using ChatWindowHook = void (*)();
void SetWhisperTargetFoundHook(ChatWindowHook pfnHook);
void SetCloseChatWindowHook(ChatWindowHook pfnHook);
// The player's own character record (770) has been read: the chat's block list loads that character's.
// Set by the block list.
void SetOwnRecordChatHook(ChatWindowHook pfnHook);
void CallOwnRecordChatHook();

// The windows the game connection's messages open and fill. Each floor that owns some registers its
// answer when its floor is installed; until then the stand-ins show nothing and answer false.

// The combat HUD's: the item fly-in and the main menu. Set by the HUD.
struct INetGameHud {
    // The first zone's layers are made: the item fly-in goes up on the root layer when there is none.
    virtual void MakeComingItems(CRootLayer* root) = 0;
    // A fly-in on screen takes the level-up for later (true); false when none is.
    virtual bool DeferLevelUp() = 0;
    // Whether the main menu window is there.
    virtual bool HasMainMenu() = 0;

protected:
    ~INetGameHud() = default;
};
void SetNetGameHud(INetGameHud* hud);
INetGameHud& NetGameHud();

// The field menus': the revival question (872) and another player's information (1120). Set by the field
// menus.
struct INetGameMenus {
    virtual void OpenRevival(const std::string& killer, int normal, int immediate, int gold, int item, int count) = 0;
    // Opens the information window when it is not open and hands it the values and the character, which
    // it takes; false (the character stays with the caller) when there is no window.
    virtual bool ShowTargetPlayerInfo(const int (&values)[11], std::unique_ptr<CUser2D>& user) = 0;
    // The zone environment of an instance finds the player's PvP mode on: the menu bar switches it off.
    virtual void SwitchOffPvpMode() = 0;
    // The zone is entered: the menu bar shows the leave button it needs.
    virtual void OnZoneEntered(CZone2D* zone) = 0;
    // The player's level changed: the bag's items that now beat what is worn are offered, unless a gained
    // item's presentation runs (which offers them when it has finished).
    virtual void OfferBetterEquipment(CUser2D* user) = 0;
    // A required-level reduction of the player ended: the same offer, at once.
    virtual void OfferBetterEquipmentNow(CUser2D* user) = 0;

protected:
    ~INetGameMenus() = default;
};
void SetNetGameMenus(INetGameMenus* menus);
INetGameMenus& NetGameMenus();

// The map window's: a zone's map information (949). The window is made sure to exist; the records go to
// it when it waits for a detail map. Set by the maps.
struct INetGameMap {
    virtual void ShowZoneInfo(int zoneId, std::map<int, MapBaseCtrlInfo> records, std::vector<MonsterPostion> monsters,
                              const MapQuestInfo& quest) = 0;

protected:
    ~INetGameMap() = default;
};
void SetNetGameMap(INetGameMap* map);
INetGameMap& NetGameMap();

// The service centre's: a page of the player's inquiries (3131) and one inquiry's texts (3132). Set by
// the service centre.
struct INetGameInquiries {
    virtual void ShowInquiryList(int pageCount, int page, std::vector<QuestionAnswerInfo>& entries) = 0;
    virtual void ShowInquiry(std::string first, std::string second) = 0;

protected:
    ~INetGameInquiries() = default;
};
void SetNetGameInquiries(INetGameInquiries* inquiries);
INetGameInquiries& NetGameInquiries();

// The character windows': what the own player's attribute and level messages (798, 824) show again.
// Set by the item windows; each does nothing for a window that is not open.
struct INetGameCharacter {
    // The equipment slot window's figure and figures (after any attribute change).
    virtual void RefreshEquipSlot() = 0;
    // The worn equipment shown again: by the equipment tab when it is open, else by the slot windows of
    // an open character window (the required levels the equipment asks changed).
    virtual void RefreshEquipment() = 0;
    // One attribute of the own player took a new value: the attribute sheet shows it.
    virtual void RefreshAttribute(int attribute) = 0;
    // Whether the inventory's equipment tab exists and is shown (the bag-full box then stays shut).
    virtual bool IsEquipmentTabShown() = 0;
    // The inventory window, when open, closes the main menu with itself (or no longer does).
    virtual void SetInventoryClosesMainMenu(bool on) = 0;

protected:
    ~INetGameCharacter() = default;
};
void SetNetGameCharacter(INetGameCharacter* character);
INetGameCharacter& NetGameCharacter();

// The enhance windows': a required-level reduction of the player's (attributes 93 to 96) ended, so a
// worn item may no longer be usable. Set by the equipment level-down popup's floor.
struct INetGameLevelDown {
    virtual void OnRequiredLevelDownEnded() = 0;

protected:
    ~INetGameLevelDown() = default;
};
void SetNetGameLevelDown(INetGameLevelDown* levelDown);
INetGameLevelDown& NetGameLevelDown();

// The field boss's: the zone-join data (799) name the boss (record index, not 0) whose result may be
// asked for, with the result alarm's value. Set by the field-boss result window's feature; until it is
// built the game connection keeps the pair (CNetGame::m_nFieldBossIndex) and nothing shows it.
struct INetGameFieldBoss {
    virtual void OnFieldBossResultAlarm(int index, float value) = 0;

protected:
    ~INetGameFieldBoss() = default;
};
void SetNetGameFieldBoss(INetGameFieldBoss* fieldBoss);
INetGameFieldBoss& NetGameFieldBoss();

// The battlefield's: the zone-join data's phase, its countdown in seconds and the side that holds the
// tower. Set by the battlefield.
struct INetGameBattleField {
    virtual void OnBattleFieldState(int state, double seconds, int towerSide) = 0;
    // A zone is entered (after its objects are read).
    virtual void OnZoneEntered(CZone2D*) {}

protected:
    ~INetGameBattleField() = default;
};
void SetNetGameBattleField(INetGameBattleField* battleField);
INetGameBattleField& NetGameBattleField();

// The own player reached a new level (824): the quest HUD shows its quests again and the quest
// categories the level opens are asked for. Set by the quests; the one set before is returned.
using LevelQuestsHook = void (*)(CUser2D* player);
LevelQuestsHook SetLevelQuestsHook(LevelQuestsHook pfnHook);
