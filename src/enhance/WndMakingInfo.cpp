/*
 * Runs the recipe browser: a tree of groups and sub-groups, the recipes of the chosen group, the
 * materials of the chosen recipe, and the making request. SetMakingInfo builds the tree for a tab,
 * UpdateSubCategory unfolds a group, UpdateItemList fills the recipes and selects one, and
 * UpdateStringInfo refreshes count, cost and, through UpdateMaterialList, the materials. These
 * steps pass the choice along in shared members such as m_pSelect, m_nGroup, m_nFilter and
 * m_nMakeNum, so their order matters. OnMake checks the request and asks the player;
 * SendSynthesisStart sends it after a yes.
 */
#include "enhance/WndMakingInfo.h"

#include <algorithm>
#include <new>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "core/LogText.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropSynthesis.h"
#include "data/PropText.h"
#include "data/PropTooltipUseItem.h"
#include "enhance/EnhanceHooks.h"
#include "enhance/EnhancePlayer.h"
#include "enhance/MakingPopups.h"
#include "enhance/WndMakeItem.h"
#include "enhance/WndMakingList.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/NetMsgSynthesis.h"
#include "itemwindows/ItemPopups.h"
#include "menus/WndReadyToFitEquip.h"
#include "ui/CheckControl.h"
#include "ui/Event.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/Wallet.h"

using plat::scene::Node;

RTTI_IMPLEMENT(CWndMakingInfo, CFrameLayer, &CWndMakingInfo::CreateObject, &CWndMakingInfo::ClearInstance)

CWndMakingInfo* CWndMakingInfo::m_pInstance = nullptr;

namespace {

// While this is null MadeCount reports 0, so a recipe's whole making limit counts as still open.
MakeCountSource g_makeCounts = nullptr;

void Rebuild(CListControl* list) {
    if (!list) return;
    list->ClearList();
    list->MakeScroll();
}

// A list entry is a panel that holds the row as its frame. The result is null for a null node, a
// node that is no panel, or a panel holding another kind of frame, so callers must test it.
CWndMakingList* RowOf(Node* node) {
    auto* panel = dynamic_cast<CPanelControl*>(node);
    return panel ? dynamic_cast<CWndMakingList*>(panel->GetFrameLayer()) : nullptr;
}

void Alert(const std::string& text) {
    CWndAlert::OpenWindow(text, 1, nullptr, 300, 144, false, true, false, 0);
}

std::string CategoryName(int id) {
    CPropSynthesis* table = CPropSynthesis::GetInstance();
    const PropSynthesisCategory* category = table ? table->GetdataCategory(id) : nullptr;
    return category ? category->categoryName : std::string();
}

void NamePanel(CFrameLayer* panel, int id) {
    if (auto* label = panel->Control<CLabelControl>(CPanelMakingGroup::kName)) label->SetString(CategoryName(id));
}

// Tab 0's default group by class, tab 4's sub-group filter by class.
int ClassGroupPosition(int cls) {
    // The result is an index into the tab's group list, not a category id: class 3 gives the third
    // group. Class 1 and unlisted classes get the first.
    switch (cls) {
    case 2: return 1;
    case 3: return 2;
    case 6: return 3;
    case 7: return 4;
    case 8: return 5;
    default: return 0;
    }
}

int ClassSubGroup(int cls) {
    // These are category ids and do not follow the class order, so they cannot be computed from
    // it. The -1 for other classes is the value m_nFilter uses for no filter.
    switch (cls) {
    case 1: return 10006;
    case 2: return 10007;
    case 3: return 10017;
    case 6: return 10008;
    case 7: return 10009;
    case 8: return 10018;
    default: return -1;
    }
}

} // namespace

void SetMakeCountSource(MakeCountSource source) {
    g_makeCounts = source;
}

int CWndMakingInfo::MadeCount(int recipeKey) {
    return g_makeCounts ? g_makeCounts(recipeKey) : 0;
}

CRTTI* CWndMakingInfo::CreateObject() {
    // The non-throwing new gives null when memory runs out, and m_pInstance is then left as it
    // was.
    auto* window = new (std::nothrow) CWndMakingInfo;
    if (!window) return nullptr;
    m_pInstance = window;
    return window;
}

CWndMakingInfo::CWndMakingInfo() {
    CPropSynthesis* table = CPropSynthesis::GetInstance();
    if (!table) return;
    // categoryValue is the tab a category belongs to; values outside the tab range are dropped.
    // Groups keep the table's order, which ClassGroupPosition relies on for tab 0.
    for (const PropSynthesisCategory* category : table->GetvecdataCategory())
        if (category->categoryValue >= 0 && category->categoryValue < kTabs)
            m_aTabGroups[static_cast<size_t>(category->categoryValue)].push_back(category->categoryId);
}

CWndMakingInfo::~CWndMakingInfo() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndMakingInfo::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    m_pTree = Control<CListControl>(kTree);
    m_pRecipes = Control<CListControl>(kRecipes);
    m_pMaterials = Control<CListControl>(kMaterials);
    if (m_pTree) m_pTree->SetHeightInterval(6.0f);
    // Matches the race flag of CWndMakeItem, which also starts out true.
    if (auto* check = Control<CCheckControl>(kRaceOnly)) check->SetCheck(true);
    CFrameLayer* owner = dynamic_cast<CFrameLayer*>(getParent());
    // The owner's position is subtracted from both popups' places. With the owner at (100, 50) the
    // result popup goes to (-100, -60), and a replacement popup 400 wide goes to (-100 + 640 -
    // 200, -50 + 70) = (340, 20).
    const plat::core::Vec2 at = owner ? owner->getPosition() : plat::core::Vec2(0, 0);
    if (CFrameLayer* result = CreateSubFrame("CWndMainMakingResultPopup", this, false)) {
        result->setPosition(-at.x, -at.y - 10);
        // Created hidden at this point so that the made-item hook can find it by its instance when
        // a result arrives.
        result->setVisible(false);
    }
    if (CFrameLayer* replacement = CreateSubFrame("CWndMakingReplacementPopup", this, true)) {
        replacement->setPosition(-at.x + 640 - replacement->getContentSize().width / 2, -at.y + 70);
        replacement->setVisible(false);
    }
    return built;
}

// ---- browsing -----------------------------------------------------------------------------------------

void CWndMakingInfo::SetMakingInfo(int tab, bool pushBack) {
    // Asking for the tab already shown changes nothing, the selected recipe included.
    if (tab == m_nTab || tab < 0 || tab >= kTabs) return;
    // Has to happen before m_pSelect is cleared below, or there would be nothing to go back to.
    if (pushBack) PushBackLastItem(m_pSelect);
    m_nTab = tab;
    Rebuild(m_pRecipes);
    Rebuild(m_pMaterials);
    Rebuild(m_pTree);
    // The emptied tree unfolds nothing: without this a group unfolded on an earlier tab would fold
    // instead of unfolding when that tab is shown again.
    m_nUnfolded = -1;
    m_vecRows.clear();
    m_pSelect = nullptr;
    // With no recipe selected this shows the cost for a base of 0 and leaves the emptied material
    // list alone.
    UpdateStringInfo();
    const std::vector<int>& groups = m_aTabGroups[static_cast<size_t>(tab)];
    if (!m_pTree) return;
    for (int id : groups) {
        CPanelMakingGroup* panel = CPanelMakingGroup::create();
        if (panel && m_pTree->AddPanelFrameEx(panel, kGroupTag + id, false)) NamePanel(panel, id);
    }
    m_pTree->UpdateList();
    // Forgetting the group makes sure the UpdateItemList call at the end is not turned away as a
    // repeat of the same group.
    m_nGroup = -1;
    if (m_pTree->GetListItemCount() == 0 || groups.empty()) return;
    const CUser2D* user = CUser2D::GetActiveUser();
    const int cls = user ? user->GetClass() : 0;
    // Tab 0 alone opens on a group chosen by class. Class 7 gives position 4, which in a tab of
    // three groups becomes 0 below.
    size_t position = tab == 0 ? static_cast<size_t>(ClassGroupPosition(cls)) : 0;
    // A class whose place lies beyond the tab's groups falls back to the first group.
    if (position >= groups.size()) position = 0;
    m_pTree->SelectPanel(kGroupTag + groups[position]);
    UpdateSubCategory(groups[position], m_pTree->GetSelectPanel());
    if (tab == 4) {
        // Must follow UpdateSubCategory, which resets the filter to -1. A class without a
        // sub-group of its own gets -1 here, and its recipes are then not filtered.
        m_nFilter = ClassSubGroup(cls);
        m_pTree->SelectPanel(kSubGroupTag + m_nFilter);
    }
    UpdateItemList(kGroupTag + groups[position]);
}

void CWndMakingInfo::UpdateSubCategory(int groupId, int groupTag) {
    // UpdateItemList needs the old filter: tapping the group already shown must still refill the
    // list if a sub-group had narrowed it.
    m_nPrevFilter = m_nFilter;
    m_nFilter = -1;
    if (!m_pTree) return;
    // The sub-groups of whichever group was open go first, so at most one group is unfolded at a
    // time.
    m_pTree->DeleteSubPanels();
    // A second call for the unfolded group folds it. Callers that need it open set m_nUnfolded to
    // -1 beforehand.
    if (groupTag == m_nUnfolded) {
        m_pTree->UpdateList();
        m_pTree->ChangeScrollPosition(groupTag, false, false, false, true);
        m_nUnfolded = -1;
        return;
    }
    m_nUnfolded = groupTag;
    std::vector<int> subGroups;
    if (CPropSynthesis* table = CPropSynthesis::GetInstance()) table->GetSubCategoryList(groupId, subGroups);
    int position = m_pTree->GetItemOrderAt(groupTag);
    for (int id : subGroups) {
        CPanelMakingSubGroup* panel = CPanelMakingSubGroup::create();
        CPanelControl* row = panel ? m_pTree->InsertPanelFrameEx(position, panel, kSubGroupTag + id, false) : nullptr;
        if (!row) continue;
        // Moves on only after a row was really inserted, so a failed one leaves no gap and the
        // sub-groups keep their order.
        ++position;
        row->SetSubPanel(true);
        NamePanel(panel, id);
    }
    m_pTree->UpdateList();
    m_pTree->ChangeScrollPosition(groupTag, false, false, false, true);
}

void CWndMakingInfo::UpdateItemList(int groupTag) {
    // A repeat of the group on show is skipped, unless a sub-group filter was in force before and
    // the list has to be filled again.
    if (groupTag == -1 || (groupTag == m_nGroup && m_nPrevFilter == -1)) return;
    Rebuild(m_pMaterials);
    m_pSelect = nullptr;
    m_nMakeNum = 1;
    Rebuild(m_pRecipes);
    m_vecRows.clear();
    // The lists and the selection are already reset here, so a tag missing from the tree leaves an
    // empty recipe list and not the previous group's rows.
    m_nGroup = groupTag;
    if (!m_pTree || !m_pRecipes || !m_pTree->FindItemAt(groupTag)) return;
    // Tree tags are kGroupTag plus the category id, so subtracting gives the id that recipes
    // carry.
    const int groupId = groupTag - kGroupTag;
    const CUser2D* user = CUser2D::GetActiveUser();
    const int race = user ? user->GetRace() : 0;
    CWndMakeItem* window = CWndMakeItem::GetInstance();
    const bool raceOnly = window ? window->IsRaceOnly() : true;
    CPropSynthesis* table = CPropSynthesis::GetInstance();
    if (table) {
        std::vector<PropSynthesis*>& recipes = table->GetvecdataSynthesis();
        // Walked from the table's end: if recipes 3, 5 and 9 match, they are added as 9, 5, 3, and
        // m_vecRows.back() below is 3, the earliest in the table.
        for (auto it = recipes.rbegin(); it != recipes.rend(); ++it) {
            PropSynthesis* recipe = *it;
            if (recipe->category != groupId) continue;
            // A recipeByte of 0 fits every race; another value must equal the player's race while
            // the race filter is on.
            if (raceOnly && recipe->recipeByte != 0 && recipe->recipeByte != race) continue;
            if (m_nFilter != -1 && recipe->subCategory != m_nFilter) continue;
            // Made and built when it comes into view; the recipe is the table's, which lives as long as
            // the game.
            if (!m_pRecipes->AddLazyPanelEntry(
                    kRecipeTag + recipe->recipeKey, [] { return static_cast<CFrameLayer*>(CWndMakingList::create()); },
                    [recipe](CFrameLayer* frame) {
                        if (auto* row = dynamic_cast<CWndMakingList*>(frame)) row->UpdateItemInfo(recipe);
                    }))
                continue;
            // Reached only when the list took the entry, so the recipe selected below has a row.
            m_vecRows.push_back(recipe);
        }
    }
    m_pRecipes->UpdateList();
    if (m_vecRows.empty()) return;
    PropSynthesis* first = m_vecRows.back();
    // Its materials are listed once, by the count's refresh below.
    m_pSelect = first;
    // -1 means no replacement chosen, so the recipe's own first material is used.
    m_nChoice = -1;
    m_pRecipes->SelectPanel(kRecipeTag + first->recipeKey);
    m_pRecipes->ChangeScrollPosition(kRecipeTag + first->recipeKey, false, false, false, true);
    // Has to follow SelectPanel, since it reads the selected row to decide which one shows its
    // button.
    UpdateItemListShowInfoBtn();
    UpdateStringInfo();
}

void CWndMakingInfo::UpdateItemList() {
    // The group is saved and then cleared to get past the same-group check, so a changed filter
    // takes effect. If no group was shown, the saved -1 makes the other overload return at once.
    const int saved = m_nGroup;
    m_nGroup = -1;
    UpdateItemList(saved);
}

void CWndMakingInfo::UpdateMaterialList(PropSynthesis* recipe, int choice) {
    // A null recipe means the one already selected, so the call fails only when there is neither.
    if (!recipe && !m_pSelect) return;
    if (recipe) m_pSelect = recipe;
    m_nChoice = choice;
    Rebuild(m_pMaterials);
    // The two vectors run in parallel and hold the amounts for a single making. They are filled
    // even without a list control, because GetMaxCount works from them.
    m_vecMaterialId.clear();
    m_vecMaterialCount.clear();
    PropSynthesis* shown = m_pSelect;
    if (!shown->materialItems.empty()) {
        // A choice replaces the first material only. With three replacements, choice 1 takes
        // replaceItems[1] and replaceCounts[1], while -1 or 3 keeps materialItems[0]. Each count
        // vector must be as long as its item vector, as only the item vector's size is checked.
        const bool replaced = choice >= 0 && static_cast<size_t>(choice) < shown->replaceItems.size();
        m_vecMaterialId.push_back(replaced ? shown->replaceItems[static_cast<size_t>(choice)]
                                           : shown->materialItems[0]);
        m_vecMaterialCount.push_back(replaced ? shown->replaceCounts[static_cast<size_t>(choice)]
                                              : shown->materialCounts[0]);
        for (size_t i = 1; i < shown->materialItems.size(); ++i) {
            m_vecMaterialId.push_back(shown->materialItems[i]);
            m_vecMaterialCount.push_back(shown->materialCounts[i]);
        }
    }
    if (!m_pMaterials) return;
    for (size_t i = 0; i < m_vecMaterialId.size(); ++i) {
        CWndMakingList* row = CWndMakingList::create();
        if (!row || !m_pMaterials->AddPanelFrameEx(row, kMaterialTag + static_cast<int>(i), false)) continue;
        // The row shows the total for the chosen count: 3 per making times 4 makings is 12. Only
        // the first row is given the recipe, as it is the one that can be replaced.
        row->UpdateMaterialInfo(m_vecMaterialId[i], m_vecMaterialCount[i] * m_nMakeNum, i == 0 ? shown : nullptr);
    }
    m_pMaterials->SelectPanel(kMaterialTag);
    // Called by hand so that the info button appears on the row just selected.
    OnMaterial();
    m_pMaterials->UpdateList();
}

void CWndMakingInfo::OnMaterial() {
    if (!m_pMaterials) return;
    CPanelControl* selected = m_pMaterials->GetSelect();
    for (Node* node : m_pMaterials->GetListItems())
        if (CWndMakingList* row = RowOf(node)) row->ShowMaterialInfoBtn(node == selected);
}

void CWndMakingInfo::UpdateItemListShowInfoBtn() {
    if (!m_pRecipes) return;
    // Only the rows built show anything; the others are left as they stand.
    const CFrameLayer* selected = SelectedRecipeRow();
    // If no built row is selected, the pointer compared is null and the button is turned off on
    // every built row.
    for (CFrameLayer* frame : m_pRecipes->GetRowFrames(false))
        if (auto* row = dynamic_cast<CWndMakingList*>(frame)) row->ShowInfoBtn(row == selected);
}

void CWndMakingInfo::SelMaterialList(CWndMakingList* row) {
    if (!m_pMaterials || !row) return;
    const std::vector<Node*>& rows = m_pMaterials->GetListItems();
    // The row's index in the list is what Select takes. A row that is not in the list leaves the
    // selection as it was.
    for (size_t i = 0; i < rows.size(); ++i)
        if (RowOf(rows[i]) == row) {
            m_pMaterials->Select(static_cast<int>(i));
            OnMaterial();
            return;
        }
}

CWndMakingList* CWndMakingInfo::SelectedRecipeRow() const {
    return m_pRecipes ? RowOf(m_pRecipes->GetSelect()) : nullptr;
}

void CWndMakingInfo::UpdateSelItemInfo() {
    if (!m_pSelect) return;
    m_nSelMadeCount = MadeCount(m_pSelect->recipeKey);
    CWndMakingList* row = SelectedRecipeRow();
    // Redraws the selected row from the recipe it already holds; a row without one is left alone.
    if (row && row->GetResultItem()) row->UpdateItemInfo(row->GetResultItem());
}

void CWndMakingInfo::MoveToMakeItem(PropSynthesis* recipe, PropSynthesis* previous, bool scroll) {
    if (!recipe) return;
    // Callers that go back or follow a link pass null as previous, which PushBackLastItem ignores,
    // so those moves add nothing to the history.
    if (previous != recipe) PushBackLastItem(previous);
    int tab = -1;
    for (int t = 0; t < kTabs && tab < 0; ++t) {
        const std::vector<int>& groups = m_aTabGroups[static_cast<size_t>(t)];
        if (std::find(groups.begin(), groups.end(), recipe->category) != groups.end()) tab = t;
    }
    // A recipe whose category is in no tab cannot be shown, and the lists stay as they are.
    if (tab < 0) return;
    // Kept now because SetMakingInfo may replace m_pSelect with the new tab's own first recipe.
    PropSynthesis* old = m_pSelect;
    if (CWndMakeItem* window = CWndMakeItem::GetInstance()) window->SetTab(tab);
    SetMakingInfo(tab, false);
    const int groupTag = kGroupTag + recipe->category;
    const int selected = m_pTree ? m_pTree->GetSelectPanel() : 0;
    if (selected != groupTag && selected != kSubGroupTag + recipe->subCategory) {
        // Without this, UpdateSubCategory would fold the recipe's group if it were already
        // unfolded.
        m_nUnfolded = -1;
        UpdateSubCategory(recipe->category, groupTag);
        if (m_pTree) m_pTree->SelectPanel(groupTag);
    }
    if (!old || old->category != recipe->category || (old->subCategory != recipe->subCategory && m_nFilter != -1)) {
        // Cleared so that UpdateItemList does not take the call for a repeat and skip it.
        m_nGroup = -1;
        UpdateItemList(groupTag);
    }
    // Set after the refill, because UpdateItemList selects a recipe of its own. The count and the
    // material choice start afresh with the new recipe.
    m_pSelect = recipe;
    m_nMakeNum = 1;
    m_nChoice = -1;
    UpdateStringInfo();
    if (scroll && m_pRecipes) {
        m_pRecipes->ChangeScrollPosition(kRecipeTag + recipe->recipeKey, false, false, false, true);
        m_pRecipes->SelectPanel(kRecipeTag + recipe->recipeKey);
    }
    UpdateItemListShowInfoBtn();
}

void CWndMakingInfo::MoveToMakeItem(PropTooltipUseMakeItem* link) {
    const CUser2D* user = CUser2D::GetActiveUser();
    if (!link || !user) return;
    int key = 0;
    // The recipe a link leads to depends on the player's race and class; without a match the
    // browser stays where it is.
    if (!link->GetRecipeKey(user->GetRace(), user->GetClass(), key)) return;
    CPropSynthesis* recipes = CPropSynthesis::GetInstance();
    MoveToMakeItem(recipes ? recipes->GetItemByKey(key) : nullptr, nullptr, true);
}

void CWndMakingInfo::PushBackLastItem(PropSynthesis* recipe) {
    // Only the top entry is compared: A followed by A is stored once, but A, B, A is stored in
    // full.
    if (recipe && (m_backStack.empty() || m_backStack.back() != recipe)) m_backStack.push_back(recipe);
}

void CWndMakingInfo::MovetoLastItem() {
    if (m_backStack.empty()) return;
    // From a history of A, B this shows B and then drops it; the next call shows A.
    MoveToMakeItem(m_backStack.back(), nullptr, true);
    // The oldest entry is never removed: going back from it shows it again.
    if (m_backStack.size() > 1) m_backStack.pop_back();
}

void CWndMakingInfo::OnTree(CEvent* event) {
    Node* panel = dynamic_cast<Node*>(event->GetSender());
    if (!panel) return;
    PushBackLastItem(m_pSelect);
    const int tag = panel->getTag();
    // Groups and sub-groups share one tree and are told apart by tag alone, so kGroupTag plus any
    // group id must stay below kSubGroupTag.
    if (tag < kSubGroupTag) {
        UpdateSubCategory(tag - kGroupTag, tag);
        UpdateItemList(tag);
        return;
    }
    // Tapping the sub-group already in force does not rebuild the list.
    if (tag - kSubGroupTag == m_nFilter) return;
    m_nPrevFilter = m_nFilter;
    m_nFilter = tag - kSubGroupTag;
    UpdateItemList();
}

void CWndMakingInfo::OnRecipe(CEvent* event) {
    CWndMakingList* row = RowOf(dynamic_cast<Node*>(event->GetSender()));
    // The selected recipe goes along as previous, so the back button can return to it. No
    // scrolling is asked for, as the tapped row is already in view.
    if (row) MoveToMakeItem(row->GetResultItem(), m_pSelect, false);
}

// ---- making -------------------------------------------------------------------------------------------

int CWndMakingInfo::GetMaxCount(bool atLeastOne) {
    if (!m_pSelect) return 0;
    int most = kMostAtOnce;
    // A makeLimit of 0 or less means no limit, and kMostAtOnce stands in for it.
    const int left = m_pSelect->makeLimit > 0 ? m_pSelect->makeLimit - MadeCount(m_pSelect->recipeKey) : kMostAtOnce;
    CContainer* container = enhance_player::Container();
    for (size_t i = 0; i < m_vecMaterialId.size(); ++i) {
        // A material shown without a count sets no bound (the table refuses such rows).
        if (m_vecMaterialCount[i] <= 0) continue;
        // Without a container nothing counts as held, so the first material with a count brings
        // the result down to 0.
        const int held = container ? container->SumInventoryItemNum(m_vecMaterialId[i]) : 0;
        const int n = held / m_vecMaterialCount[i];
        if (n == 0) {
            most = 0;
            break;
        }
        // The scarcest material decides. Needing 3 and 2 with 20 and 9 held allows 6 and 4, so 4;
        // a limit of 10 with 7 made then lowers it to 3, provided kMostAtOnce is no smaller.
        most = std::min(most, n);
    }
    // The count left under the making limit bounds the result whatever the materials.
    most = std::min(most, left);
    // The count buttons ask for at least one so that the count does not drop to 0 for want of
    // materials; OnMake asks for the real figure.
    if (atLeastOne && most < 1) most = 1;
    return most;
}

void CWndMakingInfo::SetCount(int count) {
    // Nothing is clamped here; the button handlers bound the value before they call.
    m_nMakeNum = count;
    UpdateStringInfo();
}

void CWndMakingInfo::UpdateStringInfo() {
    if (auto* label = Control<CLabelControl>(kCount)) label->SetString(StringFormat("%02d", m_nMakeNum));
    // Passing m_nChoice back in keeps a chosen replacement while the amounts are recalculated for
    // the new count.
    if (m_pSelect) UpdateMaterialList(m_pSelect, m_nChoice);
    // Multiplied in 64 bits and then capped to fit an int: 30,000,000 times 100 would be
    // 3,000,000,000, past the limit of 2,147,483,647. OnMake repeats this calculation, so both
    // must change together or the cost shown and the cost checked will differ.
    const long long base = m_pSelect ? static_cast<long long>(m_pSelect->recipeValue) * m_nMakeNum : 0;
    const int cost = CEnhanceHooks::EventValue(11, static_cast<int>(std::min<long long>(base, 0x7fffffff)));
    if (auto* label = Control<CLabelControl>(kCost))
        label->SetString(NumberToComma(static_cast<unsigned long long>(std::max(cost, 0))));
}

bool CWndMakingInfo::CheckLevelCanMake() {
    const CUser2D* user = CUser2D::GetActiveUser();
    if (!m_pSelect || !user) return false;
    const int level = user->GetLevel();
    // A bound below 1 is not applied. With minLevel 10 and maxLevel 0, level 9 is refused and any
    // level from 10 up passes.
    if ((m_pSelect->minLevel >= 1 && level < m_pSelect->minLevel) ||
        (m_pSelect->maxLevel >= 1 && level > m_pSelect->maxLevel)) {
        Alert(CPropText::GetInstance()->GetText(4523));
        return false;
    }
    return true;
}

bool CWndMakingInfo::checkHowManyTimesCanMake() {
    if (!m_pSelect || m_pSelect->makeLimit <= 0) return true;
    // With a limit of 10 and 8 made, 2 are left: a count of 2 passes and 3 is refused.
    if (m_pSelect->makeLimit - MadeCount(m_pSelect->recipeKey) < m_nMakeNum) {
        Alert(CPropText::GetInstance()->GetText(4524));
        return false;
    }
    return true;
}

void CWndMakingInfo::OnMake() {
    if (!m_pSelect) return;
    const long long base = static_cast<long long>(m_pSelect->recipeValue) * m_nMakeNum;
    const int cost = CEnhanceHooks::EventValue(11, static_cast<int>(std::min<long long>(base, 0x7fffffff)));
    // The limit is checked before the materials because GetMaxCount includes it too; the other way
    // round, a used-up limit would be reported as a lack of materials.
    if (!CheckLevelCanMake() || !checkHowManyTimesCanMake()) return;
    if (GetMaxCount(false) < m_nMakeNum) {
        Alert(LocalText("재료가 부족합니다."));
        return;
    }
    CWallet* wallet = CWallet::GetInstance();
    if (!wallet || !wallet->CheckGold(cost, true)) return;
    // A temporary item that serves only to word the question; its special level is set before the
    // name is taken.
    CItem made(m_pSelect->resultItem);
    made.SetSpecialLevel(m_pSelect->resultSpecialLevel);
    const std::string question = made.GetNameWithBelonging() + LocalText(" %d개를 제작 하시겠습니까?", m_nMakeNum);
    CWndAlert::OpenWindow(
        question, 3,
        [](CEvent* answer) {
            // The browser is looked up again because it may have been closed while the question
            // was open.
            if (CWndMakingInfo* browser = CWndMakingInfo::GetInstance()) browser->SendSynthesisStart(answer);
        },
        300, 144, false, true, false, 0);
}

void CWndMakingInfo::SendSynthesisStart(CEvent* event) {
    // Any answer but yes ends here. The recipe, count and material choice are read from the
    // members when the answer arrives, not stored with the question.
    if (!event || event->GetEventValue() != CWndAlert::ANSWER_YES || !m_pSelect) return;
    // Raised before sending, so the better-equipment check already sees the request as pending.
    m_bMakingItem = true;
    CNetMsgSynthesis::GetInstance()->SendSynthesisStart(m_pSelect->recipeKey, m_nMakeNum, m_nChoice);
}

void CWndMakingInfo::OnResult(int result) {
    m_nLastResult = result;
    // Rebuilds the material rows and the cost after the making, keeping the count and the chosen
    // replacement.
    UpdateStringInfo();
}

void CWndMakingInfo::OnButton_RaceOnly() {
    // The flag belongs to the crafting window, which stores it and then calls back into
    // UpdateItemList here.
    if (CWndMakeItem* window = CWndMakeItem::GetInstance())
        if (auto* check = Control<CCheckControl>(kRaceOnly)) window->UpdateRaceItem(check->GetCheck());
}

void CWndMakingInfo::OnButton_Max() {
    SetCount(GetMaxCount(true));
}

void CWndMakingInfo::OnButton_Minus() {
    const int most = GetMaxCount(true);
    // Wraps at the lower end: with 7 possible, minus at 1 goes to 7.
    SetCount(m_nMakeNum - 1 <= 0 ? most : m_nMakeNum - 1);
}

void CWndMakingInfo::OnButton_Plus() {
    const int most = GetMaxCount(true);
    // Wraps at the upper end: with 7 possible, plus at 7 goes back to 1.
    SetCount(m_nMakeNum + 1 > most ? 1 : m_nMakeNum + 1);
}

void CWndMakingInfo::OnButton_PlusStep(CEvent* event) {
    const int most = GetMaxCount(true);
    const int step = event->GetControlId() == kPlus10 ? 10 : 50;
    // The big steps stop at the maximum and do not wrap: 95 plus 10 with 99 possible gives 99.
    SetCount(std::min(m_nMakeNum + step, most));
}

bool CWndMakingInfo::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndMakingInfo> kTaps[] = {
        {kTree, &CWndMakingInfo::OnTree},
        {kRecipes, &CWndMakingInfo::OnRecipe},
        {kMaterials, &CWndMakingInfo::OnMaterial},
        {kRaceOnly, &CWndMakingInfo::OnButton_RaceOnly},
        {kMake, &CWndMakingInfo::OnMake},
        {kMax, &CWndMakingInfo::OnButton_Max},
        {kMinus, &CWndMakingInfo::OnButton_Minus},
        {kPlus, &CWndMakingInfo::OnButton_Plus},
        {kPlus10, &CWndMakingInfo::OnButton_PlusStep},
        {kPlus50, &CWndMakingInfo::OnButton_PlusStep},
    };
    DispatchTap(this, event, kTaps);
    return true;
}

// ---- Installed by the floor list.
void InstallWndMakingInfo() {
    // The crafting window learns each making's result; a success also goes to the result popup.
    CNetMsgSynthesis::SetResultHook([](int result) {
        // The hooks here stay registered when the window closes, so each one looks its window up
        // again and does nothing if there is none.
        if (CWndMakingInfo* info = CWndMakingInfo::GetInstance()) info->OnResult(result);
    });
    CNetMsgSynthesis::SetMadeItemHook([](CItem* item) {
        if (CWndMainMakingResultPopup* popup = CWndMainMakingResultPopup::GetInstance()) popup->OnResult(item);
    });
    // While a making request is pending, the better-equipment prompt leaves the item being made alone.
    CWndReadyToFitEquip::SetMakingCheck([](int itemIndex) {
        CWndMakingInfo* browser = CWndMakingInfo::GetInstance();
        const PropSynthesis* recipe = browser ? browser->GetPropSynthesis() : nullptr;
        // The item is matched against the result of the recipe selected at the moment of the
        // check.
        return browser && browser->IsMakingItem() && recipe && recipe->resultItem == itemIndex;
    });
    // A making row of the used-item table takes the open window to its recipe.
    SetMakeItemRowHook([](PropTooltipUseMakeItem* row) {
        if (CWndMakingInfo* making = CWndMakingInfo::GetInstance()) making->MoveToMakeItem(row);
    });
    INSTALL_FRAME_WINDOW(CWndMakingInfo, CWndMakingInfo::kFrameId);
}
