#include "world/FieldContents.h"

#include "core/Registered.h"

namespace {

// No feature contents: the world runs without the floors above it.
struct CNoFieldContents final : IFieldContents {
    void SetGuildCreateCost(int) override {}
    bool IsDungeonResultShown() override { return false; }
    void SendPunitiveForceGameOut() override {}
    void SendBibleWarGameOut() override {}
    bool IsMailOpen() override { return false; }
    void OnPlayerDeath() override {}
};

} // namespace

IFieldContents& FieldContents() {
    static CNoFieldContents none;
    return CRegistered<IFieldContents>::Get(none);
}

void SetFieldContents(IFieldContents* contents) {
    CRegistered<IFieldContents>::Set(contents);
}
