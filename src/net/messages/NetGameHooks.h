#pragma once
#include <cstdint>
#include <string>

// What the game connection's messages tell the features above them. Each feature sets its own hook (a
// static object in its .cpp); a hook not set does nothing.

// The weekly reset (3174, from the game or the chatting connection) has arrived. Set by the labyrinth.
using WeekResetHook = void (*)();
void SetWeekResetHook(WeekResetHook pfnHook);

// A guild was renamed (370) while the player stands addressed: the player's own guild record takes the
// name when guildId is that guild, and says so. Set by the guild.
using OwnGuildRenameHook = bool (*)(uint64_t guildId, const std::string& name);
void SetOwnGuildRenameHook(OwnGuildRenameHook pfnHook);

// An NPC talks from afar (3148, 3149): its portrait, its name and the line. Set by the remote-talk window.
using RemoteTalkHook = void (*)(const std::string& portrait, const std::string& name,
                                const std::string& text);
void SetRemoteTalkHook(RemoteTalkHook pfnHook);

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

// A coin item (360) lasts until endTime (seconds of the wall clock). Set by the coin-item list.
using CoinItemHook = void (*)(int kind, int value, double endTime);
void SetCoinItemHook(CoinItemHook pfnHook);

// What the game connection's messages do to the chat window: the whisper target was found (2782), and
// the chat window closes for the inventory the slot alert opens. Set by the chat window.
using ChatWindowHook = void (*)();
void SetWhisperTargetFoundHook(ChatWindowHook pfnHook);
void SetCloseChatWindowHook(ChatWindowHook pfnHook);
