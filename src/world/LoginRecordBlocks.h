#pragma once

class CAr;

// The blocks of the player's login record that the floors above the world read: each registers its
// reader when the library loads, and the player's record calls them in the record's order.
enum class ELoginBlock {
    kShortcuts, kFriends, kBattleMatchWindow, kBattleField, kTerritoryWar,
    kDailyMissions, kQuests, kAutoHunt,
    kAttendance, kComboExperience, kAchievements,
    kCoinItems, kGuildSettings, kGuildMissions, kPackageCashItems, kOwnRankings, kCashShopSpecial, kRelics,
    // Read by their owners but not reached yet: the record stops before them (at the event buffs), and
    // the game server sends their state after the entry.
    kDailyQuests, kLocalQuests, kRaceMissions,
    kOneOnOneMatch, kMonsterCollection, kPets, kCharacteristics, kTransforms,
    kCount
};

// Reads its block from the record; false when the block could not be read (the record stops there).
using LoginBlockReader = bool (*)(CAr& ar);

void SetLoginBlockReader(ELoginBlock block, LoginBlockReader reader);
// The block's reader on `ar`; false without one.
bool ReadLoginBlock(ELoginBlock block, CAr& ar);

// What the floors above forget when a login record of the local player has been read (both bodies): each
// registers one function when the library loads; they run in the order registered, after the record.
using LoginTailListener = void (*)();

void AddLoginTailListener(LoginTailListener listener);
void RunLoginTailListeners();
