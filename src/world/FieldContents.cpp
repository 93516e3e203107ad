#include "world/FieldContents.h"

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

IFieldContents*& Installed() {
    static IFieldContents* installed = nullptr;
    return installed;
}

} // namespace

IFieldContents& FieldContents() {
    static CNoFieldContents none;
    IFieldContents* installed = Installed();
    return installed ? *installed : none;
}

void SetFieldContents(IFieldContents* contents) {
    Installed() = contents;
}
