// Growth and companion state as a player meets it in the field: trait points bring the reward popup, a
// collection update and a relic equip play their sounds, a summoned pet is remembered, a redraw record
// is reported once when its time is up, and a practice-duel request waits in the alarm pane for the
// player's answer unless its name is blocked. The game server sends the messages on a real socket and
// judges the answers it received.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "event/WndRewardPopup.h"
#include "growth/CollectionManager.h"
#include "growth/PetManager.h"
#include "growth/TransForm.h"
#include "menus/WndAlramField.h"
#include "platform/core/clock.h"
#include "platform/media/audio_engine.h"
#include "platform/store/user_default.h"
#include "road_fixture.h"
#include "shell/SystemNotice.h"
#include "social/ChatBlock.h"
#include "support/ImageFixtures.h"
#include "support/NoticeHook.h"
#include "support/SampleFolder.h"
#include "support/SampleMovers.h"
#include "support/WorldRecords.h"
#include "ui/ButtonControl.h"
#include "ui/WndAlert.h"
#include "world/IdMgr.h"
#include "world/User2D.h"

namespace {

using roadtest::Frames;
using roadtest::FramesUntil;
using roadtest::PlayLines;

std::string Shots() {
    const std::string shots = ::testing::TempDir() + "umb_growth";
    std::filesystem::create_directories(shots);
    return shots;
}

int Played(const std::string& file) {
    const auto played = plat::media::AudioEngine::played();
    return static_cast<int>(std::count_if(played.begin(), played.end(),
                                          [&](const auto& p) { return p.file.find(file) != std::string::npos; }));
}

TEST(HostGrowth, TraitPointsCollectionRelicPetRedrawAndPracticeDuelReachThePlayer) {
    roadtest::Road road("scripts/roads/growth.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_NE(player, nullptr);

        // 3108: a total of 10 shown opens the reward popup with the 10 points; a lower total opens none.
        road.servers->PushGame({{3108, umbtest::Body().i32(10).b(true)}});
        ASSERT_TRUE(FramesUntil(host, [] { return CWndRewardPopup::GetInstance() != nullptr; }));
        Frames(host, 10);
        // The sample folder has no layout of the popup, so it draws nothing: its amounts are judged.
        EXPECT_EQ(CWndRewardPopup::GetInstance()->GetAmount(6), 10) << "the stat points";
        CWndRewardPopup::GetInstance()->ProcessOver();
        ASSERT_TRUE(FramesUntil(host, [] { return CWndRewardPopup::GetInstance() == nullptr; }));
        road.servers->PushGame({{3108, umbtest::Body().i32(4).b(true)}});
        Frames(host, 15);
        EXPECT_EQ(CWndRewardPopup::GetInstance(), nullptr) << "no gain, no popup";

        // 2866 for a monster of the collection table (the sample's first, 11): the sound, once.
        plat::media::AudioEngine::clearCallLog();
        road.servers->PushGame({{2866, umbtest::Body().i32(11).i32(1).i32(3)}});
        ASSERT_TRUE(FramesUntil(host, [] { return Played("sound_ui_collection.mp3") > 0; }));
        Frames(host, 5);
        EXPECT_EQ(Played("sound_ui_collection.mp3"), 1);
        ASSERT_NE(CCollectionManager::GetInstance()->GetCollectionInfo(11), nullptr);

        // A zone packet addressed to the player: a new relic (2640), then its equip into slot 3 (2642).
        const unsigned me = player->GetId();
        road.servers->PushGame(
            {{264, umbtest::ZonePacketBody(
                       {{2640, false, me, umbtest::Body().i32(1).i32(0).u64(941).i32(0).i32(1).i32(1).i32(0)},
                        {2642, false, me, umbtest::Body().u64(941).i32(3).b(true)}})}});
        ASSERT_TRUE(FramesUntil(host, [&] { return player->GetRelicsMgr().GetEquipRelics(3) != nullptr; }));
        EXPECT_EQ(Played("snd_relics_equip.mp3"), 1) << "sound 178";

        // The pet: owned by 2951, summoned by 2944 (result 0): the per-character saved pet holds it.
        road.servers->PushGame(
            {{2951, umbtest::Body().u16(12).u16(1)}, {2944, umbtest::Body().u8(0).u16(12).u32(0x7E01)}});
        PlayLines(host, "wait default " + std::to_string(player->GetUserId()) + "_pet_save 12\n");
        ASSERT_NE(CPetManager::GetInstance()->GetPetSummon(), nullptr);
        EXPECT_EQ(CPetManager::GetInstance()->GetPetSummon()->m_nPetId, 12);

        // Pet 12 has no record in the sample's pet table, so it loots nothing: pet 2 (looting range 105)
        // is summoned and comes into view beside the player, then a gem (grade 3, no frame on the
        // ground) drops near them: the pet is handed it once (2947 with its object id), and not again
        // before the server answers.
        {
            road.servers->PushGame(
                {{2951, umbtest::Body().u16(2).u16(1)}, {2944, umbtest::Body().u8(0).u16(2).u32(0x7E01)}});
            ASSERT_TRUE(FramesUntil(host, [] {
                const UserPet* summoned = CPetManager::GetInstance()->GetPetSummon();
                return summoned && summoned->m_nPetId == 2;
            }));
            const CVector3 at = player->GetPosition();
            umbtest::MoverAroundRecord pet;
            pet.index = umbtest::kSampleDrake, pet.x = static_cast<int16_t>(at.x + 20),
            pet.z = static_cast<int16_t>(at.z);
            pet.name = "Pet";
            road.servers->PushGame(
                {{264, umbtest::ZonePacketBody({{771, false, 0x7E01, umbtest::MoverAroundBody(pet)}})}});
            ASSERT_TRUE(FramesUntil(host, [] { return CIdMgr::m_pInstance->GetObj(0x7E01) != nullptr; }));
            umbtest::ItemAroundRecord drop;
            drop.index = umbtest::kSampleGem, drop.x = static_cast<uint16_t>(at.x + 30),
            drop.z = static_cast<uint16_t>(at.z + 10);
            drop.owned = true, drop.dropIndex = umbtest::kSampleGem, drop.owner = player->GetUserId();
            road.servers->PushGame(
                {{264, umbtest::ZonePacketBody({{771, false, 0x7E40, umbtest::ItemAroundBody(drop)}})}});
            ASSERT_TRUE(FramesUntil(host, [] { return CIdMgr::m_pInstance->GetObj(0x7E40) != nullptr; }));
            ASSERT_TRUE(FramesUntil(host, [&] { return !road.servers->GamePackets(2947).empty(); }));
            Frames(host, 30);
            const auto handed = road.servers->GamePackets(2947);
            ASSERT_EQ(handed.size(), 1u) << "one hand-off until the server answers";
            EXPECT_EQ(handed.front().body, (umbtest::Bytes{0x40, 0x7E, 0, 0}));
        }

        // 3191 kind 0 expiring in 2 s; 3 s later the menu bar's check has reported it once.
        const long long now = plat::core::Clock::wallMicros() / 1000000;
        road.servers->PushGame({{3191, umbtest::Body().u8(0).u32(945).u32(7).i64(now + 2).u8(0)}});
        ASSERT_TRUE(FramesUntil(host, [] { return CTransForm::GetInstance()->GetRedarwInfo().count(945) == 1; }));
        EXPECT_TRUE(road.servers->GamePackets(3194).empty()) << "not yet";
        PlayLines(host, "clock +3\nframes 40\n");
        ASSERT_TRUE(FramesUntil(host, [&] { return !road.servers->GamePackets(3194).empty(); }));
        Frames(host, 40);
        const auto reports = road.servers->GamePackets(3194);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports.front().body, (umbtest::Bytes{0xB1, 0x03, 0, 0}));

        // 2849 from "Ab": the alarm pane's practice button; confirmed, the server hears 2850 01 02 41 62.
        CWndAlramField* alarms = CWndAlramField::GetInstance();
        ASSERT_NE(alarms, nullptr);
        {
            // The button's picture, as the game's data would hold it: its state cells side by side.
            const std::string picture = MakePathWithDir(PrefixPath::gui, CWndAlramField::kPracticeImage);
            std::filesystem::create_directories(std::filesystem::path(picture).parent_path());
            std::ofstream png(picture, std::ios::binary);
            png << umbtest::encodePng(std::vector<uint8_t>(384 * 48 * 4, 200), 384, 48, true);
        }
        road.servers->PushGame({{2849, umbtest::Body().str("Ab")}});
        ASSERT_TRUE(FramesUntil(host, [&] { return alarms->IsPracticeBtnVisible(); }));
        EXPECT_EQ(alarms->GetPracticeRequester(), "Ab");
        // The player taps the button the request put in the alarm pane.
        ASSERT_NE(alarms->GetPracticeBtn(), nullptr);
        Frames(host, 21);
        EXPECT_TRUE(umbhost::ShowsOnScreen(alarms->GetPracticeBtn()));
        EXPECT_TRUE(host.screenshot(Shots() + "/practice_button.png"));
        {
            const plat::core::Size size = alarms->GetPracticeBtn()->getContentSize();
            const plat::core::Vec2 at =
                umbtest::WindowStage::PixelOf(alarms->GetPracticeBtn(), {size.width / 2, size.height / 2});
            host.tap(at.x, at.y);
        }
        ASSERT_TRUE(FramesUntil(host, [] { return CWndAlert::GetInstance() != nullptr; }));
        Frames(host, 5);
        EXPECT_TRUE(host.screenshot(Shots() + "/practice_question.png"));
        PlayLines(host, "tap CWndAlert 1715\n");
        ASSERT_TRUE(FramesUntil(host, [&] { return !road.servers->GamePackets(2850).empty(); }));
        EXPECT_EQ(road.servers->GamePackets(2850).front().body, (umbtest::Bytes{0x01, 0x02, 0x41, 0x62}));
        EXPECT_FALSE(alarms->IsPracticeBtnVisible());
        EXPECT_EQ(alarms->GetPracticeBtn(), nullptr) << "answered, the button goes";

        // A blocked name is refused at once: 00 02 41 62, and no button.
        {
            const umbtest::ScopedNoticeHook quiet(
                [](const std::string&, plat::core::Color3B, int, plat::core::Color3B, bool, float, bool) {});
            CChatBlock::GetInstance()->AddBlockUser(0x9999, "Ab");
        }
        road.servers->PushGame({{2849, umbtest::Body().str("Ab")}});
        ASSERT_TRUE(FramesUntil(host, [&] { return road.servers->GamePackets(2850).size() == 2; }));
        EXPECT_EQ(road.servers->GamePackets(2850).back().body, (umbtest::Bytes{0x00, 0x02, 0x41, 0x62}));
        EXPECT_FALSE(alarms->IsPracticeBtnVisible());
        plat::store::UserDefault::getInstance()->deleteValueForKey(
            (std::to_string(player->GetUserId()) + "_pet_save").c_str());
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
