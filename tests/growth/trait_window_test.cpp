#include <gtest/gtest.h>

#include "growth_window_fixture.h"
#include "shell/ClientOption.h"

#include <algorithm>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/TabControl.h"
#include "features/PropCashItem.h"
#include "features/PropCharacteristic.h"
#include "growth/Characteristic.h"
#include "growth/NetMsgCharacteristic.h"
#include "growth/deliver.h"
#include "growth/trait/TraitWindows.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemwindows/ItemTooltip.h"
#include "maps/GameNoticeMng.h"
#include "platform/core/clock.h"
#include "platform/media/audio_engine.h"
#include "platform/scene/menu_item.h"
#include "render/ShaderSprite.h"
#include "shell/SoundPlayer.h"
#include "support/FeatureTableWriter.h"
#include "support/GameConnection.h"
#include "support/ItemWindowLayouts.h"
#include "support/RoadPackets.h"
#include "support/ScriptedServer.h"
#include "support/SkillLayouts.h"
#include "support/WindowStage.h"
#include "ui/ButtonControl.h"
#include "ui/Label.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/Wallet.h"

using namespace umbtest;

namespace {

// Traits 1 and 2 open at level 10 (one row, two slots), trait 3 at level 40 (a row of its own). Trait
// 1 has three levels (5, 10 and 20 points; 100 gold a level), trait 2 one, trait 3 one.
CharacteristicFile TraitTable() {
    CharacteristicFile file;
    auto record = [](int id, int required, int level, unsigned points, const char* name) {
        PropCharacteristic r;
        r.id = id;
        r.requiredLevel = required;
        r.level = level;
        r.pointCost = points;
        r.goldCost = 100;
        r.icon = id;
        r.name = name;
        return r;
    };
    file.records = {record(1, 10, 1, 5, "Might"), record(1, 10, 2, 10, "Might"), record(1, 10, 3, 20, "Might"),
                    record(2, 10, 1, 5, "Grace"), record(3, 40, 1, 5, "Fury")};
    return file;
}

class TraitWindowTest : public GrowthWindowTest {
protected:
    void SetUp() override {
        GrowthWindowTest::SetUp();
        std::vector<UiWindow> windows = TraitLayouts();
        windows.push_back(MessageBoxLayout());
        WriteLayouts(windows);
        WriteImage("interface/butt_alert.png", 330, 34);
        WriteImage("interface/check_alert.png", 180, 30); // the slots' whole-slot check boxes
        dir.write("configure/propcharacteristic.dat", BuildCharacteristicFile(TraitTable()));
        CPropCharacteristic* table = CPropCharacteristic::GetInstance();
        table->SetFileName("configure/propcharacteristic.dat");
        ASSERT_TRUE(static_cast<CPropBase*>(table)->Load());
        CNetMsgCharacteristic::GetInstance()->AddMessage();
        m_player.SetLevel(20);
        m_player.ApplyActiveObj();
        CWallet::GetInstance()->SetGold(1000);
        CSoundPlayer::GetInstance();
        plat::media::AudioEngine::clearCallLog();
    }
    void TearDown() override {
        GrowthWindowTest::TearDown();
        CCharacteristic::DestroyInstance();
        CWallet::DestroyInstance();
        CObj2D::ClearActiveObj();
        static_cast<CPropBase*>(CPropCharacteristic::GetInstance())->Clear();
    }
    std::string AlertText() {
        host.frames(2, 1.0f / 30);
        auto* box = dynamic_cast<CWndAlert*>(root->FindFrame("CWndAlert"));
        std::string text = box ? box->GetText() : "";
        if (box) box->Delete();
        host.frames(2, 1.0f / 30);
        return text;
    }
    static int LevelUpSounds() {
        const auto played = plat::media::AudioEngine::played();
        return static_cast<int>(std::count_if(played.begin(), played.end(), [](const auto& p) {
            return p.file.find(CWndCharacteristicPopup::kLevelUpSound) != std::string::npos;
        }));
    }

    CUser2D m_player;
};

} // namespace

TEST_F(TraitWindowTest, RowsGroupTraitsByOpenLevelAndTheServerRaisesASlot) {
    plat::core::Clock::useStepped();
    ScriptedServer game;
    ASSERT_TRUE(ConnectGameTo(game));
    auto* window = dynamic_cast<CWndCharacteristicInfo*>(Open("CWndCharacteristicInfo"));
    ASSERT_NE(window, nullptr);
    ExpectReceived(game, {{3104, {1}}}); // page 1 asked for behind the wait layer
    // The page: 40 points in all, 5 spent, trait 1 at level 1.
    Deliver(3108, Body().i32(40).b(false));
    Deliver(3104, Body().u8(1).i32(5).u16(1).u8(1).u8(1));
    ASSERT_EQ(window->GetRows().size(), 2u);
    CWndCharacteristicPanel* first = window->GetRows()[0];
    EXPECT_EQ(Text(first, CWndCharacteristicPanel::kLevel), "Lv.10");
    ASSERT_EQ(first->GetSlots().size(), 2u);
    EXPECT_EQ(Text(first->GetSlots()[0], CWndCharacteristicSlotPanel::kLevel), "Lv.1");
    EXPECT_EQ(Text(first->GetSlots()[1], CWndCharacteristicSlotPanel::kLevel), "비활성화");
    EXPECT_EQ(Text(window->GetRows()[1], CWndCharacteristicPanel::kLevel), "Lv.40");
    EXPECT_EQ(Text(window, CWndCharacteristicInfo::kPoints), "35");

    // A tap on trait 1's slot opens the popup on it; its level-up asks 3110 with page and key.
    PressNode(first->GetListControl()->GetItemAt(0));
    CWndCharacteristicPopup* popup = CWndCharacteristicPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetKey(), 1);
    EXPECT_EQ(Caption(popup, CWndCharacteristicPopup::kButton), "레벨업");
    EXPECT_EQ(Text(popup, CWndCharacteristicPopup::kPoints), "10");
    Press(popup, CWndCharacteristicPopup::kButton);
    ExpectReceived(game, {{3104, {1}}, {3110, {1, 1}}});
    // The reply: the slot's level, the points, the popup's next step, the effect and the sound.
    Deliver(3110, Body().u8(1).u8(1).u8(2).i32(15));
    EXPECT_EQ(Text(first->GetSlots()[0], CWndCharacteristicSlotPanel::kLevel), "Lv.2");
    EXPECT_EQ(Text(window, CWndCharacteristicInfo::kPoints), "25");
    EXPECT_EQ(Text(popup, CWndCharacteristicPopup::kPoints), "20");
    EXPECT_EQ(LevelUpSounds(), 1);
    // Trait 2 is not active: the button activates it (3109).
    PressNode(first->GetListControl()->GetItemAt(1));
    EXPECT_EQ(popup->GetKey(), 2);
    EXPECT_EQ(Caption(popup, CWndCharacteristicPopup::kButton), "활성");
    Press(popup, CWndCharacteristicPopup::kButton);
    ExpectReceived(game, {{3104, {1}}, {3110, {1, 1}}, {3109, {1, 2}}});
    CNetGameBase::GetInstance()->Disconnect(false);
}

TEST_F(TraitWindowTest, ThePopupChecksLevelThenPointsThenGold) {
    auto* window = dynamic_cast<CWndCharacteristicInfo*>(Open("CWndCharacteristicInfo"));
    ASSERT_NE(window, nullptr);
    Deliver(3108, Body().i32(3).b(false));
    Deliver(3104, Body().u8(1).i32(0).u16(1).u8(1).u8(3));
    window->OpenCharacteristicPopup(CPropCharacteristic::GetInstance()->GetPropCharacteristic(3, 1));
    CWndCharacteristicPopup* popup = CWndCharacteristicPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    struct Case {
        int key, level, gold;
        const char* alert;
    };
    const Case cases[] = {
        {3, 20, 0, "레벨이 부족합니다."},        // opens at 40; points and gold short too
        {2, 20, 0, "스탯 포인트가 부족합니다."}, // 5 points asked, 3 held
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        m_player.SetLevel(c.level);
        CWallet::GetInstance()->SetGold(c.gold);
        popup->Make(c.key);
        Press(popup, CWndCharacteristicPopup::kButton);
        EXPECT_EQ(AlertText(), c.alert);
    }
    // Trait 1 at its top level: MAX, nothing more to pay.
    popup->Make(1);
    EXPECT_EQ(Caption(popup, CWndCharacteristicPopup::kButton), "MAX");
    EXPECT_EQ(Text(popup, CWndCharacteristicPopup::kPoints), "0");
    // Pages not opened yet are refused.
    Press(window, CWndCharacteristicInfo::kPageTabs[1]);
    EXPECT_EQ(AlertText(), "아직 활성화 되지 않은 페이지입니다.");
    EXPECT_EQ(window->GetSelectPage(), 1);
}

// The page tabs past the loaded page carry a grey copy of their own normal image (tag 1004), whatever
// the opened pages: with three opened, page 1 greys tabs 2 and 3, page 2 only tab 3; tab 1 never.
TEST_F(TraitWindowTest, ThePageTabsPastTheLoadedPageCarryAGreyCopyOfTheirImage) {
    auto* window = dynamic_cast<CWndCharacteristicInfo*>(Open("CWndCharacteristicInfo"));
    ASSERT_NE(window, nullptr);
    Deliver(3106, Body().u8(3));
    Deliver(3108, Body().i32(40).b(false));
    auto greyed = [window](int tab) -> bool {
        auto* control = dynamic_cast<CTabControl*>(window->GetNodeAt(static_cast<unsigned>(tab)));
        if (!control) return false;
        auto* grey = dynamic_cast<CShaderSprite*>(control->getChildByTag(CWndCharacteristicInfo::kGreyTag));
        if (!grey) return false;
        auto* item = dynamic_cast<plat::scene::MenuItemSprite*>(control->GetToggle()->getSubItems()[0]);
        auto* normal = item ? dynamic_cast<plat::scene::Sprite*>(item->getNormalImage()) : nullptr;
        EXPECT_NE(normal, nullptr);
        return normal && grey->getTexture() == normal->getTexture();
    };
    const struct {
        int page;
        bool tab2, tab3;
    } pages[] = {{1, true, true}, {2, false, true}, {3, false, false}, {1, true, true}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        Deliver(3104, Body().u8(static_cast<unsigned>(p.page)).i32(0).u16(0));
        EXPECT_FALSE(greyed(CWndCharacteristicInfo::kPageTabs[0]));
        EXPECT_EQ(greyed(CWndCharacteristicInfo::kPageTabs[1]), p.tab2);
        EXPECT_EQ(greyed(CWndCharacteristicInfo::kPageTabs[2]), p.tab3);
        for (int tab : CWndCharacteristicInfo::kPageTabs) {
            int copies = 0;
            for (plat::scene::Node* child : window->GetNodeAt(static_cast<unsigned>(tab))->getChildren())
                copies += child->getTag() == CWndCharacteristicInfo::kGreyTag ? 1 : 0;
            EXPECT_LE(copies, 1) << "a rebuild replaces the copy";
        }
    }
}

// Closing the traits window marks the traits notice seen and takes its open reset question with it.
TEST_F(TraitWindowTest, ClosingTheWindowMarksTheNoticeSeenAndTakesItsResetQuestion) {
    CGameNoticeMng* notices = CGameNoticeMng::GetInstance();
    notices->Init();
    notices->SetGameNoticeType(CCharacteristic::kNoticeType, GAME_NOTICE_ON);
    ASSERT_NE(Open("CWndCharacteristicInfo"), nullptr);
    host.frames(2, 1.0f / 30);
    CWndAlert* other =
        CWndAlert::OpenWindow("특성을 초기화 하시겠습니까?", 3, nullptr, 300, 144, false, true, false, 0);
    ASSERT_NE(other, nullptr);
    other->SetKey("CWndCharacteristicInfo::OnPageClear");
    host.frames(2, 1.0f / 30);
    ASSERT_NE(root->FindFrame("CWndAlert"), nullptr);
    root->DeleteFrame("CWndCharacteristicInfo");
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(notices->GetGameNoticeType(CCharacteristic::kNoticeType), GAME_NOTICE_CHECKED);
    EXPECT_EQ(root->FindFrame("CWndAlert"), nullptr) << "the window's question goes with it";
}

// The slot chosen last is kept per character under one key for every row: rebuilt rows choose it again
// (the first row's second slot, trait 2, whose popup opens; the second row has no such slot), and a
// refresh saves each row's choice in turn, so the last row's is what stays.
TEST_F(TraitWindowTest, TheLastChosenSlotIsChosenAgainWhenTheRowsAreRebuilt) {
    m_player.SetUserId(0x77);
    const std::string key = CWndCharacteristicPanel::GetStringLastSelStat();
    EXPECT_EQ(key.substr(key.size() - 12), "_LastSelStat");
    EXPECT_NE(key, "_LastSelStat") << "a per-character key";
    CClientOption::GetInstance()->SetForKey(key.c_str(), 1);
    auto* window = dynamic_cast<CWndCharacteristicInfo*>(Open("CWndCharacteristicInfo"));
    ASSERT_NE(window, nullptr);
    Deliver(3108, Body().i32(40).b(false));
    Deliver(3104, Body().u8(1).i32(5).u16(1).u8(1).u8(1));
    ASSERT_EQ(window->GetRows().size(), 2u);
    CWndCharacteristicPopup* popup = CWndCharacteristicPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetKey(), 2);
    EXPECT_EQ(window->GetRows()[0]->GetSelectIndex(), 1);
    window->UpdateStatus();
    EXPECT_EQ(CClientOption::GetInstance()->GetForKey(key.c_str(), -1), window->GetRows()[1]->GetSelectIndex());
    CClientOption::GetInstance()->SetForKey(key.c_str(), 0);
}

// The page reset's question: priced in reset tickets (item 18026) while the player carries one, else in
// rubies, both from the table's reset price.
TEST_F(TraitWindowTest, TheResetQuestionPricesTicketsFirstThenRubies) {
    CharacteristicFile file = TraitTable();
    file.resetCoin = 1201;
    dir.write("configure/propcharacteristic.dat", BuildCharacteristicFile(file));
    ASSERT_TRUE(static_cast<CPropBase*>(CPropCharacteristic::GetInstance())->Load());
    CashItemFile cash;
    CashItemFile::Price price;
    price.record.id = 1201;
    price.steps.push_back({300, {}, 2});
    cash.prices.push_back(price);
    dir.write("configure/propcoinitem.dat", BuildCashItemFile(cash));
    CPropCashItem::GetInstance()->SetFileName("configure/propcoinitem.dat");
    ASSERT_TRUE(CPropCashItem::GetInstance()->Load());
    CBag* bag = m_player.GetContainer()->GetInventory();
    bag->SetPackSize(10);
    EXPECT_EQ(CWndCharacteristicInfo::ResetQuestion(), "루비 300개를 소비하여 스탯을 초기화 하시겠습니까?");
    CItem ticket(18026);
    ticket.SetId(0x501);
    ticket.SetItemNum(1);
    bag->SetItemAt(0, &ticket);
    EXPECT_EQ(CWndCharacteristicInfo::ResetQuestion(), "스탯 초기화 티켓 2개를 소모하여 스탯을 초기화 하시겠습니까?");
    bag->SetItemAt(0, nullptr);
}

// A page clear (3105) refunds through the server: the open character window's currencies read the wallet
// again, whether or not the traits window is open.
TEST_F(TraitWindowTest, APageClearRefreshesTheCharacterWindowsCurrencies) {
    std::vector<UiWindow> windows = TraitLayouts();
    for (const UiWindow& window : ItemPopupLayouts()) windows.push_back(window);
    windows.push_back(MessageBoxLayout());
    WriteLayouts(windows);
    CFrameLayer* character = Open("CWndCharacterWindow");
    ASSERT_NE(character, nullptr);
    host.frames(2, 1.0f / 30);
    ASSERT_EQ(Text(character, 1278), "1,000");
    CWallet::GetInstance()->SetGold(4321);
    Deliver(3105, Body().u8(1));
    EXPECT_EQ(Text(character, 1278), "4,321");
}

// The detail popup, filled for a trait, takes an open item tooltip away.
TEST_F(TraitWindowTest, FillingTheDetailPopupClosesAnOpenItemTooltip) {
    std::vector<UiWindow> windows = TraitLayouts();
    for (const UiWindow& window : ItemTooltipLayouts()) windows.push_back(window);
    windows.push_back(MessageBoxLayout());
    WriteLayouts(windows);
    auto* window = dynamic_cast<CWndCharacteristicInfo*>(Open("CWndCharacteristicInfo"));
    ASSERT_NE(window, nullptr);
    window->OpenCharacteristicPopup(CPropCharacteristic::GetInstance()->GetPropCharacteristic(1, 1));
    CWndCharacteristicPopup* popup = CWndCharacteristicPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(root->OpenUIFrame("CWndItemTooltip", 0, false, false), nullptr);
    ASSERT_NE(CWndItemTooltip::GetInstance(), nullptr);
    popup->Make(2);
    host.frame(1.0f / 30);
    EXPECT_EQ(CWndItemTooltip::GetInstance(), nullptr);
    EXPECT_EQ(Text(popup, CWndCharacteristicPopup::kName), "Grace");
}
