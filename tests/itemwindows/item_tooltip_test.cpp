// The item tooltip opened as the bag and the worn items open it: the body by the item's kind, the title,
// the buttons by where it opened, the comparison with the worn item, and following the item by its id.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "data/PropItem.h"
#include "growth/NetMsgServantPet.h"
#include "growth/NetMsgTransForm.h"
#include "hud/HudWindows.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemuse/ItemExecuter.h"
#include "itemwindows/ItemTooltip.h"
#include "itemwindows/ItemWindowHooks.h"
#include "shell/SystemNotice.h"
#include "support/ItemFixtures.h"
#include "support/ItemWindowLayouts.h"
#include "support/ItemWindowPlayer.h"
#include "support/NoticeHook.h"
#include "support/PlaceholderTheme.h"
#include "support/TableWriter.h"
#include "ui/UIXmlManager.h"
#include "ui/window_fixture.h"
#include "world/User2D.h"

using namespace umbtest::items;

namespace {

// The notice hook in SetUp is a lambda without captures, so it can only write to a variable with
// static storage like this one. SetUp empties it, and a test that counts the notices of one step
// clears it again before that step.
std::vector<std::string> g_notices;

// Gives each test the tooltip layouts, an item table, a player with bags, and a hook that records
// notices instead of needing a notice window to read. The item table is a singleton, so a test
// that edits a record through Prop changes it for every item of that index.
class ItemTooltipTest : public WindowTest {
protected:
    // The order matters: the base prepares the directory that the files are written to, the theme
    // is applied before the layouts are written, and propitem.dat exists before Load reads it. A
    // failed Load ends SetUp, and gtest then skips the test body but still runs TearDown.
    void SetUp() override {
        WindowTest::SetUp();
        std::vector<umbtest::UiWindow> windows = umbtest::ItemTooltipLayouts();
        umbtest::ApplyPlaceholderTheme(windows);
        for (const auto& [name, bytes] : umbtest::PlaceholderThemeImages()) dir.write(name, bytes);
        WriteLayouts(windows);
        dir.write("configure/propitem.dat", BuildTable());
        CPropItem* items = CPropItem::GetInstance();
        items->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(items->Load());
        umbtest::MakeItemWindowPlayer(m_player, false);
        g_notices.clear();
        m_notices.emplace([](const std::string& text, plat::core::Color3B, int, plat::core::Color3B, bool, float,
                             bool) { g_notices.push_back(text); });
    }
    // The hook is removed before the base takes the windows down, so nothing raised during that
    // teardown is recorded. The active object is cleared last, while m_player still exists:
    // members of the fixture are destroyed only after TearDown returns.
    void TearDown() override {
        m_notices.reset();
        WindowTest::TearDown();
        CObj2D::ClearActiveObj();
    }
    // The temporary item only serves to look up the table record. The returned reference points to
    // the shared record, not into the item, so it stays usable after the return. The index must
    // have a record, because the pointer is dereferenced unchecked.
    static PropItem& Prop(int index) {
        CItem item(index);
        return *item.GetProp();
    }
    // Returns the pointer that SetItemAt hands back, never the address of the local item, which is
    // gone after the return. Tests compare this pointer with the one a tooltip holds, and pass the
    // id so that tooltips can find the item again.
    CItem* Put(int pack, int slot, int index, unsigned id, int level = 0) {
        CItem item(index);
        item.SetId(id);
        item.SetItemNum(1);
        item.SetSpecialLevel(level);
        return m_player.GetContainer()->GetBag(pack)->SetItemAt(slot, &item);
    }
    // Opens the tooltip and lets a frame pass.
    CWndItemTooltip* Show(int openKind, CItem* item) {
        // The result may be null, and the frame runs either way, so callers assert the pointer
        // before they use it.
        CWndItemTooltip* tooltip = CWndItemTooltip::OpenWindow(openKind, item, nullptr, nullptr, nullptr);
        host.frame(1.0f / 30);
        return tooltip;
    }
    static std::string Text(CFrameLayer* window, int id) {
        auto* label = window ? dynamic_cast<CLabelControl*>(window->GetNodeAt(static_cast<unsigned>(id))) : nullptr;
        return label ? label->GetString() : "<none>";
    }
    // A control that does not exist counts as hidden. EXPECT_FALSE on this accepts both a control
    // that was switched off and one that the layout does not have.
    static bool Shown(CFrameLayer* window, int id) {
        plat::scene::Node* node = window ? window->GetNodeAt(static_cast<unsigned>(id)) : nullptr;
        return node && node->isVisible();
    }

    CUser2D m_player;
    // Optional so that the hook can start in SetUp and end in TearDown, ahead of the fixture's own
    // destruction.
    std::optional<umbtest::ScopedNoticeHook> m_notices;
};

TEST_F(ItemTooltipTest, TheBodyFollowsTheItemsKind) {
    // Both potions get the same option, one in entry 0 and the other in entry 1. Only the position
    // differs, so the different bodies expected below can come from nothing else.
    Prop(kPotion).attrModif[0] = {10, 0, 50.0, 0};
    Prop(kPotion20).attrModif[1] = {10, 0, 50.0, 0};
    const struct {
        const char* what;
        int index;
        int body;
        const char* className;
    } cases[] = {
        {"a weapon is equipment", kSword, CWndItemTooltip::kBodyEquip, "CWndItemTooltipWindowEquip"},
        {"an accessory too", kRing, CWndItemTooltip::kBodyEquip, "CWndItemTooltipWindowEquip"},
        {"a first record option makes a buff item", kPotion, CWndItemTooltip::kBodyBuff,
         "CWndItemTooltipWindowBuffItem"},
        {"a second option alone does not", kPotion20, CWndItemTooltip::kBodyEtc, "CWndItemTooltipWindowEtc"},
        {"nor does a gem without options", kGem, CWndItemTooltip::kBodyEtc, "CWndItemTooltipWindowEtc"},
    };
    // Serves as both slot and item id, running from 1 to 5, so no case overwrites the item of the
    // one before.
    unsigned id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CItem* item = Put(CContainer::kInventory, static_cast<int>(id), c.index, id);
        ++id;
        CWndItemTooltip* tooltip = Show(11, item);
        ASSERT_NE(tooltip, nullptr);
        EXPECT_EQ(tooltip->GetBodyKind(), c.body);
        ASSERT_NE(tooltip->GetBody(), nullptr);
        // The kind number and the class of the body are checked separately, so a tooltip that
        // reports one kind but builds another body fails.
        EXPECT_STREQ(tooltip->GetBody()->GetRuntimeClass()->m_lpszClassName, c.className);
        EXPECT_EQ(CWndItemTooltip::GetInstance(), tooltip) << "one tooltip at a time";
    }
}

TEST_F(ItemTooltipTest, TheTitleKeepsItsBlankBeforeAnUnenhancedName) {
    // The blanks add up: an empty prefix gives one blank before "Sword", while "+12" is followed
    // by two, the second being the one that the unenhanced name keeps. The binding mark comes in
    // front of the enhance level.
    const struct {
        const char* what;
        int level;
        int belonging;
        std::string title;
    } cases[] = {
        {"unenhanced: the empty prefix leaves its blank", 0, 0, " Sword"},
        {"enhanced", 12, 0, "+12  Sword"},
        {"bound and enhanced", 7, 1, "[귀속] +7  Sword"},
    };
    unsigned id = 5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CItem* sword = Put(CContainer::kInventory, static_cast<int>(id), kSword, id, c.level);
        ++id;
        ASSERT_NE(sword, nullptr);
        sword->SetBelongingType(c.belonging);
        CWndItemTooltip* tooltip = Show(4, sword);
        ASSERT_NE(tooltip, nullptr);
        EXPECT_EQ(Text(tooltip->GetBody(), CWndItemTooltipWindowBase::kTitle), c.title);
        EXPECT_EQ(Text(tooltip->GetBody(), CWndItemTooltipWindowBase::kReqLevel), "Lv.1") << "level 0 reads 1";
    }
}

TEST_F(ItemTooltipTest, TheButtonsFollowWhereTheTooltipOpened) {
    using B = CWndItemTooltipWindowBase;
    // The same sword is used throughout, so the buttons can differ only by the open kind and by
    // whether the sword is worn. Only the listed buttons are checked; one that is in neither list
    // may be in either state.
    const struct {
        const char* what;
        int openKind;
        bool worn;
        std::vector<int> shown, hidden;
    } cases[] = {
        {"from the bag: equip, lock, close", 4, false, {B::kEquip, B::kLock, B::kClose}, {B::kUnequip}},
        {"a worn item: unequip", 6, true, {B::kUnequip, B::kClose}, {B::kEquip, B::kDisassemble}},
        {"view only: no lock, no equip", 12, false, {B::kClose}, {B::kLock, B::kEquip, B::kUnequip, B::kAuction}},
        {"the comparison's own body has no close", 5, true, {}, {B::kClose, B::kEquip, B::kOption, B::kSocket}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Together with the clearing of slot 15 at the end of the loop, this leaves exactly one
        // sword per case. The worn and the carried sword also have different ids, 40 and 41, and
        // the cases alternate between them, so no tooltip shows the same id as the one before it.
        m_player.GetContainer()->GetBag(CContainer::kInventory)->SetItemAt(0, nullptr);
        CItem* sword =
            c.worn ? Put(CContainer::kEquipment, 15, kSword, 40) : Put(CContainer::kInventory, 0, kSword, 41);
        ASSERT_NE(sword, nullptr);
        CWndItemTooltip* tooltip = Show(c.openKind, sword);
        ASSERT_NE(tooltip, nullptr);
        for (int id : c.shown) EXPECT_TRUE(Shown(tooltip->GetBody(), id)) << id;
        for (int id : c.hidden) EXPECT_FALSE(Shown(tooltip->GetBody(), id)) << id;
        // Cleared only after the checks, so that the item is still in place while its body is
        // read.
        m_player.GetContainer()->GetBag(CContainer::kEquipment)->SetItemAt(15, nullptr);
    }
}

TEST_F(ItemTooltipTest, TheComparisonTakesTheWeakerWornItemOfTheSubKindAndTheLaterOnATie) {
    // Set on the shared record, so the shown sword and both worn ones have the same base and
    // differ in power by their enhance level alone.
    Prop(kSword).abilityMax = 100;
    const struct {
        const char* what;
        // The ids given to the worn swords equal their slots. With levels 10 and 0 the +0 sword in
        // slot 15 is the weaker, so id 15 is expected; with 0 and 10 it is id 14; with 3 and 3
        // neither is weaker and the later slot gives 15.
        int level14, level15; // enhance levels of the swords worn in slots 14 and 15
        unsigned compared;    // the id of the one compared with (0: none)
    } cases[] = {
        {"the weaker in slot 15", 10, 0, 15},
        {"the weaker in slot 14", 0, 10, 14},
        {"a tie goes to the later slot", 3, 3, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CContainer* container = m_player.GetContainer();
        // Takes away the swords of the case before, so that each comparison chooses between the
        // two put in next.
        for (int slot : {14, 15}) container->GetEquipment()->SetItemAt(slot, nullptr);
        container->GetInventory()->SetItemAt(0, nullptr);
        Put(CContainer::kEquipment, 14, kSword, 14, c.level14);
        Put(CContainer::kEquipment, 15, kSword, 15, c.level15);
        // At +12 it beats every worn sword of the cases, whose highest level is 10, so the
        // difference is positive each time.
        CItem* shown = Put(CContainer::kInventory, 0, kSword, 7, 12);
        ASSERT_NE(shown, nullptr);
        CWndItemTooltip* tooltip = Show(4, shown);
        ASSERT_NE(tooltip, nullptr);
        auto* compare = CWndTooltipEquip::GetInstance();
        ASSERT_NE(compare, nullptr);
        ASSERT_NE(compare->GetItem(), nullptr);
        EXPECT_EQ(compare->GetItem()->GetId(), c.compared);
        ASSERT_NE(compare->GetBody(), nullptr);
        EXPECT_FALSE(Shown(compare->GetBody(), CWndItemTooltipWindowBase::kClose));
        // The tooltip stays bottom-right, the comparison goes bottom-left.
        EXPECT_FLOAT_EQ(compare->getPosition().x, static_cast<float>(g_uiResolution.GetLeft()));
        // The position is the left edge, so the width is added to reach the right edge of the
        // screen area.
        EXPECT_FLOAT_EQ(tooltip->getPosition().x + tooltip->getContentSize().width,
                        static_cast<float>(g_uiResolution.GetRight()));
        // The +12 sword is stronger: its power line shows the green mark, the worn one's hides its own.
        const std::string mark = Text(tooltip->GetBody(), 1409);
        // Only the start of the mark is compared, since the amount after it changes from case to
        // case with the level of the worn sword.
        EXPECT_EQ(mark.substr(0, 2), "[+") << mark;
        EXPECT_TRUE(Shown(tooltip->GetBody(), 1409));
        EXPECT_FALSE(Shown(compare->GetBody(), 1409)) << "a negative difference hides its mark";
    }
}

// The event tickets: without a running event dungeon or exchange event their use tells so and opens no
// event window (no event dungeon is known yet; the exchange event answers through its own state).
TEST_F(ItemTooltipTest, AnEventTicketWithoutItsEventTellsSo) {
    const struct {
        int kind2;
        const char* notice;
    } tickets[] = {{994, "현재 이용가능한 이벤트 던전이 없습니다."}, {995, "현재 이용가능한 교환 이벤트가 없습니다."}};
    for (const auto& t : tickets) {
        SCOPED_TRACE(t.kind2);
        host.frames(2, 1.0f / 30); // the tooltip before is gone
        g_notices.clear();
        // Turns the shared potion record into a ticket. The second round changes the kind of the
        // first ticket as well, which does no harm here because that item is not used again.
        CPropItem::GetInstance()->GetPropItem(kPotion)->itemKind2 = static_cast<short>(t.kind2);
        CItem potion(kPotion);
        potion.SetId(static_cast<unsigned>(t.kind2));
        potion.SetItemNum(1);
        // The kinds 994 and 995 give the slots 0 and 1, and each kind doubles as the item's id.
        CItem* item = m_player.GetContainer()->GetInventory()->SetItemAt(t.kind2 - 994, &potion);
        // Opened without Show, so no frame passes before Use is pressed: the body has to be there
        // as soon as OpenWindow returns.
        CWndItemTooltip* tooltip = CWndItemTooltip::OpenWindow(3, item, nullptr, nullptr, nullptr);
        ASSERT_NE(tooltip, nullptr);
        ASSERT_NE(tooltip->GetBody(), nullptr);
        tooltip->GetBody()->OnButton_Use(nullptr);
        // Compares the whole list, so a second notice would fail just as a missing one would.
        EXPECT_EQ(g_notices, std::vector<std::string>{t.notice});
        EXPECT_FALSE(root->FindFrame("CWndEventPopup"));
    }
}

TEST_F(ItemTooltipTest, NoWornItemOfTheSubKindOpensNoComparison) {
    // The emblem sits in slot 15, where the other tests wear the sword that gets compared. An
    // occupied slot alone must not be enough to open the comparison.
    Put(CContainer::kEquipment, 15, kEmblem, 15); // a weapon of another sub-kind
    CWndItemTooltip* tooltip = Show(4, Put(CContainer::kInventory, 0, kSword, 7));
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(CWndTooltipEquip::GetInstance(), nullptr);
    EXPECT_EQ(tooltip->GetCompareWindow(), nullptr);
}

TEST_F(ItemTooltipTest, TheTooltipFollowsItsItemByIdAndClosesWhenItGoes) {
    CBag* bag = m_player.GetContainer()->GetInventory();
    CWndItemTooltip* tooltip = Show(11, Put(CContainer::kInventory, 3, kPotion, 77));
    ASSERT_NE(tooltip, nullptr);
    // The server's update puts a new object under the id: the tooltip takes it over and stays.
    bag->SetItemAt(3, nullptr);
    // The same id 77 in another slot, 4 instead of 3: the tooltip has to find the item by its id,
    // as neither the old slot nor the old pointer leads to it.
    CItem* again = Put(CContainer::kInventory, 4, kPotion, 77);
    tooltip->UpdateStatus();
    // Asserted before the tooltip is used further, since the pointer would be invalid had the
    // update closed it.
    ASSERT_EQ(CWndItemTooltip::GetInstance(), tooltip);
    EXPECT_EQ(tooltip->GetItem(), again);
    // The body holds an item pointer of its own, which must move along with the tooltip's;
    // otherwise it would still refer to the removed object.
    EXPECT_EQ(tooltip->GetBody()->GetItem(), again);
    EXPECT_TRUE(g_notices.empty());
    // Gone: the notice, and the tooltip closes without touching the freed item.
    bag->SetItemAt(4, nullptr);
    tooltip->UpdateStatus();
    // The frame lets the closing complete. From here on the old pointer is not used any more, only
    // GetInstance.
    host.frame(1.0f / 30);
    EXPECT_EQ(CWndItemTooltip::GetInstance(), nullptr);
    // The list was not cleared in between, so this also shows that the takeover above raised no
    // notice.
    EXPECT_EQ(g_notices, std::vector<std::string>{"해당 아이템이 변경되었습니다."});
}

TEST_F(ItemTooltipTest, ATouchBesideTheTooltipClosesItAndItsComparison) {
    Put(CContainer::kEquipment, 15, kSword, 15);
    ASSERT_NE(Show(4, Put(CContainer::kInventory, 0, kSword, 7, 5)), nullptr);
    ASSERT_NE(CWndTooltipEquip::GetInstance(), nullptr);
    // 21 frames of 1/30 s let 0.7 s pass before the touch, on top of the one frame that Show has
    // run.
    host.frames(21, 1.0f / 30);
    Press(plat::core::Vec2(640, 40)); // between the two, at the top of the screen
    EXPECT_EQ(CWndItemTooltip::GetInstance(), nullptr);
    EXPECT_EQ(CWndTooltipEquip::GetInstance(), nullptr);
}

// The slot of the body's icon draws the item's picture to its own width: icons are drawn for 84 points.
TEST_F(ItemTooltipTest, TheIconFitsTheWidthOfItsSlot) {
    std::vector<umbtest::UiWindow> windows = umbtest::ItemTooltipLayouts();
    // Narrows the icon in the layout of every body, so the test does not depend on which body the
    // potion gets.
    for (umbtest::UiWindow& window : windows)
        for (umbtest::UiControl& control : window.controls)
            if (control.id == CWndItemTooltipWindowBase::kIcon) control.right = static_cast<int16_t>(control.left + 63);
    umbtest::ApplyPlaceholderTheme(windows);
    // The tables keep the first record of a frame id: they are read anew.
    CUIXmlManager::DestroyInstance();
    WriteLayouts(windows);
    CWndItemTooltip* tooltip = Show(11, Put(CContainer::kInventory, 0, kPotion, 9));
    ASSERT_NE(tooltip, nullptr);
    auto* slot = dynamic_cast<CItemControl*>(tooltip->GetBody()->GetNodeAt(CWndItemTooltipWindowBase::kIcon));
    ASSERT_NE(slot, nullptr);
    // Makes sure that the narrowed layout is the one in use; without it the width check of the
    // button below would say nothing about scaling. 63 / 84 is 0.75 of the drawn size.
    ASSERT_FLOAT_EQ(slot->getContentSize().width, 63);
    ASSERT_NE(slot->GetBtn(), nullptr);
    EXPECT_FLOAT_EQ(slot->GetBtn()->getContentSize().width, 63) << "an 84-point icon at 63 / 84";
}

// Use hands the window it opens what the item is for: the character page starts the stat reset of its
// traits page, the collection shows the coin's monsters, the skill window turns to the book's skill;
// and a transform or pet card arms the display of what its answer gives before it is used.
TEST_F(ItemTooltipTest, UseTellsTheWindowItOpensWhatTheItemIsFor) {
    // The reset ticket is the only one whose kinds are not overwritten below: it keeps its record
    // as BuildPotionTable writes it.
    enum : int {
        kResetTicket = 18026,
        kCoin = 600,
        kBook = 601,
        kBook2 = 602,
        kCard = 603,
        kCard2 = 604,
        kPetCard = 605
    };
    // Replaces the table of SetUp under the same file name, so Load needs no new SetFileName. The
    // items of the fixture's usual table are not used in this test.
    dir.write("configure/propitem.dat",
              BuildPotionTable({kResetTicket, kCoin, kBook, kBook2, kCard, kCard2, kPetCard}));
    CPropItem* table = CPropItem::GetInstance();
    ASSERT_TRUE(table->Load());
    const std::pair<int, short> kinds[] = {{kCoin, 801}, {kBook, 860},   {kBook2, 961},
                                           {kCard, 980}, {kCard2, 1004}, {kPetCard, 728}};
    for (const auto& [index, kind2] : kinds) table->GetPropItem(index)->itemKind2 = kind2;
    // The cards are transform and pet items.
    for (int card : {kCard, kCard2}) table->GetPropItem(card)->itemKind = 63;
    table->GetPropItem(kPetCard)->itemKind = 64;
    CItemWindowHooks& hooks = CItemWindowHooks::Get();
    // A copy, while hooks is a reference to the shared object: the assignments below would
    // otherwise change the saved state too, and there would be nothing to put back at the end.
    const CItemWindowHooks saved = hooks;
    // Static so that the hook lambdas, which capture nothing, can reach it. It outlives the test,
    // hence the clear before use.
    static std::vector<std::string> s_told;
    s_told.clear();
    // This hook gets no arguments, so it looks for the character window itself. The text tells
    // whether that window was already open when the hook was called, which is the order the test
    // requires.
    hooks.pfnResetStats = [] {
        s_told.push_back(CRootLayer::GetInstance()->FindFrame("CWndCharacterWindow") ? "reset in the character page"
                                                                                     : "reset alone");
    };
    // Records the class of the window and the index of the item, so coin 600 gives
    // "CWndMainMonsterCollectWindow 600". The skill books share this recorder; the class name in
    // the text shows which window was handed over.
    hooks.pfnCollectionByCoin = [](CFrameLayer* window, CItem* item) {
        s_told.push_back(std::string(window->GetRuntimeClass()->m_lpszClassName) + " " +
                         std::to_string(item->GetIndex()));
    };
    hooks.pfnSkillBookPage = hooks.pfnCollectionByCoin;
    const struct {
        const char* what;
        int index;
        // Empty where no hook may be called at all, as for the cards.
        std::string told;
        bool transformReward, petReward;
    } cases[] = {
        {"the stat reset ticket", kResetTicket, "reset in the character page", false, false},
        {"a collection coin", kCoin, "CWndMainMonsterCollectWindow 600", false, false},
        {"a skill book", kBook, "CWndSkill 601", false, false},
        {"a skill book of the other kind", kBook2, "CWndSkill 602", false, false},
        {"a transform card", kCard, "", true, false},
        {"the last transform card kind", kCard2, "", true, false},
        {"a pet card", kPetCard, "", false, true},
    };
    unsigned id = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        s_told.clear();
        // Both message objects are singletons and keep their reward state, so without this a
        // card's flag would still be set in the next case.
        CNetMsgTransForm::GetInstance()->Clear();
        CNetMsgServantPet::GetInstance()->Clear();
        m_player.GetContainer()->GetInventory()->SetItemAt(0, nullptr);
        // The id is raised before use, so the cases run from 41 to 47 and no two items share one.
        CWndItemTooltip* tooltip = Show(3, Put(CContainer::kInventory, 0, c.index, ++id));
        ASSERT_NE(tooltip, nullptr);
        tooltip->GetBody()->OnButton_Use(nullptr);
        EXPECT_EQ(s_told, c.told.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.told});
        // Both flags are checked in every case, so a transform card that armed the pet display, or
        // a ticket that armed either, fails too.
        EXPECT_EQ(CNetMsgTransForm::GetInstance()->IsShowReward(), c.transformReward);
        EXPECT_EQ(CNetMsgServantPet::GetInstance()->IsShowReward(), c.petReward);
        // Closes whichever of these windows the case has opened, so that none left over can
        // satisfy the next case; the frames after it let the removal finish.
        for (const char* window :
             {"CWndCharacterWindow", "CWndMainMonsterCollectWindow", "CWndSkill", "CWndItemTooltip"})
            root->DeleteFrame(window);
        host.frames(2, 1.0f / 30);
    }
    // The hooks, both messages and the executer live beyond this test, so they are put back or
    // emptied for the tests that follow.
    hooks = saved;
    CNetMsgTransForm::GetInstance()->Clear();
    CNetMsgServantPet::GetInstance()->Clear();
    CItemExecuter::DestroyInstance();
}

// Beside an item tooltip the comparison drops its own full-screen touch layer (the tooltip's catches the
// touches); opened alone it keeps it.
TEST_F(ItemTooltipTest, TheComparisonDropsItsTouchLayerOnlyBesideAnItemTooltip) {
    Put(CContainer::kEquipment, 15, kSword, 15);
    ASSERT_NE(Show(4, Put(CContainer::kInventory, 0, kSword, 7, 5)), nullptr);
    CWndTooltipEquip* compare = CWndTooltipEquip::GetInstance();
    ASSERT_NE(compare, nullptr);
    plat::scene::Node* layer = compare->GetFrameTouchBtn();
    // A layer that was removed and one that is only hidden are both accepted here, while the
    // comparison opened alone below must have a visible one.
    EXPECT_TRUE(!layer || !layer->isVisible());
    // Both windows have to go: with the tooltip still open, the comparison opened next would not
    // be alone.
    root->DeleteFrame("CWndItemTooltip");
    root->DeleteFrame("CWndTooltipEquip");
    ASSERT_EQ(CWndItemTooltip::GetInstance(), nullptr);
    // Opened by name through the root instead of through a tooltip. The cast gives null if the
    // frame is missing or of another class, which the assert after it catches.
    compare = dynamic_cast<CWndTooltipEquip*>(root->OpenUIFrame("CWndTooltipEquip", 0, false, false));
    ASSERT_NE(compare, nullptr);
    ASSERT_NE(compare->GetFrameTouchBtn(), nullptr);
    EXPECT_TRUE(compare->GetFrameTouchBtn()->isVisible());
}

} // namespace
