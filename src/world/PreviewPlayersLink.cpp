#include <memory>

#include "data/Script.h"
#include "login/PreviewPlayers.h"
#include "net/CharacterListInfo.h"
#include "world/User2D.h"

namespace {

// The character list below makes its preview players through this.
struct CPreviewPlayersLink final : IPreviewPlayers {
    CUser2D* MakeFromRecord(CAr& ar) override {
        // A record cut short throws out of the read: the player must not be lost then.
        auto user = std::make_unique<CUser2D>();
        user->GetContainer()->SerializeInfo(ar);
        return user.release();
    }

    void SetListed(CUser2D* user, const CharacterListInfo& listed) override {
        user->SetName(listed.m_strName);
        user->SetLevel(listed.m_nLevel);
        user->SetClass(listed.m_nClass);
        user->SetRace(CScript::GetRace(listed.m_nClass));
        user->GetAttr()->SetPromotion(listed.m_nPromotion);
        user->GetAttr()->SetSex(listed.m_nSex);
    }

    void Free(CUser2D* user) override { delete user; }
};

} // namespace

// ---- Installed by the floor list.
void InstallPreviewPlayersLink() {
    {
        static CPreviewPlayersLink link;
        SetPreviewPlayers(&link);
    }
}
