// The class promotion popup as a player meets it: opened from the quest book's promotion page, it
// shows the class's name, description and skeleton (with the texture pages that exist), lists the
// skills of promotion step 2 on three tabs, plays its particles a moment after it opens, and leads to
// the promotion reward and skill windows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/PropText.h"
#include "hud/UILayer.h"
#include "platform/gfx/texture_cache.h"
#include "platform/spine/skeleton_animation.h"
#include "quest/quest_window_stage.h"
#include "questwindows/PromoQuestTab.h"
#include "questwindows/WndMainQuestPromoPopup.h"
#include "questwindows/WndQuest.h"
#include "render/ShaderSprite.h"
#include "shell/FRKParticleNode3D.h"
#include "support/FieldWindowLayouts.h"
#include "support/HudImages.h"
#include "support/QuestWindowLayouts.h"
#include "support/SkeletonFixtures.h"
#include "support/TableWriter.h"
#include "support/WindowProbe.h"
#include "ui/RootLayer.h"

using namespace umbtest;

namespace {

// Skills of the test's item table: three of step 2 the popup lists, and one of each kind it passes over.
enum Skill {
    kStrike = 7001, // active, type 2, step 2
    kCharge = 7002, // active, type 3, step 2
    kJab = 7003,    // active, type 2, step 1: not listed
    kAura = 7101,   // passive, type 4, step 2
    kShield = 7102, // passive of type 2: not listed
};

class PromoPopupTest : public QuestWindowStage {
protected:
    void SetUp() override {
        std::vector<UiWindow> layouts = QuestBookLayouts();
        for (const UiWindow& window : QuestMissionLayouts()) layouts.push_back(window);
        for (const UiWindow& window : FieldWindowLayouts()) layouts.push_back(window);
        Start(layouts, {}, {{std::string("interface/") + kPromoParticle, kPromoParticleText}});
        // The skills' records.
        struct SkillRow {
            int index, type, step;
            float cool;
            int cost;
            const char* name;
        };
        const SkillRow rows[] = {{kStrike, 2, 2, 1.5f, 12, "Strike"},
                                 {kCharge, 3, 2, 8, 30, "Charge"},
                                 {kJab, 2, 1, 1, 5, "Jab"},
                                 {kAura, 4, 2, 0, 0, "Aura"},
                                 {kShield, 2, 2, 0, 0, "Shield"}};
        std::vector<ItemRecord> records;
        std::vector<SheetEntry> sheet;
        uint32_t text = 2000;
        for (const SkillRow& row : rows) {
            ItemRecord record;
            record.prop.index = row.index, record.prop.skillType = row.type, record.prop.reqPromotion = row.step;
            record.prop.coolTime = row.cool, record.prop.reqMP = row.cost, record.prop.equipPart = -1;
            record.ids.name = text, record.ids.desc = text + 1;
            sheet.push_back({0, text, row.name});
            sheet.push_back({0, text + 1, std::string(row.name) + " hits hard"});
            text += 2;
            records.push_back(record);
        }
        m_dir.write("configure/propitem.dat", BuildItemFile(sheet, records));
        CPropItem::DestroyInstance();
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(CPropItem::GetInstance()->Load());
        // Class 1's figure "promo_1_01" with a second texture page but no third; a fourth page the
        // popup does not load.
        ScriptTextFile script;
        script.classes = {{1, "", "promo_1_%02d", "어썰트"}, {6, "", "promo_6_%02d", "블러드워커"}};
        m_dir.write("configure/propscripttext.dat", BuildScriptTextFile(script));
        CPropScriptText::GetInstance()->SetFileName("configure/propscripttext.dat");
        ASSERT_TRUE(static_cast<CPropBase*>(CPropScriptText::GetInstance())->Load());
        for (const char* stem : {"promo_1_01", "promo_6_01"})
            writeSkeleton(m_dir, std::string("interface/spine/character/") + stem, {{"idle", 1}});
        m_dir.write("interface/spine/character/promo_1_012.png", skeletonPagePng());
        m_dir.write("interface/icon/skill/0.png", HudImages().at("interface/icon/skill/0.png"));
        m_dir.write("interface/spine/character/promo_1_014.png", skeletonPagePng());
        m_dir.write("configure/text.dat", BuildTextFile({{3529, 0, {}, "돌격하는 전사", 0}}));
        CPropText::GetInstance()->SetFileName("configure/text.dat");
        ASSERT_TRUE(CPropText::GetInstance()->Load());

        m_user.GetAttr()->SetClass(1);
        m_user.SetRace(1);
        m_user.SetLevel(30);
        m_user.GetAttr()->SetPromotion(1);
        for (int skill : {kJab, kStrike, kCharge}) m_user.GetSkill()->AddActiveSkill(skill, 1);
        for (int skill : {kShield, kAura}) m_user.GetSkill()->AddPassiveSkill(skill, 1);
    }
    void TearDown() override {
        for (const char* name : {"CWndMainQuestPromoPopup", "CWndQuest", "CWndSkill", "CWndChaPromotionReward"})
            CRootLayer::GetInstance()->DeleteFrame(name);
        CPropScriptText::DestroyInstance();
        CPropText::DestroyInstance();
        QuestWindowStage::TearDown();
    }
    // The book's promotion page, its popup button tapped.
    CWndMainQuestPromoPopup* OpenFromTheBook() {
        auto* book = dynamic_cast<CWndQuest*>(CRootLayer::GetInstance()->OpenUIFrame("CWndQuest", 0, true, false));
        if (!book) return nullptr;
        m_stage->Settle();
        m_stage->Tap(book->GetNodeAt(CWndQuest::kTabPromo));
        m_stage->Settle();
        CTabMainQuestPromo* page = CTabMainQuestPromo::GetInstance();
        if (!page) return nullptr;
        m_stage->Tap(page->GetNodeAt(CTabMainQuestPromo::kPopup));
        m_stage->Settle();
        return CWndMainQuestPromoPopup::GetInstance();
    }
    std::vector<std::string> RowNames(CWndMainQuestPromoPopup* popup) {
        std::vector<std::string> names;
        for (int skill : popup->GetListedSkills()) {
            auto* list = dynamic_cast<CListControl*>(popup->GetNodeAt(CWndMainQuestPromoPopup::kList));
            auto* panel = list ? dynamic_cast<CPanelControl*>(list->FindItemAt(skill)) : nullptr;
            auto* row = panel ? dynamic_cast<CPanelMainQuestPromoPopupSkill*>(panel->GetFrameLayer()) : nullptr;
            names.push_back(row ? LabelControlText(row, CPanelMainQuestPromoPopupSkill::kName) : "<no row>");
        }
        return names;
    }
    static bool Running(CFrameLayer* window, int id) {
        auto* effect = dynamic_cast<FRKParticleNode3D*>(window->GetNodeAt(static_cast<unsigned>(id)));
        return effect && effect->isVisible() && effect->GetState() == FRKParticleNode3D::STATE_RUNNING;
    }
};

} // namespace

TEST_F(PromoPopupTest, FromTheBookItShowsTheClassItsFigureAndTheStepTwoSkillsOfEachTab) {
    ASSERT_TRUE(m_host.enableRendering());
    CWndMainQuestPromoPopup* popup = OpenFromTheBook();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(LabelControlText(popup, CWndMainQuestPromoPopup::kName), "어썰트");
    EXPECT_EQ(LabelControlText(popup, CWndMainQuestPromoPopup::kDescription), "돌격하는 전사");

    // The figure with its first and second pages (no third exists; a fourth is not the popup's).
    ASSERT_NE(popup->GetModel(), nullptr);
    EXPECT_EQ(popup->GetModel()->getParent(), popup);
    // At the place control 1035 has in the layout (100, 200 from the top-left of a 480-high window,
    // 10 high): its lower-left corner.
    EXPECT_EQ(popup->GetModel()->getPosition(), plat::core::Vec2(100, 270));
    const std::string stem = MakePathWithDir(PrefixPath::gui, "spine/character/promo_1_01");
    EXPECT_EQ(popup->GetModelPages(), (std::vector<std::string>{stem + ".png", stem + "2.png"}));
    plat::gfx::TextureCache* cache = plat::gfx::TextureCache::getInstance();
    EXPECT_NE(cache->getTextureForKey(stem + "2.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey(stem + "4.png"), nullptr);

    // Opened by the book: three particles play, not the promotion's own.
    EXPECT_EQ(popup->GetEffectKind(), 0);
    EXPECT_TRUE(Running(popup, 1297));
    EXPECT_TRUE(Running(popup, 1041));
    EXPECT_TRUE(Running(popup, 1081));
    EXPECT_FALSE(Running(popup, 1072));

    // The active tab lists the step-2 skills of types 2 and 3 in the player's order.
    EXPECT_EQ(popup->GetSelectTab(), CWndMainQuestPromoPopup::kTabActive);
    EXPECT_EQ(popup->GetListedSkills(), (std::vector<int>{kStrike, kCharge}));
    EXPECT_EQ(RowNames(popup), (std::vector<std::string>{"Strike", "Charge"}));
    auto* list = dynamic_cast<CListControl*>(popup->GetNodeAt(CWndMainQuestPromoPopup::kList));
    auto* panel = dynamic_cast<CPanelControl*>(list->FindItemAt(kCharge));
    ASSERT_NE(panel, nullptr);
    auto* charge = dynamic_cast<CPanelMainQuestPromoPopupSkill*>(panel->GetFrameLayer());
    ASSERT_NE(charge, nullptr);
    EXPECT_EQ(LabelControlText(charge, CPanelMainQuestPromoPopupSkill::kDescription), "Charge hits hard");
    EXPECT_EQ(LabelControlText(charge, CPanelMainQuestPromoPopupSkill::kCoolTime), "8.0s");
    EXPECT_EQ(LabelControlText(charge, CPanelMainQuestPromoPopupSkill::kCost), "30");
    // The icon, greyed, 5 inside the anchor's corner: the item table holds no icon number, so every
    // skill draws icon 0.
    ASSERT_NE(charge->GetIcon(), nullptr);
    EXPECT_NE(dynamic_cast<CShaderSprite*>(charge->GetIcon()), nullptr) << "a grey-scale copy";
    EXPECT_EQ(charge->GetIcon()->getParent(), charge);
    // The anchor (4, 4 from the top-left of a 70-high row, 60 high) makes no node of its own.
    EXPECT_EQ(charge->GetIcon()->getPosition(), plat::core::Vec2(4 + 5, 70 - 4 - 60 + 5));
    EXPECT_NE(charge->GetIcon()->getTexture(), nullptr);
    EXPECT_EQ(charge->GetIcon()->getContentSize(), plat::core::Size(70, 70)) << "icon 0's picture";
    EXPECT_TRUE(NodeVisible(charge, CPanelMainQuestPromoPopupSkill::kMpCaption)) << "race 1 pays mana";
    EXPECT_FALSE(NodeVisible(charge, CPanelMainQuestPromoPopupSkill::kHpCaption));
    const std::string folder = ::testing::TempDir() + "umb_promo_popup";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(m_host.screenshot(folder + "/promotion-popup.png"));

    // The passive tab: step-2 passives of type 4; the race tab: the player has no race skills.
    m_stage->Tap(popup->GetNodeAt(CWndMainQuestPromoPopup::kTabPassive));
    m_stage->Settle();
    EXPECT_EQ(popup->GetSelectTab(), CWndMainQuestPromoPopup::kTabPassive);
    EXPECT_EQ(RowNames(popup), (std::vector<std::string>{"Aura"}));
    m_stage->Tap(popup->GetNodeAt(CWndMainQuestPromoPopup::kTabRace));
    m_stage->Settle();
    EXPECT_TRUE(popup->GetListedSkills().empty());
    // Back on the active tab, a skill the player gave up since is left out of the kept list.
    m_user.GetSkill()->Clear();
    m_user.GetSkill()->AddActiveSkill(kCharge, 1);
    m_stage->Tap(popup->GetNodeAt(CWndMainQuestPromoPopup::kTabActive));
    m_stage->Settle();
    EXPECT_EQ(RowNames(popup), (std::vector<std::string>{"Charge"}));

    // The reward button opens the promotion reward window beside it; the skill button closes the
    // popup for the skill window.
    m_stage->Tap(popup->GetNodeAt(CWndMainQuestPromoPopup::kRewardButton));
    m_stage->Settle();
    EXPECT_NE(CRootLayer::GetInstance()->FindFrame("CWndChaPromotionReward"), nullptr);
    ASSERT_NE(CWndMainQuestPromoPopup::GetInstance(), nullptr);
    CRootLayer::GetInstance()->DeleteFrame("CWndChaPromotionReward");
    m_stage->Settle();
    m_stage->Tap(popup->GetNodeAt(CWndMainQuestPromoPopup::kSkillButton));
    m_stage->Settle();
    EXPECT_EQ(CWndMainQuestPromoPopup::GetInstance(), nullptr);
    EXPECT_NE(CRootLayer::GetInstance()->FindFrame("CWndSkill"), nullptr);
}

TEST_F(PromoPopupTest, AfterAPromotionAllFourParticlesPlayAndARaceTwoRowCaptionsHitPoints) {
    m_user.GetAttr()->SetClass(6);
    m_user.SetRace(2);
    ASSERT_TRUE(CUILayer::OpenPromoPopup(1));
    CWndMainQuestPromoPopup* popup = CWndMainQuestPromoPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(Running(popup, 1297)) << "not before the moment has passed";
    m_stage->Settle();
    for (int id : CWndMainQuestPromoPopup::kEffects) EXPECT_TRUE(Running(popup, id)) << id;
    // A class without a description keeps the layout's; its figure has one page.
    EXPECT_EQ(LabelControlText(popup, CWndMainQuestPromoPopup::kName), "블러드워커");
    EXPECT_EQ(popup->GetModelPages().size(), 1u);
    ASSERT_FALSE(popup->GetListedSkills().empty());
    auto* list = dynamic_cast<CListControl*>(popup->GetNodeAt(CWndMainQuestPromoPopup::kList));
    auto* panel = dynamic_cast<CPanelControl*>(list->FindItemAt(popup->GetListedSkills().front()));
    ASSERT_NE(panel, nullptr);
    auto* row = dynamic_cast<CPanelMainQuestPromoPopupSkill*>(panel->GetFrameLayer());
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(NodeVisible(row, CPanelMainQuestPromoPopupSkill::kHpCaption));
    EXPECT_FALSE(NodeVisible(row, CPanelMainQuestPromoPopupSkill::kMpCaption));
}
