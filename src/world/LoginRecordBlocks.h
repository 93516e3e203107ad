#pragma once

class CAr;

// The blocks of the player's login record that the floors above the world read: each registers its
// reader when its floor is installed, and the player's record calls them in the record's order.
enum class ELoginBlock {
    kShortcuts,
    kFriends,
    kBattleMatchWindow,
    kBattleField,
    kTerritoryWar,
    kDailyMissions,
    kQuests,
    kAutoHunt,
    kAttendance,
    kComboExperience,
    kAchievements,
    kCoinItems,
    kGuildSettings,
    kGuildMissions,
    kPackageCashItems,
    kOwnRankings,
    kCashShopSpecial,
    kRelics,
    // The record's tail, in its order; the reading stops at the first one with no reader registered.
    kEventBuffs,
    kUserAddInfo,
    kChatMacros,
    kOneOnOneMatch,
    kMonsterCollection,
    kChargeEvent,
    kHookConnectReward,
    kTreasureMap,
    kSpecialAttendance,
    kPlayTime,
    kPets,
    kIntegrationEvent,
    kTierPoints,
    kTierPvP,
    kDailyQuests,
    kLocalQuests,
    kCharacteristics,
    kPunitiveForce,
    kSpecialDungeon,
    kTimeReward,
    kVirtualDungeon,
    kRaceMissions,
    kLabyrinth,
    kTransforms,
    kEventExchange,
    kBibleWar,
    kEventDungeons,
    kCampaignEvents,
    kContentOpenSupport,
    kCount
};

// Reads its block from the record; false when the block could not be read (the record stops there).
using LoginBlockReader = bool (*)(CAr& ar);

void SetLoginBlockReader(ELoginBlock block, LoginBlockReader reader);
// The block's reader on `ar`; false without one.
bool ReadLoginBlock(ELoginBlock block, CAr& ar);

// What the floors above forget when a login record of the local player has been read (both bodies): each
// registers one function when its floor is installed; they run in the order registered, after the record.
using LoginTailListener = void (*)();

void AddLoginTailListener(LoginTailListener listener);
void RunLoginTailListeners();
