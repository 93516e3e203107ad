/*
 * Feeds an engine table view from an array of reference-counted texts. init fills the array,
 * setTable builds the view and attaches this layer as data source and delegate, and the view then
 * calls back for the cell count, size and content. addCell may run before or after setTable, since
 * it reloads the view only once there is one.
 */
#include "ui/TableScroll.h"

#include <new>
#include <utility>

#include "core/LogText.h"
#include "platform/scene/create.h"
#include "platform/scene/label.h"

using plat::core::Size;
using plat::core::Vec2;

namespace {
constexpr int kFirstTexts = 10;
const char* const kFirstText = "gaga";
const char* const kCellFont = "Helvetica";
constexpr float kCellFontSize = 20;
} // namespace

// The text comes back autoreleased; addCell takes the reference that keeps it in the array.
CTableText* CTableText::create(const std::string& text) {
    CTableText* object = new (std::nothrow) CTableText(text);
    if (object) object->autorelease();
    return object;
}

CustomTableViewCell* CustomTableViewCell::create() {
    return plat::scene::createWith<CustomTableViewCell>([](CustomTableViewCell* cell) { return cell->init(); });
}

CTableScroll* CTableScroll::create() {
    return plat::scene::createWith<CTableScroll>([](CTableScroll* table) { return table->init(); });
}

CTableScroll::~CTableScroll() {
    if (m_pTableView) {
        // The view is a child and is let go by the base destructor, after this body. Cut off here,
        // it cannot call back into a table whose array is already gone.
        m_pTableView->setDataSource(nullptr);
        m_pTableView->setDelegate(nullptr);
    }
    for (plat::core::Ref* object : m_vecData) object->release();
}

bool CTableScroll::init() {
    const bool ok = Layer::init();
    setAnchorPoint(Vec2(0, 0));
    for (int i = 0; i < kFirstTexts; ++i) addCell(CTableText::create(kFirstText));
    return ok;
}

void CTableScroll::setTable(float x, float y, const Size& viewSize, const Size& cellSize,
                            plat::scene::ScrollView::Direction direction) {
    if (m_pTableView) return;
    // Set before the view is created, because the view asks this object for the cell size.
    m_cellSize = cellSize;
    plat::scene::TableView* table = plat::scene::TableView::create(this, viewSize);
    if (!table) {
        CLogText::LogMobile(plat::core::kWarn, "table scroll: the table view cannot be made");
        return;
    }
    table->setDirection(direction);
    table->setPosition(x, y);
    table->setDelegate(this);
    table->setVerticalFillOrder(plat::scene::TableView::VerticalFillOrder::TOP_DOWN);
    m_pTableView = table;
    addChild(table);
    // Comes last, so the cells are laid out with the direction, fill order and delegate set above.
    table->reloadData();
}

void CTableScroll::addCell(plat::core::Ref* object) {
    if (!object) return;
    object->retain();
    m_vecData.push_back(object);
    if (m_pTableView) m_pTableView->reloadData();
}

plat::scene::TableViewCell* CTableScroll::tableCellAtIndex(plat::scene::TableView* table, long index) {
    // Checked while still signed: a negative index cast to size_t would become a huge position.
    if (index < 0 || index >= static_cast<long>(m_vecData.size())) {
        CLogText::LogMobile(plat::core::kWarn, "table scroll: no cell %ld of %zu", index, m_vecData.size());
        return nullptr;
    }
    auto* text = dynamic_cast<CTableText*>(m_vecData[static_cast<size_t>(index)]);
    if (!text) {
        CLogText::LogMobile(plat::core::kWarn, "table scroll: entry %ld is no text", index);
        return nullptr;
    }
    // Taken after both refusals above, so a refused index does not use up a cell waiting for
    // reuse.
    plat::scene::TableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (cell) {
        if (auto* label = dynamic_cast<plat::scene::Label*>(cell->getChildByTag(kLabelTag)))
            label->setString(text->GetText());
        return cell;
    }
    cell = CustomTableViewCell::create();
    if (!cell) return nullptr;
    if (plat::scene::Label* label = plat::scene::Label::createWithTTF(text->GetText(), kCellFont, kCellFontSize)) {
        label->setPosition(0, 0);
        label->setAnchorPoint(Vec2(0, 0));
        // The tag is how a later reuse finds this label to replace its text.
        label->setTag(kLabelTag);
        cell->addChild(label);
    }
    return cell;
}
