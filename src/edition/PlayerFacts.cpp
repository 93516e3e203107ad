#include "edition/PlayerFacts.h"

#include "core/Registered.h"

namespace {

struct CNoPlayer final : IPlayerFacts {
    bool InWorld() const override { return false; }
    uint64_t GetUserId() const override { return 0; }
    std::string GetName() const override { return std::string(); }
    int GetLevel() const override { return 0; }
    int64_t GetExperience() const override { return 0; }
    int GetClass() const override { return 0; }
    int GetSex() const override { return 0; }
    uint64_t GetCash() const override { return 0; }
    bool InField() const override { return false; }
    bool GetPushAlarm() const override { return false; }
    // The setting is dropped here, so GetPushAlarm still answers false afterwards.
    void SetPushAlarm(bool) override {}
};

} // namespace

void SetPlayerFacts(IPlayerFacts* facts) {
    CRegistered<IPlayerFacts>::Set(facts);
}

IPlayerFacts& GetPlayerFacts() {
    static CNoPlayer none;
    return CRegistered<IPlayerFacts>::Get(none);
}
