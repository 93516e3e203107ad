#include "quest/QuestHUD.h"

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <unordered_map>

#include "app/shell/Resolution.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/PropQuest.h"
#include "item/Container.h"
#include "item/Item.h"
#include "quest/Quest.h"
#include "quest/QuestManager.h"
#include "quest/QuestTracePanel.h"
#include "quest/QuestWindowLink.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"

CQuestHUD* CQuestHUD::m_pInstance = nullptr;

namespace {

constexpr float kWidth = 300.0f;
constexpr float kHeight = 292.0f;
constexpr float kRowGap = 2.0f;
constexpr float kTopMargin = 130.0f;

// A row's identity across rebuilds: its quest id and its row kind.
uint64_t RowKey(const QuestId& id, int kind) {
    return (static_cast<uint64_t>(id.GetKey()) << 8) | static_cast<uint64_t>(kind & 0xFF);
}

void ShowToast(const std::string& name, int have, int need) {
    std::string text = name;
    if (have == need) {
        text += " " + LocalText("(완료)");
    } else {
        char counts[32];
        std::snprintf(counts, sizeof counts, " (%d/%d)", have, need);
        text += counts;
    }
    QuestWindows().ShowQuestToast(text);
}

} // namespace

CQuestHUD* CQuestHUD::create() {
    CQuestHUD* hud = plat::core::createAutoreleased<CQuestHUD>();
    if (hud) {
        hud->setTag(kFrameId);
        hud->setContentSize(plat::core::Size(kWidth, kHeight));
        // The left pane's place: under the character's status bar and potions.
        hud->setPosition(static_cast<float>(g_hudResolution.GetLeft() + 8),
                         static_cast<float>(g_hudResolution.GetTop()) - kTopMargin - kHeight);
        m_pInstance = hud;
    }
    return hud;
}

CQuestHUD::~CQuestHUD() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CQuestHUD::MakeNowQuestList() {
    if (!CUser2D::GetActiveUser()) return;
    CQuestManager* quests = CQuestManager::GetInstance();
    CPropQuest* table = CPropQuest::GetInstance();
    if (!quests || !table) return;
    // The rows of the last build by their identity: a row still listed is kept, in one lookup.
    std::unordered_map<uint64_t, CQuestTracePanel*> old;
    old.reserve(m_vecQuestRows.size());
    for (CQuestTracePanel* row : m_vecQuestRows) old.emplace(RowKey(row->GetQuestId(), row->GetKind()), row);
    std::vector<CQuestTracePanel*> rows;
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
            addChild(row);
        }
        rows.push_back(row);
    };
    for (int c = 0; c < quests->GetCategoryCount(); ++c) {
        const CQuestCategory& category = quests->GetCategoryAt(c);
        table->GetQuestCategory(category.GetNumber());
        for (int i = 0; i < category.GetQuestCount(); ++i) {
            const CQuest* quest = category.GetQuestAt(i);
            const PROPQUEST* record = quest->GetPropQuest();
            if (!record || (record->IsTest() && !quests->IsTestEnabled()) || quest->IsComplete() || !quest->IsTrace())
                continue;
            take(quest->GetId(), 0);
        }
    }
    std::vector<QuestId> open, coming;
    quests->GetBeginPossibleQuests(&open);
    if (std::none_of(open.begin(), open.end(), [&](const QuestId& id) { return table->IsMainQuest(id.GetCategory()); }))
        quests->GetNextLevelQuests(&coming);
    for (const QuestId& id : open)
        if (table->GetQuest(id)) take(id, 1);
    for (const QuestId& id : coming)
        if (table->GetQuest(id)) take(id, 2);
    for (auto& [key, row] : old) removeChild(row, true);
    // Category kind first (rows without a table category last), then the order they were listed in:
    // a total order, so equal kinds keep a stable place.
    std::vector<std::tuple<int, size_t, CQuestTracePanel*>> keyed;
    keyed.reserve(rows.size());
    for (size_t n = 0; n < rows.size(); ++n) {
        const PROPQUESTCATEGORY* category = table->GetQuestCategory(rows[n]->GetQuestId().GetCategory());
        keyed.emplace_back(category ? category->nKind : QUEST_KIND_COUNT, n, rows[n]);
    }
    std::sort(keyed.begin(), keyed.end());
    m_vecQuestRows.clear();
    for (const auto& entry : keyed) m_vecQuestRows.push_back(std::get<2>(entry));
    Layout();
}

void CQuestHUD::Layout() {
    float y = 0;
    for (CQuestTracePanel* row : m_vecQuestRows) {
        row->setAnchorPoint(plat::core::Vec2(0, 0));
        // The list hangs from the top of the tracker.
        row->setPosition(0, kHeight - row->GetRowHeight() - y);
        y = static_cast<float>(static_cast<int>(y + row->GetRowHeight() + kRowGap));
    }
    m_nTotalRowCount = static_cast<int>(m_vecQuestRows.size());
}

void CQuestHUD::UpdateStatus(CItem* item, const CQuest* before) {
    MakeNowQuestList();
    if (item) ChangeQuestItemListCheck(item);
    if (before) ChangeQuestKillListCheck(before);
    CPlayerBot* bot = CPlayerBot::m_pInstance;
    if (bot && bot->IsAutoMove(false)) {
        if (!m_remoteQuest.IsEmpty()) SelectAutoMoveQuestPanel(m_remoteQuest);
        else if (m_nRemoteLocalQuest != 0) SelectAutoMoveLocalQuestPanel(m_nRemoteLocalQuest);
    }
}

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
            if (slot != 0 && slot != job) continue;
            const OBJPACK& pack = record->aGatherItems[slot];
            const int count = std::min<int>(pack.wCount, OBJPACK::kCapacity);
            for (int j = 0; j < count; ++j) {
                const OBJNUM& entry = pack.aEntry[j];
                if (entry.wIndex != item->GetIndex()) continue;
                const PropItem* prop = items->GetPropItem(entry.wIndex);
                if (!prop) break;
                const int have = player->GetContainer()->SumItemNum(entry.wIndex, true, slot != 0, false);
                if (have <= entry.wCount) ShowToast(prop->GetNameString(), have, entry.wCount);
            }
        }
    }
}

void CQuestHUD::ChangeQuestKillListCheck(const CQuest* before) {
    CQuestManager* quests = CQuestManager::m_pInstance;
    const CQuest* now = quests && before ? quests->FindQuest(before->GetId()) : nullptr;
    const PROPQUEST* record = now ? now->GetPropQuest() : nullptr;
    if (!record) return;
    const int targets = std::min<int>(record->packKillTargets.wCount, OBJPACK::kCapacity);
    for (int j = 0; j < targets; ++j) {
        if (now->GetKillCount(j) == before->GetKillCount(j)) continue;
        const OBJNUM& target = record->packKillTargets.aEntry[j];
        ShowToast(CQuestTracePanel::GetTargetName(*record, target.wIndex), now->GetKillCount(j), target.wCount);
    }
}

void CQuestHUD::SetRemoteQuest(const QuestId& quest) {
    m_remoteQuest = quest;
    m_nRemoteLocalQuest = 0;
}

void CQuestHUD::SetRemoteLocalQuest(int localQuest) {
    m_nRemoteLocalQuest = localQuest;
    m_remoteQuest = QuestId();
}

void CQuestHUD::SelectAutoMoveQuestPanel(const QuestId& quest) {
    SetRemoteQuest(quest);
    m_bMoveBtn = true;
    for (CQuestTracePanel* row : m_vecQuestRows) row->HudSelected(row->IsSameQuest(quest));
}

void CQuestHUD::SelectAutoMoveLocalQuestPanel(int localQuest) {
    SetRemoteLocalQuest(localQuest);
    m_bMoveBtn = true;
    for (CQuestTracePanel* row : m_vecQuestRows) row->HudSelected(false);
}

void CQuestHUD::DeleteSelectEffect() {
    SetRemoteQuest(QuestId());
    for (CQuestTracePanel* row : m_vecQuestRows) row->HudSelected(false);
}

void CQuestHUD::DeleteMoveBtn() {
    SetRemoteQuest(QuestId());
    m_bMoveBtn = false;
}

void CQuestHUD::CompletedEvent(const QuestId& quest) {
    for (CQuestTracePanel* row : m_vecQuestRows) {
        if (!row->IsSameQuest(quest)) continue;
        row->ShowCompleteEffect();
        DeleteSelectEffect();
    }
}

void CQuestHUD::CompletedEventForLocalQuest(int localQuest) {
    if (m_nRemoteLocalQuest == localQuest) DeleteSelectEffect();
}

bool CQuestHUD::HaveSuccedQuest() const {
    const CQuestManager* quests = CQuestManager::m_pInstance;
    for (const CQuestTracePanel* row : m_vecQuestRows) {
        const CQuest* quest = quests ? quests->FindQuest(row->GetQuestId()) : nullptr;
        if (quest && quest->GetPropQuest() && (quest->IsSucceed() || quest->IsEmptyEndCondition(true))) return true;
    }
    return false;
}
