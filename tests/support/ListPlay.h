#pragma once
// A list window's rows as a player reaches them through the host: the list dragged with a finger until a
// row shows whole, and which rows the list has built so far.
#include <vector>

#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/ScrollControl.h"
#include "platform/host/host.h"
#include "platform/scene/scroll_view.h"
#include "support/WindowStage.h"
#include "ui/ScrollViewEx.h"

namespace umbtest {

// The indexes of the rows the list has built (a lazy row is built when it comes near the view).
inline std::vector<int> BuiltRows(const CListControl* list) {
    std::vector<int> built;
    for (int i = 0; list && i < list->GetListItemCount(); ++i)
        if (auto* panel = dynamic_cast<CPanelControl*>(list->GetItemAt(i)); !panel || panel->IsBuilt())
            built.push_back(i);
    return built;
}

// Where the row stands against the list's view: below it (1), above it (-1), or whole in it (0).
inline int RowAgainstView(const CListControl* list, const plat::scene::Node* row) {
    const plat::scene::ScrollView* view = list->GetScroll()->GetScrollView();
    const float low = view->convertToWorldSpace({0, 0}).y;
    const float high = view->convertToWorldSpace({0, view->getViewSize().height}).y;
    const float bottom = row->convertToWorldSpace({0, 0}).y;
    const float top = row->convertToWorldSpace({0, row->getContentSize().height}).y;
    if (bottom < low) return 1;
    if (top > high) return -1;
    return 0;
}

// Drags the list with a finger, a half view at a time, the finger coming to rest before it lifts, until
// the row at the index shows whole; false when it does not within the drags allowed.
inline bool DragListUntilShows(plat::host::Host& host, CListControl* list, int index, int drags = 300) {
    plat::scene::Node* row = list ? list->GetItemAt(index) : nullptr;
    if (!row || !list->GetScroll() || !list->GetScroll()->GetScrollView()) return false;
    const plat::scene::ScrollView* view = list->GetScroll()->GetScrollView();
    const plat::core::Size size = view->getViewSize();
    const plat::core::Vec2 lower = WindowStage::PixelOf(view, {size.width / 2, size.height * 0.25f});
    const plat::core::Vec2 upper = WindowStage::PixelOf(view, {size.width / 2, size.height * 0.75f});
    for (int drag = 0; drag < drags; ++drag) {
        const int where = RowAgainstView(list, row);
        if (where == 0) return true;
        // A row below the view comes up with a finger moved up.
        const plat::core::Vec2 from = where > 0 ? lower : upper, to = where > 0 ? upper : lower;
        host.touchDown(0, from.x, from.y);
        for (int step = 1; step <= 6; ++step) {
            const plat::core::Vec2 at = from + (to - from) * (static_cast<float>(step) / 6);
            host.touchMove(0, at.x, at.y);
        }
        // The finger slows to a stop before it lifts: the list does not glide on past the row.
        host.touchMove(0, to.x, to.y + (where > 0 ? 0.5f : -0.5f));
        host.touchUp(0, to.x, to.y);
        for (int frame = 0; frame < 600 && view->isScrolling(); ++frame) host.frame(1.0f / 30);
        host.frames(2, 1.0f / 30);
    }
    return RowAgainstView(list, row) == 0;
}

// A tap through the host on the middle of a node, then the frames the root's touch blocker takes.
inline void TapMiddle(plat::host::Host& host, const plat::scene::Node* node) {
    const plat::core::Size& size = node->getContentSize();
    const plat::core::Vec2 at = WindowStage::PixelOf(node, {size.width / 2, size.height / 2});
    host.tap(at.x, at.y);
    host.frames(3, 1.0f / 30);
}

} // namespace umbtest
