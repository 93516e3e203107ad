#include "world/FieldContents.h"

#include "core/Installed.h"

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
    return TInstalled<IFieldContents>::Get(none);
}

void SetFieldContents(IFieldContents* contents) {
    TInstalled<IFieldContents>::Set(contents);
}
