/*
 * Quest dialogue reaches the screen here in two stages: a static pass over the held quests picks
 * lines by trigger and condition, and one window plays them from a queue. Item changes and zone
 * entries start the pass through hooks set at install, and the zone hook stores the previous zone
 * in statics that the conditions read. The first line picked opens the window, later ones join its
 * queue, and a timer moves from line to line. Opening hides the contents talk window and slides
 * the left pane out; the destructor undoes both.
 */
#include "questwindows/WndQuestRemoteTalk.h"

#include <algorithm>
#include <vector>

#include "controls/LabelControl.h"
#include "data/PropQuest.h"
#include "item/Container.h"
#include "itemuse/NetMsgItem.h"
#include "login/WndLoading.h"
#include "messages/NetGameHooks.h"
#include "platform/scene/sprite.h"
#include "quest/Quest.h"
#include "quest/QuestManager.h"
#include "questwindows/LeftPaneSlide.h"
#include "questwindows/QuestUIHelper.h"
#include "questwindows/WndContentsRemoteTalk.h"
#include "shell/Resolution.h"
#include "ui/ActionFactory.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayerFinder.h"
#include "ui/RootLayer.h"
#include "ui/TextureManager.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

// The player's held count of the item at position `at` of a gather list (0 past its end).
int HeldAt(const OBJPACK& pack, int at, CContainer* container) {
    // A position outside the list counts as 0, so a caller can ask the common and the class list
    // for the same slot although one of them is shorter. The capacity test keeps a larger wCount
    // from reading beyond the array.
    if (at < 0 || at >= pack.wCount || at >= OBJPACK::kCapacity) return 0;
    return container->SumInventoryItemNum(pack.aEntry[at].wIndex);
}

} // namespace

FRAME_INSTANCE_IMPLEMENT(CWndQuestRemoteTalk, CFrameLayer)

int CWndQuestRemoteTalk::s_nPreviousZone = 0;
std::string CWndQuestRemoteTalk::s_strPreviousPhasing;

CWndQuestRemoteTalk::~CWndQuestRemoteTalk() {
    unschedule(&CWndQuestRemoteTalk::OnTalkStep);
    if (CWndContentsRemoteTalk* contents = CWndContentsRemoteTalk::GetInstance()) contents->setVisible(true);
    SlideLeftPaneBack(this);
}

// Conditions compare with the state at the moment of the call, and nothing records that a line was
// played. The same line plays again whenever its trigger comes while the condition still holds.
bool CWndQuestRemoteTalk::IsTriggerMet(const QuestDialogue& line, const CQuest& quest) {
    switch (line.byTrigger) {
    case QUEST_TRIGGER_ITEM_COUNT: {
        const PROPQUEST* record = quest.GetPropQuest();
        CUser2D* user = CUser2D::GetActiveUser();
        if (!record || !user) return false;
        const int job = user->GetClass();
        const OBJPACK& common = record->aGatherItems[0];
        // Class 0 has no list of its own here: aGatherItems[0] is the common list, and adding it
        // again would double every count.
        const OBJPACK* own = job > 0 && job < kQuestClassCount ? &record->aGatherItems[job] : nullptr;
        CContainer* container = user->GetContainer();
        int held = 0;
        // Slot -1 sums over both lists: 3 held of a common item and 2 of a class item meet a value
        // of 5. An item listed at two positions is counted at each.
        if (line.sTriggerSlot == -1) {
            for (int i = 0; i < common.wCount && i < OBJPACK::kCapacity; ++i) held += HeldAt(common, i, container);
            if (own)
                for (int i = 0; i < own->wCount && i < OBJPACK::kCapacity; ++i) held += HeldAt(*own, i, container);
        } else if (line.sTriggerSlot >= 0 && line.sTriggerSlot <= 3) {
            held =
                HeldAt(common, line.sTriggerSlot, container) + (own ? HeldAt(*own, line.sTriggerSlot, container) : 0);
        } else {
            return false;
        }
        // The match is exact, not a minimum: a count going from 4 to 6 in one change never meets a
        // value of 5.
        return held == line.sTriggerValue;
    }
    case QUEST_TRIGGER_KILL_COUNT:
        if (line.sTriggerSlot == -1) return quest.GetKillCount() == line.sTriggerValue;
        if (line.sTriggerSlot >= 0 && line.sTriggerSlot <= 3)
            return quest.GetKillCount(line.sTriggerSlot) == line.sTriggerValue;
        return false;
    case kTriggerZoneEntered:
    case kTriggerZoneLeft: {
        const PROPQUEST* record = quest.GetPropQuest();
        CWorld* world = CWorld::m_pInstance;
        const CZone2D* zone = world ? world->GetActZone() : nullptr;
        if (!record || !zone) return false;
        const int now = zone->GetZoneId();
        const std::string& phasing = zone->GetCurrentPhasingZoneName();
        // Zone id and phasing must both match, so the same zone in another phasing is a different
        // place.
        auto in = [&](int id, const std::string& phase) { return now == id && phasing == phase; };
        if (line.byTrigger == kTriggerZoneEntered) {
            // The end zone is looked at only when the record has no target zone.
            if (record->nTargetZone != 0) return in(record->nTargetZone, record->strTargetPhase);
            if (record->nEndZone != 0) return in(record->nEndZone, record->strEndPhase);
            return false;
        }
        if (s_nPreviousZone != record->nTargetZone || s_strPreviousPhasing != record->strTargetPhase) return false;
        // A change of phasing alone is also a departure: with target zone 12 in phasing "a", going
        // from 12 "a" to 12 "b" holds.
        if (record->nTargetZone != 0) return !in(record->nTargetZone, record->strTargetPhase);
        if (record->nEndZone != 0) return !in(record->nEndZone, record->strEndPhase);
        return false;
    }
    default: return true;
    }
}

void CWndQuestRemoteTalk::RemoteTalk(int trigger, bool beginList, const QuestId& id) {
    CQuestManager* manager = CQuestManager::GetInstance();
    std::vector<CQuest*> quests;
    if (!id.IsEmpty()) {
        // An id that is not held leaves the list empty and nothing plays; it does not fall back to
        // all quests.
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
        // Lines whose condition fails are passed over together with their trigger-0 followers.
        // With triggers 5, 0, 5, 0 and only the second 5 holding, the third and fourth lines play.
        for (const QuestDialogue& line : *list) {
            if (found) {
                // The talk ends at the next line with a trigger of its own, even the same one;
                // followers are queued without a condition check.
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
        // With a top of 720 and a window height of 100, the position is 720 - 480 + 100 = 340.
        window->setPositionY(g_hudResolution.GetLeftTop().y - 480 + window->getContentSize().height);
        window->AddText(line);
        SlideLeftPaneOut();
    }
    if (CWndContentsRemoteTalk* contents = CWndContentsRemoteTalk::GetInstance()) contents->setVisible(false);
}

void CWndQuestRemoteTalk::AddText(const QuestDialogue* line) {
    if (!line) return;
    m_queueDialogue.push_back({line->strName, line->strPortrait, line->strText});
    // The line on show stays at the front until its time is up, so a size of 1 means nothing else
    // was showing. Later lines wait for OnTalkStep.
    if (m_queueDialogue.size() == 1) ShowFront();
}

void CWndQuestRemoteTalk::ShowFront() {
    if (m_queueDialogue.empty()) return;
    const Line& line = m_queueDialogue.front();
    m_strSpeaker = line.strName;
    m_strText = line.strText;
    if (auto* speaker = Control<CLabelControl>(kSpeaker)) speaker->SetString(m_strSpeaker);
    if (auto* text = Control<CLabelControl>(kText)) {
        text->SetString(m_strText);
        CFactoryControl::LabelTypingEffect(text->GetLabel(), 0.05f);
    }
    // A line without a portrait name, or whose texture cannot be made, leaves the picture already
    // on the icon.
    if (!line.strPortrait.empty())
        if (auto* icon = Control<plat::scene::Sprite>(kPortrait)) {
            const std::string path = CQuestUIHelper::MakePortraitFileName("portrait_icon", line.strPortrait + ".png");
            if (plat::gfx::Texture2D* texture = CreateGameTexture2D(path, CFactoryControl::kPixelFormat))
                icon->setTexture(texture);
        }
    unschedule(&CWndQuestRemoteTalk::OnTalkStep);
    schedule(&CWndQuestRemoteTalk::OnTalkStep, kLineSeconds);
}

void CWndQuestRemoteTalk::OnTalkStep(float) {
    // Returning before the unschedule keeps the timer running, so a step held back by the loading
    // window is tried again one interval later. The closing flag keeps a second slide from
    // starting.
    if (CWndLoading::GetInstance() || m_bClosing) return;
    unschedule(&CWndQuestRemoteTalk::OnTalkStep);
    if (!m_queueDialogue.empty()) m_queueDialogue.pop_front();
    if (!m_queueDialogue.empty()) {
        ShowFront();
        return;
    }
    m_bClosing = true;
    CActionFactory::GetInstance()->SlideOut(this, plat::core::Vec2(-100, 0), 0.3f, 4.0f, [](plat::scene::Node*) {
        CFrameLayer::DeleteFrame("CWndQuestRemoteTalk");
    });
}

bool CWndQuestRemoteTalk::OnControlEventHandler(CEvent*) {
    // With the queue emptied first, the step finds no next line and goes straight to closing. If
    // the loading window holds that step back, the running timer closes the window later.
    m_queueDialogue.clear();
    OnTalkStep(0);
    return true;
}

// ---- Installed by the floor list.
void InstallWndQuestRemoteTalk() {
    // Every new or changed item plays the held quests' remote talk of item counts.
    CNetMsgItem::GetHooks().pfnItemsChanged = [] {
        constexpr int kRemoteTalkItem = 5; // the quests' remote talk of held item counts
        CWndQuestRemoteTalk::RemoteTalk(kRemoteTalkItem, false, QuestId());
    };
    // Every zone entry plays the held quests' talks of their target zones entered and left.
    SetJoinZoneHook([](int previousZone, const std::string& previousPhasing) {
        // Both statics must be set before the talks below, since the zone-left condition compares
        // them with the quest's target zone.
        CWndQuestRemoteTalk::s_nPreviousZone = previousZone;
        CWndQuestRemoteTalk::s_strPreviousPhasing = previousPhasing;
        CWndQuestRemoteTalk::RemoteTalk(CWndQuestRemoteTalk::kTriggerZoneEntered, true, QuestId());
        CWndQuestRemoteTalk::RemoteTalk(CWndQuestRemoteTalk::kTriggerZoneLeft, true, QuestId());
    });
    INSTALL_FRAME_WINDOW(CWndQuestRemoteTalk, 1002);
}
