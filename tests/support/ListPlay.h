#pragma once
// A list window's rows as a player reaches them through the host: the list dragged with a finger until a
// row shows whole, and which rows the list has built so far.
#include <cmath>
#include <vector>

#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/ScrollControl.h"
#include "platform/host/host.h"
#include "platform/scene/menu_item.h"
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

// How many rows past the index the list has built.
inline int RowsBuiltPast(const CListControl* list, int last) {
    int past = 0;
    for (int n : BuiltRows(list)) past += n > last ? 1 : 0;
    return past;
}

// The window of the list's row at the index, as the row's own class; null for a row of another kind.
template <class Row> Row* RowWindowAt(const CListControl* list, int index) {
    auto* panel = list ? dynamic_cast<CPanelControl*>(list->GetItemAt(index)) : nullptr;
    return panel ? dynamic_cast<Row*>(panel->GetFrameLayer()) : nullptr;
}

// Where the row stands against the list's view along the list's direction: past its far end (below a
// column, right of a row list) 1, before its near end -1, whole in it 0.
inline int RowAgainstView(const CListControl* list, const plat::scene::Node* row) {
    const plat::scene::ScrollView* view = list->GetScroll()->GetScrollView();
    const plat::core::Size size = view->getViewSize();
    const plat::core::Vec2 low = view->convertToWorldSpace({0, 0}),
                           high = view->convertToWorldSpace({size.width, size.height});
    const plat::core::Vec2 rowLow = row->convertToWorldSpace({0, 0});
    const plat::core::Vec2 rowHigh =
        row->convertToWorldSpace({row->getContentSize().width, row->getContentSize().height});
    if (view->getDirection() == plat::scene::ScrollView::Direction::HORIZONTAL) {
        if (rowHigh.x > high.x) return 1;
        if (rowLow.x < low.x) return -1;
        return 0;
    }
    if (rowLow.y < low.y) return 1;
    if (rowHigh.y > high.y) return -1;
    return 0;
}

// Drags the list with a finger, a half view at a time, the finger coming to rest before it lifts, until
// the row at the index shows whole; false when it does not within the drags allowed.
inline bool DragListUntilShows(plat::host::Host& host, CListControl* list, int index, int drags = 300) {
    plat::scene::Node* row = list ? list->GetItemAt(index) : nullptr;
    if (!row || !list->GetScroll() || !list->GetScroll()->GetScrollView()) return false;
    const plat::scene::ScrollView* view = list->GetScroll()->GetScrollView();
    const plat::core::Size size = view->getViewSize();
    const bool across = view->getDirection() == plat::scene::ScrollView::Direction::HORIZONTAL;
    // `near` to `far` brings on the rows past the far end: a finger moved up a column, left along a row.
    const plat::core::Vec2 near =
        WindowStage::PixelOf(view, across ? plat::core::Vec2(size.width * 0.75f, size.height / 2)
                                          : plat::core::Vec2(size.width / 2, size.height * 0.25f));
    const plat::core::Vec2 far =
        WindowStage::PixelOf(view, across ? plat::core::Vec2(size.width * 0.25f, size.height / 2)
                                          : plat::core::Vec2(size.width / 2, size.height * 0.75f));
    for (int drag = 0; drag < drags; ++drag) {
        const int where = RowAgainstView(list, row);
        if (where == 0) return true;
        const plat::core::Vec2 from = where > 0 ? near : far, to = where > 0 ? far : near;
        host.touchDown(0, from.x, from.y);
        for (int step = 1; step <= 6; ++step) {
            const plat::core::Vec2 at = from + (to - from) * (static_cast<float>(step) / 6);
            host.touchMove(0, at.x, at.y);
        }
        // The finger slows to a stop before it lifts: the list does not glide on past the row.
        const plat::core::Vec2 way = to - from;
        const plat::core::Vec2 rest = to + way * (0.5f / std::hypot(way.x, way.y));
        host.touchMove(0, rest.x, rest.y);
        host.touchUp(0, rest.x, rest.y);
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
