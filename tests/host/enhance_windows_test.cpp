// The enhance window in the host against the local servers, as a player uses it: the stones' tooltip
// opens the window on its strengthening tab; the plain sword from the window's grid shows its lines,
// rate and count; start reaches the server as 572 with the sword's and the stack's ids, the server's
// success brings the overlay, whose gold sparks are drawn, and, on its touch, the result popup at +1
// with the success sound; the back key closes neither; the server's refusal (8192) of a second start
// gives the button back and draws nothing else, and the back key then closes the window. The dismantling
// tab's filters register three old swords, whose ids reach the server in inventory order as 362, and the
// server's answer opens the result popup. A gem chosen in the socket tab reaches the server as 567 and
// the server's answer draws its picture in the sword's socket. The option change tab takes a sword with
// two options, sends the change of its first as 1367 and the server's 1368 opens the result popup.
#include "road_fixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "enhance/EnhanceResultPopups.h"
#include "enhance/OptionChangePopups.h"
#include "enhance/TabEnhanceOptionChange.h"
#include "enhance/TabEnhanceResolution.h"
#include "enhance/TabEnhanceSocketCreate.h"
#include "enhance/TabEnhanceStrengthen.h"
#include "enhance/TabSocketEquip.h"
#include "enhance/WndEnhance.h"
#include "item/Item.h"
#include "platform/gfx/image.h"
#include "platform/host/inspector.h"
#include "platform/media/audio_engine.h"
#include "support/FieldPlay.h"
#include "support/SampleFolder.h"
#include "ui/BaseControl.h"

namespace {

using umbtest::FieldPlay;

constexpr uint32_t kSword = FieldPlay::kFirstItemId;      // the plain sword, bag slot 0
constexpr uint32_t kStones = FieldPlay::kFirstItemId + 1; // ten stones, bag slot 1

std::string ShotFolder() {
    const std::string shots = ::testing::TempDir() + "umb_enhance_windows";
    std::filesystem::create_directories(shots);
    return shots;
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool StartEnabled() {
    CTabEnhanceStrengthen* tab = CTabEnhanceStrengthen::GetInstance();
    auto* start = tab ? dynamic_cast<CBaseControl*>(tab->GetNodeAt(CTabEnhanceStrengthen::kStart)) : nullptr;
    return start && start->IsEnabled();
}

// How many pixels of the picture's middle (a 200 x 200 square) are gold: the success sparks' colour,
// which nothing else in the enhance window shows there.
int GoldInTheMiddle(const std::string& png) {
    plat::gfx::Image* image = new plat::gfx::Image();
    const std::string bytes = FileBytes(png);
    int gold = 0;
    if (image->initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) {
        const int width = image->getWidth(), height = image->getHeight();
        const int channels = image->hasAlpha() ? 4 : 3;
        const uint8_t* pixels = image->getData();
        for (int y = height / 2 - 100; y < height / 2 + 100; ++y)
            for (int x = width / 2 - 100; x < width / 2 + 100; ++x) {
                const uint8_t* p = pixels + (static_cast<size_t>(y) * width + x) * channels;
                if (p[0] > 180 && p[1] > 110 && p[2] < 110) ++gold;
            }
    }
    image->release();
    return gold;
}

// Plays the windows' script on the road's client, its pictures in the shot folder.
void PlayWindows(plat::host::Host& host, const std::string& script) {
    roadtest::PlayShots(host, script, ShotFolder());
}

} // namespace

TEST(HostEnhanceWindows, TheSwordIsStrengthenedOnceAndTheRefusalChangesNothing) {
    roadtest::Road road("scripts/roads/enhance.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        plat::media::AudioEngine::clearCallLog();
        ASSERT_NO_FATAL_FAILURE(PlayWindows(host, "scripts/roads/enhance-windows.play"));
        // The second start's refusal: the server answered it, the button is back, nothing else is drawn.
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return road.servers->GamePackets(572).size() == 2; }));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return StartEnabled(); })) << "8192 gives the button back";
        host.frames(10, 1.0f / 30);
        EXPECT_EQ(CWndMainEnhance01StrengthenNew3::GetInstance(), nullptr);
        EXPECT_EQ(CWndMainEnhance01StrengthenNew2::GetInstance(), nullptr);
        const std::string refused = ShotFolder() + "/enhance-refused.png";
        ASSERT_TRUE(host.screenshot(refused));
        EXPECT_EQ(FileBytes(refused), FileBytes(ShotFolder() + "/enhance-ready.png"))
            << "the refusal draws what was there before the press";

        // What the server heard: the sword and the stones, twice, 8 bytes each.
        EXPECT_EQ(roadtest::Logged(*road.servers, "572").size(), 2u);
        for (const umbtest::NetPacket& packet : road.servers->GamePackets(572))
            EXPECT_EQ(packet.body, static_cast<umbtest::Bytes>(umbtest::Body().u32(kSword).u32(kStones)));
        // The success sound played with the result popup (and the overlay's, as it opens).
        int successes = 0;
        for (const auto& played : plat::media::AudioEngine::played())
            if (played.file.find("sound_ui_item_enhance_success.mp3") != std::string::npos) ++successes;
        EXPECT_EQ(successes, 2) << "the overlay's and the popup's";
        // The overlay drew its sparks over the window; before the start nothing gold lay there.
        EXPECT_GT(GoldInTheMiddle(ShotFolder() + "/enhance-overlay.png"), 200);
        EXPECT_EQ(GoldInTheMiddle(ShotFolder() + "/enhance-slotted.png"), 0);

        // With the popup gone, the back key closes the enhance window, which has its close button.
        EXPECT_TRUE(roadtest::PlayLines(host, "back\nwait closed CWndEnhance 5\n"));
    });
    EXPECT_TRUE(road.Walk());
}

TEST(HostEnhanceWindows, TheGradeFilterRegistersThreeSwordsWhoseIdsTheServerReceivesInOrder) {
    roadtest::Road road("scripts/roads/dismantle.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_NO_FATAL_FAILURE(PlayWindows(host, "scripts/roads/dismantle-windows.play"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return road.servers->GamePackets(362).size() == 1; }));
        // Bag slots 0, 2 and 3 hold the old swords; slot 1 the grade-4 sword the filter leaves out.
        const uint32_t first = FieldPlay::kFirstItemId;
        EXPECT_EQ(road.servers->GamePackets(362)[0].body,
                  static_cast<umbtest::Bytes>(umbtest::Body().u8(3).u32(first).u32(first + 2).u32(first + 3)));
        const std::vector<std::string> logged = roadtest::Logged(*road.servers, "362");
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].rfind("dismantle 3 ", 0), 0u) << logged[0];
        // The swords went and the stones came: the tab is empty again.
        CTabEnhanceResolution* tab = CTabEnhanceResolution::GetInstance();
        ASSERT_NE(tab, nullptr);
        for (unsigned id : tab->GetRegisteredIds()) EXPECT_EQ(id, 0u);
    });
    EXPECT_TRUE(road.Walk());
}

TEST(HostEnhanceWindows, AFittedGemReachesTheServerAndItsPictureIsDrawnInTheSocket) {
    roadtest::Road road("scripts/roads/sockets.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_NO_FATAL_FAILURE(PlayWindows(host, "scripts/roads/sockets-windows.play"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return road.servers->GamePackets(567).size() == 1; }));
        // The sword (bag slot 0) and the gem (slot 1), one of it, no place chosen.
        const uint32_t first = FieldPlay::kFirstItemId;
        EXPECT_EQ(road.servers->GamePackets(567)[0].body,
                  static_cast<umbtest::Bytes>(umbtest::Body().u32(first).u32(first + 1).u16(1).u8(255)));
        CTabSocketEquip* tab = CTabSocketEquip::GetInstance();
        ASSERT_NE(tab, nullptr);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] {
            CItem* sword = tab->GetSelectedItem();
            return sword && sword->GetSocketItem(0);
        })) << "the server's 567 puts the gem into the socket";
        host.frames(10, 1.0f / 30);
        auto* list = dynamic_cast<CListControl*>(tab->GetNodeAt(CTabSocketEquip::kList));
        ASSERT_TRUE(list && list->GetListItemCount() > 0);
        auto* panel = dynamic_cast<CPanelControl*>(list->GetListItems()[0]);
        auto* row = panel ? dynamic_cast<CTabEnhanceSocketEquipPanel*>(panel->GetFrameLayer()) : nullptr;
        ASSERT_NE(row, nullptr);
        plat::scene::Node* picture = row->GetNodeAt(CTabEnhanceSocketEquipPanel::kSocketImages[0]);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->isVisible()) << "the gem's colour is drawn in socket 0";
        EXPECT_TRUE(host.screenshot(ShotFolder() + "/sockets-fitted.png"));
    });
    EXPECT_TRUE(road.Walk());
}

TEST(HostEnhanceWindows, TheOptionChangeTabChangesTheSwordsFirstOptionAsTheServerAnswers) {
    roadtest::Road road("scripts/roads/options.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_NO_FATAL_FAILURE(PlayWindows(host, "scripts/roads/options-windows.play"));
        // The sword (bag slot 0), its slot 0, that slot's attribute (45, four bytes) and its grade (1).
        ASSERT_EQ(road.servers->GamePackets(1367).size(), 1u);
        EXPECT_EQ(road.servers->GamePackets(1367)[0].body,
                  static_cast<umbtest::Bytes>(umbtest::Body().u32(FieldPlay::kFirstItemId).u8(0).u32(45).u8(1)));
        const std::vector<std::string> logged = roadtest::Logged(*road.servers, "1367");
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find(" slot 0 attribute 45 grade 1"), std::string::npos) << logged[0];
        // The server's 1368 opened the result popup, which the road closed.
        EXPECT_EQ(CWndOptionChangeResult::GetInstance(), nullptr);
        // The options the server's 1367 names are read and left: the sword's own item message brings a
        // new value, so the tab still holds the sword with both its options as they were.
        CTabEnhanceOptionChange* tab = CTabEnhanceOptionChange::GetInstance();
        ASSERT_NE(tab, nullptr);
        CItem* sword = tab->GetMainItem();
        ASSERT_NE(sword, nullptr);
        EXPECT_EQ(sword->m_aAttrModifEx[0].nAttribute, 45);
        EXPECT_DOUBLE_EQ(sword->m_aAttrModifEx[0].dValue, 12.0);
        EXPECT_EQ(sword->m_aAttrModifEx[1].nAttribute, 44) << "the other option stays";
    });
    EXPECT_TRUE(road.Walk());
}
