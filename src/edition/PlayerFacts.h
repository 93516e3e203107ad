#pragma once
#include <cstdint>
#include <string>

// What the editions ask about the player's character in the world (its id, name, level, experience,
// class, sex and cash balance, whether the field is up) and the push-alarm setting they read and set;
// the world registers the answers. Without a character in the world, or until the world registers,
// there is none: ids, numbers and names are 0 and empty, nothing is set.
struct IPlayerFacts {
    virtual bool InWorld() const = 0;
    virtual uint64_t GetUserId() const = 0;
    virtual std::string GetName() const = 0;
    virtual int GetLevel() const = 0;
    virtual int64_t GetExperience() const = 0;
    virtual int GetClass() const = 0;
    virtual int GetSex() const = 0;
    // The wallet's balance, whether or not a character is in the world.
    virtual uint64_t GetCash() const = 0;
    // Whether the field's layer is up (a zone is shown).
    virtual bool InField() const = 0;
    // The player's push-alarm setting of the extra state.
    virtual bool GetPushAlarm() const = 0;
    virtual void SetPushAlarm(bool on) = 0;

protected:
    ~IPlayerFacts() = default;
};

// The world registers itself once; null goes back to no character.
void SetPlayerFacts(IPlayerFacts* facts);
IPlayerFacts& GetPlayerFacts();
