#include "guild/Guild.h"
#include "pvp/BibleWar.h"
#include "pvp/ContentsSiege.h"
#include "pvp/OneOnOneMatchInfo.h"
#include "pvp/WndBibleMap.h"
#include "social/Party.h"
#include "world/PlayerStanding.h"

namespace {

// The player's guild record, the siege and the bible war as the movers' rules and marks ask for them
// (the wars are of this floor, the guild record below it).
class CPlayerStandingLink final : public IPlayerStanding {
public:
    bool IsGuild() override {
        const CGuild* guild = CGuild::GetInstance();
        return guild && guild->IsGuild();
    }
    int GetTerritoryStatus() override {
        const CGuild* guild = CGuild::GetInstance();
        return guild ? guild->m_nTerritoryStatus : 0;
    }
    bool CanInstallArm(int index) override {
        const CGuild* guild = CGuild::GetInstance();
        return guild && guild->CanInstallArm(index);
    }
    bool IsWarGuild(uint64_t guildId) override {
        const CGuild* guild = CGuild::GetInstance();
        return guild && guild->IsWarGuild(guildId);
    }
    bool IsSiegePlaying() override {
        CContentsSiege* siege = CContentsSiege::GetInstance();
        return CContentsSiege::IsPlayingZone() && siege && !siege->IsStatus(CContentsSiege::kStatusOver);
    }
    bool GetBibleId(const BibleWarBibleInfo* info, uint64_t userId, int& bibleId) override {
        if (!info) {
            CBibleWar* war = CBibleWar::GetInstance();
            info = war ? war->GetCurrentBibleInfoByUserId(userId) : nullptr;
        }
        if (!info) return false;
        bibleId = info->m_nBibleId;
        return true;
    }
    void UpdateBibleTower(int bibleId, bool resultWindowToo) override {
        if (CWndBibleHudMap* map = CWndBibleHudMap::GetInstance()) map->UpdateBibleTower(bibleId);
        if (!resultWindowToo) return;
        if (CWndBibleWarResultInfo* result = CWndBibleWarResultInfo::GetInstance()) result->UpdateBibleTower(bibleId);
    }
    bool GetRivalParty(RivalParty& party) override {
        const CParty* own = CParty::GetParty();
        if (!own) return false;
        party = {own->m_idRivalParty, own->m_byCarriageFlag != 0, own->m_idCarriage};
        return true;
    }
    bool IsOneOnOneMatchOver() override {
        const COneOnOneMatchInfo* duel = COneOnOneMatchInfo::PeekInstance();
        return duel && duel->m_bFinished;
    }
};

static_assert(IPlayerStanding::kTerritoryOwn == CGuild::kTerritoryOwn);
static_assert(IPlayerStanding::kTerritoryAttack == CGuild::kTerritoryAttack);

} // namespace

// ---- Installed by the floor list.
void InstallPlayerStandingLink() {
    // Installs the link when its floor is installed, so that every caller (tests included) sees the guild.
    {
        static CPlayerStandingLink link;
        SetPlayerStanding(&link);
    }
}
