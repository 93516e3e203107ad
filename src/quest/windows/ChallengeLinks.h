#pragma once

// What the challenge window asks of the floors above it: the claims of daily-mission and achievement
// rewards go out through the event rewards' handlers, which register them. Until they do, a claim is
// dropped with one log line.
struct ChallengeHooks {
    void (*claimDailyMission)(int id) = nullptr;
};
void SetChallengeHooks(const ChallengeHooks& hooks);
const ChallengeHooks& GetChallengeHooks();
