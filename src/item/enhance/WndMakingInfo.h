#pragma once
#include "ui/FrameLayer.h"

struct PropSynthesis;
struct PropTooltipUseMakeItem;

// The recipe pane of the item-making window. So far it only knows which recipe it was moved to.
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
    // The server's answer to the last making request (its texts come with the pane's layout).
    void OnResult(int result) { m_nLastResult = result; }
    int GetLastResult() const { return m_nLastResult; }

private:
    static CWndMakingInfo* m_pInstance;
    PropSynthesis* m_pMoveRecipe = nullptr;
    int m_nLastResult = -1;
};
