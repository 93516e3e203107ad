// The combat layer's searches and taps in a plain field: the summoned pet's next drop (one a pet may
// take, nearest by walking), the attack tap that takes over from the quest tracker's walk, and the
// trigger that hands the buttons to auto-hunting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/AIAutoHunt.h"
#include "combat/UserPet.h"
#include "core/Ar.h"
#include "core/Registered.h"
#include "hud/CombatUI.h"
#include "hud/PetLooting.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "platform/core/clock.h"
#include "support/WorldFileWriter.h"
#include "world/IdMgr.h"
#include "world/ItemRes2D.h"
#include "world/Mover2D.h"
#include "world/PlayerBot.h"
#include "world/PlayerQuests.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

namespace {

// The pets floor as the combat layer asks it: one summoned pet, any drop's grade.
struct CStandInPets final : IPetLooting {
    UserPet* GetPetSummon() override { return &pet; }
    int GetLootingRange(const UserPet&) override { return 600; }
    bool IsLootingItem() override { return false; }
    bool IsLootWaitOver() override { return true; }
    void InitLootingItem() override {}
    UserPet* GetLootingPet(unsigned long) override { return &pet; }
    int GetRootingItemGrade() override { return 0; }
    int GetRootingEquipItemGrade() override { return 0; }
    void SendPetItemLooting(unsigned long) override {}
    bool SendPetAutoSummon() override { return false; }
    bool SendTransformAutoSummon() override { return false; }
    UserPet pet;
};

// A monster the player may attack whatever the tables say.
struct CWolf final : CMover2D {
    bool IsAttackable() const override { return true; }
};

// The quest tracker, noting the move buttons taken from it.
struct CTracker final : CNoPlayerQuests {
    bool HasTracker() override { return true; }
    void DeleteMoveBtn() override { ++moveButtons; }
    int moveButtons = 0;
};

// A field 960 x 480 with a wall down column 8 (x 192 to 216) open only in its last row.
class CombatUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::core::Clock::useStepped();
        umbtest::ZoneFileSpec spec;
        spec.width = 960;
        spec.height = 480;
        std::vector<std::pair<int, int>> wall;
        for (int row = 0; row < 19; ++row) wall.emplace_back(8, row);
        spec.blocked = umbtest::TileBits(40, 20, wall);
        const std::string bytes = umbtest::BuildZoneFile(spec);
        ASSERT_TRUE(m_zone.LoadZoneBytes(reinterpret_cast<const unsigned char*>(bytes.data()),
                                         static_cast<unsigned>(bytes.size()), "base"));
        m_zone.Build();
        m_player.SetId(0x100);
        m_player.GetAttr()->SetCurValue(CAttrCtrl::kHP, 100);
        m_player.InitPosition(CVector3(100, 0, 240));
        ASSERT_TRUE(m_zone.AddObj(&m_player));
        m_player.retain();
        CIdMgr::GetInstance()->Add(&m_player);
        m_player.ApplyActiveObj();
        CContainer* c = m_player.GetContainer();
        c->GetInventory()->SetPackSize(30);
        c->GetInventory()->SetPackCount(30);
        m_keptPets = GetPetLooting();
        SetPetLooting(&m_pets);
        m_ui = CCombatUI::create();
        ASSERT_NE(m_ui, nullptr);
        m_ui->retain();
    }
    void TearDown() override {
        CCombatUI::ClearInstance();
        if (m_ui) m_ui->release();
        SetPetLooting(m_keptPets);
        CObj2D::ClearActiveObj();
        m_zone.Reset();
        CIdMgr::DestroyInstance();
        CAIAutoHunt::DestroyInstance();
        CPlayerBot::DestroyInstance();
        plat::core::Clock::useReal();
    }
    // A drop on the ground: owned (by nobody, so anyone may take it) or placed.
    CItemRes2D* Drop(unsigned id, int x, int z, bool owned) {
        CAr ar;
        ar.PutWord(4), ar.PutWord(7), ar.PutWord(static_cast<unsigned short>(x)),
            ar.PutWord(static_cast<unsigned short>(z));
        ar.PutBool(owned);
        if (owned) ar.PutUnsigned(7), ar.PutUInt64(0), ar.PutInt(0);
        ar.PutBool(false);
        std::vector<unsigned char> bytes(ar.GetBuffer(), ar.GetBuffer() + ar.GetOffset());
        CAr in(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
        auto* drop = new CItemRes2D();
        drop->SetId(id);
        drop->SerializeAround(in);
        EXPECT_TRUE(m_zone.AddObj(drop));
        CIdMgr::GetInstance()->Add(drop);
        return drop;
    }

    CZone2D m_zone;
    CUser2D m_player;
    CStandInPets m_pets;
    IPetLooting* m_keptPets = nullptr;
    CCombatUI* m_ui = nullptr;
};

} // namespace

// The pet takes the nearest drop by walking distance among those a pet may take: not the placed item
// at the player's feet, not the drop just behind the wall, but the one a short walk away.
TEST_F(CombatUiTest, ThePetTakesTheNearestDropByWalkingThatAPetMayTake) {
    auto* pet = new CMover2D();
    pet->SetId(0x200);
    pet->InitPosition(CVector3(120, 0, 240));
    ASSERT_TRUE(m_zone.AddObj(pet));
    CIdMgr::GetInstance()->Add(pet);
    m_pets.pet.m_dwObjId = 0x200;
    Drop(0x301, 110, 240, false);                  // placed: never a pet's
    Drop(0x302, 240, 240, true);                   // 140 away, behind the wall
    CItemRes2D* open = Drop(0x303, 100, 30, true); // 210 away, in the open
    std::vector<DistanceTarget> found;
    CCombatUI::FindRangePetLootingItem(600, found);
    ASSERT_EQ(found.size(), 2u) << "the placed item is left out";
    EXPECT_EQ(found.front().pTarget, open) << "nearest by walking";
    EXPECT_EQ(m_ui->FindPetLootingItem(&m_pets.pet), open);
}

// An attack tap takes the quest tracker's move button away; the trigger of auto-hunting sets its flag
// and turns the hunt the other way round.
TEST_F(CombatUiTest, AnAttackTapAndTheHuntTrigger) {
    CTracker tracker;
    IPlayerQuests* keptQuests = CRegistered<IPlayerQuests>::Find();
    SetPlayerQuests(&tracker);
    auto* wolf = new CWolf();
    wolf->SetId(0x400);
    wolf->GetAttr()->SetCurValue(CAttrCtrl::kHP, 50);
    wolf->InitPosition(CVector3(150, 0, 240));
    ASSERT_TRUE(m_zone.AddObj(wolf));
    CIdMgr::GetInstance()->Add(wolf);
    CZone2D::SetSelectObj(wolf);
    m_ui->NormalAttack();
    EXPECT_EQ(tracker.moveButtons, 1);
    SetPlayerQuests(keptQuests);
    CZone2D::SetSelectObj(nullptr);

    CPlayerBot* bot = CPlayerBot::GetInstance();
    ASSERT_FALSE(bot->IsAutoHunting());
    m_ui->OnTriggerAutoHunting();
    EXPECT_TRUE(bot->IsAutoHunting());
    m_ui->OnTriggerAutoHunting();
    EXPECT_FALSE(bot->IsAutoHunting());
}
