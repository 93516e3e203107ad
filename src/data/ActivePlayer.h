#pragma once

struct PropItem;

// What the tables ask of the character being played. The floor that knows the player, its items and its
// buffs registers how to reach it; the tables ask GetActivePlayer(), null while nobody is played.
struct IActivePlayer {
    virtual int GetRace() const = 0;
    virtual int GetClass() const = 0;
    virtual int GetLevel() const = 0;
    virtual unsigned long long GetGuildId() const = 0;
    // False when nothing is worn at the equipment part; else true, with the worn item's record (null when
    // it has none).
    virtual bool GetWornItem(int part, const PropItem*& prop) const = 0;
    // Whether the player stands in a zone of the holy-book war.
    virtual bool IsInBibleWarZone() const = 0;
    // Whether the player carries a buff of the same buff group as the buff item of that index (the
    // index itself when the records are missing).
    virtual bool HasBuffOfGroup(int itemIndex) const = 0;
    // Whether the level reward of the flag has been taken.
    virtual bool IsLevelRewardTaken(int flag) const = 0;

protected:
    ~IActivePlayer() = default;
};

// Gives the character being played, or null.
using ActivePlayerHook = IActivePlayer* (*)();
void SetActivePlayerHook(ActivePlayerHook hook);
// The character through the registered hook; null without a hook or a character.
IActivePlayer* GetActivePlayer();
