// The shop sell tab's request as the game server receives it: the check boxes choose bag items by kind
// and grade, the sell button sends their ids, and a list longer than the count byte is refused whole.
#include "../net/net_road_fixture.h"

#include <string>
#include <vector>

#include "core/PrefixPath.h"
#include "data/PropItem.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/NetMsgItem.h"
#include "itemwindows/CharacterInven.h"
#include "shop/ShopSellTab.h"
#include "support/ItemFixtures.h"
#include "support/ItemWindowLayouts.h"
#include "support/ItemWindowPlayer.h"
#include "support/PlaceholderTheme.h"
#include "support/SkeletonFixtures.h"
#include "ui/CheckControl.h"
#include "ui/Event.h"
#include "world/User2D.h"

using namespace nettest;
namespace items = umbtest::items;

namespace {

// The window works on a real item table and a player's bag, and the requests are checked as bytes
// at the game server.
class ShopSellRoadTest : public NetRoadTest {
protected:
    std::vector<umbtest::UiWindow> Layouts() const override { return umbtest::InventoryAndTooltipLayouts(); }
    std::map<std::string, std::string> StageFiles() const override { return umbtest::PlaceholderThemeImages(); }

    void SetUp() override {
        NetRoadTest::SetUp();
        umbtest::writeEnhanceSkinnedSkeleton(m_dir, PrefixPath::gui + "/spine/character/");
        m_dir.write("configure/propitem.dat", items::BuildTable());
        // The file is written first, then named, then loaded. The grades are set on the loaded
        // entries afterwards, since loading is what creates them.
        CPropItem* table = CPropItem::GetInstance();
        table->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(table->Load());
        const struct {
            int index, grade;
        } grades[] = {{items::kSword, 3}, {items::kArmor, 3}, {items::kRing, 3}, {items::kGem, 4}};
        for (const auto& g : grades) table->GetPropItem(g.index)->grade = g.grade;
        umbtest::MakeItemWindowPlayer(m_player, false);
    }
    void TearDown() override {
        // The inventory window goes while the player it shows is still the active object.
        CRootLayer::GetInstance()->DeleteFrame("CWndCharacterInven");
        CObj2D::ClearActiveObj();
        NetRoadTest::TearDown();
    }
    void Put(int slot, int index, unsigned id) {
        CItem item(index);
        item.SetId(id);
        m_player.GetContainer()->GetInventory()->SetItemAt(slot, &item);
    }
    // The handler is called directly, with no tap to flip the box, so the box is flipped here
    // first and the event then names it by its id.
    static void Toggle(CTabShopSell* sell, int index) {
        CCheckControl* box = sell->GetCheck(index);
        ASSERT_NE(box, nullptr);
        box->SetCheck(!box->GetCheck());
        CEvent event(CTabShopSell::kCheckIds[index], box);
        sell->OnControlEventHandler(&event);
    }

    CUser2D m_player;
};

TEST_F(ShopSellRoadTest, WeaponsAndArmourOfGradeThreeGoInOneRequest) {
    ConnectGame();
    Put(0, items::kSword, 10);
    Put(1, items::kRing, 11); // an accessory: its box is switched off below
    Put(2, items::kGem, 12);  // grade 4: its box stays off
    // An id above 16 bits shows that all four bytes are sent: 0x20000 goes out as 00 00 02 00.
    Put(3, items::kArmor, 0x20000);
    ASSERT_NE(OPEN_UIFRAME("CWndCharacterInven"), nullptr);
    CTabCharacterEquip* equip = CTabCharacterEquip::GetInstance();
    ASSERT_NE(equip, nullptr);
    equip->OnButtonClick(nullptr, CTabCharacterEquip::kSell);
    CTabShopSell* sell = CTabShopSell::GetInstance();
    ASSERT_NE(sell, nullptr);
    for (int index = 0; index < CTabShopSell::kCheckCount; ++index)
        EXPECT_EQ(sell->GetCheck(index)->GetCheck(), index < 4) << "boxes 0-3 start on: " << index;
    // Toggle flips the present state, so these calls rest on the start checked above: boxes 2 and
    // 3 go from on to off, box 7 from off to on.
    Toggle(sell, 2); // accessories off
    Toggle(sell, 3); // assistant items off
    Toggle(sell, 7); // grade 3 on
    CEvent press(CTabShopSell::kSell);
    sell->OnControlEventHandler(&press);
    // The ids of the grade-3 weapon and armour: u8 2 | u32 10 | u32 0x20000.
    game.expectPacket(1371, umbtest::Bytes{0x02, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00});
    // The ids are expected in slot order, the sword in slot 0 before the armour in slot 3.
    ASSERT_TRUE(Settle(game));
    EXPECT_TRUE(sell->GetSellItems().empty()) << "the tab starts again after the request";
}

// The count is one byte, so 255 ids are the most a request can carry; 256 would wrap to a count of
// 0.
TEST_F(ShopSellRoadTest, MoreIdsThanTheCountByteHoldsAreRefusedWhole) {
    ConnectGame();
    std::vector<unsigned long> ids(256);
    for (size_t i = 0; i < ids.size(); ++i) ids[i] = 1000 + i;
    CNetMsgItem::GetInstance()->SendItemSell(ids);
    ids.resize(255);
    // The same list cut to its first 255 ids, the largest that is sent.
    CNetMsgItem::GetInstance()->SendItemSell(ids);
    // The refused list was tried first, so a request made from it would have been sent ahead of
    // the one waited for here and would show up in the count below.
    ASSERT_TRUE(Until([&] {
        for (const auto& p : game.received())
            if (p.code == 1371) return true;
        return false;
    }));
    std::vector<umbtest::NetPacket> sells;
    for (const auto& p : game.received())
        if (p.code == 1371) sells.push_back(p);
    ASSERT_EQ(sells.size(), 1u) << "256 ids send nothing";
    // One count byte and 255 ids of four bytes, 1021 bytes in all.
    ASSERT_EQ(sells[0].body.size(), 1u + 255u * 4u);
    EXPECT_EQ(sells[0].body[0], 255);
}

} // namespace
