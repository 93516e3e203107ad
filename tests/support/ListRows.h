#pragma once
// The rows of a window's list control as the player sees them, in list order.
#include <vector>

#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "platform/scene/node.h"
#include "ui/FrameLayer.h"

namespace umbtest {

// The row windows of class T in list `listId` of the window (none without the window or the list).
template <class T> std::vector<T*> ListRows(CFrameLayer* window, int listId = 1423) {
    std::vector<T*> rows;
    if (auto* list =
            window ? dynamic_cast<CListControl*>(window->GetControlAt(static_cast<unsigned>(listId))) : nullptr)
        for (plat::scene::Node* item : list->GetListItems())
            if (auto* panel = dynamic_cast<CPanelControl*>(item))
                if (T* row = dynamic_cast<T*>(panel->GetFrameLayer())) rows.push_back(row);
    return rows;
}

} // namespace umbtest
