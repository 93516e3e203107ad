#pragma once
#include <cstdint>

struct BibleWarBibleInfo;

// What the movers' attack rules and marks ask of the player's guild and party, the siege, the bible war
// and the one-on-one match above them; the siege's floor registers its answer when its floor is
// installed. Main thread only.
struct IPlayerStanding {
    // Territory statuses (the siege side of the player's guild).
    static constexpr int kTerritoryOwn = 1;
    static constexpr int kTerritoryAttack = 3;

    // Whether the player is in a guild.
    virtual bool IsGuild() = 0;
    // The guild record's territory status, in a guild or not (0 without a record).
    virtual int GetTerritoryStatus() = 0;
    // Whether the guild may install the siege arm of an object index.
    virtual bool CanInstallArm(int index) = 0;
    // Whether the player's guild is at war with the guild `guildId`.
    virtual bool IsWarGuild(uint64_t guildId) = 0;
    // Whether a siege is being played in the shown zone and is not over.
    virtual bool IsSiegePlaying() = 0;
    // The bible of `info`, or without one the bible the user `userId` carries now; false when there is
    // none.
    virtual bool GetBibleId(const BibleWarBibleInfo* info, uint64_t userId, int& bibleId) = 0;
    // The bible maps mark the tower of the bible the player carries: the bible HUD map, and with
    // `resultWindowToo` the bible-war result window as well; -1 clears the mark.
    virtual void UpdateBibleTower(int /*bibleId*/, bool /*resultWindowToo*/) {}
    // The player's party's rival: its rival-party id (0 for none), its carriage flag and the object id of
    // the carriage it holds. False without a party.
    struct RivalParty {
        int idRival = 0;
        bool carriage = false;
        unsigned idCarriage = 0;
    };
    virtual bool GetRivalParty(RivalParty& /*party*/) { return false; }
    // Whether the one-on-one match's result has arrived (cleared on joining a zone).
    virtual bool IsOneOnOneMatchOver() { return false; }

protected:
    ~IPlayerStanding() = default;
};

// The standing in use; until the siege's floor registers its own, one of a player in no guild.
IPlayerStanding& PlayerStanding();
// Installs the standing (null: the one of no guild); the caller keeps ownership.
void SetPlayerStanding(IPlayerStanding* standing);
