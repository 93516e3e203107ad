/*
 * Lays cells out along one axis from a table of running start distances and keeps cell objects
 * only for the indices that overlap the view. Scrolling leads through didScroll to
 * showVisibleCells, which recycles cells that left the view and asks the data source for the ones
 * that entered it. Cells move between a used list sorted by index and a free list, and each list
 * holds one reference per cell. The start distances must be rebuilt before the content size, since
 * the size is read from their last entry. Touches are turned into an index through the same
 * distances.
 */
#include "platform/scene/table_view.h"

#include <algorithm>

#include "platform/scene/create.h"
#include "platform/scene/touch.h"

namespace plat::scene {

TableViewCell* TableViewCell::create() {
    return core::createAutoreleased<TableViewCell>();
}

std::string TableViewCell::describe() const {
    return "index=" + std::to_string(m_idx);
}

TableView::~TableView() {
    for (TableViewCell* cell : m_used) cell->release();
    for (TableViewCell* cell : m_free) cell->release();
}

// The data source is set before the positions are built, because cellCount and the cell sizes are
// read from it.
TableView* TableView::create(TableViewDataSource* dataSource, const Size& size, Node* container) {
    return createWith<TableView>([&](TableView* t) {
        if (!t->initWithViewSize(size, container)) return false;
        t->setDataSource(dataSource);
        t->updateCellPositions();
        t->updateContentSize();
        return true;
    });
}

bool TableView::initWithViewSize(const Size& size, Node* container) {
    if (!ScrollView::initWithViewSize(size, container)) return false;
    m_fillOrder = VerticalFillOrder::BOTTOM_UP;
    return true;
}

// The delegate is kept twice: here under its own type for the cell calls, and in the base class
// for the scroll calls.
void TableView::setDelegate(TableViewDelegate* delegate) {
    m_tableDelegate = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == m_fillOrder) return;
    m_fillOrder = order;
    // Cells already placed sit at offsets worked out for the old order, so they are laid out
    // again.
    if (!m_used.empty()) reloadData();
}

long TableView::cellCount() const {
    // A negative count from the data source is taken as 0, and so is a missing source.
    return m_dataSource ? std::max(0L, m_dataSource->numberOfCellsInTableView(const_cast<TableView*>(this))) : 0;
}

void TableView::updateCellPositions() {
    const long n = cellCount();
    // One entry more than there are cells: heights 40, 60 and 50 give 0, 40, 100, 150, so cell i
    // spans entries i to i + 1. Negative sizes count as 0, which keeps the entries ascending for
    // the binary search in indexFromDistance.
    m_positions.assign(static_cast<size_t>(n) + 1, 0);
    float at = 0;
    for (long i = 0; i < n; ++i) {
        m_positions[static_cast<size_t>(i)] = at;
        const Size size = m_dataSource->tableCellSizeForIndex(this, i);
        at += std::max(0.0f, vertical() ? size.height : size.width);
    }
    m_positions[static_cast<size_t>(n)] = at;
}

void TableView::updateContentSize() {
    const float total = m_positions.empty() ? 0 : m_positions.back();
    const Size& view = getViewSize();
    setContentSize(vertical() ? Size(view.width, total) : Size(total, view.height));
    if (m_lastDirection != getDirection()) {
        // A new direction (or a reload) starts at the table's top (its left end across).
        setContentOffset(vertical() ? Vec2(0, minContainerOffset().y) : Vec2(0, 0));
        m_lastDirection = getDirection();
    }
}

// The index must be from 0 to the count less one, as the entry after it is read too. With entries
// 0, 40, 100, 150, cell 1 goes at y = 40 for BOTTOM_UP and at 150 - 40 - 60 = 50 for TOP_DOWN.
Vec2 TableView::offsetFromIndex(long idx) const {
    const size_t i = static_cast<size_t>(idx);
    const float start = m_positions[i], length = m_positions[i + 1] - start;
    if (!vertical()) return {start, 0};
    if (m_fillOrder == VerticalFillOrder::TOP_DOWN) return {0, getContentSize().height - start - length};
    return {0, start};
}

float TableView::distanceOf(const Vec2& point) const {
    if (!vertical()) return point.x;
    return m_fillOrder == VerticalFillOrder::TOP_DOWN ? getContentSize().height - point.y : point.y;
}

long TableView::indexFromDistance(float distance) const {
    const long n = static_cast<long>(m_positions.size()) - 1;
    if (n <= 0 || distance < 0 || distance >= m_positions.back()) return -1;
    // Finds the first start beyond the distance and steps back one. With entries 0, 40, 100, 150,
    // a distance of 40 finds 100 and gives index 1, so a shared border belongs to the later cell.
    auto it = std::upper_bound(m_positions.begin(), m_positions.end(), distance);
    return std::clamp(static_cast<long>(it - m_positions.begin()) - 1, 0L, n - 1);
}

// The -1 that indexFromDistance returns for a miss finds no cell here, since cells are placed only
// with indices from 0.
TableViewCell* TableView::cellAtIndex(long idx) const {
    for (TableViewCell* cell : m_used)
        if (cell->getIdx() == idx) return cell;
    return nullptr;
}

TableViewCell* TableView::dequeueCell() {
    if (m_free.empty()) return nullptr;
    TableViewCell* cell = m_free.front();
    m_free.erase(m_free.begin());
    // The free list's reference goes to the pool: the data source hands the cell back to be placed.
    cell->autorelease();
    return cell;
}

void TableView::moveCellOutOfSight(TableViewCell* cell) {
    // The delegate is told first, while the cell still has its index and its place in the
    // container.
    if (m_tableDelegate) m_tableDelegate->tableCellWillRecycle(this, cell);
    // A recycled cell can no longer be tapped; the highlight is dropped without a
    // tableCellUnhighlight call.
    if (cell == m_touched) m_touched = nullptr;
    m_used.erase(std::remove(m_used.begin(), m_used.end(), cell), m_used.end());
    m_free.push_back(cell); // the used list's reference moves with it
    cell->reset();
    if (cell->getParent() == getContainer()) getContainer()->removeChild(cell, true);
}

void TableView::placeCell(TableViewCell* cell, long idx) {
    // Taken before the free list's reference is released below, so the cell can't be destroyed in
    // between.
    cell->retain();
    // A cell taken from the free list without dequeueCell leaves it now.
    auto free = std::find(m_free.begin(), m_free.end(), cell);
    if (free != m_free.end()) {
        m_free.erase(free);
        cell->release();
    }
    cell->setAnchorPoint(Vec2(0, 0));
    cell->setPosition(offsetFromIndex(idx));
    cell->setIdx(idx);
    if (cell->getParent() != getContainer()) {
        if (cell->getParent()) cell->removeFromParentAndCleanup(false);
        getContainer()->addChild(cell);
    }
    // Keeps the used list sorted by index: 4 put into 2, 3, 5 goes before 5.
    auto at = std::lower_bound(m_used.begin(), m_used.end(), idx,
                               [](const TableViewCell* c, long i) { return c->getIdx() < i; });
    m_used.insert(at, cell);
}

void TableView::updateCellAtIndex(long idx) {
    if (!m_dataSource || idx < 0 || idx >= static_cast<long>(m_positions.size()) - 1 || !getContainer()) return;
    // The old cell is freed before the data source is asked, so dequeueCell has it available for
    // reuse.
    if (TableViewCell* old = cellAtIndex(idx)) moveCellOutOfSight(old);
    TableViewCell* cell = m_dataSource->tableCellAtIndex(this, idx);
    // A null cell leaves the index empty. The second lookup prevents two cells for one index if
    // the data source's call has already filled it.
    if (cell && !cellAtIndex(idx)) placeCell(cell, idx);
}

void TableView::showVisibleCells() {
    const long n = static_cast<long>(m_positions.size()) - 1;
    if (!m_dataSource || !getContainer()) return;
    // The part of the table in the view, as distances from the table's start.
    const Vec2 offset = getContentOffset();
    const float scale = getZoomScale();
    const Size& view = getViewSize();
    float from = 0.0f, to = 0.0f;
    if (vertical()) {
        // The offset is that of the container, so it is negated and the zoom divided out. With
        // offset -300, scale 1, view height 200 and content height 500, y runs from 300 to 500,
        // which is 0 to 200 from the top for TOP_DOWN.
        const float y0 = -offset.y / scale, y1 = y0 + view.height / scale;
        const float h = getContentSize().height;
        from = m_fillOrder == VerticalFillOrder::TOP_DOWN ? h - y1 : y0;
        to = m_fillOrder == VerticalFillOrder::TOP_DOWN ? h - y0 : y1;
    } else {
        from = -offset.x / scale;
        to = from + view.width / scale;
    }
    // Cell i shows when it overlaps (from, to).
    long first = n, last = -1;
    // Cells that only touch an edge of the view don't count. If none overlaps, first stays n and
    // last stays -1, so every used cell is recycled and none is requested.
    for (long i = 0; i < n; ++i) {
        if (m_positions[static_cast<size_t>(i)] < to && m_positions[static_cast<size_t>(i) + 1] > from) {
            first = std::min(first, i);
            last = i;
        }
    }
    // Collected first, because moveCellOutOfSight erases from the list being walked.
    std::vector<TableViewCell*> out;
    for (TableViewCell* cell : m_used)
        if (cell->getIdx() < first || cell->getIdx() > last || cell->getIdx() >= n) out.push_back(cell);
    // Recycling comes before the requests below, so cells that just left can serve the indices
    // that just appeared.
    for (TableViewCell* cell : out) moveCellOutOfSight(cell);
    for (long i = first; i <= last; ++i)
        if (!cellAtIndex(i)) updateCellAtIndex(i);
}

void TableView::reloadData() {
    // A copy is walked, since each call shortens m_used. The cells stay in the free list for reuse
    // after the reload.
    std::vector<TableViewCell*> used = m_used;
    for (TableViewCell* cell : used) moveCellOutOfSight(cell);
    m_lastDirection = Direction::NONE;
    updateCellPositions();
    updateContentSize();
    didScroll();
}

void TableView::didScroll() {
    showVisibleCells();
    ScrollView::didScroll();
}

void TableView::dropTouchedCell() {
    if (!m_touched) return;
    TableViewCell* cell = m_touched;
    // Cleared before the delegate is called, so a nested call finds nothing left to unhighlight.
    m_touched = nullptr;
    if (m_tableDelegate) m_tableDelegate->tableCellUnhighlight(this, cell);
}

bool TableView::onTouchBegan(Touch* touch, Event* event) {
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    if (getContainer()) {
        // Cells are positioned in the container's space, so a point in that space can be compared
        // with their distances directly.
        const Vec2 point = getContainer()->convertToNodeSpace(touch->getLocation());
        m_touched = cellAtIndex(indexFromDistance(distanceOf(point)));
        if (m_touched && m_tableDelegate) m_tableDelegate->tableCellHighlight(this, m_touched);
    }
    return true;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
    ScrollView::onTouchMoved(touch, event);
    // Checked after the base class has handled the move, so a drag it has just recognised ends the
    // tap at once.
    if (m_touched && isTouchMoved()) dropTouchedCell();
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
    if (m_touched) {
        // The finger may lift anywhere in the view: it did not drag, so it is still that cell's tap.
        TableViewCell* cell = m_touched;
        const Vec2 point = convertToNodeSpace(touch->getLocation());
        const bool on = Rect(0, 0, getViewSize().width, getViewSize().height).containsPoint(point);
        dropTouchedCell();
        // Keeps the table alive through the base class call below, even if the delegate's tap
        // handler lets go of it.
        retain();
        if (on && m_tableDelegate) m_tableDelegate->tableCellTouched(this, cell);
        ScrollView::onTouchEnded(touch, event);
        release();
        return;
    }
    ScrollView::onTouchEnded(touch, event);
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
    dropTouchedCell();
    ScrollView::onTouchCancelled(touch, event);
}

std::string TableView::describe() const {
    // The empty case is tested because subtracting 1 from an unsigned size of 0 would wrap around.
    return ScrollView::describe() + " cells=" + std::to_string(m_positions.empty() ? 0 : m_positions.size() - 1) +
           " used=" + std::to_string(m_used.size()) + " free=" + std::to_string(m_free.size());
}

} // namespace plat::scene
