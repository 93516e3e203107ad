// What a new item brings in the field, in the host against the local servers: its balloon on the HUD,
// its chat line (and a party line for the item the player won at the loot dice), the command timer run
// out, the better-equipment prompt for a weapon that beats the worn one, and the remote talk of a held
// quest whose item count it completes.
#include "item_packets.h"
#include "road_fixture.h"

#include <filesystem>

#include "core/Language.h"
#include "data/PropItem.h"
#include "data/PropQuest.h"
#include "hud/SkillShortcut.h"
#include "hud/UIJoystick.h"
#include "item/Container.h"
#include "itemuse/ItemControl.h"
#include "menus/WndReadyToFitEquip.h"
#include "platform/scene/label.h"
#include "platform/scene/menu_item.h"
#include "quest/QuestManager.h"
#include "questwindows/WndQuestRemoteTalk.h"
#include "social/ChatManager.h"
#include "support/ChatLines.h"
#include "support/SampleFolder.h"
#include "ui/ColorDefs.h"
#include "ui/Label.h"
#include "world/AttrMask.h"
#include "world/CommandTimer.h"
#include "world/User2D.h"

namespace {

using itempackets::ToPlayer;

std::string Shots() {
    const std::string shots = ::testing::TempDir() + "umb_item_arrival";
    std::filesystem::create_directories(shots);
    return shots;
}

// The texts of the balloons the skill panel's side stack shows.
std::vector<std::string> SideBalloons() {
    std::vector<std::string> texts;
    CSkillShortcut* panel = CSkillShortcut::GetInstance();
    if (!panel || !panel->GetSideBalloons()) return texts;
    for (plat::scene::Node* balloon : panel->GetSideBalloons()->getChildren())
        if (auto* label = dynamic_cast<plat::scene::Label*>(balloon->getChildByTag(CSkillShortcut::kBalloonLabelTag)))
            texts.push_back(label->getString());
    return texts;
}

std::string Gained(const std::string& name, int count, const char* tail, const char* gap) {
    // The chat puts the particle that fits the character before it.
    return ChangeHangulPostPosition("<font color = '#" + CColorDefs::GetTextColorString(0) + "' >" + name +
                                        "< /font >< font color ='#" + tail + "'" + gap + ">를(을) " +
                                        (count == 1 ? "" : std::to_string(count) + "개 ") + "획득했습니다.< /font >",
                                    true);
}

// Sends one new item and waits until the player's bag holds its count more of its kind (a stack takes
// it in under its own id).
bool Arrives(roadtest::Road& road, plat::host::Host& host, const itempackets::SlotItem& item) {
    CContainer* container = CUser2D::GetActiveUser()->GetContainer();
    const int before = container->SumInventoryItemNum(item.index);
    road.servers->PushGame({ToPlayer(536, itempackets::ItemMessage(item))});
    return roadtest::FramesUntil(host,
                                 [&] { return container->SumInventoryItemNum(item.index) >= before + item.count; });
}

} // namespace

TEST(HostItemArrival, ANewItemShowsItsBalloonItsLinesAndEndsTheCommandWait) {
    roadtest::Road road("scripts/roads/objects.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        const bool drawn = host.enableRendering();
        CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(CSkillShortcut::GetInstance(), nullptr) << "the field's skill panel";
        const std::string name = CItem(umbtest::kSamplePotion2).GetProp()->name;
        const umbtest::ChatRecorder chat;
        const struct {
            const char* what;
            int dice; // the loot-dice state the party's dice messages left on the player
            unsigned id;
            int count;
            bool party; // a party line follows the system line
        } cases[] = {
            {"one potion", 0, 0x9201, 1, false},
            {"two potions won at the party's dice", 3, 0x9202, 2, true},
            {"and the next one is the player's own again", 0, 0x9203, 1, false},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            player->m_nDiceState = c.dice;
            g_timer.Set(30, false);
            const size_t before = chat.Lines().size();
            ASSERT_TRUE(Arrives(road, host, {0, umbtest::kSamplePotion2, c.id, c.count}));
            const auto& lines = chat.Lines();
            ASSERT_EQ(lines.size(), before + (c.party ? 2 : 1));
            // The potions stack: the second and third arrivals merge into the first slot.
            EXPECT_EQ(lines[before].strText, Gained(name, c.count, "ffa200", " "));
            EXPECT_EQ(lines[before].nChatType, 6);
            if (c.party) {
                EXPECT_EQ(lines[before + 1].strText, Gained(name, c.count, "54b5ff", ""));
                EXPECT_EQ(lines[before + 1].nChatType, 3) << "the party chat";
            }
            EXPECT_EQ(player->m_nDiceState, 0);
            EXPECT_TRUE(g_timer.IsTimeOut()) << "the command timer runs out";
            const std::vector<std::string> balloons = SideBalloons();
            ASSERT_FALSE(balloons.empty());
            EXPECT_EQ(balloons.back(), name) << "the item's balloon";
        }
        host.frames(10, 1.0f / 30); // the balloons fade in
        if (drawn) { EXPECT_TRUE(host.screenshot(Shots() + "/item_balloon.png")); }
    });
    ASSERT_TRUE(road.Walk());
}

TEST(HostItemArrival, AWeaponThatBeatsTheWornOneIsOfferedAndAWeakerOneIsNot) {
    roadtest::Road road("scripts/roads/objects.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        const bool drawn = host.enableRendering();
        CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_NE(player, nullptr);
        // The sample's numbered items 3 and 6 are weapons worn in part 0 (both part fields 0); a weapon's
        // power is 20 a base point, and its enhance level adds a point to each base.
        CContainer* container = player->GetContainer();
        road.servers->PushGame(
            {ToPlayer(548, itempackets::BagMessage(0, CContainer::kLoginPackSizes[0], CContainer::kLoginPackSizes[0],
                                                   {{0, 3, 0x9300, 1, 2}}))});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return container->GetItem(0x9300) != nullptr; }));
        CItem* worn = container->GetEquipment()->GetItemAt(0);
        ASSERT_NE(worn, nullptr);
        const struct {
            const char* what;
            int index, level;
            unsigned id;
            std::vector<unsigned> offered; // the prompt's offers afterwards
        } cases[] = {
            {"weaker than the worn one", 3, 1, 0x9301, {}},
            {"as strong offers nothing", 6, 2, 0x9302, {}},
            {"stronger opens the prompt", 3, 3, 0x9303, {0x9303}},
            {"another stronger one joins it", 6, 5, 0x9304, {0x9303, 0x9304}},
            {"a weaker one leaves it as it is", 6, 0, 0x9305, {0x9303, 0x9304}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            ASSERT_TRUE(Arrives(road, host, {0, c.index, c.id, 1, c.level}));
            std::vector<unsigned> offered;
            if (CWndReadyToFitEquip* prompt = CWndReadyToFitEquip::GetInstance())
                for (const auto& item : prompt->GetItems()) offered.push_back(item->GetId());
            EXPECT_EQ(offered, c.offered);
        }
        CWndReadyToFitEquip* prompt = CWndReadyToFitEquip::GetInstance();
        ASSERT_NE(prompt, nullptr);
        ASSERT_NE(prompt->GetItemSlot(), nullptr);
        EXPECT_EQ(prompt->GetItemSlot()->GetItem()->GetId(), 0x9303u) << "the slot shows the first offer";
        EXPECT_TRUE(prompt->GetItemSlot()->GetBtn()->isVisible());
        EXPECT_EQ(prompt->GetItemSlot()->getTag(), CWndReadyToFitEquip::kSlotId) << "the layout's slot";
        ASSERT_NE(prompt->GetCaption(), nullptr);
        EXPECT_EQ(prompt->GetCaption()->getString(), prompt->GetItems().front()->GetName(true));
        // It stands at the bottom right, clear of the movement pad.
        const auto screenBox = [](plat::scene::Node* node) {
            const plat::core::Size size = node->getContentSize();
            const plat::core::Vec2 low = node->convertToWorldSpace({0, 0});
            const plat::core::Vec2 high = node->convertToWorldSpace({size.width, size.height});
            return plat::core::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
        };
        const plat::core::Rect box = screenBox(prompt);
        ASSERT_NE(CUIJoystick::GetInstance(), nullptr);
        const plat::core::Rect pad = screenBox(CUIJoystick::GetInstance());
        EXPECT_TRUE(box.getMaxX() <= pad.getMinX() || pad.getMaxX() <= box.getMinX() ||
                    box.getMaxY() <= pad.getMinY() || pad.getMaxY() <= box.getMinY())
            << "the pad stays free";
        EXPECT_GT(box.getMinX(), 640);
        EXPECT_LE(box.getMaxX(), 1280);
        roadtest::Frames(host, 21); // the opening animation and the touch block run out
        if (drawn) { EXPECT_TRUE(host.screenshot(Shots() + "/better_equipment.png")); }

        // Equip puts the shown offer, the first one, on (the server is asked to move it into the worn
        // part); the next one shows, and Cancel
        // passes it over, which closes the prompt with nothing sent for it.
        const auto asked = [&road](unsigned id) {
            char text[32];
            std::snprintf(text, sizeof text, "move item 0x%x", id);
            for (const std::string& line : road.servers->RequestLog())
                if (line.find(text) != std::string::npos) return true;
            return false;
        };
        umbhost::TapNode(host, prompt->GetNodeAt(CWndReadyToFitEquip::kEquipId));
        EXPECT_TRUE(roadtest::FramesUntil(host, [&] { return asked(0x9303); }));
        prompt = CWndReadyToFitEquip::GetInstance();
        ASSERT_NE(prompt, nullptr);
        ASSERT_EQ(prompt->GetItems().size(), 1u);
        EXPECT_EQ(prompt->GetItemSlot()->GetItem()->GetId(), 0x9304u);
        roadtest::Frames(host, 21);
        umbhost::TapNode(host, prompt->GetNodeAt(CWndReadyToFitEquip::kCancelId));
        EXPECT_TRUE(roadtest::FramesUntil(host, [] { return CWndReadyToFitEquip::GetInstance() == nullptr; }));
        EXPECT_FALSE(asked(0x9304));
    });
    ASSERT_TRUE(road.Walk());
}

namespace {

// A level reached, or a required-level reduction of the player ended (798 with attribute 93 at 0), with a
// stronger weapon than the worn one in the bag offers it, and a weaker one is not; a touch on the offer
// shows its tooltip as the bag's equipment; Equip asks the server to put it in place of the worn one.
void OffersTheStrongerWeaponInTheBagAfter(bool levelUp) {
    roadtest::Road road("scripts/roads/objects.play");
    road.AfterEnd([&road, levelUp](plat::host::Host& host) {
        CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_NE(player, nullptr);
        CContainer* container = player->GetContainer();
        road.servers->PushGame(
            {ToPlayer(548, itempackets::BagMessage(0, CContainer::kLoginPackSizes[0], CContainer::kLoginPackSizes[0],
                                                   {{0, 3, 0x9300, 1, 2}})),
             ToPlayer(548, itempackets::BagMessage(1, CContainer::kLoginPackSizes[1], CContainer::kLoginPackSizes[1],
                                                   {{0, 6, 0x9311, 1, 0}, {1, 3, 0x9310, 1, 4}}))});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return container->GetItem(0x9310) != nullptr; }));
        EXPECT_EQ(CWndReadyToFitEquip::GetInstance(), nullptr) << "a bag as it loads offers nothing";
        const int level = player->GetLevel();
        // 824: u16 level | u64 experience | u64 needed. 798: u8 n | n x (u8 attribute | u32 masked value).
        const umbtest::Bytes message =
            levelUp ? umbtest::Bytes(umbtest::Body().u16(static_cast<uint16_t>(level + 1)).u64(0).u64(1000))
                    : umbtest::Bytes(umbtest::Body().u8(1).u8(93).u32(MaskAttrValue(0.0f)));
        const uint16_t code = levelUp ? 824 : 798;
        road.servers->PushGame({{264, umbtest::ZonePacketBody({{code, true, 0, message}})}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndReadyToFitEquip::GetInstance() != nullptr; }));
        CWndReadyToFitEquip* prompt = CWndReadyToFitEquip::GetInstance();
        ASSERT_EQ(prompt->GetItems().size(), 1u);
        EXPECT_EQ(prompt->GetItems().front()->GetId(), 0x9310u);
        ASSERT_NE(prompt->GetItemSlot(), nullptr);
        EXPECT_TRUE(prompt->GetItemSlot()->IsTooltip());
        EXPECT_EQ(prompt->GetItemSlot()->GetTooltipType(), CWndReadyToFitEquip::kSlotTooltipKind);
        EXPECT_EQ(CWndReadyToFitEquip::GetEquipPos(container->GetItem(0x9310)), 0) << "in place of the worn one";
        roadtest::Frames(host, 21);
        umbhost::TapNode(host, prompt->GetNodeAt(CWndReadyToFitEquip::kEquipId));
        EXPECT_TRUE(roadtest::FramesUntil(host, [&road] {
            for (const std::string& line : road.servers->RequestLog())
                if (line.find("move item 0x9310") != std::string::npos) return true;
            return false;
        }));
        EXPECT_TRUE(roadtest::FramesUntil(host, [] { return CWndReadyToFitEquip::GetInstance() == nullptr; }));
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace

TEST(HostItemArrival, ALevelReachedOffersTheStrongerWeaponInTheBag) {
    OffersTheStrongerWeaponInTheBagAfter(true);
}

TEST(HostItemArrival, AReductionEndedOffersTheStrongerWeaponInTheBag) {
    OffersTheStrongerWeaponInTheBagAfter(false);
}

TEST(HostItemArrival, AnItemCountAQuestWaitsForPlaysItsRemoteTalk) {
    roadtest::Road road("scripts/roads/objects.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        const bool drawn = host.enableRendering();
        ASSERT_NE(CUser2D::GetActiveUser(), nullptr);
        // The wolves quest of the sample's quest table, held, asks for three of the second potion and speaks from afar
        // when they are there (end lines: trigger 5, all gather items, count 3; then a line that goes on;
        // then a talk of another count).
        CPropQuest* quests = CPropQuest::GetInstance();
        quests->SetFileName("configure/quest.dat");
        ASSERT_TRUE(quests->Load()) << "the sample's quest table";
        PROPQUEST* record = quests->GetQuest(1, 2);
        ASSERT_NE(record, nullptr);
        record->aGatherItems[0].Clear();
        record->aGatherItems[0].Add(umbtest::kSamplePotion2, 3);
        record->SetFlag(QUESTFLAG_END_REMOTE_TALK, true);
        record->vecEndDialogues = {{"Elder", "", "Three potions, well done.", "", "", 5, -1, 3},
                                   {"Elder", "", "Bring them to me.", "", "", 0, 0, 0},
                                   {"Elder", "", "Five now?", "", "", 5, -1, 5}};
        CQuestManager::GetInstance()->SetQuestStatus(QuestId(1, 2), 1);

        ASSERT_TRUE(Arrives(road, host, {0, umbtest::kSamplePotion2, 0x9401, 2}));
        EXPECT_EQ(CWndQuestRemoteTalk::GetInstance(), nullptr) << "two of three: no talk";
        ASSERT_TRUE(Arrives(road, host, {0, umbtest::kSamplePotion2, 0x9402, 1}));
        CWndQuestRemoteTalk* talk = CWndQuestRemoteTalk::GetInstance();
        ASSERT_NE(talk, nullptr) << "the third potion plays the talk";
        EXPECT_EQ(talk->GetSpeaker(), "Elder");
        EXPECT_EQ(talk->GetText(), "Three potions, well done.");
        EXPECT_EQ(talk->GetQueueSize(), 2u) << "the line that goes on waits; the other count's talk does not";
        host.frames(20, 1.0f / 30);
        if (drawn) { EXPECT_TRUE(host.screenshot(Shots() + "/remote_talk.png")); }
        // Four seconds a line, then the talk slides out and closes.
        host.frames(4 * 30, 1.0f / 30);
        ASSERT_NE(CWndQuestRemoteTalk::GetInstance(), nullptr);
        EXPECT_EQ(CWndQuestRemoteTalk::GetInstance()->GetText(), "Bring them to me.");
        host.frames(4 * 30 + 30, 1.0f / 30);
        EXPECT_EQ(CWndQuestRemoteTalk::GetInstance(), nullptr);

        CQuestManager::GetInstance()->SetQuestStatus(QuestId(1, 2), 0);
        quests->Clear();
    });
    ASSERT_TRUE(road.Walk());
}
