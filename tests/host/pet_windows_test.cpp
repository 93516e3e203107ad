// The pet window in the host against the local servers, as a player uses it: the grade-3 tab pages
// more than nine pets (seven owned first), the info page shows the first pet's skeleton and an unowned
// pet's grey silhouette; an owned pet armed on the quick-slot page goes into slot 5 of the store; a
// grade-4 card after a grade-3 one is refused with the orange toast, four grade-3 cards reach the server
// as 2948 and its answer (2950) opens the result popup with its banner; the info page's summon reaches
// the server as 2944 with the pet's id and closes the window.
#include "road_fixture.h"

#include <filesystem>

#include "features/PropPet.h"
#include "growth/PetCard.h"
#include "growth/PetManager.h"
#include "growth/PetTabs.h"
#include "growth/PetWindows.h"
#include "platform/spine/skeleton_animation.h"
#include "support/Golden.h"
#include "ui/FrameLayer.h"
#include "world/User2D.h"

namespace {

std::string ShotFolder() {
    const std::string shots = ::testing::TempDir() + "umb_pet_windows";
    std::filesystem::create_directories(shots);
    return shots;
}

bool Shot(plat::host::Host& host, const std::string& name) {
    return host.screenshot(ShotFolder() + "/" + name);
}

} // namespace

TEST(HostPetWindows, ThePlayerPagesPetsAssignsASlotSynthesizesAndSummons) {
    roadtest::Road road("scripts/roads/pets.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        // The pets the server sent after the entry are all in.
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            const UserPet* last = CPetManager::GetInstance()->GetUserPet(30);
            return last && last->m_nCount == 5;
        }));
        ASSERT_NE(OPEN_UIFRAME("CWndPetWindow"), nullptr);
        ASSERT_TRUE(roadtest::PlayLines(host, "wait window CWndPetWindow\n"
                                              "tap CTabPetList 1694\n"
                                              "wait label CTabPetList 1371 \"1/2\"\n"
                                              "frames 10\n"));
        ASSERT_TRUE(Shot(host, "pets-list.png"));
        CTabPetListInfo* info = CTabPetListInfo::GetInstance();
        ASSERT_NE(info, nullptr);
        ASSERT_NE(info->GetShowPet(), nullptr);
        EXPECT_EQ(info->GetShowPet()->petId, 1) << "the first owned grade-3 pet";
        ASSERT_NE(info->GetView().GetSkeleton(), nullptr);
        EXPECT_TRUE(info->GetView().GetSkeleton()->isVisible());
        ASSERT_TRUE(Shot(host, "pets-info.png"));
        // The eighth card: the first unowned grade-3 pet, drawn as a grey silhouette.
        ASSERT_TRUE(roadtest::PlayLines(host, "tap panel CTabPetList 7 1144\nframes 5\n"));
        EXPECT_EQ(info->GetShowPet()->petId, 8);
        EXPECT_NE(info->GetView().GetSilhouette(), nullptr);
        ASSERT_TRUE(Shot(host, "pets-grey.png"));

        // The quick slots: pet 4 (the fourth owned card) armed, then put in slot 5.
        const std::string key = std::to_string(CUser2D::GetActiveUser()->GetUserId()) + "_pet_quick_slot_5";
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CTabPetList 1697\n"
                                              "tap panel CTabPetList 3 1144\n"
                                              "tap panel CTabPetListQuick 5 1144\n"
                                              "wait default \"" +
                                                  key + "\" 4\n"));

        // Synthesis under all grades: 20 (grade 4), 1, 2, 4 (grade 3), 30 (grade 2).
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CTabPetList 1687\n"
                                              "tap CTabPetList 1686\n"
                                              "tap panel CTabPetList 1 1144\n"
                                              "tap panel CTabPetList 0 1144\n"
                                              "wait toast \"같은 등급의 펫을 선택해 주세요.\"\n"));
        ASSERT_NE(CTabPetList::GetInstance(), nullptr);
        EXPECT_EQ(CTabPetList::GetInstance()->GetSynthesisSlots(), (std::vector<int>{1, 0, 0, 0})) << "the slots stay";
        ASSERT_TRUE(roadtest::PlayLines(host, "tap panel CTabPetList 1 1144\n"
                                              "tap panel CTabPetList 2 1144\n"
                                              "tap panel CTabPetList 3 1144\n"
                                              "tap CTabPetListSynthesis 1144\n"
                                              "tap CTabPetListSynthesis 1043\n"
                                              "wait window CWndSynthesisResultPopup\n"
                                              "frames 20\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return road.servers->GamePackets(2948).size() == 1; }));
        EXPECT_EQ(road.servers->GamePackets(2948)[0].body, (umbtest::Bytes{4, 0, 1, 0, 1, 0, 2, 0, 4, 0}));
        CWndSynthesisResultPopup* popup = CWndSynthesisResultPopup::GetInstance();
        ASSERT_NE(popup, nullptr);
        plat::scene::Node* banner = popup->GetNodeAt(CWndSynthesisResultPopup::kBanner);
        EXPECT_TRUE(banner && banner->isVisible());
        EXPECT_TRUE(umbtest::matchesGolden(umbtest::readPicture(*host.renderer()), "pet_synthesis_result.png", 8));
        ASSERT_TRUE(Shot(host, "pets-result.png"));

        // The result closes; the info page's summon sends the first card's pet and closes the window.
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndSynthesisResultPopup 1043\n"
                                              "wait closed CWndSynthesisResultPopup\n"
                                              "tap CTabPetList 1696\n"
                                              "tap CTabPetListInfo 1043\n"
                                              "wait closed CWndPetWindow\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return road.servers->GamePackets(2944).size() == 1; }));
        EXPECT_EQ(road.servers->GamePackets(2944)[0].body, (umbtest::Bytes{20, 0}));
    });
    EXPECT_TRUE(road.Walk());
}
