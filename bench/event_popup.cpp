// The event popup's category list rebuilt over a full buff list, beside a plain bound:
// - `CWndEventPopup::Make` with 255 running buffs of 255 kinds whose records fall two by two into 128
//   categories: the manager's use tests, each kind's record looked up, the category map, then 128 row
//   frames built from their layout into the list, titled and laid out (`BM_EventPopupMake255`) - goal: at
//   most twice the bound;
// - the bound makes the same tests on a plain vector of the same buffs, the same record lookups and
//   category map, and the same 128 row frames in the same list (`BM_PlainCategoryRows255`).
#include <benchmark/benchmark.h>

#include <map>
#include <new>
#include <vector>

#include "core/ServerClock.h"
#include "data/features/PropEventPopUp.h"
#include "event/EventBuffMgr.h"
#include "event/WndEventPopup.h"
#include "platform/core/ref.h"
#include "platform/scene/node.h"
#include "support/EventLayouts.h"
#include "support/EventPackets.h"
#include "support/FeatureTableWriter.h"
#include "support/UiBenchFolder.h"
#include "support/WindowStage.h"
#include "ui/controls/ListControl.h"
#include "ui/controls/PanelControl.h"
#include "world/User.h"
#include "world/User2D.h"

namespace {

constexpr int kBuffs = 255;

std::vector<umbtest::EventBuffRecord> Records() {
    std::vector<umbtest::EventBuffRecord> list;
    for (int n = 0; n < kBuffs; ++n)
        list.push_back({.id = static_cast<unsigned>(n + 1), .kind = static_cast<unsigned>(n), .rate = 1.1f, .start = 0,
                        .end = 4000000000LL});
    return list;
}

class Popup {
public:
    Popup() {
        umbtest::EventPopUpFile file;
        for (int kind = 0; kind < kBuffs; ++kind)
            file.events.push_back({.id = kind, .category = kind / 2, .categoryName = "Category " + std::to_string(kind / 2)});
        m_folder.Write("configure/propeventpopup.dat", umbtest::BuildEventPopUpFile(file));
        for (const auto& [name, bytes] : umbtest::BuildWindowFiles(umbtest::EventPopupLayouts())) m_folder.Write(name, bytes);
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

struct PlainBuff {
    int id, kind, race;
    float low, high;
    long long start, end;
};

void BM_PlainCategoryRows255(benchmark::State& state) {
    Popup popup;
    CListControl* list = popup.List();
    if (!list) {
        state.SkipWithError("the event popup was not built");
        return;
    }
    std::vector<PlainBuff> buffs;
    for (const umbtest::EventBuffRecord& r : Records())
        buffs.push_back({static_cast<int>(r.id), static_cast<int>(r.kind), static_cast<int>(r.race), r.values[0],
                         r.values[1], r.start, r.end});
    const CPropEventPopUp* table = CPropEventPopUp::GetInstance();
    int rows = 0;
    for (auto _ : state) {
        const int level = User::GetLevel(), race = User::GetRace();
        const long long now = static_cast<long long>(client_t());
        std::map<int, const PropEventPopUp*> categories;
        for (const PlainBuff& b : buffs) {
            if (now < b.start || now >= b.end) continue;
            if (level < static_cast<int>(b.low) || (b.high != 0.0f && level > static_cast<int>(b.high))) continue;
            if (b.race != 0 && b.race != race) continue;
            if (const PropEventPopUp* record = table->GetInfo(b.kind)) categories[record->category] = record;
        }
        list->ClearList();
        list->MakeScroll();
        for (const auto& entry : categories) {
            auto* row = new (std::nothrow) CEventPopupCategoryPanel;
            CPanelControl* panel = row ? list->AddPanelFrameEx(row, entry.second->id, false) : nullptr;
            if (auto* made = panel ? dynamic_cast<CEventPopupCategoryPanel*>(panel->GetFrameLayer()) : nullptr)
                made->SetInfo(entry.second->categoryName, entry.second->id);
        }
        list->SetHeightInterval(CWndEventPopup::kRowGap);
        list->UpdateList();
        rows = list->GetListItemCount();
        plat::core::PoolManager::drain();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_PlainCategoryRows255)->Unit(benchmark::kMillisecond);

} // namespace
