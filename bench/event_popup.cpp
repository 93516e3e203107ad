// The event popup's category list rebuilt over a full buff list, beside a plain bound:
// - `CWndEventPopup::Make` with 255 running buffs of 255 kinds whose records fall two by two into 128
//   categories: the manager's use tests, each kind's record looked up, the category map, then 128 row
//   frames built from their layout into the list, titled and laid out (`BM_EventPopupMake255`) - goal: at
//   most twice the bound;
// - the bound makes the same tests on plain records of the same buffs, the same record lookups and
//   category map, and 128 rows of the same engine nodes made plainly (`BM_PlainCategoryRows255`).
#include <benchmark/benchmark.h>

#include <map>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "event/EventBuffMgr.h"
#include "event/WndEventPopup.h"
#include "features/PropEventPopUp.h"
#include "platform/core/clock.h"
#include "platform/core/ref.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "support/EventLayouts.h"
#include "support/EventPackets.h"
#include "support/FeatureTableWriter.h"
#include "support/UiBenchFolder.h"
#include "support/WindowStage.h"
#include "world/User.h"
#include "world/User2D.h"

#include "plain_tree.h"

namespace {

constexpr int kBuffs = 255;

std::vector<umbtest::EventBuffRecord> Records() {
    std::vector<umbtest::EventBuffRecord> list;
    for (int n = 0; n < kBuffs; ++n)
        list.push_back({.id = static_cast<unsigned>(n + 1),
                        .kind = static_cast<unsigned>(n),
                        .rate = 1.1f,
                        .start = 0,
                        .end = 4000000000LL});
    return list;
}

class Popup {
public:
    Popup() {
        umbtest::EventPopUpFile file;
        for (int kind = 0; kind < kBuffs; ++kind)
            file.events.push_back(
                {.id = kind, .category = kind / 2, .categoryName = "Category " + std::to_string(kind / 2)});
        m_folder.Write("configure/propeventpopup.dat", umbtest::BuildEventPopUpFile(file));
        for (const auto& [name, bytes] : umbtest::BuildWindowFiles(umbtest::EventPopupLayouts()))
            m_folder.Write(name, bytes);
        m_folder.Use();
        CPropEventPopUp::GetInstance()->SetFileName("configure/propeventpopup.dat");
        CPropEventPopUp::GetInstance()->Load();
        m_player.SetLevel(30);
        m_player.SetRace(1);
        m_player.ApplyActiveObj();
        umbtest::BodyReader list(umbtest::EventBuffList(Records()));
        CEventBuffMgr::GetInstance()->EventBuffAdd(list.ar);
        m_parent = plat::scene::Node::create();
        m_parent->retain();
        m_popup = dynamic_cast<CWndEventPopup*>(CFrameLayer::CreateByClassName("CWndEventPopup"));
        if (m_popup) m_popup->InitializeFrame(m_parent, false, nullptr);
    }
    ~Popup() {
        if (m_popup) m_popup->release();
        m_parent->release();
        plat::core::PoolManager::drain();
        CEventBuffMgr::DestroyInstance();
        CPropEventPopUp::GetInstance()->Clear();
        CObj2D::ClearActiveObj();
    }
    CWndEventPopup* Get() const { return m_popup; }
    CListControl* List() const {
        return m_popup ? dynamic_cast<CListControl*>(m_popup->GetNodeAt(CWndEventPopup::kList)) : nullptr;
    }

private:
    umbtest::UiBenchFolder m_folder;
    CUser2D m_player;
    plat::scene::Node* m_parent = nullptr;
    CWndEventPopup* m_popup = nullptr;
};

void BM_EventPopupMake255(benchmark::State& state) {
    Popup popup;
    if (!popup.Get() || !popup.List() || popup.List()->GetListItemCount() != kBuffs / 2 + 1) {
        state.SkipWithError("the event popup was not built with its rows");
        return;
    }
    for (auto _ : state) {
        popup.Get()->Make();
        plat::core::PoolManager::drain(); // as the frame loop does
    }
    state.counters["rows"] = popup.List()->GetListItemCount();
}
BENCHMARK(BM_EventPopupMake255)->Unit(benchmark::kMillisecond);

// The bound: the same list made plainly over plain records and engine nodes. The running buffs as
// plain records by id in an ordered map (as the manager keeps them), the popup table's records by kind
// in a hash map; per buff its time, level and race tests against the clock and the player, its record
// looked up and its category noted in an ordered map; then per category a row made plainly of the nodes
// one built row is made of (plain_tree.h), its title written, the rows placed one under the other with
// the list's gap.
struct PlainBuff {
    int kind, race;
    float low, high;
    long long start, end;
};
struct PlainPopupRecord {
    int id{}, category{};
    std::string categoryName;
};

void BM_PlainCategoryRows255(benchmark::State& state) {
    Popup popup;
    CListControl* list = popup.List();
    if (!list || list->GetListItemCount() == 0) {
        state.SkipWithError("the event popup was not built");
        return;
    }
    const benchplain::NodeShape shape = benchplain::NodeShape::Of(list->GetItemAt(0));
    std::map<int, PlainBuff> buffs;
    for (const umbtest::EventBuffRecord& r : Records())
        buffs[static_cast<int>(r.id)] = {
            static_cast<int>(r.kind), static_cast<int>(r.race), r.values[0], r.values[1], r.start, r.end};
    std::unordered_map<int, PlainPopupRecord> table;
    for (int kind = 0; kind < kBuffs; ++kind)
        if (const PropEventPopUp* record = CPropEventPopUp::GetInstance()->GetInfo(kind))
            table[kind] = {record->id, record->category, record->categoryName};
    const int level = 30, race = 1;
    const double offset = 0; // the server clock's offset from the client's
    plat::scene::Node* container = plat::scene::Node::create();
    container->retain();
    std::vector<plat::scene::Label*> labels;
    // The title label's tag and the gap between rows, as the layout and the list give them.
    const int titleTag = CEventPopupCategoryPanel::kTitle;
    const float rowGap = static_cast<float>(CWndEventPopup::kRowGap);
    int rows = 0;
    for (auto _ : state) {
        container->removeAllChildrenWithCleanup(true);
        const long long now =
            static_cast<long long>(static_cast<double>(plat::core::Clock::wallMicros()) / 1e6 - offset);
        std::map<int, const PlainPopupRecord*> categories;
        for (const auto& [id, b] : buffs) {
            if (now < b.start || now >= b.end) continue;
            if (level < static_cast<int>(b.low) || (b.high != 0.0f && level > static_cast<int>(b.high))) continue;
            if (b.race != 0 && b.race != race) continue;
            if (const auto record = table.find(b.kind); record != table.end())
                categories[record->second.category] = &record->second;
        }
        float y = 0;
        rows = 0;
        for (const auto& [category, record] : categories) {
            labels.clear();
            plat::scene::Node* row = shape.Make(labels);
            for (plat::scene::Label* label : labels)
                if (label->getTag() == titleTag) label->setString(record->categoryName);
            row->setPosition(0, y);
            y -= row->getContentSize().height + rowGap;
            container->addChild(row);
            ++rows;
        }
        plat::core::PoolManager::drain();
    }
    container->release();
    state.counters["rows"] = rows;
}
BENCHMARK(BM_PlainCategoryRows255)->Unit(benchmark::kMillisecond);

} // namespace
