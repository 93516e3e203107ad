#pragma once
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CSkill;
namespace plat::spine {
class SkeletonAnimation;
}

// One skill of the class promotion popup's list: its icon (greyed), name, description, cool-down and
// cost, the cost captioned as hit points for race 2 and as mana otherwise.
class CPanelMainQuestPromoPopupSkill : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelMainQuestPromoPopupSkill)
public:
    static constexpr int kIconAnchor = 1518;
    static constexpr int kName = 1371;
    static constexpr int kDescription = 1382;
    static constexpr int kCoolTime = 1404;
    static constexpr int kCost = 1408;
    static constexpr int kMpCaption = 1407;
    static constexpr int kHpCaption = 1409;

    static CPanelMainQuestPromoPopupSkill* create();
    ~CPanelMainQuestPromoPopupSkill() override;
    int GetFrameId() const override { return 1091; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    bool OnControlEventHandler(CEvent*) override { return true; }

    // Fills the row from the skill's current-level record; a skill without one leaves the row empty.
    void SetSkill(const CSkill* skill);
    plat::scene::Sprite* GetIcon() const { return m_pIcon; }

private:
    plat::scene::Sprite* m_pIcon = nullptr;
};

// The class promotion popup: the player's class name and description, the class's skeleton playing
// "idle", and three tabs listing the skills that need promotion step 2 (active, passive, race). Two
// buttons lead to the skill window and to the promotion reward window; a particle burst plays just
// after it opens. The tabs keep the skills' base indexes and look the skills up when they list them.
class CWndMainQuestPromoPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainQuestPromoPopup)
public:
    static constexpr int kName = 1371;
    static constexpr int kDescription = 1382;
    static constexpr int kTabActive = 1686;
    static constexpr int kTabPassive = 1690;
    static constexpr int kTabRace = 1691;
    static constexpr int kList = 1423;
    static constexpr int kSkillButton = 1043;
    static constexpr int kRewardButton = 1054;
    static constexpr int kModelPlace = 1035;
    static constexpr int kEffects[4] = {1072, 1297, 1041, 1081}; // 1072 plays only after a promotion
    static constexpr float kEffectDelay = 0.05f;
    static constexpr int kPromotionStep = 2;

    ~CWndMainQuestPromoPopup() override;
    int GetFrameId() const override { return 1088; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    bool OnControlEventHandler(CEvent* event) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;

    // Kind 0 on a plain opening, 1 after a promotion; the particles start a moment later.
    void PromoEffect(int kind);
    void ListenerEffect();
    void SetUiData();
    void SetSkillActive();
    void SetSkillPassive();
    void SetSkillRace();
    void OnButton_Skill();
    void OnButton_Reward();
    void OnButton_TabActive();
    void OnButton_TabPassive();
    void OnButton_TabRace();
    // Rebuilds the list from skills of one kind (0 active, 1 passive, 2 race), by base index.
    void SetSkillList(int kind, const std::vector<int>& skills);

    plat::spine::SkeletonAnimation* GetModel() const { return m_pModel; }
    const std::vector<std::string>& GetModelPages() const { return m_vecModelPages; }
    int GetEffectKind() const { return m_nEffectKind; }
    const std::vector<int>& GetListedSkills() const { return m_vecListed; }

private:
    std::vector<int> m_vecActive, m_vecPassive, m_vecRace;
    std::vector<int> m_vecListed;
    std::vector<std::string> m_vecModelPages;
    plat::spine::SkeletonAnimation* m_pModel = nullptr;
    int m_nEffectKind = 0;
    plat::core::Vec2 m_ptModel;
};
