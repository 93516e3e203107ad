#pragma once
#include <vector>

#include "platform/scene/scroll_view.h"

// The table view: a scroll view of equal-kind cells in one row or column, made by a data source only
// while they show. Cells scrolled out of sight go to a free list from which the data source takes
// them back (dequeueCell) for the next index it is asked for; reloadData starts over from the data
// source's count. A tap on a cell (a touch that begins on the cell and ends in the view without a
// drag) goes to the delegate.
namespace plat::scene {

class TableView;

class TableViewCell : public Node {
public:
    static constexpr long kInvalidIndex = -1;
    static TableViewCell* create();
    long getIdx() const { return m_idx; }
    void setIdx(long idx) { m_idx = idx; }
    // Forgets the index (the cell is free).
    void reset() { m_idx = kInvalidIndex; }
    std::string describe() const override;

private:
    long m_idx = kInvalidIndex;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual Size tableCellSizeForIndex(TableView* table, long idx) {
        (void)idx;
        return cellSizeForTable(table);
    }
    virtual Size cellSizeForTable(TableView* table) {
        (void)table;
        return {};
    }
    virtual TableViewCell* tableCellAtIndex(TableView* table, long idx) = 0;
    virtual long numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) { (void)table, (void)cell; }
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) { (void)table, (void)cell; }
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) { (void)table, (void)cell; }
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) { (void)table, (void)cell; }
};

class TableView : public ScrollView {
public:
    // TOP_DOWN puts cell 0 at the top of a vertical table; BOTTOM_UP at the bottom.
    enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

    static TableView* create(TableViewDataSource* dataSource, const Size& size, Node* container = nullptr);
    bool initWithViewSize(const Size& size, Node* container = nullptr) override;

    void setDataSource(TableViewDataSource* source) { m_dataSource = source; }
    TableViewDataSource* getDataSource() const { return m_dataSource; }
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return m_tableDelegate; }
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return m_fillOrder; }

    void reloadData();
    // A free cell for the data source to fill, or null.
    TableViewCell* dequeueCell();
    // The cell showing the index, or null.
    TableViewCell* cellAtIndex(long idx) const;
    // Asks the data source for the index's cell again.
    void updateCellAtIndex(long idx);
    size_t usedCellCount() const { return m_used.size(); }
    size_t freeCellCount() const { return m_free.size(); }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    std::string describe() const override;

    ~TableView() override;

protected:
    void didScroll() override;

private:
    bool vertical() const { return getDirection() != Direction::HORIZONTAL; }
    void updateCellPositions();
    void updateContentSize();
    // Where a cell's lower-left corner goes in the container.
    Vec2 offsetFromIndex(long idx) const;
    // The index of the cell covering a distance from the table's start (its top for TOP_DOWN), or -1.
    long indexFromDistance(float distance) const;
    long cellCount() const;
    // A point of the container as a distance from the table's start along its direction.
    float distanceOf(const Vec2& point) const;
    void moveCellOutOfSight(TableViewCell* cell);
    void placeCell(TableViewCell* cell, long idx);
    void showVisibleCells();
    void dropTouchedCell();

    TableViewDataSource* m_dataSource = nullptr;
    TableViewDelegate* m_tableDelegate = nullptr;
    VerticalFillOrder m_fillOrder = VerticalFillOrder::BOTTOM_UP;
    std::vector<float> m_positions;     // where each cell starts along the direction, then the end
    std::vector<TableViewCell*> m_used; // by index; each held once
    std::vector<TableViewCell*> m_free; // each held once
    TableViewCell* m_touched = nullptr; // one of m_used
    Direction m_lastDirection = Direction::NONE;
};

} // namespace plat::scene
