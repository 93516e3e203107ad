/*
 * Fills the congratulation window with one icon for each reward it is handed and centres the row
 * in the scroll control. The window keeps the icons it made, so a repeated result replaces the row
 * instead of adding to it. The close button is the only control it answers.
 */
#include "questwindows/WndChapterComplete.h"

#include <algorithm>

#include "controls/LabelControl.h"
#include "controls/ScrollControl.h"
#include "data/LocalText.h"
#include "itemuse/ItemControl.h"
#include "platform/scene/layer.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayerFinder.h"

FRAME_INSTANCE_IMPLEMENT(CWndChapterComplete, CFrameLayer)

CWndChapterComplete::~CWndChapterComplete() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndChapterComplete::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndChapterComplete> kTaps[] = {{kClose, &CWndChapterComplete::Delete}};
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndChapterComplete::OnItemResult(int chapter, int, int exp, int gold, int cash, std::vector<int> itemIds,
                                       std::vector<int> itemCounts) {
    for (plat::scene::Node* icon : m_vecIcons) icon->removeFromParent();
    m_vecIcons.clear();
    auto* scroll = Control<CScrollControl>(kScroll);
    plat::scene::Node* layer = scroll ? static_cast<plat::scene::Node*>(scroll->GetLayer()) : nullptr;
    // Numbers the icons from 0 in the order they are made: gold 500, cash 0, exp 20 and one item
    // give 0 for gold, 1 for exp and 2 for the item.
    int counter = 0;
    auto make = [&]() -> CItemControl* {
        if (!layer) return nullptr;
        CItemControl* icon = CFactoryControl::MakeItemControl(this, plat::core::Vec2(0, 0), counter++, scroll,
                                                              plat::core::Vec2(0, 0), "ui_item_default_slot.png", 0);
        if (!icon) return nullptr;
        layer->addChild(icon);
        m_vecIcons.push_back(icon);
        return icon;
    };
    if (gold > 0)
        if (CItemControl* icon = make()) icon->SetGold(gold);
    if (cash > 0)
        if (CItemControl* icon = make()) icon->SetCash(cash);
    if (exp > 0)
        if (CItemControl* icon = make()) icon->SetExp(exp);
    // Stops at the shorter list, so three ids with two counts give two icons and neither index
    // runs past its end.
    const size_t pairs = std::min(itemIds.size(), itemCounts.size());
    for (size_t i = 0; i < pairs; ++i)
        if (CItemControl* icon = make()) icon->SetItem(itemIds[i], itemCounts[i], true, true, false, false, 0);
    if (chapter != 0)
        if (auto* title = Control<CLabelControl>(kTitle)) title->SetString(LocalText("[메인] 챕터 %d 완료", chapter));
    if (scroll) {
        // Aligns last, once the row is complete. A 600 by 200 scroll area puts the centre at (300,
        // 58).
        const plat::core::Size size = scroll->getContentSize();
        AutoAlignNodeCenterHorizontal(m_vecIcons, plat::core::Vec2(size.width * 0.5f, size.height * 0.5f - 42), 10);
    }
}

// ---- Installed by the floor list.
void InstallWndChapterComplete() {
    INSTALL_RTTI_CLASS(CWndChapterComplete);
}
