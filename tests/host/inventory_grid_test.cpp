// The bag grid in the field, in the host against the local servers: the server sends the inventory
// pack and the bag window shows the items packed in its grid with lock buttons past the open count; a
// new potion arrives with its chat line and new mark; two taps move it onto another slot (the server
// hears the move, its answer swaps the two); the potion's cool time puts the overlay on its icon. A
// finger drags items between slots: the server hears each move it asks for and none for a drag put back.
#include "item_packets.h"
#include "road_fixture.h"

#include <chrono>

#include "combat/CoolTime.h"
#include "core/Language.h"
#include "data/PropItem.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "itemuse/ItemControl.h"
#include "itemuse/ItemIcon.h"
#include "itemuse/NetMsgItem.h"
#include "platform/scene/label.h"
#include "platform/scene/menu_item.h"
#include "social/ChatManager.h"
#include "support/ChatLines.h"
#include "support/ImageFixtures.h"
#include "support/ItemFixtures.h"
#include "support/SampleFolder.h"
#include "support/WorldRecords.h"
#include "ui/ColorDefs.h"
#include "ui/FrameLayer.h"
#include "world/User2D.h"

namespace {

using plat::scene::MenuItemImage;

// The bag window of the road: the layout's grid shows the player's inventory, a tap on an item picks
// it, a tap on another item asks the server to move the picked one into that item's slot.
class CWndBagRoad : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndBagRoad)
public:
    int GetFrameId() const override { return umbtest::kSampleBagFrame; }

    CInventoryControl* Grid() const {
        for (plat::scene::Node* child : getChildren())
            if (auto* grid = dynamic_cast<CInventoryControl*>(child)) return grid;
        return nullptr;
    }
    // Fills the grid as the equipment tab does, marking the newly arrived items.
    void Fill() {
        CInventoryControl* grid = Grid();
        CUser2D* player = CUser2D::GetActiveUser();
        if (!grid || !player) return;
        grid->ClearInventory(false, true);
        grid->SetBag(player->GetContainer()->GetInventory());
        grid->MakeBagItem(CScrollControl::kDirectionHorizontal, 6, 4, 6, false, true);
        grid->SetBagID(CContainer::kInventory);
        grid->ItemAllSetting(&g_vecNewItemId);
    }
    void OnShortcutClick(plat::core::Ref*, int key, int bag) override {
        CInventoryControl* grid = Grid();
        CItem* touched = grid ? grid->GetItem(key) : nullptr;
        if (!touched || bag != CContainer::kInventory) return;
        if (m_nPicked < 0) {
            m_nPicked = key;
            grid->SetSelectedItem(touched);
            return;
        }
        if (CItem* picked = grid->GetItem(m_nPicked); picked && key != m_nPicked)
            CNetMsgItem::GetInstance()->SendMoveItem(picked, -1, CContainer::kInventory, CContainer::kInventory, key);
        m_nPicked = -1;
    }

    int Picked() const { return m_nPicked; }

private:
    int m_nPicked = -1;
};

FRAME_INSTANCE_IMPLEMENT(CWndBagRoad, CFrameLayer)

// Frames until the condition holds, paced as the host paces them; false after 30 s.
bool FramesUntil(plat::host::Host& host, const std::function<bool()>& done) {
    umbhost::FramePacer pacer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (long frame = 0; !done(); ++frame) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        pacer.Wait(frame);
        host.frame(1.0f / 30);
    }
    return true;
}

// The keys the visible icons show, in grid order.
std::vector<int> Shown(CInventoryControl* grid) {
    std::vector<int> keys;
    for (int n = 0; n < grid->GetIconCount(); ++n)
        if (MenuItemImage* icon = grid->GetItemIcon(n); icon && icon->isVisible()) keys.push_back(icon->getTag());
    return keys;
}

std::string Count(plat::scene::Node* icon) {
    auto* label = icon ? dynamic_cast<plat::scene::Label*>(icon->getChildByTag(CItemIcon::kTagCount)) : nullptr;
    return label && label->isVisible() ? label->getString() : "";
}

using itempackets::ToPlayer;

// The centre of a node in frame pixels (origin top left), as the host's touches take them.
plat::core::Vec2 OnScreen(plat::scene::Node* node) {
    const plat::core::Vec2 world = node->convertToWorldSpace(
        plat::core::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
    return plat::core::Vec2(world.x, 720 - world.y);
}

void Tap(plat::host::Host& host, plat::scene::Node* node) {
    const plat::core::Vec2 at = OnScreen(node);
    host.tap(at.x, at.y);
    host.frame(1.0f / 30);
}

// The server swaps two inventory items (595: u32 id | u32 other id | u8 pack | u8 pack | u8 other's
// slot | u8 item's slot); the message itself redraws the grid. False when the item is not in its new
// slot after 30 s.
bool ServerSwaps(roadtest::Road& road, plat::host::Host& host, unsigned id, unsigned other, int otherSlot, int slot) {
    road.servers->PushGame({ToPlayer(595, umbtest::Body()
                                              .u32(id)
                                              .u32(other)
                                              .u8(1)
                                              .u8(1)
                                              .u8(static_cast<uint8_t>(otherSlot))
                                              .u8(static_cast<uint8_t>(slot)))});
    CBag* bag = CUser2D::GetActiveUser()->GetContainer()->GetInventory();
    if (!FramesUntil(host, [&] { return bag->GetItemAt(slot) && bag->GetItemAt(slot)->GetId() == id; })) return false;
    host.frame(1.0f / 30);
    return true;
}

// 548 for pack 1 (144 slots, `open` of them open) with the items in their slots.
umbtest::Bytes BagMessage(int open, std::initializer_list<itempackets::SlotItem> items) {
    return itempackets::BagMessage(1, 144, open, items);
}

} // namespace

TEST(HostInventoryGrid, TheServersBagFillsTheGridAndAMovedPotionCoolsDown) {
    roadtest::Road road("scripts/roads/objects.play");
    umbtest::TempDir shots;
    road.AfterEnd([&road, &shots](plat::host::Host& host) {
        const bool drawn = host.enableRendering();
        CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_NE(player, nullptr);
        // 548: u8 pack 1 | f32 weight | the bag's client form (written by the bag itself): 144 slots, 30
        // open, a weapon in slot 0, armour in 2 and a stack of 7 potions in 5 (the slots between empty).
        road.servers->PushGame({ToPlayer(
            548, BagMessage(30, {{0, 3, 0x9001, 1}, {2, 1, 0x9002, 1}, {5, umbtest::kSamplePotion, 0x9003, 7}}))});
        CContainer* container = player->GetContainer();
        ASSERT_TRUE(FramesUntil(host, [&] { return container->GetItem(0x9003) != nullptr; })) << "no bag arrived";

        auto* window = dynamic_cast<CWndBagRoad*>(OPEN_UIFRAME("CWndBagRoad"));
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->Grid(), nullptr) << "the layout's grid";
        window->Fill();
        CInventoryControl* grid = window->Grid();
        host.frames(20, 1.0f / 30);
        EXPECT_EQ(Shown(grid), (std::vector<int>{0, 2, 5})) << "packed from the first slot";
        EXPECT_EQ(Count(grid->GetItemIcon(2)), "7");
        EXPECT_EQ(grid->GetLockButton(29), nullptr);
        ASSERT_NE(grid->GetLockButton(30), nullptr) << "locks from the open count on";
        EXPECT_TRUE(grid->GetLockButton(143) == nullptr || grid->GetLockButton(143)->isVisible());
        if (drawn) { EXPECT_TRUE(host.screenshot(shots.file("bag_filled.png"))); }

        // 536: u8 pack 1 | item record: three more potions under a new id go on the stack... and a
        // second potion kind of its own goes into a fresh slot and is marked new.
        const size_t lines = umbtest::ChatLinesOf(CHAT_SYSTEM).size();
        g_vecNewItemId.clear();
        road.servers->PushGame(
            {ToPlayer(536, umbtest::Body().u8(1).raw(umbtest::items::WireRecord(umbtest::kSamplePotion2, 0x9004, 2)))});
        ASSERT_TRUE(FramesUntil(host, [&] { return container->GetItem(0x9004) != nullptr; }));
        ASSERT_EQ(umbtest::ChatLinesOf(CHAT_SYSTEM).size(), lines + 1);
        const std::string name = container->GetItem(0x9004)->GetProp()->name;
        EXPECT_EQ(umbtest::ChatLinesOf(CHAT_SYSTEM).back().strText,
                  ChangeHangulPostPosition("<font color = '#" + CColorDefs::GetTextColorString(0) + "' >" + name +
                                               "< /font >< font color ='#ffa200' >를(을) 2개 획득했습니다.< /font >",
                                           true));
        EXPECT_EQ(g_vecNewItemId, std::vector<unsigned>{0x9004});
        window->Fill();
        host.frame(1.0f / 30);
        ASSERT_EQ(Shown(grid), (std::vector<int>{0, 1, 2, 5})) << "the new potion took the first free slot";
        EXPECT_NE(grid->GetItemIcon(1)->getChildByTag(CItemIcon::kTagNew), nullptr) << "marked new";
        EXPECT_EQ(grid->GetItemIcon(0)->getChildByTag(CItemIcon::kTagNew), nullptr);
        if (drawn) { EXPECT_TRUE(host.screenshot(shots.file("bag_new_potion.png"))); }

        // Two taps: the new potion, then the stack in slot 5.
        Tap(host, grid->GetItemIcon(1));
        EXPECT_EQ(grid->GetSelectedItem(), container->GetItem(0x9004));
        Tap(host, grid->GetItemIcon(3));
        ASSERT_TRUE(FramesUntil(host, [&] { return road.servers->GameReceived(531); })) << "no move request";
        // 531: u32 id | i16 count | u8 from | u8 to | u8 slot.
        EXPECT_EQ(road.servers->GamePackets(531).back().body,
                  umbtest::Bytes(umbtest::Body().u32(0x9004).i16(2).u8(1).u8(1).u8(5)));
        // The server swaps the two.
        ASSERT_TRUE(ServerSwaps(road, host, 0x9004, 0x9003, 1, 5));
        EXPECT_EQ(Shown(grid), (std::vector<int>{0, 1, 2, 5}));
        EXPECT_EQ(Count(grid->GetItemIcon(1)), "7") << "the stack of 7 now in slot 1";
        EXPECT_EQ(Count(grid->GetItemIcon(3)), "2") << "the moved potion in slot 5";

        // 876: u16 item index | bool reset: the potion's group cools for 12 s.
        road.servers->PushGame({ToPlayer(876, umbtest::Body().u16(umbtest::kSamplePotion2).u8(0))});
        ASSERT_TRUE(FramesUntil(host, [&] {
            return grid->GetItemIcon(3)->getChildByTag(CCoolTime::kOverlayTag) != nullptr;
        })) << "no cool-time overlay on the potion";
        EXPECT_EQ(grid->GetItemIcon(0)->getChildByTag(CCoolTime::kOverlayTag), nullptr);
        host.frames(45, 1.0f / 30);
        if (drawn) { EXPECT_TRUE(host.screenshot(shots.file("bag_cooling.png"))); }
        CFrameLayer::DeleteFrame("CWndBagRoad");
    });
    ASSERT_TRUE(road.Walk());
    EXPECT_TRUE(road.ReceivedInOrder({"game 4100", "game 531"}));
}

TEST(HostInventoryGrid, AFingerDragsItemsBetweenSlotsAndTheServerHearsEachMove) {
    roadtest::Road road("scripts/roads/objects.play");
    umbtest::TempDir shots;
    road.AfterEnd([&road, &shots](plat::host::Host& host) {
        const bool drawn = host.enableRendering();
        CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_NE(player, nullptr);
        // 20 open slots, so that the first page shows locks (positions 20 .. 23); a weapon in slot 0,
        // armour in 2, seven potions in 5 and two of the other potion in 7.
        road.servers->PushGame({ToPlayer(548, BagMessage(20, {{0, 3, 0x9101, 1},
                                                              {2, 1, 0x9102, 1},
                                                              {5, umbtest::kSamplePotion, 0x9103, 7},
                                                              {7, umbtest::kSamplePotion2, 0x9104, 2}}))});
        CContainer* container = player->GetContainer();
        ASSERT_TRUE(FramesUntil(host, [&] { return container->GetItem(0x9104) != nullptr; })) << "no bag arrived";
        auto* window = dynamic_cast<CWndBagRoad*>(OPEN_UIFRAME("CWndBagRoad"));
        ASSERT_NE(window, nullptr);
        window->Fill();
        CInventoryControl* grid = window->Grid();
        host.frames(5, 1.0f / 30);
        ASSERT_EQ(Shown(grid), (std::vector<int>{0, 2, 5, 7}));
        ASSERT_NE(grid->GetLockButton(21), nullptr);
        const size_t movesBefore = road.servers->GamePackets(531).size();

        // 531: u32 id | i16 count | u8 from pack | u8 to pack | u8 slot (255: the first free one).
        const plat::core::Vec2 outside(5, 715);
        const struct {
            const char* what;
            int from; // grid position pressed
            int to;   // grid position let go over, -1 outside the grid
            int slot; // the slot the server hears, -1 for nothing sent
            unsigned id;
            int count;
        } drags[] = {
            {"back onto its own slot", 3, 3, -1, 0, 0},         {"let go outside the grid", 3, -1, -1, 0, 0},
            {"let go over a locked slot", 3, 21, -1, 0, 0},     {"onto the potion stack's slot", 3, 2, 5, 0x9104, 2},
            {"onto an empty open slot", 0, 10, 255, 0x9101, 1}, {"onto the armour's slot", 2, 1, 2, 0x9103, 7},
        };
        std::vector<umbtest::Bytes> expected;
        for (const auto& d : drags) {
            SCOPED_TRACE(d.what);
            const plat::core::Vec2 from = OnScreen(grid->GetItemIcon(d.from));
            const plat::core::Vec2 to = d.to < 0 ? outside : OnScreen(grid->GetItemIcon(d.to));
            // The finger goes out of the slot first, so that a drag back onto it lifts the item too.
            const plat::core::Vec2 away(from.x + 60, from.y - 30);
            host.touchDown(0, from.x, from.y);
            host.touchMove(0, (from.x + away.x) / 2, (from.y + away.y) / 2);
            host.touchMove(0, away.x, away.y);
            host.touchMove(0, (away.x + to.x) / 2, (away.y + to.y) / 2);
            host.touchMove(0, to.x, to.y);
            host.touchUp(0, to.x, to.y);
            host.frame(1.0f / 30);
            EXPECT_FALSE(grid->IsDragging());
            EXPECT_EQ(grid->GetDragIcon(), nullptr) << "the copy goes with the finger";
            EXPECT_EQ(grid->GetItemIcon(d.from)->getOpacity(), 255) << "the slot is lit again";
            if (d.slot >= 0)
                expected.push_back(umbtest::Body()
                                       .u32(d.id)
                                       .i16(static_cast<int16_t>(d.count))
                                       .u8(1)
                                       .u8(1)
                                       .u8(static_cast<uint8_t>(d.slot)));
        }
        ASSERT_TRUE(
            FramesUntil(host, [&] { return road.servers->GamePackets(531).size() >= movesBefore + expected.size(); }));
        std::vector<umbtest::Bytes> heard;
        for (const auto& packet : road.servers->GamePackets(531)) heard.push_back(packet.body);
        heard.erase(heard.begin(), heard.begin() + static_cast<long>(movesBefore));
        EXPECT_EQ(heard, expected) << "a move for each drop on another open slot, none for a drag put back";
        EXPECT_EQ(window->Picked(), -1) << "no drag was taken for a tap";

        // Half-way through a drag the item's copy rides under the finger above the grid, its slot dimmed.
        const plat::core::Vec2 from = OnScreen(grid->GetItemIcon(3));
        const plat::core::Vec2 to = OnScreen(grid->GetItemIcon(8));
        host.touchDown(0, from.x, from.y);
        host.touchMove(0, from.x + 30, from.y + 10);
        const plat::core::Vec2 half((from.x + to.x) / 2, (from.y + to.y) / 2 + 40);
        host.touchMove(0, half.x, half.y);
        host.frame(1.0f / 30);
        ASSERT_TRUE(grid->IsDragging());
        ASSERT_NE(grid->GetDragIcon(), nullptr);
        const plat::core::Vec2 copy = OnScreen(grid->GetDragIcon());
        EXPECT_NEAR(copy.x, half.x, 1);
        EXPECT_NEAR(copy.y, half.y, 1);
        EXPECT_EQ(Count(grid->GetDragIcon()), "2") << "the copy shows the count";
        EXPECT_EQ(grid->GetItemIcon(3)->getOpacity(), CInventoryControl::kDimmedOpacity);
        if (drawn) { EXPECT_TRUE(host.screenshot(shots.file("bag_dragging.png"))); }
        host.touchUp(0, to.x, to.y);
        host.frame(1.0f / 30);
        ASSERT_TRUE(FramesUntil(
            host, [&] { return road.servers->GamePackets(531).size() >= movesBefore + expected.size() + 1; }));
        EXPECT_EQ(road.servers->GamePackets(531).back().body,
                  umbtest::Bytes(umbtest::Body().u32(0x9104).i16(2).u8(1).u8(1).u8(255)));

        // The server answers the first move by swapping the two potions: the icons follow.
        ASSERT_TRUE(ServerSwaps(road, host, 0x9104, 0x9103, 7, 5));
        EXPECT_EQ(Count(grid->GetItemIcon(2)), "2") << "the dragged potion now in slot 5";
        EXPECT_EQ(Count(grid->GetItemIcon(3)), "7") << "the stack now in slot 7";
        if (drawn) { EXPECT_TRUE(host.screenshot(shots.file("bag_dropped.png"))); }
        CFrameLayer::DeleteFrame("CWndBagRoad");
    });
    ASSERT_TRUE(road.Walk());
}
