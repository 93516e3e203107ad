/*
 * Plays quest dialogue lines one after another in a single slide-in window. RemoteTalk picks lines
 * from the quest records, OpenWindow opens or reuses the window and queues each line, and a timer
 * moves through the queue until it is empty and the window slides out. The contents remote talk is
 * hidden meanwhile and shown again by the destructor. A static registrar starts the item-count
 * talks on item changes.
 */
#include "quest/windows/WndQuestRemoteTalk.h"

#include <algorithm>
#include <vector>

#include "ui/RootLayer.h"
#include "data/PropQuest.h"
#include "item/Container.h"
#include "item/use/NetMsgItem.h"
#include "login/WndLoading.h"
#include "quest/Quest.h"
#include "quest/QuestManager.h"
#include "quest/windows/WndContentsRemoteTalk.h"
#include "ui/ActionFactory.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "world/User2D.h"

namespace {

// The player's held count of the item at position `at` of a gather list (0 past its end).
int HeldAt(const OBJPACK& pack, int at, CContainer* container) {
    // The record's own count and the array's capacity are both checked, so a count larger than the
    // array cannot cause a read past its end.
    if (at < 0 || at >= pack.wCount || at >= OBJPACK::kCapacity) return 0;
    return container->SumInventoryItemNum(pack.aEntry[at].wIndex);
}

} // namespace

CWndQuestRemoteTalk::~CWndQuestRemoteTalk() {
    unschedule(&CWndQuestRemoteTalk::OnTalkStep);
    // Undoes the hiding done at the end of OpenWindow.
    if (CWndContentsRemoteTalk* contents = CWndContentsRemoteTalk::GetInstance()) contents->setVisible(true);
}

bool CWndQuestRemoteTalk::IsTriggerMet(const QuestDialogue& line, const CQuest& quest) {
    switch (line.byTrigger) {
    case QUEST_TRIGGER_ITEM_COUNT: {
        const PROPQUEST* record = quest.GetPropQuest();
        CUser2D* user = CUser2D::GetActiveUser();
        if (!record || !user) return false;
        const int job = user->GetClass();
        const OBJPACK& common = record->aGatherItems[0];
        // Index 0 is the common list, so job 0 gets no list of its own; otherwise the common items
        // would count twice.
        const OBJPACK* own = job > 0 && job < kQuestClassCount ? &record->aGatherItems[job] : nullptr;
        CContainer* container = user->GetContainer();
        int held = 0;
        // Slot -1 adds up every gather item of both lists, while 0 to 3 takes that one position
        // from each list.
        if (line.sTriggerSlot == -1) {
            for (int i = 0; i < common.wCount && i < OBJPACK::kCapacity; ++i) held += HeldAt(common, i, container);
            if (own)
                for (int i = 0; i < own->wCount && i < OBJPACK::kCapacity; ++i) held += HeldAt(*own, i, container);
        } else if (line.sTriggerSlot >= 0 && line.sTriggerSlot <= 3) {
            held = HeldAt(common, line.sTriggerSlot, container) + (own ? HeldAt(*own, line.sTriggerSlot, container) : 0);
        } else {
            return false;
        }
        // Equal, not at least: a line with value 5 matches at 5 held items and not at 4 or 6.
        return held == line.sTriggerValue;
    }
    case QUEST_TRIGGER_KILL_COUNT:
    case 6:
    case 7:
        // These kinds are refused here so that they do not reach the default, which lets a line
        // through without a condition.
        return false;
    default:
        return true;
    }
}

void CWndQuestRemoteTalk::RemoteTalk(int trigger, bool beginList, const QuestId& id) {
    CQuestManager* manager = CQuestManager::GetInstance();
    std::vector<CQuest*> quests;
    // An id narrows the search to that one quest, and an unknown id plays nothing; an empty id
    // goes through all held quests.
    if (!id.IsEmpty()) {
        if (CQuest* quest = manager->FindQuest(id)) quests.push_back(quest);
    } else {
        quests = manager->GetHeldQuests();
    }
    for (CQuest* quest : quests) {
        const PROPQUEST* record = quest->GetPropQuest();
        if (!record) continue;
        const std::vector<QuestDialogue>* list = nullptr;
        if (beginList && record->IsBeginRemoteTalk()) list = &record->vecBeginDialogues;
        if (!beginList && record->IsEndRemoteTalk()) list = &record->vecEndDialogues;
        if (!list) continue;
        bool found = false;
        for (const QuestDialogue& line : *list) {
            if (found) {
                // The matching line brings along the untriggered lines right after it. With
                // triggers 5, none, none, 5 and a search for 5, the first three lines play and the
                // fourth ends the run.
                if (line.byTrigger != QUEST_TRIGGER_NONE) break;
                OpenWindow(&line);
            } else if (line.byTrigger == trigger && IsTriggerMet(line, *quest)) {
                found = true;
                OpenWindow(&line);
            }
        }
    }
}

void CWndQuestRemoteTalk::OpenWindow(const QuestDialogue* line) {
    if (!line) return;
    if (CWndQuestRemoteTalk* open = GetInstance()) {
        open->setVisible(true);
        open->AddText(line);
    } else {
        CRootLayer::GetInstance()->OpenUIFrame("CWndQuestRemoteTalk", 3, true, true);
        CWndQuestRemoteTalk* window = GetInstance();
        if (!window) return;
        window->AddText(line);
    }
    if (CWndContentsRemoteTalk* contents = CWndContentsRemoteTalk::GetInstance()) contents->setVisible(false);
}

void CWndQuestRemoteTalk::AddText(const QuestDialogue* line) {
    if (!line) return;
    // The texts are stored as a line of the queue's own, so showing it later does not go back to
    // the caller's pointer.
    m_queueDialogue.push_back({line->strName, line->strPortrait, line->strText});
    // The shown line stays at the front of the queue, so a size of 1 means nothing was playing and
    // this line starts now. Otherwise the timer gets to it.
    if (m_queueDialogue.size() == 1) ShowFront();
}

void CWndQuestRemoteTalk::ShowFront() {
    if (m_queueDialogue.empty()) return;
    const Line& line = m_queueDialogue.front();
    m_strSpeaker = line.strName;
    m_strText = line.strText;
    // Each label is made when a line finds it missing, then kept; later lines just change its
    // text.
    if (!m_pSpeaker && (m_pSpeaker = CFactoryControl::MakeLabel(" ", plat::core::Vec2(120, 90), 1, 18,
                                                                plat::core::Vec2(0, 0.5f), false, false)))
        addChild(m_pSpeaker);
    if (!m_pText && (m_pText = CFactoryControl::MakeLabel(" ", plat::core::Vec2(120, 50), 1, 16,
                                                          plat::core::Vec2(0, 0.5f), false, false)))
        addChild(m_pText);
    if (m_pSpeaker) m_pSpeaker->setString(m_strSpeaker);
    if (m_pText) {
        m_pText->setString(m_strText);
        CFactoryControl::LabelTypingEffect(m_pText, 0.05f);
    }
    // Restarting the timer gives this line its full time.
    unschedule(&CWndQuestRemoteTalk::OnTalkStep);
    schedule(&CWndQuestRemoteTalk::OnTalkStep, kLineSeconds);
}

void CWndQuestRemoteTalk::OnTalkStep(float) {
    // Under the loading window the timer stays scheduled, so the line remains and the step is
    // tried again at the next tick. The closing flag keeps a second slide-out from starting.
    if (CWndLoading::GetInstance() || m_bClosing) return;
    unschedule(&CWndQuestRemoteTalk::OnTalkStep);
    if (!m_queueDialogue.empty()) m_queueDialogue.pop_front();
    if (!m_queueDialogue.empty()) {
        ShowFront();
        return;
    }
    m_bClosing = true;
    // The frame is deleted in the callback, after the slide, because the action still needs the
    // node while it moves.
    CActionFactory::GetInstance()->SlideOut(this, plat::core::Vec2(-100, 0), 0.3f, 4.0f,
                                            [](plat::scene::Node*) { CFrameLayer::DeleteFrame("CWndQuestRemoteTalk"); });
}

void CWndQuestRemoteTalk::OnButtonClick(plat::core::Ref*, int) {
    // With the queue emptied, the step below goes straight to closing. If the loading window is
    // up, the running timer closes it later.
    m_queueDialogue.clear();
    OnTalkStep(0);
}

namespace {

// Every new or changed item plays the held quests' remote talk of item counts.
const struct CItemCountTalkRegistrar {
    CItemCountTalkRegistrar() {
        CNetMsgItem::GetHooks().pfnItemsChanged = [] {
            constexpr int kRemoteTalkItem = 5; // the quests' remote talk of held item counts
            // The empty id covers all held quests, and false selects their end dialogues.
            CWndQuestRemoteTalk::RemoteTalk(kRemoteTalkItem, false, QuestId());
        };
    }
} g_itemCountTalkRegistrar;

} // namespace
