// The player's relics: the login block read from bytes written by hand, the create, equip, compound and
// rate messages addressed to the player inside the zone packet, the requests as the game server
// receives them, and the relic window its frame id opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/TabControl.h"
#include "core/Ar.h"
#include "core/ResourcePath.h"
#include "features/PropRelics.h"
#include "growth/NetMsgRelics.h"
#include "growth/WndNatuerWindow.h"
#include "growth/deliver.h"
#include "net/NetGameBase.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/media/audio_engine.h"
#include "platform/scene/layer.h"
#include "shell/SoundPlayer.h"
#include "support/FeatureTableWriter.h"
#include "support/FieldWindowLayouts.h"
#include "support/GameConnection.h"
#include "support/RoadPackets.h"
#include "support/TempDir.h"
#include "support/WindowStage.h"
#include "ui/FrameLayerFinder.h"
#include "ui/window_fixture.h"
#include "world/LoginRecordBlocks.h"
#include "world/User2D.h"

using namespace umbtest;

namespace {

// One relic of the login block: u64 id, i32 slot, i32 index, i32 value, i32 exp.
Body& Relic(Body& b, unsigned long long id, int slot, int index, int exp = 0) {
    return b.u64(id).i32(slot).i32(index).i32(1).i32(exp);
}

int EquipSounds() {
    const auto played = plat::media::AudioEngine::played();
    return static_cast<int>(std::count_if(played.begin(), played.end(), [](const auto& p) {
        return p.file.find("snd_relics_equip.mp3") != std::string::npos;
    }));
}

// Relic table: 1 -> 2 -> 3 (needs 10, then 20; kind 1, 2, 1), 3 the top; at most 3 relics owned. The
// player (the active object) holds the relics.
class RelicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetResourcePath(m_dir.path().c_str());
        RelicsFile file;
        file.relicSlots = 4;
        const struct { unsigned id, next, kind, exp; } rows[] = {{1, 2, 1, 10}, {2, 3, 2, 20}, {3, 0, 1, 30}};
        for (const auto& row : rows) {
            PropRelics r;
            r.relicId = row.id;
            r.nextRelicId = row.next;
            r.kind = row.kind;
            r.expToNext = row.exp;
            file.relics.push_back(r);
        }
        file.invenMax = 3;
        m_dir.write("configure/proprelics.dat", BuildRelicsFile(file));
        CPropRelics* table = CPropRelics::GetInstance();
        table->SetFileName("configure/proprelics.dat");
        ASSERT_TRUE(table->Load());
        m_player.SetId(0x7000);
        m_player.ApplyActiveObj();
        CNetMsgRelics::GetInstance()->AddMessage();
        CSoundPlayer::GetInstance()->AddSoundFile(CNetMsgRelics::kEquipSound, "snd_relics_equip.mp3", false);
        plat::media::AudioEngine::clearCallLog();
    }
    void TearDown() override {
        CObj2D::ClearActiveObj();
        CPropRelics::DestroyInstance();
    }
    CRelicsMgr& Relics() { return m_player.GetRelicsMgr(); }
    std::vector<unsigned long long> Slots() {
        std::vector<unsigned long long> ids;
        for (int slot = 1; slot <= CRelicsMgr::kSlots; ++slot) {
            const RelicsInfo* relic = Relics().GetEquipRelics(slot);
            ids.push_back(relic ? relic->m_nId : 0);
            if (relic) { EXPECT_EQ(relic->m_nSlot, slot); }
        }
        return ids;
    }

    TempDir m_dir;
    CUser2D m_player;
};

} // namespace

TEST_F(RelicsTest, TheLoginBlockIsReadExactlyAndFillsTheSlotsItNames) {
    Body block;
    block.i32(4).i32(5).i32(6).u32(4);
    Relic(block, 0x1122334455667788ull, 0, 1);
    Relic(block, 2, 3, 2, 7);
    Relic(block, 3, 0x103, 1); // the low byte is the slot: 3, which moves relic 2 out
    Relic(block, 4, 12, 1);    // no such slot: owned, unequipped
    block.u8(0xAB);
    BodyReader in(block);
    ASSERT_TRUE(ReadLoginBlock(ELoginBlock::kRelics, in.ar));
    EXPECT_EQ(in.ar.GetByte(), 0xAB) << "the block ends where the next one starts";
    EXPECT_EQ(Relics().GetSelectRelicsAltar(), 4);
    EXPECT_EQ(Relics().GetCoinBonusAltarCount(), 5);
    EXPECT_EQ(Relics().GetRelicsRateCnt(), 6);
    ASSERT_EQ(Relics().GetRelicsList().size(), 4u);
    EXPECT_EQ(Relics().GetRelicsList()[0]->m_nId, 0x1122334455667788ull);
    EXPECT_EQ(Relics().GetRelicsList()[1]->m_nExp, 7);
    EXPECT_EQ(Slots(), (std::vector<unsigned long long>{0, 0, 3, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Relics().getRelicsInfo(2)->m_nSlot, 0);
    EXPECT_EQ(Relics().getRelicsInfo(4)->m_nSlot, 0);
    EXPECT_FALSE(Relics().IsCanCreateRelics()) << "four owned, three allowed";
    EXPECT_FALSE(Relics().IsCanEquipRelics(1)) << "a kind-1 relic is worn";
    EXPECT_TRUE(Relics().IsCanEquipRelics(2));
    EXPECT_FALSE(Relics().IsCanEquipRelics(9)) << "no such record";

    CUser2D other;
    plat::core::Log::clear();
    BodyReader bad(Body().i32(0).i32(0).i32(0).u32(2).u64(1).i32(0).i32(0).i32(0).i32(0));
    EXPECT_FALSE(other.GetRelicsMgr().Serialize(bad.ar));
    EXPECT_TRUE(other.GetRelicsMgr().GetRelicsList().empty());
    EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "2 relics claimed"));
}

TEST_F(RelicsTest, MessagesToThePlayerChangeItsRelicsAndNeverLeaveASlotOnAGoneRelic) {
    Body login;
    login.i32(0).i32(0).i32(0).u32(0);
    BodyReader in(login);
    ASSERT_TRUE(Relics().Serialize(in.ar));

    // 2640: a new relic (its slot kept in the record, no equip slot filled); a held id changes only the
    // altar; id 0 consumes one int.
    Deliver(2640, Body().i32(2).i32(3).u64(10).i32(5).i32(1).i32(1).i32(0), &m_player);
    Deliver(2640, Body().i32(7).i32(8).u64(10).i32(0).i32(3).i32(1).i32(99), &m_player);
    EXPECT_EQ(Relics().GetRelicsList().size(), 1u);
    EXPECT_EQ(Relics().getRelicsInfo(10)->m_nIndex, 1);
    EXPECT_EQ(Relics().GetSelectRelicsAltar(), 7);
    EXPECT_EQ(Relics().GetEquipRelics(5), nullptr);
    {
        BodyReader zero(Body().i32(1).i32(1).u64(0).i32(0).u8(0xAB));
        CNetMsgRelics::GetInstance()->OnRelicsCreate(zero.ar, &m_player);
        EXPECT_EQ(zero.ar.GetByte(), 0xAB);
    }
    Deliver(2640, Body().i32(0).i32(0).u64(11).i32(0).i32(1).i32(1).i32(0), &m_player);
    Deliver(2640, Body().i32(0).i32(0).u64(12).i32(0).i32(2).i32(1).i32(0), &m_player);

    const struct {
        const char* what;
        Bytes body;
        std::vector<unsigned long long> slots;
        int sounds;
    } equips[] = {
        {"into slot 3", Body().u64(10).i32(3).b(true), {0, 0, 10, 0, 0, 0, 0, 0, 0}, 1},
        {"another into the same slot", Body().u64(11).i32(3).b(true), {0, 0, 11, 0, 0, 0, 0, 0, 0}, 2},
        {"the same relic into a second slot", Body().u64(11).i32(9).b(true), {0, 0, 0, 0, 0, 0, 0, 0, 11}, 3},
        {"a relic not held", Body().u64(77).i32(1).b(true), {0, 0, 0, 0, 0, 0, 0, 0, 11}, 4},
        {"slot 10", Body().u64(10).i32(10).b(true), {0, 0, 0, 0, 0, 0, 0, 0, 11}, 5},
        {"into slot 1", Body().u64(12).i32(1).b(true), {12, 0, 0, 0, 0, 0, 0, 0, 11}, 6},
        {"off slot 9", Body().u64(0).i32(9).b(false), {12, 0, 0, 0, 0, 0, 0, 0, 0}, 7},
        {"cut short", Body().u64(10).i32(2), {12, 0, 0, 0, 0, 0, 0, 0, 0}, 7},
        {"equip again", Body().u64(11).i32(2).b(true), {12, 11, 0, 0, 0, 0, 0, 0, 0}, 8},
    };
    for (const auto& e : equips) {
        SCOPED_TRACE(e.what);
        Deliver(2642, e.body, &m_player);
        EXPECT_EQ(Slots(), e.slots);
        EXPECT_EQ(EquipSounds(), e.sounds);
    }
    EXPECT_EQ(Relics().getRelicsInfo(10)->m_nSlot, 0);

    // 2643: 35 experience crosses two levels (10, then 20) and leaves 5; the consumed relics go, the
    // equipped one out of its slot first.
    Deliver(2643, Body().u64(10).i32(35).i32(3).u64(11).u64(12).u64(99), &m_player);
    EXPECT_EQ(Relics().getRelicsInfo(10)->m_nIndex, 3);
    EXPECT_EQ(Relics().getRelicsInfo(10)->m_nExp, 5);
    EXPECT_EQ(Relics().GetRelicsList().size(), 1u);
    EXPECT_EQ(Slots(), std::vector<unsigned long long>(9, 0));
    // At the top the experience keeps growing; a count the bytes cannot hold is refused.
    Deliver(2643, Body().u64(10).i32(100).i32(0), &m_player);
    EXPECT_EQ(Relics().getRelicsInfo(10)->m_nExp, 105);
    Deliver(2643, Body().u64(10).i32(100).i32(1000).u64(10), &m_player);
    EXPECT_EQ(Relics().getRelicsInfo(10)->m_nExp, 105);
    EXPECT_NE(Relics().getRelicsInfo(10), nullptr);

    Deliver(2644, Body().u32(42), &m_player);
    EXPECT_EQ(Relics().GetRelicsRateCnt(), 42);
    // Without an object nothing is read or changed.
    BodyReader none(Body().u32(7));
    CNetMsgRelics::GetInstance()->OnRelicsCnt(none.ar, nullptr);
    EXPECT_EQ(none.ar.GetBytesLeft(), 4u);
    EXPECT_EQ(Relics().GetRelicsRateCnt(), 42);
}

TEST_F(RelicsTest, RequestsReachTheServerInTheirBytes) {
    plat::core::Clock::useStepped();
    ScriptedServer game;
    ASSERT_TRUE(ConnectGameTo(game));
    CNetMsgRelics* handler = CNetMsgRelics::GetInstance();
    handler->SendRelicsCreate(true);
    handler->SendRelicsEquip(0x0102030405060708ull, 3, true);
    handler->SendRelicsCompound(5, {6, 7});
    handler->SendRelicsRemove();
    ExpectReceived(game,
                   {{2640, {1}},
                    {2642, {8, 7, 6, 5, 4, 3, 2, 1, 3, 0, 0, 0, 1}},
                    {2643, {5, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0}}});
    CNetGameBase::GetInstance()->Disconnect(false);
}

namespace {

// The relic window's layout: the help button 1043, the page tab 1691 (its group's leader), the layer's
// place 1087 (custom) at (40, 100) 600 x 400 of a 700 x 600 window, and a close button.
umbtest::UiWindow RelicWindowLayout() {
    umbtest::UiWindow window = umbtest::Window(CWndNatuerWindow::kFrameId, 700, 600);
    window.style |= umbtest::kCaptionStyle; // with its close button
    umbtest::UiControl tab = umbtest::Control(CWndNatuerWindow::kTab, 10, 10, 10, 120, 40, "butt_alert.png", "유물");
    tab.group = true;
    window.controls = {umbtest::Control(CWndNatuerWindow::kHelp, 7, 600, 10, 80, 40, "butt_alert.png", "?"), tab,
                       umbtest::Control(CWndNatuerWindow::kLayerPlace, 18, 40, 100, 600, 400, "", "")};
    return window;
}

using RelicWindowTest = WindowTest;

} // namespace

// The window its frame id opens: the layer at the layout's place over the controls, the page tab marked
// as the current one; its help and tab touches change nothing, and its close button closes it.
TEST_F(RelicWindowTest, TheFrameIdOpensTheWindowWithItsLayerAndItsTabMarked) {
    WriteLayouts({RelicWindowLayout()});
    WriteImage("interface/butt_alert.png", 360, 40);
    const std::string name = CFrameLayerFinder::FindClass(CWndNatuerWindow::kFrameId);
    ASSERT_EQ(name, "CWndNatuerWindow");
    auto* window = dynamic_cast<CWndNatuerWindow*>(Open(name.c_str()));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(CWndNatuerWindow::GetInstance(), window);
    plat::scene::Layer* layer = window->GetLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), window);
    EXPECT_EQ(layer->getLocalZOrder(), 3);
    EXPECT_EQ(layer->getPosition(), plat::core::Vec2(40, 600 - 100 - 400));
    EXPECT_TRUE(layer->getChildren().empty()) << "nothing is put into it";
    auto* tab = dynamic_cast<CTabControl*>(window->GetNodeAt(CWndNatuerWindow::kTab));
    ASSERT_NE(tab, nullptr);
    for (int id : {int(CWndNatuerWindow::kHelp), int(CWndNatuerWindow::kTab)}) {
        SCOPED_TRACE(id);
        PressNode(window->GetNodeAt(static_cast<unsigned>(id)));
        EXPECT_EQ(CWndNatuerWindow::GetInstance(), window);
        EXPECT_TRUE(tab->IsSelected());
        EXPECT_EQ(window->GetCurrentTabId(), CWndNatuerWindow::kTab);
    }
    ASSERT_NE(window->GetCloseButton(), nullptr);
    PressNode(window->GetCloseButton());
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(CWndNatuerWindow::GetInstance(), nullptr);
}
