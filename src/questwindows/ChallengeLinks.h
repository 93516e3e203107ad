#pragma once

// What the challenge window asks of the floors above it: the claims of daily-mission and achievement
// rewards go out through the event rewards' handlers and the race-mission requests through the tier
// handler, which register them. Until they do, a request is dropped with one log line.
struct ChallengeHooks {
    void (*claimDailyMission)(int id) = nullptr;
    void (*acceptRaceMission)(int index) = nullptr;
    void (*claimRaceMission)(int index) = nullptr;
    void (*traceRaceMission)(int index) = nullptr; // the way there (3164, mode 0)
    void (*leaveRaceMissionField)() = nullptr;
    void (*moveToRaceMissionField)(int index) = nullptr; // the paid move there now (3164, mode 1)
    void (*claimAchievement)(int id) = nullptr;
    // The player's battle power, which a battle-power achievement shows as its progress.
    int (*battlePower)() = nullptr;
};
void SetChallengeHooks(const ChallengeHooks& hooks);
const ChallengeHooks& GetChallengeHooks();
