#pragma once
#include <array>
#include <deque>
#include <vector>

#include "ui/FrameLayer.h"

class CListControl;
class CWndMakingList;
struct PropSynthesis;
struct PropTooltipUseMakeItem;

// How often the player has made a recipe under its limit, by the recipe's key; the exchange event (a
// floor above) keeps the counts and registers the source.
using MakeCountSource = int (*)(int recipeKey);
void SetMakeCountSource(MakeCountSource source);

// The recipe browser of the crafting window: a tree of the chosen tab's groups and sub-groups, the
// recipes of the chosen group, the materials of the chosen recipe, the making count and its buttons,
// and a back stack of visited recipes. Rows stand in the lists under these tags: group 10000 + id,
// sub-group 50000 + id, recipe 100000 + key, material 150000 + position.
class CWndMakingInfo : public CFrameLayer {
    RTTI_DECLARE(CWndMakingInfo)
public:
    static constexpr int kFrameId = 1787;
    static constexpr int kTree = 1423, kRecipes = 1424, kMaterials = 1619, kRaceOnly = 1144;
    static constexpr int kMake = 1043, kMax = 1054, kMinus = 1055, kPlus = 1056, kPlus10 = 1057, kPlus50 = 1058;
    static constexpr int kCost = 1279, kCount = 1382;
    static constexpr int kGroupTag = 10000, kSubGroupTag = 50000, kRecipeTag = 100000, kMaterialTag = 150000;
    static constexpr int kTabs = 7;
    static constexpr int kMostAtOnce = 99;

    static CRTTI* CreateObject();
    static void ClearInstance() { m_pInstance = nullptr; }
    // The open browser, or null.
    static CWndMakingInfo* GetInstance() { return m_pInstance; }
    // The server's made count of a recipe under its limit (0 without one).
    static int MadeCount(int recipeKey);
    int GetFrameId() const override { return kFrameId; }

    CWndMakingInfo();
    ~CWndMakingInfo() override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    // --- browsing ------------------------------------------------------------------------------
    // Shows a tab's groups with its default group unfolded and listed; nothing for the shown tab or a
    // tab above 6.
    void SetMakingInfo(int tab, bool pushBack);
    // Unfolds a group's sub-groups in the tree, or folds the unfolded group.
    void UpdateSubCategory(int groupId, int groupTag);
    // Lists a group's recipes under the race and sub-group filters.
    void UpdateItemList(int groupTag);
    // Lists the current group again.
    void UpdateItemList();
    // Lists the recipe's materials, the first one replaced by `choice` (-1 none, 0 to 2 a replacement).
    void UpdateMaterialList(PropSynthesis* recipe, int choice);
    void UpdateItemListShowInfoBtn();
    void SelMaterialList(CWndMakingList* row);
    // Fills the selected recipe's row again, so that its made count follows the server's.
    void UpdateSelItemInfo();
    void MoveToMakeItem(PropSynthesis* recipe, PropSynthesis* previous, bool scroll);
    // The recipe of a tooltip link for the player's race and class; nothing for a null link or without
    // the player's character.
    void MoveToMakeItem(PropTooltipUseMakeItem* link);
    void PushBackLastItem(PropSynthesis* recipe);
    // Back: shows the newest visited recipe; the oldest entry stays.
    void MovetoLastItem();
    PropSynthesis* GetPropSynthesis() const { return m_pSelect; }
    PropSynthesis* GetMoveRecipe() const { return m_pSelect; }
    void SetSelectPropSynthesis(PropSynthesis* recipe) { m_pSelect = recipe; }

    // --- making --------------------------------------------------------------------------------
    // The largest count that can be made now: the least of 99, the count left under the making limit
    // and, per shown material, how often the held amount covers one item.
    int GetMaxCount(bool atLeastOne);
    int GetMakeItemNum() const { return m_nMakeNum; }
    void UpdateStringInfo();
    bool CheckLevelCanMake();
    bool checkHowManyTimesCanMake();
    // The make button: checks level, limit, materials and gold in that order, then asks.
    void OnMake();
    // The confirmation's answer: Yes sends the request.
    void SendSynthesisStart(CEvent* event);
    void SetMakingItem(bool making) { m_bMakingItem = making; }
    bool IsMakingItem() const { return m_bMakingItem; }
    // Every making result refreshes the counts, the materials and the cost.
    void OnResult(int result);

    // --- state read by tests and the inspector -------------------------------------------------
    int GetCurrentTab() const { return m_nTab; }
    int GetCurrentGroup() const { return m_nGroup; }
    int GetSubGroupFilter() const { return m_nFilter; }
    int GetUnfoldedGroup() const { return m_nUnfolded; }
    int GetReplacementChoice() const { return m_nChoice; }
    const std::deque<PropSynthesis*>& GetBackStack() const { return m_backStack; }
    const std::vector<int>& GetMaterialIds() const { return m_vecMaterialId; }
    CListControl* GetTree() const { return m_pTree; }
    CListControl* GetRecipeList() const { return m_pRecipes; }
    CListControl* GetMaterialList() const { return m_pMaterials; }
    // The made count the selected row showed when it was last filled by UpdateSelItemInfo.
    int GetSelMadeCount() const { return m_nSelMadeCount; }
    int GetLastResult() const { return m_nLastResult; }

private:
    static CWndMakingInfo* m_pInstance;
    void OnTree(CEvent* event);
    void OnRecipe(CEvent* event);
    void OnMaterial();
    void OnButton_RaceOnly();
    void OnButton_Max();
    void OnButton_Minus();
    void OnButton_Plus();
    // The +10 and +50 buttons, by the event's id.
    void OnButton_PlusStep(CEvent* event);
    void SetCount(int count);
    CWndMakingList* SelectedRecipeRow() const;

    CListControl* m_pTree = nullptr;
    int m_nTab = -1;
    int m_nGroup = -1;
    int m_nPrevFilter = 0;
    int m_nFilter = -1;
    std::vector<PropSynthesis*> m_vecRows; // the listed recipes, in list order
    CListControl* m_pRecipes = nullptr;
    int m_nUnfolded = -1;
    CListControl* m_pMaterials = nullptr;
    PropSynthesis* m_pSelect = nullptr;
    int m_nMakeNum = 1;
    std::array<std::vector<int>, kTabs> m_aTabGroups;
    int m_nChoice = -1;
    std::vector<int> m_vecMaterialId, m_vecMaterialCount;
    bool m_bMakingItem = false;
    std::deque<PropSynthesis*> m_backStack;
    int m_nSelMadeCount = 0;
    int m_nLastResult = -1;
};
