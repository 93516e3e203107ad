/*
 * Keeps the left pane's list of enemy targets in step with the zone. m_mapMover records the movers
 * that qualify, and m_mapRow holds the list panel of those that have a row, by object id. The
 * relay at the end brings in joins, departures, zone changes and selections; a timed check adds
 * and removes rows as movers hide or reappear, while their record in m_mapMover stays. Selection
 * runs both ways: a tapped row sets the target, and a target chosen elsewhere marks its row.
 */
#include "menus/TabLeftPaneTargetBack.h"

#include <algorithm>
#include <string>

#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "core/Geometry.h"
#include "core/LogText.h"
#include "core/Registered.h"
#include "data/PropMover.h"
#include "hud/SkillShortcut.h"
#include "menus/PanelLeftPaneTargetList.h"
#include "menus/WndConvenientMenu.h"
#include "menus/WndLeftPane.h"
#include "platform/host/inspector.h"
#include "shell/ClientOption.h"
#include "ui/Event.h"
#include "world/Buff.h"
#include "world/HudEvents.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

FRAME_INSTANCE_IMPLEMENT(CTabLeftPaneTargetBack, CFrameLayer)

namespace {

// Names the timed check; schedule and unschedule must use the same key.
constexpr const char* kUpdateKey = "CTabLeftPaneTargetBack::OnUpdate";
constexpr int kHellgardenTowerKind = 43;
constexpr int kLowestListedGrade = 4;

void RefreshRaceSkills() {
    if (CSkillShortcut* panel = CSkillShortcut::GetInstance()) panel->UpdateRaceSkill();
}

// List items are panels that wrap a row frame. Null for a null node, another kind of node or a
// panel with another frame, so callers can pass items unchecked.
CPanelLeftPaneTargetList* RowFrame(plat::scene::Node* node) {
    auto* panel = dynamic_cast<CPanelControl*>(node);
    return panel ? dynamic_cast<CPanelLeftPaneTargetList*>(panel->GetFrameLayer()) : nullptr;
}

// Null when the id is no longer known, which callers must expect: the maps store ids, not movers.
CMover2D* MoverOf(unsigned objectId) {
    CIdMgr* ids = CIdMgr::m_pInstance;
    return ids ? static_cast<CMover2D*>(ids->GetMover(objectId)) : nullptr;
}

} // namespace

bool CTabLeftPaneTargetBack::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    FrameTouchBtnRemove();
    if (CListControl* list = GetList()) {
        list->ClearList();
        list->MakeScroll();
        list->SetVariableScroll(1);
    }
    // The callback captures this, so the destructor has to unschedule it.
    schedule([this](float dt) { OnUpdate(dt); }, kCheckSeconds, kUpdateKey);
    return built;
}

CTabLeftPaneTargetBack::~CTabLeftPaneTargetBack() {
    unschedule(kUpdateKey);
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CTabLeftPaneTargetBack::OnList_List(CEvent* event) {
    // A touched row is marked by the list; its mover becomes the target.
    if (CPanelLeftPaneTargetList* row = RowFrame(dynamic_cast<plat::scene::Node*>(event->GetSender())))
        row->OnClickPanel();
}

bool CTabLeftPaneTargetBack::OnControlEventHandler(CEvent* event) {
    static const TapRow<CTabLeftPaneTargetBack> kTaps[] = {{kList, &CTabLeftPaneTargetBack::OnList_List}};
    DispatchTap(this, event, kTaps);
    // Reports the event as handled even when no entry of the table matches.
    return true;
}

CListControl* CTabLeftPaneTargetBack::GetList() const {
    return Control<CListControl>(kList);
}

std::vector<CPanelLeftPaneTargetList*> CTabLeftPaneTargetBack::GetRows() const {
    std::vector<CPanelLeftPaneTargetList*> rows;
    if (CListControl* list = GetList())
        for (plat::scene::Node* item : list->GetListItems())
            if (CPanelLeftPaneTargetList* row = RowFrame(item)) rows.push_back(row);
    return rows;
}

// Decides who may be listed at all: players and monsters of another race than the active player's.
// Without an active user nobody qualifies, so movers that join before then are not recorded.
bool CTabLeftPaneTargetBack::IsHaveTarget(const CMover2D* mover) {
    const CUser2D* player = CUser2D::GetActiveUser();
    if (!player || !mover) return false;
    if (!mover->IsPlayer() && !mover->IsMonster()) return false;
    if (mover->GetRace() == player->GetRace()) return false;
    if (mover->IsMonster()) {
        const PropMover* record = mover->GetPropMover(true);
        // Rank 3 is left out and rank 4 is listed; a monster without a record passes.
        if (record && record->monsterRank < kLowestListedGrade) return false;
    }
    return true;
}

IMPLEMENT_REGISTERED_SLOT_GETTER(CTabLeftPaneTargetBack::HellgardenWarHook, s_pfnHellgardenWar,
                                 CTabLeftPaneTargetBack::SetHellgardenWarHook,
                                 CTabLeftPaneTargetBack::GetHellgardenWarHook)

bool CTabLeftPaneTargetBack::IsHellGardenTower(const CMover2D* mover) {
    const CZone2D* zone = CZone2D::GetInstance();
    // Without a zone or an installed hook the state counts as 0, the same as no war.
    const int war = zone && s_pfnHellgardenWar ? s_pfnHellgardenWar(zone->GetZoneId()) : 0;
    const PropMover* record = mover ? mover->GetPropMover(true) : nullptr;
    // Despite the name, true means "may be shown". It is false only for a mover of kind 43 while
    // the war state is not 1; ordinary monsters, players and a null mover all give true.
    return !(war != 1 && record && record->moverKind == kHellgardenTowerKind);
}

CTabLeftPaneTargetBack::Key CTabLeftPaneTargetBack::KeyOf(const CMover2D* mover) {
    // A player is recorded by user id, so joining again under a new object id overwrites the entry
    // instead of adding a second. The flag keeps the two number ranges apart: user 7 and object 7
    // are different keys.
    if (mover->IsPlayer()) return Key{true, mover->GetUserId()};
    return Key{false, mover->GetId()};
}

void CTabLeftPaneTargetBack::AddRow(CMover2D* mover) {
    CListControl* list = GetList();
    CPanelLeftPaneTargetList* frame = CPanelLeftPaneTargetList::create();
    if (!list || !frame) {
        // No list took the frame over, so it is released here.
        if (frame) frame->release();
        return;
    }
    const unsigned id = mover->GetId();
    // The object id doubles as the item's id in the list; SelectTarget scrolls to the row by it.
    CPanelControl* panel = list->AddPanelFrameEx(frame, static_cast<int>(id), true);
    if (!panel) return;
    m_mapRow[id] = panel;
    // Bound only after the panel is in the list and the map.
    if (CPanelLeftPaneTargetList* row = RowFrame(panel)) row->SetMover(mover);
}

// Drops the current target only if it is this object, so that removing a row leaves any other
// selection alone.
void CTabLeftPaneTargetBack::ClearSelectionOf(unsigned objectId) {
    CCtrl2D* selected = CZone2D::GetSelectObj();
    if (selected && selected->GetId() == objectId) {
        CHudEvents::ClearTarget();
        RefreshRaceSkills();
    }
}

void CTabLeftPaneTargetBack::DeleteRow(unsigned objectId) {
    auto found = m_mapRow.find(objectId);
    if (found == m_mapRow.end()) return;
    // The panel is copied out because erasing invalidates the iterator.
    CPanelControl* panel = found->second;
    m_mapRow.erase(found);
    // Unbound before deletion: the row's destructor would otherwise clear the selection if this
    // mover were selected. Dropping the selection is left to ClearSelectionOf, which callers run
    // first.
    if (CPanelLeftPaneTargetList* row = RowFrame(panel)) row->SetMover(nullptr);
    if (CListControl* list = GetList()) list->Delete(panel);
}

void CTabLeftPaneTargetBack::AddMover(CMover2D* mover) {
    if (!IsHaveTarget(mover)) return;
    // Recorded before the checks below, so that a mover without a row now can get one later. A
    // kind 43 tower that joins in war state 0 is only recorded; once the state is 1, OnUpdate adds
    // its row.
    m_mapMover[KeyOf(mover)] = mover->GetId();
    if (m_mapRow.count(mover->GetId())) return;
    if (!IsHellGardenTower(mover)) return;
    AddRow(mover);
    Sort();
}

void CTabLeftPaneTargetBack::RemoveMover(CMover2D* mover) {
    if (!IsHaveTarget(mover)) return;
    m_mapMover.erase(KeyOf(mover));
    const unsigned id = mover->GetId();
    // A mover that is recorded but hidden has no row, and then there is nothing more to undo.
    if (!m_mapRow.count(id)) return;
    ClearSelectionOf(id);
    DeleteRow(id);
    Sort();
}

void CTabLeftPaneTargetBack::RemoveMoverAll() {
    // The maps go first, so that no panel pointer is left in them once the list is emptied.
    m_mapRow.clear();
    m_mapMover.clear();
    if (CListControl* list = GetList()) {
        list->ClearList();
        list->MakeScroll();
        list->UpdateList();
    }
}

// The timed check. It compares each recorded mover with the rows, changes only what differs, and
// sorts once at the end rather than per row.
void CTabLeftPaneTargetBack::OnUpdate(float) {
    bool changed = false;
    int players = 0;
    // The loop body changes m_mapRow but not m_mapMover, which keeps this iteration valid.
    for (const auto& [key, objectId] : m_mapMover) {
        CMover2D* mover = MoverOf(objectId);
        // A mover that cannot be found is passed over; a row it may have stays until it is
        // removed, and sorts last.
        if (!mover) continue;
        const bool hidden = mover->GetBuff()->Find(kHiddenBuffItem, 0) != nullptr;
        if (hidden || !IsHellGardenTower(mover)) {
            // Only the row goes. The record stays, so the mover is listed again when the buff ends
            // or the war state allows it.
            if (m_mapRow.count(objectId)) {
                ClearSelectionOf(objectId);
                DeleteRow(objectId);
                changed = true;
            }
            continue;
        }
        // Counts visible players only; monsters and hidden players are left out of the number sent
        // to the left pane.
        if (mover->IsPlayer()) ++players;
        if (!m_mapRow.count(objectId)) {
            AddRow(mover);
            changed = true;
        }
    }
    m_nPlayerCount = players;
    if (changed) Sort();
    if (CListControl* list = GetList()) {
        // The players listed here are drawn within the options' limits of the other race.
        if (CClientOption* options = CClientOption::GetInstance()) {
            // A copy, so the list's own order is not affected by what is done with this vector.
            std::vector<plat::scene::Node*> rows = list->GetListItems();
            options->UpdateUserRender(rows);
        }
        list->UpdatePanelControls();
    }
    if (CWndLeftPane* pane = CWndLeftPane::GetInstance()) pane->UpdateEnemyRaceCnt(players);
}

void CTabLeftPaneTargetBack::Sort() {
    CListControl* list = GetList();
    const CUser2D* player = CUser2D::GetActiveUser();
    if (!list) return;
    // Without an active user, distances are measured from a default position, so the order is
    // still defined.
    const CVector3 at = player ? player->GetPosition() : CVector3();
    // One key per row, taken once: rows without a mover last, monsters before players, nearer first,
    // then the smaller object id, so that equal distances keep one order.
    struct Keyed {
        // 0 for monsters, 1 for players, 2 for rows without a mover. A monster at distance 900
        // thus comes before a player at 300.
        int group;
        float distance;
        unsigned id;
        plat::scene::Node* row;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(list->GetListItems().size());
    for (plat::scene::Node* item : list->GetListItems()) {
        CPanelLeftPaneTargetList* row = RowFrame(item);
        CMover2D* mover = row ? row->GetMover() : nullptr;
        if (!mover)
            keyed.push_back({2, 0, row ? row->GetObjectId() : 0, item});
        else
            keyed.push_back(
                {mover->IsMonster() ? 0 : 1, GetDistanceWithPoint(at, mover->GetPosition()), mover->GetId(), item});
    }
    // Works on the stored keys, so positions are not read again during the sort and the comparison
    // stays consistent.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.group != b.group) return a.group < b.group;
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.id < b.id;
    });
    std::vector<plat::scene::Node*> order;
    order.reserve(keyed.size());
    for (const Keyed& k : keyed) order.push_back(k.row);
    // Only the order is handed back, with every item of the list in it, including those that are
    // not target rows.
    list->SetItemOrder(order);
    list->UpdateList();
}

void CTabLeftPaneTargetBack::FindTarget(bool) {
    if (!m_mapRow.empty()) Sort();
}

// Marks the row of a target chosen elsewhere. A target that is null, does not qualify or has no
// row changes nothing, so an earlier mark stays.
void CTabLeftPaneTargetBack::SelectTarget(CCtrl2D* target) {
    if (!target || m_mapRow.empty()) return;
    // The class check has to come before the cast to CMover2D below.
    if (!target->IsClassType(OBJTYPE_MOVER) && !target->IsClassType(OBJTYPE_USER)) return;
    if (!IsHaveTarget(static_cast<CMover2D*>(target))) return;
    auto found = m_mapRow.find(target->GetId());
    if (found == m_mapRow.end()) return;
    CListControl* list = GetList();
    if (!list) return;
    list->SelectPanel(found->second);
    if (CPanelLeftPaneTargetList* row = RowFrame(found->second)) row->OnClickPanel();
    // Scrolls to the row only when there are more than three; the id is the one given to the list
    // in AddRow.
    if (list->GetListItemCount() > 3)
        list->ChangeScrollPosition(static_cast<int>(target->GetId()), false, false, false, true);
    RefreshRaceSkills();
}

// Goes through all rows so that the old mark is removed as the new one is set. Id 0 matches no row
// and so clears every mark.
void CTabLeftPaneTargetBack::CheckPanel(unsigned long objectId) {
    CListControl* list = GetList();
    if (!list) return;
    for (plat::scene::Node* item : list->GetListItems()) {
        auto* panel = dynamic_cast<CPanelControl*>(item);
        CPanelLeftPaneTargetList* row = RowFrame(item);
        if (!panel || !row) continue;
        CMover2D* mover = row->GetMover();
        const bool marked = objectId != 0 && mover && mover->GetId() == objectId;
        panel->SetSelect(marked);
        // Makes the marked mover the actual target too, not just the highlighted row.
        if (marked) row->OnClickPanel();
    }
}

namespace {

// What the field tells the target list, and the inspector's view of its rows.
struct CTargetListRelay : ITargetListListener {
    void OnMoverJoined(CCtrl2D* mover) override {
        // The tab may not exist when the field reports something, so each relay method looks it up
        // and drops the event if there is none.
        if (CTabLeftPaneTargetBack* tab = CTabLeftPaneTargetBack::GetInstance())
            tab->AddMover(static_cast<CMover2D*>(mover));
    }
    void OnMoverLeft(CCtrl2D* mover) override {
        if (CTabLeftPaneTargetBack* tab = CTabLeftPaneTargetBack::GetInstance())
            tab->RemoveMover(static_cast<CMover2D*>(mover));
    }
    void OnZoneEntered() override {
        if (CTabLeftPaneTargetBack* tab = CTabLeftPaneTargetBack::GetInstance()) tab->RemoveMoverAll();
    }
    void OnTargetSelected(CCtrl2D* target) override {
        if (CTabLeftPaneTargetBack* tab = CTabLeftPaneTargetBack::GetInstance()) tab->SelectTarget(target);
    }
};

} // namespace

// ---- Installed by the floor list.
void InstallTabLeftPaneTargetBack() {
    {
        // Static, because the registry is given its address and uses it after this function has
        // returned.
        static CTargetListRelay relay;
        CRegistered<ITargetListListener>::Set(&relay);
        // The quick menu's target button marks the chosen mover's row (0: none).
        CWndConvenientMenu::SetTargetChosenHook([](uint32_t objectId) {
            // Looked up at each call instead of captured, since the hook is set once while tabs
            // come and go.
            if (CTabLeftPaneTargetBack* tab = CTabLeftPaneTargetBack::GetInstance()) tab->CheckPanel(objectId);
        });
        // "row 1: object 28929 distance 3M"
        plat::host::Inspector::addLogSource("left pane targets", [] {
            std::vector<std::string> lines;
            CTabLeftPaneTargetBack* tab = CTabLeftPaneTargetBack::GetInstance();
            if (!tab) return lines;
            int n = 0;
            // Rows are numbered from 0 in list order, and the distance is the text last drawn
            // rather than a new measurement.
            for (CPanelLeftPaneTargetList* row : tab->GetRows())
                lines.push_back("row " + std::to_string(n++) + ": object " + std::to_string(row->GetObjectId()) +
                                " distance " + row->GetDistanceText());
            return lines;
        });
    }
    INSTALL_RTTI_CLASS(CTabLeftPaneTargetBack);
}
