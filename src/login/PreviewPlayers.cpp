/*
 * Keeps the registered maker of preview players, with a default that makes none, and routes the
 * smart pointer's cleanup back to that maker.
 */
#include "login/PreviewPlayers.h"

#include "core/LogText.h"
#include "core/Registered.h"

namespace {

struct CNoPreviewPlayers final : IPreviewPlayers {
    CUser2D* MakeFromRecord(CAr&) override {
        CLogText::LogMobile(plat::core::kError, "character list: no preview players are registered");
        return nullptr;
    }
    void SetListed(CUser2D*, const CharacterListInfo&) override {}
    void Free(CUser2D*) override {}
};

} // namespace

void SetPreviewPlayers(IPreviewPlayers* players) {
    CRegistered<IPreviewPlayers>::Set(players);
}

IPreviewPlayers& GetPreviewPlayers() {
    static CNoPreviewPlayers none;
    return CRegistered<IPreviewPlayers>::Get(none);
}

// The maker is looked up when the player is freed, not when it was made, so it must still be
// registered then: the default's Free does nothing.
void CPreviewPlayerFree::operator()(CUser2D* player) const {
    if (player) GetPreviewPlayers().Free(player);
}
