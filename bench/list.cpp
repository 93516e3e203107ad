// A list of 500 rows, each a sub-window of 10 controls built from its layout record (a whole-row check
// box, four labels, five images), built, laid out and released; beside it the same 12,000 engine nodes
// made plainly from a description of the row the list builds: the bound. Goal: at most 2 times the
// bound, 0.5 ms a row. Then UpdateList of a list of 1,000 rows beside a plain loop placing 1,000 nodes
// the same way. Goal: at most 2 times the loop, under 30 us. Images and fonts are read once before the
// timing starts. A row must cost the same in a list of 125 rows and of 2,000.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <malloc.h>
#include <string>
#include <vector>

#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "core/Language.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/Rtti.h"
#include "platform/core/ref.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/director.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "platform/scene/sprite.h"
#include "shell/FileHooks.h"
#include "support/ImageFixtures.h"
#include "support/UiBenchFolder.h"
#include "support/UiTableWriter.h"
#include "ui/FrameLayer.h"
#include "ui/LangManager.h"
#include "ui/TextureManager.h"
#include "ui/UIXmlManager.h"

#include "plain_tree.h"

using plat::core::Size;
using plat::core::Vec2;
using plat::scene::Node;

namespace {

constexpr int kRowFrame = 9402;
constexpr int kRows = 500;
constexpr int kLongList = 1000;

// The row window: 300 x 40, built from its record.
class CRowBench : public CFrameLayer {
    RTTI_DECLARE(CRowBench)
public:
    static CRTTI* CreateObject() { return new CRowBench; }
    int GetFrameId() const override { return kRowFrame; }
};
RTTI_IMPLEMENT(CRowBench, CFrameLayer, &CRowBench::CreateObject, nullptr)

umbtest::UiControl Control(int16_t id, int16_t kind, const std::string& image, int16_t left) {
    umbtest::UiControl control;
    control.id = id;
    control.kind = kind;
    control.image = image;
    control.imageStyle = 0;
    control.text = kind == 4 ? "row" : "";
    control.left = left, control.top = 4, control.right = static_cast<int16_t>(left + 28), control.bottom = 36;
    return control;
}

// The resource folder of the run: the row layout, its images and the fonts.
class ListFiles {
public:
    ListFiles() {
        m_folder.Write("interface/check.png", umbtest::UiBenchFolder::Png(180, 30));
        m_folder.Write("interface/icon.png", umbtest::UiBenchFolder::Png(28, 28));
        m_folder.Write("interface/frame.png", umbtest::UiBenchFolder::Png(30, 30));
        umbtest::UiWindow row;
        row.id = kRowFrame;
        row.width = 300, row.height = 40;
        row.style = WSTYLE_NO_CLOSE;
        row.image = "frame.png";
        row.imageStyle = 0;
        row.controls.push_back(Control(1, 35, "check.png", 0));
        for (int16_t i = 0; i < 4; ++i)
            row.controls.push_back(Control(static_cast<int16_t>(10 + i), 4, "", static_cast<int16_t>(30 + 30 * i)));
        for (int16_t i = 0; i < 5; ++i)
            row.controls.push_back(
                Control(static_cast<int16_t>(20 + i), 2, "icon.png", static_cast<int16_t>(150 + 30 * i)));
        umbtest::UiFormFile form;
        form.windows = {row};
        m_folder.Write(CUIXmlManager::kFormFile, umbtest::BuildGuiForm(form));
        m_folder.Write("config_ui/lang.dat", umbtest::UiBenchFolder::Fonts(1));
        m_folder.Use();
    }

private:
    umbtest::UiBenchFolder m_folder;
};

ListFiles& Files() {
    static ListFiles files;
    return files;
}

// A 300 x 400 vertical list with its scroll control, as a window's builder makes it.
CListControl* MakeList() {
    CPropWndCtrl record(0, 0, 300, 400, 50, "", "", 0);
    record.m_nKind = 12;
    record.m_dwStyle = WSTYLE_NO_IMAGE;
    CListControl* list = CListControl::create();
    list->InitWithProp(&record, nullptr);
    list->ClearList();
    list->MakeScroll();
    return list;
}

// A list of `rows` rows built, laid out and released.
void BuildAndReleaseList(int rows) {
    CListControl* list = MakeList();
    list->retain();
    for (int i = 0; i < rows; ++i) list->AddPanelFrameEx(CFrameLayer::CreateByClassName("CRowBench"), i, true);
    list->UpdateList();
    benchmark::DoNotOptimize(list->GetListItemCount());
    list->release();
    plat::core::PoolManager::drain();
}

// The row as the list builds it (its panel, the frame's button and images, the controls' nodes),
// described once as the engine nodes it is made of.
const benchplain::NodeShape& RowShape() {
    static const benchplain::NodeShape shape = [] {
        Files();
        CListControl* list = MakeList();
        list->retain();
        list->AddPanelFrameEx(CFrameLayer::CreateByClassName("CRowBench"), 0, true);
        benchplain::NodeShape row = benchplain::NodeShape::Of(list->GetItemAt(0));
        list->release();
        plat::core::PoolManager::drain();
        return row;
    }();
    return shape;
}

void BM_ListBuild500Rows(benchmark::State& state) {
    Files();
    state.counters["nodes_per_row"] = RowShape().Count();
    for (auto _ : state) BuildAndReleaseList(kRows);
    // Seconds per row.
    state.counters["per_row"] =
        benchmark::Counter(kRows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The same at 125 and 2,000 rows: what a row costs must not grow with the list (every row's nodes take
// their listeners along when they go). Goal: per_row at 2,000 at most 1.3 times per_row at 125.
void BM_ListRowsScaling(benchmark::State& state) {
    Files();
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) BuildAndReleaseList(rows);
    state.counters["per_row"] =
        benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Per row the same engine nodes made plainly from the row's description (24 a row: the panel's holder
// and button with their images, the toggle's images, the four labels, the five images), each row
// placed under the one before in a container; released the same way.
void BuildAndReleaseBareRows(const benchplain::NodeShape& shape, int rows) {
    std::vector<plat::scene::Label*> labels;
    Node* container = Node::create();
    container->retain();
    for (int i = 0; i < rows; ++i) {
        Node* row = shape.Make(labels);
        row->setPosition(Vec2(0, static_cast<float>(i) * shape.size.height));
        container->addChild(row);
    }
    benchmark::DoNotOptimize(container->getChildrenCount());
    container->release();
    plat::core::PoolManager::drain();
}

// The bound of the 500 rows.
void BM_BareRows500(benchmark::State& state) {
    const benchplain::NodeShape& shape = RowShape();
    for (auto _ : state) BuildAndReleaseBareRows(shape, kRows);
}

// The plain nodes at 125 and 2,000 rows, reported beside the list's scaling: the same nodes a row
// as the list makes.
void BM_BareRowsScaling(benchmark::State& state) {
    const benchplain::NodeShape& shape = RowShape();
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) BuildAndReleaseBareRows(shape, rows);
    state.counters["per_row"] =
        benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The list's rows built, laid out and released as BM_ListRowsScaling does, each phase's time a row as a
// counter (microseconds): where a row of a long list costs more than one of a short list.
void BM_ListRowsPhases(benchmark::State& state) {
    Files();
    const int rows = static_cast<int>(state.range(0));
    using Clock = std::chrono::steady_clock;
    Clock::duration build{}, layout{}, release{};
    size_t heap = 0;
    for (auto _ : state) {
        const size_t heapBefore = mallinfo2().uordblks;
        const Clock::time_point start = Clock::now();
        CListControl* list = MakeList();
        list->retain();
        for (int i = 0; i < rows; ++i) list->AddPanelFrameEx(CFrameLayer::CreateByClassName("CRowBench"), i, true);
        const Clock::time_point built = Clock::now();
        heap = mallinfo2().uordblks - heapBefore;
        list->UpdateList();
        const Clock::time_point laidOut = Clock::now();
        list->release();
        plat::core::PoolManager::drain();
        const Clock::time_point released = Clock::now();
        build += built - start;
        layout += laidOut - built;
        release += released - laidOut;
    }
    const double perRow = 1e-3 / (static_cast<double>(state.iterations()) * rows);
    auto us = [perRow](Clock::duration d) {
        return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count()) * perRow;
    };
    state.counters["build_us"] = us(build);
    state.counters["layout_us"] = us(layout);
    state.counters["release_us"] = us(release);
    state.counters["heap_per_row"] = static_cast<double>(heap) / rows;
}

void BM_UpdateList1000(benchmark::State& state) {
    Files();
    CListControl* list = MakeList();
    list->retain();
    for (int i = 0; i < kLongList; ++i) {
        CPanelControl* row = CPanelControl::create();
        row->MakePanel(list, i, Size(300, 30), Vec2(0, 0));
        list->Push_Back(row);
    }
    for (auto _ : state) {
        list->UpdateList();
        benchmark::DoNotOptimize(list->GetItemAt(0)->getPosition());
    }
    list->release();
    plat::core::PoolManager::drain();
}

// The bound: the same 1,000 placements from the last to the first in a plain loop, each as the list
// must place a row: a hidden row skipped, the row put at its place (keeping its x) with its anchor at its lower left
// corner, the widest row kept for the scroll's size, and the row's touch menu told the scroll it lies
// in (a pointer stored a row).
void BM_PlainStack1000(benchmark::State& state) {
    struct PlainRow {
        Node* node;
        const void* scroll;
    };
    std::vector<PlainRow> rows;
    for (int i = 0; i < kLongList; ++i) {
        rows.push_back({Node::create(), nullptr});
        rows.back().node->retain();
        rows.back().node->setContentSize(Size(300, 30));
    }
    const int scroll = 0;
    for (auto _ : state) {
        int y = 0;
        float widest = 0;
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            Node* node = it->node;
            if (!node->isVisible()) continue;
            const Size& size = node->getContentSize();
            node->setPosition(Vec2(node->getPosition().x, static_cast<float>(y)));
            node->setAnchorPoint(Vec2(0, 0));
            widest = std::max(widest, size.width);
            y += static_cast<int>(size.height);
            it->scroll = &scroll;
        }
        benchmark::DoNotOptimize(y);
        benchmark::DoNotOptimize(widest);
    }
    for (PlainRow& row : rows) row.node->release();
    plat::core::PoolManager::drain();
}

} // namespace

BENCHMARK(BM_ListBuild500Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRows500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListRowsScaling)->Arg(125)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRowsScaling)->Arg(125)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListRowsPhases)->Arg(125)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateList1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainStack1000)->Unit(benchmark::kMicrosecond);
