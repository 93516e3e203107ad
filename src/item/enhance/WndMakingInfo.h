#pragma once
#include "ui/FrameLayer.h"

struct PropSynthesis;
struct PropTooltipUseMakeItem;

// How often the player has made a recipe under its limit, by the recipe's key; the exchange event (a
// floor above) keeps the counts and registers the source.
using MakeCountSource = int (*)(int recipeKey);
void SetMakeCountSource(MakeCountSource source);

// The recipe pane of the item-making window. So far it knows which recipe it was moved to or selected
// and the made count its selected row shows.
class CWndMakingInfo : public CFrameLayer {
    RTTI_DECLARE(CWndMakingInfo)
public:
    static CRTTI* CreateObject();
    static void ClearInstance() { m_pInstance = nullptr; }
    // The open pane, or null.
    static CWndMakingInfo* GetInstance() { return m_pInstance; }
    int GetFrameId() const override { return 1787; }

    ~CWndMakingInfo() override;

    // Moves the pane to the recipe of the row for the player's race and class; nothing for a null row
    // or without the player's character.
    void MoveToMakeItem(PropTooltipUseMakeItem* row);
    // The recipe the pane shows, null while none.
    PropSynthesis* GetMoveRecipe() const { return m_pMoveRecipe; }
    void SetSelectPropSynthesis(PropSynthesis* recipe) { m_pMoveRecipe = recipe; }
    // Fills the selected recipe's row again, so that its made count follows the server's; nothing
    // while no recipe is selected.
    void UpdateSelItemInfo();
    // The made count the selected row shows (0 before it was filled).
    int GetSelMadeCount() const { return m_nSelMadeCount; }
    // The server's answer to the last making request (its texts come with the pane's layout).
    void OnResult(int result) { m_nLastResult = result; }
    int GetLastResult() const { return m_nLastResult; }

private:
    static CWndMakingInfo* m_pInstance;
    PropSynthesis* m_pMoveRecipe = nullptr;
    int m_nLastResult = -1;
    int m_nSelMadeCount = 0;
};
