// The field HUD, in the host against the local servers: the movement pad walks the player and the game
// server hears one move by angle (530) with the drag's bearing, nothing more while the finger holds
// still, and a stop when it lifts; a tap on a boss shows the target bar with its level, "HP / max" and
// the boss mark, and other kinds of target show their own mark and words. Screenshots show the field
// with the HUD.
#include "road_fixture.h"

#include <cmath>
#include <filesystem>

#include "app/RootLayer.h"
#include "core/Ar.h"
#include "data/LocalText.h"
#include "hud/TargetStatusBar.h"
#include "hud/UIJoystick.h"
#include "platform/scene/director.h"
#include "platform/scene/sprite.h"
#include "support/SampleMovers.h"
#include "support/WorldRecords.h"
#include "ui/controls/Label.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

namespace {

// The frame pixel (top-left origin) of a scene point, from the view's own mapping.
plat::core::Vec2 PixelOfScene(const plat::core::Vec2& scene) {
    plat::scene::GLView* view = plat::scene::Director::getInstance()->getOpenGLView();
    const plat::core::Vec2 origin = view->frameToScene(plat::core::Vec2(0, 0));
    const plat::core::Vec2 unit = view->frameToScene(plat::core::Vec2(100, 100));
    const float sx = (unit.x - origin.x) / 100, sy = (unit.y - origin.y) / 100;
    return plat::core::Vec2((scene.x - origin.x) / sx, (scene.y - origin.y) / sy);
}

// A pad point (HUD units from the visible area's bottom-left corner) as a frame pixel.
plat::core::Vec2 PadPixel(float dx, float dy) {
    return PixelOfScene(plat::core::Vec2(CUIJoystick::kCentre.x + dx, CUIJoystick::kCentre.y + dy));
}

// A frame pixel whose touch picks that object in the field; (-1, -1) when none does.
plat::core::Vec2 PixelPicking(CCtrl2D* wanted) {
    CZoneLayer2D* layer = CZoneLayer2D::GetInstance();
    plat::scene::GLView* view = plat::scene::Director::getInstance()->getOpenGLView();
    const plat::core::Size frame = view->getFrameSize();
    for (float y = 0; y < frame.height; y += 3)
        for (float x = 0; x < frame.width; x += 3) {
            const plat::core::Vec2 client = ConvertPoint(view->frameToScene(plat::core::Vec2(x, y)));
            if (layer->PickingSelectObj(CVector2(client.x, client.y)) == wanted) return plat::core::Vec2(x, y);
        }
    return plat::core::Vec2(-1, -1);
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

void Frames(plat::host::Host& host, int count) {
    umbhost::FramePacer pacer;
    for (int i = 0; i < count; ++i) {
        pacer.Wait(i);
        host.frame(1.0f / 30);
    }
}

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
        road.servers->PushGame({{264, umbtest::ZonePacketBody({{771, false, 0x7004, umbtest::MoverAroundBody(drake)}})}});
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
            if (*c.hp) {
                EXPECT_EQ(bar->GetHpLabel()->getString(), c.hp);
            }
            EXPECT_EQ(bar->GetShownMark(), c.mark);
            EXPECT_EQ(bar->GetTypeLabel()->getString(), *c.word ? LocalText(c.word) : std::string());
            EXPECT_EQ(bar->GetChatButton()->isVisible(), c.chat) << "the chat button for the own race only";
        }
        player->SetRace(0);

        // Nothing selected: the field hides the bar on its next frame.
        CZone2D::SetSelectObj(nullptr);
        Frames(host, 1);
        EXPECT_FALSE(bar->isVisible());
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
