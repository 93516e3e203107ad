// The skill panel's slots held to give them another content, in the host against the local servers.
// Nothing in the field runs the hold timing yet, so each test plays the caller that will: it feeds the
// panel's hold updates the frame time of every frame while the player's finger stays down.
// - A skill slot held half a second opens the layer of learned skills above it, and letting go does
//   not use the slot; held a little less, letting go uses it. A tapped choice goes to the server as the
//   slot's removal (331), then its new content (330).
// - An item quick slot held half a second offers the empty choice, then one stack of each elixir, then
//   the scroll; the choice goes to the server the same way, the empty choice as the removal alone.
// - The new-skill notice shows the skill's name in the middle of the screen, bursts, and flies the icon
//   to its slot or to the status bar.
#include "road_fixture.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "combat/Shortcut.h"
#include "hud/CharacterStatusBar.h"
#include "hud/SkillShortcut.h"
#include "hud/WndNewSkill.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "itemuse/NetMsgItem.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/sprite.h"
#include "shell/Resolution.h"
#include "support/FieldPlay.h"
#include "support/RoadPackets.h"
#include "support/SampleFolder.h"
#include "support/WindowStage.h"
#include "ui/Label.h"
#include "world/User2D.h"

namespace {

using plat::core::Vec2;
using roadtest::FramesUntil;

constexpr float kFrame = 1.0f / 16; // a frame time the hold sums without rounding

std::string Shots() {
    const std::string shots = ::testing::TempDir() + "umb_hold";
    std::filesystem::create_directories(shots);
    return shots;
}

// The panel, with the caller the hold timing waits for: its two hold updates on every frame, with the
// frame's time. Null without a panel.
CSkillShortcut* PanelWithHoldCaller() {
    CSkillShortcut* panel = CSkillShortcut::GetInstance();
    if (!panel) return nullptr;
    panel->schedule(
        [panel](float dt) {
            panel->SkillHoldUpdate(dt);
            panel->PotionHoldUpdate(dt);
        },
        "hold updates");
    return panel;
}

// A frame of a time the hold sums without rounding.
void HoldFrame(plat::host::Host& host) {
    host.frame(kFrame);
}

float Gap(const Vec2& a, const Vec2& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

Vec2 CentrePixel(const plat::scene::Node* node) {
    const plat::core::Size& size = node->getContentSize();
    return umbtest::WindowStage::PixelOf(node, {size.width / 2, size.height / 2});
}

// The bodies of the requests of that code the server received.
std::vector<umbtest::Bytes> Bodies(umbtest::LocalServers& servers, uint16_t code) {
    std::vector<umbtest::Bytes> bodies;
    for (const umbtest::NetPacket& packet : servers.GamePackets(code)) bodies.push_back(packet.body);
    return bodies;
}

// A request sent now marks the end of what the client sent before it: once the server has it, it has
// every earlier one too.
void AwaitMarker(plat::host::Host& host, umbtest::LocalServers& servers, int index) {
    const umbtest::Bytes marker{static_cast<uint8_t>(index & 0xFF), static_cast<uint8_t>(index >> 8)};
    auto count = [&] {
        size_t n = 0;
        for (const umbtest::Bytes& body : Bodies(servers, 584)) n += body == marker;
        return n;
    };
    const size_t before = count();
    CNetMsgItem::GetInstance()->SendUseItemIndex(index);
    ASSERT_TRUE(FramesUntil(host, [&] { return count() > before; })) << "the marker never arrived";
}

// The choice menus of a layer by their tag (a choice's place in its list; -1 the empty choice).
struct Choice {
    int tag = 0;
    int code = 0;
    Vec2 at;
    plat::scene::MenuItemImage* button = nullptr;
};
std::vector<Choice> Choices(plat::scene::Node* layer) {
    std::vector<Choice> choices;
    if (!layer) return choices;
    for (plat::scene::Node* menu : layer->getChildren())
        for (plat::scene::Node* child : menu->getChildren())
            if (auto* button = dynamic_cast<plat::scene::MenuItemImage*>(child); button && button->getTag() >= 300)
                choices.push_back({menu->getTag(), button->getTag(), menu->getPosition(), button});
    return choices;
}

// Where the panel puts the first choice over a slot's frame button: above its centre, 30 units over
// its top.
Vec2 ChoiceStart(CSkillShortcut* panel, plat::scene::Node* frame) {
    const plat::core::Size size = frame->getContentSize();
    const Vec2 at = panel->convertToNodeSpace(frame->convertToWorldSpace(Vec2(0, 0)));
    return Vec2(std::floor(at.x + size.width / 2), std::floor(at.y + size.height + 30));
}

TEST(HostHoldSlot, AHeldSkillSlotOffersTheLearnedSkillsAndATappedChoiceGoesToTheServer) {
    roadtest::Road road("scripts/roads/hold.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        CSkillShortcut* panel = PanelWithHoldCaller();
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(CUser2D::GetActiveUser()->GetSkill()->GetActiveLength(), 7);
        plat::scene::MenuItemImage* frame = panel->GetFrameButton(2);
        ASSERT_NE(frame, nullptr);
        const Vec2 finger = CentrePixel(frame);
        const umbtest::Bytes potionUse{umbtest::kSamplePotion & 0xFF, umbtest::kSamplePotion >> 8};

        // Held 7 frames (0.4375 s): nothing opens, and letting go uses the slot (its potion, 584).
        host.touchDown(0, finger.x, finger.y);
        for (int i = 0; i < 7; ++i) {
            HoldFrame(host);
            ASSERT_TRUE(frame->isSelected()) << "the finger holds the frame button";
        }
        EXPECT_FALSE(panel->IsSkillLayerOpen());
        host.touchUp(0, finger.x, finger.y);
        ASSERT_TRUE(FramesUntil(host, [&] { return !Bodies(*road.servers, 584).empty(); })) << "the slot was not used";
        EXPECT_EQ(Bodies(*road.servers, 584), std::vector<umbtest::Bytes>{potionUse});

        // The player's next press comes a moment later (a control's click blocks touches for 0.01 s).
        roadtest::Frames(host, 2);
        // Held 8 frames (0.5 s): the eighth opens the skill layer over slot 2.
        host.touchDown(0, finger.x, finger.y);
        for (int i = 0; i < 7; ++i) HoldFrame(host);
        EXPECT_FALSE(panel->IsSkillLayerOpen()) << "opened before half a second";
        HoldFrame(host);
        ASSERT_TRUE(panel->IsSkillLayerOpen());
        EXPECT_EQ(panel->GetHeldSkillSlot(), 2);
        // While it is open the hold stands still: more frames open nothing new.
        for (int i = 0; i < 10; ++i) HoldFrame(host);
        EXPECT_EQ(panel->GetHeldSkillSlot(), 2);

        // The learned skills of kinds 2 and 3 from list position 2 on, leftwards 53 apart from above the
        // slot's centre; the skill that needs level 90 is not among them.
        const Vec2 start = ChoiceStart(panel, frame);
        const std::vector<Choice> choices = Choices(panel->GetSkillLayer());
        ASSERT_EQ(choices.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(choices[static_cast<size_t>(k)].tag, k);
            EXPECT_EQ(choices[static_cast<size_t>(k)].code, CSkillShortcut::kSkillChoiceCode);
            EXPECT_EQ(choices[static_cast<size_t>(k)].at, Vec2(start.x - 53.0f * static_cast<float>(k), start.y));
        }
        // The backdrop under them: 179 x 70, from 144 left of the first choice.
        plat::scene::MenuItem* backdrop = nullptr;
        for (plat::scene::Node* menu : panel->GetSkillLayer()->getChildren())
            for (plat::scene::Node* child : menu->getChildren())
                if (child->getTag() == -1) backdrop = dynamic_cast<plat::scene::MenuItem*>(child);
        ASSERT_NE(backdrop, nullptr);
        EXPECT_EQ(backdrop->getContentSize(), plat::core::Size(179, 70));
        EXPECT_EQ(backdrop->getPosition(), Vec2(start.x - 144, start.y - 1));

        // Letting go does not use the slot.
        host.touchUp(0, finger.x, finger.y);
        host.frame(kFrame);
        EXPECT_TRUE(panel->IsSkillLayerOpen());
        EXPECT_TRUE(host.screenshot(Shots() + "/skill_layer.png"));
        AwaitMarker(host, *road.servers, umbtest::kSampleScroll);
        EXPECT_EQ(Bodies(*road.servers, 584).size(), 2u) << "the release of the hold used the slot";
        EXPECT_EQ(Bodies(*road.servers, 584).front(), potionUse);

        // A tap on the second choice (the skill at list position 3) puts it into slot 2.
        const size_t removals = Bodies(*road.servers, 331).size();
        const Vec2 second = CentrePixel(choices[1].button);
        host.tap(second.x, second.y);
        ASSERT_TRUE(FramesUntil(host, [&] { return Bodies(*road.servers, 330).size() >= 1; }))
            << "the server never heard the new content";
        // The skill was in slot 1 too: that slot is emptied, the server hearing its removal last.
        AwaitMarker(host, *road.servers, umbtest::kSampleScroll);
        const std::vector<umbtest::Bytes> removed = Bodies(*road.servers, 331);
        ASSERT_EQ(removed.size(), removals + 2);
        EXPECT_EQ(removed[removals], (umbtest::Bytes{2}));
        EXPECT_EQ(removed[removals + 1], (umbtest::Bytes{1}));
        // 330: u8 slot | u8 kind 2 | u16 the skill's list position.
        EXPECT_EQ(Bodies(*road.servers, 330), std::vector<umbtest::Bytes>{(umbtest::Bytes{2, 2, 3, 0})});
        EXPECT_TRUE(road.ReceivedInOrder({"game 331", "game 330", "game 331"}));
        EXPECT_EQ(*CShortcutManager::GetInstance()->GetAt(1), (CShortcut{CShortcut::SHORTCUT_ITEM, 0, 0, ""}));
        EXPECT_FALSE(panel->IsSkillLayerOpen());
        EXPECT_EQ(panel->GetSkillLayer()->getChildrenCount(), 0u);
        EXPECT_EQ(*CShortcutManager::GetInstance()->GetAt(2), (CShortcut{CShortcut::SHORTCUT_SKILL, 3, 0, ""}));
        EXPECT_TRUE(panel->GetIconButton(2)->isVisible()) << "slot 2 shows its new skill";
        roadtest::Frames(host, 2);
        EXPECT_TRUE(host.screenshot(Shots() + "/skill_chosen.png"));
    });
    ASSERT_TRUE(road.Walk());
}

TEST(HostHoldSlot, AHeldQuickSlotOffersOneStackOfEachKindAndTheChoiceGoesToTheServer) {
    roadtest::Road road("scripts/roads/hold.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        CSkillShortcut* panel = PanelWithHoldCaller();
        ASSERT_NE(panel, nullptr);
        CBag* bag = CUser2D::GetActiveUser()->GetContainer()->GetInventory();
        ASSERT_TRUE(FramesUntil(host, [&] { return bag->SumItemNum(umbtest::kSampleElixir) == 9; })) << "the bag came";
        unsigned firstElixir = 0;
        for (int i = 0; i < bag->GetPackCount() && !firstElixir; ++i)
            if (CItem* item = bag->GetItemAt(i); item && item->GetIndex() == umbtest::kSampleElixir)
                firstElixir = item->GetId();
        ASSERT_NE(firstElixir, 0u);
        EXPECT_TRUE(panel->CheckPotionInBag());

        // The item quick slots lie off the screen, out of a finger's reach: the frame button is pressed
        // and the chosen button activated as the panel's menu does for a finger.
        plat::scene::MenuItemImage* frame = panel->GetFrameButton(13);
        ASSERT_NE(frame, nullptr);
        auto hold = [&] {
            frame->selected();
            for (int i = 0; i < 7; ++i) HoldFrame(host);
            EXPECT_EQ(panel->GetHeldQuickSlot(), -1) << "marked before half a second";
            HoldFrame(host);
            frame->unselected();
            EXPECT_EQ(panel->GetHeldQuickSlot(), 13);
            panel->MakeStandByShortcutGroupItem();
            ASSERT_TRUE(panel->IsItemLayerOpen());
        };
        struct Case {
            const char* what;
            int code;
            std::vector<umbtest::Bytes> puts; // the 330 bodies after the choice
            CShortcut slot;
        };
        const umbtest::Bytes put = umbtest::Body().u8(13).u8(1).u16(umbtest::kSampleElixir).u32(firstElixir);
        const Case cases[] = {
            {"the elixir",
             CSkillShortcut::kPotionChoiceCode,
             {put},
             {CShortcut::SHORTCUT_ITEM, umbtest::kSampleElixir, firstElixir, ""}},
            {"the empty choice", CSkillShortcut::kEmptyChoiceCode, {put}, {CShortcut::SHORTCUT_ITEM, 0, 0, ""}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            hold();
            // The empty choice over the slot, the elixir (one stack of two; its level-90 kin not at all)
            // to its left, then the quick items in bag order: the red potion (an HP potion) and the
            // scroll.
            const Vec2 start = ChoiceStart(panel, frame);
            const std::vector<Choice> choices = Choices(panel->GetItemLayer());
            ASSERT_EQ(choices.size(), 4u);
            EXPECT_EQ(choices[0].tag, -1);
            EXPECT_EQ(choices[0].code, CSkillShortcut::kEmptyChoiceCode);
            EXPECT_EQ(choices[0].at, start);
            EXPECT_EQ(choices[1].tag, 0);
            EXPECT_EQ(choices[1].code, CSkillShortcut::kPotionChoiceCode);
            EXPECT_EQ(choices[1].at, Vec2(start.x - 53, start.y));
            EXPECT_EQ(choices[2].tag, 0);
            EXPECT_EQ(choices[2].code, CSkillShortcut::kQuickItemChoiceCode);
            EXPECT_EQ(choices[2].at, Vec2(start.x - 106, start.y));
            EXPECT_EQ(choices[3].tag, 1);
            EXPECT_EQ(choices[3].code, CSkillShortcut::kQuickItemChoiceCode);
            EXPECT_EQ(choices[3].at, Vec2(start.x - 159, start.y));
            // The elixir's count is the bag's (5 + 4); the held slot bears the mark.
            const CLabel* count = nullptr;
            for (plat::scene::Node* child : choices[1].button->getChildren())
                if (auto* label = dynamic_cast<const CLabel*>(child)) count = label;
            ASSERT_NE(count, nullptr);
            EXPECT_EQ(count->getString(), "9");
            EXPECT_NE(panel->GetIconButton(13)->getChildByTag(CSkillShortcut::kCheckMarkTag), nullptr);

            const size_t removals = Bodies(*road.servers, 331).size();
            const Choice& chosen = c.code == CSkillShortcut::kPotionChoiceCode ? choices[1] : choices[0];
            chosen.button->activate();
            AwaitMarker(host, *road.servers, umbtest::kSampleScroll);
            const std::vector<umbtest::Bytes> removed = Bodies(*road.servers, 331);
            ASSERT_EQ(removed.size(), removals + 1);
            EXPECT_EQ(removed.back(), (umbtest::Bytes{13}));
            EXPECT_EQ(Bodies(*road.servers, 330), c.puts);
            EXPECT_EQ(*CShortcutManager::GetInstance()->GetAt(13), c.slot);
            EXPECT_FALSE(panel->IsItemLayerOpen());
            EXPECT_EQ(panel->GetIconButton(13)->getChildByTag(CSkillShortcut::kCheckMarkTag), nullptr);
            EXPECT_EQ(panel->GetIconButton(13)->isVisible(), c.slot.m_nValue != 0);
        }
    });
    ASSERT_TRUE(road.Walk());
}

TEST(HostHoldSlot, TheNewSkillNoticeShowsTheNameThenFliesTheIconToItsSlotOrTheStatusBar) {
    roadtest::Road road("scripts/roads/hold.play");
    road.AfterEnd([](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        CSkillShortcut* panel = CSkillShortcut::GetInstance();
        ASSERT_NE(panel, nullptr);
        CCharacterStatusBar* bar = CCharacterStatusBar::GetInstance();
        ASSERT_NE(bar, nullptr);
        struct Case {
            int n = 0;
            Vec2 target;
        };
        const Case cases[] = {
            {1, panel->convertToNodeSpace(panel->GetFrameButton(1)->convertToWorldSpace(Vec2(0, 0)))},
            {4, bar->getPosition() + Vec2(12, 8)}, // the skill at list position 6
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.n);
            panel->CreateNewSkillNotice(c.n);
            auto* window = dynamic_cast<CWndNewSkill*>(panel->getChildByName(std::to_string(c.n)));
            ASSERT_NE(window, nullptr);
            ASSERT_NE(window->GetSkillName(), nullptr);
            EXPECT_FALSE(window->GetSkillName()->getString().empty()) << "the skill's name";
            plat::scene::Sprite* icon = panel->GetNoticeIcon(c.n);
            ASSERT_NE(icon, nullptr);
            const Vec2 centre = g_hudResolution.GetCenter();
            EXPECT_EQ(icon->getPosition(),
                      Vec2(centre.x - icon->getContentSize().width / 2, centre.y - icon->getContentSize().height / 2));
            roadtest::Frames(host, 15);
            if (c.n == 1) { EXPECT_TRUE(host.screenshot(Shots() + "/new_skill_notice.png")); }
            // After 2 s the burst covers the notice picture and the texts go.
            for (int i = 0; i < 50 && window->GetSkillName()->isVisible(); ++i) host.frame(1.0f / 30);
            EXPECT_FALSE(window->GetSkillName()->isVisible());
            bool burst = false;
            for (plat::scene::Node* child : window->GetNotice()->getChildren())
                burst = burst || dynamic_cast<plat::scene::ParticleSystem*>(child);
            EXPECT_TRUE(burst);
            EXPECT_EQ(icon->getPosition(),
                      Vec2(centre.x - icon->getContentSize().width / 2, centre.y - icon->getContentSize().height / 2))
                << "the icon waits for the burst";
            // 0.7 s later the icon flies with its trail; it lands on the target and goes with the window.
            icon->retain();
            bool trail = false;
            for (int i = 0; i < 80 && icon->getParent(); ++i) {
                const Vec2 before = icon->getPosition();
                host.frame(1.0f / 30);
                for (plat::scene::Node* child : icon->getChildren())
                    trail = trail || dynamic_cast<plat::scene::ParticleSystem*>(child);
                if (icon->getParent()) {
                    const float gap = Gap(before, c.target), now = Gap(icon->getPosition(), c.target);
                    EXPECT_LE(now, gap + 0.01f) << "the icon moves toward its target";
                }
            }
            EXPECT_TRUE(trail) << "the stars trail the icon";
            EXPECT_EQ(icon->getParent(), nullptr) << "the icon is gone at the end";
            EXPECT_LT(Gap(icon->getPosition(), c.target), 0.5f) << "it ended on its target";
            icon->release();
            EXPECT_EQ(panel->getChildByName(std::to_string(c.n)), nullptr) << "the window is gone";
            EXPECT_EQ(panel->GetNoticeIcon(c.n), nullptr);
        }
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
