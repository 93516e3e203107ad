/*
 * Fills the promotion page's five fixed rows and starts the walk to a quest when its row's button
 * is tapped. Initialize first ties each row to its controls, and MakeQuestList then chooses the
 * quests of the player's step and race, sorts them and sets each row's status. A tap reaches
 * AcceptQuest, which stops the bot's present walk, gives it the new target and closes the book.
 * The rows hold plain pointers into the page, so they are of use only while the page lives.
 */
#include "questwindows/PromoQuestTab.h"

#include <algorithm>
#include <vector>

#include "data/LocalText.h"
#include "data/PropQuest.h"
#include "hud/UILayer.h"
#include "net/NetGameRequests.h"
#include "quest/QuestManager.h"
#include "quest/QuestWindowLink.h"
#include "questwindows/QuestBookTabs.h"
#include "questwindows/QuestUIHelper.h"
#include "questwindows/QuestWindowParts.h"
#include "questwindows/WndQuest.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"

FRAME_INSTANCE_IMPLEMENT(CTabMainQuestPromo, CFrameLayer)

void PanelPromoQuest::SetStatus(int status) {
    m_nStatus = status;
    for (plat::scene::Node* node : {m_pClosed, m_pOpen, m_pMark1, m_pMark2})
        if (node) node->setVisible(false);
    static const char* const kCaptions[4] = {"수행불가", "수행하기", "수행 중", "달성"};
    // Another value is still stored and leaves all four nodes hidden, but caption and button keep
    // their last look.
    if (status < 0 || status > 3) return;
    // Statuses 1 and 2 use the open node, 0 and 3 the closed one. An achieved row therefore shows
    // the closed node with both marks and a disabled button.
    plat::scene::Node* shown = status == 1 || status == 2 ? m_pOpen : m_pClosed;
    if (shown) shown->setVisible(true);
    if (status == 3)
        for (plat::scene::Node* mark : {m_pMark1, m_pMark2})
            if (mark) mark->setVisible(true);
    if (!m_pPage) return;
    questwindows::SetCaption(m_pPage, m_nButton, LocalText(kCaptions[status]));
    if (auto* button = m_pPage->Control<CButtonControl>(m_nButton)) button->SetEnabled(status == 1 || status == 2);
}

CTabMainQuestPromo::~CTabMainQuestPromo() {
    if (m_pInstance == this) m_pInstance = nullptr;
    SetQuestNoticeType(14, 2);
}

bool CTabMainQuestPromo::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    for (int n = 0; n < kRows; ++n) {
        // The columns follow the order given at kRowControls. Texts and the button are kept as
        // control ids because they are set through the page; the other four are kept as nodes.
        const int* ids = kRowControls[n];
        PanelPromoQuest& row = m_aRows[n];
        row.m_pPage = this;
        row.m_pClosed = Control<plat::scene::Node>(ids[0]);
        row.m_pOpen = Control<plat::scene::Node>(ids[1]);
        row.m_nTitle = ids[2], row.m_nSummary = ids[3], row.m_nTarget = ids[4], row.m_nButton = ids[5];
        row.m_pMark1 = Control<plat::scene::Node>(ids[6]);
        row.m_pMark2 = Control<plat::scene::Node>(ids[7]);
    }
    MakeQuestList();
    return built;
}

void CTabMainQuestPromo::SetQuest(PanelPromoQuest* row, const PROPQUEST* quest, bool achieved, bool inProgress) {
    if (!row || !quest) return;
    CPropQuest* table = CPropQuest::GetInstance();
    questwindows::SetText(this, row->m_nTitle, table ? table->MakeTitle(quest->id) : quest->strTitle);
    questwindows::SetText(this, row->m_nSummary, quest->strExtraText2);
    questwindows::SetText(this, row->m_nTarget, CQuestUIHelper::GetTargetTextSplit(quest));
    // Status 0 is the starting point for a quest that is neither held nor achieved. If both flags
    // are set, in progress wins.
    row->SetStatus(0);
    if (inProgress)
        row->SetStatus(2);
    else if (achieved)
        row->SetStatus(3);
}

void CTabMainQuestPromo::MakeQuestList() {
    CUser2D* player = CUser2D::GetActiveUser();
    CPropQuest* table = CPropQuest::GetInstance();
    CQuestManager* quests = CQuestManager::GetInstance();
    if (!player || !table || !quests) return;
    // Limits the step to 1: promotion 0 gives step 0, while 1, 2 and 3 all give step 1.
    const int step = std::min(player->GetPromotion(), 1);
    const int race = player->GetRace();
    // Shows the picture of the player's class and hides the others. A class that is not in the
    // table leaves them all hidden.
    for (const auto& picture : kClassPictures) ShowControl(picture[1], picture[0] == player->GetClass());
    std::vector<PROPQUEST*> list = table->GetPromoQuestList(step, race);
    int marked = -1;
    bool startable = false;
    std::vector<QuestId> possible;
    quests->GetBeginPossibleQuests(&possible);
    // If several quests of this step and race can begin, the last one found is marked. Category 12
    // with index 3 becomes 1203, the same form the rows are compared in below.
    for (const QuestId& id : possible) {
        const PROPQUEST* record = table->GetQuest(id);
        if (record && record->nPromotion == step && record->chRace == race) {
            marked = id.GetCategory() * 100 + id.GetIndex();
            startable = true;
        }
    }
    std::stable_sort(list.begin(), list.end(), [](const PROPQUEST* a, const PROPQUEST* b) {
        return a && b && CTabMainQuest::CompareOrder(a, b);
    });
    int completed = 0;
    // Quests past the fifth are dropped. With fewer than five, the rows left over keep status -1,
    // which AcceptQuest refuses.
    for (size_t n = 0; n < list.size() && n < static_cast<size_t>(kRows); ++n) {
        const PROPQUEST* quest = list[n];
        if (!quest) continue;
        PanelPromoQuest& row = m_aRows[n];
        row.m_QuestId = quest->id;
        const int number = quest->id.GetCategory() * 100 + quest->id.GetIndex();
        if (quests->IsActivity(quest->id) || quests->IsSucceed(quest->id)) {
            SetQuest(&row, quest, false, true);
            marked = number;
        } else if (quests->IsComplete(quest->id)) {
            SetQuest(&row, quest, true, false);
            ++completed;
        } else {
            SetQuest(&row, quest, false, false);
        }
        // Follows SetQuest because that call resets the status.
        if (startable && number == marked) SetPossibleQuest(&row);
    }
    // More than four completed means that all five rows are done.
    for (int id : kAllDone) ShowControl(id, completed > 4);
}

void CTabMainQuestPromo::AcceptQuest(int n) {
    if (n < 0 || n >= kRows || m_aRows[n].m_nStatus < 0) return;
    PanelPromoQuest& row = m_aRows[n];
    row.SetStatus(2);
    const QuestId id = row.m_QuestId;
    CPlayerBot* bot = CPlayerBot::GetInstance();
    CQuestManager* quests = CQuestManager::GetInstance();
    CPropQuest* table = CPropQuest::GetInstance();
    if (!bot || !quests) return;
    bot->SetAutoMove(false);
    bot->ClearNavQuest();
    bot->ClearNavNode();
    // Points the bot at the quest and asks the server for the way, with hunting and collecting
    // turned off. Mode 0 is for a quest not yet held, 1 for one still being worked on, and 2 for
    // one whose goal is met or that has no end condition.
    const auto walk = [&](int mode) {
        bot->ClearNavNode();
        bot->SetNavQuest(id);
        bot->SetAutoMoveTraceQuest(true);
        NetGame().SendNavTargetWithQuest(id, mode);
        bot->SetAutoHunt(false);
        bot->SetAutoCollect(false);
    };
    const CQuest* held = quests->FindQuest(id);
    if (!held) {
        walk(0);
    } else {
        // A completed quest has nowhere to walk to, so the book stays open.
        if (quests->IsComplete(id)) return;
        const PROPQUEST* record = table ? table->GetQuest(id) : nullptr;
        walk(quests->IsSucceed(id) || (record && record->IsEmptyEndCondition(true)) ? 2 : 1);
    }
    if (CWndQuest* book = CWndQuest::GetInstance()) book->Delete();
}

void CTabMainQuestPromo::OnButton_Popup() {
    CUILayer::OpenPromoPopup(0);
}

bool CTabMainQuestPromo::OnControlEventHandler(CEvent* event) {
    static const TapRow<CTabMainQuestPromo> kTaps[] = {{kPopup, &CTabMainQuestPromo::OnButton_Popup}};
    if (!event) return true;
    // The rows' buttons, by the row.
    const int id = event->GetControlId();
    // Column 5 of a row's controls is its button, so 1055 leads to row 2.
    for (int n = 0; n < kRows; ++n)
        if (id == kRowControls[n][5]) AcceptQuest(n);
    DispatchTap(this, event, kTaps);
    return true;
}

// ---- Installed by the floor list.
void InstallPromoQuestTab() {
    INSTALL_RTTI_CLASS(CTabMainQuestPromo);
}
