// The field HUD, in the host against the local servers: the movement pad walks the player and the game
// server hears one move by angle (530) with the drag's bearing, nothing more while the finger holds
// still, and a stop when it lifts; a tap on a boss shows the target bar with its level, "HP / max" and
// the boss mark, and other kinds of target show their own mark and words; the login record's shortcuts
// fill the skill panel, the server's rage messages fill its gauges and a command result shows its text;
// the strip's page arrows turn its pages; the gauges and the slots play the sample's animations.
// Screenshots show the field with the HUD.
#include "road_fixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "combat/Shortcut.h"
#include "controls/ScrollControl.h"
#include "controls/ScrollPage.h"
#include "core/Ar.h"
#include "data/LocalText.h"
#include "hud/CharacterStatusBar.h"
#include "hud/CombatUI.h"
#include "hud/ComingManager.h"
#include "hud/SkillShortcut.h"
#include "hud/TargetStatusBar.h"
#include "hud/UIJoystick.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "platform/scene/clipping_node.h"
#include "platform/scene/director.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "render/AniSpritePack.h"
#include "resource/SprPack.h"
#include "shell/GameConfig.h"
#include "social/ChatManager.h"
#include "support/FieldPlay.h"
#include "support/RoadPackets.h"
#include "support/SampleMovers.h"
#include "support/WorldRecords.h"
#include "system/WndNoticeSystem.h"
#include "ui/ButtonControl.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "world/Attr.h"
#include "world/AttrMask.h"
#include "world/IdMgr.h"
#include "world/ItemRes2D.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/World.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

namespace {

using roadtest::PixelPicking;

// The frame pixel (top-left origin) of a scene point, from the view's own mapping.
plat::core::Vec2 PixelOfScene(const plat::core::Vec2& scene) {
    plat::scene::GLView* view = plat::scene::Director::getInstance()->getOpenGLView();
    const plat::core::Vec2 origin = view->frameToScene(plat::core::Vec2(0, 0));
    const plat::core::Vec2 unit = view->frameToScene(plat::core::Vec2(100, 100));
    const float sx = (unit.x - origin.x) / 100, sy = (unit.y - origin.y) / 100;
    return plat::core::Vec2((scene.x - origin.x) / sx, (scene.y - origin.y) / sy);
}

// A tap on the middle of a node, as a finger would put it.
void TapMiddle(plat::host::Host& host, const plat::scene::Node* node) {
    const plat::core::Size size = node->getContentSize();
    const plat::core::Vec2 at =
        PixelOfScene(node->convertToWorldSpace(plat::core::Vec2(size.width / 2, size.height / 2)));
    host.tap(at.x, at.y);
}

// A node's box on the screen, in scene units (no node on the HUD turns).
plat::core::Rect ScreenBox(const plat::scene::Node* node) {
    const plat::core::Vec2 low = node->convertToWorldSpace(plat::core::Vec2(0, 0));
    const plat::core::Vec2 high =
        node->convertToWorldSpace(plat::core::Vec2(node->getContentSize().width, node->getContentSize().height));
    return plat::core::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

bool Overlap(const plat::core::Rect& a, const plat::core::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

// The children of a node that play the ani-sprite pack of that file name.
std::vector<CAniSpritePack*> PlayingPacks(const plat::scene::Node* parent, const std::string& file) {
    std::vector<CAniSpritePack*> found;
    for (plat::scene::Node* child : parent->getChildren()) {
        auto* pack = dynamic_cast<CAniSpritePack*>(child);
        if (!pack || !pack->GetSpritePack()) continue;
        const std::string& name = pack->GetSpritePack()->GetName();
        if (name.size() >= file.size() && name.compare(name.size() - file.size(), file.size(), file) == 0)
            found.push_back(pack);
    }
    return found;
}

// A pad point (HUD units from the visible area's bottom-left corner) as a frame pixel.
plat::core::Vec2 PadPixel(float dx, float dy) {
    return PixelOfScene(plat::core::Vec2(CUIJoystick::kCentre.x + dx, CUIJoystick::kCentre.y + dy));
}

CMover2D* MoverById(unsigned id) {
    CObj2D* obj = CIdMgr::m_pInstance ? CIdMgr::m_pInstance->GetObj(id) : nullptr;
    return obj && (obj->GetClassType() == 5 || obj->GetClassType() == 6) ? static_cast<CMover2D*>(obj) : nullptr;
}

// A command record as the server reads it: u16 x | u16 z | u8 type | u8 argument count | arguments
// (u8 kind; 4: i16 x, i16 z; 5: i16 value) | u8 node count.
struct Command {
    int type = -1;
    std::vector<int> values; // every i16 of the arguments, in order
};

Command Decode(const umbtest::NetPacket& packet) {
    std::vector<unsigned char> body(packet.body.begin(), packet.body.end());
    CAr ar(body.data(), static_cast<unsigned>(body.size()), 1);
    Command command;
    ar.GetWord();
    ar.GetWord();
    command.type = ar.GetByte();
    const int count = ar.GetByte();
    for (int i = 0; i < count; ++i) {
        const int kind = ar.GetByte();
        if (kind == 4) {
            command.values.push_back(ar.GetShort());
            command.values.push_back(ar.GetShort());
        } else if (kind == 5 || kind == 3) {
            command.values.push_back(ar.GetShort());
        }
    }
    return command;
}

using roadtest::Frames;
using roadtest::FramesUntil;

// Frames until the server holds `count` commands (or 20 s).
bool WaitForCommands(plat::host::Host& host, umbtest::LocalServers& servers, size_t count) {
    umbhost::FramePacer pacer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (long frame = 0; servers.GamePackets(530).size() < count; ++frame) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        pacer.Wait(frame);
        host.frame(1.0f / 30);
    }
    return true;
}

// The player's own zone records (no id: the player), in one zone packet.
umbtest::Bytes PlayerRecords(const std::vector<std::pair<uint16_t, umbtest::Bytes>>& records) {
    std::vector<umbtest::ZoneRecord> zone;
    for (const auto& [code, body] : records) zone.push_back({code, true, 0, body});
    return umbtest::ZonePacketBody(zone);
}

std::string Shots() {
    const std::string shots = ::testing::TempDir() + "umb_hud";
    std::filesystem::create_directories(shots);
    return shots;
}

TEST(HostHud, AJoystickDragSendsOneMoveWithItsBearingHoldingStillSendsNothingAndReleaseStops) {
    roadtest::Road road("scripts/roads/objects.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        CUser2D* player = CUser2D::GetActiveUser();
        CUIJoystick* pad = CUIJoystick::GetInstance();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(pad, nullptr) << "the HUD made the pad";
        ASSERT_TRUE(host.enableRendering());
        Frames(host, 2);
        const CVector3 start = player->GetPosition();
        const size_t before = road.servers->GamePackets(530).size();

        // Down in the middle of the pad: pushed, no direction yet, nothing sent.
        const plat::core::Vec2 centre = PadPixel(0, 0);
        host.touchDown(1, centre.x, centre.y);
        EXPECT_TRUE(pad->IsPushed());
        Frames(host, 3);
        EXPECT_EQ(road.servers->GamePackets(530).size(), before) << "a touch on the centre chooses no way";

        // Dragged up and to the right, 200 out: the knob stops on the rim in the finger's direction.
        const plat::core::Vec2 far = PadPixel(200 * 0.7071f, 200 * 0.7071f);
        host.touchMove(1, (centre.x + far.x) / 2, (centre.y + far.y) / 2);
        host.touchMove(1, far.x, far.y);
        EXPECT_NEAR(pad->GetAngle(), 45, 0.001f);
        plat::scene::Node* knob = pad->getChildByTag(CUIJoystick::kNormalTag);
        ASSERT_NE(knob, nullptr);
        const plat::core::Vec2 off = knob->getPosition() - pad->GetRestPosition();
        EXPECT_NEAR(std::sqrt(off.x * off.x + off.y * off.y), CUIJoystick::kRadius, 1.0f);
        EXPECT_NEAR(off.x, off.y, 1.0f);
        ASSERT_TRUE(WaitForCommands(host, *road.servers, before + 1)) << "the move by angle reached the server";
        EXPECT_TRUE(host.screenshot(Shots() + "/joystick_held.png"));

        // Held still for a second: nothing more.
        Frames(host, 30);
        const std::vector<umbtest::NetPacket> held = road.servers->GamePackets(530);
        ASSERT_EQ(held.size(), before + 1) << "holding still sends nothing more";
        const Command move = Decode(held.back());
        EXPECT_EQ(move.type, 10) << "a move by angle";
        ASSERT_EQ(move.values.size(), 3u) << "the far point and the angle";
        // The bearing in whole degrees, as the pad's arithmetic (pi as 3.14159) gives it: 44.9999.
        EXPECT_EQ(move.values[2], static_cast<int>(pad->GetAngle())) << "the drag's bearing";
        EXPECT_EQ(move.values[2], 44);
        const CVector3 walked = player->GetPosition();
        EXPECT_GT(walked.x, start.x + 5) << "east";
        EXPECT_LT(walked.z, start.z - 5) << "and north";

        // Lifted: the player stops where it stands and the server hears the stop.
        host.touchUp(1, far.x, far.y);
        EXPECT_FALSE(pad->IsPushed());
        EXPECT_EQ(knob->getPosition(), pad->GetRestPosition());
        ASSERT_TRUE(WaitForCommands(host, *road.servers, before + 2)) << "the stop reached the server";
        EXPECT_EQ(Decode(road.servers->GamePackets(530).back()).type, 7) << "a stop";
        const CVector3 stopped = player->GetPosition();
        Frames(host, 10);
        EXPECT_EQ(player->GetPosition(), stopped) << "it stands";
        EXPECT_EQ(road.servers->GamePackets(530).size(), before + 2);

        // Where a touch-down lands: inside the rim it is the pad's, at the rim and past it the field's.
        struct Case {
            float dx, dy;
            bool claimed;
            float angle; // -1: no direction chosen
        };
        for (const Case& c : {Case{84, 0, true, 90}, Case{0, -60, true, 180}, Case{-60, 0, true, 270},
                              Case{0, 60, true, 360}, Case{85, 0, false, -1}, Case{3, 0, true, -1}}) {
            SCOPED_TRACE(testing::Message() << "(" << c.dx << ", " << c.dy << ")");
            const float angleBefore = pad->GetAngle();
            const plat::core::Vec2 at = PadPixel(c.dx, c.dy);
            host.touchDown(2, at.x, at.y);
            EXPECT_EQ(pad->IsPushed(), c.claimed);
            if (c.angle > 0) {
                EXPECT_NEAR(pad->GetAngle(), c.angle, 0.001f);
            } else {
                EXPECT_FLOAT_EQ(pad->GetAngle(), angleBefore) << "no direction";
            }
            host.touchUp(2, at.x, at.y);
            EXPECT_FALSE(pad->IsPushed());
            Frames(host, 1);
        }
    });
    ASSERT_TRUE(road.Walk());
}

TEST(HostHud, ATapOnABossShowsTheTargetBarAndEachKindOfTargetItsMark) {
    roadtest::Road road("scripts/roads/objects.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        CTargetStatusBar* bar = CTargetStatusBar::GetInstance();
        ASSERT_NE(bar, nullptr) << "the HUD made the bar";
        ASSERT_TRUE(host.enableRendering());
        Frames(host, 2);
        EXPECT_FALSE(bar->isVisible()) << "nothing is selected";

        // A drake, a boss of grade 4, walks into view above the player.
        umbtest::MoverAroundRecord drake;
        drake.index = umbtest::kSampleDrake, drake.x = 300, drake.z = 180, drake.dir = 8;
        drake.characterKey = "mon_drake", drake.name = "Drake";
        drake.attr.hp = 900, drake.attr.maxHp = 1000, drake.attr.level = 20;
        road.servers->PushGame(
            {{264, umbtest::ZonePacketBody({{771, false, 0x7004, umbtest::MoverAroundBody(drake)}})}});
        umbhost::FramePacer pacer;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (long frame = 0; !MoverById(0x7004); ++frame) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the drake never arrived";
            pacer.Wait(frame);
            host.frame(1.0f / 30);
        }
        Frames(host, 2);
        CMover2D* boss = MoverById(0x7004);
        const plat::core::Vec2 pixel = PixelPicking(boss);
        ASSERT_GE(pixel.x, 0) << "some pixel picks the drake";
        host.tap(pixel.x, pixel.y);
        EXPECT_EQ(CZone2D::GetSelectObj(), boss);
        Frames(host, 2);
        ASSERT_TRUE(bar->isVisible()) << "the tap selected the drake";
        EXPECT_EQ(bar->GetNameLabel()->getString(), "Lv.20 Drake");
        EXPECT_EQ(bar->GetHpLabel()->getString(), "900 / 1000");
        EXPECT_TRUE(bar->GetHpLabel()->isVisible());
        EXPECT_EQ(bar->GetShownMark(), CTargetStatusBar::MARK_BOSS);
        EXPECT_EQ(bar->GetTypeLabel()->getString(), LocalText("보스"));
        EXPECT_NEAR(bar->GetHpBar()->getTextureRect().size.width, bar->GetHpBarSize().width * 0.9f, 1.0f)
            << "nine tenths of the gauge";
        EXPECT_FALSE(bar->GetSilverBar()->isVisible()) << "the base maximum is the maximum";
        EXPECT_TRUE(host.screenshot(Shots() + "/target_boss.png"));
        // The two bars stand apart at the top of the screen: the status bar's potion buttons keep clear
        // of the target's mark and word, their counts (under the buttons) of the mark.
        CCharacterStatusBar* status = CCharacterStatusBar::GetInstance();
        ASSERT_NE(status, nullptr);
        const plat::scene::Node* mark = bar->GetMark(CTargetStatusBar::MARK_BOSS);
        const plat::scene::Node* word = bar->GetTypeLabel();
        ASSERT_NE(mark, nullptr);
        for (bool mp : {false, true}) {
            CButtonControl* potion = status->GetPotionButton(mp);
            ASSERT_NE(potion, nullptr);
            ASSERT_NE(potion->GetLabel(), nullptr);
            struct Pair {
                const plat::scene::Node* left;
                const plat::scene::Node* right;
            };
            for (const Pair& p : {Pair{potion, mark}, Pair{potion, word}, Pair{potion->GetLabel(), mark}}) {
                const plat::core::Rect a = ScreenBox(p.left), b = ScreenBox(p.right);
                EXPECT_FALSE(Overlap(a, b))
                    << (mp ? "MP" : "HP") << " potion's " << (p.left == potion ? "button" : "count") << " at "
                    << a.getMinX() << "-" << a.getMaxX() << " x " << a.getMinY() << "-" << a.getMaxY()
                    << ", the target's at " << b.getMinX() << "-" << b.getMaxX() << " x " << b.getMinY() << "-"
                    << b.getMaxY();
            }
        }

        // Each kind of target as the other callers select it; Brann is a slayer (race 1), the player
        // of each race in turn.
        CUser2D* player = CUser2D::GetActiveUser();
        struct Case {
            const char* name;
            int playerRace;
            const char* shownName;
            const char* hp; // "" for no HP label
            int mark;
            const char* word;
            bool chat;
        };
        for (const Case& c :
             {Case{"Slime", 1, "Lv.5 Slime", "60 / 100", CTargetStatusBar::MARK_MONSTER, "일반", false},
              Case{"Elder", 1, "Elder", "", CTargetStatusBar::MARK_NPC, "NPC", false},
              Case{"Brann", 1, "Lv.30 Brann", "310 / 310", CTargetStatusBar::MARK_PC_S, "", true},
              Case{"Brann", 2, "Lv.30 Brann", "310 / 310", CTargetStatusBar::MARK_PC_S, "적대종족", false}}) {
            SCOPED_TRACE(testing::Message() << c.name << " for race " << c.playerRace);
            CMover2D* target = roadtest::MoverNamed(c.name);
            ASSERT_NE(target, nullptr);
            player->SetRace(c.playerRace);
            CTargetStatusBar::SetTarget(target);
            Frames(host, 1);
            ASSERT_TRUE(bar->isVisible());
            EXPECT_EQ(bar->GetNameLabel()->getString(), c.shownName);
            EXPECT_EQ(bar->GetHpLabel()->isVisible(), *c.hp != 0);
            if (*c.hp) { EXPECT_EQ(bar->GetHpLabel()->getString(), c.hp); }
            EXPECT_EQ(bar->GetShownMark(), c.mark);
            EXPECT_EQ(bar->GetTypeLabel()->getString(), *c.word ? LocalText(c.word) : std::string());
            EXPECT_EQ(bar->GetChatButton()->isVisible(), c.chat) << "the chat button for the own race only";
        }
        player->SetRace(0);

        // A vampire whose HP reduction takes a fifth of its maximum: the gauge stands for 248 of the
        // base 310, and the silver part shows the 62 it cannot have now.
        CMover2D* brann = roadtest::MoverNamed("Brann");
        brann->SetRace(2);
        brann->GetAttr()->SetCurValue(ATTR_HP_REDUCTION, 20);
        CTargetStatusBar::SetTarget(brann);
        EXPECT_EQ(bar->GetHpLabel()->getString(), "310 / 248");
        EXPECT_TRUE(bar->GetSilverBar()->isVisible());
        EXPECT_NEAR(bar->GetSilverBar()->getTextureRect().size.width, bar->GetHpBarSize().width * 62 / 310, 1.0f);
        brann->GetAttr()->SetCurValue(ATTR_HP_REDUCTION, 0);
        brann->SetRace(0);

        // The server changes the selected drake's HP (798: u8 n, n x (u8 attribute, u32 masked value)):
        // the bar follows.
        CTargetStatusBar::SetTarget(boss);
        road.servers->PushGame(
            {{264,
              umbtest::ZonePacketBody({{798, false, 0x7004, umbtest::Body().u8(1).u8(10).u32(MaskAttrValue(450))}})}});
        ASSERT_TRUE(FramesUntil(host, [&] { return bar->GetHpLabel()->getString() == "450 / 1000"; }));
        EXPECT_NEAR(bar->GetHpBar()->getTextureRect().size.width, bar->GetHpBarSize().width * 0.45f, 1.0f);

        // A maximum of 0 leaves an empty gauge, never a division by it.
        boss->GetAttr()->SetCurValue(ATTR_MAX_HP, 0);
        EXPECT_EQ(bar->GetHpLabel()->getString(), "450 / 0");
        EXPECT_EQ(bar->GetHpBar()->getTextureRect().size.width, 0.0f);
        EXPECT_FALSE(bar->GetSilverBar()->isVisible());

        // Nothing selected: the field hides the bar on its next frame.
        CZone2D::SetSelectObj(nullptr);
        Frames(host, 1);
        EXPECT_FALSE(bar->isVisible());
    });
    ASSERT_TRUE(road.Walk());
}

TEST(HostHud, TheLoginShortcutsFillTheSkillPanelRageMessagesFillItsGaugesAndACommandResultShowsItsText) {
    roadtest::Road road("scripts/roads/hud.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        CSkillShortcut* panel = CSkillShortcut::GetInstance();
        ASSERT_NE(panel, nullptr) << "the HUD made the panel";
        ASSERT_TRUE(host.enableRendering());
        Frames(host, 2);

        // The record's shortcut block, slot by slot: the sample skill in slots 8, 9 and 10, item 1 in
        // slot 12; the others are empty and show nothing.
        struct Slot {
            int slot;
            bool shown;
        };
        for (const Slot& s : {Slot{0, false}, Slot{7, false}, Slot{8, true}, Slot{9, true}, Slot{10, true},
                              Slot{11, false}, Slot{12, true}, Slot{13, false}}) {
            SCOPED_TRACE(s.slot);
            plat::scene::MenuItemImage* icon = panel->GetIconButton(s.slot);
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->isVisible(), s.shown);
            if (s.shown) { EXPECT_EQ(icon->getOpacity(), 255); }
            EXPECT_NE(panel->GetFrameButton(s.slot), nullptr);
        }
        EXPECT_EQ(CShortcutManager::GetInstance()->GetAt(12)->m_dwItemId, 0x8000u + 12) << "the item's id";

        // A rebuild makes every slot anew; what the panel holds is in its tree, none of it left over.
        const int builds = panel->GetBuildCount();
        panel->MakeShortcut();
        EXPECT_EQ(panel->GetBuildCount(), builds + 1);
        for (int slot = 0; slot < 15; ++slot) {
            SCOPED_TRACE(slot);
            for (plat::scene::Node* node : {static_cast<plat::scene::Node*>(panel->GetIconButton(slot)),
                                            static_cast<plat::scene::Node*>(panel->GetFrameButton(slot))}) {
                ASSERT_NE(node, nullptr);
                plat::scene::Node* up = node;
                while (up && up != panel) up = up->getParent();
                EXPECT_EQ(up, panel) << "inside the rebuilt panel";
            }
        }

        // The strip's arrows page it: four slots a page, the right arrow to slots 4-7 and back.
        CScrollControl* strip = panel->GetStrip();
        ASSERT_NE(strip, nullptr);
        CScrollPage* pages = strip->GetScrollPage();
        ASSERT_NE(pages, nullptr);
        ASSERT_EQ(pages->GetMaxPage(), 2);
        EXPECT_EQ(pages->GetNowPage(), 0);
        // The page indicator hangs 25 under the strip and does not scroll with it; its bar (the page
        // slots, the mark and its own arrows) is hidden, so only the arrows beside the strip show.
        EXPECT_EQ(pages->getParent(), strip);
        EXPECT_EQ(pages->getPositionY(), -25.0f);
        EXPECT_TRUE(pages->isVisible());
        ASSERT_EQ(pages->GetSlots().size(), 2u);
        for (const plat::scene::Node* hidden : {static_cast<const plat::scene::Node*>(pages->GetSlots()[0]),
                                                static_cast<const plat::scene::Node*>(pages->GetSlots()[1]),
                                                static_cast<const plat::scene::Node*>(pages->GetPageMark()),
                                                static_cast<const plat::scene::Node*>(pages->GetArrowLeft()),
                                                static_cast<const plat::scene::Node*>(pages->GetArrowRight())}) {
            ASSERT_NE(hidden, nullptr);
            EXPECT_FALSE(hidden->isVisible());
        }
        ASSERT_NE(pages->GetArrowLeftOut(), nullptr);
        ASSERT_NE(pages->GetArrowRightOut(), nullptr);
        EXPECT_EQ(pages->GetArrowLeftOut()->getPosition(), plat::core::Vec2(-23, 40))
            << "left of the strip, half-way up";
        EXPECT_EQ(pages->GetArrowRightOut()->getPosition(), plat::core::Vec2(321, 40))
            << "10 inside the strip's right edge";
        EXPECT_FALSE(pages->GetArrowLeftOut()->isVisible()) << "nothing left of page 0";
        EXPECT_TRUE(pages->GetArrowRightOut()->isVisible());
        EXPECT_TRUE(host.screenshot(Shots() + "/skill_page_0.png"));
        struct Turn {
            CButtonControl* arrow;
            int page;
        };
        // The skill click flashes only over a slot of the page shown: slot 1 lies on page 0, slot 5 on
        // page 1 (its x past 286 on the strip).
        const std::string click = "c_skill_icon_click.bin";
        for (const Turn& t : {Turn{pages->GetArrowRightOut(), 1}, Turn{pages->GetArrowRightOut(), 1},
                              Turn{pages->GetArrowLeftOut(), 0}}) {
            SCOPED_TRACE(t.page);
            ASSERT_NE(t.arrow, nullptr);
            TapMiddle(host, t.arrow);
            Frames(host, 15);
            EXPECT_EQ(pages->GetNowPage(), t.page);
            EXPECT_NEAR(strip->GetContentOffset().x, -331.0f * static_cast<float>(t.page), 1.0f) << "a whole page";
            EXPECT_EQ(pages->GetArrowLeftOut()->isVisible(), t.page == 1);
            EXPECT_EQ(pages->GetArrowRightOut()->isVisible(), t.page == 0);
            for (int slot : {1, 5}) {
                SCOPED_TRACE(slot);
                const size_t before = PlayingPacks(panel, click).size();
                plat::scene::MenuItemImage* icon = panel->GetIconButton(slot);
                panel->CreateSkillClickImg(icon);
                const std::vector<CAniSpritePack*> after = PlayingPacks(panel, click);
                const bool onPage = (slot == 5) == (t.page == 1);
                ASSERT_EQ(after.size(), before + (onPage ? 1 : 0));
                if (!onPage) continue;
                // Over the icon where the page shows it, in the panel's units.
                const plat::core::Size size = icon->getContentSize();
                const plat::core::Vec2 at = icon->getPosition() - plat::core::Vec2(t.page == 1 ? 331.0f : 0.0f, 0) -
                                            plat::core::Vec2(1, 1) + strip->getPosition() +
                                            plat::core::Vec2(size.width / 2, size.height / 2);
                EXPECT_EQ(after.back()->getPosition(), at);
                EXPECT_EQ(after.back()->getLocalZOrder(), 10);
            }
        }
        // Each click plays once and goes.
        ASSERT_TRUE(FramesUntil(host, [&] { return PlayingPacks(panel, click).empty(); }));

        // The rage messages: 520 the hit rage (gauge 0), 519 the damage rage (gauge 1), an i16 each;
        // the fill is rage / needed of the 70-point box, full at the rage needed.
        const int needed = CGameConfig::GetInstance()->GetRageGaugeMax();
        ASSERT_GT(needed, 0);
        struct Rage {
            uint16_t code;
            int gauge;
            int value;
            bool full;
        };
        for (const Rage& r : {Rage{520, 0, needed / 2, false}, Rage{519, 1, needed, true}, Rage{520, 0, 0, false},
                              Rage{519, 1, needed / 4, false}}) {
            SCOPED_TRACE(testing::Message() << r.code << " " << r.value);
            road.servers->PushGame({{264, PlayerRecords({{r.code, umbtest::Body().i16(r.value)}})}});
            CHitCombo* store = r.gauge == 0 ? CHitCombo::GetInstance() : CDamageCombo::GetInstance();
            ASSERT_TRUE(FramesUntil(host, [&] { return store->GetExp() == r.value; })) << "the message arrived";
            EXPECT_FLOAT_EQ(panel->GetRageFill(r.gauge), static_cast<float>(r.value) / static_cast<float>(needed) * 70);
        }
        // A requirement of 0 fills nothing, never divides by it.
        panel->SetRageGauge(0, 0, 5);
        EXPECT_EQ(panel->GetRageFill(0), 0.0f);
        EXPECT_TRUE(host.screenshot(Shots() + "/skill_panel.png"));

        // A skill used straight from the panel comes back refused (847: u8 result): its reason shows in
        // the centre balloons and the chat's line buffer.
        panel->EnableSkillResult(true);
        panel->SetDirectUseSkill(true);
        road.servers->PushGame({{264, PlayerRecords({{847, umbtest::Body().u8(4)}})}});
        ASSERT_TRUE(FramesUntil(host, [&] { return panel->GetCentreBalloons()->getChildrenCount() == 1; }));
        const plat::scene::Node* balloon = panel->GetCentreBalloons()->getChildren().front();
        const auto* label = dynamic_cast<const CLabel*>(balloon->getChildByTag(CSkillShortcut::kBalloonLabelTag));
        ASSERT_NE(label, nullptr);
        const std::string unfit = LocalText("대상이 적합하지 않습니다");
        EXPECT_EQ(label->getString(), unfit);
        EXPECT_EQ(CChatManager::GetInstance()->GetBuffer().back(), unfit);
        Frames(host, 20);
        EXPECT_TRUE(host.screenshot(Shots() + "/command_result.png"));

        // With the switch off a result shows nothing (the rage that follows it in the packet tells when
        // it was read).
        panel->EnableSkillResult(false);
        road.servers->PushGame({{264, PlayerRecords({{847, umbtest::Body().u8(6)}, {520, umbtest::Body().i16(7)}})}});
        ASSERT_TRUE(FramesUntil(host, [&] { return CHitCombo::GetInstance()->GetExp() == 7; }));
        EXPECT_LE(panel->GetCentreBalloons()->getChildrenCount(), 1u);
        EXPECT_NE(CChatManager::GetInstance()->GetBuffer().back(), LocalText("이동할 수 없습니다"));
        // Every balloon ends by itself.
        ASSERT_TRUE(FramesUntil(host, [&] { return panel->GetCentreBalloons()->getChildrenCount() == 0; }));
    });
    ASSERT_TRUE(road.Walk());
}

TEST(HostHud, TheRageGaugesFillRiseAndGlowAndTheSlotsFlashTheirClicks) {
    roadtest::Road road("scripts/roads/hud.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        CSkillShortcut* panel = CSkillShortcut::GetInstance();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(host.enableRendering());
        Frames(host, 2);
        const int needed = CGameConfig::GetInstance()->GetRageGaugeMax();
        ASSERT_GT(needed, 0);

        // Each gauge plays the sample's packs of its rage: the fill inside the 70 x 70 clip on the
        // slot's frame, the bar and the glow on the frame itself.
        const char* const rage[2] = {"a", "d"};
        for (int g = 0; g < 2; ++g) {
            SCOPED_TRACE(g);
            plat::scene::MenuItemImage* frame = panel->GetFrameButton(10 + g);
            ASSERT_NE(frame, nullptr);
            const std::string stem = std::string("c_runaway_") + rage[g];
            for (const auto& [node, file] : {std::pair{panel->GetRageFillNode(g), stem + "_fill.bin"},
                                             std::pair{panel->GetRageBar(g), stem + "_bar.bin"},
                                             std::pair{panel->GetRageFull(g), stem + "_end.bin"}}) {
                SCOPED_TRACE(file);
                ASSERT_NE(node, nullptr) << "the sample carries the pack";
                ASSERT_NE(node->getParent(), nullptr);
                EXPECT_EQ(PlayingPacks(node->getParent(), file).size(), 1u);
            }
            const auto* clip = dynamic_cast<const plat::scene::ClippingNode*>(panel->GetRageFillNode(g)->getParent());
            ASSERT_NE(clip, nullptr) << "the fill shows through the clip";
            EXPECT_EQ(clip->getParent(), frame);
            EXPECT_EQ(clip->getContentSize(), plat::core::Size(70, 70));
            EXPECT_EQ(panel->GetRageBar(g)->getParent(), frame);
            EXPECT_EQ(panel->GetRageFull(g)->getParent(), frame);
        }

        // The rage messages move them: the bar rides on the fill's top, the glow replaces it once full,
        // and an empty gauge shows neither.
        struct Rage {
            uint16_t code;
            int gauge;
            int value;
            bool bar, full;
        };
        for (const Rage& r :
             {Rage{520, 0, needed / 2, true, false}, Rage{519, 1, needed, false, true}, Rage{519, 1, 0, false, false},
              Rage{520, 0, needed, false, true}, Rage{519, 1, needed * 3 / 5, true, false}}) {
            SCOPED_TRACE(testing::Message() << r.code << " " << r.value);
            road.servers->PushGame({{264, PlayerRecords({{r.code, umbtest::Body().i16(r.value)}})}});
            CHitCombo* store = r.gauge == 0 ? CHitCombo::GetInstance() : CDamageCombo::GetInstance();
            ASSERT_TRUE(FramesUntil(host, [&] { return store->GetExp() == r.value; }));
            EXPECT_EQ(panel->GetRageBar(r.gauge)->isVisible(), r.bar);
            EXPECT_EQ(panel->GetRageFull(r.gauge)->isVisible(), r.full);
            const float h = panel->GetFrameButton(10 + r.gauge)->getContentSize().height;
            EXPECT_FLOAT_EQ(panel->GetRageBar(r.gauge)->getPositionY(),
                            (h - 70) / 2 + static_cast<float>(r.value) / static_cast<float>(needed) * 70);
        }
        Frames(host, 3);
        EXPECT_TRUE(host.screenshot(Shots() + "/rage_gauges.png"));

        // The server starts the race skill's cool time (876: u16 item index, bool reset). Both race slots
        // hold it, so the later, slot 9, flashes the skill click over its icon as its overlay appears.
        const int skill = CShortcutManager::GetInstance()->GetAt(9)->m_nValue;
        ASSERT_EQ(CShortcutManager::GetInstance()->GetAt(8)->m_nValue, skill);
        road.servers->PushGame(
            {{264, PlayerRecords({{876, umbtest::Body().u16(static_cast<uint16_t>(skill)).u8(0)}})}});
        plat::scene::MenuItemImage* icon = panel->GetIconButton(9);
        ASSERT_TRUE(FramesUntil(host, [&] { return !PlayingPacks(panel, "c_skill_icon_click.bin").empty(); }));
        const std::vector<CAniSpritePack*> clicks = PlayingPacks(panel, "c_skill_icon_click.bin");
        ASSERT_EQ(clicks.size(), 1u) << "slot 8 cools without a flash";
        EXPECT_EQ(clicks.front()->getPosition(),
                  icon->getPosition() +
                      plat::core::Vec2(icon->getContentSize().width / 2, icon->getContentSize().height / 2));
        EXPECT_NE(icon->getChildByTag(CSkillShortcut::kCoolTimeTag), nullptr);
        EXPECT_NE(panel->GetIconButton(8)->getChildByTag(CSkillShortcut::kCoolTimeTag), nullptr);
        Frames(host, 1);
        EXPECT_TRUE(host.screenshot(Shots() + "/race_skill_click.png"));

        // A tap on the full outrage slot plays the hit rage's click in the middle of its frame, once (its
        // skill cooling or not).
        plat::scene::MenuItemImage* outrage = panel->GetFrameButton(10);
        TapMiddle(host, outrage);
        ASSERT_TRUE(FramesUntil(host, [&] { return !PlayingPacks(outrage, "c_runaway_a_click.bin").empty(); }));
        const CAniSpritePack* burst = PlayingPacks(outrage, "c_runaway_a_click.bin").front();
        EXPECT_EQ(burst->getPosition(),
                  plat::core::Vec2(outrage->getContentSize().width / 2, outrage->getContentSize().height / 2));
        Frames(host, 2);
        EXPECT_TRUE(host.screenshot(Shots() + "/outrage_click.png"));
        ASSERT_TRUE(FramesUntil(host, [&] { return PlayingPacks(outrage, "c_runaway_a_click.bin").empty(); }))
            << "the click plays once";
    });
    ASSERT_TRUE(road.Walk());
}

TEST(HostHud, TheStatusBarDrawsThePlayersHitPointsAsTheServerSendsThem) {
    roadtest::Road road("scripts/roads/status.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        CCharacterStatusBar* bar = CCharacterStatusBar::GetInstance();
        CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_NE(bar, nullptr) << "the HUD made the bar";
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(host.enableRendering());
        Frames(host, 2);
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->GetLevelLabel()->getString(), "Lv.55");
        EXPECT_EQ(bar->GetHpLabel()->getString(), "1000 / 1000");
        const float full = bar->GetHpBarSize().width;
        ASSERT_GT(full, 0);
        EXPECT_FLOAT_EQ(bar->GetHpBar()->getTextureRect().size.width, full);
        EXPECT_EQ(bar->GetMpLabel()->getString(), "0 / 0");
        EXPECT_EQ(bar->GetMpBar()->getTextureRect().size.width, 0.0f) << "no MP maximum: an empty gauge";
        ASSERT_NE(bar->GetPortraitButton(), nullptr) << "the class portrait";
        for (bool mp : {false, true}) ASSERT_NE(bar->GetPotionButton(mp), nullptr) << "the own record made the potions";
        // Promotion step 1: the button that leads to the next one.
        EXPECT_NE(bar->GetPromotionButton(), nullptr);

        // The wolf strikes for 400 (773, then 778 with the player's HP after it): 600 of 1,000, the gauge
        // at six tenths of its width, its shine clipped to the same.
        road.servers->StrikePlayer(0x7002, 400);
        ASSERT_TRUE(FramesUntil(host, [&] { return bar->GetHpLabel()->getString() == "600 / 1000"; }));
        EXPECT_NEAR(bar->GetHpBar()->getTextureRect().size.width, full * 0.6f, 0.5f);
        EXPECT_FALSE(bar->GetSilverBar()->isVisible()) << "the base maximum is the maximum";
        EXPECT_FALSE(bar->GetHpRegenBar()->isVisible()) << "no potion of regeneration";
        EXPECT_TRUE(host.screenshot(Shots() + "/status_600.png"));

        // The HP potion button counts the bag's potions of its quick slot and stays enabled while there is
        // one; the server's count message (837: u32 item id, u32 count) rewrites the caption, and the
        // last one gone disables it.
        CButtonControl* potion = bar->GetPotionButton(false);
        ASSERT_TRUE(FramesUntil(host, [&] { return potion->GetLabel()->getString() == "3"; })) << "the bag's three";
        EXPECT_TRUE(potion->IsEnabled());
        CItem* held = nullptr;
        CBag* bag = player->GetContainer()->GetInventory();
        for (int i = 0; i < bag->GetPackCount() && !held; ++i)
            if (CItem* item = bag->GetItemAt(i); item && item->GetIndex() == umbtest::kSamplePotion) held = item;
        ASSERT_NE(held, nullptr);
        const unsigned heldId = held->GetId();
        struct Count {
            unsigned count;
            const char* caption;
            bool enabled;
        };
        for (const Count& c : {Count{2, "2", true}, Count{1, "1", true}}) {
            SCOPED_TRACE(c.count);
            road.servers->PushGame({{264, PlayerRecords({{837, umbtest::Body().u32(heldId).u32(c.count)}})}});
            ASSERT_TRUE(FramesUntil(host, [&] { return potion->GetLabel()->getString() == c.caption; }));
            EXPECT_EQ(potion->IsEnabled(), c.enabled);
        }
        // A tap hands the bag's potion to the item executer (which checks the use and sends it).
        TapMiddle(host, potion);
        Frames(host, 5);
        EXPECT_TRUE(host.screenshot(Shots() + "/status_potion.png"));
        // The server hears the use and gives the potion's 100 back (798); the cases below start from 600
        // again.
        ASSERT_TRUE(FramesUntil(host, [&] { return bar->GetHpLabel()->getString() == "700 / 1000"; }));
        road.servers->SetPlayerHp(600);
        ASSERT_TRUE(FramesUntil(host, [&] { return bar->GetHpLabel()->getString() == "600 / 1000"; }));

        // What takes part of the base maximum away (a vampire's HP reduction of a fifth) and what
        // regeneration adds: the gauge spans the effective maximum's share of the bar, the silver part
        // the rest from the right, and the overlay runs to HP + the amount, never past the maximum.
        const int race = player->GetRace();
        struct Case {
            int race, reduction, regen;
            const char* label;
            float gauge, silver, overlay; // shares of the full width; silver 0: hidden, overlay 0: hidden
        };
        for (const Case& c :
             {Case{2, 20, 0, "600 / 800", 0.6f, 0.2f, 0}, Case{2, 20, 100, "600 / 800", 0.6f, 0.2f, 0.7f},
              Case{race, 20, 0, "600 / 1000", 0.6f, 0, 0}, Case{race, 0, 300, "600 / 1000", 0.6f, 0, 0.9f},
              Case{race, 0, 700, "600 / 1000", 0.6f, 0, 1.0f}, Case{race, 0, 0, "600 / 1000", 0.6f, 0, 0}}) {
            SCOPED_TRACE(testing::Message()
                         << "race " << c.race << ", reduction " << c.reduction << ", regeneration " << c.regen);
            player->SetRace(c.race);
            CUserAddInfo::GetInstance()->SetPotionOfRegenValue(false, c.regen);
            player->GetAttr()->SetCurValue(ATTR_HP_REDUCTION, c.reduction);
            EXPECT_EQ(bar->GetHpLabel()->getString(), c.label);
            EXPECT_NEAR(bar->GetHpBar()->getTextureRect().size.width, full * c.gauge, 0.5f);
            EXPECT_EQ(bar->GetSilverBar()->isVisible(), c.silver > 0);
            if (c.silver > 0) {
                EXPECT_NEAR(bar->GetSilverBar()->getTextureRect().size.width, bar->GetSilverSize().width * c.silver,
                            0.5f);
            }
            EXPECT_EQ(bar->GetHpRegenBar()->isVisible(), c.overlay > 0);
            EXPECT_EQ(bar->GetHpEnd()->isVisible(), c.overlay > 0);
            if (c.overlay > 0) {
                const float w = bar->GetHpRegenBar()->getTextureRect().size.width;
                EXPECT_NEAR(w, full * c.overlay, 0.5f);
                EXPECT_NEAR(bar->GetHpEnd()->getPositionX(), bar->GetHpBar()->getPositionX() + w, 0.5f)
                    << "the end mark";
            }
        }
        CUserAddInfo::GetInstance()->SetPotionOfRegenValue(false, 0);

        // A maximum of 0 leaves the gauge and its numbers as they were (nothing is divided by it).
        player->GetAttr()->SetCurValue(ATTR_MAX_HP, 0);
        EXPECT_EQ(bar->GetHpLabel()->getString(), "600 / 1000");
        EXPECT_NEAR(bar->GetHpBar()->getTextureRect().size.width, full * 0.6f, 0.5f);
        player->GetAttr()->SetCurValue(ATTR_MAX_HP, 1000);
        EXPECT_NEAR(bar->GetHpBar()->getTextureRect().size.width, full * 0.6f, 0.5f);

        // A vampire has no MP: the potion buttons' layout drops the MP row and moves the HP row down.
        player->SetRace(2);
        bar->MakePotionButton();
        EXPECT_FALSE(bar->GetMpBar()->isVisible());
        EXPECT_FALSE(bar->GetPotionButton(true)->isVisible());
        EXPECT_TRUE(bar->GetPotionButton(false)->isVisible());
        EXPECT_EQ(bar->GetHpBar()->getPositionY(), 16);
        player->SetRace(race);
    });
    ASSERT_TRUE(road.Walk());
}

TEST(HostHud, ADropThePlayerMayTakeMakesTheLootButtonBlinkAndItsTapPicksItUp) {
    roadtest::Road road("scripts/roads/fight.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        CCombatUI* combat = CCombatUI::GetInstance();
        ASSERT_NE(combat, nullptr) << "the HUD made the combat layer";
        CButtonControl* loot = combat->GetLootingButton();
        ASSERT_NE(loot, nullptr);
        ASSERT_NE(loot->GetMenuItem(), nullptr) << "the button has its picture";
        ASSERT_TRUE(host.enableRendering());
        auto object = [](uint32_t id) { return CIdMgr::m_pInstance ? CIdMgr::m_pInstance->GetObj(id) : nullptr; };
        // The sample's pouch beside the player, anyone's to take, blinks the button until another player
        // takes it (the server removes it, 772) and a drop another player owns (771) lies in its place.
        ASSERT_TRUE(FramesUntil(host, [&] { return combat->IsLootingBlink(); })) << "the sample's pouch is anyone's";
        umbtest::ItemAroundRecord theirs;
        theirs.index = 1, theirs.x = 330, theirs.z = 280, theirs.owned = true, theirs.dropIndex = 1,
        theirs.owner = 0x5999;
        road.servers->PushGame(
            {{264, umbtest::ZonePacketBody(
                       {{772, false, 0x7301, {}}, {771, false, 0x7302, umbtest::ItemAroundBody(theirs)}})}});
        ASSERT_TRUE(FramesUntil(host, [&] { return !object(0x7301) && object(0x7302) && !combat->IsLootingBlink(); }))
            << "a drop of another player's does not blink the button";
        EXPECT_FALSE(CCombatUI::CheckLootingItem());
        ASSERT_NE(combat->GetCombatButton(), nullptr) << "made with the first update";
        EXPECT_FALSE(combat->GetCombatButton()->isVisible());

        // The slime falls to three blows and leaves its pouch, owned by the player, beside it.
        CMover2D* slime = MoverById(0x7001);
        ASSERT_NE(slime, nullptr);
        const plat::core::Vec2 pixel = PixelPicking(slime);
        ASSERT_GE(pixel.x, 0);
        host.tap(pixel.x, pixel.y);
        ASSERT_TRUE(FramesUntil(host, [&] { return object(umbtest::FieldPlay::kFirstDropId) != nullptr; }))
            << "the pouch fell";
        ASSERT_TRUE(FramesUntil(host, [&] { return combat->IsLootingBlink(); })) << "within 500 and the player's";
        EXPECT_GT(loot->GetMenuItem()->getNumberOfRunningActions(), 0u) << "the button blinks";
        // On the ground it reads its item's name.
        auto* pouch = dynamic_cast<CItemRes2D*>(object(umbtest::FieldPlay::kFirstDropId));
        ASSERT_NE(pouch, nullptr);
        ASSERT_TRUE(FramesUntil(host, [&] { return pouch->GetNameLabel() != nullptr; }));
        EXPECT_EQ(pouch->GetNameLabel()->getString(), "Slime Jelly");
        CZone2D::SetSelectObj(nullptr); // the tap finds the pouch by itself
        Frames(host, 8);
        EXPECT_TRUE(host.screenshot(Shots() + "/loot_blink.png"));

        // Its tap walks to the nearest drop the player may take, which picks it up: the server hears
        // the use, the pouch leaves the ground and its item is in the bag; the button stops blinking.
        TapMiddle(host, loot);
        CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_TRUE(FramesUntil(host, [&] {
            return !object(umbtest::FieldPlay::kFirstDropId) && player->GetContainer()->SumInventoryItemNum(1) == 1;
        })) << "the pouch is picked up";
        bool used = false;
        for (const std::string& line : road.servers->RequestLog())
            used =
                used || (line.find("use from") != std::string::npos && line.find("object 0x7400") != std::string::npos);
        EXPECT_TRUE(used) << "the server heard the use of the pouch";
        ASSERT_TRUE(FramesUntil(host, [&] { return !combat->IsLootingBlink(); }));
        EXPECT_EQ(loot->GetMenuItem()->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(loot->GetMenuItem()->getOpacity(), 255) << "back at full opacity";

        // Nothing left the player may take (the other player's drop still lies there): a tap says so and
        // walks nowhere.
        EXPECT_NE(object(0x7302), nullptr);
        const size_t commands = road.servers->GamePackets(530).size();
        TapMiddle(host, loot);
        Frames(host, 10);
        EXPECT_EQ(road.servers->GamePackets(530).size(), commands);
        CWndNoticeSystem* notices = CWndNoticeSystem::GetInstance();
        ASSERT_NE(notices, nullptr);
        ASSERT_FALSE(notices->GetNotices().empty());
        EXPECT_EQ(notices->GetNotices().back().strText, LocalText("해당 아이템에 소유권이 없습니다."));
        EXPECT_EQ(notices->GetNotices().back().fSeconds, 1.0f);
    });
    ASSERT_TRUE(road.Walk());
}

// The talk of the combat layer (its id 13, which no control of the layer carries: the layer's click
// answer is the way in) asks the NPC beside the player once a send delay: a double tap reaches the
// server as one 327, and the fly-in on screen ends with it.
TEST(HostHud, ADoubleTalkAsksTheElderOnceAndEndsTheFlyIn) {
    roadtest::Road road("scripts/roads/quests.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        CCombatUI* combat = CCombatUI::GetInstance();
        ASSERT_NE(combat, nullptr);
        CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(FramesUntil(host, [&] { return player->IsStop(); }));
        CComingManager* coming = CComingManager::GetInstance();
        ASSERT_NE(coming, nullptr) << "the HUD made the fly-in manager";
        coming->SetComingItem(true);
        const size_t before = roadtest::Logged(*road.servers, "327").size();
        combat->OnButtonClick(nullptr, CCombatUI::kTalkId);
        combat->OnButtonClick(nullptr, CCombatUI::kTalkId);
        EXPECT_FALSE(coming->IsComingItem()) << "the fly-in ended with the talk";
        ASSERT_TRUE(FramesUntil(host, [&] { return roadtest::Logged(*road.servers, "327").size() > before; }))
            << "the server heard the talk";
        Frames(host, 15);
        EXPECT_EQ(roadtest::Logged(*road.servers, "327").size(), before + 1) << "one request for the double tap";
        // It names the elder by its character key.
        std::string asked;
        for (const std::string& line : road.servers->RequestLog())
            if (line.rfind("game 327 ", 0) == 0) asked = line;
        std::transform(asked.begin(), asked.end(), asked.begin(), [](unsigned char c) { return std::tolower(c); });
        EXPECT_NE(asked.find("6e70635f656c646572"), std::string::npos) << asked;
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
