#pragma once
#include <string>
#include <vector>

#include "platform/scene/layer.h"
#include "platform/scene/table_view.h"

// A text held by a table scroll's data: one entry of its array.
class CTableText : public plat::core::Ref {
public:
    static CTableText* create(const std::string& text);
    const std::string& GetText() const { return m_strText; }

private:
    explicit CTableText(std::string text) : m_strText(std::move(text)) {}
    std::string m_strText;
};

// The cell class of a table scroll; it draws as any node does.
class CustomTableViewCell : public plat::scene::TableViewCell {
public:
    static CustomTableViewCell* create();
};

// A layer that is data source and delegate of an engine table view over an array of texts: each cell
// shows its text in a label (font "Helvetica", size 20, tag 123). The array starts with ten texts
// "gaga"; addCell appends. Touches on cells do nothing.
class CTableScroll : public plat::scene::Layer,
                     public plat::scene::TableViewDataSource,
                     public plat::scene::TableViewDelegate {
public:
    static constexpr int kLabelTag = 123;

    static CTableScroll* create();
    bool init() override;

    // Builds the table the first time; later calls change nothing.
    void setTable(float x, float y, const plat::core::Size& viewSize, const plat::core::Size& cellSize,
                  plat::scene::ScrollView::Direction direction);
    void setCellSize(const plat::core::Size& size) { m_cellSize = size; }
    // Appends the object (held) and reloads a table that exists; null is ignored.
    void addCell(plat::core::Ref* object);
    plat::scene::TableView* GetTableView() const { return m_pTableView; }

    plat::core::Size cellSizeForTable(plat::scene::TableView*) override { return m_cellSize; }
    long numberOfCellsInTableView(plat::scene::TableView*) override { return static_cast<long>(m_vecData.size()); }
    // A cell for the index: a reused one with its label's text replaced, else a new one. Null for an
    // index outside the array or an object that is no text.
    plat::scene::TableViewCell* tableCellAtIndex(plat::scene::TableView* table, long index) override;

    void scrollViewDidScroll(plat::scene::ScrollView*) override {}
    void scrollViewDidZoom(plat::scene::ScrollView*) override {}
    void tableCellTouched(plat::scene::TableView*, plat::scene::TableViewCell*) override {}

    ~CTableScroll() override;

private:
    plat::scene::TableView* m_pTableView = nullptr; // a child
    plat::core::Size m_cellSize;
    std::vector<plat::core::Ref*> m_vecData; // each held once
};
