#include <vector>

#include "core/LogText.h"
#include "effects/HitEffect.h"
#include "event/WndReward.h"
#include "features/PropLevelReward.h"
#include "hud/CharacterStatusBar.h"
#include "maps/GameNoticeMng.h"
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

    // A level reward is taken by its record's own reward-flag bit: the rows (table indexes) whose bit the
    // claim changed.
    void OnLevelRewardFlags(unsigned long before, unsigned long after) override {
        std::vector<int> rows;
        const CPropLevelReward* table = CPropLevelReward::GetInstance();
        const std::vector<PropLevelReward*>* records = table ? &table->GetPropData() : nullptr;
        for (size_t i = 0; records && i < records->size(); ++i) {
            const PropLevelReward* record = (*records)[i];
            if (record && record->rewardFlag >= 0 && record->rewardFlag < 32 &&
                (((before ^ after) >> record->rewardFlag) & 1u))
                rows.push_back(static_cast<int>(i));
        }
        CWndReward::OnRewardResult(true, rows);
        if (CGameNoticeMng* notices = CGameNoticeMng::PeekInstance()) notices->CheckGameNotice(5, false);
    }
};

CUserAddInfoAnswer s_answer;

} // namespace

// ---- Installed by the floor list.
void InstallUserAddInfoLink() {
    CNetMsgUserAddInfo::SetListener(&s_answer);
}
