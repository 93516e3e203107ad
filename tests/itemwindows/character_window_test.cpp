// The character page and its attribute sheet, and the draw result window, as the player opens them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "combat/Shortcut.h"
#include "core/PrefixPath.h"
#include "data/PropItem.h"
#include "features/PropPet.h"
#include "features/PropTransform.h"
#include "growth/NetMsgCharacteristic.h"
#include "growth/NetMsgServantPet.h"
#include "growth/NetMsgTransForm.h"
#include "growth/TransForm.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/NetMsgItem.h"
#include "itemwindows/CharacterInven.h"
#include "itemwindows/CharacterWindow.h"
#include "itemwindows/GachaItemSelectAniLayer.h"
#include "itemwindows/GachaSprite3d.h"
#include "itemwindows/ItemBank.h"
#include "itemwindows/ItemPopups.h"
#include "itemwindows/ItemTooltip.h"
#include "messages/NetGameHooks.h"
#include "net/NetGameBase.h"
#include "shop/NetMsgCashShop.h"
#include "support/FeatureTableWriter.h"
#include "support/GachaShowFiles.h"
#include "support/ItemFixtures.h"
#include "support/ItemWindowLayouts.h"
#include "support/RecordingCashShopTabs.h"
#include "support/RoadPackets.h"
#include "support/SkeletonFixtures.h"
#include "support/WindowStage.h"
#include "ui/Label.h"
#include "ui/UIXmlManager.h"
#include "ui/window_fixture.h"
#include "world/User2D.h"

using namespace umbtest::items;

namespace {

class CharacterWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        std::vector<umbtest::UiWindow> windows = umbtest::ItemTooltipLayouts();
        for (const auto& more : {umbtest::CharacterInvenLayouts(), umbtest::ItemPopupLayouts()})
            windows.insert(windows.end(), more.begin(), more.end());
        WriteLayouts(windows);
        // The layouts' button and tab strips.
        WriteImage("interface/butt_alert.png", 300, 40);
        WriteImage("interface/check_alert.png", 180, 30);
        umbtest::writeEnhanceSkinnedSkeleton(dir, PrefixPath::gui + "/spine/character/");
        dir.write("configure/propitem.dat", BuildTable());
        CPropItem* items = CPropItem::GetInstance();
        items->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(items->Load());
        m_player.SetLevel(40);
        m_player.SetClass(1);
        m_player.SetRace(1);
        m_player.ApplyActiveObj();
        CContainer* c = m_player.GetContainer();
        for (int n = 0; n < CContainer::kPackCount; ++n) c->GetBag(n)->SetPackSize(CContainer::kLoginPackSizes[n]);
        c->GetEquipment()->SetPackCount(c->GetEquipment()->GetPackSize());
    }
    void TearDown() override {
        root->DeleteFrame("CWndItemSelectResultWindow");
        umbtest::ForgetGachaShow();
        WindowTest::TearDown();
        CShortcutManager::DestroyInstance();
        CObj2D::ClearActiveObj();
    }
    CTabCharacterStatus* OpenStatus() {
        root->DeleteFrame("CTabCharacterStatus");
        return dynamic_cast<CTabCharacterStatus*>(Open("CTabCharacterStatus"));
    }
    std::set<int> Rows() {
        std::set<int> rows;
        if (CTabCharacterStatus* status = CTabCharacterStatus::GetInstance())
            for (const auto& [attribute, label] : status->GetValueLabels()) rows.insert(attribute);
        return rows;
    }

    CUser2D m_player;
};

TEST_F(CharacterWindowTest, TheSheetShowsEachValueInItsFormat) {
    CShortcutManager::GetInstance();
    const struct {
        int attribute;
        double value;
        const char* shown;
    } cases[] = {
        {12, 900, "110.00%"},                         // attack speed: (1000 - v) x the single-precision tenth + 100
        {12, 1000, "100.00%"}, {16, 1234.9, "1,234"}, // whole numbers, cut toward zero, grouped
        {46, -7.8, "-7"},      {27, 12.5, "12.50%"},  // a percentage as it stands
        {79, 0.25, "25.00%"},                         // a fraction shown as a percentage
        {24, 300, "300"},                             // ride speed without a riding item
        {92, 5, ""},                                  // no format: no text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        m_player.GetAttr()->SetCurValue(c.attribute, c.value);
        EXPECT_EQ(CTabCharacterStatus::GetValueString(c.attribute), c.shown);
    }
    CObj2D::ClearActiveObj();
    EXPECT_EQ(CTabCharacterStatus::GetValueString(16), "") << "no player, no value";
}

TEST_F(CharacterWindowTest, TheSheetsRowsFollowTheRace) {
    const struct {
        int race;
        std::vector<int> with, without;
    } cases[] = {{1, {30, 38, 89, 12, 81, 87}, {33, 34, 37}},
                 {2, {33, 34, 37, 12, 88}, {30, 38, 89}},
                 {3, {46, 88, 89}, {30, 33, 34, 37, 38}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.race);
        m_player.SetRace(c.race);
        ASSERT_NE(OpenStatus(), nullptr);
        const std::set<int> rows = Rows();
        for (int attribute : c.with) EXPECT_EQ(rows.count(attribute), 1u) << attribute;
        for (int attribute : c.without) EXPECT_EQ(rows.count(attribute), 0u) << attribute;
    }
    // A race 1 sheet on a view of 560: rows from the top of the 790 high content, 22 apart, with the gaps.
    m_player.SetRace(1);
    CTabCharacterStatus* status = OpenStatus();
    ASSERT_NE(status, nullptr);
    const struct {
        int attribute;
        float y;
    } rows[] = {{46, 768}, {47, 746}, {54, 724}, {17, 692}, {30, 670},
                {12, 638}, {16, 616}, {31, 564}, {81, 24},  {87, 24}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.attribute);
        ASSERT_EQ(status->GetValueLabels().count(row.attribute), 1u);
        EXPECT_FLOAT_EQ(status->GetValueLabels().at(row.attribute)->getPositionY(), row.y);
    }
}

TEST_F(CharacterWindowTest, OneAttributeChangesOnlyItsOwnRow) {
    m_player.GetAttr()->SetCurValue(12, 900);
    CTabCharacterStatus* status = OpenStatus();
    ASSERT_NE(status, nullptr);
    CLabel* speed = status->GetValueLabels().at(12);
    EXPECT_EQ(speed->getString(), "110.00%");
    m_player.GetAttr()->SetCurValue(12, 800);
    status->UpdateAttr(92); // no row: nothing
    EXPECT_EQ(speed->getString(), "110.00%");
    status->UpdateAttr(12);
    EXPECT_EQ(speed->getString(), "120.00%");
}

// The game connection keeps the open sheet up to date: an attribute message changes its row, and a
// move the server confirms (what the player wears may have changed every row) builds the rows again.
TEST_F(CharacterWindowTest, TheSheetFollowsAttributeChangesAndConfirmedMoves) {
    m_player.GetAttr()->SetCurValue(12, 900);
    CTabCharacterStatus* status = OpenStatus();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetValueLabels().at(12)->getString(), "110.00%");
    m_player.GetAttr()->SetCurValue(12, 800);
    NetGameCharacter().RefreshAttribute(12);
    EXPECT_EQ(status->GetValueLabels().at(12)->getString(), "120.00%");

    CItem sword(kSword);
    sword.SetId(0x51);
    m_player.GetContainer()->GetInventory()->SetItemAt(0, &sword);
    m_player.GetAttr()->SetCurValue(12, 700);
    CAr body;
    body.PutUnsigned(0x51);
    body.PutUnsigned(0);
    body.PutShort(1);
    body.PutByte(CContainer::kInventory);
    body.PutByte(CContainer::kEquipment);
    body.PutByte(15);
    body.PutBool(false);
    Reader reader(Bytes(body));
    CNetMsgItem::GetInstance()->OnMoveItem(reader.ar(), &m_player);
    ASSERT_NE(m_player.GetContainer()->GetEquipment()->GetItemAt(15), nullptr) << "the move applied";
    EXPECT_EQ(CTabCharacterStatus::GetInstance(), status);
    EXPECT_EQ(status->GetValueLabels().at(12)->getString(), "130.00%") << "the rows built again";
}

TEST_F(CharacterWindowTest, TheRideSpeedAddsTheRidingItemOfShortcutSlotFifteen) {
    PropItem* saddle = CPropItem::GetInstance()->GetPropItem(kPotion);
    ASSERT_NE(saddle, nullptr);
    saddle->attrModif[0].nAttribute = 24;
    saddle->attrModif[0].dValue = 50;
    CShortcut ride;
    ride.m_nType = CShortcut::SHORTCUT_ITEM;
    ride.m_nValue = kPotion;
    ASSERT_TRUE(CShortcutManager::GetInstance()->SetAt(15, ride));
    m_player.GetAttr()->SetCurValue(24, 300);
    EXPECT_EQ(CTabCharacterStatus::GetValueString(24), "350");
    saddle->attrModif[0].nAttribute = 16;
    EXPECT_EQ(CTabCharacterStatus::GetValueString(24), "300") << "an item of another first option";
}

TEST_F(CharacterWindowTest, ThePageOpensTheWornItemsTooltipAndNothingForAnEmptySlot) {
    CItem sword(kSword);
    sword.SetId(7);
    sword.SetItemNum(1);
    m_player.GetEquipment()->SetItemAt(15, &sword);
    auto* page = dynamic_cast<CWndCharacterWindow*>(Open("CWndCharacterWindow"));
    ASSERT_NE(page, nullptr);
    host.frames(21, 1.0f / 30);
    ASSERT_NE(CWndCharacterEquipSlot::GetInstance(), nullptr) << "the slot window stands in the page";
    EXPECT_FALSE(page->GetNodeAt(CWndCharacterWindow::kTransformMark)->isVisible());
    page->OnShortcutClick(nullptr, 80 + 2, CContainer::kEquipment);
    EXPECT_EQ(CWndItemTooltip::GetInstance(), nullptr);
    page->OnShortcutClick(nullptr, 80 + 15, CContainer::kEquipment);
    ASSERT_NE(CWndItemTooltip::GetInstance(), nullptr);
    EXPECT_EQ(CWndItemTooltip::GetInstance()->GetOpenKind(), 23);
    EXPECT_EQ(CWndItemTooltip::GetInstance()->GetItemId(), 7u);
    // The traits tab waits for its page behind a wait layer; the server's page (none loaded) lifts it.
    umbtest::BodyReader page0(umbtest::Bytes{0});
    CNetMsgCharacteristic::GetInstance()->OnCharacteristicInfo(page0.ar, nullptr);
    // The inventory button trades the page for the inventory.
    root->DeleteFrame("CWndItemTooltip");
    PressNode(ItemOf(page, CWndCharacterWindow::kInventory));
    host.frames(3, 1.0f / 30);
    EXPECT_EQ(CWndCharacterWindow::GetInstance(), nullptr);
    EXPECT_NE(CWndCharacterInven::GetInstance(), nullptr);
}

// ---- the draw result

TEST_F(CharacterWindowTest, TheResultButtonsFollowTheShow) {
    umbtest::WriteGachaShow(dir);
    auto* result = dynamic_cast<CWndItemSelectResultWindow*>(Open("CWndItemSelectResultWindow"));
    ASSERT_NE(result, nullptr);
    result->SetUi(kSword, 1, 0);
    result->SetUi(kMythicGem, 3, 1);
    EXPECT_EQ(result->GetResults(), (std::list<int>{kSword, kMythicGem})) << "count and order are not kept";
    result->PlayResultAni();
    auto shown = [result](int id) { return result->GetNodeAt(static_cast<unsigned>(id))->isVisible(); };
    EXPECT_TRUE(shown(CWndItemSelectResultWindow::kSkip));
    for (int id : {CWndItemSelectResultWindow::kOpenAll, CWndItemSelectResultWindow::kYes,
                   CWndItemSelectResultWindow::kOnceMore, CWndItemSelectResultWindow::kRedraw})
        EXPECT_FALSE(shown(id)) << id;
    EXPECT_FALSE(result->GetLabelCtrl(0)->isVisible()) << "the cards carry the texts";
    host.frames(300, 1.0f / 30); // past the opening's 9.5 s
    EXPECT_TRUE(shown(CWndItemSelectResultWindow::kOpenAll));
    EXPECT_FALSE(shown(CWndItemSelectResultWindow::kSkip));
    CGachaItemSelectAniLayer* cards = result->GetCGachaLayer();
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->GetCardCount(), 2);
    cards->GetCard(1)->PlayTouchAnimation(); // the grade-5 gem plays its whole flip
    host.frames(45, 1.0f / 30);
    EXPECT_FALSE(shown(CWndItemSelectResultWindow::kYes)) << "one card is still closed";
    cards->GetCard(0)->PlayTouchAnimation(); // the sword shows its face on the next frame
    host.frames(28, 1.0f / 30);
    EXPECT_FALSE(shown(CWndItemSelectResultWindow::kYes)) << "not before a second has passed";
    result->DeleteCheck();
    EXPECT_EQ(CWndItemSelectResultWindow::GetInstance(), result) << "no confirm yet: it stays";
    host.frames(6, 1.0f / 30);
    EXPECT_TRUE(shown(CWndItemSelectResultWindow::kYes));
    EXPECT_FALSE(shown(CWndItemSelectResultWindow::kOnceMore)) << "no cash shop open";
    EXPECT_FALSE(shown(CWndItemSelectResultWindow::kRedraw)) << "no redraw asked";
    result->DeleteCheck();
    host.frame(1.0f / 30);
    EXPECT_EQ(CWndItemSelectResultWindow::GetInstance(), nullptr);
}

// Each draw the server reports opens a fresh result window in place of the one shown, its show started:
// a cash draw's items (as many as the show's eleven cards), an armed transform card's item and an armed
// pet's item. An unarmed gain and a refused pet show nothing.
TEST_F(CharacterWindowTest, EachDrawOpensAFreshResultWindowOfItsItems) {
    auto load = [this](auto* table, const char* name, const std::string& bytes) {
        dir.write(name, bytes);
        table->SetFileName(name);
        return table->Load();
    };
    umbtest::TransformFile cards;
    PropTransform card;
    card.transformId = 20, card.itemId = kRing;
    cards.cards = {card};
    ASSERT_TRUE(load(CPropTransform::GetInstance(), "configure/proptransform.dat", umbtest::BuildTransformFile(cards)));
    umbtest::PetFile pets;
    PropPet pet;
    pet.petId = 5, pet.itemId = kArmor;
    pets.pets = {pet};
    ASSERT_TRUE(load(CPropPet::GetInstance(), "configure/proppet.dat", umbtest::BuildPetFile(pets)));
    CNetMsgCashShop::GetInstance()->AddMessage();
    CNetMsgTransForm::GetInstance()->AddMessage();
    CNetMsgServantPet::GetInstance()->AddMessage();
    auto deliver = [](unsigned code, umbtest::Bytes body) {
        umbtest::BodyReader in(std::move(body));
        CNetGameBase::GetHandler(code).Call(in.ar, nullptr);
    };
    // 2052: u8 n | n x (i32 item index, i32 value, bool).
    auto cash = [](const std::vector<int>& indexes) {
        umbtest::Body body;
        body.u8(static_cast<unsigned>(indexes.size()));
        for (int index : indexes) body.i32(index).i32(1).b(false);
        return umbtest::Bytes(body);
    };
    auto shown = [] {
        CWndItemSelectResultWindow* window = CWndItemSelectResultWindow::GetInstance();
        return window ? std::vector<int>(window->GetResults().begin(), window->GetResults().end())
                      : std::vector<int>{-1};
    };
    auto playing = [] {
        CWndItemSelectResultWindow* window = CWndItemSelectResultWindow::GetInstance();
        return window && window->GetCGachaLayer() ? window->GetCGachaLayer()->GetCardCount() : -1;
    };

    deliver(2052, cash({kSword, kPotion}));
    EXPECT_EQ(shown(), (std::vector<int>{kSword, kPotion}));
    EXPECT_EQ(playing(), 2);
    deliver(2052, cash({kRing}));
    EXPECT_EQ(shown(), (std::vector<int>{kRing})) << "a new draw, not added to the last";
    deliver(2052, cash(std::vector<int>(12, kArmor)));
    EXPECT_EQ(shown(), std::vector<int>(11, kArmor)) << "the twelfth is not shown";
    EXPECT_EQ(playing(), 0) << "twelve entries: nothing plays";
    root->DeleteFrame("CWndItemSelectResultWindow");

    // 3184: u8 | u16 card | u16 count. Unarmed it only counts; after a compose the card's item shows.
    deliver(3184, umbtest::Body().u8(0).u16(20).u16(1));
    EXPECT_EQ(CWndItemSelectResultWindow::GetInstance(), nullptr);
    CNetMsgTransForm::GetInstance()->SendTransformCompose({1, 2}, false);
    deliver(3184, umbtest::Body().u8(0).u16(20).u16(2));
    EXPECT_EQ(shown(), (std::vector<int>{kRing}));
    EXPECT_EQ(playing(), 1);

    // 2950: u8 result | u16 pet | u16 count. A refusal leaves the window and the arming as they are.
    CNetMsgServantPet* petMessages = CNetMsgServantPet::GetInstance();
    petMessages->ShowPetRewardData();
    deliver(2950, umbtest::Body().u8(1));
    EXPECT_TRUE(petMessages->IsShowReward());
    EXPECT_EQ(shown(), (std::vector<int>{kRing}));
    petMessages->Clear();
    deliver(2950, umbtest::Body().u8(0).u16(5).u16(1));
    EXPECT_EQ(shown(), (std::vector<int>{kRing})) << "unarmed: nothing shows";
    // A pet-granting item arms the popup: no draw window; a synthesis without the skip the window.
    petMessages->ShowPetRewardData();
    deliver(2950, umbtest::Body().u8(0).u16(5).u16(1));
    EXPECT_FALSE(petMessages->IsShowReward());
    EXPECT_TRUE(petMessages->GetResultFlag()) << "the popup's path puts the banner back";
    EXPECT_EQ(shown(), (std::vector<int>{kRing})) << "the skip takes the popup";
    petMessages->SendPetSynthesis({5, 6}, false); // unbound: nothing goes out, the flags are set
    deliver(2950, umbtest::Body().u8(0).u16(5).u16(2));
    EXPECT_EQ(shown(), (std::vector<int>{kArmor}));
    EXPECT_EQ(playing(), 1);
    CNetMsgTransForm::GetInstance()->Clear();
    CTransForm::DestroyInstance();
    petMessages->Clear();
}

TEST_F(CharacterWindowTest, OpenAllRevealsEveryCardAndOffersTheRedrawForAHighGrade) {
    umbtest::WriteGachaShow(dir);
    auto* result = dynamic_cast<CWndItemSelectResultWindow*>(Open("CWndItemSelectResultWindow"));
    ASSERT_NE(result, nullptr);
    for (int i = 0; i < 12; ++i) result->SetUi(i % 2 ? kMythicGem : kSword, 1, i);
    result->GetCGachaLayer()->SetRedraw(true);
    result->PlayResultAni();
    EXPECT_EQ(result->GetCGachaLayer()->GetCardCount(), CGachaItemSelectAniLayer::kCards) << "room for eleven";
    PressNode(ItemOf(result, CWndItemSelectResultWindow::kSkip));
    ASSERT_TRUE(result->GetNodeAt(CWndItemSelectResultWindow::kOpenAll)->isVisible());
    PressNode(ItemOf(result, CWndItemSelectResultWindow::kOpenAll));
    EXPECT_FALSE(result->GetNodeAt(CWndItemSelectResultWindow::kOpenAll)->isVisible());
    host.frames(33, 1.0f / 30); // the grade-5 gems' whole flips
    for (int i = 0; i < CGachaItemSelectAniLayer::kCards; ++i) EXPECT_TRUE(result->GetCGachaLayer()->IsOpened(i)) << i;
    EXPECT_FALSE(result->GetNodeAt(CWndItemSelectResultWindow::kYes)->isVisible()) << "a second after the last flip";
    host.frames(33, 1.0f / 30);
    EXPECT_TRUE(result->GetNodeAt(CWndItemSelectResultWindow::kYes)->isVisible());
    EXPECT_TRUE(result->GetNodeAt(CWndItemSelectResultWindow::kRedraw)->isVisible()) << "a grade 5 card";
}

// The ruby and gold buttons of the character page, the inventory and the bank open the cash shop on its
// ruby tab (from a button) and on its gold tab.
TEST_F(CharacterWindowTest, TheRubyAndGoldButtonsOpenTheCashShopOnTheirTabs) {
    umbtest::RecordingCashShopTabs tabs;
    std::vector<umbtest::UiWindow> windows = umbtest::ItemTooltipLayouts();
    for (const auto& more : {umbtest::CharacterInvenLayouts(), umbtest::ItemPopupLayouts()})
        windows.insert(windows.end(), more.begin(), more.end());
    for (umbtest::UiWindow& window : windows)
        if (window.id == CWndCharacterInven::kFrameId) {
            window.controls.push_back(umbtest::Control(1043, 7, 300, 10, 90, 34, "butt_alert.png", "루비"));
            window.controls.push_back(umbtest::Control(1055, 7, 395, 10, 90, 34, "butt_alert.png", "골드"));
        }
    // The tables keep the first record of a frame id: they are read anew.
    CUIXmlManager::DestroyInstance();
    WriteLayouts(windows);
    const struct {
        const char* window;
        int ruby, gold;
    } cases[] = {{"CWndCharacterWindow", 1043, 1055}, {"CWndCharacterInven", 1043, 1055}, {"CWndItemBank", 1043, 1056}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        tabs.calls.clear();
        CFrameLayer* window = Open(c.window);
        ASSERT_NE(window, nullptr);
        host.frames(21, 1.0f / 30);
        // The character page's traits tab waits for its page behind a wait layer: the server's lifts it.
        umbtest::BodyReader page0(umbtest::Bytes{0});
        CNetMsgCharacteristic::GetInstance()->OnCharacteristicInfo(page0.ar, nullptr);
        PressNode(ItemOf(window, c.ruby));
        host.frames(2, 1.0f / 30);
        PressNode(ItemOf(window, c.gold));
        host.frames(2, 1.0f / 30);
        EXPECT_EQ(tabs.calls, (std::vector<std::string>{"ruby, from a button", "gold"}));
        root->DeleteFrame(c.window);
        host.frames(2, 1.0f / 30);
    }
}

} // namespace
