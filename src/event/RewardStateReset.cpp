#include "event/RewardStateReset.h"

#include "world/LoginRecordBlocks.h"

namespace {

constexpr int kParts = static_cast<int>(ERewardState::kCount);

RewardStateClear* Clears() {
    static RewardStateClear clears[kParts] = {};
    return clears;
}

bool* ReadInRecord() {
    static bool read[kParts] = {};
    return read;
}

// At the end of the local player's login record: the parts it did not carry are forgotten.
void ForgetPartsNotRead() {
    for (int part = 0; part < kParts; ++part) {
        if (!ReadInRecord()[part] && Clears()[part]) Clears()[part]();
        ReadInRecord()[part] = false;
    }
}

} // namespace

void AddRewardStateClear(ERewardState state, RewardStateClear clear) {
    Clears()[static_cast<int>(state)] = clear;
}

void NoteRewardBlockRead(ERewardState state) {
    ReadInRecord()[static_cast<int>(state)] = true;
}

void ClearRewardStates() {
    for (int part = 0; part < kParts; ++part) {
        if (Clears()[part]) Clears()[part]();
        ReadInRecord()[part] = false;
    }
}

// ---- Installed by the floor list.
void InstallRewardStateReset() {
    AddLoginTailListener(&ForgetPartsNotRead);
}
