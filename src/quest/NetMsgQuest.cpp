/*
 * Turns incoming quest messages into changes of the quest models and then into screen updates, and
 * sends the player's quest requests. A handler reads its fields in wire order, changes
 * CQuestManager, CDailyQuest or CLocalQuest where the message calls for it, and only then
 * refreshes the tracker, outlines and windows, so that these show the new state. Talk answers and
 * dialogues change no model: they choose a window to open or a request to send back. Several codes
 * run both ways: 566, 576, 3090, 3096, 1553 and 1554 leave as requests and also arrive as
 * messages.
 */
#include "quest/NetMsgQuest.h"

#include <cstdio>
#include <vector>

#include "combat/AIAutoCollect.h"
#include "controls/WndProgressBar.h"
#include "core/Ar.h"
#include "core/LogText.h"
#include "data/PropDailyQuest.h"
#include "data/PropLocalQuest.h"
#include "data/PropQuest.h"
#include "edition/TargetSDK.h"
#include "features/PropLevelTable.h"
#include "net/ChatService.h"
#include "net/NetGameBase.h"
#include "quest/DailyQuest.h"
#include "quest/LocalQuest.h"
#include "quest/PropDailyEvent.h"
#include "quest/Quest.h"
#include "quest/QuestHUD.h"
#include "quest/QuestManager.h"
#include "quest/QuestWindowLink.h"
#include "shell/SoundPlayer.h"
#include "ui/RootLayer.h"
#include "world/Mover2D.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

namespace {
// The one handler object, which lives as long as the program, so GetInstance never returns null.
CNetMsgQuest s_handler;

constexpr int kSoundQuestStart = 144;
constexpr int kSoundQuestComplete = 145;
constexpr int kSoundQuestReward = 146;

// Silent while there is no sound player.
void PlaySound(int id) {
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->PlayEffect(id, 1.0f, false);
}

// A non-null before is the quest as it stood ahead of a status message, handed on to the tracker.
// It is only borrowed for the call: OnQuestStatus passes the address of a local copy.
void RefreshTracker(const CQuest* before = nullptr) {
    if (CQuestHUD* hud = CQuestHUD::GetInstance()) hud->UpdateStatus(nullptr, before);
}

// A quest message for a quest the player does not hold: one line each.
void LogNotHeld(const char* message, int category, int index) {
    CLogText::LogMobile(plat::core::kInfo, "quest: %s for quest %d/%d, which the player does not hold: ignored",
                        message, category, index);
}

} // namespace

CNetMsgQuest* CNetMsgQuest::GetInstance() {
    return &s_handler;
}

// Binds each message code to its member function. A code without a row here reaches none of the
// handlers below, so a new handler needs its row as well as its declaration.
void CNetMsgQuest::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgQuest> kTable[] = {
        {828, &CNetMsgQuest::OnQuestList},
        {566, &CNetMsgQuest::OnQuestCommand},
        {829, &CNetMsgQuest::OnQuestStatus},
        {576, &CNetMsgQuest::OnQuestDialog},
        {3092, &CNetMsgQuest::OnDailyQuestInfo},
        {3093, &CNetMsgQuest::OnDailyQuestListAll},
        {3094, &CNetMsgQuest::OnDailyQuestSummaryCnt},
        {3095, &CNetMsgQuest::OnDailyQuestChangeCnt},
        {3090, &CNetMsgQuest::OnDailyQuestReward},
        {3096, &CNetMsgQuest::OnDailyQuestAccumulateReward},
        {1555, &CNetMsgQuest::OnLocalQuestInfo},
        {1553, &CNetMsgQuest::OnLocalQuestDelete},
        {1554, &CNetMsgQuest::OnLocalQuestReward},
        {1556, &CNetMsgQuest::OnLocalQuestChangeCnt},
        {1557, &CNetMsgQuest::OnLocalQuestResetDaily},
        {596, &CNetMsgQuest::OnChapterCompleted},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

// ---- sends --------------------------------------------------------------------------------------------

void CNetMsgQuest::SendRequestNPC(CCtrl2D* npc, bool talk) {
    // The gauge closes before the checks, so it goes even when there is no NPC to talk to.
    CloseProgressBar();
    // The base type must be tested before the cast below: static_cast does no check of its own,
    // and GetCharacterKey needs a real CMover2D.
    if (!npc || npc->GetBaseType() != 5) return;
    SendRequestNPCWithCharacterKey(static_cast<CMover2D*>(npc)->GetCharacterKey(), talk);
}

void CNetMsgQuest::SendRequestNPCWithCharacterKey(const std::string& key, bool talk) {
    if (key.empty()) return;
    SendRequest(GetNetManager(), 327, key, talk);
}

void CNetMsgQuest::SendRequestQuest(int category, int index) {
    SendRequest(GetNetManager(), 328, static_cast<unsigned short>(category), static_cast<unsigned short>(index));
}

// Every command first stops the bot's automatic walk along a quest, also when nothing is sent in
// the end. Without a quest manager the quest counts as not done, so a give-up still goes out.
void CNetMsgQuest::SendQuestCommand(int command, bool force, int category, int index) {
    if (CPlayerBot* bot = CPlayerBot::m_pInstance) bot->SetAutoMoveTraceQuest(false);
    const CQuestManager* quests = CQuestManager::m_pInstance;
    const bool done = quests && quests->IsComplete(category, index);
    if (command != 2 || force || !done) {
        // The argument order and the casts are the wire layout. The index shrinks to one byte
        // here, while SendRequestQuest and SendQuestDialog send it as a word.
        SendRequest(GetNetManager(), 566, force, static_cast<unsigned char>(command), static_cast<short>(category),
                    static_cast<unsigned char>(index));
    }
    RefreshTracker();
}

void CNetMsgQuest::SendQuestDialog(int category, int index) {
    SendRequest(GetNetManager(), 576, static_cast<unsigned short>(category), static_cast<unsigned short>(index));
}

// Only the low 8 bits of the value travel: 300 would go out as 44. Ids that may pass 255 need
// SendWord.
void CNetMsgQuest::SendByte(unsigned short code, int value) {
    SendRequest(GetNetManager(), code, static_cast<unsigned char>(value));
}

void CNetMsgQuest::SendWord(unsigned short code, int value) {
    SendRequest(GetNetManager(), code, static_cast<unsigned short>(value));
}

void CNetMsgQuest::SendDailyQuestRenewal() {
    SendRequest(GetNetManager(), 3091);
}

// A refused call leaves the timer alone, so repeated taps do not lengthen the wait: calls at 0,
// 0.2 and 0.4 s pass, fail and pass.
bool CNetMsgQuest::IsSendDelayMsgTimeOver() {
    if (!m_sendDelay.IsTimeOut()) return false;
    m_sendDelay.Reset();
    return true;
}

// ---- 828: the NPC's talk answer ---------------------------------------------------------------------------

void CNetMsgQuest::CloseProgressBar() {
    if (CWndProgressBar* bar = CWndProgressBar::GetInstance()) bar->Delete();
}

// Chooses one reaction to an NPC's talk, in falling priority: hand in a finished quest, begin a
// new one, open the item bank. The quests' states come from the player's own CQuestManager, as the
// message carries only their ids.
void CNetMsgQuest::OnQuestList(CAr& ar, CObj2D*) {
    CloseProgressBar();
    const bool talk = ar.GetBool();
    const std::string npcKey = ar.GetString();
    // Three strings that are not used here; they must still be read, or the function bits and the
    // count after them would be taken from the wrong bytes.
    for (int i = 0; i < 3; ++i) ar.GetString();
    const unsigned functions = ar.GetWord();
    const int count = ar.GetByte();
    // Each entry is 4 bytes: a count the bytes left cannot hold is refused whole.
    if (static_cast<unsigned long long>(count) * 4 > ar.GetBytesLeft()) {
        CLogText::LogMobile(plat::core::kInfo, "quest: an NPC talk answer with %d quests in %llu bytes: refused", count,
                            ar.GetBytesLeft());
        // The count cannot be true, so nothing after it can be read reliably; the rest is given up
        // and no window changes.
        ar.RefuseRest();
        return;
    }
    IQuestWindowLink& windows = QuestWindows();
    // Only the low five function bits count as something to offer: with no quests, 0x20 masks to 0
    // and closes the talk windows, while 0x21 leaves 1 and goes on.
    if (count == 0 && (functions & 0x1F) == 0) {
        windows.CloseTalkWindows();
        return;
    }
    const CQuestManager* quests = CQuestManager::GetInstance();
    QuestId begin, complete;
    bool haveBegin = false, haveComplete = false;
    // Goes false at the second new or the second finished quest. The loop itself runs on, as every
    // entry must be read off the message, but later entries no longer take part in the choice.
    bool walking = true;
    for (int i = 0; i < count; ++i) {
        const int category = ar.GetShort();
        const int index = ar.GetShort();
        if (!walking) continue;
        const CQuest* held = quests ? quests->FindQuest(category, index) : nullptr;
        // 1 is a quest the player does not hold, 3 one ready to hand in, 2 one running or failed.
        // Kinds 0 and 2 select nothing. IsSucceed is asked before IsActivity, so a finished quest
        // counts as 3 whatever IsActivity says.
        int kind = 0;
        if (!held)
            kind = 1;
        else if (held->IsSucceed())
            kind = 3;
        else if (held->IsActivity() || held->IsFailure())
            kind = 2;
        if (kind == 1) {
            if (haveBegin)
                walking = false;
            else
                haveBegin = true, begin = QuestId(category, index);
        } else if (kind == 3) {
            if (haveComplete)
                walking = false;
            else
                haveComplete = true, complete = QuestId(category, index);
        }
    }
    CPropQuest* table = CPropQuest::GetInstance();
    // Handing in wins over beginning. With entries A (not held) and B (finished), both are
    // remembered but only B is acted on. If B has no table record the answer ends here, and A is
    // not tried instead.
    if (haveComplete) {
        const PROPQUEST* record = table ? table->GetQuest(complete) : nullptr;
        if (!record) return;
        if (record->IsEndRemoteTalk())
            windows.OpenQuestPopup(complete, true);
        else if (!record->vecEndDialogues.empty())
            windows.OpenDialog(talk, npcKey, record->vecEndDialogues, 2, complete, false);
        else
            windows.OpenQuestPopup(complete, false);
        return;
    }
    if (haveBegin) {
        const PROPQUEST* record = table ? table->GetQuest(begin) : nullptr;
        if (!record) return;
        // A quest with begin lines is offered through the dialogue; one without lines, or one
        // flagged for a remote begin, is accepted at once with command 1.
        if (!record->vecBeginDialogues.empty() && !record->HasFlag(QUESTFLAG_REMOTE_BEGIN))
            windows.OpenDialog(talk, npcKey, record->vecBeginDialogues, 0, begin, true);
        else
            SendQuestCommand(1, false, begin.GetCategory(), begin.GetIndex());
        return;
    }
    // Reached only when the walk found neither a quest to hand in nor one to begin.
    if (functions & 0x2) windows.OpenItemBank();
}

// ---- 566: quest command -----------------------------------------------------------------------------------

void CNetMsgQuest::OnQuestCommand(CAr& ar, CObj2D* obj) {
    const int command = ar.GetByte();
    const int category = ar.GetShort();
    const int index = ar.GetByte();
    if (!obj || (obj->GetClassType() != 5 && obj->GetClassType() != 6)) return;
    CQuestManager* quests = CQuestManager::GetInstance();
    if (!quests) return;
    CPropQuest* table = CPropQuest::GetInstance();
    const QuestId id(category, index);
    char line[64];
    switch (command) {
    case 1: {
        std::snprintf(line, sizeof line, "OnQuestCommand::Add %d, %d", category, index);
        GetChatService().AddBuffer(line);
        quests->AddQuest(category, index);
        CQuest* held = quests->FindQuest(id);
        // If the quest is still not held after AddQuest, the command ends here: no sound, no
        // refresh and no mission tracking.
        if (!held) return;
        const PROPQUEST* record = table ? table->GetQuest(id) : nullptr;
        if (record) {
            const CPropDailyEvent* events = CPropDailyEvent::m_pInstance;
            // One of three follow-ups is taken: the record's menu link while the quest is
            // unfinished, else the daily event's window, else the bot's walk to the quest. A link
            // that opens no window is only logged; it does not fall through to the walk.
            if (!held->IsSucceed() && record->sFrameLink > 0) {
                if (CRootLayer* root = CRootLayer::PeekInstance();
                    !root || !root->FrameLinkForScript(record->sFrameLink))
                    CLogText::LogMobile(plat::core::kInfo,
                                        "quest: the daily menu link %d of quest %d/%d opened no window",
                                        record->sFrameLink, category, index);
            } else if (events && events->LinkOpenDailyEventQuest(record, held->IsActivity())) {
                // The daily event's window takes the quest instead of the walk.
            } else if (CPlayerBot* bot = CPlayerBot::m_pInstance) {
                bot->SetNavQuest(id);
            }
            QuestWindows().RemoteTalk(1, id);
            QuestWindows().ShowQuestList();
        }
        PlaySound(kSoundQuestStart);
        break;
    }
    case 2:
        std::snprintf(line, sizeof line, "OnQuestCommand::Delete %d, %d", category, index);
        GetChatService().AddBuffer(line);
        // The log is only a note: DeleteQuest runs either way. A quest already completed counts as
        // known here and is not logged.
        if (!quests->FindQuest(id) && !quests->IsComplete(id)) LogNotHeld("give-up (566)", category, index);
        quests->DeleteQuest(category, index);
        // Giving up stops the bot only if it is heading for this very quest; a walk to another
        // quest goes on. Completion, below, clears the bot's target whichever quest it was.
        if (CPlayerBot* bot = CPlayerBot::m_pInstance; bot && CUser2D::GetActiveUser() && bot->IsSameNavQuest(id)) {
            bot->ClearNavQuest();
            bot->ClearNavNode();
        }
        break;
    case 3: {
        std::snprintf(line, sizeof line, "OnQuestCommand::Completed %d, %d", category, index);
        GetChatService().AddBuffer(line);
        if (!quests->FindQuest(id)) LogNotHeld("completion (566)", category, index);
        // Completion is recorded even for a quest the player does not hold, after the log line
        // above.
        quests->SetCompleted(category, index);
        if (CPlayerBot* bot = CPlayerBot::m_pInstance; bot && CUser2D::GetActiveUser()) {
            bot->ClearNavQuest();
            bot->ClearNavNode();
        }
        const PROPQUEST* record = table ? table->GetQuest(id) : nullptr;
        PlaySound(record && record->GetQuestIKind() == 1 ? kSoundQuestReward : kSoundQuestComplete);
        if (record && record->IsEmptyEndCondition(true) && !record->strEndNpc.empty()) {
            // The next main quest that the same NPC begins and that needs nothing either: its talk at once.
            const std::string endNpc = record->strEndNpc;
            std::vector<QuestId> possible;
            // Asked after SetCompleted, so that the list is drawn up with this quest already
            // counted as completed.
            quests->GetBeginPossibleQuests(&possible);
            for (const QuestId& next : possible) {
                // The table needs no null check in this loop: a record was found above, which is
                // possible only with a table.
                if (!table->IsMainQuest(next.GetCategory())) continue;
                const PROPQUEST* nextRecord = table->GetQuest(next);
                if (nextRecord && nextRecord->IsEmptyEndCondition(true) && nextRecord->strBeginNpc == endNpc)
                    SendRequestNPCWithCharacterKey(endNpc, true);
            }
        }
        break;
    }
    case 4: quests->RemoveAll(); break;
    default: break;
    }
    // Commands 2, 3 and 4 always come through here, and so does an unknown command, which changes
    // nothing but still refreshes.
    RefreshTracker();
    quests->UpdateAcceptableCount();
    if (const PROPQUESTCATEGORY* record = table ? table->GetQuestCategory(category) : nullptr;
        record && (command == 1 || command == 3)) {
        // Only main, daily and guild categories are tracked. Quest 7 of category 3 is reported as
        // "3_7", with 0 when it is added and 1 when it is completed.
        const int kind = record->nKind;
        if (kind == QUEST_KIND_MAIN || kind == QUEST_KIND_DAILY || kind == QUEST_KIND_GUILD)
            if (CTargetSDK* sdk = CTargetSDK::GetInstance()) {
                std::snprintf(line, sizeof line, "%d_%d", category, index);
                sdk->SetMissionTracking(line, command == 1 ? 0 : 1);
            }
    }
    UpdateQuestTarget();
    QuestWindows().RefreshQuestBook();
}

void CNetMsgQuest::UpdateQuestTarget() {
    if (CZone2D* zone = CZone2D::GetInstance()) zone->UpdateQuestTargets(false);
}

// ---- 829: quest status ------------------------------------------------------------------------------------

void CNetMsgQuest::OnQuestStatus(CAr& ar, CObj2D* obj) {
    // Reads the quest's new status into the held quest and works out what changed by comparing it
    // with a copy taken first. For a quest that is not held, the rest of the body stays unread.
    const int category = ar.GetShort();
    const int index = ar.GetByte();
    CQuestManager* quests = CQuestManager::GetInstance();
    CQuest* held = quests ? quests->FindQuest(category, index) : nullptr;
    if (!obj) return;
    if (!held) return LogNotHeld("a status (829)", category, index);
    // Must be taken before SerializeStatus, which overwrites the held quest in place; afterwards
    // the old kill counts and success state would be gone.
    const CQuest before = *held;
    const bool wasSucceed = held->IsSucceed();
    held->SerializeStatus(ar);
    bool progressed = false;
    // Any difference in a slot counts as progress: 2 to 3 does, and so would 3 to 0. A status that
    // changes only the state leaves progressed false, and the tracker then gets no earlier copy.
    for (int slot = 0; slot < CQuest::kKillSlots; ++slot)
        if (held->GetKillCount(slot) != before.GetKillCount(slot)) progressed = true;
    const QuestId id(category, index);
    RefreshTracker(progressed ? &before : nullptr);
    // The tracker's refresh may not change the model: the quest is looked up again all the same.
    held = quests->FindQuest(id);
    if (held && held->GetPropQuest()) {
        if (progressed) QuestWindows().RemoteTalk(4, id);
        // Acts only on the step from unfinished to finished. A repeated status for a quest that
        // had already succeeded does not replay the talk and the completion event.
        if (held->IsSucceed() && !wasSucceed) {
            QuestWindows().RemoteTalk(3, id);
            if (CQuestHUD* hud = CQuestHUD::GetInstance()) hud->CompletedEvent(id);
            CAIAutoCollect* collect = CAIAutoCollect::m_pInstance;
            // Automatic collecting ends only when it serves this same quest; collecting for
            // another one carries on.
            if (held->GetPropQuest()->GetQuestIKind() == 2 && collect && collect->GetQuest() &&
                collect->GetQuest()->GetId() == id)
                collect->EndCollect();
        }
    }
    UpdateQuestTarget();
}

// ---- 596: chapter completed -------------------------------------------------------------------------------

void CNetMsgQuest::OnChapterCompleted(CAr& ar, CObj2D*) {
    // Both halves of the id are single bytes here, unlike 566 and 829, where the category is a
    // short.
    const int category = ar.GetByte();
    const int index = ar.GetByte();
    // Checked after both reads, since a short message shows itself only once they have been tried;
    // the ids are not used before this test.
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "quest: a chapter completion (596) shorter than its quest id: ignored");
        return;
    }
    const QuestId id(category, index);
    CPropQuest* table = CPropQuest::GetInstance();
    const QUESTCHAPTER* chapter = table ? table->FindChapter(id) : nullptr;
    const PROPQUESTCATEGORY* record = table ? table->GetQuestCategory(category) : nullptr;
    std::vector<int> items, counts;
    // The two lists run in parallel, one item and its count at the same position. The loop stops
    // at the array's capacity as well as at the record's count, so a larger count in the table
    // cannot read past aRewards.
    if (chapter)
        for (int i = 0; i < chapter->nRewardCount && i < QUESTCHAPTER::kRewardCapacity; ++i) {
            items.push_back(chapter->aRewards[i].wIndex);
            counts.push_back(chapter->aRewards[i].wCount);
        }
    // The window opens even when the quest belongs to no known chapter: the flag is then false and
    // both lists are empty. Without a category record the chapter number is 0.
    QuestWindows().OpenChapterComplete(id, chapter != nullptr, record ? record->sChapter : 0, items, counts);
}

// ---- 576: quest dialogue ----------------------------------------------------------------------------------

void CNetMsgQuest::OnQuestDialog(CAr& ar, CObj2D*) {
    // Shows the lines for the stage named by kind (0 begin, 1 progress, 2 end), or, when there are
    // none to show, passes the talk on as requests. Any other kind selects no lines.
    const bool talk = ar.GetBool();
    const std::string npcKey = ar.GetString();
    const int kind = ar.GetByte();
    int category = ar.GetWord();
    int index = ar.GetWord();
    CPropQuest* table = CPropQuest::GetInstance();
    const PROPQUEST* record = table ? table->GetQuest(category, index) : nullptr;
    const PROPQUEST* chosen = nullptr;
    const std::vector<QuestDialogue>* lines = nullptr;
    if (category != 0 && index != 0) {
        chosen = record;
        if (chosen) {
            if (kind == 0)
                lines = &chosen->vecBeginDialogues;
            else if (kind == 1)
                lines = &chosen->vecProgressDialogues;
            else if (kind == 2)
                lines = &chosen->vecEndDialogues;
        }
        // A progress talk carries no quest onward: the dialogue opens with id 0/0, and if there is
        // nothing to show, the last line of this function sends no 576.
        if (kind == 1) category = index = 0;
    } else if (record && record->linkedQuest.GetCategory() != 0 && record->linkedQuest.GetIndex() != 0) {
        chosen = table->GetQuest(record->linkedQuest);
        if (chosen) {
            if (kind == 0 || kind == 1)
                lines = &chosen->vecProgressDialogues;
            else if (kind == 2)
                lines = &chosen->vecEndDialogues;
        }
        if (kind == 1) category = index = 0;
    }
    // An empty first text or the marker "#openNPC" means there is no dialogue to show, and control
    // drops to the requests below.
    if (lines && !lines->empty() && !lines->front().strText.empty() && lines->front().strText != "#openNPC") {
        // The end line takes the begin line's portrait and speaker on a copy: the table stays as read.
        std::vector<QuestDialogue> shown = *lines;
        if (!chosen->vecEndDialogues.empty() && !chosen->vecBeginDialogues.empty() &&
            lines == &chosen->vecEndDialogues) {
            shown.front().strPortrait = chosen->vecBeginDialogues.front().strPortrait;
            shown.front().strName = chosen->vecBeginDialogues.front().strName;
        }
        // The dialogue window already open is removed first, so the new lines do not meet the old
        // frame.
        CFrameLayer::DeleteFrame("CWndCharacterDialog");
        QuestWindows().OpenDialog(talk, npcKey, shown, kind, QuestId(category, index), true);
        return;
    }
    // Nothing was shown. The NPC is asked again with talk false if the message had it set, and a
    // quest id that is still whole is sent back as 576. For kind 1 the id was zeroed above, so at
    // most the first request goes out.
    if (talk) SendRequestNPCWithCharacterKey(npcKey, false);
    if (category != 0 && index != 0) SendQuestDialog(category, index);
}

// ---- daily quests -----------------------------------------------------------------------------------------

void CNetMsgQuest::OnDailyQuestInfo(CAr& ar, CObj2D*) {
    // The position leads the message; SerializeInfo reads the entry itself from what follows.
    const int position = ar.GetByte();
    if (CDailyQuest* daily = CDailyQuest::GetInstance()) daily->SerializeInfo(position, ar);
}

void CNetMsgQuest::OnDailyQuestListAll(CAr& ar, CObj2D*) {
    if (CDailyQuest* daily = CDailyQuest::GetInstance()) daily->SerializeClient(ar);
    // The whole set of daily quests has been replaced, so the tracker's list is built anew instead
    // of only being refreshed.
    if (CQuestHUD* hud = CQuestHUD::GetInstance()) hud->MakeNowQuestList();
}

void CNetMsgQuest::OnDailyQuestSummaryCnt(CAr& ar, CObj2D*) {
    const int freeRenewals = ar.GetByte();
    const int completed = ar.GetByte();
    const uint32_t flags = ar.GetUnsigned();
    if (CDailyQuest* daily = CDailyQuest::GetInstance()) daily->OnDailyQuestSummaryCnt(freeRenewals, completed, flags);
}

void CNetMsgQuest::OnDailyQuestChangeCnt(CAr& ar, CObj2D*) {
    const int id = ar.GetByte();
    const int count = ar.GetInt();
    if (CDailyQuest* daily = CDailyQuest::GetInstance()) daily->OnDailyQuestChangeCnt(id, count);
}

// Only the experience comes from the message; item and gold are taken from the table, so an id
// without a record opens no window.
void CNetMsgQuest::OnDailyQuestReward(CAr& ar, CObj2D*) {
    const int index = ar.GetWord();
    const int exp = ar.GetInt();
    const CPropDailyQuest* table = CPropDailyQuest::GetInstance();
    const PropDailyQuest* record = table ? table->GetDailyQuest(index) : nullptr;
    if (!record) return;
    // An item needs both an id and a count: item 120 with count 0 is passed on as 0 and 0, meaning
    // no item.
    const bool item = record->nRewardItem != 0 && record->nRewardCount != 0;
    QuestWindows().OpenReward(item ? record->nRewardItem : 0, item ? record->nRewardCount : 0, record->nGold, exp, 0,
                              true);
}

void CNetMsgQuest::OnDailyQuestAccumulateReward(CAr& ar, CObj2D*) {
    const int id = ar.GetWord();
    const CPropDailyQuest* table = CPropDailyQuest::GetInstance();
    if (!table) return;
    // The id is searched for among the rows, not used as a position. The first match opens the
    // window, with tier points in place of experience; an unknown id does nothing.
    for (const PropCompleteReward& row : table->GetCompleteReward()) {
        if (row.nId != id) continue;
        const bool item = row.nRewardItem != 0 && row.nRewardCount != 0;
        QuestWindows().OpenReward(item ? row.nRewardItem : 0, item ? row.nRewardCount : 0, row.nGold, 0,
                                  row.nTierPoints, false);
        return;
    }
}

// ---- local quests -----------------------------------------------------------------------------------------

void CNetMsgQuest::OnLocalQuestInfo(CAr& ar, CObj2D*) {
    // Read into a local entry first, so the message is consumed and the page updated even while
    // there is no local quest model.
    LocalQuestInfo entry;
    entry.Serialize(ar);
    if (CLocalQuest* local = CLocalQuest::GetInstance()) local->UpdateLocalQuest(entry);
    RefreshTracker();
    CLocalQuest::UpdatePage(entry);
}

void CNetMsgQuest::OnLocalQuestDelete(CAr& ar, CObj2D*) {
    const int id = ar.GetWord();
    if (CLocalQuest* local = CLocalQuest::GetInstance()) local->DeleteLocalQuest(id);
    RefreshTracker();
    // Only the id is filled in; the other fields keep their defaults, which is how the page is
    // told that the quest has gone.
    LocalQuestInfo removed;
    removed.id = id;
    CLocalQuest::UpdatePage(removed);
}

void CNetMsgQuest::OnLocalQuestReward(CAr& ar, CObj2D*) {
    const int id = ar.GetWord();
    if (CLocalQuest* local = CLocalQuest::GetInstance()) local->CompleteLocalQuest(id);
    RefreshTracker();
    LocalQuestInfo completed;
    // The page receives state 3 for a completed quest. This comes before the table lookup, so a
    // missing record costs only the reward window, not the update.
    completed.id = id, completed.state = 3;
    CLocalQuest::UpdatePage(completed);
    const CPropLocalQuest* table = CPropLocalQuest::GetInstance();
    const PropLocalQuest* record = table ? table->GetLocalQuest(id) : nullptr;
    if (!record) return;
    CPropLevelTable* levels = CPropLevelTable::GetInstance();
    const PropQuestReward* row = levels ? levels->GetPropQuestReward(record->nLevel) : nullptr;
    const int base = row ? row->values[PropQuestReward::kExpBase] : 0;
    // The level row's base times the quest's rate, cut to a whole number: 333 at a rate of 0.5
    // gives 166. A level without a row gives 0, and the window still opens for the gold and the
    // item.
    const int exp = static_cast<int>(static_cast<float>(base) * record->fExpRate);
    const bool item = record->nRewardItem != 0 && record->nRewardCount != 0;
    QuestWindows().OpenReward(item ? record->nRewardItem : 0, item ? record->nRewardCount : 0, record->nGold, exp, 0,
                              true);
}

void CNetMsgQuest::OnLocalQuestChangeCnt(CAr& ar, CObj2D*) {
    const int id = ar.GetWord();
    const int count = ar.GetWord();
    CLocalQuest* local = CLocalQuest::GetInstance();
    if (!local) return;
    const LocalQuestInfo* before = local->GetLocalQuestInfo(id);
    // The state is copied out before ChangeCount because before points at the model's entry, which
    // that call may alter. A quest not found starts from 0.
    const int state = before ? before->state : 0;
    const LocalQuestInfo* entry = local->ChangeCount(id, count);
    if (!entry) return LogNotHeld("a local quest count (1556)", 0, id);
    // True only on the step into state 2: 1 to 2 plays the completion event, while a further count
    // that stays at 2 does not.
    const bool reached = entry->state != state && entry->state == 2;
    CLocalQuest::UpdatePage(*entry);
    RefreshTracker();
    if (reached)
        if (CQuestHUD* hud = CQuestHUD::GetInstance()) hud->CompletedEventForLocalQuest(id);
}

void CNetMsgQuest::OnLocalQuestResetDaily(CAr&, CObj2D*) {
    if (CLocalQuest* local = CLocalQuest::GetInstance()) local->ResetDaily();
    // No single quest is named by a reset, so the page's count is updated instead of one entry.
    CLocalQuest::UpdatePageCount();
    RefreshTracker();
}

// ---- Installed by the floor list.
void InstallNetMsgQuest() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgQuest>(30);
}
