/*
 * Builds the quest book's main and sub-quest tabs and turns taps into accepts, cancels, popups and
 * walks to a quest. The main tab works out the player's current chapter, lists its quests and lets
 * only the current quest be followed. The sub tab ranks one category's quests and shows the
 * selected one with buttons that fit its state. Both hand navigation to NavigateToQuest, whose
 * result decides whether the book closes. A list item carries its quest as one number in its tag,
 * from which the id is made again when it is tapped.
 */
#include "questwindows/QuestBookTabs.h"

#include <algorithm>
#include <new>
#include <tuple>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/RadioControl.h"
#include "controls/TabControl.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropQuest.h"
#include "data/PropSubQuestSummary.h"
#include "net/NetGameRequests.h"
#include "platform/scene/sprite.h"
#include "quest/NetMsgQuest.h"
#include "quest/Quest.h"
#include "quest/QuestManager.h"
#include "questwindows/QuestUIHelper.h"
#include "questwindows/QuestWindowParts.h"
#include "questwindows/WndQuest.h"
#include "questwindows/WndQuestPopup.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayerFinder.h"
#include "ui/Label.h"
#include "ui/PropWnd.h"
#include "ui/RootLayer.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"

FRAME_INSTANCE_IMPLEMENT(CTabMainQuest, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CPanelQuest, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabSubQuest, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CPanelSubQuestPanel, CFrameLayer)

namespace {

void SetCaption(CButtonControl* button, const std::string& text) {
    if (CLabel* label = button ? button->GetLabel() : nullptr) label->setString(text);
}

PROPQUEST* Record(const QuestId& id) {
    CPropQuest* table = CPropQuest::GetInstance();
    return table ? table->GetQuest(id) : nullptr;
}

std::string Title(const QuestId& id) {
    CPropQuest* table = CPropQuest::GetInstance();
    return table ? table->MakeTitle(id) : std::string();
}

// Category 12 with index 3 gives 1203. An index must stay below 100 to keep the numbers apart:
// category 3 with index 100 would equal category 4 with index 0.
int IdNumber(const QuestId& id) {
    return id.GetCategory() * 100 + id.GetIndex();
}

int PlayerRace() {
    CUser2D* player = CUser2D::GetActiveUser();
    return player ? player->GetRace() : 0;
}

void CloseBook() {
    if (CWndQuest* book = CWndQuest::GetInstance()) book->Delete();
}

void OpenPopup(const QuestId& id, bool endRemoteTalk) {
    // The cast gives null if no popup of this class was opened, and the request then ends without
    // effect.
    if (auto* popup = dynamic_cast<CWndQuestPopup*>(OPEN_UIFRAME("CWndQuestPopup", 0, true, false)))
        popup->SetQuest(id, endRemoteTalk);
}

// The book's way to a quest (both tabs): the driver's walk stopped and its target forgotten, then an
// accept, a request for the talk, the popup or the way asked (344). False when the quest is done and
// the book stays open.
bool NavigateToQuest(const QuestId& id, bool subTab) {
    CPlayerBot* bot = CPlayerBot::GetInstance();
    const PROPQUEST* record = Record(id);
    // True here makes the caller close the book although no walk was started.
    if (!bot || !record) return true;
    bot->SetAutoMove(false);
    bot->ClearNavQuest();
    bot->ClearNavNode();
    CNetMsgQuest* net = CNetMsgQuest::GetInstance();
    auto askTheWay = [&](int mode) {
        bot->SetAutoMoveTraceQuest(true);
        NetGame().SendNavTargetWithQuest(id, mode);
        bot->SetAutoHunt(false);
        bot->SetAutoCollect(false);
    };
    CQuestManager* quests = CQuestManager::GetInstance();
    const CQuest* held = quests ? quests->FindQuest(id) : nullptr;
    // The quest is still to be taken: neither held nor completed. Without a quest manager it
    // counts as not taken too.
    if (!held && !(quests && quests->IsComplete(id))) {
        bot->ClearNavNode();
        bot->SetNavQuest(id);
        bot->SetAutoMoveTraceQuest(true);
        // A quest that cannot begin remotely needs a walk to its start, which is mode 0. A remote
        // one without begin dialogues is accepted at once. With dialogues, the sub tab still
        // accepts at once, while the main tab requests the quest instead.
        if (!record->HasFlag(QUESTFLAG_REMOTE_BEGIN)) {
            NetGame().SendNavTargetWithQuest(id, 0);
            bot->SetAutoHunt(false);
            bot->SetAutoCollect(false);
        } else if (record->vecBeginDialogues.empty()) {
            bot->SetNavQuest(id);
            net->SendQuestCommand(1, false, id.GetCategory(), id.GetIndex());
        } else if (subTab) {
            net->SendQuestCommand(1, false, id.GetCategory(), id.GetIndex());
        } else {
            net->SendRequestQuest(id.GetCategory(), id.GetIndex());
        }
        return true;
    }
    // Not held at this point means completed. The bot's earlier target is already cleared, and
    // false keeps the book open.
    if (!held) return false;
    // Mode 2 means ready to hand in: the goal is met, or the quest has no end condition to meet.
    // Otherwise it is 1, still being worked on.
    const int mode = held->IsSucceed() || record->IsEmptyEndCondition(true) ? 2 : 1;
    if (mode == 1 && bot->IsSameNavQuest(id)) return true;
    bot->ClearNavNode();
    bot->SetNavQuest(id);
    // A quest that can end remotely needs no walk. Without end dialogues the popup opens directly;
    // with them the sub tab opens the popup and passes on whether a remote talk ends it, while the
    // main tab requests the quest.
    if (mode == 2 && record->HasFlag(QUESTFLAG_REMOTE_END)) {
        if (record->vecEndDialogues.empty())
            OpenPopup(id, false);
        else if (subTab)
            OpenPopup(id, record->IsEndRemoteTalk());
        else
            net->SendRequestQuest(id.GetCategory(), id.GetIndex());
        return true;
    }
    askTheWay(mode);
    return true;
}

} // namespace

// ---- Main quest tab -----------------------------------------------------------------------------------

CTabMainQuest::~CTabMainQuest() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

CListControl* CTabMainQuest::List() {
    return Control<CListControl>(kList);
}

// Compares sort order, then category, then index, so (10, 3, 2) comes before (10, 4, 0). Both
// records are read without a check and must not be null; the promotion page sorts with this too.
bool CTabMainQuest::CompareOrder(const PROPQUEST* a, const PROPQUEST* b) {
    return std::make_tuple(a->nSortOrder, a->id.GetCategory(), a->id.GetIndex()) <
           std::make_tuple(b->nSortOrder, b->id.GetCategory(), b->id.GetIndex());
}

bool CTabMainQuest::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    if (auto* first = Control<CTabControl>(kChapterTabs[0])) SetBaseTabControl(first);
    for (int id : {kNotice, kCompleteBack})
        if (plat::scene::Node* node = Control<plat::scene::Node>(id)) {
            node->setVisible(false);
            node->setLocalZOrder(1);
        }
    MakeQuestList();
    // There are only six tabs. With chapter 6 completed and nothing further held or ready to
    // begin, the chapter becomes 7. MakeQuestList then marks the first tab, and this step moves
    // the mark to the sixth, which shows the completed picture of chapter 6.
    if (m_nChapter > 6) {
        OnTabControl(kChapterTabs[5]);
        if (auto* tab = Control<CRadioControl>(kChapterTabs[0])) tab->CheckBtnState(kChapterTabs[5]);
    }
    return built;
}

// Creates nothing and only remembers where the completed picture goes. The record measures from
// the top and the scene from the bottom, so y is turned over: in a page 600 high, a rectangle with
// top 100 and height 200 gets y 300.
plat::scene::Node* CTabMainQuest::MakeCustomControl(CPropWndCtrl* record) {
    if (record && record->m_nId == kCompletePlace)
        m_vecCompleteImagePos = plat::core::Vec2(static_cast<float>(record->m_rect.left),
                                                 getContentSize().height - static_cast<float>(record->m_rect.top) -
                                                     static_cast<float>(record->m_rect.Height()));
    return nullptr;
}

// Chooses the chapter and returns its quests in order. A chapter with a quest in progress or met
// comes first, then the chapter of the first quest that may begin, then the one after the last
// completed chapter, and finally chapter 1. Without the table or the quest manager the chapter
// stays 0 and the output stays empty.
void CTabMainQuest::FindChapterQuestList(std::vector<QuestId>& out, int& nowId, bool& beginPossible) {
    m_nChapter = 0;
    m_nLastCompleteChapter = 0;
    int fallback = 0;
    CPropQuest* table = CPropQuest::GetInstance();
    CQuestManager* quests = CQuestManager::GetInstance();
    if (!table || !quests) return;
    const int race = PlayerRace();
    // Guards the index into the chapter's last quests. The comparisons further down still use the
    // race as it is.
    const int raceSlot = race >= 0 && race < kQuestRaceCount ? race : 0;
    // Chapter index 0 is never looked at.
    for (int c = table->GetChapterCount() - 1; c >= 1; --c) {
        const QUESTCHAPTER* chapter = table->GetChapter(c);
        // Searching from the top, the first chapter whose last quest for this race is complete is
        // the highest one. If that is chapter 3, the fallback is 4.
        if (chapter && quests->IsComplete(chapter->aLastQuests[raceSlot])) {
            m_nLastCompleteChapter = c;
            fallback = c + 1;
            break;
        }
    }
    // Chapter 0 doubles as "not found yet" in the loops below, so categories with chapter 0 are
    // left out. So are the chapters up to the last completed one.
    auto counts = [&](const PROPQUESTCATEGORY* category) {
        return category && category->sRace == race && category->sChapter != 0 &&
               category->sChapter > m_nLastCompleteChapter;
    };
    for (int i = 0; i < quests->GetCategoryCount() && m_nChapter == 0; ++i) {
        const CQuestCategory& held = quests->GetCategoryAt(i);
        const PROPQUESTCATEGORY* category = table->GetQuestCategory(held.GetNumber());
        if (!counts(category)) continue;
        for (int q = 0; q < held.GetQuestCount(); ++q) {
            const CQuest* quest = held.GetQuestAt(q);
            if (quest && (quest->IsActivity() || quest->IsSucceed())) {
                m_nChapter = category->sChapter;
                break;
            }
        }
    }
    CUser2D* player = CUser2D::GetActiveUser();
    for (int n = 1; n < table->GetCategorySize() && m_nChapter == 0; ++n) {
        const PROPQUESTCATEGORY* category = table->GetQuestCategory(n);
        if (!counts(category)) continue;
        for (int j = 0; j < category->GetSlotCount(); ++j) {
            const QuestId id(category->sNumber, j);
            // Held quests are passed over, since only a new one can begin. The first match also
            // becomes the current quest, which is the one row a tap will follow.
            if (quests->FindQuest(id) || !quests->IsBeginCondition(player, id, true)) continue;
            m_nChapter = category->sChapter;
            nowId = IdNumber(id);
            m_NowQuestId = id;
            beginPossible = true;
            break;
        }
    }
    if (m_nChapter == 0) m_nChapter = fallback != 0 ? fallback : 1;
    std::vector<const PROPQUEST*> records;
    for (int n = 1; n < table->GetCategorySize(); ++n) {
        const PROPQUESTCATEGORY* category = table->GetQuestCategory(n);
        if (!category || category->sChapter != m_nChapter || category->sRace != race) continue;
        // Test quests are listed only while the quest manager has them enabled.
        for (const PROPQUEST* record : category->vecQuests)
            if (record && (!record->IsTest() || quests->IsTestEnabled())) records.push_back(record);
    }
    std::sort(records.begin(), records.end(), &CompareOrder);
    for (const PROPQUEST* record : records) out.push_back(record->id);
}

void CTabMainQuest::MakeQuestList() {
    CListControl* list = List();
    if (!list) {
        CLogText::LogMobile(plat::core::kInfo, "quest book: the main tab has no list");
        return;
    }
    list->ClearList();
    list->MakeScroll();
    int nowId = 0;
    bool beginPossible = false;
    std::vector<QuestId> ids;
    FindChapterQuestList(ids, nowId, beginPossible);
    CQuestManager* quests = CQuestManager::GetInstance();
    // The ids are filled only when the quest manager exists, so it can be used in this loop
    // without a check.
    for (const QuestId& id : ids) {
        CPanelQuest* row = CPanelQuest::create();
        // The number given here is the item's key, and the same number selects the row and scrolls
        // to it below. A row that cannot be made or added is left out.
        if (!row || !list->AddPanelFrameEx(row, IdNumber(id), false)) continue;
        const bool done = quests->IsComplete(id), progress = quests->IsActivity(id), met = quests->IsSucceed(id);
        row->SetQuest(id, done, progress, met);
        // A quest in progress or met becomes the current one, replacing what the chapter search
        // found. If there are several, the last in sort order stays.
        if (progress || met) {
            nowId = IdNumber(id);
            m_NowQuestId = id;
        }
        if (beginPossible && IdNumber(id) == nowId) row->SetBeginPossibleQuest();
    }
    list->UpdateList();
    list->SelectPanel(nowId);
    list->ChangeScrollPosition(nowId, false, false, false, true);
    // A chapter without rows shows the notice in place of an empty list.
    if (list->GetListItemCount() == 0) {
        list->setVisible(false);
        ShowControl(kNotice, true);
    }
    int tab = kChapterTabs[0];
    // Chapter 4 marks the fourth tab, at index 3. A chapter outside 1 to 6 marks the first one,
    // which Initialize corrects for those above 6.
    if (m_nChapter >= 1 && m_nChapter <= 6) tab = kChapterTabs[m_nChapter - 1];
    if (auto* first = Control<CRadioControl>(kChapterTabs[0])) first->CheckBtnState(tab);
}

void CTabMainQuest::OnTabControl(int controlId) {
    int chapter = 1;
    // The tab at index n stands for chapter n + 1. The first tab, like an id that is not in the
    // table, gives chapter 1.
    for (int n = 1; n < 6; ++n)
        if (controlId == kChapterTabs[n]) chapter = n + 1;
    CListControl* list = List();
    // The picture belongs to the page as a child and is held here only by a plain pointer.
    // Clearing the pointer keeps a removed picture from being used again.
    auto dropImage = [this] {
        if (m_pCompleteImage) m_pCompleteImage->removeFromParent();
        m_pCompleteImage = nullptr;
    };
    // The list already holds the current chapter, so it is shown again without a rebuild.
    if (chapter == m_nChapter && m_nChapter != 0 && list && list->GetListItemCount() > 0) {
        ShowControl(kNotice, false);
        ShowControl(kCompleteBack, false);
        list->setVisible(true);
        dropImage();
        return;
    }
    if (list) list->setVisible(false);
    dropImage();
    // With chapter 3 completed and chapter 4 current, the fifth tab ends here with the notice,
    // while the second goes on to the completed picture.
    if (m_nLastCompleteChapter < chapter) {
        ShowControl(kNotice, true);
        ShowControl(kCompleteBack, false);
        return;
    }
    ShowControl(kNotice, false);
    ShowControl(kCompleteBack, true);
    // Chapter 2 loads the picture ending in _2.png and puts it where MakeCustomControl noted the
    // place.
    m_pCompleteImage = CFactoryControl::MakeSprite(
        MakePathWithDir(PrefixPath::gui, StringFormat("questbar/quest_chapter_completed_img_%d.png", chapter)),
        m_vecCompleteImagePos, plat::core::Vec2(0, 0));
    if (m_pCompleteImage) addChild(m_pCompleteImage);
}

void CTabMainQuest::OnList_Listctrl1(CEvent* event) {
    auto* row = dynamic_cast<plat::scene::Node*>(event->GetSender());
    CListControl* list = List();
    // A tap counts only on the list's selected row, and that row must also be the current quest.
    // Taps on other rows do nothing.
    if (!row || !list || row->getTag() != list->GetSelectPanel()) return;
    const QuestId id(row->getTag());
    if (m_NowQuestId.IsEmpty() || !(id == m_NowQuestId)) return;
    // The book may go with the navigation: the page lives until its handler is done.
    retain();
    if (NavigateToQuest(id, false)) CloseBook();
    release();
}

bool CTabMainQuest::OnControlEventHandler(CEvent* event) {
    static const TapRow<CTabMainQuest> kTaps[] = {{kList, &CTabMainQuest::OnList_Listctrl1}};
    if (!event) return true;
    if (DispatchTap(this, event, kTaps)) return true;
    // The chapter tabs, by the tab.
    const int id = event->GetControlId();
    for (int tab : kChapterTabs)
        if (id == tab) OnTabControl(id);
    return true;
}

// ---- Main quest row -----------------------------------------------------------------------------------

CPanelQuest* CPanelQuest::create() {
    // Gives null instead of throwing when memory runs out; MakeQuestList then skips the row.
    return new (std::nothrow) CPanelQuest;
}

CPanelQuest::~CPanelQuest() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CPanelQuest::SetQuest(const QuestId& id, bool completed, bool inProgress, bool objectivesMet) {
    m_QuestId = id;
    const PROPQUEST* record = Record(id);
    SetControlText<CLabelControl>(1371, Title(id));
    SetControlText<CLabelControl>(1382, CQuestUIHelper::GetTargetText(record));
    for (int text : {1371, 1382})
        if (auto* label = Control<CLabelControl>(text)) label->SetColor(plat::core::Color3B(255, 255, 255));
    std::vector<OBJNUM> rewards;
    CQuestUIHelper::GetGatherRewardItem(record, rewards);
    // Only two reward slots are offered on this row, against four in the sub tab's details.
    questwindows::FillSlots(this, {1320, 1331}, rewards);
    if (record) {
        questwindows::SetAmount(this, 1278, record->nGoldMin);
        questwindows::SetAmount(this, 1293, record->GetQuestRewardExpMin());
    }
    // All marks are cleared because the row may be filled again. Not taken is the default, and
    // each state below replaces it with its own marks. In progress and met share the under-way
    // mark.
    for (int mark : {kMarkBegin, kMarkProgress, kMarkDone, kMarkMet, kMarkDone2, kMarkUnderWay})
        ShowControl(mark, false);
    ShowControl(kMarkNotTaken, true);
    if (inProgress) {
        ShowControl(kMarkProgress, true);
        ShowControl(kMarkUnderWay, true);
        ShowControl(kMarkNotTaken, false);
    }
    if (completed) {
        ShowControl(kMarkDone, true);
        ShowControl(kMarkDone2, true);
        ShowControl(kMarkNotTaken, false);
    }
    if (objectivesMet) {
        ShowControl(kMarkMet, true);
        ShowControl(kMarkUnderWay, true);
        ShowControl(kMarkNotTaken, false);
    }
}

// Adds the begin mark and leaves the not-taken mark as it is. It must follow SetQuest, which hides
// it.
void CPanelQuest::SetBeginPossibleQuest() {
    ShowControl(kMarkBegin, true);
}

// ---- Sub-quest tab ------------------------------------------------------------------------------------

CTabSubQuest::~CTabSubQuest() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CTabSubQuest::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    // The empty id blanks the detail part before the list is built.
    SetSubQuestData(QuestId());
    MakeSubQuestList();
    return built;
}

// Each later check overrides the earlier ones, so a completed quest is 5 even if it may begin
// again. The values are 1 for the rest, 2 may begin, 3 in progress, 4 met and 5 completed. They
// index the tables that rank and mark the rows, so a new state needs an entry in each.
int CTabSubQuest::StateOf(const QuestId& id) {
    CQuestManager* quests = CQuestManager::GetInstance();
    if (!quests) return 1;
    int state = 1;
    if (quests->IsBeginCondition(CUser2D::GetActiveUser(), id, true)) state = 2;
    if (quests->IsActivity(id)) state = 3;
    if (quests->IsSucceed(id)) state = 4;
    if (quests->IsComplete(id)) state = 5;
    return state;
}

void CTabSubQuest::MakeSubQuestList() {
    CPropQuest* table = CPropQuest::GetInstance();
    const PROPQUESTCATEGORY* category = table ? table->GetSubQuest() : nullptr;
    auto* list = Control<CListControl>(kList);
    if (!category || !list) return;
    list->ClearList();
    list->MakeScroll();
    // Rank, highest first: objectives met, in progress, may begin, the rest, completed.
    auto rank = [](const QuestId& id) {
        // Indexed by state: a met quest, state 4, gets the top rank 3, and a completed one, state
        // 5, gets -1.
        static constexpr int kRanks[] = {0, 0, 1, 2, 3, -1};
        return kRanks[StateOf(id)];
    };
    std::vector<std::pair<int, QuestId>> ranked;
    for (const PROPQUEST* record : category->vecQuests)
        if (record) ranked.push_back({rank(record->id), record->id});
    // The negated rank puts the highest first, and category and index settle ties. A met quest
    // with key -3 comes before one in progress with key -2.
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        return std::make_tuple(-a.first, a.second.GetCategory(), a.second.GetIndex()) <
               std::make_tuple(-b.first, b.second.GetCategory(), b.second.GetIndex());
    });
    for (const auto& entry : ranked) {
        CPanelSubQuestPanel* row = CPanelSubQuestPanel::create();
        if (!row || !list->AddPanelFrameEx(row, IdNumber(entry.second), false)) continue;
        row->SetQuest(entry.second);
    }
    list->UpdateList();
    // Every rebuild selects the first row again, whichever was selected before.
    if (list->GetListItemCount() > 0) list->Select(0);
}

std::vector<QuestId> CTabSubQuest::GetRows() {
    std::vector<QuestId> rows;
    if (auto* list = Control<CListControl>(kList))
        for (plat::scene::Node* item : list->GetListItems()) rows.push_back(QuestId(item->getTag()));
    return rows;
}

void CTabSubQuest::SetSubQuestData(const QuestId& id) {
    // Hides the whole detail part first, so that an empty or unknown id leaves nothing of the last
    // quest behind.
    for (int hidden : {1371, 1382, 1393, 1404, 1407, 1320, 1331, 1342, 1350, kStateButton}) ShowControl(hidden, false);
    m_SelectQuestId = id;
    m_nSelectState = 1;
    const PROPQUEST* record = id.IsEmpty() ? nullptr : Record(id);
    if (!record) {
        m_SelectQuestId = QuestId();
        return;
    }
    // The state is taken once here, and both button handlers act on this stored value until a
    // quest is selected again.
    m_nSelectState = StateOf(id);
    SetControlText<CLabelControl>(1371, Title(id));
    SetControlText<CLabelControl>(1382, record->strDescription);
    // Only the first entry of the required quests is shown, and category 0 there means there is
    // none.
    const QuestId before = record->aBeginQuests[0].nCategory != 0
                               ? QuestId(record->aBeginQuests[0].nCategory, record->aBeginQuests[0].nIndex)
                               : QuestId();
    SetControlText<CLabelControl>(1404, before.IsEmpty() ? std::string() : Title(before));
    for (int shown : {1371, 1382, 1393, 1404, 1407}) ShowControl(shown, true);
    std::vector<OBJNUM> rewards;
    CQuestUIHelper::GetGatherRewardItem(record, rewards);
    questwindows::FillSlots(this, {1320, 1331, 1342, 1350}, rewards);
    if (rewards.empty()) ShowControl(1393, false);
    ShowControl(kStateButton, true);
    ShowControl(kGoButton, true);
    auto* state = Control<CButtonControl>(kStateButton);
    auto* go = Control<CButtonControl>(kGoButton);
    // The go button works only for a quest in progress. Quests that may not begin yet and
    // completed ones, states 1 and 5, have nothing to offer, so both buttons are hidden.
    switch (m_nSelectState) {
    case 2:
        SetCaption(state, LocalText("수락"));
        if (go) go->SetEnabled(false);
        break;
    case 3:
        SetCaption(state, LocalText("취소"));
        if (go) go->SetEnabled(true);
        break;
    case 4:
        SetCaption(state, LocalText("완료"));
        if (go) go->SetEnabled(false);
        break;
    default:
        ShowControl(kStateButton, false);
        ShowControl(kGoButton, false);
        break;
    }
}

void CTabSubQuest::OnButton_Button1() {
    const QuestId id = m_SelectQuestId;
    const PROPQUEST* record = Record(id);
    if (!record) return;
    CNetMsgQuest* net = CNetMsgQuest::GetInstance();
    // Command 1 takes the quest and command 2 gives it up, matching the captions set in
    // SetSubQuestData. A met quest opens the popup only if it can end remotely.
    switch (m_nSelectState) {
    case 2: net->SendQuestCommand(1, false, id.GetCategory(), id.GetIndex()); break;
    case 3: net->SendQuestCommand(2, false, id.GetCategory(), id.GetIndex()); break;
    case 4:
        if (record->HasFlag(QUESTFLAG_REMOTE_END))
            OpenPopup(id, record->vecEndDialogues.empty() ? false : record->IsEndRemoteTalk());
        SetCaption(Control<CButtonControl>(kStateButton), LocalText("완료"));
        if (auto* go = Control<CButtonControl>(kGoButton)) go->SetEnabled(false);
        break;
    default: break;
    }
    MakeSubQuestList();
}

void CTabSubQuest::OnButton_Button2() {
    const QuestId id = m_SelectQuestId;
    const PROPQUEST* record = Record(id);
    if (!record) return;
    // CloseBook may take this page away while the handler still runs, so the page holds itself
    // until the end. The record check stands above this line because each return after it needs
    // its own release.
    retain();
    // A quest in progress may be linked to a window of the game. That window is then opened at its
    // tab and the book closes, in place of a walk. Without such a link the usual navigation below
    // takes over.
    if (m_nSelectState == 3) {
        const CPropSubQuestSummary* summaries = CPropSubQuestSummary::GetInstance();
        const PropSubQuestSummary* summary =
            summaries ? summaries->GetPropSubQuestSummary(record->bySummaryLink) : nullptr;
        if (summary) {
            const std::string name = CFrameLayerFinder::FindClass(summary->wFrameId);
            // If no class is found for the frame id, no window opens, but the book still closes.
            CFrameLayer* window =
                name.empty() ? nullptr : CRootLayer::GetInstance()->OpenUIFrame(name.c_str(), 0, true, true);
            if (window && summary->nTabId > 0) {
                window->OnButtonClickFunc(summary->nTabId);
                window->SelectTab(summary->nTabId);
            }
            CloseBook();
            release();
            return;
        }
    }
    if (NavigateToQuest(id, true)) CloseBook();
    release();
}

void CTabSubQuest::OnList_List(CEvent* event) {
    // The row's tag holds the number made by IdNumber, from which the quest id is built again.
    if (auto* row = dynamic_cast<plat::scene::Node*>(event->GetSender())) SetSubQuestData(QuestId(row->getTag()));
}

bool CTabSubQuest::OnControlEventHandler(CEvent* event) {
    static const TapRow<CTabSubQuest> kTaps[] = {
        {kList, &CTabSubQuest::OnList_List},
        {kStateButton, &CTabSubQuest::OnButton_Button1},
        {kGoButton, &CTabSubQuest::OnButton_Button2},
    };
    DispatchTap(this, event, kTaps);
    return true;
}

// ---- Sub-quest row ------------------------------------------------------------------------------------

CPanelSubQuestPanel* CPanelSubQuestPanel::create() {
    return new (std::nothrow) CPanelSubQuestPanel;
}

CPanelSubQuestPanel::~CPanelSubQuestPanel() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CPanelSubQuestPanel::SetQuest(const QuestId& id) {
    m_QuestId = id;
    const PROPQUEST* record = Record(id);
    SetControlText<CLabelControl>(1371, Title(id));
    SetControlText<CLabelControl>(1382, CQuestUIHelper::GetTargetText(record));
    const QuestId before = record && record->aBeginQuests[0].nCategory != 0
                               ? QuestId(record->aBeginQuests[0].nCategory, record->aBeginQuests[0].nIndex)
                               : QuestId();
    SetControlText<CLabelControl>(1404, before.IsEmpty() ? std::string() : Title(before));
    for (int mark : {1518, 1529, 1540, 1548}) ShowControl(mark, false);
    // Indexed by state: 2 shows 1518, 3 shows 1529, 4 shows 1548 and 5 shows 1540. State 1 has no
    // mark and keeps the required quest's title visible, which the other states hide.
    static constexpr int kMarks[] = {0, 0, 1518, 1529, 1548, 1540};
    const int state = CTabSubQuest::StateOf(id);
    if (state >= 2) {
        ShowControl(kMarks[state], true);
        ShowControl(1393, false);
        ShowControl(1404, false);
    }
}

// ---- Installed by the floor list.
void InstallQuestBookTabs() {
    INSTALL_RTTI_CLASS(CTabMainQuest);
    INSTALL_RTTI_CLASS(CPanelQuest);
    INSTALL_RTTI_CLASS(CTabSubQuest);
    INSTALL_RTTI_CLASS(CPanelSubQuestPanel);
}
