#include "world/PlayerStanding.h"

#include "core/Registered.h"

namespace {

// A player in no guild, with no siege: the world runs without the floors above it.
struct CNoPlayerStanding final : IPlayerStanding {
    bool IsGuild() override { return false; }
    int GetTerritoryStatus() override { return 0; }
    bool CanInstallArm(int) override { return false; }
    bool IsWarGuild(uint64_t) override { return false; }
    bool IsSiegePlaying() override { return false; }
    bool GetBibleId(const BibleWarBibleInfo*, uint64_t, int&) override { return false; }
};

} // namespace

IPlayerStanding& PlayerStanding() {
    static CNoPlayerStanding none;
    return CRegistered<IPlayerStanding>::Get(none);
}

void SetPlayerStanding(IPlayerStanding* standing) {
    CRegistered<IPlayerStanding>::Set(standing);
}
