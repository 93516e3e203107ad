#pragma once

// What the player's record, the hit alarm and the death of the player's character ask of the feature
// contents above them (the guild's price, the dungeon result, leaving a contents instance, the mail
// and the conversation windows); the dungeon floor, the highest of them, registers its answer when its
// floor is installed. Main thread only.
struct IFieldContents {
    // The price of making a guild, from the player's record.
    virtual void SetGuildCreateCost(int cost) = 0;
    // Whether the dungeon result popup is open.
    virtual bool IsDungeonResultShown() = 0;
    // Asks the server to leave the punitive-force instance, the bible-war instance.
    virtual void SendPunitiveForceGameOut() = 0;
    virtual void SendBibleWarGameOut() = 0;
    // Whether the mail window is open.
    virtual bool IsMailOpen() = 0;
    // The player's character died: a conversation that does not outlive it goes.
    virtual void OnPlayerDeath() = 0;

protected:
    ~IFieldContents() = default;
};

// The contents in use; until the dungeon floor registers its own, none.
IFieldContents& FieldContents();
// Installs the contents (null: none); the caller keeps ownership.
void SetFieldContents(IFieldContents* contents);
