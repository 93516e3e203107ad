/*
 * Presents a promotion: the player's class with its animated model, and a tabbed list of the
 * skills whose records ask for that promotion step. Initialize stops the particle effects, fills
 * the class part and opens the active tab; the opener then calls PromoEffect, which starts the
 * effects after a delay. Each tab gathers its skills' base indices once and hands them to
 * SetSkillList, which looks the skills up again and builds the rows. Base indices are kept instead
 * of pointers, so a skill that has gone in the meantime is skipped and never dereferenced.
 */
#include "questwindows/WndMainQuestPromoPopup.h"

#include <cstdio>
#include <new>

#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/TabControl.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/Project.h"
#include "data/PropCtrl.h"
#include "data/PropItem.h"
#include "data/PropText.h"
#include "data/Script.h"
#include "hud/UILayer.h"
#include "login/SkeletonPages.h"
#include "platform/scene/actions.h"
#include "platform/spine/skeleton_animation.h"
#include "questwindows/QuestWindowParts.h"
#include "render/ShaderSprite.h"
#include "shell/FRKParticleNode3D.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayerFinder.h"
#include "world/Skill.h"
#include "world/User2D.h"

FRAME_INSTANCE_IMPLEMENT(CWndMainQuestPromoPopup, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CPanelMainQuestPromoPopupSkill, CFrameLayer)

namespace {

using questwindows::SetText;

// Used for the active and passive scans; the race scan asks the skill manager for its length
// instead.
constexpr int kSkillSlots = 12;

// The class descriptions by class; other classes keep the layout's text.
constexpr int kDescriptions[][2] = {{1, 3529}, {2, 3530}, {3, 3592}, {6, 3531}, {7, 3532}, {8, 3593}};

// Null without an active player; callers check it before each use.
CSkillManager* PlayerSkills() {
    CUser2D* player = CUser2D::GetActiveUser();
    return player ? player->GetSkill() : nullptr;
}

FRKParticleNode3D* Effect(CFrameLayer* window, int id) {
    return window->Control<FRKParticleNode3D>(id);
}

// The skill of kind 0 active, 1 passive or 2 race with that base index, or null.
CSkill* FindSkill(int kind, int baseIndex) {
    CSkillManager* skills = PlayerSkills();
    if (!skills) return nullptr;
    // Must agree with the numbers the three SetSkill methods pass to SetSkillList. Any kind other
    // than 0 and 1 is looked up as a race skill.
    switch (kind) {
    case 0: return skills->FindActiveSkill(baseIndex);
    case 1: return skills->FindPassiveSkill(baseIndex);
    default: return skills->FindRaceSkill(baseIndex);
    }
}

bool NeedsPromotion(const PropItem* record) {
    // An exact match: a record that asks for a higher step is not listed either. False for null,
    // so callers may read the record after this test in the same condition.
    return record && record->reqPromotion == CWndMainQuestPromoPopup::kPromotionStep;
}

} // namespace

// ---- the popup --------------------------------------------------------------------------------------

CWndMainQuestPromoPopup::~CWndMainQuestPromoPopup() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

plat::scene::Node* CWndMainQuestPromoPopup::MakeCustomControl(CPropWndCtrl* record) {
    // This place in the layout gets no node of its own; only its position is kept, and SetUiData
    // sets the model there. The null return applies to the other records as well.
    if (record && record->m_nId == kModelPlace) m_ptModel = GetControlPos(record);
    return nullptr;
}

bool CWndMainQuestPromoPopup::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    for (int id : kEffects)
        if (FRKParticleNode3D* effect = Effect(this, id)) {
            effect->Stop();
            // The effects are stopped now and started later by ListenerEffect, so they must not
            // remove themselves in between.
            effect->SetAutoRemove(false);
        }
    SetUiData();
    // The tab control is registered before the first SelectTab, and the list is filled separately,
    // since selecting a tab here does not build its rows.
    if (auto* tab = Control<CTabControl>(kTabActive)) SetBaseTabControl(tab);
    SelectTab(kTabActive);
    SetSkillActive();
    return built;
}

void CWndMainQuestPromoPopup::OnButton_Skill() {
    // Nothing of this window is touched once it is closed.
    Delete();
    OPEN_UIFRAME("CWndSkill", 0, true, true);
}

void CWndMainQuestPromoPopup::OnButton_Reward() {
    // Unlike the skill button, this leaves the popup open behind the reward window.
    OPEN_UIFRAME("CWndChaPromotionReward", 0, true, true);
}

void CWndMainQuestPromoPopup::OnButton_TabActive() {
    SelectTab(kTabActive);
    SetSkillActive();
}

void CWndMainQuestPromoPopup::OnButton_TabPassive() {
    SelectTab(kTabPassive);
    SetSkillPassive();
}

void CWndMainQuestPromoPopup::OnButton_TabRace() {
    SelectTab(kTabRace);
    SetSkillRace();
}

bool CWndMainQuestPromoPopup::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndMainQuestPromoPopup> kTaps[] = {
        {kSkillButton, &CWndMainQuestPromoPopup::OnButton_Skill},
        {kRewardButton, &CWndMainQuestPromoPopup::OnButton_Reward},
        {kTabActive, &CWndMainQuestPromoPopup::OnButton_TabActive},
        {kTabPassive, &CWndMainQuestPromoPopup::OnButton_TabPassive},
        {kTabRace, &CWndMainQuestPromoPopup::OnButton_TabRace},
    };
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndMainQuestPromoPopup::PromoEffect(int kind) {
    // Kept in a member because the delayed call takes no argument. If this runs twice within the
    // delay, both calls use the later kind.
    m_nEffectKind = kind;
    namespace act = plat::scene;
    // Run as this window's own action, which ties the captured pointer to the node that carries
    // it.
    runAction(act::Sequence::create(act::DelayTime::create(kEffectDelay),
                                    act::CallFunc::create([this] { ListenerEffect(); }), nullptr));
}

void CWndMainQuestPromoPopup::ListenerEffect() {
    for (int id : kEffects) {
        // The first effect belongs to kind 1 alone: kind 1 starts all the effects, another kind
        // starts the rest.
        if (id == kEffects[0] && m_nEffectKind != 1) continue;
        if (FRKParticleNode3D* effect = Effect(this, id)) effect->Start();
    }
}

void CWndMainQuestPromoPopup::SetUiData() {
    CUser2D* player = CUser2D::GetActiveUser();
    // Without a player the class is 0, which has no row in the description table, so the layout's
    // description stays.
    const int cls = player ? player->GetClass() : 0;
    SetText(this, kName, CScript::GetClassName(cls));
    for (const auto& [owner, text] : kDescriptions)
        if (owner == cls)
            if (CPropText* texts = CPropText::GetInstance()) SetText(this, kDescription, texts->GetText(text));

    // The class's skeleton with its first three texture pages (the second and third when they exist).
    const std::string stem =
        MakePathWithDir(PrefixPath::gui, "spine/character/" + CScript::GetCharEquipFileName(cls, 2));
    m_pModel = SkeletonPages::Load(stem, m_vecModelPages, 3);
    // Without a model the popup still opens, with its texts and list.
    if (m_pModel) {
        m_pModel->setAnimation(0, "idle", true);
        m_pModel->setPosition(m_ptModel);
        addChild(m_pModel);
    }
    // The particles and the skill button draw over the model.
    if (plat::scene::Node* node = Control<plat::scene::Node>(kEffects[3])) node->setLocalZOrder(2);
    // The model has the default order 0; the fourth effect gets 2, this button 3 and the first
    // effect 4, so that effect also plays over the button.
    if (plat::scene::Node* node = Control<plat::scene::Node>(kSkillButton)) node->setLocalZOrder(3);
    if (plat::scene::Node* node = Control<plat::scene::Node>(kEffects[0])) node->setLocalZOrder(4);
}

void CWndMainQuestPromoPopup::SetSkillActive() {
    CSkillManager* skills = PlayerSkills();
    // The scan runs only while the list is empty, so coming back to the tab reuses the result. If
    // there was no player or no match, the next visit scans again.
    if (m_vecActive.empty() && skills)
        for (int n = 0; n < kSkillSlots; ++n) {
            const CSkill* skill = skills->GetActiveSkill(n);
            const PropItem* record = skill ? skill->GetCurrentProp() : nullptr;
            // NeedsPromotion comes first because it rejects a null record before skillType is
            // read. Of the active slots only types 2 and 3 are listed.
            if (NeedsPromotion(record) && (record->skillType == 2 || record->skillType == 3))
                m_vecActive.push_back(skill->GetBaseIndex());
        }
    SetSkillList(0, m_vecActive);
}

void CWndMainQuestPromoPopup::SetSkillPassive() {
    CSkillManager* skills = PlayerSkills();
    if (m_vecPassive.empty() && skills)
        for (int n = 0; n < kSkillSlots; ++n) {
            const CSkill* skill = skills->GetPassiveSkill(n);
            const PropItem* record = skill ? skill->GetCurrentProp() : nullptr;
            // Same scan as for the active skills, but only type 4 counts.
            if (NeedsPromotion(record) && record->skillType == 4) m_vecPassive.push_back(skill->GetBaseIndex());
        }
    SetSkillList(1, m_vecPassive);
}

void CWndMainQuestPromoPopup::SetSkillRace() {
    CSkillManager* skills = PlayerSkills();
    if (m_vecRace.empty() && skills)
        for (int n = 0; n < skills->GetRaceLength(); ++n) {
            const CSkill* skill = skills->GetRaceSkill(n);
            // Race skills are not filtered by type; the promotion step alone decides.
            if (skill && NeedsPromotion(skill->GetCurrentProp())) m_vecRace.push_back(skill->GetBaseIndex());
        }
    SetSkillList(2, m_vecRace);
}

void CWndMainQuestPromoPopup::SetSkillList(int kind, const std::vector<int>& skills) {
    // Cleared before the list control is looked up, so it is empty, not stale, when there is no
    // list to fill.
    m_vecListed.clear();
    auto* list = Control<CListControl>(kList);
    if (!list) return;
    // The old rows go before the new scroll is made, and UpdateList runs once after the last row.
    list->ClearList();
    list->MakeScroll();
    for (int baseIndex : skills) {
        // A skill the player no longer holds is left out.
        const CSkill* skill = FindSkill(kind, baseIndex);
        if (!skill) continue;
        CPanelMainQuestPromoPopupSkill* row = CPanelMainQuestPromoPopupSkill::create();
        if (!row) continue;
        // create() only allocates the row, so it is added to the list first and filled afterwards:
        // SetSkill looks for controls that a bare row does not have yet. The row is read back from
        // the panel, and one that cannot be found there is left out of m_vecListed.
        CPanelControl* panel = list->AddPanelFrame(row, baseIndex);
        auto* shown = panel ? dynamic_cast<CPanelMainQuestPromoPopupSkill*>(panel->GetFrameLayer()) : nullptr;
        if (!shown) continue;
        shown->SetSkill(skill);
        m_vecListed.push_back(baseIndex);
    }
    list->UpdateList();
}

// ---- one skill row ----------------------------------------------------------------------------------

CPanelMainQuestPromoPopupSkill* CPanelMainQuestPromoPopupSkill::create() {
    // Gives null instead of throwing when memory runs out; SetSkillList then skips that skill.
    return new (std::nothrow) CPanelMainQuestPromoPopupSkill;
}

CPanelMainQuestPromoPopupSkill::~CPanelMainQuestPromoPopupSkill() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CPanelMainQuestPromoPopupSkill::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    CUser2D* player = CUser2D::GetActiveUser();
    // Race 2 sees the hit-point caption, every other race and a missing player the MP one. Only
    // the caption changes: SetSkill writes reqMP as the cost in both cases.
    const bool hitPoints = player && player->GetRace() == 2;
    ShowControl(kMpCaption, !hitPoints);
    ShowControl(kHpCaption, hitPoints);
    return built;
}

void CPanelMainQuestPromoPopupSkill::SetSkill(const CSkill* skill) {
    PropItem* record = skill ? skill->GetCurrentProp() : nullptr;
    // Without a record the row keeps its layout texts and gets no icon.
    if (!record) return;
    char file[48];
    // Icon number 1203 gives "icon/skill/1203.png". The longest int makes 26 characters, well
    // within the buffer.
    std::snprintf(file, sizeof file, "icon/skill/%d.png", record->GetIconNumber());
    const std::string path = prj.MakeReplacePathWithDir(PrefixPath::gui, file, "icon");
    // Loaded only for its sprite frame, which the shader sprite takes over; the plain sprite
    // itself is not added to the row.
    if (plat::scene::Sprite* plain =
            CFactoryControl::MakeSprite(path, plat::core::Vec2(0, 0), plat::core::Vec2(0, 0))) {
        m_pIcon = CShaderSpriteCreator<CShaderSpriteGrayScale>::createSpriteWithFrame(plain->getSpriteFrame(), 0);
        if (m_pIcon) {
            // The anchor's place: its node's, or its layout record's where it made no node.
            const plat::scene::Node* anchor = GetNodeAt(kIconAnchor);
            const plat::core::Vec2 at = anchor ? anchor->getPosition() : GetControlPos(GetPropWndCtrlAt(kIconAnchor));
            // Lower left corner, five units in from the anchor: an anchor at (20, 30) puts the
            // icon at (25, 35).
            m_pIcon->setPosition(plat::core::Vec2(at.x + 5, at.y + 5));
            m_pIcon->setAnchorPoint(plat::core::Vec2(0, 0));
            addChild(m_pIcon, 1);
        }
    }
    SetText(this, kCost, std::to_string(record->reqMP));
    // The record has no cool-down flag: the seconds always show.
    char cool[32];
    // One decimal, without converting the record's value: 8 shows as "8.0s" and 12.5 as "12.5s".
    std::snprintf(cool, sizeof cool, "%0.1fs", static_cast<double>(record->coolTime));
    SetText(this, kCoolTime, cool);
    SetText(this, kName, record->GetNameString());
    if (CPropItem* items = CPropItem::GetInstance()) SetText(this, kDescription, items->GetDesc(record));
}

// ---- Installed by the floor list.
void InstallWndMainQuestPromoPopup() {
    // The HUD and the quest book open the popup through the HUD's hook.
    CUILayer::SetPromoPopupOpener([](int kind) {
        auto* popup = dynamic_cast<CWndMainQuestPromoPopup*>(OPEN_UIFRAME("CWndMainQuestPromoPopup", 0, true, true));
        // Called after the window is open, because Initialize stops the effects that this starts.
        // The caller learns from the result whether the popup opened.
        if (popup) popup->PromoEffect(kind);
        return popup != nullptr;
    });
    INSTALL_FRAME_WINDOW(CWndMainQuestPromoPopup, 1088);
    INSTALL_RTTI_CLASS(CPanelMainQuestPromoPopupSkill);
}
