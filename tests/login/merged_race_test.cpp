// The race choice after a server merge and the placement of waiting characters, through the host.
#include "character_fixture.h"
#include "login/WndServerIntegratedRaceSelect.h"
#include "ui/CheckControl.h"
#include "ui/controls/LabelControl.h"

using namespace nettest;
using namespace chartest;

namespace {

class MergedRaceTest : public CharacterSelectTest {
protected:
    static CharRecord Waiting(int slot, int cls, const std::string& name) {
        CharRecord record = Character(slot, cls, name, 0);
        record.merge = 2;
        record.id = 0x9000u + static_cast<unsigned>(slot);
        return record;
    }
    static std::string LabelText(CFrameLayer* window, int id) {
        auto* label = dynamic_cast<CLabelControl*>(window->GetControlAt(static_cast<unsigned>(id)));
        return label ? label->GetString() : std::string("(none)");
    }
    void TapCheck(CPanelServerIntegratedRaceSelectPopupList2* row) {
        stage->Settle();
        stage->Tap(row->GetControlAt(1144));
        stage->Settle();
    }
};

} // namespace

TEST_F(MergedRaceTest, CountsChoiceAndTheForcedPlacement) {
    // Five slayers and three vampires all wait; the server names no open race.
    std::vector<CharRecord> records;
    for (int i = 0; i < 5; ++i) records.push_back(Waiting(i, 1, "S" + std::to_string(i)));
    for (int i = 0; i < 3; ++i) records.push_back(Waiting(5 + i, 6, "V" + std::to_string(i)));
    game.sendPacket(4096, CharList(records, 2, 0, {0}));
    ASSERT_TRUE(Until([] { return CWndServerIntegratedRaceSelect::GetInstance() != nullptr; }));
    stage->Settle();
    CWndServerIntegratedRaceSelect* races = CWndServerIntegratedRaceSelect::GetInstance();
    EXPECT_EQ(LabelText(races, 1393), "5명");
    EXPECT_EQ(LabelText(races, 1407), "3명");

    // Choosing the vampires asks; Cancel keeps the choice open, OK rebuilds the select window.
    TapControl(races, 1576);
    CWndServerIntegratedRaceSelectAlert* alert = CWndServerIntegratedRaceSelectAlert::GetInstance();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(LabelText(alert, 1382), "뱀파이어");
    TapControl(alert, 1078);
    EXPECT_EQ(CWndServerIntegratedRaceSelectAlert::GetInstance(), nullptr);
    ASSERT_NE(CWndServerIntegratedRaceSelect::GetInstance(), nullptr);
    TapControl(races, 1576);
    TapControl(CWndServerIntegratedRaceSelectAlert::GetInstance(), 1484);
    EXPECT_EQ(CWndServerIntegratedRaceSelect::GetInstance(), nullptr);
    CWndCharacterSelect* select = CWndCharacterSelect::GetInstance();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->GetShownRace(), 2);

    // No active vampire: the forced placement, two free slots, three waiting rows.
    CWndServerIntegratedRaceSelectPopup2* popup = CWndServerIntegratedRaceSelectPopup2::GetInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsFirstSelect());
    EXPECT_EQ(popup->GetFreeSlot(), 2);
    ASSERT_EQ(popup->GetWaitRows().size(), 3u);
    EXPECT_EQ(LabelText(popup, 1409), "(0/2)");
    EXPECT_FALSE(Enabled(popup, 1043));
    stage->Settle();
    TapCheck(popup->GetWaitRows()[2]);
    EXPECT_EQ(LabelText(popup, 1409), "(1/2)");
    EXPECT_FALSE(Enabled(popup, 1043));
    TapCheck(popup->GetWaitRows()[0]);
    EXPECT_TRUE(Enabled(popup, 1043));
    TapCheck(popup->GetWaitRows()[1]);
    EXPECT_FALSE(popup->GetWaitRows()[1]->IsCheck()) << "a tick past the free slots is taken back";
    EXPECT_EQ(LabelText(popup, 1409), "(2/2)");

    // Confirm sends the ticked ids in row order.
    game.expectPacket(376, Body().u8(2).u64(0x9005).u64(0x9007));
    TapControl(popup, 1043);
    EXPECT_TRUE(Settle(game));
    EXPECT_EQ(CWndServerIntegratedRaceSelectPopup2::GetInstance(), nullptr);
}

TEST_F(MergedRaceTest, RowsKeepTheirRecordWhenANewListArrives) {
    CWndCharacterSelect* select = Show({Character(0, 1, "Aria", 5), Waiting(1, 1, "Bran")}, 4, 1);
    ASSERT_TRUE(Visible(select, 1434));
    TapControl(select, 1434);
    CWndServerIntegratedRaceSelectPopup2* popup = CWndServerIntegratedRaceSelectPopup2::GetInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsFirstSelect());
    ASSERT_EQ(popup->GetWaitRows().size(), 1u);
    CPanelServerIntegratedRaceSelectPopupList2* row = popup->GetWaitRows()[0];

    // A new list replaces the select window and its records; the open row still reads its own copy.
    Show({Character(0, 1, "Aria", 5), Waiting(1, 1, "Bran"), Character(2, 1, "Cyd", 0)}, 4, 1);
    ASSERT_NE(row->GetInfo(), nullptr);
    EXPECT_EQ(row->GetInfo()->m_strName, "Bran");
    EXPECT_EQ(row->GetUserId(), 0x9001u);
    EXPECT_EQ(LabelText(row, 1371), "Bran");

    // Nothing ticked: confirm stays disabled and sends nothing; one tick enables it.
    EXPECT_FALSE(Enabled(popup, 1043));
    const size_t before = Received();
    TapControl(popup, 1043);
    EXPECT_TRUE(Settle(game));
    EXPECT_EQ(Sent(before), std::vector<uint16_t>{});
}

TEST_F(MergedRaceTest, ThePlacementSendsAtMost255Ids) {
    std::vector<unsigned long long> ids;
    for (unsigned long long i = 1; i <= 300; ++i) ids.push_back(i);
    Body expected;
    expected.u8(255);
    for (uint64_t i = 1; i <= 255; ++i) expected.u64(i);
    game.expectPacket(376, expected);
    g_NetGame.SendUpdateMergeFlag(ids);
    EXPECT_TRUE(Settle(game));
    const size_t before = Received();
    g_NetGame.SendUpdateMergeFlag({});
    EXPECT_TRUE(Settle(game));
    EXPECT_EQ(Sent(before), std::vector<uint16_t>{});
}
