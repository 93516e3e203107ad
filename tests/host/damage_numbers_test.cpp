// Damage numbers in the field, in the host against the local servers: once the player stands among the
// sample's monsters, a hit on a monster rises above it built from the white flashing digits, a miss
// shows the miss label, a hit taken by the player falls in red with a minus sign; every number ends by
// its end time. The screenshots show them mid-fight.
#include "field_probe.h"
#include "road_fixture.h"

#include <filesystem>

#include "effects/HitEffect.h"
#include "platform/host/host.h"
#include "platform/scene/sprite.h"
#include "support/HitEffectPack.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

namespace {

using roadtest::ImagesOf;

HitElem* Newest(CHitEffect* numbers) {
    HitElem* newest = nullptr;
    for (HitElem* e : numbers->GetElems())
        if (e->m_use && (!newest || e->m_index > newest->m_index)) newest = e;
    return newest;
}

// Where a mover's node stands in the zone layer.
plat::core::Vec2 NodeOf(CMover2D* mover) {
    return mover->plat::scene::Node::getPosition();
}

TEST(DamageNumbers, AFightShowsRisingWhiteMissAndFallingRedNumbersThatAllEnd) {
    roadtest::Road road("scripts/roads/objects.play");
    road.AfterEnd([](plat::host::Host& host) {
        CUser2D* player = CUser2D::GetActiveUser();
        CMover2D* slime = roadtest::MoverNamed("Slime");
        CMover2D* wolf = roadtest::MoverNamed("Wolf");
        ASSERT_NE(player, nullptr);
        ASSERT_NE(slime, nullptr);
        ASSERT_NE(wolf, nullptr);
        CHitEffect* numbers = CHitEffect::GetInstance();
        ASSERT_TRUE(host.enableRendering());
        host.frame(1.0f / 30);

        // The player's hit on the slime, a miss on the wolf, the slime's hit on the player: what the
        // damage handling asks of the numbers.
        numbers->AddHit(slime->GetPosition(), 1234, true, 0, CHitEffect::HITCOLOR_WHITE, false, 0, false);
        HitElem* dealt = Newest(numbers);
        numbers->AddMiss(wolf->GetPosition(), false, 0, false);
        HitElem* miss = Newest(numbers);
        numbers->AddHit(player->GetPosition(), 87, false, 0, CHitEffect::HITCOLOR_RED, false, 0, false);
        HitElem* taken = Newest(numbers);
        ASSERT_TRUE(dealt && miss && taken);
        for (int i = 0; i < 6; ++i) host.frame(1.0f / 30);

        CZoneLayer2D* layer = CZoneLayer2D::GetInstance();
        ASSERT_NE(layer, nullptr);
        for (HitElem* e : {dealt, miss, taken}) {
            ASSERT_NE(e->m_node, nullptr);
            EXPECT_EQ(e->m_node->getParent(), layer->GetEffectLayer());
            EXPECT_TRUE(e->m_node->isVisible());
        }
        EXPECT_EQ(ImagesOf(dealt->m_node), (std::vector<int>{1, 2, 3, 4}));
        EXPECT_EQ(ImagesOf(miss->m_node), (std::vector<int>{11}));
        EXPECT_EQ(ImagesOf(taken->m_node), (std::vector<int>{28, 15 + 8, 15 + 7}));
        // Above and beside the slime: 1 to 50 to its left, 180 to 199 up (then risen and popped).
        const plat::core::Vec2 at = NodeOf(slime);
        EXPECT_GE(dealt->m_pos.x - at.x, -50);
        EXPECT_LT(dealt->m_pos.x - at.x, 0);
        EXPECT_GE(dealt->m_pos.y - at.y, 180);
        EXPECT_LT(dealt->m_pos.y - at.y, 200);
        EXPECT_GE(miss->m_pos.y - NodeOf(wolf).y, 145);
        EXPECT_LT(miss->m_pos.y - NodeOf(wolf).y, 165);
        // The player's number starts 40 below the player's place and falls.
        EXPECT_EQ(taken->m_pos.y, NodeOf(player).y - 40);
        EXPECT_LT(taken->m_node->getPositionY(), taken->m_pos.y);
        EXPECT_FLOAT_EQ(taken->m_node->getScale(), 0.75f);

        const std::string shots = ::testing::TempDir() + "umb_damage_numbers";
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(host.screenshot(shots + "/mid_fight.png")) << shots;

        // Every number is gone by its end time.
        for (int i = 0; i < 45; ++i) host.frame(1.0f / 30);
        EXPECT_EQ(numbers->LiveCount(), 0);
        EXPECT_EQ(layer->GetEffectLayer()->getChildrenCount(), 0u);
        EXPECT_TRUE(host.screenshot(shots + "/after_the_fight.png"));
    });
    ASSERT_TRUE(road.Walk());
    EXPECT_TRUE(road.ReceivedInOrder({"game 4100", "game 325"}));
}

} // namespace
