// The HUD's own state, without a field: the rage stores' combo counters, their window and the panel's
// combo label, the texts of the command results by race, the balloon stacks that keep the three
// newest, a rage gauge that a requirement of 0 leaves empty, the status bar's experience text and the
// fade that starts from a chosen opacity, and the damage record's two forms.
#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

#include "combat/Shortcut.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "features/PropDestroyedSanctuary.h"
#include "guide/GuideManager.h"
#include "hud/CharacterStatusBar.h"
#include "hud/CustomFadeOut.h"
#include "hud/SkillShortcut.h"
#include "hud/UIJoystick.h"
#include "hud/UILayer.h"
#include "item/Item.h"
#include "platform/core/clock.h"
#include "platform/scene/node.h"
#include "platform/scene/touch.h"
#include "shell/GuideService.h"
#include "shell/SleepMode.h"
#include "support/FeatureTableWriter.h"
#include "support/NotingEffects.h"
#include "support/TempDir.h"
#include "ui/ButtonControl.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "ui/ui_node_fixture.h"
#include "world/Ctrl2D.h"
#include "world/HudEvents.h"
#include "world/PlayerQuests.h"
#include "world/Skill.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

namespace {

class HudState : public UiNodeTest {
protected:
    void SetUp() override {
        UiNodeTest::SetUp();
        UseDefaultFonts();
        plat::core::Clock::useStepped();
    }
    void TearDown() override {
        CHitCombo::DestroyInstance();
        CDamageCombo::DestroyInstance();
        if (m_pPanel) {
            CSkillShortcut::ClearInstance();
            m_pPanel->release();
        }
        CShortcutManager::DestroyInstance();
        UiNodeTest::TearDown();
    }
    CSkillShortcut* Panel() {
        if (!m_pPanel && (m_pPanel = CSkillShortcut::create())) m_pPanel->retain();
        return m_pPanel;
    }

    CSkillShortcut* m_pPanel = nullptr;
};

TEST_F(HudState, CombosCountByTheirStepAndLapseOnceTheWindowIsOver) {
    // The window is the configuration's 2 s; each step: seconds passed before it, then a hit or an
    // update, and the counts after it.
    struct Step {
        double wait;
        bool hit;
        int hits, damage;
    };
    // The window is measured in whole seconds of the client clock: it lapses 2 s after the last hit.
    const Step steps[] = {{0, true, 1, 2}, {1, true, 2, 4}, {1.9, false, 2, 4}, {0.1, false, 0, 0}, {0, true, 1, 2}};
    CHitCombo* hits = CHitCombo::GetInstance();
    CDamageCombo* damage = CDamageCombo::GetInstance();
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "after " << s.wait << " s, " << (s.hit ? "a hit" : "an update"));
        plat::core::Clock::advance(s.wait);
        if (s.hit) {
            hits->AddPoint();
            damage->AddPoint();
        } else {
            hits->Update(nullptr);
            damage->Update(nullptr);
        }
        EXPECT_EQ(hits->GetCount(), s.hits);
        EXPECT_EQ(damage->GetCount(), s.damage);
    }
    // A pushed hit counts, is listed with the count after it and becomes the rage held.
    hits->Push(40, plat::core::Vec2(0, 0));
    EXPECT_EQ(hits->GetExp(), 40);
    ASSERT_FALSE(hits->GetHits().empty());
    EXPECT_EQ(hits->GetHits().back(), (std::pair<int, int>{2, 40}));
    // Without the panel the gauge refresh does nothing.
    hits->UpdateGauage(0);
}

TEST_F(HudState, ThePanelShowsTheHitComboWhileItLasts) {
    CSkillShortcut* panel = Panel();
    ASSERT_NE(panel, nullptr);
    panel->MakeShortcut();
    CLabel* label = panel->GetComboLabel();
    ASSERT_NE(label, nullptr);
    panel->UpdateComboCounter();
    EXPECT_FALSE(label->isVisible()) << "no hits yet";
    CHitCombo* hits = CHitCombo::GetInstance();
    struct Step {
        double wait;
        int hits;          // hits landing after the wait
        const char* shown; // "" hidden
    };
    for (const Step& s :
         {Step{0, 1, "1 COMBO"}, Step{1, 2, "3 COMBO"}, Step{1, 0, "3 COMBO"}, Step{1, 0, ""}, Step{0, 1, "1 COMBO"}}) {
        SCOPED_TRACE(testing::Message() << "after " << s.wait << " s and " << s.hits << " hits");
        plat::core::Clock::advance(s.wait);
        for (int i = 0; i < s.hits; ++i) hits->AddPoint();
        panel->UpdateComboCounter();
        EXPECT_EQ(label->isVisible(), *s.shown != 0);
        if (*s.shown) { EXPECT_EQ(label->getString(), s.shown); }
    }
}

TEST(HudStatus, TheExperienceTextHasThreeDecimalsAndNeverReachesAHundred) {
    struct Case {
        uint64_t exp, max;
        const char* text;
    };
    for (const Case& c :
         {Case{123456, 1000000, "EXP 12.346%"}, Case{0, 500, "EXP 0.000%"}, Case{9999, 10000, "EXP 99.999%"},
          Case{10000, 10000, "EXP 99.999%"}, Case{20000, 10000, "EXP 99.999%"}, Case{5, 0, ""},
          Case{uint64_t{1} << 62, uint64_t{1} << 63, "EXP 50.000%"}}) {
        SCOPED_TRACE(testing::Message() << c.exp << " of " << c.max);
        EXPECT_EQ(CCharacterStatusBar::ExpText(c.exp, c.max), c.text);
    }
}

TEST_F(HudState, TheCustomFadeStartsFromItsOwnOpacity) {
    struct Case {
        int start;   // the opacity asked for
        int clamped; // what it keeps
        float t;
        int opacity; // the node's at t
    };
    for (const Case& c : {Case{300, 255, 0, 255}, Case{-5, 0, 0, 0}, Case{200, 200, 0.5f, 100},
                          Case{255, 255, 0.5f, 127}, Case{201, 201, 1.0f, 0}}) {
        SCOPED_TRACE(testing::Message() << c.start << " at " << c.t);
        CCustomFadeOut* fade = CCustomFadeOut::create(2.0f);
        ASSERT_NE(fade, nullptr);
        fade->SetOpacity(c.start);
        EXPECT_EQ(fade->GetOpacity(), c.clamped);
        plat::scene::Node* node = plat::scene::Node::create();
        ASSERT_NE(node, nullptr);
        node->setOpacity(40); // the node's own opacity is not where it starts
        fade->startWithTarget(node);
        fade->update(c.t);
        EXPECT_EQ(node->getOpacity(), c.opacity);
        CCustomFadeOut* copy = fade->clone();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetOpacity(), c.clamped) << "a copy starts where the original does";
    }
}

// A damage record keeps the hit by value: the target by its id, the skill and the item by their record
// indexes, so that it outlives them.
TEST_F(HudState, ADamageRecordKeepsTheHitByValue) {
    CStructure2D target;
    target.SetId(0x4321);
    CSkill skill(5, 1100, 3);
    CItem item(2200);
    struct Case {
        const char* label{};
        CDamage record;
        int kind{};
        unsigned targetId{};
        int damage{}, hitOrder{};
        unsigned flags{};
        int skillIndex{}, itemIndex{}, extra{};
    };
    const Case cases[] = {
        {"the whole form", CDamage(1, &target, 120, 2, 0x80000000u, &skill, &item, -1), 1, 0x4321, 120, 2, 0x80000000u,
         1102, 2200, -1},
        {"the short form", CDamage(4, &target), 4, 0x4321, 0, 0, 0, 0, 0, 0},
        {"no target, skill or item", CDamage(2, nullptr, 7, 1, 4, nullptr, nullptr, 3), 2, 0, 7, 1, 4, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const CDamage copy = c.record;
        EXPECT_EQ(copy.GetKind(), c.kind);
        EXPECT_EQ(copy.GetTargetId(), c.targetId);
        EXPECT_EQ(copy.GetDamage(), c.damage);
        EXPECT_EQ(copy.GetHitOrder(), c.hitOrder);
        EXPECT_EQ(copy.GetFlags(), c.flags);
        EXPECT_EQ(copy.GetSkillIndex(), c.skillIndex);
        EXPECT_EQ(copy.GetItemIndex(), c.itemIndex);
        EXPECT_EQ(copy.GetExtra(), c.extra);
    }
}

TEST_F(HudState, ACommandResultNamesItsReasonAndTheCostByTheRace) {
    struct Case {
        int result, race;
        const char* key; // "" for no message
    };
    for (const Case& c : {Case{0, 1, ""}, Case{1, 1, "스킬 사용을 실패했습니다"}, Case{2, 2, "대상의 사망했습니다"},
                          Case{3, 1, "MP가 부족합니다"}, Case{3, 2, "HP가 부족합니다"}, Case{3, 3, ""},
                          Case{4, 1, "대상이 적합하지 않습니다"}, Case{5, 1, "움직일 수 없습니다"},
                          Case{6, 2, "이동할 수 없습니다"}, Case{7, 1, "대상의 존재하지 않습니다"}, Case{8, 1, ""}}) {
        SCOPED_TRACE(testing::Message() << "result " << c.result << ", race " << c.race);
        EXPECT_EQ(CSkillShortcut::CommandResultText(c.result, c.race), *c.key ? LocalText(c.key) : std::string());
    }
}

TEST_F(HudState, EachBalloonStackKeepsItsThreeNewestTheOldestOnTop) {
    CSkillShortcut* panel = Panel();
    ASSERT_NE(panel, nullptr);
    panel->SetRageGauge(0, 100, 50); // before the gauges exist: nothing
    panel->MakeShortcut();
    ASSERT_NE(panel->GetCentreBalloons(), nullptr);
    for (const char* text : {"one", "two", "three", "four", "five"})
        panel->MessageBalloon(nullptr, CSkillShortcut::BALLOON_SYSTEM, text, 3, true);
    for (const char* text : {"gold 1", "gold 2"})
        panel->MessageBalloon(nullptr, CSkillShortcut::BALLOON_GOLD, text, 3, false);
    std::vector<std::string> shown;
    float lastY = 1e9f;
    for (plat::scene::Node* balloon : panel->GetCentreBalloons()->getChildren()) {
        const auto* label = dynamic_cast<const CLabel*>(balloon->getChildByTag(CSkillShortcut::kBalloonLabelTag));
        ASSERT_NE(label, nullptr);
        shown.push_back(label->getString());
        EXPECT_LT(balloon->getPositionY(), lastY) << "each newer balloon below the one before";
        lastY = balloon->getPositionY();
        EXPECT_EQ(balloon->getAnchorPoint(), plat::core::Vec2(0.5f, 0));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"three", "four", "five"}));
    EXPECT_EQ(panel->GetSideBalloons()->getChildrenCount(), 2u) << "the gains keep their own stack";
}

} // namespace

// The status bar's buttons are shut in the places the bar refuses clicks: during a guide step that
// points at a zone, in the two zones 1250 and 1251, in a one-on-one match and in a destroyed sanctuary
// of kind 2.
TEST(HudStatus, TheBarRefusesClicksWhereItsPlaceForbidsThem) {
    umbtest::TempDir dir;
    SetResourcePath(dir.path().c_str());
    umbtest::SanctuaryFile file;
    for (int kind : {1, 2}) {
        umbtest::SanctuaryFile::Zone zone;
        zone.record.zoneId = 700 + kind;
        zone.record.dungeonKind = kind;
        zone.record.name = "sanctuary";
        file.zones.push_back(zone);
    }
    file.zoneSlots = static_cast<unsigned>(file.zones.size());
    dir.write("configure/propintegrationreward.dat", umbtest::BuildSanctuaryFile(file));
    CPropDestroyedSanctuary* sanctuaries = CPropDestroyedSanctuary::GetInstance();
    sanctuaries->SetFileName("configure/propintegrationreward.dat");
    ASSERT_TRUE(sanctuaries->Load());
    ASSERT_NE(sanctuaries->GetDestroyedSanctuaryZone(702), nullptr);

    const struct {
        const char* name;
        int zone;        // 0: no active zone
        int instance;    // the zone's instance kind
        int guideTarget; // the running guide step's target type; 0: no guide
        bool admitted;
    } cases[] = {
        {"no zone, no guide", 0, 0, 0, true},
        {"an ordinary zone", 1, 0, 0, true},
        {"zone 1250", 1250, 0, 0, false},
        {"zone 1251", 1251, 0, 0, false},
        {"a one-on-one match", 5, 9, 0, false},
        {"a sanctuary of kind 1", 701, 0, 0, true},
        {"a sanctuary of kind 2", 702, 0, 0, false},
        {"a guide step at a zone, type 7", 0, 0, 7, false},
        {"a guide step at a zone, type 8", 1, 0, 8, false},
        {"a guide step at a window", 1, 0, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CZone2D> zone;
        if (c.zone != 0) {
            zone = std::make_unique<CZone2D>();
            zone->SetZoneId(static_cast<unsigned short>(c.zone));
            zone->SetInstanceType(c.instance);
        }
        if (c.guideTarget != 0) {
            CGuideContent step;
            step.m_nTargetType = c.guideTarget;
            CGuideManager::GetInstance()->Start({step}, true);
            ASSERT_NE(GetGuideService().FrontContent(), nullptr);
        }
        EXPECT_EQ(CCharacterStatusBar::IsAdmissionClick(), c.admitted);
        CGuideManager::GetInstance()->Clear();
    }
    CPropDestroyedSanctuary::DestroyInstance();
}

namespace {

std::vector<int> g_promoOpened;

} // namespace

// A tap on the status bar goes through the field menu's gate first (asked to say why it refuses); a
// refused tap does nothing, and without the field menu every tap goes through.
TEST_F(HudState, TheStatusBarsTapsPassTheFieldMenusGate) {
    CCharacterStatusBar* bar = CCharacterStatusBar::create();
    ASSERT_NE(bar, nullptr);
    scene->addChild(bar);
    const CUILayer::PromoPopupOpener keptOpener = CUILayer::GetPromoPopupOpener();
    CUILayer::SetPromoPopupOpener([](int kind) {
        g_promoOpened.push_back(kind);
        return true;
    });
    IQuickMenuListener* keptMenu = CRegistered<IQuickMenuListener>::Find();
    umbtest::CNotingQuickMenu menu;
    struct Case {
        const char* name;
        bool menu, open;
        std::vector<int> opened;
    };
    for (const Case& c : {Case{"the gate refuses", true, false, {}}, Case{"the gate admits", true, true, {0}},
                          Case{"no field menu", false, false, {0}}}) {
        SCOPED_TRACE(c.name);
        g_promoOpened.clear();
        menu.asked.clear();
        menu.open = c.open;
        CRegistered<IQuickMenuListener>::Set(c.menu ? &menu : nullptr);
        bar->OnButtonClick(nullptr, CCharacterStatusBar::kPromotionId);
        EXPECT_EQ(g_promoOpened, c.opened);
        EXPECT_EQ(menu.asked, c.menu ? std::vector<bool>{true} : std::vector<bool>{});
    }
    CRegistered<IQuickMenuListener>::Set(keptMenu);
    CUILayer::SetPromoPopupOpener(keptOpener);
    CCharacterStatusBar::ClearInstance();
    CRootLayer::DestroyInstance(); // the taps' touch stop made it
}

// A maximum of 0 or less leaves the HP gauge and its numbers as they were; the potion buttons' counts
// stand at (77, -12), anchored at their lower right.
TEST_F(HudState, TheStatusBarKeepsItsGaugeForNoMaximumAndPlacesThePotionCounts) {
    WriteImage("interface/main_ui/character_status/slayer_hp_potion.png", 56, 56);
    WriteImage("interface/main_ui/character_status/slayer_mp_potion.png", 56, 56);
    // The buttons' captions are in font 0 of the language.
    std::vector<umbtest::LangFont> fonts;
    for (int16_t n = 0; n <= 6; ++n) fonts.push_back({n, "font" + std::to_string(n) + ".ttf", 12});
    UseFonts(fonts);
    CUser2D player;
    player.ApplyActiveObj();
    CCharacterStatusBar* bar = CCharacterStatusBar::create();
    ASSERT_NE(bar, nullptr);
    scene->addChild(bar);
    ASSERT_NE(bar->GetHpLabel(), nullptr);
    bar->SetHpGauge(10, 100);
    EXPECT_EQ(bar->GetHpLabel()->getString(), "10 / 100");
    for (int max : {0, -5}) {
        bar->SetHpGauge(5, max);
        EXPECT_EQ(bar->GetHpLabel()->getString(), "10 / 100") << max;
    }
    bar->MakePotionButton();
    for (const bool mp : {false, true}) {
        SCOPED_TRACE(mp ? "MP" : "HP");
        CButtonControl* button = bar->GetPotionButton(mp);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->GetLabel(), nullptr);
        EXPECT_EQ(button->GetLabel()->getPosition(), plat::core::Vec2(77, -12));
        EXPECT_EQ(button->GetLabel()->getAnchorPoint(), plat::core::Vec2(1, 0));
    }
    CCharacterStatusBar::ClearInstance();
    CObj2D::ClearActiveObj();
}

namespace {

// The quest tracker as the movement pad sees it: there, and noting what the pad takes from it.
struct CTrackerQuests final : CNoPlayerQuests {
    bool HasTracker() override { return true; }
    void DeleteMoveBtn() override { ++moveButtons; }
    void DeleteSelectEffect() override { ++selections; }
    int moveButtons = 0, selections = 0;
};

bool g_matchResult = false;

} // namespace

// A touch that pushes the knob in a direction takes the quest tracker's move button and row selection
// away; a finger moving on the pad once a one-on-one match's result has come lets the knob go.
TEST_F(HudState, TheMovementPadTakesOverFromTheTrackerAndLetsGoAfterAMatch) {
    CUser2D player;
    player.GetAttr()->SetCurValue(CAttrCtrl::kHP, 100);
    player.ApplyActiveObj();
    CUIJoystick* pad = CUIJoystick::create();
    ASSERT_NE(pad, nullptr);
    pad->retain();
    CTrackerQuests quests;
    IPlayerQuests* keptQuests = CRegistered<IPlayerQuests>::Find();
    SetPlayerQuests(&quests);
    const CUIJoystick::MatchResultQuery keptQuery = CUIJoystick::GetMatchResultQuery();
    CUIJoystick::SetMatchResultQuery([] { return g_matchResult; });
    plat::scene::Touch touch;
    const auto at = [](float dx, float dy) {
        return plat::core::Vec2(CUIJoystick::kCentre.x + dx, CUIJoystick::kCentre.y + dy);
    };
    // A sleeping screen is woken by the pad's touch even while a guide step points into the zone.
    CGuideContent step;
    step.m_nTargetType = 7;
    CGuideManager::GetInstance()->Start({step}, true);
    touch.setTouchInfo(0, at(40, 0), at(40, 0), true);
    EXPECT_FALSE(pad->onTouchBegan(&touch, nullptr)) << "awake: the guide step keeps the pad still";
    CSleepMode::GetInstance()->SetSleepMode(true);
    ASSERT_TRUE(CSleepMode::GetInstance()->IsSleepMode());
    EXPECT_TRUE(pad->onTouchBegan(&touch, nullptr)) << "asleep: the touch is the pad's, to wake the screen";
    EXPECT_FALSE(pad->IsPushed());
    CSleepMode::GetInstance()->SetSleepMode(false);
    CSleepMode::DestroyInstance();
    CGuideManager::GetInstance()->Clear();
    touch.setTouchInfo(0, at(3, 0), at(3, 0), true);
    ASSERT_TRUE(pad->onTouchBegan(&touch, nullptr));
    EXPECT_EQ(quests.moveButtons, 0) << "no direction yet within 5 of the centre";
    pad->onTouchEnded(&touch, nullptr);
    touch.setTouchInfo(0, at(40, 0), at(40, 0), true);
    ASSERT_TRUE(pad->onTouchBegan(&touch, nullptr));
    EXPECT_EQ(quests.moveButtons, 1);
    EXPECT_EQ(quests.selections, 1);
    touch.setTouchInfo(0, at(0, 40), at(0, 40), false);
    pad->onTouchMoved(&touch, nullptr);
    EXPECT_TRUE(pad->IsPushed());
    g_matchResult = true;
    touch.setTouchInfo(0, at(-40, 0), at(-40, 0), false);
    pad->onTouchMoved(&touch, nullptr);
    EXPECT_FALSE(pad->IsPushed()) << "the knob is let go";
    EXPECT_FALSE(pad->IsMovedPad()) << "back at rest";
    g_matchResult = false;
    CUIJoystick::SetMatchResultQuery(keptQuery);
    SetPlayerQuests(keptQuests);
    CUIJoystick::ClearInstance();
    pad->release();
    CObj2D::ClearActiveObj();
}
