// The merged-server race choice and the placement of waiting characters, played through the host
// against the scripted game server: the list arrives as message 4096, the player taps the windows, the
// test reads the node tree and what the server received.
#include <functional>

#include "character_fixture.h"
#include "controls/ListControl.h"
#include "features/PropTier.h"
#include "menus/WndTargetPlayerInfo.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "support/FeatureTableWriter.h"
#include "support/ImageFixtures.h"
#include "support/WindowStage.h"
#include "ui/CheckControl.h"

using namespace nettest;
using namespace chartest;

namespace {

umbtest::UiControl Ctl(int16_t id, int16_t kind, int16_t left, int16_t top, int16_t width = 120, int16_t height = 40,
                       bool group = false) {
    const char* image = kind == 7                                            ? "butt_alert.png"
                        : kind == 8 || kind == 35 || kind == 9 || kind == 10 ? "check_alert.png"
                                                                             : "";
    umbtest::UiControl control = umbtest::Control(id, kind, left, top, width, height, image, "");
    if (kind == 9 || kind == 10 || kind == 35) control.imageStyle = 0;
    control.group = group;
    return control;
}

class MergedRaceTest : public CharacterSelectTest {
protected:
    // The select window's layouts with the merged-server windows and their rows in place of the empty
    // placement popup.
    std::vector<umbtest::UiWindow> Layouts() const override {
        std::vector<umbtest::UiWindow> layouts;
        for (const umbtest::UiWindow& window : CharacterSelectTest::Layouts())
            if (window.id != 1592) layouts.push_back(window);
        layouts.push_back(umbtest::Window(1588, 1280, 720,
                                          {Ctl(1575, 9, 100, 100, 180, 30, true), Ctl(1576, 9, 700, 100, 180, 30),
                                           Ctl(1054, 7, 100, 200), Ctl(1055, 7, 700, 200), Ctl(1393, 4, 100, 300),
                                           Ctl(1407, 4, 700, 300), Ctl(1043, 7, 20, 20)}));
        layouts.push_back(umbtest::Window(1589, 400, 300,
                                          {Ctl(1382, 4, 20, 20, 360), Ctl(1484, 7, 40, 200), Ctl(1078, 7, 240, 200)}));
        layouts.push_back(umbtest::Window(1590, 500, 660, {Ctl(1423, 12, 20, 60, 440, 580)}));
        layouts.push_back(umbtest::Window(1592, 500, 660,
                                          {Ctl(1686, 10, 20, 10, 180, 30, true), Ctl(1690, 10, 220, 10, 180, 30),
                                           Ctl(1423, 12, 20, 60, 440, 500), Ctl(1408, 4, 20, 570, 100),
                                           Ctl(1409, 4, 140, 570, 100), Ctl(1043, 7, 300, 600)}));
        const std::vector<umbtest::UiControl> row = {Ctl(1371, 4, 80, 10, 150, 30), Ctl(1382, 4, 240, 10, 80, 30),
                                                     Ctl(1393, 4, 240, 10, 80, 30), Ctl(1043, 7, 330, 10, 50, 40)};
        layouts.push_back(umbtest::Window(1593, 420, 60, row));
        layouts.push_back(umbtest::Window(1594, 420, 60,
                                          {Ctl(1371, 4, 80, 10, 150, 30), Ctl(1393, 4, 240, 10, 80, 30),
                                           Ctl(1054, 7, 300, 10, 50, 40), Ctl(1144, 8, 370, 15, 30, 30)}));
        return layouts;
    }

    static CharRecord Waiting(int slot, int cls, const std::string& name) {
        CharRecord record = Character(slot, cls, name, 0);
        record.merge = 2;
        return record;
    }

    // Ticks (or unticks) row `index` of the placement popup as the player does.
    void Tick(size_t index) {
        CWndServerIntegratedRaceSelectPopup2* popup = CWndServerIntegratedRaceSelectPopup2::GetInstance();
        ASSERT_NE(popup, nullptr);
        ASSERT_LT(index, popup->GetWaitRows().size());
        CCheckControl* check = popup->GetWaitRows()[index]->GetCheck();
        ASSERT_NE(check, nullptr);
        ASSERT_NE(check->GetToggle(), nullptr);
        stage->Settle();
        stage->Tap(check->GetToggle());
        stage->Settle();
    }
    static std::vector<bool> Ticks() {
        std::vector<bool> ticks;
        if (CWndServerIntegratedRaceSelectPopup2* popup = CWndServerIntegratedRaceSelectPopup2::GetInstance())
            for (const CPanelServerIntegratedRaceSelectPopupList2* row : popup->GetWaitRows())
                ticks.push_back(row->IsCheck());
        return ticks;
    }
    // The packets of `code` the server received since `from`, waiting until `count` of them came.
    std::vector<umbtest::NetPacket> Packets(uint16_t code, size_t from, size_t count) {
        std::vector<umbtest::NetPacket> found;
        const auto collect = [&] {
            found.clear();
            for (const umbtest::NetPacket& packet : ReceivedSince(from))
                if (packet.code == code) found.push_back(packet);
            return found.size() >= count;
        };
        EXPECT_TRUE(Until(collect)) << "code " << code;
        return found;
    }

    static std::string LabelOf(CFrameLayer* window, int id) {
        auto* label = dynamic_cast<CLabelControl*>(window ? window->GetNodeAt(static_cast<unsigned>(id)) : nullptr);
        return label ? label->GetString() : std::string("(none)");
    }
    static bool ControlEnabled(CFrameLayer* window, int id) {
        auto* control = dynamic_cast<CBaseControl*>(window->GetControlAt(static_cast<unsigned>(id)));
        return control && control->IsEnabled();
    }
    // The rows of a popup's list, of one row class, in list order.
    template <class Row> static std::vector<Row*> Rows(CFrameLayer* window) {
        std::vector<Row*> rows;
        auto* list = dynamic_cast<CListControl*>(window ? window->GetNodeAt(1423) : nullptr);
        if (!list) return rows;
        std::function<void(plat::scene::Node*)> find = [&](plat::scene::Node* node) {
            if (auto* row = dynamic_cast<Row*>(node)) {
                rows.push_back(row);
                return;
            }
            for (plat::scene::Node* child : node->getChildren()) find(child);
        };
        for (int i = 0; i < list->GetListItemCount(); ++i) find(list->GetItemAt(i));
        return rows;
    }
    static std::string TextureOf(CFrameLayer* row, int id) {
        auto* sprite = dynamic_cast<plat::scene::Sprite*>(row->GetNodeAt(static_cast<unsigned>(id)));
        if (!sprite) return "(no sprite)";
        return sprite->getTexture() ? sprite->getTexture()->getDebugName() : "(none)";
    }
    static std::vector<std::string> RowNames(CFrameLayer* window) {
        std::vector<std::string> names;
        auto* list = dynamic_cast<CListControl*>(window->GetNodeAt(1423));
        if (!list) return names;
        // Each row's window lies somewhere inside its panel.
        std::function<void(plat::scene::Node*)> find = [&](plat::scene::Node* node) {
            if (auto* row = dynamic_cast<CPanelServerIntegratedRaceSelectPopupList*>(node)) {
                names.push_back(LabelOf(row, 1371));
                return;
            }
            for (plat::scene::Node* child : node->getChildren()) find(child);
        };
        for (int i = 0; i < list->GetListItemCount(); ++i) find(list->GetItemAt(i));
        return names;
    }
};

} // namespace

TEST_F(MergedRaceTest, CountsListsAndTheRaceConfirmation) {
    // Five waiting slayers, three waiting vampires and one character of no race: every one waits and no
    // race is open, so the race choice opens over the select window.
    std::vector<CharRecord> records;
    for (int i = 0; i < 5; ++i) records.push_back(Waiting(i, 1, "S" + std::to_string(i)));
    for (int i = 0; i < 3; ++i) records.push_back(Waiting(5 + i, 6, "V" + std::to_string(i)));
    records.push_back(Waiting(8, 4, "Nobody"));
    Show(records, 6, 0);
    CWndServerIntegratedRaceSelect* races = CWndServerIntegratedRaceSelect::GetInstance();
    ASSERT_NE(races, nullptr);
    EXPECT_EQ(LabelOf(races, 1393), "5명");
    EXPECT_EQ(LabelOf(races, 1407), "3명");

    // The list buttons list one race each, in list order; the character of no race is in neither.
    TapControl(races, 1055);
    ASSERT_NE(CWndServerIntegratedRaceSelectPopup::GetInstance(), nullptr);
    EXPECT_EQ(RowNames(CWndServerIntegratedRaceSelectPopup::GetInstance()),
              (std::vector<std::string>{"V0", "V1", "V2"}));
    CRootLayer::GetInstance()->DeleteFrame("CWndServerIntegratedRaceSelectPopup");
    TapControl(races, 1054);
    EXPECT_EQ(RowNames(CWndServerIntegratedRaceSelectPopup::GetInstance()).size(), 5u);
    CRootLayer::GetInstance()->DeleteFrame("CWndServerIntegratedRaceSelectPopup");

    // Choosing the vampires asks with the race's name; Cancel keeps the race choice.
    TapControl(races, 1576);
    CWndServerIntegratedRaceSelectAlert* alert = CWndServerIntegratedRaceSelectAlert::GetInstance();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(LabelOf(alert, 1382), "뱀파이어");
    TapControl(alert, 1078);
    EXPECT_EQ(CWndServerIntegratedRaceSelectAlert::GetInstance(), nullptr);
    ASSERT_EQ(CWndServerIntegratedRaceSelect::GetInstance(), races);

    // OK on the slayers: the race choice goes and the select window shows them, with the forced
    // placement (no slayer is active yet).
    const size_t before = Received();
    TapControl(races, 1575);
    TapControl(CWndServerIntegratedRaceSelectAlert::GetInstance(), 1484);
    EXPECT_EQ(CWndServerIntegratedRaceSelectAlert::GetInstance(), nullptr);
    EXPECT_EQ(CWndServerIntegratedRaceSelect::GetInstance(), nullptr);
    ASSERT_NE(CWndCharacterSelect::GetInstance(), nullptr);
    EXPECT_EQ(CWndCharacterSelect::GetInstance()->GetShownRace(), 1);
    CWndServerIntegratedRaceSelectPopup2* popup = CWndServerIntegratedRaceSelectPopup2::GetInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsFirstSelect());
    EXPECT_EQ(popup->GetWaitRows().size(), 5u);
    EXPECT_TRUE(Settle(game));
    EXPECT_EQ(Sent(before), std::vector<uint16_t>{}) << "the race choice itself is not sent";
}

TEST_F(MergedRaceTest, TheForcedPlacementTakesBackTicksPastTheFreeSlots) {
    struct Case {
        const char* what;
        int openSlots;
        int waiting;              // slayers waiting, none active
        std::vector<size_t> taps; // rows ticked in order
        std::vector<bool> ticks;  // afterwards
        const char* label;
        bool confirm;
    };
    const Case cases[] = {
        {"two free, one waiting: one tick is enough", 2, 1, {0}, {true}, "(1/2)", true},
        {"two free, three waiting: one tick is not", 2, 3, {0}, {true, false, false}, "(1/2)", false},
        {"two free, three waiting: two ticks are", 2, 3, {0, 2}, {true, false, true}, "(2/2)", true},
        {"a third tick is taken back", 2, 3, {0, 2, 1}, {true, false, true}, "(2/2)", true},
        {"no free slot: every tick is taken back", 0, 2, {0, 1}, {false, false}, "(0/0)", false},
        {"untick after the limit", 2, 3, {0, 2, 0}, {false, false, true}, "(1/2)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CharRecord> records;
        for (int i = 0; i < c.waiting; ++i) records.push_back(Waiting(i, 1, "S" + std::to_string(i)));
        records.push_back(Character(5, 6, "Vlad", 0)); // an active vampire: no race choice
        CWndCharacterSelect* select = Show(records, c.openSlots, 1);
        ASSERT_NE(select, nullptr);
        CWndServerIntegratedRaceSelectPopup2* popup = CWndServerIntegratedRaceSelectPopup2::GetInstance();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->IsFirstSelect());
        EXPECT_EQ(LabelOf(popup, 1409), "(0/" + std::to_string(c.openSlots) + ")");
        EXPECT_FALSE(ControlEnabled(popup, 1043));
        for (size_t row : c.taps) Tick(row);
        EXPECT_EQ(Ticks(), c.ticks);
        EXPECT_EQ(LabelOf(popup, 1409), c.label);
        EXPECT_EQ(ControlEnabled(popup, 1043), c.confirm);
        CRootLayer::GetInstance()->DeleteFrame("CWndServerIntegratedRaceSelectPopup2");
    }
}

TEST_F(MergedRaceTest, ConfirmingSendsTheTickedIdsInRowOrder) {
    // One active slayer and three waiting ones in four open slots: the popup opened by the merged
    // button, three free slots, any tick enables confirm.
    std::vector<CharRecord> records = {Character(0, 1, "Aria", 5), Waiting(1, 1, "Bran"), Waiting(2, 1, "Cyd"),
                                       Waiting(3, 1, "Dax"), Waiting(4, 6, "Vlad")};
    records[2].id = 0x1122334455667788ULL;
    CWndCharacterSelect* select = Show(records, 4, 1);
    ASSERT_NE(select, nullptr);
    ASSERT_EQ(CWndServerIntegratedRaceSelectPopup2::GetInstance(), nullptr);
    TapControl(select, 1434);
    CWndServerIntegratedRaceSelectPopup2* popup = CWndServerIntegratedRaceSelectPopup2::GetInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsFirstSelect());
    EXPECT_EQ(popup->GetFreeSlot(), 3);
    ASSERT_EQ(popup->GetWaitRows().size(), 3u);
    Tick(2);
    EXPECT_TRUE(ControlEnabled(popup, 1043));
    Tick(2);
    EXPECT_FALSE(ControlEnabled(popup, 1043)) << "nothing can be sent without a tick";

    // The vampires' tab lists its waiting character, which cannot be ticked here; back on the slayers
    // the ticks are gone.
    TapControl(popup, 1690);
    EXPECT_EQ(popup->GetTabRace(), 2);
    ASSERT_EQ(popup->GetWaitRows().size(), 1u);
    EXPECT_FALSE(popup->GetWaitRows()[0]->GetCheck()->GetEnabled());
    EXPECT_FALSE(Visible(popup, 1409));
    TapControl(popup, 1686);
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, false}));

    Tick(2);
    Tick(1);
    const size_t before = Received();
    TapControl(popup, 1043);
    const std::vector<umbtest::NetPacket> sent = Packets(376, before, 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, Bytes(Body().u8(2).u64(0x1122334455667788ULL).u64(records[3].id)));
    EXPECT_TRUE(sent[0].scrambled);
    EXPECT_EQ(CWndServerIntegratedRaceSelectPopup2::GetInstance(), nullptr);

    // A new character list replaces the select window while a popup is open: the rows keep their own
    // records, not pointers into the list that went.
    TapControl(select, 1434);
    popup = CWndServerIntegratedRaceSelectPopup2::GetInstance();
    ASSERT_NE(popup, nullptr);
    Tick(0);
    Show({Character(0, 1, "Aria", 5)}, 4, 1);
    ASSERT_EQ(CWndServerIntegratedRaceSelectPopup2::GetInstance(), popup);
    ASSERT_EQ(popup->GetWaitRows().size(), 3u);
    EXPECT_EQ(popup->GetWaitRows()[0]->GetInfo()->m_strName, "Bran");
    EXPECT_EQ(popup->GetWaitRows()[1]->GetUserId(), 0x1122334455667788ULL);
}

TEST_F(MergedRaceTest, ThePlacementRequestCarriesAtMost255Ids) {
    struct Case {
        size_t ids;
        size_t sent; // ids in the message; 0: no message
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{255, 255}, Case{300, 255}}) {
        SCOPED_TRACE(c.ids);
        std::vector<unsigned long long> ids;
        for (size_t i = 0; i < c.ids; ++i) ids.push_back(0x10000ULL + i);
        const size_t before = Received();
        NetGame().SendUpdateMergeFlag(ids);
        NetGame().SendCharList(); // a marker behind it
        Packets(4096, before, 1);
        const std::vector<umbtest::NetPacket> sent = Packets(376, before, 0);
        ASSERT_EQ(sent.size(), c.sent > 0 ? 1u : 0u);
        if (c.sent == 0) continue;
        Body body;
        body.u8(static_cast<unsigned>(c.sent));
        for (size_t i = 0; i < c.sent; ++i) body.u64(ids[i]);
        EXPECT_EQ(sent[0].body, Bytes(body));
    }
}

// Each row shows its character's tier from the tier table (icon and name), and keeps the layout's
// where the table has no such tier; its info button opens the player information window over the
// select window's preview player of that character.
TEST_F(MergedRaceTest, RowsShowTheTierAndTheInfoButtonOpensThePlayerInformation) {
    umbtest::TierFile tiers;
    PropTier gold;
    gold.race = 1, gold.group = 3, gold.level = 2, gold.icon = "sl_017";
    tiers.tiers = {gold};
    m_dir.write("configure/proptier.dat", umbtest::BuildTierFile(tiers));
    CPropTier::GetInstance()->SetFileName("configure/proptier.dat");
    ASSERT_TRUE(static_cast<CPropBase*>(CPropTier::GetInstance())->Load());
    const PropTier* record = CPropTier::GetInstance()->GetPropTier(1, 3, 2);
    ASSERT_NE(record, nullptr);
    const std::string title = record->title; // the language's column of the title
    ASSERT_FALSE(title.empty());
    m_dir.write("interface/icon/tier/sl_017.png", umbtest::encodePng(std::vector<uint8_t>(8 * 8 * 4, 90), 8, 8, true));

    CharRecord ranked = Waiting(0, 1, "Ranked");
    ranked.tier = 3, ranked.tierGrade = 2;
    CharRecord unranked = Waiting(1, 1, "Unranked");
    unranked.tier = 9, unranked.tierGrade = 1; // no such tier
    CWndCharacterSelect* select = Show({ranked, unranked, Waiting(2, 6, "Vlad")}, 6, 0);
    ASSERT_NE(select, nullptr);
    CWndServerIntegratedRaceSelect* races = CWndServerIntegratedRaceSelect::GetInstance();
    ASSERT_NE(races, nullptr);
    TapControl(races, 1054);
    const std::vector<CPanelServerIntegratedRaceSelectPopupList*> rows =
        Rows<CPanelServerIntegratedRaceSelectPopupList>(CWndServerIntegratedRaceSelectPopup::GetInstance());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(TextureOf(rows[0], 1540), "interface/icon/tier/sl_017.png");
    EXPECT_EQ(LabelOf(rows[0], 1393), title);
    EXPECT_EQ(TextureOf(rows[1], 1540), "(none)") << "the layout's empty icon stays";
    EXPECT_EQ(LabelOf(rows[1], 1393), "") << "and its empty name";

    ASSERT_NE(select->GetListUser(0), nullptr) << "the preview player of slot 0";
    TapControl(rows[0], 1043);
    auto* info = CWndTargetPlayerInfo::GetInstance();
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->GetUserInfo(), nullptr);
    EXPECT_EQ(info->GetUserInfo()->serial(), select->GetListUser(0)->serial());
    EXPECT_EQ(info->m_anValue[0], 0);
    EXPECT_FALSE(info->m_bShowAttackPower);
    EXPECT_FALSE(info->m_bReleaseUser) << "the select window keeps the player";
    CRootLayer::GetInstance()->DeleteFrame("CWndTargetPlayerInfo");
    ASSERT_NE(select->GetListUser(0), nullptr) << "still the select window's";

    // The placement popup's rows show the tier under their own label id.
    CRootLayer::GetInstance()->DeleteFrame("CWndServerIntegratedRaceSelectPopup");
    TapControl(races, 1575);
    TapControl(CWndServerIntegratedRaceSelectAlert::GetInstance(), 1484);
    CWndServerIntegratedRaceSelectPopup2* popup = CWndServerIntegratedRaceSelectPopup2::GetInstance();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->GetWaitRows().size(), 2u);
    EXPECT_EQ(LabelOf(popup->GetWaitRows()[0], 1404), title);
    EXPECT_EQ(TextureOf(popup->GetWaitRows()[0], 1540), "interface/icon/tier/sl_017.png");
}

TEST_F(MergedRaceTest, BackLeavesForTheTitleWithoutAutomaticLogin) {
    Show({Waiting(0, 1, "Aria"), Waiting(1, 6, "Vlad")}, 4, 0);
    CWndServerIntegratedRaceSelect* races = CWndServerIntegratedRaceSelect::GetInstance();
    ASSERT_NE(races, nullptr);
    CTargetPublisher::GetInstance()->SetAutoLogin(true);
    TapControl(races, 1043);
    EXPECT_FALSE(CTargetPublisher::GetInstance()->IsAutoLogin());
    EXPECT_EQ(Manager()->GetConnectedPlace(), CONNECTTO_TITLE);
}
