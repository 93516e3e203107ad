// The buff popup: the time left in whole hours, minutes or seconds, "-" without a time, and a row for
// each buff item that comes and goes with the player's buff list.
#include "menus/WndHudBuffPopup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/ListControl.h"
#include "controls/TextBox.h"
#include "data/PropItem.h"
#include "data/PropManager.h"
#include "features/PropBibleWar.h"
#include "features/PropPet.h"
#include "support/FeatureTableWriter.h"
#include "support/FieldWindowLayouts.h"
#include "support/TableWriter.h"
#include "support/WindowStage.h"
#include "ui/WndAlert.h"
#include "ui/window_fixture.h"
#include "world/Buff.h"
#include "world/User2D.h"

namespace {

TEST(BuffPopupTime, WholeUnitsOfTheTimeLeftOrADashWithoutOne) {
    // The time left and the time kind are tested together, since either can lead to the dash.
    struct Case {
        double remaining;
        int timeKind;
        const char* text;
    };
    // The largest unit that fits is used and the rest is cut off, not rounded: 3599 / 60 = 59.98
    // reads 59 minutes, 7322 / 3600 = 2.03 reads 2 hours and 59.9 reads 59 seconds. The units
    // change exactly at 60 and 3600. A time of 0 is still a time and reads 0 seconds; a negative
    // one gives the dash, and so does time kind 2 however much is left.
    for (const Case& c : {Case{3600, 0, "1\n시간"}, Case{3599, 0, "59\n분"}, Case{59, 0, "59\n초"},
                          Case{60, 0, "1\n분"}, Case{7322, 0, "2\n시간"}, Case{59.9, 0, "59\n초"}, Case{0, 0, "0\n초"},
                          Case{600, 2, "-"}, Case{-1, 0, "-"}}) {
        SCOPED_TRACE(c.remaining);
        EXPECT_EQ(CWndHudBuffPopupList::TimeText(c.remaining, c.timeKind), c.text);
    }
}

// kAura gets time kind 2 in the item table; the other two run out.
constexpr int kShield = 931, kHaste = 932, kAura = 933;

// Loads three buff items and makes m_player the active player, whose buff list the popup follows.
class BuffPopup : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        WriteImage("interface/butt_alert.png", 300, 40);
        WriteLayouts(umbtest::FieldWindowLayouts());
        std::vector<umbtest::ItemRecord> items;
        for (int index : {kShield, kHaste, kAura}) {
            umbtest::ItemRecord r;
            r.prop.index = index, r.prop.groupId = index, r.prop.buffType = index == kAura ? 2 : 0;
            // A full time far below the 3599 s a test gives a buff: a row that read the record
            // instead of the buff would show 1 minute, not 59.
            r.buffTime = 100;
            items.push_back(r);
        }
        dir.write("configure/propitem.dat", umbtest::BuildItemFile({}, items));
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(CPropItem::GetInstance()->Load());
        m_player.SetId(0x7000);
        m_player.ApplyActiveObj();
    }
    void TearDown() override {
        // The windows go first, while the player and the item table they depend on still exist.
        WindowTest::TearDown();
        CObj2D::ClearActiveObj();
        CPropManager::DestroyInstance();
    }
    // A row's tag is the index of its buff, so the tags in list order tell which buffs have rows
    // and where.
    std::vector<int> RowTags(CWndHudBuffPopup* popup) const {
        std::vector<int> tags;
        for (int i = 0; i < popup->GetList()->GetListItemCount(); ++i)
            tags.push_back(popup->GetList()->GetItemAt(i)->getTag());
        return tags;
    }
    CUser2D m_player;
};

TEST_F(BuffPopup, RowsFollowThePlayersBuffsAndShowTheirTimeLeft) {
    // One second short of an hour, so the row has to read in minutes.
    m_player.GetBuff()->Add(kShield, 3599, 0, 0, false, false);
    m_player.GetBuff()->Add(kAura, 600, 0, 0, false, false);
    auto* popup = dynamic_cast<CWndHudBuffPopup*>(Open("CWndHudBuffPopup"));
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetList(), nullptr);
    // The frames let the popup build and fill its rows from the player's list; their length of 0
    // keeps the buffs' times as given.
    host.frame(0);
    host.frame(0);
    EXPECT_EQ(RowTags(popup), (std::vector<int>{kShield, kAura}));
    ASSERT_NE(popup->FindRow(kShield), nullptr);
    EXPECT_TRUE(popup->FindRow(kShield)->IsFilled());
    EXPECT_EQ(popup->FindRow(kShield)->GetTimeText(), "59\n분");
    // 600 s are left, which would read 10 minutes if the record's time kind did not rule.
    EXPECT_EQ(popup->FindRow(kAura)->GetTimeText(), "-") << "a buff shown without a time";

    // Two buff items of one kind share a row; a buff gone takes its row with it.
    m_player.GetBuff()->Add(kHaste, 59, 0, 0, false, false);
    // Same index under another key: the list holds two buffs, while the rows go by index.
    m_player.GetBuff()->Add(kHaste, 59, 7, 0, false, false);
    m_player.GetBuff()->Delete(kShield, 0);
    host.frame(0);
    host.frame(0);
    // kAura moves up into the place kShield left, and kHaste comes once, at the end.
    EXPECT_EQ(RowTags(popup), (std::vector<int>{kAura, kHaste}));
    EXPECT_EQ(popup->FindRow(kHaste)->GetTimeText(), "59\n초");
}

// The pet buff (21614), which the player carries while a pet is out, names the pet by its own record, not
// by the item the pet comes from.
TEST_F(BuffPopup, ThePetBuffNamesThePetOfItsOwnRecord) {
    // The test adds no buff itself: the row has to come from the pet the player is given below.
    constexpr int kPetBuff = 21614;
    std::vector<umbtest::ItemRecord> items(2);
    items[0].prop.index = kPetBuff, items[0].prop.groupId = kPetBuff;
    items[1].prop.index = kHaste, items[1].prop.groupId = kHaste;
    for (umbtest::ItemRecord& item : items) item.buffTime = 100;
    // Overwrites the file SetUp loaded. The table keeps its file name, so Load reads the new
    // records.
    dir.write("configure/propitem.dat", umbtest::BuildItemFile({}, items));
    ASSERT_TRUE(CPropItem::GetInstance()->Load());
    umbtest::PetFile pets;
    PropPet pet;
    // The pet comes from item kHaste but has a name of its own, so a text built from the item
    // would not match.
    pet.petId = 5, pet.itemId = kHaste, pet.name = "Pup";
    pets.pets = {pet};
    dir.write("configure/proppet.dat", umbtest::BuildPetFile(pets));
    CPropPet::GetInstance()->SetFileName("configure/proppet.dat");
    ASSERT_TRUE(CPropPet::GetInstance()->Load());
    // The first number is the petId of the record above, which is how the popup can find the name.
    m_player.SetPetInfo(5, 100);
    auto* popup = dynamic_cast<CWndHudBuffPopup*>(Open("CWndHudBuffPopup"));
    ASSERT_NE(popup, nullptr);
    host.frame(0);
    host.frame(0);
    CWndHudBuffPopupList* row = popup->FindRow(kPetBuff);
    ASSERT_NE(row, nullptr);
    auto* text = dynamic_cast<CTextBox*>(row->GetNodeAt(CWndHudBuffPopupList::kText));
    ASSERT_NE(text, nullptr);
    // The name in the pet's record follows a fixed prefix.
    EXPECT_EQ(text->GetString(), "펫 : Pup");
    // The pet table was loaded by this test and not by the fixture, so it is dropped here.
    CPropPet::DestroyInstance();
}

// The bible war's buffs in the popup: the marked buff and the balance buff may be given up, others not;
// the delete button asks, and Yes sends the removal; the bible buff's row reads the war's text.
class BibleBuffPopup : public BuffPopup, public IBuffPopupBibleWar {
protected:
    void SetUp() override {
        BuffPopup::SetUp();
        // BuffPopup::SetUp has written the field layouts already; they are written again with the
        // message box added, which the delete button's question needs.
        std::vector<umbtest::UiWindow> layouts = umbtest::FieldWindowLayouts();
        layouts.push_back(umbtest::MessageBoxLayout());
        WriteLayouts(layouts);
        umbtest::BibleWarFile file;
        // kMarkedBuff counts from 1 and the values from 0, hence the - 1.
        file.summary.values[PropBibleWarSummary::kMarkedBuff - 1] = kHaste;
        file.balanceBuff = kAura;
        dir.write("configure/propbiblewar.dat", umbtest::BuildBibleWarFile(file));
        CPropBibleWar* table = CPropBibleWar::GetInstance();
        table->SetFileName("configure/propbiblewar.dat");
        ASSERT_TRUE(table->Load());
        // The setter returns the one in place before, which TearDown puts back.
        m_pBefore = SetBuffPopupBibleWar(this);
    }
    void TearDown() override {
        // Done first, so that the popup code holds no pointer to this fixture once it is
        // destroyed.
        SetBuffPopupBibleWar(m_pBefore);
        CPropBibleWar::DestroyInstance();
        BuffPopup::TearDown();
    }
    // The index is part of the text, so a test can tell which buff the popup asked about.
    std::string GetBuffText(int buffIndex) override { return "text of " + std::to_string(buffIndex); }
    void SendBuffDelete(int buffIndex) override { m_vecSent.push_back(buffIndex); }
    // A missing row or button counts as not shown, so a test should first make sure that the row
    // exists.
    static bool DeleteShown(CWndHudBuffPopupList* row) {
        plat::scene::Node* remove = row ? row->GetNodeAt(CWndHudBuffPopupList::kDelete) : nullptr;
        return remove && remove->isVisible();
    }

    IBuffPopupBibleWar* m_pBefore = nullptr;
    std::vector<int> m_vecSent;
};

TEST_F(BibleBuffPopup, TheWarsOwnBuffsAskBeforeTheirRemovalGoesOut) {
    m_player.GetBuff()->Add(kShield, 100, 0, 0, false, false);
    // The last argument marks this one as a bible buff, which gives its row the war's text. kAura
    // goes without the mark, so its delete button rests on the table's balance buff alone.
    m_player.GetBuff()->Add(kHaste, 100, 0, 0, false, true);
    m_player.GetBuff()->Add(kAura, 100, 0, 0, false, false);
    auto* popup = dynamic_cast<CWndHudBuffPopup*>(Open("CWndHudBuffPopup"));
    ASSERT_NE(popup, nullptr);
    host.frames(10, 1.0f / 30);
    // Asserted before the buttons are looked at, since DeleteShown would also be false for a row
    // that is not there.
    ASSERT_EQ(RowTags(popup), (std::vector<int>{kShield, kHaste, kAura}));
    EXPECT_FALSE(DeleteShown(popup->FindRow(kShield)));
    EXPECT_TRUE(DeleteShown(popup->FindRow(kHaste))) << "the marked buff";
    EXPECT_TRUE(DeleteShown(popup->FindRow(kAura))) << "the balance buff";
    auto* text = dynamic_cast<CTextBox*>(popup->FindRow(kHaste)->GetNodeAt(CWndHudBuffPopupList::kText));
    ASSERT_NE(text, nullptr);
    // 932 is kHaste. The line break before it shows that the war's text is put on a line of its
    // own after other text.
    EXPECT_NE(text->GetString().find("\ntext of 932"), std::string::npos) << "a bible buff reads the war's text";

    // No: nothing goes. Yes: the removal of that buff; the row stays until the server removes the buff.
    for (const int answer : {static_cast<int>(CWndAlert::ALERT_NO), static_cast<int>(CWndAlert::ALERT_YES)}) {
        SCOPED_TRACE(answer);
        // The row is looked up anew for each answer, as frames have run since the last one.
        PressNode(popup->FindRow(kHaste)->GetControlAt(CWndHudBuffPopupList::kDelete));
        CWndAlert* box = CWndAlert::GetInstance();
        ASSERT_NE(box, nullptr);
        // The key tells this question from any other alert that could be open.
        EXPECT_TRUE(box->IsSameKey("OnButton_BuffDeletePop"));
        // The answer's number also picks the button to press in the box.
        PressNode(ItemOf(box, answer));
        host.frames(2, 1.0f / 30);
        EXPECT_EQ(CWndAlert::GetInstance(), nullptr) << "the answer closes the box";
        ASSERT_NE(CWndHudBuffPopup::GetInstance(), nullptr) << "answering keeps the popup";
    }
    // One entry after both rounds: No added nothing and Yes added the buff exactly once.
    EXPECT_EQ(m_vecSent, std::vector<int>{kHaste});
    // Sending the removal leaves the player's list as it is, and the rows follow that list.
    EXPECT_EQ(RowTags(popup), (std::vector<int>{kShield, kHaste, kAura}));
}

} // namespace
