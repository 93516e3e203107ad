/*
 * Drives the crafting window through its own buttons and list rows, then reads back what its
 * recipe browser, replacement popup and result popup hold or show. Most tests set the class, bag,
 * gold or made counts first, open the window, pick a recipe by its key, and only then press
 * controls. Recipes, made counts and gold live in singletons outside the window, so the tests that
 * loop over cases set what they need afresh, delete the window's frame and run frames before the
 * next case. Server answers are mostly built as bytes and handed straight to the message handlers;
 * one test confirms a making against a scripted server and compares the bytes sent.
 */
#include "MakingWindowFixture.h"

#include <algorithm>

#include "core/Ar.h"
#include "itemuse/NetMsgSynthesis.h"
#include "menus/WndReadyToFitEquip.h"
#include "platform/core/clock.h"
#include "shell/FRKParticleNode3D.h"
#include "shop/WndCashShop.h"
#include "support/GameConnection.h"
#include "support/ListPlay.h"
#include "support/RoadPackets.h"
#include "support/ScriptedServer.h"
#include "support/ShopLayouts.h"

namespace {

using umbtest::Body;
using umbtest::Bytes;

// Gives 0 both for a missing browser and for one with no recipe selected, so an expected 0 means
// that nothing is selected; the recipes used here have keys from 11 up.
int SelectedKey(CWndMakingInfo* browser) {
    PropSynthesis* recipe = browser ? browser->GetPropSynthesis() : nullptr;
    return recipe ? recipe->recipeKey : 0;
}

} // namespace

// Rows are known by tags made of a base and a number: 10003 is a group, 60001 a sub-group and
// 100013 the recipe with key 13. The recipe list runs from last to first while the selection
// starts on the first recipe, so class 3 lists 13 before 11 and has 11 selected.
TEST_F(MakingWindowTest, ATabOpensTheGroupOfTheClassAndListsItsRecipesLastFirst) {
    struct Case {
        int cls, tab;
        // Each is -1 when no group is unfolded or no sub-group narrows the recipe list.
        int unfolded, filter;
        std::vector<int> tree, recipes;
        int selected;
    };
    const Case cases[] = {
        // Class 3 on tab 0: the third group unfolds under its panel; race 1 does not see recipe 12.
        {3, 0, 10003, -1, {10001, 10002, 10003, 60001, 60002, 10004, 10005, 10006}, {100013, 100011}, 11},
        // Class 9 has no place of its own: the first group.
        {9, 0, 10001, -1, {10001, 60003, 10002, 10003, 10004, 10005, 10006}, {100021}, 21},
        // Class 6 on tab 4: only its class sub-group is listed.
        {6, 4, 10020, 10008, {10020, 60009, 60008}, {100041}, 41},
        // A tab without groups shows nothing and selects nothing.
        {1, 2, -1, -1, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "class " << c.cls << " tab " << c.tab);
        m_player.SetClass(c.cls);
        CWndMakingInfo* browser = OpenMaking();
        ASSERT_NE(browser, nullptr);
        auto* window = CWndMakeItem::GetInstance();
        // The event is a temporary that lives until the end of this statement, so the handler can
        // use the pointer during the call only.
        window->OnControlEventHandler(std::make_unique<CEvent>(CWndMakeItem::kTabButtons[c.tab]).get());
        // Tab 0 is left out of this check; its cases are judged by the group, the lists and the
        // selection below.
        if (c.tab != 0) { EXPECT_EQ(browser->GetCurrentTab(), c.tab); }
        EXPECT_EQ(browser->GetUnfoldedGroup(), c.unfolded);
        EXPECT_EQ(browser->GetSubGroupFilter(), c.filter);
        EXPECT_EQ(Tags(browser->GetTree()), c.tree);
        EXPECT_EQ(Tags(browser->GetRecipeList()), c.recipes);
        EXPECT_EQ(SelectedKey(browser), c.selected);
        root->DeleteFrame("CWndMakeItem");
        host.frames(2, 1.0f / 30);
        // The next case must open a new browser. One left over would bring its unfolded group and
        // filter along and hide what the class alone decides.
        ASSERT_EQ(CWndMakingInfo::GetInstance(), nullptr);
    }
}

// The steps build on each other: each press starts from the fold, filter and race check that the
// presses before it left, so their order can't be changed without new expected lists.
TEST_F(MakingWindowTest, TheTreeFoldsFiltersAndTheRaceCheckShowsOtherRaces) {
    m_player.SetClass(3);
    CWndMakingInfo* browser = OpenMaking();
    ASSERT_NE(browser, nullptr);
    CListControl* tree = browser->GetTree();
    // A sub-group lists only its recipes; touching it again changes nothing.
    PressRow(tree, 60001);
    // The filter holds the sub-group on the base 10000, not the row's tag: row 60001 gives filter
    // 10001. The same number as a row tag would be the first group.
    EXPECT_EQ(browser->GetSubGroupFilter(), 10001);
    EXPECT_EQ(Tags(browser->GetRecipeList()), (std::vector<int>{100013, 100011}));
    PressRow(tree, 60002);
    EXPECT_EQ(Tags(browser->GetRecipeList()), (std::vector<int>{})) << "recipe 12 is of race 2";
    // The race-only check off: the other race's recipe shows.
    PressControl(browser, CWndMakingInfo::kRaceOnly);
    EXPECT_FALSE(CWndMakeItem::GetInstance()->IsRaceOnly());
    EXPECT_EQ(Tags(browser->GetRecipeList()), (std::vector<int>{100012}));
    // Touching the unfolded group while a filter is on folds it and lists the whole group again.
    PressRow(tree, 10003);
    // One press does two things here: it folds the group and drops the filter of sub-group 60002,
    // so recipes 13 and 11 come back beside 12, which still shows because the race check is off.
    EXPECT_EQ(browser->GetUnfoldedGroup(), -1);
    EXPECT_EQ(Tags(tree), (std::vector<int>{10001, 10002, 10003, 10004, 10005, 10006}));
    EXPECT_EQ(Tags(browser->GetRecipeList()), (std::vector<int>{100013, 100012, 100011}));
    // Folding without a filter keeps the list; touching again unfolds it.
    PressRow(tree, 10003);
    EXPECT_EQ(browser->GetUnfoldedGroup(), 10003);
    PressRow(tree, 10003);
    // No group is unfolded now, yet the recipe list stays filled. An unfolded group of -1
    // therefore doesn't mean an empty list.
    EXPECT_EQ(browser->GetUnfoldedGroup(), -1);
    EXPECT_EQ(Tags(browser->GetRecipeList()), (std::vector<int>{100013, 100012, 100011}));
    // Another group unfolds and lists its recipes.
    PressRow(tree, 10001);
    EXPECT_EQ(Tags(tree), (std::vector<int>{10001, 60003, 10002, 10003, 10004, 10005, 10006}));
    EXPECT_EQ(Tags(browser->GetRecipeList()), (std::vector<int>{100021}));
}

// The largest count is the smallest of what each material allows, what the limit leaves and 99.
// For recipe 11, 7 stones at 3 each allow 2 and 100 big stones at 20 each allow 5, so 2 can be
// made; for recipe 13, a limit of 3 with 1 made leaves 2 however many stones are held.
TEST_F(MakingWindowTest, TheLargestCountFollowsMaterialsAndTheLimit) {
    struct Case {
        const char* what;
        int key;
        int stone, bigStone, made;
        int largest;
    };
    const Case cases[] = {
        {"7 of 3 and 100 of 20", 11, 7, 100, 0, 2}, {"2 of 3: none", 11, 2, 100, 0, 0},
        {"limit 3 with 1 made", 13, 50, 0, 1, 2},   {"limit reached", 13, 50, 0, 3, 0},
        {"nothing held", 13, 0, 0, 0, 0},           {"99 at most", 41, 500, 0, 0, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmptyBag();
        if (c.stone) Put(0, kStone, 1, c.stone);
        if (c.bigStone) Put(5, kBigStone, 3, c.bigStone);
        // Made counts are kept per recipe outside the window. Without this the 3 made in the
        // "limit reached" case would still stand in the "nothing held" case, and its 0 would no
        // longer come from the empty bag.
        CEventExchange::GetInstance()->Clear();
        if (c.made) CEventExchange::GetInstance()->UpdateMakeLimitInfo(c.key, c.made);
        CWndMakingInfo* browser = OpenMaking();
        ASSERT_NE(browser, nullptr);
        // Selecting by key lets one test reach recipes of different tabs without setting a class
        // or pressing a tab.
        browser->MoveToMakeItem(CPropSynthesis::GetInstance()->GetItemByKey(c.key), nullptr, true);
        EXPECT_EQ(browser->GetMaxCount(false), c.largest);
        // With true the answer never falls below 1, so a count can still be shown when nothing can
        // be made; with false the 0 comes through.
        EXPECT_EQ(browser->GetMaxCount(true), std::max(c.largest, 1));
        root->DeleteFrame("CWndMakeItem");
        host.frames(2, 1.0f / 30);
    }
}

TEST_F(MakingWindowTest, CountButtonsWrapAndStopAtTheLargestCount) {
    // The stones set the bound: 7 at 3 each allow 2, while 99 big stones at 20 each would allow 4.
    Put(0, kStone, 1, 7);
    Put(1, kBigStone, 2, 99);
    m_player.SetClass(3);
    CWndMakingInfo* browser = OpenMaking();
    ASSERT_NE(browser, nullptr);
    ASSERT_EQ(SelectedKey(browser), 11); // largest 2
    EXPECT_EQ(Label(browser, CWndMakingInfo::kCount), "01");
    EXPECT_EQ(Label(browser, CWndMakingInfo::kCost), "1,500");
    struct Step {
        int button;
        const char* count;
        const char* cost;
    };
    // Each step starts from the count the one before left. Single steps wrap at both ends (minus
    // at 1 gives 2, plus at 2 gives 1), while plus 10 and plus 50 stop at the largest count: from
    // 1 both give 2, not a wrapped value.
    const Step steps[] = {{CWndMakingInfo::kMinus, "02", "3,000"},  {CWndMakingInfo::kPlus, "01", "1,500"},
                          {CWndMakingInfo::kPlus, "02", "3,000"},   {CWndMakingInfo::kPlus, "01", "1,500"},
                          {CWndMakingInfo::kPlus10, "02", "3,000"}, {CWndMakingInfo::kMinus, "01", "1,500"},
                          {CWndMakingInfo::kPlus50, "02", "3,000"}, {CWndMakingInfo::kMax, "02", "3,000"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        PressControl(browser, s.button);
        EXPECT_EQ(Label(browser, CWndMakingInfo::kCount), s.count);
        EXPECT_EQ(Label(browser, CWndMakingInfo::kCost), s.cost);
    }
    // The needed amounts follow the count: two items want 6 stones and 40 big stones.
    CListControl* materials = browser->GetMaterialList();
    ASSERT_EQ(materials->GetListItemCount(), 2);
    // The held amount stands first and the needed one second: 2 items at 3 stones each need 6, and
    // at 20 big stones each need 40.
    EXPECT_EQ(Label(RowOf(materials->GetItemAt(0)), CWndMakingList::kCount), "(7/6)");
    EXPECT_EQ(Label(RowOf(materials->GetItemAt(1)), CWndMakingList::kCount), "(99/40)");
}

// Each refused case also fails a later check, so the alert that appears shows which check came
// first: the level case has no stones or gold either, and the limit case is also short of both.
TEST_F(MakingWindowTest, TheMakeButtonChecksLevelLimitMaterialsAndGoldInThatOrder) {
    struct Case {
        const char* what;
        int key, level, made, stone, gold;
        std::string alert; // empty: the confirmation
    };
    const std::string noText = CPropText::GetInstance()->GetText(4523);
    // The two Korean texts say that materials are lacking and ask whether to make 1 Bow. The last
    // case has 2 of 3 made, so exactly one more is allowed.
    const Case cases[] = {
        {"level above the bound", 12, 21, 0, 0, 0, noText},
        {"limit reached", 13, 15, 3, 0, 0, CPropText::GetInstance()->GetText(4524)},
        {"short of materials and gold", 11, 15, 0, 2, 0, "재료가 부족합니다."},
        {"enough", 13, 15, 2, 5, 100000, "Bow 1개를 제작 하시겠습니까?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_player.SetLevel(c.level);
        EmptyBag();
        if (c.stone) Put(0, kStone, 1, c.stone);
        CWallet::GetInstance()->SetGold(c.gold);
        CEventExchange::GetInstance()->Clear();
        if (c.made) CEventExchange::GetInstance()->UpdateMakeLimitInfo(c.key, c.made);
        CWndMakingInfo* browser = OpenMaking();
        ASSERT_NE(browser, nullptr);
        PressControl(browser, CWndMakingInfo::kRaceOnly); // recipe 12 is of another race
        browser->MoveToMakeItem(CPropSynthesis::GetInstance()->GetItemByKey(c.key), nullptr, true);
        PressControl(browser, CWndMakingInfo::kMake);
        EXPECT_EQ(AlertText(), c.alert);
        // The box is closed before the next case, so that the next text read belongs to that
        // case's own press.
        CloseAlert();
        root->DeleteFrame("CWndMakeItem");
        host.frames(2, 1.0f / 30);
    }
}

// Follows a replacement material from the popup through the browser to the bytes sent. Both the
// stone and the rare stone are held, so the making can go ahead after the switch.
TEST_F(MakingWindowTest, AConfirmedMakingReachesTheServerWithTheCountAndChoice) {
    plat::core::Clock::useStepped();
    umbtest::ScriptedServer game;
    ASSERT_TRUE(umbtest::ConnectGameTo(game));
    Put(0, kStone, 1, 10);
    Put(1, kRareStone, 2, 10);
    m_player.SetClass(3);
    CWndMakingInfo* browser = OpenMaking();
    ASSERT_NE(browser, nullptr);
    browser->MoveToMakeItem(CPropSynthesis::GetInstance()->GetItemByKey(13), nullptr, true);
    // The first material row offers the replacements: Stone, Big stone and Rare stone, 40000 to 40002.
    CListControl* materials = browser->GetMaterialList();
    CWndMakingList* first = RowOf(materials->GetItemAt(0));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Shown(first, CWndMakingList::kReplace));
    EXPECT_FALSE(Shown(first, CWndMakingList::kGoTo));
    PressControl(first, CWndMakingList::kReplace);
    CWndMakingReplacementPopup* popup = CWndMakingReplacementPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    auto* rows = dynamic_cast<CListControl*>(popup->GetNodeAt(CWndMakingReplacementPopup::kList));
    EXPECT_EQ(Tags(rows), (std::vector<int>{40000, 40001, 40002}));
    // Touching a row's slot only marks the choice; the browser's choice and material are read
    // after the confirm button has closed the popup.
    PressControl(RowOf(rows->GetItemAt(2)), CWndMakingList::kSlot);
    PressControl(popup, CWndMakingReplacementPopup::kConfirm);
    EXPECT_FALSE(popup->isVisible());
    // The choice isn't the row's index: the third row, tag 40002, gives 1. This same number goes
    // to the server as the last byte below.
    EXPECT_EQ(browser->GetReplacementChoice(), 1);
    EXPECT_EQ(browser->GetMaterialIds(), (std::vector<int>{kRareStone}));

    PressControl(browser, CWndMakingInfo::kPlus);
    CWndAlert* box = nullptr;
    PressControl(browser, CWndMakingInfo::kMake);
    box = Alert();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetText(), "Bow 2개를 제작 하시겠습니까?");
    PressControl(box, 1715); // Yes
    // The flag goes up with the confirmation, before any answer from the server.
    EXPECT_TRUE(browser->IsMakingItem());
    // The body is the recipe key 13 in four bytes, the count 2 in two bytes, both with the low
    // byte first, then the replacement choice 1 in one byte.
    umbtest::ExpectReceived(game, {{2432, {13, 0, 0, 0, 2, 0, 1}}});
    // The connection is closed while the scripted server still exists; the server is a local and
    // goes at the end of the test.
    CNetGameBase::GetInstance()->Disconnect(false);
}

// The popup's time is counted in exact frames: the bar first, then one item after another, and the
// OK button only with the last item. Changing a frame count or the frame length moves every check
// after it.
TEST_F(MakingWindowTest, TheResultPopupFillsItsBarThenRevealsTheItemsInTurn) {
    plat::core::Clock::useStepped();
    m_player.SetClass(3);
    CWndMakingInfo* browser = OpenMaking();
    ASSERT_NE(browser, nullptr);
    CWndMainMakingResultPopup* popup = CWndMainMakingResultPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isVisible());
    // The sparkle waits stopped, kept when its effect ends, and plays with the first item.
    auto* sparkle = dynamic_cast<FRKParticleNode3D*>(popup->GetNodeAt(CWndMainMakingResultPopup::kParticle));
    ASSERT_NE(sparkle, nullptr);
    EXPECT_FALSE(sparkle->isVisible());
    EXPECT_FALSE(sparkle->IsAutoRemove());
    // Three success results, hand-laid: result 1, not mailed, a Bow's item record.
    for (unsigned id : {31u, 32u, 33u}) {
        // The item writes its own record, so the body has the layout the handler reads; the check
        // for 0 bytes left then shows that the whole record was consumed.
        CAr body;
        body.PutByte(1);
        body.PutBool(false);
        CItem made(kBow);
        made.SetId(id);
        made.Serialize(body);
        const std::string raw = umbtest::items::Bytes(body);
        umbtest::BodyReader in{Bytes(raw.begin(), raw.end())};
        CNetMsgSynthesis::GetInstance()->OnSynthesisResult(in.ar, &m_player);
        EXPECT_EQ(in.ar.GetBytesLeft(), 0u);
    }
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(sparkle->isVisible());
    EXPECT_EQ(sparkle->GetState(), FRKParticleNode3D::STATE_RUNNING);
    EXPECT_EQ(browser->GetLastResult(), 1);
    // All three results wait, the first one included, because nothing is revealed until the bar is
    // full.
    EXPECT_EQ(popup->GetQueued(), 3u);
    EXPECT_FALSE(Shown(popup, CWndMainMakingResultPopup::kOk));
    // 2 seconds fill the bar: frames of 1/32 s add up exactly, and 63 of them leave it short.
    constexpr float kFrame = 1.0f / 32;
    host.frames(63, kFrame);
    EXPECT_LT(popup->GetProgress(), 100.0f);
    EXPECT_EQ(popup->GetRevealed(), 0);
    // The 64th frame completes 64/32 = 2 s. The bar is full, but the first item waits for the next
    // frame.
    host.frames(1, kFrame);
    EXPECT_FLOAT_EQ(popup->GetProgress(), 100.0f);
    EXPECT_EQ(popup->GetRevealed(), 0);
    host.frames(1, kFrame);
    EXPECT_EQ(popup->GetRevealed(), 1) << "the first item shows on the frame after the bar is full";
    host.frames(2, kFrame); // 0.0625 s: not yet
    EXPECT_EQ(popup->GetRevealed(), 1);
    host.frames(1, kFrame); // 0.09375 s
    EXPECT_EQ(popup->GetRevealed(), 2);
    EXPECT_FALSE(Shown(popup, CWndMainMakingResultPopup::kOk));
    // Another 3/32 s bring the third and last item, and the OK button appears with it.
    host.frames(3, kFrame);
    EXPECT_EQ(popup->GetRevealed(), 3);
    EXPECT_TRUE(Shown(popup, CWndMainMakingResultPopup::kOk));
    auto* list = dynamic_cast<CListControl*>(popup->GetNodeAt(CWndMainMakingResultPopup::kList));
    ASSERT_EQ(list->GetListItemCount(), 3);
    EXPECT_EQ(Label(RowOf(list->GetItemAt(2)), CWndMakingList::kName), "Bow");
    // The results above were handed in without a confirmed making, so the flag is raised by hand
    // to show that the OK button clears it.
    browser->SetMakingItem(true);
    PressControl(popup, CWndMainMakingResultPopup::kOk);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(browser->IsMakingItem());
}

TEST_F(MakingWindowTest, AShortResultOrLimitIsDroppedAndALimitCountShowsOnTheRow) {
    m_player.SetClass(3);
    CWndMakingInfo* browser = OpenMaking();
    ASSERT_NE(browser, nullptr);
    browser->MoveToMakeItem(CPropSynthesis::GetInstance()->GetItemByKey(13), nullptr, true);
    CWndMainMakingResultPopup* popup = CWndMainMakingResultPopup::GetInstance();
    // A success whose item record is cut short reaches neither the browser nor the popup.
    Body cut;
    // The body starts like a success that isn't mailed, but the item record ends after the id and
    // the item's index.
    cut.u8(1).b(false).u32(40).u16(kBow);
    umbtest::BodyReader cutIn{Bytes(cut)};
    CNetMsgSynthesis::GetInstance()->OnSynthesisResult(cutIn.ar, &m_player);
    // Still -1, so the handler read the whole record before telling anyone of the success.
    EXPECT_EQ(browser->GetLastResult(), -1);
    EXPECT_FALSE(popup->isVisible());
    struct Case {
        Bytes body;
        const char* shown;
    };
    // The cases share one open window and run in order: a dropped message or one for another
    // recipe must leave the "1/3" of the first case standing.
    const Case cases[] = {
        {Body().u32(13).u16(1), "1/3"},
        {Body().u32(13).u8(2), "1/3"},  // the count cut short: dropped
        {Body().u32(11).u16(2), "1/3"}, // another recipe's count
        {Body().u32(13).u16(3), "3/3"},
    };
    for (const Case& c : cases) {
        umbtest::BodyReader in(c.body);
        CNetMsgSynthesis::GetInstance()->OnSynthesisLimitCnt(in.ar, nullptr);
        CWndMakingList* row = RowOf(browser->GetRecipeList()->FindItemAt(CWndMakingInfo::kRecipeTag + 13));
        EXPECT_EQ(Label(row, CWndMakingList::kCount), c.shown);
    }
    // With 3 of 3 made the largest count is 0, which true raises to 1.
    EXPECT_EQ(browser->GetMaxCount(true), 1);
}

// The ruby and gold buttons open the cash shop on its list tab, as the skill window's do.
TEST_F(MakingWindowTest, TheRubyAndGoldButtonsOpenTheCashShopOnItsListTab) {
    // The shop's layouts are added to those of the crafting window and written before anything
    // opens, since the buttons open a second window.
    std::vector<umbtest::UiWindow> windows = umbtest::MakingLayouts();
    windows.push_back(umbtest::MessageBoxLayout());
    for (const umbtest::UiWindow& window : umbtest::ShopLayouts()) windows.push_back(window);
    WriteLayouts(windows);
    for (int button : {CWndMakeItem::kRuby, CWndMakeItem::kGoldShop}) {
        SCOPED_TRACE(button);
        ASSERT_NE(OpenMaking(), nullptr);
        // No shop may be open yet, or the one found after the press might not come from this
        // button.
        EXPECT_EQ(CWndCashShop::GetInstance(), nullptr);
        PressControl(CWndMakeItem::GetInstance(), button);
        host.frames(2, 1.0f / 30);
        CWndCashShop* shop = CWndCashShop::GetInstance();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->GetSelectedTab(), CWndCashShop::kTabMoney);
        root->DeleteFrame("CWndCashShop");
        root->DeleteFrame("CWndMakeItem");
        host.frames(2, 1.0f / 30);
    }
}

TEST_F(MakingWindowTest, GoToAndBackKeepTheOldestRecipe) {
    Put(0, kStone, 1, 3);
    m_player.SetClass(3);
    CWndMakingInfo* browser = OpenMaking();
    ASSERT_NE(browser, nullptr);
    ASSERT_EQ(SelectedKey(browser), 11);
    // Stone is made by recipe 21: its row offers the way there.
    CWndMakingList* stone = RowOf(browser->GetMaterialList()->GetItemAt(0));
    ASSERT_NE(stone, nullptr);
    EXPECT_TRUE(Shown(stone, CWndMakingList::kGoTo));
    CWndMakingList* bigStone = RowOf(browser->GetMaterialList()->GetItemAt(1));
    // Touching a material's slot selects its row and brings up the action that fits it: the drop
    // button here, the way to its recipe for Stone. Stone's row is therefore touched again before
    // its button is pressed.
    PressControl(bigStone, CWndMakingList::kSlot);
    EXPECT_FALSE(Shown(bigStone, CWndMakingList::kGoTo)) << "nothing makes Big stone";
    EXPECT_TRUE(Shown(bigStone, CWndMakingList::kDrop));
    stone = RowOf(browser->GetMaterialList()->GetItemAt(0));
    PressControl(stone, CWndMakingList::kSlot);
    PressControl(stone, CWndMakingList::kGoTo);
    EXPECT_EQ(SelectedKey(browser), 21);
    EXPECT_EQ(browser->GetUnfoldedGroup(), 10001);
    // The one entry is recipe 11, which was left; recipe 21 is selected but not on the stack.
    ASSERT_EQ(browser->GetBackStack().size(), 1u);
    PressControl(CWndMakeItem::GetInstance(), CWndMakeItem::kBack);
    EXPECT_EQ(SelectedKey(browser), 11);
    EXPECT_EQ(browser->GetBackStack().size(), 1u) << "the oldest entry stays";
    // A second press finds the same entry and selects recipe 11 again instead of leaving nothing
    // selected.
    PressControl(CWndMakeItem::GetInstance(), CWndMakeItem::kBack);
    EXPECT_EQ(SelectedKey(browser), 11);
}

// Two things must hold for the prompt to stay away: a making is pending, and the item is the one
// the selected recipe makes. The sword fails the second, and the bow passes once the flag is down.
TEST_F(MakingWindowTest, APendingMakingHoldsTheBetterEquipmentPromptBackForItsItem) {
    m_player.SetClass(3);
    CWndMakingInfo* browser = OpenMaking();
    ASSERT_NE(browser, nullptr);
    browser->MoveToMakeItem(CPropSynthesis::GetInstance()->GetItemByKey(13), nullptr, true); // makes the bow
    CItem bow(kBow), sword(kSword);
    bow.SetId(70);
    sword.SetId(71);
    browser->SetMakingItem(true);
    EXPECT_EQ(CWndReadyToFitEquip::OpenWindow("", 1, &bow), nullptr) << "the result popup offers it";
    EXPECT_EQ(CWndReadyToFitEquip::GetInstance(), nullptr);
    EXPECT_NE(CWndReadyToFitEquip::OpenWindow("", 1, &sword), nullptr) << "another item is offered";
    // The sword's prompt is removed first, so the last check is about a prompt opened for the bow.
    root->DeleteFrame("CWndReadyToFitEquip");
    browser->SetMakingItem(false);
    EXPECT_NE(CWndReadyToFitEquip::OpenWindow("", 1, &bow), nullptr);
}

// A group of 150 recipes: the recipe list builds the rows near its view only; dragged by a finger to a
// row far up, the row shows its own recipe (its limit tells it apart), and a tap on it selects it and
// lists its materials.
TEST_F(MakingWindowTest, ALongRecipeListBuildsTheRowsInViewAndARowDraggedIntoViewIsSelectedByATap) {
    umbtest::SynthesisFile file = MakingRecipes();
    const int results[] = {kSword, kAxe, kBow};
    for (int n = 0; n < 150; ++n) {
        // The 10003 is the sub-group shown as row 60003 under the first group, not the third
        // group, which is why class 9 lists these recipes. Need and limit are both n + 1, so each
        // row can be told from its neighbours.
        PropSynthesis recipe = Recipe(1000 + n, 1, 10003, results[n % 3], {kStone}, {n + 1});
        recipe.makeLimit = n + 1;
        file.recipes.push_back(recipe);
    }
    dir.write("configure/propsynthesis.dat", umbtest::BuildSynthesisFile(file));
    // The recipes loaded earlier are cleared so that the table holds what the new file says.
    static_cast<CPropBase*>(CPropSynthesis::GetInstance())->Clear();
    ASSERT_TRUE(static_cast<CPropBase*>(CPropSynthesis::GetInstance())->Load());
    m_player.SetClass(9); // the first group
    CWndMakingInfo* browser = OpenMaking();
    ASSERT_NE(browser, nullptr);
    CListControl* recipes = browser->GetRecipeList();
    // The 150 new recipes and recipe 21, which the group had before.
    ASSERT_EQ(recipes->GetListItemCount(), 151);
    EXPECT_EQ(recipes->GetItemAt(0)->getTag(), CWndMakingInfo::kRecipeTag + 1149) << "the last recipe first";
    // The selected recipe is the group's first and so stands at the bottom of the reversed list,
    // at row 150, far from row 10.
    EXPECT_EQ(SelectedKey(browser), 21);
    host.frames(2, 1.0f / 30);
    EXPECT_LT(umbtest::BuiltRows(recipes).size(), 25u) << "rows built far out of view";

    ASSERT_TRUE(umbtest::DragListUntilShows(host, recipes, 10));
    EXPECT_LT(umbtest::BuiltRows(recipes).size(), 151u);
    // Only the first row, built at once for the size of all, stands far above the view.
    const std::vector<int> built = umbtest::BuiltRows(recipes);
    // Row 0 is left out of the count because it is built at once; rows 1 to 5 must not be built
    // just because the drag came near them.
    EXPECT_EQ(std::count_if(built.begin(), built.end(), [](int n) { return n > 0 && n < 6; }), 0)
        << "rows built above the view";
    // Row r shows recipe 1149 - r. Row 10 is n = 139: 139 % 3 = 1 picks the Axe, and the limit is
    // 140. A row still showing another recipe would differ in its limit even where the name is the
    // same.
    CWndMakingList* row = RowOf(recipes->GetItemAt(10)); // recipe 1139
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Label(row, CWndMakingList::kName), "Axe");
    EXPECT_EQ(Label(row, CWndMakingList::kCount), "0/140");
    PressNode(recipes->GetItemAt(10));
    EXPECT_EQ(SelectedKey(browser), 1139);
    CListControl* materials = browser->GetMaterialList();
    ASSERT_EQ(materials->GetListItemCount(), 1);
    // Recipe 1139 needs 140 stones and the bag holds none.
    EXPECT_EQ(Label(RowOf(materials->GetItemAt(0)), CWndMakingList::kCount), "(0/140)");
    EXPECT_TRUE(Shown(row, CWndMakingList::kInfo));
    // Only built rows are looked at. The info button must show on the tapped row alone, and a row
    // selected before must have lost it.
    for (int n : umbtest::BuiltRows(recipes)) {
        if (n != 10) { EXPECT_FALSE(Shown(RowOf(recipes->GetItemAt(n)), CWndMakingList::kInfo)) << n; }
    }
}
