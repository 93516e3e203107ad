#include <vector>

#include "core/LogText.h"
#include "data/features/PropLevelReward.h"
#include "event/EventWindows.h"
#include "hud/CharacterStatusBar.h"
#include "hud/maps/GameNoticeMng.h"
#include "render/effects/HitEffect.h"
#include "world/NetMsgUserAddInfo.h"

namespace {

// What the extra-state answers ask of the status bar, the effects and the reward window.
struct CUserAddInfoAnswer final : IUserAddInfoListener {
    void OnPotionOfRegeneration(bool mp, int amount) override {
        if (amount == 0) {
            if (CCharacterStatusBar* bar = CCharacterStatusBar::GetInstance())
                mp ? bar->SetMpGaugeRegen(0) : bar->SetHpGaugeRegen(0);
            return;
        }
        if (CHitEffect* effects = CHitEffect::GetInstance()) effects->RecoveryEffect(mp);
    }

    // Row i of the level-reward table is flag i + 1: the rows whose flag the claim changed (a table
    // longer than the 31 flags has no flag for the rest).
    void OnLevelRewardFlags(unsigned long before, unsigned long after) override {
        std::vector<int> rows;
        CPropLevelReward* table = CPropLevelReward::GetInstance();
        const int count = table ? table->GetRecordCount() : 0;
        for (int i = 0; i < count && i + 1 < 32; ++i)
            if (((before ^ after) >> (i + 1)) & 1u) rows.push_back(i);
        CWndReward::OnRewardResult(true, rows);
        if (CGameNoticeMng* notices = CGameNoticeMng::PeekInstance()) notices->CheckGameNotice(5, false);
    }
};

CUserAddInfoAnswer s_answer;
const bool s_bRegistered = [] {
    CNetMsgUserAddInfo::SetListener(&s_answer);
    return true;
}();

} // namespace
