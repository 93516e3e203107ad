// The celebrations and the periphery of the field HUD, in the host against the local servers: a level
// rise from the game server plays the level-up skeleton of the player's race with the new level's
// digits and its sound, a promotion the class-up; a speech (808) puts a balloon above its speaker, pinned to the edge
// of the screen when the speaker walks off it; the item hotkey popup's quick slot puts the item into its shortcut slot,
// the server hearing the removal (331) then the new shortcut (330), and closes half a second later; a party of three
// from the server fills the left pane's rows 0-2 and leaves row 3 the empty invite row, and a member who leaves takes
// its row with it. Screenshots show each on the field.
#include "menus/WndLeftPane.h"
#include "road_fixture.h"

#include <filesystem>

#include "controls/LabelControl.h"
#include "core/Language.h"
#include "hud/DropCoin.h"
#include "hud/SkillShortcut.h"
#include "hud/SpeechBallonManager.h"
#include "hud/UIItemHotkeySet.h"
#include "hud/UILayer.h"
#include "item/Container.h"
#include "item/Item.h"
#include "platform/media/audio_engine.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/scale9_sprite.h"
#include "platform/scene/sprite.h"
#include "platform/spine/skeleton_animation.h"
#include "render/AniSpritePack.h"
#include "shell/Resolution.h"
#include "social/PanelPartyList.h"
#include "social/Party.h"
#include "social/UIPartyMemberList.h"
#include "support/FieldPlay.h"
#include "support/HudPeriphery.h"
#include "support/ItemFixtures.h"
#include "support/RoadPackets.h"
#include "support/SampleFolder.h"
#include "support/WorldRecords.h"
#include "ui/FrameLayer.h"
#include "ui/Label.h"
#include "world/AttrMask.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

namespace {

using roadtest::Frames;

std::string Shots() {
    const std::string shots = ::testing::TempDir() + "umb_celebrations";
    std::filesystem::create_directories(shots);
    return shots;
}

// What a level rise brings, in one zone packet on the player: its new hit points (798: u8 n, n x (u8
// attribute id, u32 masked value); 8 base maximum, 10 current) and its new level (824: u16 level, u64
// experience, u64 experience needed).
umbtest::Bytes LevelRise(int level, int hp) {
    const umbtest::Bytes attributes = umbtest::Body()
                                          .u8(2)
                                          .u8(8)
                                          .u32(MaskAttrValue(static_cast<float>(hp)))
                                          .u8(10)
                                          .u32(MaskAttrValue(static_cast<float>(hp)));
    const umbtest::Bytes main = umbtest::Body().u16(static_cast<unsigned>(level)).u64(0).u64(1000);
    return umbtest::ZonePacketBody({{798, true, 0, attributes}, {824, true, 0, main}});
}

std::string Attachment(plat::spine::SkeletonAnimation* skeleton, const char* slot) {
    const int index = skeleton->getSkeletonData().findSlot(slot);
    return index < 0 ? "(no slot)" : skeleton->getSlotAttachment(index);
}

size_t LevelUpSounds() {
    size_t count = 0;
    for (const std::string& call : plat::media::AudioEngine::callLog())
        if (call.find("snd_levelup.mp3") != std::string::npos && call.find("-> -1") == std::string::npos) ++count;
    return count;
}

TEST(HostCelebration, ALevelRiseFromTheServerPlaysTheRacesLevelUpSkeletonWithTheNewLevelsDigitsAndItsSound) {
    roadtest::Road road("scripts/roads/objects.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        CUser2D* player = CUser2D::GetActiveUser();
        CUILayer* ui = CUILayer::GetInstance();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(host.enableRendering());
        Frames(host, 2);
        const std::string skeletonFile = std::string(CUILayer::SkeletonFor(player->GetRace())) + ".json";

        // Each rise as the server sends it; above 100 the digit slots keep their setup pose ("-").
        struct Case {
            int level;
            const char* tens;
            const char* ones;
        };
        const Case cases[] = {{player->GetLevel() + 1, nullptr, nullptr},
                              {7, "0", "7"},
                              {45, "4", "5"},
                              {100, "10", "0"},
                              {101, "-", "-"}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.level);
            const plat::spine::SkeletonAnimation* before = ui->GetEffectSkeleton();
            const size_t sounds = LevelUpSounds();
            road.servers->PushGame({{264, LevelRise(c.level, 400 + c.level)}});
            ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return player->GetLevel() == c.level; }))
                << "the level arrived";
            plat::spine::SkeletonAnimation* skeleton = ui->GetEffectSkeleton();
            ASSERT_NE(skeleton, nullptr);
            ASSERT_NE(skeleton, before) << "a new celebration";
            EXPECT_NE(skeleton->getJsonFile().find(skeletonFile), std::string::npos) << skeleton->getJsonFile();
            EXPECT_EQ(skeleton->getParent(), ui);
            EXPECT_EQ(player->GetAttr()->GetCurValue(10), 400 + c.level) << "the hit points came with it";
            EXPECT_EQ(Attachment(skeleton, CUILayer::kTextSlot), "levelup_text");
            const std::string level = std::to_string(c.level);
            const std::string tens = c.tens ? c.tens : level.substr(0, level.size() - 1);
            const std::string ones = c.ones ? c.ones : level.substr(level.size() - 1);
            EXPECT_EQ(Attachment(skeleton, CUILayer::kTensSlot), tens);
            EXPECT_EQ(Attachment(skeleton, CUILayer::kOnesSlot), ones);
            EXPECT_EQ(LevelUpSounds(), sounds + 1) << "snd_levelup.mp3 played";

            // The runtime steps the skeleton's "action" on track 0.
            plat::spine::TrackEntry* track = skeleton->getCurrent(0);
            ASSERT_NE(track, nullptr);
            EXPECT_EQ(track->getAnimation()->getName(), "action");
            EXPECT_FALSE(track->getLoop());
            const float started = track->getTrackTime();
            Frames(host, 9);
            EXPECT_NEAR(track->getTrackTime() - started, 9.0f / 30, 0.02f) << "its timeline advances";
            if (c.level == cases[0].level) { EXPECT_TRUE(host.screenshot(Shots() + "/level_up.png")); }
        }

        // A promotion (861: u8 step) plays the class-up: "action2", no digits changed.
        const size_t sounds = LevelUpSounds();
        road.servers->PushGame({{264, umbtest::ZonePacketBody({{861, true, 0, umbtest::Body().u8(2)}})}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] {
            plat::spine::TrackEntry* track = ui->GetEffectSkeleton() ? ui->GetEffectSkeleton()->getCurrent(0) : nullptr;
            return track && track->getAnimation()->getName() == "action2";
        }));
        EXPECT_EQ(Attachment(ui->GetEffectSkeleton(), CUILayer::kTensSlot), "-") << "the setup pose's";
        EXPECT_EQ(LevelUpSounds(), sounds + 1);

        // Half a second after its animation completed, the last skeleton goes from the layer.
        plat::spine::SkeletonAnimation* last = ui->GetEffectSkeleton();
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return last->getParent() == nullptr; }));
        EXPECT_GE(last->getCurrent(0) ? last->getCurrent(0)->getTrackTime() : umbtest::kCelebrationSeconds,
                  umbtest::kCelebrationSeconds);
        // The celebrations came close together: each ended its own skeleton, none is left frozen.
        const auto skeletonsLeft = [ui] {
            int left = 0;
            for (plat::scene::Node* child : ui->getChildren())
                if (dynamic_cast<plat::spine::SkeletonAnimation*>(child)) ++left;
            return left;
        };
        EXPECT_TRUE(roadtest::FramesUntil(host, [&] { return skeletonsLeft() == 0; })) << skeletonsLeft() << " left";
    });
    ASSERT_TRUE(road.Walk());
}

// The live balloons of an object, by its id.
std::vector<CSpeechBallon*> BallonsOf(unsigned id) {
    std::vector<CSpeechBallon*> found;
    if (CSpeechBallonManager* manager = CSpeechBallonManager::m_pInstance)
        for (CSpeechBallon* ballon : manager->GetBallons())
            if (ballon && ballon->GetObj() && ballon->GetObj()->GetId() == id) found.push_back(ballon);
    return found;
}

// A speech record (808) on an object: string text.
umbtest::Bytes Speech(unsigned id, const std::string& text) {
    return umbtest::ZonePacketBody({{808, false, id, umbtest::Body().str(text)}});
}

// A position sync (382) on an object: u16 x, u16 z.
umbtest::Bytes Placed(unsigned id, unsigned x, unsigned z) {
    return umbtest::ZonePacketBody({{382, false, id, umbtest::Body().u16(x).u16(z)}});
}

TEST(HostCelebration, ASpeechPutsABalloonAboveTheSpeakerPinnedToTheScreensEdgeWhenTheSpeakerLeavesIt) {
    // The meadow is larger than the screen: the sample's monsters and the elder stand around the player.
    roadtest::Road road("scripts/roads/meadow.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(
            roadtest::FramesUntil(host, [] { return roadtest::MoverNamed("Elder") && roadtest::MoverNamed("Golem"); }));
        CMover2D* elder = roadtest::MoverNamed("Elder");
        CMover2D* golem = roadtest::MoverNamed("Golem");
        const unsigned kElder = elder->GetId(), kGolem = golem->GetId();
        ASSERT_TRUE(host.enableRendering());
        Frames(host, 2);

        // Over the elder: the bubble's middle above its point, raised by its speech height.
        road.servers->PushGame({{264, Speech(kElder, "Mind the wolves, traveller.")}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return BallonsOf(kElder).size() == 1; }));
        Frames(host, 2);
        CSpeechBallon* ballon = BallonsOf(kElder).front();
        ASSERT_NE(ballon->GetBackground(), nullptr);
        ASSERT_NE(ballon->GetArrow(), nullptr);
        EXPECT_TRUE(ballon->isVisible());
        EXPECT_TRUE(ballon->IsTimed());
        EXPECT_EQ(ballon->GetLifeTime(), 8);
        const plat::core::Size size = ballon->GetBackground()->getContentSize();
        const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
        const CVector2 at = CZone2D::GetInstance()->FieldToClient(elder->GetPosition());
        EXPECT_EQ(ballon->getPositionX(), static_cast<int>(at.x) - w / 2);
        EXPECT_EQ(ballon->getPositionY(),
                  RES_ZONE.height - (static_cast<int>(at.y) - h - elder->GetSpeechBallonHeight()) - h)
            << "its bottom stands the speech height above the elder";
        EXPECT_GT(ballon->getPositionY(), RES_ZONE.height - at.y) << "above the speaker";
        EXPECT_EQ(ballon->GetArrow()->getPositionX(), w / 2) << "the arrow under the middle";
        EXPECT_TRUE(host.screenshot(Shots() + "/speech_balloon.png"));

        // A second speech takes the first one's place.
        road.servers->PushGame({{264, Speech(kElder, "Safe roads!")}});
        // Told apart by what the elder said: the old balloon's memory may hold the new one.
        ASSERT_TRUE(roadtest::FramesUntil(
            host, [&] { return elder->GetSpeech() == "Safe roads!" && !BallonsOf(kElder).empty(); }));
        ballon = BallonsOf(kElder).front();
        EXPECT_EQ(BallonsOf(kElder).size(), 1u);
        EXPECT_EQ(elder->GetSpeech(), "Safe roads!");

        // The elder is put past the screen's right edge: the balloon stays, pinned to the edge, its arrow
        // moved toward the elder by the push.
        const int right = g_zoneResolution.GetRight();
        const CVector3 home = elder->GetPosition();
        road.servers->PushGame({{264, Placed(kElder, 2500, static_cast<unsigned>(home.z))}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return elder->GetPosition().x == 2500; }));
        Frames(host, 2);
        const CVector2 off = CZone2D::GetInstance()->FieldToClient(elder->GetPosition());
        const int width = static_cast<int>(ballon->GetBackground()->getContentSize().width);
        ASSERT_GT(static_cast<int>(off.x) - width / 2, right) << "the elder stands off the screen";
        EXPECT_TRUE(ballon->isVisible());
        EXPECT_EQ(ballon->getPositionX() + width, right) << "pinned to the right edge";
        const int push = right - (static_cast<int>(off.x) - width / 2 + width);
        EXPECT_EQ(ballon->GetArrow()->getPositionX(), width / 2 - push);
        EXPECT_TRUE(host.screenshot(Shots() + "/speech_balloon_pinned.png"));

        // A speaker that is off the screen when it speaks shows nothing until it comes into view.
        const CVector3 start = golem->GetPosition();
        road.servers->PushGame({{264, Placed(kGolem, static_cast<unsigned>(start.x), 2000)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return golem->GetPosition().z == 2000; }));
        road.servers->PushGame({{264, Speech(kGolem, "Grr.")}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return BallonsOf(kGolem).size() == 1; }));
        Frames(host, 2);
        EXPECT_FALSE(BallonsOf(kGolem).front()->isVisible()) << "never yet on screen";
        road.servers->PushGame({{264, Placed(kGolem, static_cast<unsigned>(start.x), static_cast<unsigned>(start.z))}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return BallonsOf(kGolem).front()->isVisible(); }));
    });
    ASSERT_TRUE(road.Walk());
}

// The node that holds a balloon's text label (the label and the emoji pictures laid over it).
plat::scene::Node* BallonText(CSpeechBallon* ballon, CLabel*& label) {
    label = nullptr;
    for (plat::scene::Node* child : ballon->getChildren())
        for (plat::scene::Node* inner : child->getChildren())
            if (auto* text = dynamic_cast<CLabel*>(inner)) {
                label = text;
                return child;
            }
    return nullptr;
}

TEST(HostCelebration, EmojiCodesInASpeechShowAsGapsWithTheEmojiPicturesOverThem) {
    roadtest::Road road("scripts/roads/objects.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return roadtest::MoverNamed("Elder") != nullptr; }));
        const unsigned kElder = roadtest::MoverNamed("Elder")->GetId();
        ASSERT_TRUE(host.enableRendering());
        // The sample's emojis: codes "(smileN_L)" for emoji N in the language's code slot L.
        const int language = GetLanguage();
        const int slot = language == 4 ? 3 : language;
        ASSERT_LE(slot, 3) << "a language with emoji codes";
        auto code = [slot](int n) { return "(smile" + std::to_string(n) + "_" + std::to_string(slot) + ")"; };
        struct Case {
            std::string said;
            std::string shown;     // the label's text
            std::vector<int> gaps; // the character of each gap's full stop
        };
        const Case cases[] = {
            {"hi " + code(0) + " and " + code(2) + "!", "hi   .   and   .  !", {5, 15}},
            {"bye " + code(1), "bye   .  ", {6}},
            {"no emoji here", "no emoji here", {}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.said);
            road.servers->PushGame({{264, Speech(kElder, c.said)}});
            ASSERT_TRUE(roadtest::FramesUntil(host, [&] {
                return roadtest::MoverNamed("Elder")->GetSpeech() == c.said && !BallonsOf(kElder).empty();
            }));
            Frames(host, 2);
            CLabel* label = nullptr;
            plat::scene::Node* text = BallonText(BallonsOf(kElder).front(), label);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(label->getString(), c.shown);
            EXPECT_EQ(label->getColor(),
                      c.gaps.empty() ? plat::core::Color3B(255, 255, 255) : plat::core::Color3B(0, 255, 0))
                << "a speech with emoji shows green";
            std::vector<plat::scene::Sprite*> pictures;
            for (plat::scene::Node* child : text->getChildren())
                if (auto* picture = dynamic_cast<plat::scene::Sprite*>(child); picture && child != label)
                    pictures.push_back(picture);
            ASSERT_EQ(pictures.size(), c.gaps.size());
            for (size_t i = 0; i < c.gaps.size(); ++i) {
                plat::scene::Sprite* stop = label->getLetter(c.gaps[i]);
                ASSERT_NE(stop, nullptr);
                EXPECT_EQ(pictures[i]->getPosition(), stop->getPosition() + plat::core::Vec2(0, 8))
                    << "8 up at scale 0.6";
                EXPECT_FLOAT_EQ(pictures[i]->getScale(), 0.6f);
                EXPECT_EQ(pictures[i]->getAnchorPoint(), plat::core::Vec2(0.5f, 0.5f));
            }
            if (c.gaps.size() == 2) { EXPECT_TRUE(host.screenshot(Shots() + "/speech_emoji.png")); }
        }
    });
    ASSERT_TRUE(road.Walk());
}

TEST(HostCelebration, DroppedGoldScattersItsCoinsOverTheDropPointWithTheirSparkles) {
    // Nothing in the field drops gold yet: the test starts the coins as the giant-dungeon gold message
    // will, over the golem, in the zone layer's effect layer.
    roadtest::Road road("scripts/roads/objects.play");
    road.AfterEnd([](plat::host::Host& host) {
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return roadtest::MoverNamed("Golem") != nullptr; }));
        CMover2D* golem = roadtest::MoverNamed("Golem");
        ASSERT_TRUE(host.enableRendering());
        CDropCoin* drop = CDropCoin::create();
        ASSERT_NE(drop, nullptr);
        ASSERT_TRUE(drop->SetEffect(golem, 250000, 1.0f, false));
        CZoneLayer2D::GetInstance()->GetEffectLayer()->addChild(drop, 1);
        ASSERT_EQ(drop->GetCoins().size(), 3u) << "a quarter of a million brings three coins";
        const CVector2 at = CZone2D::GetInstance()->FieldToClient(golem->GetPosition());
        EXPECT_EQ(drop->getPosition(), plat::core::Vec2(at.x, static_cast<float>(RES_ZONE.height) - at.y));
        for (CAniSpritePack* coin : drop->GetCoins()) {
            EXPECT_EQ(coin->getParent(), drop);
            EXPECT_NE(coin->getChildByTag(CDropCoin::kStarTag), nullptr) << "its stars";
            EXPECT_NE(coin->getChildByTag(CDropCoin::kSweepTag), nullptr) << "its light sweep";
        }
        Frames(host, 25);
        EXPECT_TRUE(host.screenshot(Shots() + "/dropped_coins.png"));
        drop->retain();
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return drop->getParent() == nullptr; })) << "it ends by itself";
        drop->release();
    });
    ASSERT_TRUE(road.Walk());
}

void TapCentre(plat::host::Host& host, plat::scene::Node* node) {
    const plat::core::Vec2 world = node->convertToWorldSpace(
        plat::core::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
    host.tap(world.x, 720 - world.y);
}

TEST(HostCelebration, TheHotkeyPopupsQuickSlotSendsTheRemovalThenTheShortcutAndClosesAfterItsDelay) {
    roadtest::Road road("scripts/roads/objects.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        constexpr unsigned kPotionId = 0x9003;
        CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(host.enableRendering());
        // A stack of potions arrives in the bag (536: u8 count | the item records).
        road.servers->PushGame({{264, umbtest::ZonePacketBody({{536, true, 0,
                                                                umbtest::Body().u8(1).raw(umbtest::items::WireRecord(
                                                                    umbtest::kSamplePotion, kPotionId, 5))}})}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return player->GetContainer()->GetItem(kPotionId) != nullptr; }));

        // The equipment tab opens the popup for its selected item.
        auto* popup = dynamic_cast<CUIItemHotkeySet*>(OPEN_UIFRAME("CUIItemHotkeySet"));
        ASSERT_NE(popup, nullptr);
        popup->SetSelectedItem(player->GetContainer()->GetItem(kPotionId));
        EXPECT_EQ(popup->GetSelectedItemIndex(), umbtest::kSamplePotion);
        ASSERT_NE(popup->GetItemButton(), nullptr) << "the item's icon in its place";
        for (int i = 0; i < 3; ++i) EXPECT_EQ(popup->GetSlotIcon(i)->getOpacity(), 0) << "an empty slot " << i;
        Frames(host, 10);
        EXPECT_TRUE(host.screenshot(Shots() + "/hotkey_popup.png"));

        // The player touches the middle slot (shortcut slot 13).
        const size_t removals = road.servers->GamePackets(331).size(), puts = road.servers->GamePackets(330).size();
        plat::scene::Node* slot = popup->GetControlAt(1043);
        ASSERT_NE(slot, nullptr);
        TapCentre(host, slot);
        host.frame(1.0f / 30);
        int frames = 1; // since the touch
        EXPECT_EQ(popup->GetSlotIcon(1)->getOpacity(), 255) << "the slot shows the potion";
        CSkillShortcut* panel = CSkillShortcut::GetInstance();
        ASSERT_NE(panel, nullptr) << "the HUD made the skill panel";
        ASSERT_NE(panel->GetIconButton(13), nullptr);
        EXPECT_TRUE(panel->GetIconButton(13)->isVisible()) << "the HUD's quick slot 13 shows the potion";
        EXPECT_TRUE(host.screenshot(Shots() + "/hotkey_registered.png"));
        ASSERT_TRUE(
            roadtest::FramesUntil(host, [&] { return ++frames, road.servers->GamePackets(330).size() > puts; }));
        const std::vector<umbtest::NetPacket> removed = road.servers->GamePackets(331);
        ASSERT_EQ(removed.size(), removals + 1);
        EXPECT_EQ(removed.back().body, umbtest::Bytes({13})) << "u8 slot";
        // 330: u8 slot | u8 type 1 (item) | u16 prop index | u32 item id
        const umbtest::Bytes put = umbtest::Body().u8(13).u8(1).u16(umbtest::kSamplePotion).u32(kPotionId);
        EXPECT_EQ(road.servers->GamePackets(330).back().body, put);
        EXPECT_TRUE(road.ReceivedInOrder({"game 331", "game 330"}));

        // Touches are blocked meanwhile; half a second after the touch the popup is gone.
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return ++frames, CUIItemHotkeySet::GetInstance() == nullptr; }));
        EXPECT_GE(frames, 15) << "it waits its half second";
        EXPECT_LE(frames, 18);
        EXPECT_EQ(road.servers->GamePackets(331).size(), removals + 1) << "nothing more was sent";
    });
    ASSERT_TRUE(road.Walk());
}

// A party member record: string name | u64 user id | u16 level | u8 class | u32 HP | u32 maximum |
// u32 base maximum | bool online | u32 object id | bool mercenary | u16 zone | u16 sub-id | i16 x | i16 z.
void PutMember(umbtest::Body& body, const std::string& name, uint64_t userId, int level, unsigned objId, bool online) {
    body.str(name).u64(userId).u16(static_cast<unsigned>(level)).u8(2).u32(200).u32(300).u32(300).b(online).u32(objId);
    body.b(false).u16(1).u16(0).i16(100).i16(100);
}

// What each row shows: its member's name ("" for the empty invite row, "-" hidden).
std::vector<std::string> Rows(CUIPartyMemberList* list) {
    std::vector<std::string> rows;
    for (int i = 0; i < CUIPartyMemberList::kRows; ++i) {
        CPanelPartyList* row = list->GetPanel(i);
        rows.push_back(!row->isVisible() ? "-" : row->HasMember() ? row->GetShown().m_strName : "");
    }
    return rows;
}

std::string NameLabel(CPanelPartyList* row) {
    auto* label = dynamic_cast<CLabelControl*>(row->GetControlAt(CPanelPartyList::kName));
    return label ? label->GetString() : "(no label)";
}

TEST(HostCelebration, APartyOfThreeFillsRowsZeroToTwoLeavesRowThreeEmptyAndALeaverTakesItsRow) {
    roadtest::Road road("scripts/roads/objects.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        CUser2D* player = CUser2D::GetActiveUser();
        CMover2D* brann = roadtest::MoverNamed("Brann");
        ASSERT_NE(player, nullptr);
        ASSERT_NE(brann, nullptr);
        ASSERT_TRUE(host.enableRendering());
        // The field's left pane, as the HUD opens it, holds the member list.
        ASSERT_NE(CWndLeftPane::GetInstance(), nullptr);
        CUIPartyMemberList* list = CUIPartyMemberList::GetInstance();
        ASSERT_NE(list, nullptr);
        Frames(host, 2);
        EXPECT_EQ(Rows(list), (std::vector<std::string>{"", "-", "-", "-", "-"})) << "no party: the one empty row";

        // 301: u8 kind | u32 id | u8 share | u32 revivals | u16 count | members | u8 grade | u8 belonging.
        umbtest::Body party;
        party.u8(0).u32(77).u8(0).u32(0).u16(3);
        PutMember(party, "Brann", 0x6001, 30, brann->GetId(), true); // the leader, in sight
        PutMember(party, player->GetName(true), player->GetUserId(), 55, player->GetId(), true);
        PutMember(party, "Cyra", 0x6002, 41, 0, false); // elsewhere
        party.u8(3).u8(0);
        road.servers->PushGame({{264, umbtest::ZonePacketBody({{301, true, 0, party}})}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return CParty::GetParty() && list->GetPanel(2)->HasMember(); }));
        Frames(host, 2);
        const std::string me = player->GetName(true);
        EXPECT_EQ(Rows(list), (std::vector<std::string>{me, "Brann", "Cyra", "", "-"}))
            << "the player first, the others in party order, then the invite row";
        EXPECT_TRUE(list->GetPanel(3)->IsEmptyShown());
        EXPECT_EQ(NameLabel(list->GetPanel(1)), "Brann Lv.30");
        EXPECT_EQ(NameLabel(list->GetPanel(2)), "Cyra Lv.41");
        auto* brannLabel = dynamic_cast<CLabelControl*>(list->GetPanel(1)->GetControlAt(CPanelPartyList::kName));
        auto* cyraLabel = dynamic_cast<CLabelControl*>(list->GetPanel(2)->GetControlAt(CPanelPartyList::kName));
        ASSERT_NE(brannLabel, nullptr);
        ASSERT_NE(cyraLabel, nullptr);
        EXPECT_EQ(brannLabel->GetColor().r, 240) << "in sight";
        EXPECT_EQ(cyraLabel->GetColor().r, 128) << "out of sight: grey";
        EXPECT_TRUE(host.screenshot(Shots() + "/party_rows.png"));

        // Cyra leaves (883: u32 | u32 object id | string name): her row goes at once.
        road.servers->PushGame(
            {{264, umbtest::ZonePacketBody({{883, true, 0, umbtest::Body().u32(0).u32(0).str("Cyra")}})}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return CParty::GetInstance()->GetCount() == 2; }));
        EXPECT_EQ(Rows(list), (std::vector<std::string>{me, "Brann", "", "-", "-"}));
        EXPECT_FALSE(list->GetPanel(2)->HasMember()) << "the leaver's row keeps nothing of her";

        // The party ends (880): the one empty row again.
        road.servers->PushGame({{264, umbtest::ZonePacketBody({{880, true, 0, umbtest::Body().u32(77)}})}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return CParty::GetParty() == nullptr; }));
        EXPECT_EQ(Rows(list), (std::vector<std::string>{"", "-", "-", "-", "-"}));
        EXPECT_EQ(player->GetPartyId(), 0);
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
