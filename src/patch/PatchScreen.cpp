/*
 * Lets the patcher call an edition at any moment, since GetPatchEdition hands out a do-nothing
 * object while none is registered.
 */
#include "patch/PatchScreen.h"

#include "core/Registered.h"

namespace {

struct CNoPatchEdition final : IPatchEdition {
    // Writes nothing, so the caller must put the terminating zero into the buffer before the call.
    void GetAppVersion(char*, size_t) override {}
    std::string GetCDNAddress() override { return ""; }
    void SendTracking(const std::string&) override {}
    void SoundTableLoaded() override {}
    void GameDataLoaded() override {}
};

} // namespace

void SetPatchEdition(IPatchEdition* edition) {
    CRegistered<IPatchEdition>::Set(edition);
}

IPatchEdition& GetPatchEdition() {
    static CNoPatchEdition none;
    return CRegistered<IPatchEdition>::Get(none);
}
