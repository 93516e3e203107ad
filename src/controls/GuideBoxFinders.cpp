#include "ui/GuideBoxFinders.h"

#include <vector>

#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/ScrollControl.h"
#include "shell/GuideService.h"

using plat::scene::Node;

namespace {

// Target type 1: the list's row; with four target ids, the row's control of id 3.
Node* FindInList(Node* child, const CGuideContent* step, bool byTag) {
    auto* list = dynamic_cast<CListControl*>(child);
    if (!list) return child;
    const std::vector<int>& ids = step->m_vecTargetId;
    Node* row = byTag ? list->FindItemAt(ids[0]) : list->GetItemAt(ids[0]);
    if (row && ids.size() == 4)
        if (auto* panel = dynamic_cast<CPanelControl*>(row)) return panel->GetSubControlAt(ids[3]);
    return row;
}

// Target type 2: the scroll control's item.
Node* FindInScroll(Node* child, const CGuideContent* step, bool byTag) {
    auto* scroll = dynamic_cast<CScrollControl*>(child);
    if (!scroll) return child;
    const std::vector<int>& ids = step->m_vecTargetId;
    return byTag ? scroll->FindItemAt(ids[0]) : scroll->GetItemAt(ids[0]);
}

} // namespace

// ---- Installed by the floor list.
void InstallGuideBoxFinders() {
    RegisterGuideBoxFinder(1, &FindInList);
    RegisterGuideBoxFinder(2, &FindInScroll);
}
