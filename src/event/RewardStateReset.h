#pragma once

// The reward and event state kept between messages, in parts that can each be forgotten: a login record
// of the local player replaces every part whose block it carried and forgets the others (a record that
// ends early must not leave the former character's progress behind); a game-state reset forgets all.
enum class ERewardState {
    kAttendance,
    kTimeReward,
    kConnectCounters,
    kHookConnect,
    kSpecialAttend,
    kPlayTime,
    kExchange,
    kDungeons,
    kCount
};

using RewardStateClear = void (*)();

// The owner's function that forgets its part; one per part.
void AddRewardStateClear(ERewardState state, RewardStateClear clear);
// The login record carried the part's block: the record's end keeps it.
void NoteRewardBlockRead(ERewardState state);
// Forgets every part (the game-state reset and the tests' state restore).
void ClearRewardStates();
