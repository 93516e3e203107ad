// The transform screens: the redraw window with its rows and questions, and what the game server
// receives from them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/TextBox.h"
#include "core/Ar.h"
#include "core/ServerClock.h"
#include "data/Script.h"
#include "features/PropCashItem.h"
#include "features/PropTransform.h"
#include "growth/NetMsgTransForm.h"
#include "growth/TransForm.h"
#include "growth/TransformCard.h"
#include "growth/TransformCollection.h"
#include "growth/TransformQuickPopup.h"
#include "growth/TransformRedraw.h"
#include "growth/TransformWindow.h"
#include "growth/deliver.h"
#include "growth/growth_window_fixture.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "maps/ValueControls.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/sprite.h"
#include "platform/spine/skeleton_animation.h"
#include "platform/store/user_default.h"
#include "render/ModelManager2D.h"
#include "support/GameConnection.h"
#include "support/NoticeHook.h"
#include "support/PetFixtures.h"
#include "support/RoadPackets.h"
#include "support/TransformFixtures.h"
#include "support/WindowStage.h"
#include "ui/ComboControl.h"
#include "ui/Event.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

using namespace umbtest;

namespace {

constexpr uint64_t kUser = 5151;

class TransformWindowTest : public GrowthWindowTest {
protected:
    void SetUp() override {
        GrowthWindowTest::SetUp();
        std::vector<UiWindow> windows = TransformLayouts();
        windows.push_back(MessageBoxLayout());
        WriteLayouts(windows);
        WriteImage("interface/butt_alert.png", 330, 34);
        WriteImage("interface/check_alert.png", 180, 30);
        WriteImage("interface/butt_pet_select.png", 360, 120);
        // The filter combos' entry buttons.
        WriteImage("interface/ui_backback_01.png", 60, 30);
        dir.write("configure/sprite.dat", PetSpriteCatalogue());
        CModelManager2D::GetInstance()->SetFileName("configure/sprite.dat");
        ASSERT_TRUE(CModelManager2D::GetInstance()->Load());
        const std::string pack = CModelManager2D::GetInstance()->MakeString(5, 1, 10, -1, -1);
        for (const auto& [name, bytes] : PetFigureFiles(pack, 1)) dir.write(name, bytes);
        dir.write("configure/proptransform.dat", TransformTableFile());
        CPropTransform::GetInstance()->SetFileName("configure/proptransform.dat");
        ASSERT_TRUE(static_cast<CPropBase*>(CPropTransform::GetInstance())->Load());
        dir.write("configure/propcoinitem.dat", TransformPriceFile());
        CPropCashItem::GetInstance()->SetFileName("configure/propcoinitem.dat");
        ASSERT_TRUE(static_cast<CPropBase*>(CPropCashItem::GetInstance())->Load());
        for (const auto& [name, bytes] : TransformFigureFiles()) dir.write(name, bytes);
        m_player.SetId(0x7100);
        m_player.SetUserId(kUser);
        m_player.SetRace(1);
        m_player.SetClass(3);
        m_player.ApplyActiveObj();
        CContainer* c = m_player.GetContainer();
        for (int n = 0; n < CContainer::kPackCount; ++n) c->GetBag(n)->SetPackSize(CContainer::kLoginPackSizes[n]);
        c->GetInventory()->SetPackCount(30);
        CNetMsgTransForm::GetInstance()->AddMessage();
        s_toasts.clear();
        m_notices.emplace([](const std::string& text, plat::core::Color3B, int, plat::core::Color3B, bool, float,
                             bool) { s_toasts.push_back(text); });
    }
    void TearDown() override {
        m_notices.reset();
        GrowthWindowTest::TearDown();
        CTransForm::DestroyInstance();
        CNetMsgTransForm::GetInstance()->Clear();
        plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
        for (int n = 0; n < CTransForm::kQuickSlots; ++n)
            store->deleteValueForKey((std::to_string(kUser) + "_transform_quick_slot_" + std::to_string(n)).c_str());
        CObj2D::ClearActiveObj();
    }
    static void Own(const std::vector<std::pair<int, int>>& counts) {
        for (const auto& [id, count] : counts) CTransForm::GetInstance()->SetCountTransForm(id, count);
    }
    void GiveScrolls(int count) {
        CItem item(CTransForm::kTransformItem);
        item.SetId(78);
        item.SetItemNum(count);
        m_player.GetContainer()->GetBag(1)->SetItemAt(0, &item);
    }
    static PropTransform* CardRecord(int id) { return CPropTransform::GetInstance()->GetAt(id); }
    // The transform window opened and its collection tab chosen: the tab, or null.
    CTabTransformCollection* OpenCollectionPage() {
        auto* window = dynamic_cast<CWndTransformWindow2*>(Open("CWndTransformWindow2"));
        if (!window) return nullptr;
        host.frames(3, 1.0f / 30);
        PressNode(window->GetNodeAt(CWndTransformWindow2::kTabCollections));
        return CTabTransformCollection::GetInstance();
    }

    struct Record {
        uint32_t serial, card;
        long long secondsLeft;
        uint8_t used;
    };
    static long long Now() { return static_cast<long long>(client_t()); }
    // The records as the login state lists them.
    static void SetRecords(const std::vector<Record>& records) {
        Body b;
        b.u16(static_cast<uint16_t>(records.size()));
        for (const Record& r : records) b.u32(r.serial).u32(r.card).i64(Now() + r.secondsLeft).u8(r.used);
        BodyReader in(b);
        ASSERT_TRUE(CTransForm::GetInstance()->SetRedrawInfo(in.ar));
    }
    CWndTransformRedrawingWindow* OpenRedraw() {
        auto* window = dynamic_cast<CWndTransformRedrawingWindow*>(Open("CWndTransformRedrawingWindow"));
        host.frames(2, 1.0f / 30);
        return window;
    }
    static std::vector<CWndTransformRedrawingList*> Rows() {
        CWndTransformRedrawingWindow* window = CWndTransformRedrawingWindow::GetInstance();
        return window ? window->GetRows() : std::vector<CWndTransformRedrawingList*>{};
    }
    static std::vector<int> RowSerials() {
        std::vector<int> serials;
        for (CWndTransformRedrawingList* row : Rows()) serials.push_back(row->GetView().GetSerial());
        return serials;
    }
    static bool Visible(CFrameLayer* window, int id) {
        plat::scene::Node* node = window ? window->GetNodeAt(static_cast<unsigned>(id)) : nullptr;
        return node && node->isVisible();
    }

    CUser2D m_player;
    std::optional<ScopedNoticeHook> m_notices;
    static inline std::vector<std::string> s_toasts;
};

TEST(RedrawTimeLeft, WholeUnitsOfWhatIsLeft) {
    const struct {
        long long seconds;
        const char* text;
    } cases[] = {
        {-5, "( 0초 )"}, // already due: no time, not a month
        {0, "( 0초 )"},
        {59, "( 59초 )"},
        {60, "( 1분 )"},
        {5 * 3600 + 20 * 60, "( 5시간 )"},
        {23 * 3600 + 59 * 60, "( 23시간 )"},
        {25 * 3600, "( 1일 )"},
        {3 * 86400 + 5 * 3600, "( 3일 )"},
        {31 * 86400, "( 31일 )"}, // no wrap at a month
        {45 * 86400 + 7, "( 45일 )"},
    };
    for (const auto& c : cases) EXPECT_EQ(RedrawTimeLeftText(c.seconds), c.text) << c.seconds;
}

// Rows in ascending serial, each with its card, the redraws left and the time left.
TEST_F(TransformWindowTest, RedrawRowsShowTheirRecordsInSerialOrder) {
    SetRecords({{9, 1, 3 * 86400 + 5 * 3600, 1}, {2, 2, 5 * 3600 + 20 * 60, 3}, {5, 99, 59, 0}});
    const int zoneHidden = CRootLayer::GetZoneVisibleCount();
    ASSERT_NE(OpenRedraw(), nullptr);
    EXPECT_EQ(CRootLayer::GetZoneVisibleCount(), zoneHidden - 1) << "the zone is hidden while it is open";
    ASSERT_EQ(RowSerials(), (std::vector<int>{2, 5, 9}));
    const std::vector<CWndTransformRedrawingList*> rows = Rows();
    const struct {
        const char* name;
        const char* left;
        const char* time;
        bool grade5, grade6, skeleton;
    } expected[] = {
        {"Drake", "X 0", "( 5시간 )", false, true, true},
        {"<none>", "X 3", "( 59초 )", false, false, false}, // card 99 has no record: no view, the counts stay
        {"Wolf", "X 2", "( 3일 )", true, false, true},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        CWndTransformRedrawingList* row = rows[i];
        if (expected[i].skeleton) { EXPECT_EQ(Text(row, 1371), expected[i].name); }
        EXPECT_EQ(Text(row, CWndTransformRedrawingList::kLeft), expected[i].left);
        EXPECT_EQ(Text(row, CWndTransformRedrawingList::kTime), expected[i].time);
        EXPECT_EQ(row->GetView().GetSkeleton() != nullptr, expected[i].skeleton);
        if (!expected[i].skeleton) continue;
        EXPECT_EQ(Visible(row, 1518), expected[i].grade5);
        EXPECT_EQ(Visible(row, 1540), expected[i].grade6);
        plat::spine::SkeletonAnimation* skeleton = row->GetView().GetSkeleton();
        ASSERT_NE(skeleton->getCurrent(0), nullptr);
        EXPECT_EQ(skeleton->getCurrent(0)->getAnimation()->getName(), "idle");
        EXPECT_FLOAT_EQ(skeleton->getScale(), 0.6f);
        EXPECT_EQ(skeleton->getPosition(), row->GetView().GetViewPoint());
    }
    // The skin model's skeleton wears its skin; the plain one none. The page loads left the
    // premultiplied-alpha switch as it was.
    EXPECT_EQ(rows[0]->GetView().GetSkeleton()->getSkinName(), "03");
    EXPECT_NE(rows[2]->GetView().GetSkeleton()->getSkinName(), "03");
    EXPECT_TRUE(plat::gfx::TextureCache::getInstance()->isPngPremultiplied());
    // Classes (3, 0, 7): the first icon is the icon control itself, the third its child two icon
    // widths along; the empty second class is skipped.
    auto* icons = dynamic_cast<plat::scene::Sprite*>(rows[2]->GetNodeAt(1529));
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(icons->getTextureRect().size.width, 40);
    ASSERT_EQ(icons->getChildren().size(), 1u);
    EXPECT_EQ(icons->getChildren()[0]->getPosition(), plat::core::Vec2(80, 0));
    // The time left counts down with the clock.
    host.frames(31, 1.0f / 30);
    CFrameLayer::DeleteFrame("CWndTransformRedrawingWindow");
    EXPECT_EQ(CRootLayer::GetZoneVisibleCount(), zoneHidden);
}

// Change asks with the price of the next step of the card's grade list; yes sends the redraw request.
// Select asks, then sends the confirm request; with every redraw used only select goes on.
TEST_F(TransformWindowTest, ChangeAndSelectReachTheServer) {
    ScriptedServer game;
    ASSERT_TRUE(ConnectGameTo(game));
    SetRecords({{9, 1, 3 * 86400, 1}, {12, 2, 3600, 0}, {14, 2, 3600, 2}, {1, 2, 3600, 3}});
    ASSERT_NE(OpenRedraw(), nullptr);
    ASSERT_EQ(RowSerials(), (std::vector<int>{1, 9, 12, 14}));
    const struct {
        size_t row;
        const char* price; // grade 5 pays list 1301, grade 6 list 1302 (two steps)
        const char* left;
    } changes[] = {{1, "200", "2회"}, {2, "600", "3회"}, {3, "", "1회"}};
    for (const auto& c : changes) {
        SCOPED_TRACE(c.row);
        CWndTransformRedrawingList* row = Rows()[c.row];
        row->OnButton_Button1(nullptr);
        CWndTransformRedrwingPopup* popup = CWndTransformRedrwingPopup::GetInstance();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Text(popup, CWndTransformRedrwingPopup::kLeft), c.left);
        EXPECT_EQ(Text(popup, CWndTransformRedrwingPopup::kPrice), c.price);
        EXPECT_NE(popup->GetView().GetSkeleton(), nullptr);
    }
    // Yes on the last question asked (serial 14), once it stands still.
    host.frames(20, 1.0f / 30);
    Press(CWndTransformRedrwingPopup::GetInstance(), CWndTransformRedrwingPopup::kYes);
    EXPECT_EQ(CWndTransformRedrwingPopup::GetInstance(), nullptr);
    // Every redraw used: the notice, no question; select still asks.
    Press(Rows()[0], CWndTransformRedrawingList::kChange);
    EXPECT_EQ(CWndTransformRedrwingPopup::GetInstance(), nullptr);
    EXPECT_EQ(s_toasts, (std::vector<std::string>{"카드 교체 가능 횟수를 모두 소비하여 더 이상 교체할 수 없습니다."}));
    // The rows as the server's answers rebuild them.
    CWndTransformRedrawingWindow::GetInstance()->UpdateInfo();
    host.frames(2, 1.0f / 30);
    Press(Rows()[0], CWndTransformRedrawingList::kSelect);
    ASSERT_NE(CWndTransformRedrwingSelectPopup::GetInstance(), nullptr);
    host.frames(20, 1.0f / 30);
    Press(CWndTransformRedrwingSelectPopup::GetInstance(), CWndTransformRedrwingSelectPopup::kYes);
    EXPECT_EQ(CWndTransformRedrwingSelectPopup::GetInstance(), nullptr);
    // No sends nothing.
    Rows()[1]->OnButton_Button2(nullptr);
    host.frames(20, 1.0f / 30);
    Press(CWndTransformRedrwingSelectPopup::GetInstance(), CWndTransformRedrwingSelectPopup::kNo);
    EXPECT_EQ(CWndTransformRedrwingSelectPopup::GetInstance(), nullptr);
    ExpectReceived(game, {{3192, {14, 0, 0, 0}}, {3193, {1, 0, 0, 0}}});
    CNetGameBase::GetInstance()->Disconnect(false);
}

// A record erased by the expiry check or by the server takes its row and its question with it;
// nothing reads it afterwards, and the last one gone closes the window.
TEST_F(TransformWindowTest, ErasedRecordsRebuildOrCloseTheRedrawScreens) {
    SetRecords({{2, 1, 3600, 0}, {5, 2, 0, 0}, {9, 3, 3600, 0}});
    ASSERT_NE(OpenRedraw(), nullptr);
    ASSERT_EQ(RowSerials(), (std::vector<int>{2, 5, 9}));
    Rows()[1]->OnButton_Button2(nullptr); // the select question of the due record
    ASSERT_NE(CWndTransformRedrwingSelectPopup::GetInstance(), nullptr);
    Rows()[0]->OnButton_Button1(nullptr); // the change question of a lasting one
    ASSERT_NE(CWndTransformRedrwingPopup::GetInstance(), nullptr);
    CTransForm::GetInstance()->UpdateRedrawExpireTime();
    EXPECT_EQ(RowSerials(), (std::vector<int>{2, 9}));
    EXPECT_EQ(CWndTransformRedrwingSelectPopup::GetInstance(), nullptr) << "its record is gone";
    EXPECT_NE(CWndTransformRedrwingPopup::GetInstance(), nullptr) << "its record lasts";
    host.frames(40, 1.0f / 30); // the rows' timers run over the rebuilt list
    // The server confirms serial 2, then 9: the rows follow, the last one closes the window.
    for (uint32_t serial : {2u, 9u}) Deliver(3191, Body().u8(2).u32(serial).u32(1).i64(Now() + 3600).u8(0));
    EXPECT_EQ(CWndTransformRedrwingPopup::GetInstance(), nullptr);
    EXPECT_EQ(CWndTransformRedrawingWindow::GetInstance(), nullptr);
    EXPECT_TRUE(CTransForm::GetInstance()->GetRedarwInfo().empty());
}

// A card shows its spare copies, its classes and whether the player owns it (the result popup also
// counts a drawn card still in its redraw time as owned).
TEST_F(TransformWindowTest, CardsShowOwnershipSparesAndClasses) {
    Own({{1, 3}, {3, 1}});
    SetRecords({{4, 2, 3600, 0}});
    auto* card = dynamic_cast<CPanelTransformCard*>(Open("CPanelTransformCard"));
    ASSERT_NE(card, nullptr);
    const struct {
        int id, mode;
        bool gray, badge;
        const char* count;
        size_t childIcons;
    } cases[] = {
        {1, CPanelTransformCard::kModeList, false, true, "2", 1},   // three owned: two spare; classes (3, 0, 7)
        {3, CPanelTransformCard::kModeList, false, false, "", 1},   // one owned: no badge; classes (1, 2, 0)
        {2, CPanelTransformCard::kModeList, true, false, "", 0},    // not owned: the grey still
        {2, CPanelTransformCard::kModeResult, false, false, "", 0}, // drawn, still in its redraw time
        {5, CPanelTransformCard::kModeResult, true, false, "", 0},  // neither
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id * 10 + c.mode);
        card->SetData(CardRecord(c.id), c.mode);
        EXPECT_EQ(card->GetTransformId(), c.id);
        EXPECT_EQ(card->GetFigure().IsGray(), c.gray);
        EXPECT_EQ(card->GetFigure().IsAnimating(), !c.gray);
        EXPECT_EQ(Visible(card, CPanelTransformCard::kCount), c.badge);
        if (c.badge) { EXPECT_EQ(Text(card, CPanelTransformCard::kCount), c.count); }
        auto* icons = dynamic_cast<plat::scene::Sprite*>(card->GetNodeAt(CPanelTransformCard::kClassIcon));
        ASSERT_NE(icons, nullptr);
        EXPECT_TRUE(icons->isVisible());
        ASSERT_EQ(icons->getChildren().size(), c.childIcons);
    }
    // Classes (1, 2, 0): the second icon stands one icon height below the first.
    card->SetData(CardRecord(3), CPanelTransformCard::kModeList);
    auto* icons = dynamic_cast<plat::scene::Sprite*>(card->GetNodeAt(CPanelTransformCard::kClassIcon));
    EXPECT_EQ(icons->getChildren()[0]->getPosition(), plat::core::Vec2(0, -30));
    card->SetEmptyCard(CPanelTransformCard::kModeQuick);
    EXPECT_EQ(card->GetTransformData(), nullptr);
    EXPECT_FALSE(Visible(card, CPanelTransformCard::kClassIcon));
    EXPECT_FALSE(card->GetFigure().IsAnimating());
}

// The quick popup lists the quick slots, then a grade's owned cards of the player's race and class in
// pages of six, grade 7 first.
TEST_F(TransformWindowTest, QuickPopupListsQuickSlotsAndGrades) {
    Own({{1, 1}, {2, 1}, {3, 1}, {5, 1}, {6, 2}, {7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 1}});
    CTransForm::GetInstance()->SetTransformQuick(3, 0);
    CTransForm::GetInstance()->SetTransformQuick(4, 1); // a card the player does not own
    ASSERT_NE(CWndTransformQuickPopup::OpenWindow(), nullptr);
    host.frames(20, 1.0f / 30);
    CTabTransformQuickPopupList* list = CTabTransformQuickPopupList::GetInstance();
    ASSERT_NE(list, nullptr);
    std::vector<int> slots;
    for (int i = 0; i < CTabTransformQuickPopupList::kCards; ++i) slots.push_back(list->GetCard(i)->GetTransformId());
    EXPECT_EQ(slots, (std::vector<int>{3, 4, 0, 0, 0, 0}));
    EXPECT_TRUE(list->GetCard(1)->GetFigure().IsGray()) << "shown though no longer owned";
    EXPECT_FALSE(Visible(list, CTabTransformQuickPopupList::kPage));
    Press(CWndTransformQuickPopup::GetInstance(), CWndTransformQuickPopup::kTabGrade);
    CTabTransformQuickPopupGrade* grades = CTabTransformQuickPopupGrade::GetInstance();
    ASSERT_NE(grades, nullptr);
    const struct {
        int button;
        std::vector<int> ids;
    } cases[] = {
        // Class 3 of race 1: card 1 (classes 3, 0, 7) and the tigers; card 12 is of race 2.
        {1686, {5, 11, 6, 1, 7, 8, 9, 10}},
        {1694, {9}},
        {1692, {1, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        grades->setVisible(true);
        Press(grades, c.button);
        std::vector<int> shown;
        for (PropTransform* card : list->GetShowTransform()) shown.push_back(card->transformId);
        EXPECT_EQ(shown, c.ids);
        EXPECT_FALSE(grades->isVisible());
        EXPECT_TRUE(Visible(CWndTransformQuickPopup::GetInstance(), CWndTransformQuickPopup::kBack));
    }
    // All grades: eight cards, two pages of six and two.
    grades->setVisible(true);
    Press(grades, 1686);
    EXPECT_EQ(list->GetMaxPage(), 2);
    EXPECT_EQ(Text(list, CTabTransformQuickPopupList::kPage), "1/2");
    EXPECT_FALSE(Visible(list, CTabTransformQuickPopupList::kPrev));
    Press(list, CTabTransformQuickPopupList::kNext);
    EXPECT_EQ(list->GetCard(0)->GetTransformId(), 9);
    EXPECT_TRUE(Visible(list, 1056));
    EXPECT_FALSE(Visible(list, 1057)) << "two cards on the last page";
}

// A card tapped in the quick popup: the scroll first, then the class, then the trial question; the
// transform request reaches the server and the popup closes. The transform window is refused in a
// bible war.
TEST_F(TransformWindowTest, QuickPopupTransformsThePlayerOrRefuses) {
    Own({{2, 1}, {3, 1}});
    CTransForm::GetInstance()->SetTransformQuick(2, 0); // class 1 only
    CTransForm::GetInstance()->SetTransformQuick(3, 1); // classes 1 and 2
    m_player.SetClass(2);
    ScriptedServer game;
    ASSERT_TRUE(ConnectGameTo(game));
    ASSERT_NE(CWndTransformQuickPopup::OpenWindow(), nullptr);
    host.frames(20, 1.0f / 30);
    CTabTransformQuickPopupList* list = CTabTransformQuickPopupList::GetInstance();
    Press(list, 1055);
    GiveScrolls(2);
    Press(list, 1055);
    EXPECT_EQ(s_toasts, (std::vector<std::string>{"변신 주문서가 없습니다.", "변신이 불가능한 직업입니다."}));
    CTransForm::GetInstance()->SetKeep(true);
    Press(list, 1056);
    ASSERT_NE(CFrameLayer::FindFrame(1005), nullptr) << "the trial question";
    Press(CFrameLayer::FindFrame(1005), CWndAlert::ALERT_CANCEL);
    EXPECT_NE(CWndTransformQuickPopup::GetInstance(), nullptr) << "Cancel keeps it";
    Press(list, 1056);
    Press(CFrameLayer::FindFrame(1005), CWndAlert::ALERT_OK);
    EXPECT_EQ(CWndTransformQuickPopup::GetInstance(), nullptr);
    ExpectReceived(game, {{3186, {3, 0}}});
    CNetGameBase::GetInstance()->Disconnect(false);

    CZone2D zone;
    zone.SetInstanceType(26);
    s_toasts.clear();
    ASSERT_NE(CWndTransformQuickPopup::OpenWindow(), nullptr);
    host.frames(20, 1.0f / 30);
    Press(CWndTransformQuickPopup::GetInstance(), CWndTransformQuickPopup::kTransformWindow);
    EXPECT_EQ(s_toasts, (std::vector<std::string>{"현재 위치에선 사용할 수 없습니다."}));
    EXPECT_NE(CWndTransformQuickPopup::GetInstance(), nullptr) << "the popup stays";
    EXPECT_EQ(CFrameLayer::FindFrame(1387), nullptr);
    // Elsewhere it opens the transform window on its quick-slot page and closes.
    zone.SetInstanceType(0);
    Press(CWndTransformQuickPopup::GetInstance(), CWndTransformQuickPopup::kTransformWindow);
    host.frames(3, 1.0f / 30);
    EXPECT_EQ(CWndTransformQuickPopup::GetInstance(), nullptr);
    ASSERT_NE(CWndTransformWindow2::GetInstance(), nullptr);
    ASSERT_NE(CTabTransformList::GetInstance(), nullptr);
    EXPECT_EQ(CTabTransformList::GetInstance()->GetSubTab(), CTabTransformList::kSubQuick);
    EXPECT_NE(CTabTransformListQuick::GetInstance(), nullptr);
    EXPECT_FALSE(CWndTransformWindow2::GetInstance()->GetAttackCombo()->isVisible());
}

// The list page: the player's race only, in (sort order, card id) order; all grades lists the owned
// cards, grade 7 first; a grade's info page adds the unowned after the owned; the attack combo filters
// the info page; nine cards a page.
TEST_F(TransformWindowTest, TransformListOrdersFiltersAndPages) {
    Own({{1, 2}, {2, 1}, {5, 1}, {7, 1}, {11, 1}, {12, 1}});
    auto* window = dynamic_cast<CWndTransformWindow2*>(Open("CWndTransformWindow2"));
    ASSERT_NE(window, nullptr);
    host.frames(3, 1.0f / 30);
    CTabTransformList* list = CTabTransformList::GetInstance();
    ASSERT_NE(list, nullptr);
    auto shown = [list] {
        std::vector<int> ids;
        for (const PropTransform* card : list->GetShowCards()) ids.push_back(card->transformId);
        return ids;
    };
    ASSERT_NE(window->GetAttackCombo(), nullptr);
    EXPECT_FALSE(window->GetAttackCombo()->isVisible()) << "the window opens with both combos hidden";
    EXPECT_FALSE(window->GetCollectionCombo()->isVisible());
    Press(window, CWndTransformWindow2::kTabCards);
    EXPECT_TRUE(window->GetAttackCombo()->isVisible()) << "the info page applies the attack filter";
    // Grade 7: 11 sorts before 5; grade 5: 1 and 7 tie and go by id; card 12 is of race 2.
    EXPECT_EQ(shown(), (std::vector<int>{11, 5, 2, 1, 7}));
    EXPECT_EQ(list->GetSelectId(), 11) << "the first card is chosen";
    Press(list, 1692); // grade 5: the owned, then the unowned
    EXPECT_EQ(shown(), (std::vector<int>{1, 7}));
    Own({{7, 0}});
    Press(list, 1692);
    EXPECT_EQ(shown(), (std::vector<int>{1, 7})) << "card 7 now after the owned ones";
    Press(list, 1690);
    EXPECT_EQ(shown(), (std::vector<int>{11, 5}));
    // Ranged only (the combo's third entry): classes 2 or 7 (card 1 serves class 7).
    Press(list, 1692);
    Choose(window->GetAttackCombo(), 2);
    EXPECT_EQ(window->GetComboFilter(), 2);
    EXPECT_EQ(shown(), (std::vector<int>{1}));
    // The quick page: the owned cards serving the player's class 3, the combo hidden.
    Press(list, CTabTransformList::kTabQuick);
    EXPECT_FALSE(window->GetAttackCombo()->isVisible());
    Press(list, CTabTransformList::kTabAll);
    EXPECT_EQ(shown(), (std::vector<int>{11, 5, 1}));
    // Synthesis: owned twice or more.
    Press(list, CTabTransformList::kTabSynthesis);
    EXPECT_EQ(shown(), (std::vector<int>{1}));
    // Back on the info page the filter is all again; ten owned cards make two pages.
    Press(list, CTabTransformList::kTabInfo);
    EXPECT_EQ(window->GetComboFilter(), 0);
    Own({{3, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}});
    Press(list, CTabTransformList::kTabAll);
    std::vector<int> ids = shown();
    ASSERT_EQ(ids.size(), 10u);
    EXPECT_EQ(list->GetMaxPage(), 2);
    EXPECT_EQ(Text(list, CTabTransformList::kPage), "1/2");
    EXPECT_FALSE(Visible(list, CTabTransformList::kPrev));
    Press(list, CTabTransformList::kNext);
    EXPECT_TRUE(Visible(list, CTabTransformList::kPrev));
    EXPECT_FALSE(Visible(list, CTabTransformList::kNext));
    // A count change from the server (3190: card 3 none left) rebuilds the open list.
    Deliver(3190, Body().u16(3).u16(0));
    EXPECT_EQ(list->GetMaxPage(), 1);
    ids = shown();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 3), 0);
}

// The info page: an owned card's skeleton (its skin model wearing its skin) plays "idle" with the
// transform button; an unowned card is a grey silhouette without it; the pictures leave the texture
// cache with the page; the transform button asks for a scroll first and sends 3186.
// The info page's grade effect: only the shown card's grade's effect plays (grade 7 has none), and a
// return to the info tab plays that one again rather than grade 2's over another grade's card.
TEST_F(TransformWindowTest, InfoPlaysTheShownGradesEffectOnly) {
    Own({{5, 1}, {2, 1}, {1, 1}, {8, 1}, {9, 1}, {3, 1}});
    ASSERT_NE(Open("CWndTransformWindow2"), nullptr);
    host.frames(3, 1.0f / 30);
    CTabTransformList* list = CTabTransformList::GetInstance();
    CTabTransformListInfo* info = CTabTransformListInfo::GetInstance();
    ASSERT_NE(info, nullptr);
    auto playing = [info] { return PlayingGradeEffects(info); };
    // The owned cards, grade 7 down: one of each grade on the first page.
    const struct {
        int slot, card;
        std::vector<int> effects;
    } cases[] = {{0, 5, {}},     {1, 2, {1071}}, {2, 1, {1041}}, {3, 8, {1263}},
                 {4, 9, {1297}}, {5, 3, {1296}}, {0, 5, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        PressNode(list->GetCard(c.slot)->GetNodeAt(CPanelTransformCard::kCheck));
        ASSERT_EQ(info->GetShowTransform()->transformId, c.card);
        EXPECT_EQ(playing(), c.effects);
    }
    // Away to the quick-slot page and back: the info page shows its first card (grade 7) again.
    PressNode(list->GetCard(3)->GetNodeAt(CPanelTransformCard::kCheck));
    EXPECT_EQ(playing(), (std::vector<int>{1263}));
    Press(list, CTabTransformList::kTabQuick);
    Press(list, CTabTransformList::kTabInfo);
    ASSERT_EQ(info->GetShowTransform()->transformId, 5);
    EXPECT_EQ(playing(), (std::vector<int>{})) << "no grade 2 effect over a grade 7 card";
    PressNode(list->GetCard(3)->GetNodeAt(CPanelTransformCard::kCheck));
    CWndTransformWindow2::GetInstance()->RefreshBaseAni();

    EXPECT_EQ(playing(), (std::vector<int>{1263})) << "the shown grade's effect plays again";
}

TEST_F(TransformWindowTest, TransformInfoShowsTheSkeletonAndTransforms) {
    Own({{1, 1}, {2, 1}});
    ScriptedServer game;
    ASSERT_TRUE(ConnectGameTo(game));
    ASSERT_NE(Open("CWndTransformWindow2"), nullptr);
    host.frames(3, 1.0f / 30);
    CTabTransformList* list = CTabTransformList::GetInstance();
    CTabTransformListInfo* info = CTabTransformListInfo::GetInstance();
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->GetShowTransform()->transformId, 2) << "grade 6 first";
    plat::spine::SkeletonAnimation* skeleton = info->GetView().GetSkeleton();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->getSkinName(), "03") << "skin model 12 with skin 3";
    ASSERT_NE(skeleton->getCurrent(0), nullptr);
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimation()->getName(), "idle");
    EXPECT_FLOAT_EQ(skeleton->getScale(), 0.66f);
    EXPECT_TRUE(Visible(info, CTabTransformListInfo::kTransform));
    const std::vector<std::string> names = info->GetView().GetTextureNames();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_NE(names[0].find("spine/tran/12_tran.png"), std::string::npos);
    EXPECT_TRUE(plat::gfx::TextureCache::getInstance()->isPngPremultiplied());
    // Card 1: options 1 and 3 in two rows.
    list->SetSelectTransform(list->GetCard(1));
    EXPECT_EQ(info->GetShowTransform()->transformId, 1);
    EXPECT_TRUE(Visible(info, 1404) && Visible(info, 1408));
    EXPECT_FALSE(Visible(info, 1410));
    EXPECT_EQ(Text(info, CTabTransformListInfo::kName), "Wolf");
    // Not owned: the silhouette, no button.
    Press(list, 1694); // grade 3: the tiger 9, not owned
    EXPECT_EQ(info->GetShowTransform()->transformId, 9);
    EXPECT_NE(info->GetView().GetSilhouette(), nullptr);
    EXPECT_FALSE(Visible(info, CTabTransformListInfo::kTransform));
    Press(list, 1690); // grade 7: none owned of the player's race here but card 5, 11 unowned
    Press(list, 1691); // grade 6: card 2, owned
    // The button: no scroll first, then the request.
    Press(info, CTabTransformListInfo::kTransform);
    EXPECT_EQ(s_toasts, (std::vector<std::string>{"변신 주문서가 없습니다."}));
    GiveScrolls(1);
    m_player.SetClass(1);
    Press(info, CTabTransformListInfo::kTransform);
    EXPECT_EQ(CWndTransformWindow2::GetInstance(), nullptr) << "the window closes";
    EXPECT_EQ(plat::gfx::TextureCache::getInstance()->getTextureForKey(names[0]), nullptr) << "the pictures went";
    ExpectReceived(game, {{3186, {2, 0}}});
    CNetGameBase::GetInstance()->Disconnect(false);
}

// The player's state of a collection as the server reports it (u16 id, u32 member flags, bool active).
void SetCollectionState(int id, bool active) {
    BodyReader in(Body().u16(static_cast<uint16_t>(id)).u32(0).b(active));
    CTransForm::GetInstance()->SetCollection(in.ar);
}

std::string Line(int kind, int type, double value) {
    return CScript::GetAddOptionString(kind, type, static_cast<float>(value), "", "", 0);
}

struct SelectionProbe : ITransformCardHost {
    void SetSelectTransform(CPanelTransformCard* card) override { selected = card; }
    CPanelTransformCard* selected = nullptr;
};

// A collection's title counts its members up to the first empty one and the owned ones only with a
// state; its colour follows the active flag; the options: the first with a line break after it, the
// second alone. The member row shows one card per member and chooses the first in the page.
TEST_F(TransformWindowTest, CollectionRowsCountMembersAndShowTheirCards) {
    Own({{1, 1}, {2, 1}, {9, 1}});
    auto* top = dynamic_cast<CPanelTransformCollectionTopList*>(Open("CPanelTransformCollectionTopList"));
    ASSERT_NE(top, nullptr);
    CPropTransform* table = CPropTransform::GetInstance();
    const struct {
        int id, state; // state: -1 none, 0 inactive, 1 active
        const char* title;
        bool white;
        std::string options;
    } cases[] = {
        {2, -1, "Trio (0/3)", false, Line(10, 0, 3) + "\n"},
        {2, 1, "Trio (2/3)", true, Line(10, 0, 3) + "\n"},
        {3, 0, "Solo (1/1)", false, Line(11, 0, 4)},
        {1, 1, "Pack (1/2)", true, Line(10, 0, 2) + "\n" + Line(12, 1, 1.5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        if (c.state >= 0) SetCollectionState(c.id, c.state == 1);
        top->SetTransformCollection(table->GetCollectionAt(c.id));
        auto* title = dynamic_cast<CLabelControl*>(top->GetNodeAt(CPanelTransformCollectionTopList::kTitle));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetString(), c.title);
        EXPECT_EQ(title->GetColor(), c.white ? plat::core::Color3B(255, 255, 255) : plat::core::Color3B(145, 145, 145));
        EXPECT_EQ(top->GetOptionText(), c.options);
    }
    SelectionProbe probe;
    CPanelTransformCard::SetHost(CPanelTransformCard::kModeCollection, &probe);
    auto* down = dynamic_cast<CPanelTransformCollectionDownList*>(Open("CPanelTransformCollectionDownList"));
    ASSERT_NE(down, nullptr);
    down->SetTransformCollection(table->GetCollectionAt(2));
    std::vector<int> ids;
    for (int i = 0; i < CPanelTransformCollectionDownList::kCards; ++i)
        if (down->GetCard(i) && down->GetCard(i)->isVisible()) ids.push_back(down->GetCard(i)->GetTransformId());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(down->GetCard(0)->GetCardMode(), CPanelTransformCard::kModeCollection);
    EXPECT_EQ(probe.selected, down->GetCard(0)) << "the first member is chosen";
    EXPECT_TRUE(down->GetCard(2)->GetFigure().IsGray()) << "card 5 is not owned";
    down->SetSelectTransform(down->GetCard(1));
    EXPECT_FALSE(down->GetCard(0)->GetSelect());
    EXPECT_TRUE(down->GetCard(1)->GetSelect());
    CPanelTransformCard::SetHost(CPanelTransformCard::kModeCollection, nullptr);
}

// The option panel adds up the options of the active collections by attribute, in order of first
// appearance; an inactive collection adds nothing.
TEST_F(TransformWindowTest, CollectionOptionsSumTheActiveCollections) {
    SetCollectionState(1, true);
    SetCollectionState(3, false);
    SetCollectionState(2, true);
    auto* panel = dynamic_cast<CWndTransformCollectionOption*>(Open("CWndTransformCollectionOption"));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->GetOptionSum().size(), 2u);
    EXPECT_EQ(panel->GetOptionSum()[0].nAttribute, 10);
    EXPECT_DOUBLE_EQ(panel->GetOptionSum()[0].dValue, 5);
    EXPECT_EQ(panel->GetOptionSum()[1].nAttribute, 12);
    EXPECT_DOUBLE_EQ(panel->GetOptionSum()[1].dValue, 1.5);
    auto* box = dynamic_cast<CTextBox*>(panel->GetNodeAt(CWndTransformCollectionOption::kText));
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->GetString(), "");
    SetCollectionState(1, false);
    SetCollectionState(2, false);
    panel->SetOptionData();
    EXPECT_EQ(box->GetString(), "");
}

// The synthesis page takes spare copies of one grade, four at most, gives them back by a tap, fills
// itself from the lowest grade that has four spares, and sends the four cards as 3189.
TEST_F(TransformWindowTest, SynthesisTakesSparesOfOneGradeAndReachesTheServer) {
    Own({{1, 3}, {7, 2}, {2, 2}, {5, 1}});
    ScriptedServer game;
    ASSERT_TRUE(ConnectGameTo(game));
    ASSERT_NE(Open("CWndTransformWindow2"), nullptr);
    host.frames(3, 1.0f / 30);
    CTabTransformList* list = CTabTransformList::GetInstance();
    Press(list, CTabTransformList::kTabSynthesis);
    CTabTransformListSynthesis* synthesis = CTabTransformListSynthesis::GetInstance();
    ASSERT_NE(synthesis, nullptr);
    auto tap = [this](CPanelTransformCard* card) {
        ASSERT_NE(card, nullptr);
        PressNode(card->GetNodeAt(CPanelTransformCard::kCheck));
    };
    std::vector<int> ids;
    for (const PropTransform* card : list->GetShowCards()) ids.push_back(card->transformId);
    ASSERT_EQ(ids, (std::vector<int>{2, 1, 7})) << "owned twice or more, grade 6 first";
    tap(list->GetCard(1)); // card 1: grade 5 fixed
    tap(list->GetCard(0)); // grade 6 refused
    EXPECT_EQ(s_toasts, (std::vector<std::string>{"같은 등급의 카드를 선택해 주세요."}));
    tap(list->GetCard(1));
    EXPECT_EQ(list->GetCard(1)->GetRealCount(), 0);
    EXPECT_FALSE(Visible(list->GetCard(1), CPanelTransformCard::kCount)) << "no spare left: dimmed";
    tap(list->GetCard(1)); // none left: silence
    tap(list->GetCard(2));
    EXPECT_EQ(list->GetSynthesisSlots(), (std::vector<int>{1, 1, 7, 0}));
    EXPECT_EQ(synthesis->GetCard(2)->GetTransformId(), 7);
    EXPECT_FALSE(Enabled(synthesis, CTabTransformListSynthesis::kSynthesis)) << "three chosen";
    tap(synthesis->GetCard(1)); // taken out: its copy goes back
    EXPECT_EQ(list->GetSynthesisSlots(), (std::vector<int>{1, 0, 7, 0}));
    EXPECT_EQ(list->GetCard(1)->GetRealCount(), 1);
    // Automatic: no grade has four spares (grade 5 three, grade 6 one).
    Press(synthesis, CTabTransformListSynthesis::kAuto);
    EXPECT_EQ(s_toasts.back(), "합성을 위한 카드가 부족합니다.");
    EXPECT_EQ(list->GetSynthesisSlots(), (std::vector<int>{0, 0, 0, 0}));
    Own({{7, 3}});
    Press(synthesis, CTabTransformListSynthesis::kAuto);
    EXPECT_EQ(list->GetSynthesisSlots(), (std::vector<int>{1, 1, 7, 7}))
        << "ascending card id, a card in several slots";
    EXPECT_TRUE(Enabled(synthesis, CTabTransformListSynthesis::kSynthesis));
    Press(synthesis, CTabTransformListSynthesis::kSynthesis);
    ExpectReceived(game, {{3189, {4, 0, 1, 0, 1, 0, 7, 0, 7, 0}}});
    CNetGameBase::GetInstance()->Disconnect(false);
}

// The quick-slot page: an owned card armed from the list goes into the slot tapped next and leaves any
// other slot; a slot tapped twice is emptied; every change is in the player's store.
TEST_F(TransformWindowTest, QuickSlotsTakeTheArmedCardInOneSlot) {
    Own({{1, 1}, {5, 1}, {9, 1}});
    CTransForm::GetInstance()->SetTransformQuick(1, 5);
    ASSERT_NE(Open("CWndTransformWindow2"), nullptr);
    host.frames(3, 1.0f / 30);
    CTabTransformList* list = CTabTransformList::GetInstance();
    Press(list, CTabTransformList::kTabQuick);
    CTabTransformListQuick* quick = CTabTransformListQuick::GetInstance();
    ASSERT_NE(quick, nullptr);
    auto tap = [this](CPanelTransformCard* card) {
        ASSERT_NE(card, nullptr);
        PressNode(card->GetNodeAt(CPanelTransformCard::kCheck));
    };
    auto key = [](int slot) {
        return plat::store::UserDefault::getInstance()->getIntegerForKey(
            (std::to_string(kUser) + "_transform_quick_slot_" + std::to_string(slot)).c_str(), -1);
    };
    EXPECT_EQ(quick->GetCard(5)->GetTransformId(), 1);
    ASSERT_EQ(list->GetCard(1)->GetTransformId(), 1);
    tap(list->GetCard(1));
    EXPECT_TRUE(quick->IsQuickReady());
    EXPECT_EQ(Text(quick, 1371), "Wolf");
    tap(quick->GetCard(2));
    EXPECT_FALSE(quick->IsQuickReady());
    EXPECT_EQ(quick->GetCard(2)->GetTransformId(), 1);
    EXPECT_EQ(key(2), 1);
    EXPECT_EQ(key(5), 0) << "moved, not copied";
    tap(quick->GetCard(2)); // chosen
    EXPECT_EQ(key(2), 1);
    tap(quick->GetCard(2)); // chosen again: emptied
    EXPECT_EQ(key(2), 0);
    EXPECT_EQ(quick->GetCard(2)->GetTransformData(), nullptr);
    // Armed with a card the player then stops owning: slot taps do nothing.
    tap(list->GetCard(0));
    ASSERT_TRUE(quick->IsQuickReady());
    Own({{list->GetSelectId(), 0}});
    tap(quick->GetCard(0));
    EXPECT_TRUE(quick->IsQuickReady());
    EXPECT_EQ(key(0), 0);
}

// The collection page: the player's race's collections as rows, the first opened at once with its
// members and its first member in the skeleton view; the options button shows and hides the panel.
TEST_F(TransformWindowTest, CollectionPageOpensARowAndShowsItsFirstMember) {
    Own({{1, 1}});
    SetCollectionState(1, true);
    CTabTransformCollection* tab = OpenCollectionPage();
    ASSERT_NE(tab, nullptr);
    CWndTransformWindow2* window = CWndTransformWindow2::GetInstance();
    EXPECT_FALSE(window->GetAttackCombo()->isVisible());
    EXPECT_TRUE(window->GetCollectionCombo()->isVisible());
    ASSERT_TRUE(tab->IsExpanded());
    EXPECT_EQ(tab->GetExpandedIndex(), 0);
    ASSERT_NE(tab->GetDownList(), nullptr);
    EXPECT_EQ(tab->GetDownList()->GetCard(0)->GetTransformId(), 1);
    EXPECT_TRUE(tab->GetDownList()->GetCard(0)->GetSelect());
    ASSERT_NE(tab->GetView().GetSkeleton(), nullptr) << "the first member's skeleton";
    EXPECT_EQ(Text(tab, CTabTransformCollection::kName), "Wolf");
    EXPECT_FALSE(Visible(tab, CTabTransformCollection::kPrev)) << "three collections: one page";
    // The second member, not owned: its silhouette.
    tab->SetSelectTransform(tab->GetDownList()->GetCard(1));
    EXPECT_NE(tab->GetView().GetSilhouette(), nullptr);
    EXPECT_EQ(Text(tab, CTabTransformCollection::kName), "Imp");
    // The options panel alternates with the button's caption.
    Press(tab, CTabTransformCollection::kOptionsButton);
    EXPECT_TRUE(tab->GetOptionPanel()->isVisible());
    EXPECT_EQ(Caption(tab, CTabTransformCollection::kOptionsButton), "활성 옵션 닫기");
    Press(tab, CTabTransformCollection::kOptionsButton);
    EXPECT_FALSE(tab->GetOptionPanel()->isVisible());
    EXPECT_EQ(Caption(tab, CTabTransformCollection::kOptionsButton), "활성 옵션 보기");
    // The open row tapped again closes: its member's name goes, its skeleton view stays as it was.
    auto* list = dynamic_cast<CListControl*>(tab->GetNodeAt(CTabTransformCollection::kList));
    ASSERT_NE(list, nullptr);
    CEvent again(CTabTransformCollection::kList, list->GetItemAt(0), 0);
    tab->OnList_Listctrl1(&again);
    EXPECT_FALSE(tab->IsExpanded());
    EXPECT_EQ(tab->GetDownList(), nullptr);
    EXPECT_NE(tab->GetView().GetSkeleton(), nullptr);
    EXPECT_NE(tab->GetView().GetSilhouette(), nullptr);
    EXPECT_EQ(Text(tab, CTabTransformCollection::kName), "");
}

// Eleven collections make two pages; only a list made anew opens its first row: a page step shows the
// page with no member row open and leaves the last member's skeleton view as it was.
TEST_F(TransformWindowTest, APageStepOpensNoMemberRow) {
    dir.write("configure/proptransform.dat", TransformTableFile(8));
    static_cast<CPropBase*>(CPropTransform::GetInstance())->Clear();
    ASSERT_TRUE(static_cast<CPropBase*>(CPropTransform::GetInstance())->Load());
    Own({{1, 1}});
    CTabTransformCollection* tab = OpenCollectionPage();
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->IsExpanded()) << "the new list opens its first row";
    EXPECT_EQ(Text(tab, CTabTransformCollection::kPage), "1/2");
    ASSERT_NE(tab->GetView().GetSkeleton(), nullptr);
    const unsigned shown = tab->GetView().GetSkeleton()->serial();
    const struct {
        int button;
        const char* page;
    } steps[] = {{CTabTransformCollection::kNext, "2/2"}, {CTabTransformCollection::kPrev, "1/2"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.page);
        Press(tab, step.button);
        EXPECT_EQ(Text(tab, CTabTransformCollection::kPage), step.page);
        EXPECT_FALSE(tab->IsExpanded());
        EXPECT_EQ(tab->GetDownList(), nullptr);
        ASSERT_NE(tab->GetView().GetSkeleton(), nullptr);
        EXPECT_EQ(tab->GetView().GetSkeleton()->serial(), shown) << "the last skeleton view stays";
    }
    // The row at the old open place opens when tapped.
    auto* list = dynamic_cast<CListControl*>(tab->GetNodeAt(CTabTransformCollection::kList));
    ASSERT_NE(list, nullptr);
    CEvent tap(CTabTransformCollection::kList, list->GetItemAt(0), 0);
    tab->OnList_Listctrl1(&tap);
    EXPECT_TRUE(tab->IsExpanded());
    EXPECT_EQ(tab->GetExpandedIndex(), 0);
}

// The collection combo lists the active collections or the others (inactive or without a state); the
// filter both pages share stays as chosen while the card list is on a page without the attack filter
// and returns to all on its info page.
TEST_F(TransformWindowTest, CollectionFilterAndTheSharedComboFilter) {
    SetCollectionState(1, true);
    SetCollectionState(3, false);
    auto* window = dynamic_cast<CWndTransformWindow2*>(Open("CWndTransformWindow2"));
    ASSERT_NE(window, nullptr);
    host.frames(3, 1.0f / 30);
    Press(CTabTransformList::GetInstance(), CTabTransformList::kTabQuick);
    Press(window, CWndTransformWindow2::kTabCollections);
    CTabTransformCollection* tab = CTabTransformCollection::GetInstance();
    ASSERT_NE(tab, nullptr);
    auto rows = [tab] {
        std::vector<int> ids;
        auto* list = dynamic_cast<CListControl*>(tab->GetNodeAt(CTabTransformCollection::kList));
        for (int i = 0; list && i < list->GetListItemCount(); ++i)
            if (auto* panel = dynamic_cast<CPanelControl*>(list->GetItemAt(i)); panel && !panel->IsSubPanel())
                ids.push_back(panel->getTag());
        return ids;
    };
    EXPECT_EQ(rows(), (std::vector<int>{1, 2, 3}));
    const struct {
        int filter;
        std::vector<int> ids;
    } cases[] = {{1, {1}}, {2, {2, 3}}, {0, {1, 2, 3}}, {2, {2, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        Choose(window->GetCollectionCombo(), c.filter);
        EXPECT_EQ(rows(), c.ids);
    }
    Press(window, CWndTransformWindow2::kTabCards);
    EXPECT_EQ(window->GetComboFilter(), 2) << "the quick-slot page does not apply it";
    EXPECT_EQ(CTabTransformList::GetInstance()->GetSubTab(), CTabTransformList::kSubQuick);
    Press(CTabTransformList::GetInstance(), CTabTransformList::kTabInfo);
    EXPECT_EQ(CTabTransformList::GetInstance()->GetSubTab(), CTabTransformList::kSubInfo);
    EXPECT_EQ(window->GetComboFilter(), 0);
}

} // namespace
