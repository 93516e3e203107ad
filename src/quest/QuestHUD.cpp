/*
 * Builds the on-screen quest tracker, a scroll list that stacks held and upcoming quests, daily
 * quests, local quests and race missions. UpdateStatus is the main way in: it rebuilds the rows,
 * shows progress toasts and puts the highlight back on the quest being followed. A rebuild keeps
 * rows whose subject is still listed, makes the missing ones and removes the rest, after which
 * Layout sets sizes, scroll offset and positions. The row lists hold plain pointers to children of
 * the scroll layer, so a row removed from the layer must leave its list in the same rebuild.
 */
#include "quest/QuestHUD.h"
#include "world/ZoneLayer2D.h"

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <unordered_map>

#include "controls/ScrollControl.h"
#include "data/LocalText.h"
#include "data/PropDailyQuest.h"
#include "data/PropItem.h"
#include "data/PropQuest.h"
#include "features/PropRaceMission.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/NetMsgItem.h"
#include "platform/scene/menu_item.h"
#include "quest/DailyQuest.h"
#include "quest/LocalQuest.h"
#include "quest/MissionTracePanels.h"
#include "quest/Quest.h"
#include "quest/QuestManager.h"
#include "quest/QuestTracePanel.h"
#include "quest/QuestWindowLink.h"
#include "shell/GuideService.h"
#include "ui/FactoryControl.h"
#include "ui/MenuEx.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"

CQuestHUD* CQuestHUD::m_pInstance = nullptr;

namespace {

constexpr float kWidth = 300.0f;
constexpr float kHeight = 292.0f;
constexpr float kRowGap = 2.0f;

// A row's identity across rebuilds: its quest id and its row kind.
uint64_t RowKey(const QuestId& id, int kind) {
    // The kind takes the low 8 bits and the quest key sits above it: key 5 with kind 2 gives
    // 0x502. The key is widened before the shift so that its top bits are not lost.
    return (static_cast<uint64_t>(id.GetKey()) << 8) | static_cast<uint64_t>(kind & 0xFF);
}

// Only an exact match gets the done wording; any other pair shows the numbers, so 3 of 5 adds "
// (3/5)" to the name.
void ShowToast(const std::string& name, int have, int need) {
    std::string text = name;
    if (have == need) {
        text += " " + LocalText("(완료)");
    } else {
        // Two 32-bit ints take at most 11 characters each; with the four fixed characters and the
        // end mark that makes 27, within the 32 here.
        char counts[32];
        std::snprintf(counts, sizeof counts, " (%d/%d)", have, need);
        text += counts;
    }
    QuestWindows().ShowQuestToast(text);
}

} // namespace

RTTI_IMPLEMENT(CQuestHUD, CFrameLayer, nullptr, nullptr)

CQuestHUD* CQuestHUD::create() {
    CQuestHUD* hud = plat::core::createAutoreleased<CQuestHUD>();
    m_pInstance = hud;
    return hud;
}

bool CQuestHUD::init() {
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): the control's init; the left pane records the frame id
    if (!CBaseControl::init()) return false;
    setTag(kFrameId);
    MakeBack();
    // Without the scroll control there is no layer to put rows on, so init fails. A missing cover
    // button is tolerated, and Layout tests for it.
    return m_pScroll != nullptr;
}

void CQuestHUD::MakeBack() {
    const plat::core::Size size(kWidth, kHeight);
    setContentSize(size);
    m_pScroll =
        CFactoryControl::MakeScrollControl(plat::core::Vec2(0, 0), size, size, CScrollControl::kDirectionVertical,
                                           false, true, plat::core::Color4B(0, 0, 0, 30));
    // A touch area kept at the list's size, hidden and off: what the features over the tracker show.
    if (CMenuEx* menu = CMenuEx::create()) {
        menu->setPosition(plat::core::Vec2(0, 0));
        menu->setAnchorPoint(plat::core::Vec2(0, 0));
        addChild(menu);
        m_pCoverButton = MakeTouchBtn(this, size, true, plat::core::Vec2(0, 0), plat::core::Vec2(0, 0), 0, -1,
                                      plat::core::Color3B(0, 0, 0));
        if (m_pCoverButton) {
            menu->addChild(m_pCoverButton);
            m_pCoverButton->setVisible(false);
            m_pCoverButton->setEnabled(false);
        }
    }
    if (m_pScroll) addChild(m_pScroll, 0, kScrollTag);
}

CQuestHUD::~CQuestHUD() {
    // A newer tracker may already have taken over the instance pointer in create, so only the
    // tracker it still names may clear it.
    if (m_pInstance == this) m_pInstance = nullptr;
}

plat::scene::Node* CQuestHUD::RowLayer() const {
    return m_pScroll ? m_pScroll->GetLayer() : nullptr;
}

// Collects the quest rows in three passes: kind 0 for held quests, kind 1 for quests that can
// begin and kind 2 for those of the next level. It then sorts them, rebuilds the other three
// groups and lays everything out. Without an active player, a scroll layer, the quest manager or
// the quest table it returns early and the earlier rows stay.
void CQuestHUD::MakeNowQuestList() {
    plat::scene::Node* layer = RowLayer();
    if (!CUser2D::GetActiveUser() || !layer) return;
    CQuestManager* quests = CQuestManager::GetInstance();
    CPropQuest* table = CPropQuest::GetInstance();
    if (!quests || !table) return;
    // The rows of the last build by their identity: a row still listed is kept, in one lookup.
    std::unordered_map<uint64_t, CQuestTracePanel*> old;
    old.reserve(m_vecQuestRows.size());
    for (CQuestTracePanel* row : m_vecQuestRows) old.emplace(RowKey(row->GetQuestId(), row->GetKind()), row);
    std::vector<CQuestTracePanel*> rows;
    // A row that is reused leaves old, so whatever old still holds after the three passes is what
    // has to be removed. Only kind 0 rows are refreshed on reuse. A quest that goes from available
    // to held changes kind, hence key, and gets a new row.
    auto take = [&](const QuestId& id, int kind) {
        auto found = old.find(RowKey(id, kind));
        CQuestTracePanel* row = nullptr;
        if (found != old.end()) {
            row = found->second;
            old.erase(found);
            if (kind == 0) row->UpdateStatusHud(id, 0);
        } else {
            row = CQuestTracePanel::create();
            if (!row) return;
            row->MakeQuestTracePanel(id, 0, kind);
            layer->addChild(row);
        }
        rows.push_back(row);
    };
    for (int c = 0; c < quests->GetCategoryCount(); ++c) {
        const CQuestCategory& category = quests->GetCategoryAt(c);
        table->GetQuestCategory(category.GetNumber());
        for (int i = 0; i < category.GetQuestCount(); ++i) {
            const CQuest* quest = category.GetQuestAt(i);
            const PROPQUEST* record = quest->GetPropQuest();
            // IsComplete covers status 4 as well as 3, so a failed quest leaves the tracker just
            // as a done one does.
            if (!record || (record->IsTest() && !quests->IsTestEnabled()) || quest->IsComplete() || !quest->IsTrace())
                continue;
            take(quest->GetId(), 0);
        }
    }
    std::vector<QuestId> open, coming;
    // Next-level quests are asked for only when no main quest can begin now. An empty open list
    // counts as having none, so they are asked for then too.
    quests->GetBeginPossibleQuests(&open);
    if (std::none_of(open.begin(), open.end(), [&](const QuestId& id) { return table->IsMainQuest(id.GetCategory()); }))
        quests->GetNextLevelQuests(&coming);
    for (const QuestId& id : open)
        if (table->GetQuest(id)) take(id, 1);
    for (const QuestId& id : coming)
        if (table->GetQuest(id)) take(id, 2);
    // Until m_vecQuestRows is refilled below it still names the rows removed here, so nothing in
    // between may walk it.
    for (auto& [key, row] : old) layer->removeChild(row, true);
    // Category kind first (rows without a table category last), then the order they were listed in:
    // a total order, so equal kinds keep a stable place.
    std::vector<std::tuple<int, size_t, CQuestTracePanel*>> keyed;
    keyed.reserve(rows.size());
    for (size_t n = 0; n < rows.size(); ++n) {
        const PROPQUESTCATEGORY* category = table->GetQuestCategory(rows[n]->GetQuestId().GetCategory());
        keyed.emplace_back(category ? category->nKind : QUEST_KIND_COUNT, n, rows[n]);
    }
    // The place n differs for each row, so the comparison never reaches the pointers. Kinds 2, 0,
    // 2 at places 0, 1, 2 come out in the order 1, 0, 2.
    std::sort(keyed.begin(), keyed.end());
    m_vecQuestRows.clear();
    for (const auto& entry : keyed) m_vecQuestRows.push_back(std::get<2>(entry));
    MakeDailyRows(layer);
    MakeLocalRows(layer);
    MakeRaceRows(layer);
    // Has to come last, because it measures the rows of all four groups.
    Layout();
}

namespace {

// Sorts rows on a total key: the key the tracker orders a group by, then the order they were listed in.
template <class Row, class Key> void SortRows(std::vector<Row*>& rows, Key key) {
    // The sort must be a stable one: rows with equal keys then keep the order in which they were
    // listed, which the daily rows depend on.
    std::stable_sort(rows.begin(), rows.end(), [&](const Row* a, const Row* b) { return key(a) < key(b); });
}

// The rows of one group kept from the last build, by their subject's id, and its invitation row.
template <class Row> struct OldRows {
    std::unordered_map<int, Row*> byId;
    Row* invitation = nullptr;
    explicit OldRows(const std::vector<Row*>& rows) {
        for (Row* row : rows) {
            // Invitation rows are kept out of the id map because they stand for no subject and
            // must not be taken for the row of one.
            if (row->IsInvitation())
                invitation = invitation ? invitation : row;
            else
                byId.emplace(row->GetSubjectId(), row);
        }
    }
    // Taking a row out of the map marks it as kept; MakeInvitedRows removes those still in the map
    // from the tracker. Null means that this id needs a new row.
    Row* Take(int id) {
        auto found = byId.find(id);
        if (found == byId.end()) return nullptr;
        Row* row = found->second;
        byId.erase(found);
        return row;
    }
};

// One group of rows with its invitation row: the rows of the subjects listed (kept ones refreshed,
// new ones made and added to the tracker), the rows of subjects that went removed, sorted by the key;
// without a subject and while one can be taken, the invitation row (the old one kept) at the end.
template <class Row, class Make, class Key>
std::vector<Row*> MakeInvitedRows(plat::scene::Node* tracker, const std::vector<Row*>& previous,
                                  const std::vector<int>& ids, bool possible, Make make, Key key) {
    // The callers pass the very list they later overwrite with the result, so the old rows are
    // sorted into the lookup first, while that list still names them.
    OldRows<Row> old(previous);
    std::vector<Row*> rows;
    for (int id : ids) {
        Row* row = old.Take(id);
        if (row) {
            row->UpdateLabel();
        } else if ((row = Row::create())) {
            make(row, id);
            tracker->addChild(row);
        } else {
            continue;
        }
        rows.push_back(row);
    }
    // An invitation shows only in a group without other rows. As soon as one subject is listed,
    // invite is false and the old invitation row is removed below.
    const bool invite = rows.empty() && possible;
    Row* invitation = invite ? old.invitation : nullptr;
    for (auto& [id, row] : old.byId) tracker->removeChild(row, true);
    if (old.invitation && !invitation) tracker->removeChild(old.invitation, true);
    SortRows(rows, key);
    if (invitation) {
        invitation->UpdateLabel();
    } else if (invite && (invitation = Row::create())) {
        // The invitation is made through the same callback as the other rows, with id 0 in place
        // of a subject.
        make(invitation, 0);
        tracker->addChild(invitation);
    }
    if (invitation) rows.push_back(invitation);
    return rows;
}

// Done (2) first, then in progress (1), then offered (0), each by id, the highest first.
std::pair<int, int> LocalOrder(int state, int id) {
    // The id is negated so that an ascending sort puts the highest first. State 2 with ids 3 and
    // 7, state 1 with id 9 and state 0 with id 4 come out as 7, 3, 9, 4.
    return {state == 2 ? 0 : state == 1 ? 1 : 2, -id};
}

} // namespace

void CQuestHUD::MakeDailyRows(plat::scene::Node* layer) {
    CDailyQuest* daily = CDailyQuest::GetInstance();
    std::vector<int> ids;
    for (int position = 0; position < CDailyQuest::kSlots; ++position) {
        const DailyQuestInfo* slot = daily->GetOrderDailyQuestInfo(position);
        if (slot && slot->IsProgress()) ids.push_back(slot->id);
    }
    // Finished quests first, the highest id first among them; the running ones in slot order.
    m_vecDailyRows = MakeInvitedRows(
        layer, m_vecDailyRows, ids, daily->IsPossibleQuest(),
        [&](CDailyQuestTracePanel* row, int id) {
            // With an empty ids the only call made is the one for the invitation row, so this test
            // tells the two kinds of row apart.
            if (ids.empty())
                row->MakeDailyQuestTracePanelReady();
            else
                row->MakeDailyQuestTracePanel(id);
        },
        [](const CDailyQuestTracePanel* row) {
            // Running rows share the key (1, 0), so the stable sort leaves them in slot order.
            // Slots with 5 running, 8 finished, 2 running and 9 finished are shown as 9, 8, 5, 2.
            // Finished is state 3 here, unlike the 2 that LocalOrder ranks first.
            const bool finished = row->GetSubjectState() == 3;
            return std::make_pair(finished ? 0 : 1, finished ? -row->GetSubjectId() : 0);
        });
}

void CQuestHUD::MakeLocalRows(plat::scene::Node* layer) {
    CLocalQuest* local = CLocalQuest::GetInstance();
    std::vector<int> ids;
    // State 3 counts as progress in the model; the tracker leaves it out.
    for (const LocalQuestInfo* entry : local->GetQuests())
        if (entry && entry->state <= 2) ids.push_back(entry->id);
    m_vecLocalRows = MakeInvitedRows(
        layer, m_vecLocalRows, ids, local->IsPossibleQuest(),
        [&](CLocalQuestTracePanel* row, int id) {
            if (ids.empty())
                row->MakeLocalQuestTracePanelReady();
            else
                row->MakeLocalQuestTracePanel(id);
        },
        [](const CLocalQuestTracePanel* row) { return LocalOrder(row->GetSubjectState(), row->GetSubjectId()); });
}

// Follows the same keep, make and remove steps as MakeInvitedRows, but race missions have no
// invitation row. The subject id of a race row is its slot index.
void CQuestHUD::MakeRaceRows(plat::scene::Node* layer) {
    CRaceMission* race = CRaceMission::GetInstance();
    CPropRaceMission* table = CPropRaceMission::GetInstance();
    std::unordered_map<int, CRaceMissionTracePanel*> old;
    for (CRaceMissionTracePanel* row : m_vecRaceRows) old.emplace(row->GetSubjectId(), row);
    std::vector<CRaceMissionTracePanel*> rows;
    const int count = table ? static_cast<int>(table->GetDatas().size()) : 0;
    // The index is used on both the table and the mission slots, so the loop stops at the shorter
    // of the two.
    for (int index = 0; index < count && index < CRaceMission::kSlots; ++index) {
        const RaceMission* slot = race->GetRaceMission(index);
        // Only states 1 and 2 get a row, so the last rank of LocalOrder is not used for race
        // missions. Among equal states the higher slot comes first.
        if (!slot || !table->GetRaceMission(index) || (slot->state != 1 && slot->state != 2)) continue;
        CRaceMissionTracePanel* row = nullptr;
        if (auto found = old.find(index); found != old.end()) {
            row = found->second;
            old.erase(found);
            row->UpdateLabel();
        } else if ((row = CRaceMissionTracePanel::create())) {
            row->MakeRaceMissionTracePanel(index);
            layer->addChild(row);
        } else {
            continue;
        }
        rows.push_back(row);
    }
    for (auto& [id, row] : old) layer->removeChild(row, true);
    SortRows(rows,
             [](const CRaceMissionTracePanel* row) { return LocalOrder(row->GetSubjectState(), row->GetSubjectId()); });
    m_vecRaceRows = std::move(rows);
}

// The order of the groups here is their order on screen, from top to bottom, since Layout places
// the rows in this sequence.
std::vector<CQuestTracePanel*> CQuestHUD::GetAllRows() const {
    std::vector<CQuestTracePanel*> rows(m_vecQuestRows);
    rows.insert(rows.end(), m_vecDailyRows.begin(), m_vecDailyRows.end());
    rows.insert(rows.end(), m_vecLocalRows.begin(), m_vecLocalRows.end());
    rows.insert(rows.end(), m_vecRaceRows.begin(), m_vecRaceRows.end());
    return rows;
}

// Works in two passes: the first adds up the heights to size the view, the layer and the cover
// button, the second places each row.
void CQuestHUD::Layout() {
    const std::vector<CQuestTracePanel*> rows = GetAllRows();
    m_nTotalRowCount = static_cast<int>(rows.size());
    plat::scene::Node* layer = RowLayer();
    if (!layer) return;
    float total = 0;
    // The sum is cut to a whole number after each row, and the placing loop below cuts in the same
    // way so that both agree. Two rows of height 40.5 give 42.5, cut to 42, then 84.5, cut to 84.
    // The gap after the last row is counted too.
    for (const CQuestTracePanel* row : rows)
        total = static_cast<float>(static_cast<int>(total + (row->GetRowHeight() + kRowGap)));
    // A list taller than the tracker scrolls in its whole view; a shorter one is as large as it is.
    const plat::core::Size view = kHeight < total ? plat::core::Size(kWidth, kHeight) : plat::core::Size(kWidth, total);
    m_pScroll->SetViewSize(view);
    m_pScroll->SetLayerSize(plat::core::Size(kWidth, total));
    if (m_pCoverButton) {
        const bool scrolls = kHeight < total;
        m_pCoverButton->setContentSize(scrolls ? view : plat::core::Size(getContentSize().width, total));
        // For a list that does not scroll, the button is lifted so that it covers the rows at the
        // top: a total of 84 puts it at 292 - 84 = 208.
        m_pCoverButton->setPositionY(scrolls ? 0 : kHeight - total);
    }
    // The first build shows the top of the list; later ones keep the place while it stays valid.
    float offset = view.height - total;
    // The lowest offset shows the top of the list and 0 shows its end. With a total of 500 the
    // range is -208 to 0: a list scrolled to -100 stays there, while a position at or below -208
    // falls back to the top. A short list has a view equal to its total, so its offset is 0.
    if (!m_bFirstBuild && layer->getPositionY() > offset) offset = std::min(layer->getPositionY(), 0.0f);
    m_bFirstBuild = false;
    m_pScroll->SetContentOffset(plat::core::Vec2(0, offset));
    // A short list hangs from the top of the tracker.
    m_pScroll->setPositionY(kHeight - view.height);
    if (plat::scene::Node* backdrop = m_pCoverButton ? m_pCoverButton->getChildByTag(100) : nullptr)
        backdrop->setContentSize(m_pCoverButton->getContentSize());
    // Positions are measured from the layer's lower edge, so the first row gets the highest value.
    // With a layer height of 84 and two rows of 40.5, the first goes to 43.5 and the second to 84
    // - 40.5 - 42 = 1.5.
    const float height = m_pScroll->GetLayerSize().height;
    float y = 0;
    for (CQuestTracePanel* row : rows) {
        row->setAnchorPoint(plat::core::Vec2(0, 0));
        row->setPosition(0, height - row->GetRowHeight() - y);
        y = static_cast<float>(static_cast<int>(y + row->GetRowHeight() + kRowGap));
    }
}

namespace {
CQuestHUD::StatusHook g_statusHook = nullptr;
} // namespace

// There is room for one hook: a second call replaces the first, and null turns it off. It runs at
// the very end of UpdateStatus, when the rows are already rebuilt.
void CQuestHUD::SetStatusHook(StatusHook hook) {
    g_statusHook = hook;
}

// The rebuild goes first so that the highlight below lands on the rows now listed. The before
// argument has to be a copy made ahead of the change: the kill check compares it with the quest
// the manager holds, and passing that same object would show no difference.
void CQuestHUD::UpdateStatus(CItem* item, const CQuest* before) {
    MakeNowQuestList();
    if (item) ChangeQuestItemListCheck(item);
    if (before) ChangeQuestKillListCheck(before);
    CPlayerBot* bot = CPlayerBot::m_pInstance;
    // Rows made by the rebuild have not been told of the quest being followed, so the selection is
    // applied again while the auto move runs. At most one of the two remembered targets is set,
    // because each setter clears the other.
    if (bot && bot->IsAutoMove(false)) {
        if (!m_remoteQuest.IsEmpty())
            SelectAutoMoveQuestPanel(m_remoteQuest);
        else if (m_nRemoteLocalQuest != 0)
            SelectAutoMoveLocalQuestPanel(m_nRemoteLocalQuest);
    }
    // The rows moved under the guide's finger: that guide is given up.
    IGuideService& guide = GetGuideService();
    if (guide.GetId() == kGuideCancelledByRefresh && guide.IsFingerShown()) guide.CancelGuide();
    if (g_statusHook) g_statusHook();
}

// Goes through the held quests that are not complete and shows a toast for each gather entry that
// names this item, so one item can bring up several toasts.
void CQuestHUD::ChangeQuestItemListCheck(CItem* item) {
    CQuestManager* quests = CQuestManager::m_pInstance;
    CPropItem* items = CPropItem::GetInstance();
    CUser2D* player = CUser2D::GetActiveUser();
    if (!quests || !item || !items || !player) return;
    const int job = player->GetClass();
    std::vector<CQuest*> held;
    quests->GetQuestVector(held);
    for (const CQuest* quest : held) {
        const PROPQUEST* record = quest->GetPropQuest();
        if (!record || (record->IsTest() && !quests->IsTestEnabled()) || quest->IsComplete()) continue;
        for (int slot = 0; slot < kQuestClassCount; ++slot) {
            // Slot 0 applies whatever the player's class, the other slots only to the class of
            // that number: a player of class 3 is checked against slots 0 and 3.
            if (slot != 0 && slot != job) continue;
            const OBJPACK& pack = record->aGatherItems[slot];
            const int count = std::min<int>(pack.wCount, OBJPACK::kCapacity);
            for (int j = 0; j < count; ++j) {
                const OBJNUM& entry = pack.aEntry[j];
                if (entry.wIndex != item->GetIndex()) continue;
                const PropItem* prop = items->GetPropItem(entry.wIndex);
                if (!prop) break;
                const int have = player->GetContainer()->SumItemNum(entry.wIndex, true, slot != 0, false);
                // Nothing is shown once the player has more than needed. With 5 required, the
                // fifth item brings the done wording and a sixth stays silent.
                if (have <= entry.wCount) ShowToast(prop->GetNameString(), have, entry.wCount);
            }
        }
    }
}

// Compares the counters slot by slot and shows a toast only for those that changed. If the quest
// is no longer held there is nothing to compare, and the method returns without a toast.
void CQuestHUD::ChangeQuestKillListCheck(const CQuest* before) {
    CQuestManager* quests = CQuestManager::m_pInstance;
    const CQuest* now = quests && before ? quests->FindQuest(before->GetId()) : nullptr;
    const PROPQUEST* record = now ? now->GetPropQuest() : nullptr;
    if (!record) return;
    const int targets = std::min<int>(record->packKillTargets.wCount, OBJPACK::kCapacity);
    for (int j = 0; j < targets; ++j) {
        // GetKillCount answers 0 for a slot past the four that exist, on both sides, so targets
        // beyond them compare equal and are skipped.
        if (now->GetKillCount(j) == before->GetKillCount(j)) continue;
        const OBJNUM& target = record->packKillTargets.aEntry[j];
        ShowToast(CQuestTracePanel::GetTargetName(*record, target.wIndex), now->GetKillCount(j), target.wCount);
    }
}

// Following a quest and following a local quest exclude each other, so each of these two setters
// clears the other's target. Passing an empty quest id therefore clears both.
void CQuestHUD::SetRemoteQuest(const QuestId& quest) {
    m_remoteQuest = quest;
    m_nRemoteLocalQuest = 0;
}

void CQuestHUD::SetRemoteLocalQuest(int localQuest) {
    m_nRemoteLocalQuest = localQuest;
    m_remoteQuest = QuestId();
}

void CQuestHUD::SelectAutoMoveQuestPanel(const QuestId& quest) {
    // The argument may refer to m_remoteQuest itself, as UpdateStatus passes it. SetRemoteQuest
    // must therefore not empty that member before assigning, or the comparison with the rows below
    // would use an empty id.
    SetRemoteQuest(quest);
    m_bMoveBtn = true;
    for (CRaceMissionTracePanel* row : m_vecRaceRows) row->HudSelected(false);
    for (CLocalQuestTracePanel* row : m_vecLocalRows) row->HudSelected(false);
    for (CQuestTracePanel* row : m_vecQuestRows) {
        // The old highlight is taken off each row first, so a row keeps it only by matching again.
        row->HudSelected(false);
        if (row->IsSameQuest(quest)) row->HudSelected(true);
    }
}

void CQuestHUD::SelectAutoMoveLocalQuestPanel(int localQuest) {
    SetRemoteLocalQuest(localQuest);
    m_bMoveBtn = true;
    for (CRaceMissionTracePanel* row : m_vecRaceRows) row->HudSelected(false);
    for (CQuestTracePanel* row : m_vecQuestRows) row->HudSelected(false);
    for (CLocalQuestTracePanel* row : m_vecLocalRows) {
        row->HudSelected(false);
        // The invitation row carries no quest and is never the one followed.
        if (!row->IsInvitation() && row->GetSubjectId() == localQuest) row->HudSelected(true);
    }
}

// The race choice is not remembered: the followed quest and the move flag stay as they were, so
// UpdateStatus does not restore this highlight after a rebuild. An index of -1 only clears the
// highlights.
void CQuestHUD::SelectAutoMoveRacePanel(int index) {
    for (CRaceMissionTracePanel* row : m_vecRaceRows) row->HudSelected(false);
    for (CLocalQuestTracePanel* row : m_vecLocalRows) row->HudSelected(false);
    for (CQuestTracePanel* row : m_vecQuestRows) row->HudSelected(false);
    if (index == -1) return;
    for (CRaceMissionTracePanel* row : m_vecRaceRows)
        if (row->GetSubjectId() == index) return row->HudSelected(true);
}

// Also forgets a followed local quest, since SetRemoteQuest resets that number. The move flag is
// left alone.
void CQuestHUD::DeleteSelectEffect() {
    SetRemoteQuest(QuestId());
    for (CRaceMissionTracePanel* row : m_vecRaceRows) row->HudSelected(false);
    for (CQuestTracePanel* row : m_vecQuestRows) row->HudSelected(false);
    for (CLocalQuestTracePanel* row : m_vecLocalRows) row->HudSelected(false);
}

// The counterpart of DeleteSelectEffect: it forgets the target and drops the move flag, but leaves
// the highlights on the rows as they are.
void CQuestHUD::DeleteMoveBtn() {
    SetRemoteQuest(QuestId());
    m_bMoveBtn = false;
}

// Has to run before the rebuild that drops the completed quest, since afterwards no held row is
// left to show the effect on.
void CQuestHUD::CompletedEvent(const QuestId& quest) {
    for (CQuestTracePanel* row : m_vecQuestRows)
        if (row->IsSameQuest(quest)) ShowCompleted(row);
}

void CQuestHUD::CompletedEventForLocalQuest(int localQuest) {
    for (CLocalQuestTracePanel* row : m_vecLocalRows)
        if (!row->IsInvitation() && row->GetSubjectId() == localQuest) ShowCompleted(row);
}

void CQuestHUD::ShowCompleted(CQuestTracePanel* row) {
    row->ShowCompleteEffect();
    DeleteSelectEffect();
    // The completed row comes into view at the top of the tracker.
    if (!m_pScroll) return;
    // Brings the top edge of the row level with the top of the view: in a view of 292, a row of
    // height 40 at 358 gives 292 - 398 = -106. A row near the end, say at 100, would give 152;
    // that is cut to 0, the end of the list, so such a row is shown lower down.
    float offset = static_cast<float>(
        static_cast<int>(m_pScroll->GetViewSize().height - (row->getPositionY() + row->GetRowHeight())));
    if (offset > 0) offset = 0;
    m_pScroll->SetContentOffset(plat::core::Vec2(0, offset));
}

// The guide box hangs on the first quest row. Daily, local and race rows do not count, so with
// only those listed there is no parent.
plat::scene::Node* CQuestHUD::FindGuideBoxParent(const CGuideContent*) {
    return m_vecQuestRows.empty() ? nullptr : m_vecQuestRows.front();
}

plat::scene::Node* CQuestHUD::FindGuideFrontNode(const CGuideContent*, int) {
    return m_pScroll;
}

void CQuestHUD::SetGuideControlPriority_Old(const CGuideContent* step, plat::scene::Node* layer, bool on) {
    CFrameLayer::SetGuideControlPriority_Old(step, layer, on);
    // Raises the list while the guide step is on and returns it to 0, the order MakeBack added it
    // with.
    if (m_pScroll) m_pScroll->setLocalZOrder(on ? kGuideZOrder : 0);
}

void CQuestHUD::InitGuideFrame(const CGuideContent* step, bool enable) {
    // Other guide steps, and a null step, leave the bars as they are. Only the quest rows are
    // switched; the three other groups are not touched.
    if (!step || step->m_nGuideId != kGuideSelectBars) return;
    for (CQuestTracePanel* row : m_vecQuestRows)
        if (plat::scene::MenuItemImage* bar = row->GetTraceBtn()) bar->setEnabled(enable);
}

bool CQuestHUD::HaveSuccedQuest() const {
    const CQuestManager* quests = CQuestManager::m_pInstance;
    for (const CQuestTracePanel* row : m_vecQuestRows) {
        // Rows of kind 1 and 2 stand for quests that are not held yet, so a row for which the
        // manager finds no quest is passed over.
        const CQuest* quest = quests ? quests->FindQuest(row->GetQuestId()) : nullptr;
        // A quest counts as ready either by its status or because its end condition is empty. The
        // table record is required in both cases.
        if (quest && quest->GetPropQuest() && (quest->IsSucceed() || quest->IsEmptyEndCondition(true))) return true;
    }
    return false;
}

// ---- Installed by the floor list.
void InstallQuestHUD() {
    // The item messages refresh the tracker: a new or changed item counts again toward the held quests
    // gathering it.
    CNetMsgItem::GetHooks().pfnQuestTracker = [](CItem* item) {
        // The null for the earlier quest makes UpdateStatus skip the kill check, so only the
        // gathering counts are compared.
        if (CQuestHUD* tracker = CQuestHUD::GetInstance()) tracker->UpdateStatus(item, nullptr);
    };
    INSTALL_RTTI_CLASS(CQuestHUD);
    // The zone layer's frame runs the tracker's while it exists.
    CZoneLayer2D::SetFrameStep(CZoneLayer2D::FRAME_QUEST_HUD, [](float dt) {
        // The tracker is looked up on each frame, so this one registration goes on working when a
        // tracker is destroyed and another is created.
        if (CQuestHUD* tracker = CQuestHUD::GetInstance()) tracker->OnUpdate(dt);
    });
}
