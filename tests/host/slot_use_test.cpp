// The skill panel's slots in use, in the host against the local fight server: the player taps the golem,
// then skill slot 0 (the strike, a learnt skill by its place in the active list); the server receives the skill command
// naming the strike and the golem, and answers with the skill's cool time (876), whose overlay then darkens the slot's
// icon; a second tap while it cools sends nothing and shows the cool-time balloon.
#include "road_fixture.h"

#include <string>
#include <vector>

#include "combat/CoolTime.h"
#include "combat/Shortcut.h"
#include "data/LocalText.h"
#include "hud/CharacterStatusBar.h"
#include "hud/SkillShortcut.h"
#include "hud/TargetStatusBar.h"
#include "itemuse/NetMsgItem.h"
#include "platform/scene/director.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/progress_timer.h"
#include "platform/scene/sprite.h"
#include "support/FieldPlay.h"
#include "support/SampleFolder.h"
#include "support/WindowStage.h"
#include "ui/ButtonControl.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "world/IdMgr.h"
#include "world/MoverCommand.h"
#include "world/Skill.h"
#include "world/User2D.h"
#include "world/ZoneLayer2D.h"

namespace {

using roadtest::FramesUntil;

constexpr uint32_t kGolem = 0x7003;

void TapNode(plat::host::Host& host, const plat::scene::Node* node) {
    const plat::core::Size& size = node->getContentSize();
    const plat::core::Vec2 at = umbtest::WindowStage::PixelOf(node, {size.width / 2, size.height / 2});
    host.tap(at.x, at.y);
}

// The skill commands the server received, with their decoded fields.
std::vector<std::string> SkillCommands(umbtest::LocalServers& servers) {
    std::vector<std::string> lines;
    for (const umbtest::NetPacket& packet : servers.GamePackets(530)) {
        const std::string line = umbtest::FieldPlay::Describe(530, packet.body);
        if (line.rfind("skill ", 0) == 0) lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> CentreBalloonTexts(CSkillShortcut* panel) {
    std::vector<std::string> texts;
    for (plat::scene::Node* balloon : panel->GetCentreBalloons()->getChildren())
        if (const auto* label = dynamic_cast<const CLabel*>(balloon->getChildByTag(CSkillShortcut::kBalloonLabelTag)))
            texts.push_back(label->getString());
    return texts;
}

TEST(HostSlotUse, ATapOnASkillSlotSendsTheSkillOnTheTargetAndASecondTapWhileItCoolsShowsTheCoolTime) {
    roadtest::Road road("scripts/roads/fight.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        CSkillShortcut* panel = CSkillShortcut::GetInstance();
        ASSERT_NE(panel, nullptr);
        const CShortcut* slot = CShortcutManager::GetInstance()->GetAt(0);
        ASSERT_EQ(slot->m_nType, CShortcut::SHORTCUT_SKILL) << "the login record's slot 0";
        CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_NE(player, nullptr);
        const CSkill* strike = player->GetSkill()->GetActiveSkill(slot->m_nValue);
        ASSERT_NE(strike, nullptr);
        ASSERT_EQ(strike->GetCurrentIndex(), umbtest::kSampleStrike) << "the strike is the slot's learnt skill";

        // The golem is chosen by a tap on it.
        const plat::core::Vec2 golem = roadtest::PixelPicking(CIdMgr::GetInstance()->GetObj(kGolem));
        ASSERT_GE(golem.x, 0) << "the golem can be touched";
        host.tap(golem.x, golem.y);
        ASSERT_TRUE(FramesUntil(host, [] {
            CCtrl2D* target = CTargetStatusBar::GetTarget();
            return target && target->GetId() == kGolem;
        }));

        // Skill slot 0: the server hears the strike on the golem (at once, or as soon as the player may
        // act: a use that cannot go now is reserved and pressed again).
        plat::scene::MenuItemImage* frame = panel->GetFrameButton(0);
        ASSERT_NE(frame, nullptr);
        TapNode(host, frame);
        ASSERT_TRUE(FramesUntil(host, [&] { return !SkillCommands(*road.servers).empty(); }))
            << "the server never received the skill";
        const std::vector<std::string> skills = SkillCommands(*road.servers);
        ASSERT_EQ(skills.size(), 1u);
        EXPECT_NE(skills[0].find("skill 806 object 0x7003"), std::string::npos) << skills[0];

        // The server's 876 starts the strike's cool time, and its overlay covers the slot's icon.
        plat::scene::MenuItemImage* icon = panel->GetIconButton(0);
        ASSERT_NE(icon, nullptr);
        ASSERT_TRUE(FramesUntil(host, [&] {
            return !CCoolTime::GetInstance()->IsTimeOut(umbtest::kSampleStrikeCoolGroup) &&
                   dynamic_cast<plat::scene::ProgressTimer*>(icon->getChildByTag(CCoolTime::kOverlayTag));
        })) << "no cool-time overlay on the slot";
        const auto* overlay = dynamic_cast<plat::scene::ProgressTimer*>(icon->getChildByTag(CCoolTime::kOverlayTag));
        EXPECT_GT(overlay->getPercentage(), 50.0f) << "just begun";
        host.frame(1.0f / 30);
        EXPECT_TRUE(host.screenshot(::testing::TempDir() + "slot_cooling.png"));

        // A second tap while the strike cools, once the player may act at once: the balloon says so, and
        // no second skill reaches the server.
        ASSERT_TRUE(FramesUntil(host, [&] {
            return player->IsCancelableMotion() && !player->GetCommand()->IsWaitingServerResponseCommand();
        }));
        const size_t before = panel->GetCentreBalloons()->getChildrenCount();
        TapNode(host, frame);
        const std::string cooling = LocalText("쿨 타임 중입니다");
        ASSERT_TRUE(FramesUntil(host, [&] { return panel->GetCentreBalloons()->getChildrenCount() > before; }));
        EXPECT_EQ(CentreBalloonTexts(panel).back(), cooling);
        roadtest::Frames(host, 20); // the balloon fades in
        EXPECT_TRUE(host.screenshot(::testing::TempDir() + "slot_cool_time_text.png"));
        // A request sent after it marks the end: what the client sent before it has arrived with it.
        CNetMsgItem::GetInstance()->SendUseItemIndex(umbtest::kSamplePotion);
        ASSERT_TRUE(FramesUntil(host, [&] { return !road.servers->GamePackets(584).empty(); }));
        EXPECT_EQ(SkillCommands(*road.servers).size(), 1u) << "the cooling strike was not sent again";
    });
    ASSERT_TRUE(road.Walk());
}

// The status bar's HP potion button, as the player taps it with the local server playing the bag: each
// tap sends the use request naming the bag's potion (585), and the server's answer (the hit points, 798,
// and the stack's count, 837) moves the HP gauge and rewrites the caption; the last one gone disables the
// button, and a tap on it then sends nothing.
TEST(HostSlotUse, TheStatusBarsPotionButtonSendsTheUseAndTheServersCountRewritesTheCaption) {
    roadtest::Road road("scripts/roads/status.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        CCharacterStatusBar* bar = CCharacterStatusBar::GetInstance();
        ASSERT_NE(bar, nullptr);
        CButtonControl* potion = bar->GetPotionButton(false);
        ASSERT_NE(potion, nullptr);
        ASSERT_TRUE(FramesUntil(host, [&] { return potion->GetLabel()->getString() == "3"; })) << "the bag's three";
        // Each count stands at (77, -12) of its button, anchored at its lower right.
        CButtonControl* mana = bar->GetPotionButton(true);
        ASSERT_NE(mana, nullptr);
        for (CButtonControl* button : {potion, mana}) {
            EXPECT_EQ(button->GetLabel()->getPosition(), plat::core::Vec2(77, -12));
            EXPECT_EQ(button->GetLabel()->getAnchorPoint(), plat::core::Vec2(1, 0));
        }
        // The wolf strikes for 400: 600 of 1,000 left.
        road.servers->StrikePlayer(0x7002, 400);
        ASSERT_TRUE(FramesUntil(host, [&] { return bar->GetHpLabel()->getString() == "600 / 1000"; }));
        const float full = bar->GetHpBarSize().width;

        // Each potion gives 100 back (the scenario's "heal 100").
        struct Drink {
            const char* caption;
            const char* hp;
            bool enabled;
        };
        size_t sent = 0;
        for (const Drink& d :
             {Drink{"2", "700 / 1000", true}, Drink{"1", "800 / 1000", true}, Drink{"0", "900 / 1000", false}}) {
            SCOPED_TRACE(d.caption);
            ASSERT_TRUE(potion->IsEnabled());
            TapNode(host, potion);
            ASSERT_TRUE(FramesUntil(host, [&] { return road.servers->GamePackets(585).size() > sent; }))
                << "the server never received the use";
            const std::vector<umbtest::NetPacket> uses = road.servers->GamePackets(585);
            ASSERT_EQ(uses.size(), sent + 1) << "one request a tap";
            EXPECT_EQ(umbtest::FieldPlay::Describe(585, uses.back().body), "use item 0x9001") << "the bag's potion";
            sent = uses.size();
            ASSERT_TRUE(FramesUntil(host, [&] { return potion->GetLabel()->getString() == d.caption; }));
            EXPECT_EQ(bar->GetHpLabel()->getString(), d.hp);
            EXPECT_EQ(potion->IsEnabled(), d.enabled);
        }
        EXPECT_NEAR(bar->GetHpBar()->getTextureRect().size.width, full * 0.9f, 0.5f);
        EXPECT_EQ(road.servers->PlayerHp(), 900) << "the server's own count";
        EXPECT_TRUE(host.screenshot(::testing::TempDir() + "status_potion_drunk.png"));

        // The empty button still takes its tap: it sends nothing, and the touch does not fall through to
        // the ground below it (no walk). A request sent after it marks the end.
        const size_t commands = road.servers->GamePackets(530).size();
        TapNode(host, potion);
        CNetMsgItem::GetInstance()->SendUseItemIndex(umbtest::kSamplePotion);
        ASSERT_TRUE(FramesUntil(host, [&] { return !road.servers->GamePackets(584).empty(); }));
        EXPECT_EQ(road.servers->GamePackets(585).size(), sent);
        EXPECT_EQ(road.servers->GamePackets(530).size(), commands) << "the tap reached the field";
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
