/*
 * Tracks the open recipe pane, the recipe it stands on and that recipe's made count. Two static
 * registrars hook it to the making results and to the used-item table's making rows; both hooks
 * look the pane up on each call, so they do nothing while none is open.
 */
#include "item/enhance/WndMakingInfo.h"

#include <new>

#include "data/PropSynthesis.h"
#include "data/PropTooltipUseItem.h"
#include "item/use/NetMsgSynthesis.h"
#include "world/User2D.h"

RTTI_IMPLEMENT(CWndMakingInfo, CFrameLayer, &CWndMakingInfo::CreateObject, &CWndMakingInfo::ClearInstance)
static const CFrameLayerFinder s_frameFinder(1787, "CWndMakingInfo");

CWndMakingInfo* CWndMakingInfo::m_pInstance = nullptr;

namespace {
MakeCountSource g_makeCounts = nullptr;
} // namespace

void SetMakeCountSource(MakeCountSource source) {
    g_makeCounts = source;
}

CRTTI* CWndMakingInfo::CreateObject() {
    auto* window = new (std::nothrow) CWndMakingInfo;
    if (!window) return nullptr;
    // Set only after the allocation succeeded, so a failed one leaves the previous instance in
    // place.
    m_pInstance = window;
    return window;
}

CWndMakingInfo::~CWndMakingInfo() {
    // The check keeps an older pane's destruction from clearing the pointer to a newer one.
    if (m_pInstance == this) m_pInstance = nullptr;
}

// Any failed lookup leaves the earlier recipe selected. A successful move does not touch the made
// count, which still belongs to the earlier recipe until UpdateSelItemInfo runs.
void CWndMakingInfo::MoveToMakeItem(PropTooltipUseMakeItem* row) {
    const CUser2D* user = CUser2D::GetActiveUser();
    if (!row || !user) return;
    int key = 0;
    if (!row->GetRecipeKey(user->GetRace(), user->GetClass(), key)) return;
    CPropSynthesis* recipes = CPropSynthesis::GetInstance();
    PropSynthesis* recipe = recipes ? recipes->GetItemByKey(key) : nullptr;
    if (recipe) m_pMoveRecipe = recipe;
}

void CWndMakingInfo::UpdateSelItemInfo() {
    if (!m_pMoveRecipe) return;
    // Without a registered source the count reads 0, the same as for a recipe never made.
    m_nSelMadeCount = g_makeCounts ? g_makeCounts(m_pMoveRecipe->recipeKey) : 0;
}

namespace {

// The crafting window learns each making's result.
const struct CMakingResultRegistrar {
    CMakingResultRegistrar() {
        CNetMsgSynthesis::SetResultHook([](int result) {
            if (CWndMakingInfo* info = CWndMakingInfo::GetInstance()) info->OnResult(result);
        });
    }
} g_makingResultRegistrar;

// A making row of the used-item table takes the open window to its recipe.
const struct CMakeItemRowRegistrar {
    CMakeItemRowRegistrar() {
        SetMakeItemRowHook([](PropTooltipUseMakeItem* row) {
            if (CWndMakingInfo* making = CWndMakingInfo::GetInstance()) making->MoveToMakeItem(row);
        });
    }
} g_makeItemRowRegistrar;

} // namespace
